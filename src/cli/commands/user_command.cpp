// user add|list|set|passwd|delete: the users of the installation and one's
// own password, through the same rules as the users window and the Change
// Password dialog. Passwords never stand on the command line: they come from
// environment variables or from the lines of standard input.

#include "cli/support/cli_context.h"
#include "cli/commands/command.h"
#include "cli/support/option_values.h"
#include "core/security/user_accounts.h"
#include "core/base/errors.h"
#include "core/security/roles.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>

namespace vantrel::cli {

namespace {

// A password from the environment variable, else the next line of standard input.
QString secret(CliContext& context, const QString& variable, const QString& what)
{
    // The environment is checked first, so a script that sets the variable never uses up a line of
    // standard input. A variable that is set but empty still counts and gives an empty password.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(variable))
        return environment.value(variable);
    const QString line = context.readSecretLine(what + QStringLiteral(": "));
    // Only a null string, meaning no line was there, is refused. An empty string passes through as
    // the password.
    if (line.isNull())
        throw UsageError(QStringLiteral("%1 is read from %2 or the next line of standard input; neither has one.")
                             .arg(what, variable));
    return line;
}

QString logonArgument(const CliContext& context, const char* command)
{
    // The words reaching a subcommand must hold exactly one value, the logon ID. None, or two or
    // more, is a usage error naming the command.
    if (context.args().words.size() != 1)
        throw UsageError(QStringLiteral("%1 takes one logon ID.").arg(QLatin1String(command)));
    return context.args().words.first();
}

security::UserAccount existingUser(CliContext& context, const QString& logon)
{
    const std::optional<security::UserAccount> user = security::findUser(context.dataModule().CustDB(), logon);
    // findUser gives an empty optional when no user matches. The message shows the logon trimmed
    // and upper-cased, so " bob " is reported as BOB.
    if (!user)
        throw RuleError(QStringLiteral("There is no user %1.").arg(logon.trimmed().toUpper()));
    return *user;
}

// The options of user add and user set: what is given replaces what is stored.
void applyUserOptions(CliContext& context, security::UserEdit& edit, bool adding)
{
    const CliArgs& a = context.args();
    security::UserAccount& u = edit.account;
    // The role name is turned into its ID before any other field changes. An unknown role throws
    // before saveUser is reached, so nothing is stored.
    if (a.has(QStringLiteral("role"))) {
        const std::optional<security::Role> role = security::findRole(context.dataModule().CustDB(), a.option(QStringLiteral("role")));
        if (!role)
            throw RuleError(QStringLiteral("There is no role %1.").arg(a.option(QStringLiteral("role"))));
        u.RoleID = role->ID;
    }
    // Each entry pairs an option name with the account field it overwrites. An absent option
    // leaves the field as it was: the stored value for user set, the fresh account's value for
    // user add.
    const std::pair<const char*, QString*> texts[] = {
        {"logon", &u.LogonID},
        {"full-name", &u.FullName},
        {"department", &u.Department},
        {"address", &u.Address},
        {"telephone", &u.Telephone},
        {"comments", &u.Comments},
        {"signatory-name", &u.SignatoryName},
        {"signatory-title", &u.SignatoryTitle},
        {"signatory-location", &u.SignatoryLocation},
        {"report-file", &u.SignatoryReportFileName},
        {"emergency-contact", &u.EmergencyContactInfo},
    };
    for (const auto& [option, field] : texts)
        if (a.has(QString::fromLatin1(option)))
            *field = a.option(QString::fromLatin1(option));
    // Adding always asks for a logon password. Setting asks only when --password is yes. The pair
    // gets the same text in both places, because each password is read only once.
    if (adding || yesNoOption(context, QStringLiteral("password"))) {
        const QString password = secret(context, QStringLiteral("VANTREL_NEW_PASSWORD"), QStringLiteral("The new logon password"));
        edit.logonPassword = security::PasswordPair{password, password};
    }
    // The signing password is asked only when --signing-password is yes, for add as well as for
    // set.
    if (yesNoOption(context, QStringLiteral("signing-password"))) {
        const QString password =
            secret(context, QStringLiteral("VANTREL_NEW_SIGNING_PASSWORD"), QStringLiteral("The new signing password"));
        edit.signingPassword = security::PasswordPair{password, password};
    }
}

int saveAndPrint(CliContext& context, security::UserEdit& edit)
{
    // saveUser gives the user's ID. A failure leaves by exception, so this function only ever
    // returns 0.
    const int id = security::saveUser(context.dataModule().CustDB(), context.user(), edit);
    if (context.args().json)
        context.printJson(QJsonObject{{QStringLiteral("ID"), id}, {QStringLiteral("LogonID"), edit.account.LogonID}});
    else
        context.out() << edit.account.LogonID << '\n';
    return 0;
}

} // namespace

int runUserList(CliContext& context)
{
    requireKnownOptions(context, "user list", {});
    // The permission is checked before anything is read, so a refused user never reaches the user
    // table.
    context.require(security::Operation::ManageUsers);
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("user list takes no values."));
    QJsonArray rows;
    // In text mode each user becomes one tab-separated line of four columns, printed at once. In
    // JSON mode all fields are gathered and printed as one document after the loop.
    for (const security::UserAccount& u : security::readUsers(context.dataModule().CustDB())) {
        if (!context.args().json) {
            context.out() << QStringList{u.LogonID, u.RoleName, u.FullName, u.SignatoryName}.join(QLatin1Char('\t'))
                          << '\n';
            continue;
        }
        rows.append(QJsonObject{{QStringLiteral("ID"), u.ID},
                                {QStringLiteral("LogonID"), u.LogonID},
                                {QStringLiteral("RoleID"), u.RoleID},
                                {QStringLiteral("UserRole"), u.RoleName},
                                {QStringLiteral("FullName"), u.FullName},
                                {QStringLiteral("Department"), u.Department},
                                {QStringLiteral("Address"), u.Address},
                                {QStringLiteral("Telephone"), u.Telephone},
                                {QStringLiteral("Comments"), u.Comments},
                                {QStringLiteral("SignatoryName"), u.SignatoryName},
                                {QStringLiteral("SignatoryTitle"), u.SignatoryTitle},
                                {QStringLiteral("SignatoryLocation"), u.SignatoryLocation},
                                {QStringLiteral("SignatoryReportFileName"), u.SignatoryReportFileName},
                                {QStringLiteral("EmergencyContactInfo"), u.EmergencyContactInfo}});
    }
    if (context.args().json)
        context.printJson(QJsonObject{{QStringLiteral("users"), rows}});
    return 0;
}

