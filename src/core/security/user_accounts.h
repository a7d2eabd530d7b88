#pragma once
// The users of the installation: reading, the rules a user record must pass
// before it is stored, deleting, and changing one's own password. Passwords
// are stored as salted Argon2id hashes, like the logon checks them.

#include "core/security/dg_user.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::security {

// One row of Users as the users window and the command line show it.
struct UserAccount {
    int ID = 0;                 // 0: not stored yet
    QString LogonID;
    int RoleID = 0;
    QString RoleName;           // read only: the role's name
    QString FullName;
    QString Department;
    QString Address;
    QString Telephone;
    QString Comments;
    QString SignatoryName;
    QString SignatoryTitle;
    QString SignatoryLocation;
    QString SignatoryReportFileName;
    QString EmergencyContactInfo;
    bool hasLogonPassword = false;     // read only
    bool hasSigningPassword = false;   // read only
};

// A password typed twice. A pair that was not edited is not given at all.
struct PasswordPair {
    QString password;
    QString confirmation;
};

// What the users window or the command line saves: the record and the
// password pairs that were edited since it was read.
struct UserEdit {
    UserAccount account;
    std::optional<PasswordPair> logonPassword;
    std::optional<PasswordPair> signingPassword;
};

inline const QString kUnableToSaveUser = QStringLiteral("Unable to save record.");
inline const QString kDefaultReportFileName = QStringLiteral("ShipDec.rav");
// The most characters a logon ID has: the width of its column.
int logonIDWidth();

// Every user, by logon ID.
QList<UserAccount> readUsers(data::Connection& customer);
// The user with that logon ID (any letter case) or ID, if any.
std::optional<UserAccount> findUser(data::Connection& customer, const QString& logonIDOrNumber);
std::optional<UserAccount> readUser(data::Connection& customer, int id);

// The report file name a signer's record keeps: trimmed, the default when
// empty, without any folder and with the extension ".rav".
QString normalizedReportFileName(const QString& typed);

// Where a personal report of that name is looked for, and whether it is there.
struct ReportLookup {
    std::function<bool(const QString& fileName)> exists;
    QString folder;             // shown in the message when it is not there
};
// The folder the program's report projects are found in.
ReportLookup programReportLookup();

// Checks and stores the record (insert when its ID is 0, with a new key;
// update otherwise) and returns its ID; the edit's account is updated with
// what was stored. Throws RuleError with the reason (the window puts
// kUnableToSaveUser before it) and stores nothing when a rule fails:
//  - a logon ID (no blanks, at most 15 characters, not another user's), a
//    logon password, an existing role, no text longer than its column;
//  - for a role that signs air declarations: signatory name, title and
//    emergency contact, a personal report that exists, and a signing
//    password typed twice the same when it was edited;
//  - every password typed passes the password rules (password_policy.h);
//  - somebody keeps Full Access.
// A logon password set for another user must be changed by that user at the
// next logon; one set for oneself need not. AccessError without Full Access.
int saveUser(data::Connection& customer, const LogonUser& actor, UserEdit& edit,
             const ReportLookup& reports = programReportLookup());

// Deletes the user and the user's own settings. Refused (RuleError) for the
// user who is logged on and for the last user with Full Access.
void deleteUser(data::Connection& customer, const LogonUser& actor, int id);
// Asks first (default No, answered on the command line by --confirm); true when deleted.
bool deleteUserAfterQuestion(data::Connection& customer, Prompter& prompter, const LogonUser& actor, int id);

// Throws RuleError (inside the caller's transaction, which then rolls back)
// when no user's role holds Full Access any more.
void ensureFullAccessRemains(data::Connection& customer);
// Called first in a transaction that may take Full Access from somebody:
// two administrators who act at the same moment then take their turns, and
// the second sees what the first did (a PostgreSQL server locks the rows of
// the users who hold Full Access; a SQLite transaction writes alone anyway).
void lockFullAccessHolders(data::Connection& customer);

// --- Changing one's own password -------------------------------------------------

enum class PasswordKind { Logon = 0, Signing = 1 };

inline const QString kCurrentPasswordIncorrect = QStringLiteral("Current Password is incorrect.");
inline const QString kNewPasswordMismatch = QStringLiteral("New Password does not match the Confirm Password.");

// Compares the current password with the one stored now (so that a second
// change in the same run needs the first change's password), checks the new
// one against its confirmation and the password rules (password_policy.h),
// refuses the current one again, stores its hash and keeps it in the user.
// A logon password that had to be changed must change and is no longer
// required to change afterwards. Throws RuleError with the reason.
void changePassword(data::Connection& customer, LogonUser& user, PasswordKind kind, const QString& current,
                    const QString& newPassword, const QString& confirmation);

// --- The change at the first logon -------------------------------------------------

// True when the user must change the logon password before doing anything
// else: the account is marked so (its password was set by an administrator),
// or it is ADMIN with the delivered password and has not been marked otherwise.
bool passwordChangeRequired(data::Connection& customer, const LogonUser& user);
void setPasswordChangeRequired(data::Connection& customer, int userID, bool required);

inline const QString kPasswordChangeRequired =
    QStringLiteral("The password of %1 must be changed before the program can be used.");

} // namespace vantrel::security
