#include "core/security/logon.h"

#include "core/data/connection.h"
#include "core/data/keys.h"
#include "core/data/transaction.h"
#include "core/security/password_hash.h"
#include "core/security/security_columns.h"
#include "core/base/errors.h"

#include <QByteArray>
#include <QDateTime>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>
#include <optional>

namespace vantrel::security {

namespace {

const QString kLogonIDKey = QStringLiteral("4.0/Logon/Logon ID");

QString trimmedValue(const QSqlQuery& query, const QString& column)
{
    return query.value(column).toString().trimmed();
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

// What an attempt found when it asked for its turn: the user, the wrong
// passwords counted before it, and how long it still has to wait (zero: the
// turn is taken).
struct LogonTurn {
    std::optional<int> userID;
    LogonFailures seen;
    std::chrono::milliseconds wait{0};
};

bool sameFailures(const LogonFailures& a, const LogonFailures& b)
{
    return a.inARow == b.inARow && a.last == b.last;
}

// Reads the count and the time of the last wrong password and, in the same
// write transaction, either finds that the delay they earned has not passed
// yet (nothing is written: the caller waits and asks again) or counts this
// attempt as a wrong password until it proves right. Every process and
// workstation asks in turn, so that attempts made side by side each wait
// for the one before: none can slip in on a count that another has already
// raised. A time ahead of this workstation's clock (another workstation's)
// is waited for once, never longer than the delay itself.
LogonTurn askForTurn(data::Connection& customer, const QString& upperID, const LogonClock& clock,
                     const std::optional<LogonFailures>& waitedFor)
{
    data::Transaction transaction(customer);
    // SQLite: the transaction already writes alone. PostgreSQL: the row stays
    // locked until the transaction ends.
    const QString lock = customer.dialect() == data::Dialect::PostgreSQL ? QStringLiteral(" FOR UPDATE")
                                                                         : QString();
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ID, FailedLogons, LastFailedLogonOn FROM Users WHERE LogonID = ?") + lock, {upperID});
    LogonTurn turn;
    if (!query.next() || query.value(0).toString().isEmpty())
        return turn;
    turn.userID = query.value(0).toInt();
    turn.seen = {query.value(1).toInt(), query.value(2).toDateTime()};
    query.finish();

    const QDateTime now = clock.now();
    const std::chrono::milliseconds delay = logonDelay(turn.seen.inARow);
    if (delay.count() > 0 && turn.seen.last.isValid() && !(waitedFor && sameFailures(*waitedFor, turn.seen))) {
        const qint64 since = turn.seen.last.msecsTo(now);
        turn.wait = std::min(delay, delay - std::chrono::milliseconds(since));
        if (turn.wait.count() > 0)
            return turn;   // rolled back: nothing was written
        turn.wait = std::chrono::milliseconds(0);
    }
    customer.exec(QStringLiteral("UPDATE Users SET FailedLogons = FailedLogons + 1, LastFailedLogonOn = ? "
                                 "WHERE ID = ?"),
                  {now, *turn.userID});
    transaction.commit();
    return turn;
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

LogonUser logOn(data::Connection& customer, const QString& logonID, const QString& password)
{
    return logOn(customer, logonID, password, systemLogonClock());
}

LogonUser logOn(data::Connection& customer, const QString& logonID, const QString& password,
              const LogonClock& clock)
{
    const QString upperID = logonID.trimmed().toUpper();
    // Right or wrong, the answer waits: how long it takes tells nothing.
    std::optional<LogonFailures> waitedFor;
    LogonTurn turn;
    for (;;) {
        turn = askForTurn(customer, upperID, clock, waitedFor);
        if (!turn.userID)
            throw AccessError(kLogonIdNotFound);
        if (turn.wait.count() <= 0)
            break;
        clock.wait(turn.wait);
        waitedFor = turn.seen;
    }

    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ID, LogonPassword, SigningPassword, RoleID, "
                       "FullName, SignatoryName, SignatoryTitle, "
                       "SignatoryLocation, SignatoryReportFileName, EmergencyContactInfo "
                       "FROM Users WHERE ID = ?"),
        {*turn.userID});
    if (!query.next())
        throw AccessError(kLogonIdNotFound);

    LogonUser user;
    user.ID = query.value(0).toInt();
    user.LogonID = upperID;
    const QString storedLogon = query.value(1).toString();
    user.SigningPassword = query.value(2).toString();
    const int roleID = query.value(3).toInt();
    user.FullName = trimmedValue(query, UserColumn::FullName);
    user.SignatoryName = trimmedValue(query, UserColumn::SignatoryName);
    user.SignatoryTitle = trimmedValue(query, UserColumn::SignatoryTitle);
    user.SignatoryLocation = trimmedValue(query, UserColumn::SignatoryLocation);
    user.EmergencyContactInfo = trimmedValue(query, UserColumn::EmergencyContactInfo);
    user.ReportFileName = QStringLiteral("ShipDec.rav");
    query.finish();

    // A wrong password stays counted, as the turn counted it.
    if (!verifyPassword(storedLogon, password))
        throw AccessError(kInvalidPassword);
    user.LogonPassword = storedLogon;

    // Hashed before the transaction: nobody waits for the hashing.
    const QString newLogon = isPasswordHash(storedLogon) ? QString() : hashPassword(password);
    const QString newSigning = rehashedSigningPassword(user.SigningPassword);
    data::Transaction transaction(customer);
    customer.exec(QStringLiteral("UPDATE Users SET FailedLogons = 0, LastFailedLogonOn = NULL WHERE ID = ?"),
                  {user.ID});
    if (!newLogon.isEmpty()) {
        user.LogonPassword = newLogon;
        customer.exec(QStringLiteral("UPDATE Users SET LogonPassword = ? WHERE ID = ?"),
                      {user.LogonPassword, user.ID});
    }
    if (!newSigning.isEmpty()) {
        user.SigningPassword = newSigning;
        customer.exec(QStringLiteral("UPDATE Users SET SigningPassword = ? WHERE ID = ?"),
                      {user.SigningPassword, user.ID});
    }
    transaction.commit();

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
