#pragma once
// Checks a logon ID and password against the Users table and builds the
// current user.

#include "core/security/dg_user.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>

class QSettings;

namespace vantrel::data {
class Connection;
}

namespace vantrel::security {

inline const QString kLogonIdNotFound = QStringLiteral("The Logon ID was not found in the database.");
inline const QString kInvalidPassword = QStringLiteral("The password you entered is invalid.  Please retry");
inline const QString kDatabaseUnreachable =
    QStringLiteral("Unable to access the database.  The following error has occurred:");

// The logon ID of the account every new installation delivers, and its
// password until somebody changes it.
inline const QString kAdministratorLogonID = QStringLiteral("ADMIN");
inline const QString kDefaultAdministratorPassword = QStringLiteral("shipment");

// Wrong passwords in a row that a logon ID may type without waiting.
inline constexpr int kFreeLogonFailures = 5;
// The longest wait for the answer to a logon.
inline constexpr std::chrono::seconds kLongestLogonDelay{30};

// How long the answer to a logon of an ID with that many wrong passwords in
// a row waits after the last of them: nothing up to kFreeLogonFailures, then
// 1 s, 2 s, 4 s ... doubling up to kLongestLogonDelay.
std::chrono::milliseconds logonDelay(int failuresInARow);

// The time and the waiting of logons: the system's, or a test's.
struct LogonClock {
    std::function<QDateTime()> now;
    std::function<void(std::chrono::milliseconds)> wait;
};
// The current time and a wait that blocks the thread.
LogonClock systemLogonClock();

// Logs on. Throws AccessError with kLogonIdNotFound or kInvalidPassword, and
// DatabaseError when the database cannot be read. A password still stored in
// the old Base64 form is replaced by a hash on success (the signing password too).
//
// Wrong passwords are counted for the user in the customer database, with
// the time of the last one, so that every process and workstation sees them:
// after kFreeLogonFailures in a row, every attempt of that logon ID, right or
// wrong, waits logonDelay() after the last wrong one before it is answered.
// Attempts made at the same time take turns: each is counted as a wrong one
// (in the transaction that read the count) before its password is checked,
// so the next waits for it. A successful logon clears the count.
LogonUser logOn(data::Connection& customer, const QString& logonID, const QString& password,
              const LogonClock& clock);
LogonUser logOn(data::Connection& customer, const QString& logonID, const QString& password);

// The wrong passwords in a row of a logon ID and the time of the last one
// (0 and a null time for an unknown ID or after a successful logon).
struct LogonFailures {
    int inARow = 0;
    QDateTime last;
};
LogonFailures logonFailures(data::Connection& customer, const QString& logonID);

// True while the ADMIN account still has the delivered password.
bool administratorHasDefaultPassword(data::Connection& customer);

// Creates the ADMIN account of a new installation (role 1, full access).
void createAdministratorAccount(data::Connection& customer);

// The last logon ID typed on this workstation ("Logon ID" of the user's
// settings), and remembering one; ADMIN, in any letter case, is never remembered.
QString rememberedLogonID(QSettings& userSettings);
void rememberLogonID(QSettings& userSettings, const QString& logonID);

} // namespace vantrel::security
