/*
 * Reads, checks, stores and deletes user accounts, lets a user change their own logon or signing
 * password, and keeps the mark that forces a password change at the next logon. Account reads
 * share one column list and accountOf, which turns stored password hashes into two flags. saveUser
 * runs all its rule checks before opening a transaction; inside it, as in deleteUser,
 * lockFullAccessHolders comes before any write and ensureFullAccessRemains after all of them, so a
 * change leaving nobody with Full Access is rolled back.
 */
#include "core/security/user_accounts.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/base/program_files.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/keys.h"
#include "core/data/settings_store.h"
#include "core/data/transaction.h"
#include "core/security/access.h"
#include "core/security/logon.h"
#include "core/security/password_hash.h"
#include "core/security/password_policy.h"
#include "core/security/security_columns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace vantrel::security {

namespace {

// The column order is the index order accountOf reads: adding or moving a column means changing
// both.
const QString kUserColumns = QStringLiteral(
    "u.ID, u.LogonID, u.RoleID, r.UserRole, u.FullName, u.Department, u.Address, u.Telephone, u.Comments, "
    "u.SignatoryName, u.SignatoryTitle, u.SignatoryLocation, u.SignatoryReportFileName, u.EmergencyContactInfo, "
    "u.LogonPassword, u.SigningPassword");
// A left join, so a user whose RoleID names no role is still read, with an empty RoleName.
const QString kUserFrom = QStringLiteral(" FROM Users u LEFT JOIN UserRoles r ON r.ID = u.RoleID");
const QString kPasswordChangeKey = QStringLiteral("Password Change Required");

// Only LogonID and RoleName are trimmed; the other texts come back as stored. The password hashes
// are reduced to whether a non-blank one is stored.
UserAccount accountOf(const QSqlQuery& q)
{
    UserAccount a;
    a.ID = q.value(0).toInt();
    a.LogonID = q.value(1).toString().trimmed();
    a.RoleID = q.value(2).toInt();
    a.RoleName = q.value(3).toString().trimmed();
    a.FullName = q.value(4).toString();
    a.Department = q.value(5).toString();
    a.Address = q.value(6).toString();
    a.Telephone = q.value(7).toString();
    a.Comments = q.value(8).toString();
    a.SignatoryName = q.value(9).toString();
    a.SignatoryTitle = q.value(10).toString();
    a.SignatoryLocation = q.value(11).toString();
    a.SignatoryReportFileName = q.value(12).toString();
    a.EmergencyContactInfo = q.value(13).toString();
    a.hasLogonPassword = !q.value(14).toString().trimmed().isEmpty();
    a.hasSigningPassword = !q.value(15).toString().trimmed().isEmpty();
    return a;
}

QString inQuotes(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

void requireText(const QString& value, const QString& caption)
{
    if (value.trimmed().isEmpty())
        throw RuleError(QStringLiteral("The ") + inQuotes(caption) + QStringLiteral(" is required."));
}

} // namespace

int logonIDWidth()
{
    // A column without a width holds as much as a line edit does.
    constexpr int kNoWidth = 32767;
    return data::customerColumnWidth(QStringLiteral("Users"), UserColumn::LogonID).value_or(kNoWidth);
}

// Whether somebody can still maintain users and roles; checked inside the
// transaction of every change that may take Full Access away.
void ensureFullAccessRemains(data::Connection& customer)
{
    const int count = customer
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM Users u WHERE EXISTS (SELECT 1 FROM "
                                                 "RolePermission p WHERE p.RoleID = u.RoleID AND p.PermissionID = ?)"),
                                  {int(upFullAccess)})
                          .toInt();
    if (count == 0)
        throw RuleError(QStringLiteral("At least one user must keep Full Access, or nobody could maintain the "
                                       "users and roles any more."));
}

