// batch: one logon, then one command a line from standard input, each run
// through the command table as a process of its own would run it.

#include "cli/commands/command.h"
#include "cli/commands/command_runner.h"
#include "cli/commands/declaration_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/line_words.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace vantrel::cli {

namespace {

struct LineResult {
    int status = Done;
    QString output;     // standard output, when it is gathered (--json)
    QString messages;   // standard error, when it is gathered (--json)
};

// Runs one line's words through the command table in the batch's session.
int runLine(CliContext& session, const QString& line, QTextStream& out, QTextStream& err, bool json)
{
    CliArgs args;
    try {
        args = parseArguments(splitCommandLine(line));
    } catch (const UsageError& error) {
        err << "error: " << error.message() << '\n';
        return Usage;
    }
    if (args.help || args.words.isEmpty()) {
        err << "error: The line names no command.\n";
        return Usage;
    }
    args.json = args.json || json;
    // A command that reads more standard input (a new password) finds none
    // there: the batch's lines are not its to read.
    QString noInput;
    QTextStream in(&noInput, QIODevice::ReadOnly);
    return runCommandLine(args, out, err, in, &session);
}

// One JSON document of a line: its output as the JSON it wrote when it wrote
// one, else as text.
QByteArray lineJson(int number, const QString& command, const LineResult& result)
{
    QJsonObject object{{QStringLiteral("line"), number},
                       {QStringLiteral("command"), command},
                       {QStringLiteral("status"), result.status}};
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(result.output.toUtf8(), &parse);
    if (parse.error == QJsonParseError::NoError && !document.isNull())
        object.insert(QStringLiteral("output"), document.isObject() ? QJsonValue(document.object())
                                                                     : QJsonValue(document.array()));
    else
        object.insert(QStringLiteral("output"), result.output);
    object.insert(QStringLiteral("messages"), result.messages);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

int runBatch(CliContext& context)
{
    requireNoWords(context, "batch");
    requireKnownOptions(context, "batch", {QStringLiteral("stop-on-error")});
    const bool stopOnError = yesNoOption(context, QStringLiteral("stop-on-error"), false);
    const bool json = context.args().json;
    context.user();   // the one logon of every line
    context.out().flush();
    context.err().flush();

    int highest = Done;
    int number = 0;
    QTextStream& input = context.in();
    while (!input.atEnd()) {
        const QString line = input.readLine();
        ++number;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        LineResult result;
        if (json) {
            QTextStream out(&result.output, QIODevice::WriteOnly);
            QTextStream err(&result.messages, QIODevice::WriteOnly);
            result.status = runLine(context, line, out, err, true);
            out.flush();
            err.flush();
            context.out() << QString::fromUtf8(lineJson(number, trimmed, result)) << '\n';
        } else {
            result.status = runLine(context, line, context.out(), context.err(), false);
            context.out().flush();
            context.err().flush();
            context.out() << "exit " << result.status << '\n';
        }
        context.out().flush();
        highest = std::max(highest, result.status);
        if (stopOnError && result.status != Done)
            break;
    }
    return highest;
}

} // namespace vantrel::cli
