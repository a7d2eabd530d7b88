// The command line: the arguments (the input split at NUL bytes, as argv
// holds them) through the option parser, then the readers of option values
// every command uses. Bad arguments are refused with UsageError only.

#include "cli/support/cli_args.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "fuzz_support.h"

#include <QTextStream>

using namespace vantrel;

namespace {

QStringList argumentsOf(const uint8_t* data, size_t size)
{
    QStringList arguments;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || text[i] == '\0') {
            if (i > start || i < size)
                arguments << QString::fromLocal8Bit(text + start, static_cast<qsizetype>(i - start));
            start = i + 1;
        }
    }
    return arguments;
}

template <typename Read>
void refusedOrRead(Read read)
{
    try {
        read();
    } catch (const UsageError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const QStringList arguments = argumentsOf(data, size);
    cli::CliArgs args;
    try {
        args = cli::parseArguments(arguments);
    } catch (const UsageError&) {
        return 0;
    }
    // Every word and option comes from the arguments, none twice.
    VANTREL_FUZZ_CHECK(args.words.size() + args.options.size() <= arguments.size());
    VANTREL_FUZZ_CHECK(args.userAfterCommand.size() <= 1);
    VANTREL_FUZZ_CHECK(!args.options.contains(QStringLiteral("data")));

    // The values as commands read them, in a context that never opens a database.
    args.dataFolder = QStringLiteral("/nonexistent-vantrel-fuzz-data");
    QString sink;
    QTextStream out(&sink), err(&sink), in(&sink);
    const cli::CliContext context(args, out, err, in);
    for (auto it = args.options.cbegin(); it != args.options.cend(); ++it) {
        const QString name = it.key();
        refusedOrRead([&] { VANTREL_FUZZ_CHECK(cli::positiveOption(context, name) > 0); });
        refusedOrRead([&] { (void)cli::yesNoOption(context, name); });
        // Commands name these options in Latin-1 literals.
        const QByteArray latin = name.toLatin1();
        if (QString::fromLatin1(latin) != name || latin.contains('\0'))
            continue;
        refusedOrRead([&] { VANTREL_FUZZ_CHECK(cli::textOption(context, latin.constData()).has_value()); });
        refusedOrRead([&] { VANTREL_FUZZ_CHECK(cli::flagOption(context, latin.constData()).has_value()); });
    }
    refusedOrRead([&] {
        const std::vector<int> lines = cli::linesOption(context);
        VANTREL_FUZZ_CHECK(!lines.empty());
        for (int line : lines)
            VANTREL_FUZZ_CHECK(line > 0);
    });
    refusedOrRead([&] {
        cli::requireKnownOptions(context, "delete", {QStringLiteral("dec"), QStringLiteral("confirm")});
        for (auto it = args.options.cbegin(); it != args.options.cend(); ++it)
            VANTREL_FUZZ_CHECK(it.key() == u"dec" || it.key() == u"confirm");
    });
    return 0;
}
