/*
 * Keeps the two text key/value stores in the customer database, SettingDomain and SettingUser.
 * Before each write, checkWrite measures the key and the value against the narrower column widths;
 * reads with an oversized key return empty without querying. Writes are single upserts, and a NULL
 * column value is read back as empty text.
 */
#include "core/data/settings_store.h"

#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/settings_columns.h"
#include "core/base/errors.h"

#include <QVariant>

#include <algorithm>
#include <limits>

namespace vantrel::data {

namespace {

// Characters as the database counts them (code points, not UTF-16 units).
qsizetype characterCount(const QString& text)
{
    // A surrogate pair counts as one character, so "a" followed by one emoji has size 3 but a
    // count of 2.
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

// The narrower width of the column in the two stores.
int storesWidth(const QString& column)
{
    std::optional<int> narrowest;
    for (const QString& table : {QStringLiteral("SettingDomain"), QStringLiteral("SettingUser")})
        if (const std::optional<int> width = customerColumnWidth(table, column))
            narrowest = narrowest ? std::min(*narrowest, *width) : *width;
    // A column without a width: no limit of our own.
    return narrowest.value_or(std::numeric_limits<int>::max());
}

bool keyFits(const QString& key)
{
    // The widths are looked up again on every call through settingKeyLength().
    return characterCount(key) <= settingKeyLength();
}

void checkWrite(const QString& key, const QString& value)
{
    // The checks run in this order: an empty key, then the key length, then the value length. The
    // message shows at most the first 40 characters of the key.
    if (key.isEmpty())
        throw RuleError(QStringLiteral("A setting needs a key name."));
    if (!keyFits(key))
        throw RuleError(QStringLiteral("The setting key \"%1...\" is longer than %2 characters.")
                            .arg(key.left(40))
                            .arg(settingKeyLength()));
    if (characterCount(value) > settingValueLength())
        throw RuleError(QStringLiteral("The value of the setting \"%1\" is longer than %2 characters "
                                       "(%3); it was not stored.")
                            .arg(key)
                            .arg(settingValueLength())
                            .arg(characterCount(value)));
}

QString settingText(const QVariant& value)
{
    // A SQL NULL, and no row at all, both come back as the empty text.
    return value.isNull() ? QString() : value.toString();
}

} // namespace

int settingKeyLength()
{
    return storesWidth(SettingColumn::KeyName);
}

int settingValueLength()
{
    return storesWidth(SettingColumn::KeyValue);
}

QString GetDomainSetting(Connection& customer, const QString& key)
{
    // A key longer than the column could never have been stored, so the query is skipped.
    if (!keyFits(key))
        return {};
    return settingText(customer.scalar(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = ?"),
                                       {key}));
}

void SetDomainSetting(Connection& customer, const QString& key, const QString& value)
{
    checkWrite(key, value);
    // One statement, so two workstations writing the same key cannot both insert.
    customer.exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES (?, ?) "
                                 "ON CONFLICT (KeyName) DO UPDATE SET KeyValue = excluded.KeyValue"),
                  {key, value.isNull() ? QStringLiteral("") : value});
}

QString GetUserSetting(Connection& customer, int userID, const QString& key)
{
    if (!keyFits(key))
        return {};
    return settingText(customer.scalar(
        QStringLiteral("SELECT KeyValue FROM SettingUser WHERE UserID = ? AND KeyName = ?"), {userID, key}));
}

void SetUserSetting(Connection& customer, int userID, const QString& key, const QString& value)
{
    checkWrite(key, value);
    // ON CONFLICT (UserID, KeyName) only works when the table has a unique key or index on that
    // pair. A null QString is bound as the empty text.
    customer.exec(QStringLiteral("INSERT INTO SettingUser (UserID, KeyName, KeyValue) VALUES (?, ?, ?) "
                                 "ON CONFLICT (UserID, KeyName) DO UPDATE SET KeyValue = excluded.KeyValue"),
                  {userID, key, value.isNull() ? QStringLiteral("") : value});
}

} // namespace vantrel::data