int runUserAdd(CliContext& context)
{
    // "logon" and "password" are not accepted here. The logon comes from the positional value, and
    // a logon password is always asked for when adding.
    requireKnownOptions(context, "user add",
                        {QStringLiteral("role"), QStringLiteral("full-name"), QStringLiteral("department"),
                         QStringLiteral("address"), QStringLiteral("telephone"), QStringLiteral("comments"),
                         QStringLiteral("signatory-name"), QStringLiteral("signatory-title"),
                         QStringLiteral("signatory-location"), QStringLiteral("report-file"),
                         QStringLiteral("emergency-contact"), QStringLiteral("signing-password")});
    // The permission is checked before any password is read from the environment or standard
    // input.
    context.require(security::Operation::ManageUsers);
    security::UserEdit edit;
    edit.account.LogonID = logonArgument(context, "user add");
    applyUserOptions(context, edit, true);
    return saveAndPrint(context, edit);
}

int runUserSet(CliContext& context)
{
    requireKnownOptions(context, "user set",
                        {QStringLiteral("logon"), QStringLiteral("role"), QStringLiteral("full-name"),
                         QStringLiteral("department"), QStringLiteral("address"), QStringLiteral("telephone"),
                         QStringLiteral("comments"), QStringLiteral("signatory-name"),
                         QStringLiteral("signatory-title"), QStringLiteral("signatory-location"),
                         QStringLiteral("report-file"), QStringLiteral("emergency-contact"),
                         QStringLiteral("password"), QStringLiteral("signing-password")});
    context.require(security::Operation::ManageUsers);
    security::UserEdit edit;
    // Starting from the stored account keeps every field not named in the options. --logon renames
    // the user.
    edit.account = existingUser(context, logonArgument(context, "user set"));
    applyUserOptions(context, edit, false);
    return saveAndPrint(context, edit);
}

int runUserDelete(CliContext& context)
{
    // --confirm is the only option this command accepts, so it is the only answer the prompter can
    // find for the deletion question.
    requireKnownOptions(context, "user delete", {QStringLiteral("confirm")});
    context.require(security::Operation::ManageUsers);
    const security::UserAccount user = existingUser(context, logonArgument(context, "user delete"));
    // A false result is reported on standard error and still exits with 0.
    if (!security::deleteUserAfterQuestion(context.dataModule().CustDB(), context.prompter(), context.user(), user.ID)) {
        context.err() << "info: nothing was deleted.\n";
        return 0;
    }
    context.out() << user.LogonID << '\n';
    return 0;
}

int runUserPasswd(CliContext& context)
{
    // No ManageUsers check is made: the command works only on the logged-on user's own password.
    requireKnownOptions(context, "user passwd", {QStringLiteral("signing")});
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("user passwd changes the password of the logged-on user and takes no values."));
    // Logging on happens here, before the other secrets are read. When standard input is used, the
    // logon password takes the first line, the current signing password the next, then the new
    // password.
    security::LogonUser& user = context.changeableUser();
    const bool signing = yesNoOption(context, QStringLiteral("signing"));
    // The logon password is the current one; a signing password is asked for.
    const QString current =
        signing ? secret(context, QStringLiteral("VANTREL_SIGNING_PASSWORD"), QStringLiteral("The current signing password"))
                : context.loggedOnPassword();
    // VANTREL_NEW_PASSWORD serves both kinds of password. The same text goes in as the new
    // password and its repeat.
    const QString password = secret(context, QStringLiteral("VANTREL_NEW_PASSWORD"), QStringLiteral("The new password"));
    security::changePassword(context.dataModule().CustDB(), user,
                             signing ? security::PasswordKind::Signing : security::PasswordKind::Logon, current, password,
                             password);
    // The report goes to standard error, so standard output stays empty.
    context.err() << "info: the " << (signing ? "signing" : "logon") << " password of " << user.LogonID
                  << " was changed.\n";
    return 0;
}

} // namespace vantrel::cli
