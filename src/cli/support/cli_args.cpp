#include "cli/support/cli_args.h"

#include "core/base/errors.h"

namespace vantrel::cli {

CliArgs parseArguments(const QStringList& arguments, const QSet<QString>& flags)
{
    CliArgs args;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == u"-h") {
            args.help = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--")) || arg == u"--") {
            args.words.append(arg);
            continue;
        }
        const bool afterCommand = !args.words.isEmpty();
        QString name = arg.mid(2);
        QString value;
        bool hasValue = false;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        if (name == u"json" || name == u"help") {
            (name == u"json" ? args.json : args.help) = true;
            continue;
        }
        if (!hasValue && flags.contains(name)) {
            args.options.insert(name, QStringLiteral("yes"));
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("The option --%1 needs a value.").arg(name));
            value = arguments.at(++i);
        }
        if (name == u"data")
            args.dataFolder = value;
        else if (name == u"user" && afterCommand)
            args.userAfterCommand.append(value);
        else if (name == u"user")
            args.user = value;
        else
            args.options.insert(name, value);
    }
    return args;
}

} // namespace vantrel::cli