void lockFullAccessHolders(data::Connection& customer)
{
    // Only a PostgreSQL connection takes row locks here; on any other dialect this returns without
    // doing anything.
    if (customer.dialect() != data::Dialect::PostgreSQL)
        return;
    // Read committed: the rows stay locked until the transaction ends, and a
    // transaction that waited for them reads the other one's change in its
    // next statement (the count of ensureFullAccessRemains).
    QSqlQuery locked = customer.exec(
        QStringLiteral("SELECT u.ID FROM Users u WHERE EXISTS (SELECT 1 FROM RolePermission p WHERE "
                       "p.RoleID = u.RoleID AND p.PermissionID = ?) ORDER BY u.ID FOR UPDATE OF u"),
        {int(upFullAccess)});
    // Reads every locked row and then finishes the query, releasing its result before the next
    // statement on the connection.
    while (locked.next()) {
    }
    locked.finish();
}

QList<UserAccount> readUsers(data::Connection& customer)
{
    QList<UserAccount> users;
    QSqlQuery q = customer.exec(QStringLiteral("SELECT ") + kUserColumns + kUserFrom + QStringLiteral(" ORDER BY u.LogonID"));
    while (q.next())
        users.append(accountOf(q));
    return users;
}

std::optional<UserAccount> readUser(data::Connection& customer, int id)
{
    QSqlQuery q = customer.exec(QStringLiteral("SELECT ") + kUserColumns + kUserFrom + QStringLiteral(" WHERE u.ID = ?"),
                                {id});
    if (!q.next())
        return std::nullopt;
    return accountOf(q);
}

// Tries the logon ID first, trimmed and in capitals as saveUser stores it, then the text as an ID:
// "42" returns the user with logon ID 42 if there is one, else the user whose ID is 42.
std::optional<UserAccount> findUser(data::Connection& customer, const QString& logonIDOrNumber)
{
    QSqlQuery q = customer.exec(QStringLiteral("SELECT ") + kUserColumns + kUserFrom
                                    + QStringLiteral(" WHERE u.LogonID = ?"),
                                {logonIDOrNumber.trimmed().toUpper()});
    if (q.next())
        return accountOf(q);
    bool isNumber = false;
    const int id = logonIDOrNumber.trimmed().toInt(&isNumber);
    if (isNumber)
        return readUser(customer, id);
    return std::nullopt;
}

// "C:\Reports\Mine.rpt" becomes "C:/Reports/Mine.rpt", keeps "Mine.rpt", is cut at its last dot
// and gives "Mine.rav"; "a.b.c" gives "a.b.rav", "Mine" gives "Mine.rav". An empty name, a
// trailing slash, or a name whose last dot is its first character gives the default.
QString normalizedReportFileName(const QString& typed)
{
    QString name = typed.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1).trimmed();
    if (name.isEmpty())
        return kDefaultReportFileName;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    else if (dot == 0)
        return kDefaultReportFileName;
    return name + QStringLiteral(".rav");
}

// Looks for the shipped default report under two relative paths; its folder is used when found,
// otherwise the application's folder. The returned check accepts a name found in that folder or in
// the application's folder.
ReportLookup programReportLookup()
{
    const QString shipped = findProgramFile(QStringLiteral("reports/") + kDefaultReportFileName,
                                            QStringLiteral("data/reports/") + kDefaultReportFileName);
    const QString folder = shipped.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(shipped).absolutePath();
    return {[folder](const QString& fileName) {
                return QFileInfo(QDir(folder).filePath(fileName)).isFile()
                       || QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath(fileName)).isFile();
            },
            folder};
}

