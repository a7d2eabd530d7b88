/*
 * Reads option values from the context's parsed arguments. A malformed or out-of-range value
 * becomes a UsageError naming the option. Output files are checked through the prompter.
 */
#include "cli/support/option_values.h"

#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/data/output_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace vantrel::cli {

int positiveOption(const CliContext& context, const QString& name)
{
    bool ok = false;
    const int value = context.args().option(name).toInt(&ok);
    // Zero, negative numbers and text that is not an integer, such as "3.5" or "ten", are all
    // refused.
    if (!ok || value <= 0)
        throw UsageError(QStringLiteral("--%1 needs a positive number.").arg(name));
    return value;
}

bool yesNoOption(const CliContext& context, const QString& name, bool fallback)
{
    if (!context.args().has(name))
        return fallback;
    // Surrounding blanks and case are ignored, so " YES " counts as yes.
    const QString value = context.args().option(name).trimmed().toLower();
    if (value == QLatin1String("yes"))
        return true;
    if (value == QLatin1String("no"))
        return false;
    throw UsageError(QStringLiteral("--%1 takes yes or no.").arg(name));
}

void requireKnownOptions(const CliContext& context, const char* command, const QStringList& known)
{
    // Throws at the first unknown option the container yields, so only that one is named.
    for (auto it = context.args().options.cbegin(); it != context.args().options.cend(); ++it)
        if (!known.contains(it.key()))
            throw UsageError(QStringLiteral("%1 does not know the option --%2; see --help.")
                                 .arg(QLatin1String(command), it.key()));
}

std::vector<int> linesOption(const CliContext& context)
{
    const QString usage = QStringLiteral("--lines takes the lines' sort orders separated by commas.");
    std::vector<int> sortOrders;
    // Empty items are skipped, so "2,,5" gives 2 and 5; a single item such as "0" or "x" refuses
    // the whole option.
    for (const QString& item : context.args().option(QStringLiteral("lines")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int sortOrder = item.trimmed().toInt(&ok);
        if (!ok || sortOrder <= 0)
            throw UsageError(usage);
        sortOrders.push_back(sortOrder);
    }
    // Text of only commas, or no text at all, leaves no items and is refused with the same
    // message.
    if (sortOrders.empty())
        throw UsageError(usage);
    return sortOrders;
}

std::optional<QString> textOption(const CliContext& context, const char* name)
{
    const QString option = QLatin1String(name);
    if (!context.args().has(option))
        return std::nullopt;
    return context.args().option(option);
}

std::optional<bool> flagOption(const CliContext& context, const char* name)
{
    const QString option = QLatin1String(name);
    if (!context.args().has(option))
        return std::nullopt;
    // A given value other than yes or no still throws, so nullopt means only that the option is
    // absent.
    return yesNoOption(context, option);
}

void requireOutputTarget(CliContext& context, const QString& path)
{
    // A false answer from the shared check becomes a RuleError that shows the absolute path with
    // native separators.
    if (!data::confirmOutputTarget(path, context.prompter()))
        throw RuleError(QStringLiteral("%1 already exists and was kept: nothing was written.")
                            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

} // namespace vantrel::cli
