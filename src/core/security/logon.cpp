#include "core/security/logon.h"

#include "core/data/connection.h"
#include "core/data/keys.h"
#include "core/data/transaction.h"
#include "core/security/password_hash.h"
#include "core/base/errors.h"

#include <QByteArray>
#include <QDateTime>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>

namespace vantrel::security {

namespace {

const QString kLogonIDKey = QStringLiteral("4.0/Logon/Logon ID");

QString trimmedValue(const QSqlQuery& query, const char* field)
{
    return query.value(QString::fromLatin1(field)).toString().trimmed();
}

// A signing password in the old form can be read back, so it is turned into a
// hash as soon as its owner logs on.
QString rehashedSigningPassword(const QString& stored)
{
    if (stored.trimmed().isEmpty() || isPasswordHash(stored))
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(stored.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return hashPassword(QString::fromUtf8(*decoded));
}

// Waits until the delay that the wrong passwords before this attempt earned
// has passed since the last of them. A time ahead of this workstation's
// clock (another workstation's) waits no longer than the delay itself.
void waitOutEarlierFailures(const LogonFailures& failures, const LogonClock& clock)
{
    const std::chrono::milliseconds delay = logonDelay(failures.inARow);
    if (delay.count() <= 0 || !failures.last.isValid())
        return;
    const qint64 since = failures.last.msecsTo(clock.now());
    const std::chrono::milliseconds left = std::min(delay, delay - std::chrono::milliseconds(since));
    if (left.count() > 0)
        clock.wait(left);
}

void recordFailure(data::Connection& customer, int userID, const QDateTime& at)
{
    customer.exec(QStringLiteral("UPDATE Users SET FailedLogons = FailedLogons + 1, LastFailedLogonOn = ? "
                                 "WHERE ID = ?"),
                  {at, userID});
}

} // namespace

std::chrono::milliseconds logonDelay(int failuresInARow)
{
    if (failuresInARow < kFreeLogonFailures)
        return std::chrono::milliseconds(0);
    const int doublings = failuresInARow - kFreeLogonFailures;
    if (doublings >= 5)   // 32 s and more
        return kLongestLogonDelay;
    return std::min<std::chrono::milliseconds>(std::chrono::seconds(1 << doublings), kLongestLogonDelay);
}

LogonClock systemLogonClock()
{
    return {[] { return QDateTime::currentDateTime(); },
            [](std::chrono::milliseconds delay) { QThread::msleep(static_cast<unsigned long>(delay.count())); }};
}

LogonFailures logonFailures(data::Connection& customer, const QString& logonID)
{
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT FailedLogons, LastFailedLogonOn FROM Users WHERE LogonID = ?"),
        {logonID.trimmed().toUpper()});
    LogonFailures failures;
    if (query.next()) {
        failures.inARow = query.value(0).toInt();
        failures.last = query.value(1).toDateTime();
    }
    return failures;
}

TDGUser logOn(data::Connection& customer, const QString& logonID, const QString& password)
{
    return logOn(customer, logonID, password, systemLogonClock());
}

TDGUser logOn(data::Connection& customer, const QString& logonID, const QString& password,
              const LogonClock& clock)
{
    const QString upperID = logonID.trimmed().toUpper();
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ID, LogonPassword, SigningPassword, RoleID, "
                       "FullName, SignatoryName, SignatoryTitle, "
                       "SignatoryLocation, SignatoryReportFileName, EmergencyContactInfo, "
                       "FailedLogons, LastFailedLogonOn "
                       "FROM Users WHERE LogonID = ?"),
        {upperID});
    if (!query.next() || query.value(0).toString().isEmpty())
        throw AccessError(kLogonIdNotFound);

    TDGUser user;
    user.ID = query.value(0).toInt();
    user.LogonID = upperID;
    const QString storedLogon = query.value(1).toString();
    user.SigningPassword = query.value(2).toString();
    const int roleID = query.value(3).toInt();
    user.FullName = trimmedValue(query, "FullName");
    user.SignatoryName = trimmedValue(query, "SignatoryName");
    user.SignatoryTitle = trimmedValue(query, "SignatoryTitle");
    user.SignatoryLocation = trimmedValue(query, "SignatoryLocation");
    user.EmergencyContactInfo = trimmedValue(query, "EmergencyContactInfo");
    user.ReportFileName = QStringLiteral("ShipDec.rav");
    const LogonFailures earlier{query.value(10).toInt(), query.value(11).toDateTime()};
    // Done with the query before the wait: an open read would keep other
    // workstations from writing to a SQLite database meanwhile.
    query.finish();

    // Right or wrong, the answer waits: how long it takes tells nothing.
    waitOutEarlierFailures(earlier, clock);
    if (!verifyPassword(storedLogon, password)) {
        recordFailure(customer, user.ID, clock.now());
        throw AccessError(kInvalidPassword);
    }
    user.LogonPassword = storedLogon;

    const bool legacyLogon = !isPasswordHash(storedLogon);
    const QString newSigning = rehashedSigningPassword(user.SigningPassword);
    if (legacyLogon || !newSigning.isEmpty() || earlier.inARow != 0) {
        data::Transaction transaction(customer);
        if (earlier.inARow != 0)
            customer.exec(QStringLiteral("UPDATE Users SET FailedLogons = 0, LastFailedLogonOn = NULL WHERE ID = ?"),
                          {user.ID});
        if (legacyLogon) {
            user.LogonPassword = hashPassword(password);
            customer.exec(QStringLiteral("UPDATE Users SET LogonPassword = ? WHERE ID = ?"),
                          {user.LogonPassword, user.ID});
        }
        if (!newSigning.isEmpty()) {
            user.SigningPassword = newSigning;
            customer.exec(QStringLiteral("UPDATE Users SET SigningPassword = ? WHERE ID = ?"),
                          {user.SigningPassword, user.ID});
        }
        transaction.commit();
    }

    user.Permissions = RolePermissionSet(customer, roleID);
    return user;
}

bool administratorHasDefaultPassword(data::Connection& customer)
{
    const QVariant stored = customer.scalar(
        QStringLiteral("SELECT LogonPassword FROM Users WHERE LogonID = ?"), {kAdministratorLogonID});
    return stored.isValid() && verifyPassword(stored.toString(), kDefaultAdministratorPassword);
}

void createAdministratorAccount(data::Connection& customer)
{
    data::Transaction transaction(customer);
    const int id = data::GetNextUserID(customer);
    // A new database is at its first schema version here: only the columns
    // that version has.
    customer.exec(QStringLiteral("INSERT INTO Users (ID, LogonID, LogonPassword, RoleID, FullName, "
                                 "SignatoryName, SignatoryTitle, UserID, UpdatedOn) "
                                 "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                  {id, kAdministratorLogonID, hashPassword(kDefaultAdministratorPassword),
                   QStringLiteral("System Administrator"), QStringLiteral("System Administrator"),
                   QStringLiteral("Administrator"), id, QDateTime::currentDateTime()});
    transaction.commit();
}

QString rememberedLogonID(QSettings& userSettings)
{
    return userSettings.value(kLogonIDKey).toString();
}

void rememberLogonID(QSettings& userSettings, const QString& logonID)
{
    if (logonID.trimmed().toUpper() == kAdministratorLogonID)
        return;
    userSettings.setValue(kLogonIDKey, logonID);
    userSettings.sync();
}

} // namespace vantrel::security