// The checks run in a fixed order and the first failing one throws before anything is written:
// logon ID, logon password, role, spaces, widths, uniqueness, then the signer's fields and the
// passwords.
int saveUser(data::Connection& customer, const LogonUser& actor, UserEdit& edit, const ReportLookup& reports)
{
    requireOperation(actor, Operation::ManageUsers);
    UserAccount& a = edit.account;
    const QString logonID = a.LogonID.trimmed();
    if (logonID.isEmpty())
        throw RuleError(QStringLiteral("A Logon ID is required."));
    // True only for a stored user whose LogonPassword column is not blank; a new user, with ID 0,
    // never has one.
    const bool storedLogon = a.ID > 0 && customer.scalar(QStringLiteral("SELECT LogonPassword FROM Users WHERE ID = ?"),
                                                          {a.ID}).toString().trimmed().size() > 0;
    // A pair left empty changes nothing; an empty password with a typed
    // confirmation reaches the match check below.
    if (edit.logonPassword && edit.logonPassword->password.isEmpty() && edit.logonPassword->confirmation.isEmpty())
        edit.logonPassword.reset();
    // Either a stored password or a newly typed non-blank one satisfies the rule, so an edit may
    // leave a stored password as it is.
    const bool logonPassword =
        storedLogon || (edit.logonPassword && !edit.logonPassword->password.trimmed().isEmpty());
    if (!logonPassword)
        throw RuleError(QStringLiteral("A logon password is required."));
    if (a.RoleID <= 0
        || !customer.scalar(QStringLiteral("SELECT ID FROM UserRoles WHERE ID = ?"), {a.RoleID}).isValid())
        throw RuleError(QStringLiteral("A role must be assigned to this user."));
    if (logonID.contains(QLatin1Char(' ')))
        throw RuleError(QStringLiteral("Spaces are not allowed in a Logon ID"));
    // Counted as stored: in capitals ("ß" is stored as "SS").
    if (data::textLength(logonID.toUpper()) > logonIDWidth())
        throw RuleError(QStringLiteral("A Logon ID has at most %1 characters.").arg(logonIDWidth()));
    // What the columns hold: a longer text is refused, never cut short.
    const struct {
        const QString* text;
        const QString& column;
        const char* caption;
    } widths[] = {
        {&a.FullName, UserColumn::FullName, "Full Name"},
        {&a.Department, UserColumn::Department, "Department"},
        {&a.Address, UserColumn::Address, "Address"},
        {&a.Telephone, UserColumn::Telephone, "Telephone"},
        {&a.SignatoryName, UserColumn::SignatoryName, "Signatory Name"},
        {&a.SignatoryTitle, UserColumn::SignatoryTitle, "Signatory Title"},
        {&a.SignatoryLocation, UserColumn::SignatoryLocation, "Signatory Location"},
        {&a.EmergencyContactInfo, UserColumn::EmergencyContactInfo, "Emergency Contact Info"},
        {&a.SignatoryReportFileName, UserColumn::SignatoryReportFileName, "report file name"},
    };
    // A column whose width the schema does not declare is not checked; the report file name is
    // checked as typed, before the signer branch normalizes it.
    for (const auto& field : widths)
        if (const std::optional<int> width =
                data::customerColumnWidth(QStringLiteral("Users"), field.column);
            width && data::textLength(*field.text) > *width)
            throw RuleError(QStringLiteral("The %1 has at most %2 characters.")
                                .arg(QLatin1String(field.caption))
                                .arg(*width));
    // Compared in capitals, as stored; the record's own row is excluded by its ID, so saving a
    // user again does not collide with itself.
    if (customer.scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = ? AND ID <> ?"),
                        {logonID.toUpper(), a.ID})
            .isValid())
        throw RuleError(QStringLiteral("The Logon ID %1 is already in use.").arg(logonID.toUpper()));

    QString signingHash;
    // The role being assigned, not the stored one, decides whether the signer rules apply.
    const PermissionSet rolePermissions = RolePermissionSet(customer, a.RoleID);
    if (rolePermissions.contains(upIATA_Signer)) {
        requireText(a.SignatoryName, QStringLiteral("Name of Signatory"));
        requireText(a.SignatoryTitle, QStringLiteral("Title of Signatory"));
        requireText(a.EmergencyContactInfo, QStringLiteral("Emergency Contact Info"));
        // Normalized into the record itself, so the stored name and the existence check below use
        // the same text.
        a.SignatoryReportFileName = normalizedReportFileName(a.SignatoryReportFileName);
        if (!reports.exists(a.SignatoryReportFileName))
            throw RuleError(QStringLiteral("The file name specified for the Signatory Personalized Report could not "
                                           "be found.\n")
                            + QDir::toNativeSeparators(QDir(reports.folder).filePath(a.SignatoryReportFileName))
                            + QStringLiteral(" does not exist."));
        // The signing password is checked only when its pair was edited; a blank one, a mismatch
        // or one the password rules refuse throws.
        if (edit.signingPassword) {
            if (edit.signingPassword->password.trimmed().isEmpty())
                throw RuleError(QStringLiteral("You cannot save this user record without a Signatory password."));
            if (edit.signingPassword->password != edit.signingPassword->confirmation)
                throw RuleError(QStringLiteral("The Signatory password does not match the ") + inQuotes(QStringLiteral("confirm password"))
                                + QStringLiteral(" value you entered"));
            requireAcceptablePassword(customer, edit.signingPassword->password, logonID);
            signingHash = hashPassword(edit.signingPassword->password);
        }
    } else if (a.SignatoryReportFileName.trimmed() != kDefaultReportFileName) {
        a.SignatoryReportFileName = kDefaultReportFileName;
    }
    // Stored in capitals from here on; the password rules below still get the logon ID as typed.
    a.LogonID = logonID.toUpper();
    QString logonHash;
    // With a stored password, a pair of an empty password and a typed confirmation reaches this
    // point and fails as a mismatch.
    if (edit.logonPassword) {
        if (edit.logonPassword->password != edit.logonPassword->confirmation)
            throw RuleError(QStringLiteral("The logon password does not match the ") + inQuotes(QStringLiteral("confirm password"))
                            + QStringLiteral(" value you entered"));
        requireAcceptablePassword(customer, edit.logonPassword->password, logonID);
        logonHash = hashPassword(edit.logonPassword->password);
    }

    data::Transaction transaction(customer);
    // The lock comes before any write, so a concurrent save or delete waits and the final count
    // sees both changes.
    lockFullAccessHolders(customer);
    const bool inserting = a.ID <= 0;
    if (inserting) {
        // A new user gets a minimal row first, so the one UPDATE below writes every field for new
        // and existing users alike, with who changed it and when.
        a.ID = data::GetNextUserID(customer);
        customer.exec(QStringLiteral("INSERT INTO Users (ID, LogonID) VALUES (?, ?)"), {a.ID, a.LogonID});
    }
    customer.exec(QStringLiteral("UPDATE Users SET LogonID = ?, RoleID = ?, FullName = ?, Department = ?, Address = ?, "
                                 "Telephone = ?, Comments = ?, SignatoryName = ?, SignatoryTitle = ?, "
                                 "SignatoryLocation = ?, SignatoryReportFileName = ?, EmergencyContactInfo = ?, "
                                 "UserID = ?, UpdatedOn = ? WHERE ID = ?"),
                  {a.LogonID, a.RoleID, a.FullName, a.Department, a.Address, a.Telephone, a.Comments,
                   a.SignatoryName, a.SignatoryTitle, a.SignatoryLocation, a.SignatoryReportFileName,
                   a.EmergencyContactInfo, actor.ID, QDateTime::currentDateTime(), a.ID});
    if (!logonHash.isEmpty()) {
        customer.exec(QStringLiteral("UPDATE Users SET LogonPassword = ? WHERE ID = ?"), {logonHash, a.ID});
        // The administrator knows a password set for somebody else: its
        // owner replaces it at the next logon.
        setPasswordChangeRequired(customer, a.ID, a.ID != actor.ID);
    }
    if (!signingHash.isEmpty())
        customer.exec(QStringLiteral("UPDATE Users SET SigningPassword = ? WHERE ID = ?"), {signingHash, a.ID});
    // Counted after all writes: moving the last Full Access user to a role without it throws here
    // and the transaction is rolled back.
    ensureFullAccessRemains(customer);
    transaction.commit();
    // Cleared only after the commit, so after a refusal the caller still holds the typed pairs.
    edit.logonPassword.reset();
    edit.signingPassword.reset();
    // Reread to refresh the role name and the password flags, which the edit does not set.
    if (const std::optional<UserAccount> stored = readUser(customer, a.ID))
        a = *stored;
    return a.ID;
}

