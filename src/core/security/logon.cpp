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

} // namespace

TDGUser logOn(data::Connection& customer, const QString& logonID, const QString& password)
{
    const QString upperID = logonID.trimmed().toUpper();
    QSqlQuery query = customer.exec(
        QStringLiteral("SELECT ID, LogonPassword, SigningPassword, RoleID, "
                       "FullName, SignatoryName, SignatoryTitle, "
                       "SignatoryLocation, SignatoryReportFileName, EmergencyContactInfo "
                       "FROM Users WHERE LogonID = ?"),
        {upperID});
    if (!query.next() || query.value(0).toString().isEmpty())
        throw AccessError(kLogonIdNotFound);

    const QString storedLogon = query.value(1).toString();
    if (!verifyPassword(storedLogon, password))
        throw AccessError(kInvalidPassword);

    TDGUser user;
    user.ID = query.value(0).toInt();
    user.LogonID = upperID;
    user.LogonPassword = storedLogon;
    user.SigningPassword = query.value(2).toString();
    const int roleID = query.value(3).toInt();
    user.FullName = trimmedValue(query, "FullName");
    user.SignatoryName = trimmedValue(query, "SignatoryName");
    user.SignatoryTitle = trimmedValue(query, "SignatoryTitle");
    user.SignatoryLocation = trimmedValue(query, "SignatoryLocation");
    user.EmergencyContactInfo = trimmedValue(query, "EmergencyContactInfo");
    user.ReportFileName = QStringLiteral("ShipDec.rav");
    query.finish();

    const bool legacyLogon = !isPasswordHash(storedLogon);
    const QString newSigning = rehashedSigningPassword(user.SigningPassword);
    if (legacyLogon || !newSigning.isEmpty()) {
        data::Transaction transaction(customer);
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
