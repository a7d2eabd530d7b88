#pragma once
// What a new password must be, wherever it is set: the Change Password
// dialog, the users window and the command line. Long enough, and not one
// that is tried first when passwords are guessed: no rules about which kinds
// of characters it holds. Passwords stored before keep working at logon;
// only a new one is checked.

#include <QString>

#include <optional>

namespace vantrel::data {
class Connection;
}

namespace vantrel::security {

// The domain setting that holds the shortest password an installation
// accepts, its default and the range it is kept in.
inline const QString kMinimumPasswordLengthSetting = QStringLiteral("Minimum Password Length");
inline constexpr int kDefaultMinimumPasswordLength = 12;
inline constexpr int kLowestMinimumPasswordLength = 8;
inline constexpr int kHighestMinimumPasswordLength = 64;

// A stored minimum brought into the range above.
int boundedMinimumPasswordLength(int stored);
// A minimum about to be stored as typed: RuleError unless it is a whole
// number in the range above (a value out of it would be read as another).
void requireMinimumPasswordLengthText(const QString& text);
// The installation's minimum: the domain setting, bounded; the default when
// none is stored.
int minimumPasswordLength(data::Connection& customer);

// Why the password cannot be used, or nothing when it can. logonID is the
// logon ID of the user whose password it becomes. The length counts
// characters as typed (letters outside ASCII count one each).
std::optional<QString> passwordPolicyViolation(const QString& password, const QString& logonID, int minimumLength);

// Throws RuleError with the reason when the password cannot be used, under
// the installation's minimum length.
void requireAcceptablePassword(data::Connection& customer, const QString& password, const QString& logonID);

// A few lines that tell the user what a new password needs, and a shorter
// summary where there is little room.
QString passwordPolicyHint(int minimumLength);
QString passwordPolicySummary(int minimumLength);

// True when the password, in any letter case, is on the list of the most
// common passwords shipped with the program.
bool isCommonPassword(const QString& password);

} // namespace vantrel::security