void deleteUser(data::Connection& customer, const LogonUser& actor, int id)
{
    requireOperation(actor, Operation::ManageUsers);
    // Refused before the existence check, so deleting oneself always gives this message.
    if (id == actor.ID)
        throw RuleError(QStringLiteral("You cannot delete the user you are logged on as."));
    if (!customer.scalar(QStringLiteral("SELECT ID FROM Users WHERE ID = ?"), {id}).isValid())
        throw RuleError(QStringLiteral("There is no user with the ID %1.").arg(id));
    data::Transaction transaction(customer);
    lockFullAccessHolders(customer);
    // The user's own settings go first, so none is left behind for a deleted user.
    customer.exec(QStringLiteral("DELETE FROM SettingUser WHERE UserID = ?"), {id});
    customer.exec(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {id});
    ensureFullAccessRemains(customer);
    transaction.commit();
}

bool deleteUserAfterQuestion(data::Connection& customer, Prompter& prompter, const LogonUser& actor, int id)
{
    requireOperation(actor, Operation::ManageUsers);
    // Read first so the question can name the logon ID; deleteUser repeats the permission and
    // existence checks.
    const std::optional<UserAccount> user = readUser(customer, id);
    if (!user)
        throw RuleError(QStringLiteral("There is no user with the ID %1.").arg(id));
    if (!prompter.AskYesNo(QStringLiteral("Do you wish to delete the user %1?").arg(user->LogonID),
                           QStringLiteral("Delete User"), false, QStringLiteral("confirm")))
        return false;
    deleteUser(customer, actor, id);
    return true;
}

