// vantrel-cli: the program's main operations for scripts and integrations.

#include "cli/support/cli_args.h"
#include "cli/support/installation_help.h"
#include "cli/commands/command.h"
#include "cli/commands/command_runner.h"
#include "core/base/app_info.h"
#include "core/base/errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

using vantrel::cli::Done;
using vantrel::cli::Usage;

void printHelp(QTextStream& out)
{
    out << "Usage: vantrel-cli [--data DIR] [--user LOGON] [--json] COMMAND [OPTIONS]\n\n"
        << vantrel::kApplicationTitle << " from the command line.\n\n"
        << "Common options:\n"
        << vantrel::cli::dataOptionHelp()
        << "  --user LOGON    log on; the password is read from VANTREL_PASSWORD or standard input\n"
        << "  --json          results as one JSON document\n"
        << "  --help          this text\n\n"
        << "Commands:\n";
    for (const vantrel::cli::Command& command : vantrel::cli::commandTable()) {
        QString line = QStringLiteral("  ") + command.name;
        if (!command.synopsis.isEmpty())
            line += QLatin1Char(' ') + command.synopsis;
        out << line.leftJustified(28) << ' ' << command.summary
            << (command.needsLogon ? " (needs --user)" : "") << '\n';
    }
    out << "\nQuestions the windows would ask are answered by options named in the message.\n"
        << "Exit codes: 0 done; 1 refused by a rule or bad input; 2 usage; 3 logon refused or\n"
        << "permission missing; 4 database or file error.\n";
}

// The arguments as the program got them, without its name.
QList<QByteArray> rawArguments(int argc, char** argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

// True when the command paints documents (a PDF, a printer).
bool commandPaints(const QList<QByteArray>& arguments)
{
    try {
        const vantrel::cli::CliArgs args = vantrel::cli::parseArguments(arguments);
        int used = 0;
        const vantrel::cli::Command* command = vantrel::cli::findCommand(args.words, used);
        return command && command->paints;
    } catch (const vantrel::Error&) {
        return false;   // reported once the application runs
    }
}

// Painting needs a GUI application; without a screen it runs offscreen, with
// its runtime folder in the temporary folder when the session has none.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    if (!commandPaints(rawArguments(argc, argv)))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("vantrel-runtime-%1").arg(qgetenv("USER").isEmpty() ? QStringLiteral("user") : QString::fromLocal8Bit(qgetenv("USER"))));
        if (QDir().mkpath(runtime)) {
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setOrganizationName(vantrel::kOrganizationName);
    QCoreApplication::setApplicationName(vantrel::kProductName);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);

    vantrel::cli::CliArgs args;
    try {
        // Read here once, as bytes: an argument that is not UTF-8 text is refused, never stored altered.
        args = vantrel::cli::parseArguments(rawArguments(argc, argv));
    } catch (const vantrel::Error& error) {
        err << "error: " << error.message() << '\n';
        return Usage;
    }
    if (args.help || args.words.isEmpty()) {
        printHelp(args.words.isEmpty() && !args.help ? err : out);
        return args.help ? Done : Usage;
    }

    return vantrel::cli::runCommandLine(args, out, err, in);
}
