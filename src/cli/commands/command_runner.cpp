/*
 * Turns parsed arguments into one command's run and its exit code, the same way for a process and
 * for each batch line. commandOf resolves the command and settles where --user belongs and what a
 * batch line may not name. runCommandLine then checks the yes/no answers, builds the context on
 * the given streams, runs the command and turns each kind of thrown error into its exit code.
 */
#include "cli/commands/command_runner.h"

#include "cli/commands/command.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"

#include <exception>

namespace vantrel::cli {

namespace {

// The words the command's name took are cut from args.words, so the command sees only its own
// words. Of several --user options after the command, the last is used; one before and one after
// is refused.
const Command& commandOf(CliArgs& args, const CliContext* session)
{
    int used = 0;
    const Command* command = findCommand(args.words, used);
    if (!command)
        throw UsageError(QStringLiteral("unknown command \"%1\"; see --help").arg(args.words.join(QLatin1Char(' '))));
    args.words = args.words.mid(used);
    // "--user LOGON" may also follow the command, unless the command takes --user itself.
    if (!command->userIsOwnOption && !args.userAfterCommand.isEmpty()) {
        if (!args.user.isEmpty())
            throw UsageError(QStringLiteral("The option --user is given twice."));
        args.user = args.userAfterCommand.last();
        args.userAfterCommand.clear();
    }
    // These checks run after --user has moved, so a --user after the command is refused on a batch
    // line too.
    if (session) {
        if (command->name == QLatin1String("batch"))
            throw UsageError(QStringLiteral("A batch cannot start another batch."));
        if (!args.user.isEmpty())
            throw UsageError(QStringLiteral("A line of a batch cannot log on: every line runs as the user who "
                                            "started the batch (--user before batch)."));
        if (!args.dataFolder.isEmpty())
            throw UsageError(QStringLiteral("A line of a batch cannot name --data: every line works in the "
                                            "installation of the batch."));
    }
    return *command;
}

} // namespace

int runCommandLine(CliArgs args, QTextStream& out, QTextStream& err, QTextStream& in, CliContext* session)
{
    // The handlers run from specific to general, each writing "error: " and the message to err.
    // UsageError gives 2, AccessError 3, RuleError 1, any other Error or std::exception 4. This
    // includes errors thrown while the context is built.
    try {
        const Command& command = commandOf(args, session);
        // A yes/no answer is checked whether or not its question comes up.
        requireYesNoOptions(command, args.options);
        CliContext context(args, out, err, in, session);
        // Lets this one command run while the user still has to change the password.
        if (command.name == QLatin1String("user passwd"))
            context.allowPendingPasswordChange();
        const int code = command.run(context);
        out.flush();
        // A command that returns Done after its prompter showed an error still ends with 4.
        if (code == Done && context.prompter().errorShown())
            return StoreFailure;
        return code;
    } catch (const UsageError& error) {
        err << "error: " << error.message() << '\n';
        return Usage;
    } catch (const AccessError& error) {
        err << "error: " << error.message() << '\n';
        return AccessRefused;
    } catch (const RuleError& error) {
        err << "error: " << error.message() << '\n';
        return Refused;
    } catch (const Error& error) {
        err << "error: " << error.message() << '\n';
        return StoreFailure;
    } catch (const std::exception& error) {
        err << "error: " << error.what() << '\n';
        return StoreFailure;
    }
}

} // namespace vantrel::cli
