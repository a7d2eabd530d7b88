// air labels: the label job of an air declaration, as label printing gets it
// (shipper text, consignee text, label items with their properties), for
// scripts that drive a label printer.

#include "core/air/air_columns.h"
#include "core/air/label_items.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "core/base/errors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace vantrel::cli {

namespace {

// The JSON keys mix literal names with AirLineColumn constants, so those keys follow the column
// names of the lines table.
QJsonObject itemJson(const air::LabelItem& item)
{
    const data::LabelProperties& p = item.props;
    return QJsonObject{
        {QStringLiteral("Text"), item.text},
        {QStringLiteral("LabelCount"), p.LabelCount()},
        {QStringLiteral("IsAllPackedInOne"), p.IsAllPackedInOne()},
        {air::AirLineColumn::AllPackedInOne, p.AllPackedInOne()},
        {air::AirLineColumn::NoOfAllPackedInOnes, p.NoOfAllPackedInOnes()},
        {air::AirLineColumn::Overpack, p.Overpack()},
        {air::AirLineColumn::OverpackQty, p.OverpackQty()},
        {air::AirLineColumn::OverpackFirstNumber, p.OverpackFirstNumber()},
        {air::AirLineColumn::OverpackLastNumber, p.OverpackLastNumber()},
        {air::AirLineColumn::OverpackNetQtyForLabel, p.OverpackNetQtyForLabel()},
        {QStringLiteral("IsOverpackHeader"), p.IsOverpackHeader()},
        {QStringLiteral("OverpackSeq"), p.OverpackSeq()},
    };
}

QJsonArray itemsJson(const std::vector<air::LabelItem>& items)
{
    QJsonArray array;
    for (const air::LabelItem& item : items)
        array.append(itemJson(item));
    return array;
}

QString yesNoText(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Prints the item count first, then each item numbered from 1 on two lines: its text, then its
// properties indented. The net quantity is quoted, so an empty value still shows.
void printItems(QTextStream& out, const QString& heading, const std::vector<air::LabelItem>& items)
{
    out << heading << ": " << items.size() << '\n';
    int number = 0;
    for (const air::LabelItem& item : items) {
        const data::LabelProperties& p = item.props;
        out << ++number << ": " << item.text << '\n';
        out << "   LabelCount=" << p.LabelCount() << " IsAllPackedInOne=" << yesNoText(p.IsAllPackedInOne())
            << " AllPackedInOne=" << p.AllPackedInOne() << " NoOfAllPackedInOnes=" << p.NoOfAllPackedInOnes()
            << " Overpack=" << p.Overpack() << " OverpackQty=" << p.OverpackQty()
            << " OverpackFirstNumber=" << p.OverpackFirstNumber() << " OverpackLastNumber=" << p.OverpackLastNumber()
            << " OverpackNetQtyForLabel=\"" << p.OverpackNetQtyForLabel() << '"'
            << " IsOverpackHeader=" << yesNoText(p.IsOverpackHeader()) << " OverpackSeq=" << p.OverpackSeq() << '\n';
    }
}

// The heading is printed even for empty text. CRLF is turned into LF before splitting, and each
// line is indented by two spaces.
void printBlock(QTextStream& out, const QString& heading, const QString& text)
{
    out << heading << ":\n";
    if (text.isEmpty())
        return;
    const QString lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : lines.split(QLatin1Char('\n')))
        out << "  " << line << '\n';
}

} // namespace

int runAirLabels(CliContext& context)
{
    requireKnownOptions(context, "air labels", {QStringLiteral("dec"), QStringLiteral("manual"), QStringLiteral("overpacks")});
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("air labels takes its values as options; see --help."));
    // Both yes/no options are parsed before the rights check, so a bad value fails before logging
    // on.
    const bool manual = yesNoOption(context, QStringLiteral("manual"));
    const bool overpacks = yesNoOption(context, QStringLiteral("overpacks"));
    requireAirRights(context, false);
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    // --manual switches to the manual label items; the shipper and consignee texts come from the
    // same job either way.
    const air::LabelJob job = manual ? air::GetManualLabelItems(*declaration) : air::GetLabelItems(*declaration);
    std::vector<air::LabelItem> overpackItems;
    if (overpacks)
        overpackItems = air::GetOverpackLabelItems(declaration->customer(), declaration->id());

    // With --json the whole result is one object; OverpackItems is present only with --overpacks,
    // and the text output below is skipped.
    if (context.args().json) {
        QJsonObject document{{air::AirHeaderColumn::Shipper, job.shipper},
                             {air::AirHeaderColumn::Consignee, job.consignee},
                             {QStringLiteral("Items"), itemsJson(job.items)}};
        if (overpacks)
            document.insert(QStringLiteral("OverpackItems"), itemsJson(overpackItems));
        context.printJson(document);
        return 0;
    }
    QTextStream& out = context.out();
    printBlock(out, QStringLiteral("Shipper"), job.shipper);
    printBlock(out, QStringLiteral("Consignee"), job.consignee);
    printItems(out, manual ? QStringLiteral("Manual label items") : QStringLiteral("Label items"), job.items);
    if (overpacks)
        printItems(out, QStringLiteral("Overpack label items"), overpackItems);
    return 0;
}

} // namespace vantrel::cli
