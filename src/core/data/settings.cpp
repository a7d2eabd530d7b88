/*
 * Gives typed access to the text settings of the customer database, converting between stored text
 * and bool, int and double. Each Settings method calls the domain or user store functions on the
 * connection it was given and applies the free conversion functions below. The user accessors
 * obtain the ID through userID() first, so an object without a user throws before any query runs.
 */
#include "core/data/settings.h"

#include "core/data/settings_store.h"
#include "core/base/errors.h"

#include <QLocale>

#include <cmath>

namespace vantrel::data {

namespace {

// Writes always use the upper-case spellings; reads compare without regard to case.
const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

// The locale is taken by value, so adding RejectGroupSeparator does not change the caller's
// locale. Under this option "1,500" in the C locale fails instead of giving 1500.
double parseFloat(QLocale locale, const QString& text, bool* ok)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale.toDouble(text, ok);
}

} // namespace

bool settingToBool(const QString& stored, bool fallback)
{
    if (stored.isEmpty())
        return fallback;
    // Any non-empty text other than "TRUE" reads as false, whatever the fallback; "yes" and "1"
    // are false here.
    return stored.compare(kTrue, Qt::CaseInsensitive) == 0;
}

int settingToInt(const QString& stored, int fallback)
{
    bool ok = false;
    // Base 10 is fixed, so "0x10" falls back while " 07 " reads as 7.
    const int value = stored.trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

double settingToFloat(const QString& stored, double fallback)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    // The C locale is tried first so values this program wrote ("1.5") read the same everywhere.
    // In a German locale "1,5" fails in C and then succeeds as 1.5.
    double value = parseFloat(QLocale::c(), text, &ok);
    if (!ok)
        value = parseFloat(QLocale(), text, &ok);
    // A parse that yields infinity or NaN, for example from text such as "inf", still returns the
    // fallback.
    return ok && std::isfinite(value) ? value : fallback;
}

QString boolToSetting(bool flag)
{
    return flag ? kTrue : kFalse;
}

QString floatToSetting(double value)
{
    // FloatingPointShortest gives the shortest text that reads back to the same double, so 0.1 is
    // stored as "0.1".
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

// Only a reference to the connection is kept, so the connection must outlive this object.
Settings::Settings(Connection& customer, std::optional<int> userID) : m_customer(customer), m_userID(userID) {}

int Settings::userID() const
{
    if (!m_userID)
        throw AccessError(QStringLiteral("User settings need a logged-on user."));
    return *m_userID;
}

QString Settings::GetDomainString(const QString& key, const QString& fallback) const
{
    const QString stored = GetDomainSetting(m_customer, key);
    // An empty stored value and a missing key both come back as the fallback.
    return stored.isEmpty() ? fallback : stored;
}

bool Settings::GetDomainBool(const QString& key, bool fallback) const
{
    return settingToBool(GetDomainSetting(m_customer, key), fallback);
}

int Settings::GetDomainInt(const QString& key, int fallback) const
{
    return settingToInt(GetDomainSetting(m_customer, key), fallback);
}

void Settings::SetDomainString(const QString& key, const QString& value) const
{
    SetDomainSetting(m_customer, key, value);
}

void Settings::SetDomainBool(const QString& key, bool flag) const
{
    SetDomainSetting(m_customer, key, boolToSetting(flag));
}

void Settings::SetDomainInt(const QString& key, int value) const
{
    SetDomainSetting(m_customer, key, QString::number(value));
}

QString Settings::GetUserString(const QString& key, const QString& fallback) const
{
    const QString stored = GetUserSetting(m_customer, userID(), key);
    return stored.isEmpty() ? fallback : stored;
}

bool Settings::GetUserBool(const QString& key, bool fallback) const
{
    return settingToBool(GetUserSetting(m_customer, userID(), key), fallback);
}

int Settings::GetUserInt(const QString& key, int fallback) const
{
    return settingToInt(GetUserSetting(m_customer, userID(), key), fallback);
}

double Settings::GetUserFloat(const QString& key, double fallback) const
{
    return settingToFloat(GetUserSetting(m_customer, userID(), key), fallback);
}

void Settings::SetUserString(const QString& key, const QString& value) const
{
    SetUserSetting(m_customer, userID(), key, value);
}

void Settings::SetUserBool(const QString& key, bool flag) const
{
    SetUserSetting(m_customer, userID(), key, boolToSetting(flag));
}

void Settings::SetUserInt(const QString& key, int value) const
{
    SetUserSetting(m_customer, userID(), key, QString::number(value));
}

void Settings::SetUserFloat(const QString& key, double value) const
{
    // The check runs before userID(), so a non-finite value raises RuleError even when no user is
    // set.
    if (!std::isfinite(value))
        throw RuleError(QStringLiteral("The setting \"%1\" needs a finite number.").arg(key));
    SetUserSetting(m_customer, userID(), key, floatToSetting(value));
}

} // namespace vantrel::data