// Needs no ManageUsers permission: it changes the given user's password only after the current one
// is verified.
void changePassword(data::Connection& customer, LogonUser& user, PasswordKind kind, const QString& current,
                    const QString& newPassword, const QString& confirmation)
{
    // The column name put into the SQL text is one of two constants, chosen by kind.
    const QString column = kind == PasswordKind::Logon ? UserColumn::LogonPassword : UserColumn::SigningPassword;
    // What is stored now, not what was read at logon: an earlier change of this run counts.
    const QVariant stored = customer.scalar(QStringLiteral("SELECT %1 FROM Users WHERE ID = ?").arg(column), {user.ID});
    if (!stored.isValid())
        throw RuleError(QStringLiteral("There is no user with the ID %1.").arg(user.ID));
    // The current password is verified before the new one is looked at, so a wrong current
    // password gives kCurrentPasswordIncorrect whatever else was typed.
    if (!verifyPassword(stored.toString(), current))
        throw RuleError(kCurrentPasswordIncorrect);
    if (newPassword != confirmation)
        throw RuleError(kNewPasswordMismatch);
    if (newPassword.trimmed().isEmpty())
        throw RuleError(QStringLiteral("The new password cannot be empty."));
    if (newPassword == current)
        throw RuleError(QStringLiteral("The new password must differ from the current one."));
    requireAcceptablePassword(customer, newPassword, user.LogonID);
    const QString hash = hashPassword(newPassword);
    data::Transaction transaction(customer);
    customer.exec(QStringLiteral("UPDATE Users SET %1 = ? WHERE ID = ?").arg(column), {hash, user.ID});
    // Clears the forced-change mark in the same transaction; a signing password change leaves the
    // mark alone.
    if (kind == PasswordKind::Logon)
        setPasswordChangeRequired(customer, user.ID, false);
    // Committed before the in-memory user gets the hash, so user changes only once the database
    // has it; passwordChangeRequired reads that hash.
    transaction.commit();
    (kind == PasswordKind::Logon ? user.LogonPassword : user.SigningPassword) = hash;
}

// An explicit TRUE or FALSE, in any letter case, decides; without either, only the administrator
// account still verifying against the delivered default password must change it.
bool passwordChangeRequired(data::Connection& customer, const LogonUser& user)
{
    const QString mark = data::GetUserSetting(customer, user.ID, kPasswordChangeKey).trimmed().toUpper();
    if (mark == u"TRUE")
        return true;
    if (mark == u"FALSE")
        return false;
    return user.LogonID.compare(kAdministratorLogonID, Qt::CaseInsensitive) == 0
           && verifyPassword(user.LogonPassword, kDefaultAdministratorPassword);
}

// Writes the text passwordChangeRequired reads back; saveUser and changePassword call it inside
// their transactions.
void setPasswordChangeRequired(data::Connection& customer, int userID, bool required)
{
    data::SetUserSetting(customer, userID, kPasswordChangeKey,
                         required ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

} // namespace vantrel::security
