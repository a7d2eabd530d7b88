/*
 * Turns the program's arguments into CliArgs. The byte form decodes each argument as UTF-8 on its
 * own and records the indexes that fail. Both forms then share one parse, and the text form passes
 * no failures. The parse walks left to right, sorting each argument into command words, flags, the
 * common options --data, --user, --json and --help, or the command's own options. A repeated
 * option, a flag given a value and a missing value are refused.
 */
#include "cli/support/cli_args.h"

#include "core/base/errors.h"

#include <QStringDecoder>

namespace vantrel::cli {

namespace {

// An option given twice: which of the values was meant is not known.
UsageError givenTwice(const QString& name)
{
    return UsageError(QStringLiteral("The option --%1 is given twice.").arg(name));
}

const QString kGiveUtf8 = QStringLiteral("give the text in UTF-8 (the character set of the terminal or script may be another)");

// Arguments that are not UTF-8 text are never taken with replacement
// characters in their place: the error names the option the text was for.
// notUtf8 holds the indexes of those arguments.
CliArgs parseDecoded(const QStringList& arguments, const QSet<qsizetype>& notUtf8, const QSet<QString>& flags)
{
    CliArgs args;
    bool seenData = false;
    bool seenUser = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Only "-h" is read as a short option. --help may be given twice without error; --json may
        // not.
        if (arg == u"-h") {
            args.help = true;
            continue;
        }
        // A bare "--" is kept as a word, not treated as the end of options.
        if (!arg.startsWith(QLatin1String("--")) || arg == u"--") {
            if (notUtf8.contains(i))
                throw UsageError(QStringLiteral("The argument \"%1\" is not UTF-8 text: %2.").arg(arg, kGiveUtf8));
            args.words.append(arg);
            continue;
        }
        // Any word seen before this option puts it after the command, so "--user X" following the
        // first word goes to userAfterCommand.
        const bool afterCommand = !args.words.isEmpty();
        QString name = arg.mid(2);
        QString value;
        bool hasValue = false;
        // The split is at the first '=': "--role=a=b" gives the value "a=b", and "--role=" gives
        // an empty value with hasValue set.
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        // When there is no '=', or the name itself holds a replacement character, the whole
        // argument is reported. Otherwise only the value failed and its option is named.
        if (notUtf8.contains(i) && (!hasValue || name.contains(QChar::ReplacementCharacter)))
            throw UsageError(QStringLiteral("The option \"%1\" is not UTF-8 text: %2.").arg(arg, kGiveUtf8));
        if (notUtf8.contains(i))
            throw UsageError(QStringLiteral("The value of --%1 is not UTF-8 text: %2.").arg(name, kGiveUtf8));
        // A flag is on by being there: "--json=no" must not quietly mean "on".
        if (hasValue && (name == u"json" || name == u"help" || flags.contains(name)))
            throw UsageError(QStringLiteral("The option --%1 takes no value; give --%1 alone.").arg(name));
        if (name == u"json" || name == u"help") {
            bool& flag = name == u"json" ? args.json : args.help;
            if (flag && name == u"json")
                throw givenTwice(name);
            flag = true;
            continue;
        }
        if (args.options.contains(name))
            throw givenTwice(name);
        if (flags.contains(name)) {
            args.options.insert(name, QStringLiteral("yes"));
            continue;
        }
        // Without '=' the next argument is always the value, even when it starts with "--".
        // "--role --json" gives role the value "--json".
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("The option --%1 needs a value.").arg(name));
            // ++i uses up the value's argument, so the loop does not read it again as an option or
            // word.
            if (notUtf8.contains(++i))
                throw UsageError(QStringLiteral("The value of --%1 is not UTF-8 text: %2.").arg(name, kGiveUtf8));
            value = arguments.at(i);
        }
        // --data and --user are kept apart from the command's options. Only one --user is taken
        // after the command.
        if (name == u"data") {
            if (seenData)
                throw givenTwice(name);
            seenData = true;
            args.dataFolder = value;
        } else if (name == u"user" && afterCommand) {
            if (!args.userAfterCommand.isEmpty())
                throw UsageError(QStringLiteral("The option --user is given twice after the command (the logon "
                                                "--user LOGON goes before the command)."));
            args.userAfterCommand.append(value);
        } else if (name == u"user") {
            if (seenUser)
                throw givenTwice(name);
            seenUser = true;
            args.user = value;
        } else {
            args.options.insert(name, value);
        }
    }
    return args;
}

} // namespace

CliArgs parseArguments(const QStringList& arguments, const QSet<QString>& flags)
{
    return parseDecoded(arguments, {}, flags);
}

CliArgs parseArguments(const QList<QByteArray>& arguments, const QSet<QString>& flags)
{
    QStringList decoded;
    QSet<qsizetype> notUtf8;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A new stateless decoder for each argument keeps a bad byte in one argument from marking
        // its neighbours.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        decoded.append(utf8.decode(arguments.at(i)));
        if (utf8.hasError())
            notUtf8.insert(i);
    }
    return parseDecoded(decoded, notUtf8, flags);
}

} // namespace vantrel::cli
