/*
 * Builds the texts of sheet labels and keeps the state of the sheet label window. Item texts
 * become display lines, and addresses and PSN get LF line breaks. A print type decides which of
 * the four fields a label carries. SheetLabelSelection keeps a current index into either the job's
 * items or the overpack items; switching views saves the addresses and clears them, then puts them
 * back on return. run() copies the shown label labelCount times into a SheetRun with the given
 * layout, font and start position. show() must follow any change of list so that m_index and m_psn
 * match the active items.
 */
#include "core/labels/sheet_run.h"

#include "core/declaration/label_content.h"
#include "core/labels/label_text.h"

#include <algorithm>

namespace vantrel::labels {

namespace {

QString withLf(const QString& text)
{
    // Only CRLF pairs are changed ("A\r\nB" -> "A\nB"); a lone CR stays as it is.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QStringList sheetPrintTypeNames()
{
    return {QStringLiteral("Print Address and PSN Combined"), QStringLiteral("Print Address Only"),
            QStringLiteral("Print PSN Only")};
}

QString sheetPrintTypeName(SheetPrintType type)
{
    // The enum's value indexes the name list, so both orders must stay in step: Combined 0,
    // AddressOnly 1, PsnOnly 2.
    return sheetPrintTypeNames().at(static_cast<int>(type));
}

SheetLabelText sheetLabelOf(SheetPrintType type, const QString& shipper, const QString& consignee, const QString& psn,
                            const QString& hazardLabel)
{
    SheetLabelText label;
    // Combined passes both tests and fills all four fields. PsnOnly leaves the addresses empty,
    // and AddressOnly leaves psn and hazardLabel empty.
    if (type != SheetPrintType::PsnOnly) {
        label.shipper = withLf(shipper);
        label.consignee = withLf(consignee);
    }
    if (type != SheetPrintType::AddressOnly) {
        label.psn = withLf(psn);
        // The hazard label is copied as given, with no line-break conversion.
        label.hazardLabel = hazardLabel;
    }
    return label;
}

QString sheetDisplayText(const QString& itemText)
{
    const qsizetype open = itemText.indexOf(QStringLiteral("<<"));
    // Each marker is searched only after the one before it. Example "A<<B>>{{C}}": open 1, close
    // 4, braceOpen 6, braceClose 9, giving the parts "A", "B" and "C", shown as "A\nB\nC".
    const qsizetype close = open < 0 ? -1 : itemText.indexOf(QStringLiteral(">>"), open + 2);
    const qsizetype braceOpen = close < 0 ? -1 : itemText.indexOf(QStringLiteral("{{"), close + 2);
    const qsizetype braceClose = braceOpen < 0 ? -1 : itemText.indexOf(QStringLiteral("}}"), braceOpen + 2);
    // Any missing marker leaves braceClose at -1, and the whole text is converted as one. In the
    // split case, text between ">>" and "{{" and text after "}}" is not shown.
    if (braceClose >= 0) {
        const QString parts[] = {itemText.left(open), itemText.mid(open + 2, close - open - 2),
                                 itemText.mid(braceOpen + 2, braceClose - braceOpen - 2)};
        QStringList lines;
        for (const QString& part : parts)
            lines << LabelDisplayText(part).trimmed();
        return lines.join(QLatin1Char('\n'));
    }
    return LabelDisplayText(itemText);
}

QString sheetHazardLabel(const declaration::LabelItem& item)
{
    // A sheet label shows every text of the item: it shows every picture
    // of its parts, each once.
    return declaration::MergeLabelCodes(item.hazardLabel.split(declaration::kLabelSeparator));
}

SheetLabelSelection::SheetLabelSelection(declaration::LabelJob job, std::vector<declaration::LabelItem> overpackItems)
    : m_job(std::move(job)), m_overpacks(std::move(overpackItems))
{
    // The normalized job addresses become the standard ones that leaving the overpack view
    // restores.
    m_standardShipper = withLf(m_job.shipper);
    m_standardConsignee = withLf(m_job.consignee);
    shipper = m_standardShipper;
    consignee = m_standardConsignee;
    // show(0) selects the first item, or an empty PSN when the list is empty.
    show(0);
}

const std::vector<declaration::LabelItem>& SheetLabelSelection::items() const
{
    // Every index-based read goes through this, so the view flag decides which list m_index refers
    // to.
    return m_overpackView ? m_overpacks : m_job.items;
}

int SheetLabelSelection::itemCount() const
{
    return static_cast<int>(items().size());
}

QString SheetLabelSelection::counterText() const
{
    const int count = itemCount();
    // With 5 items at index 1 this gives "2 of 5"; an empty list gives "0 of 0".
    return QString::number(count == 0 ? 0 : m_index + 1) + QStringLiteral(" of ") + QString::number(count);
}

void SheetLabelSelection::show(int index)
{
    const int count = itemCount();
    // std::clamp needs count - 1 >= 0, hence the zero case. An index past either end is pinned
    // there, so next() on the last item stays on it.
    m_index = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    // Showing an item replaces any PSN text set through setPsnText.
    m_psn = count == 0 ? QString() : sheetDisplayText(items()[std::size_t(m_index)].text);
}

void SheetLabelSelection::next()
{
    show(m_index + 1);
}

void SheetLabelSelection::prior()
{
    show(m_index - 1);
}

void SheetLabelSelection::toggleOverpackView()
{
    if (!m_overpackView) {
        // The addresses saved here may be edited ones, so leaving the view restores the edits
        // rather than the job's originals.
        m_standardShipper = shipper;
        m_standardConsignee = consignee;
        shipper.clear();
        consignee.clear();
    } else {
        shipper = m_standardShipper;
        consignee = m_standardConsignee;
    }
    m_overpackView = !m_overpackView;
    // Each switch starts again at the first item of the newly active list.
    show(0);
}

QString SheetLabelSelection::overpackButtonText() const
{
    return m_overpackView ? QStringLiteral("Show &Standard Labels") : QStringLiteral("Show &Overpack Labels");
}

std::vector<SheetPrintType> SheetLabelSelection::printTypes() const
{
    if (m_overpackView)
        return {SheetPrintType::PsnOnly};
    return {SheetPrintType::Combined, SheetPrintType::AddressOnly, SheetPrintType::PsnOnly};
}

SheetPrintType SheetLabelSelection::printType() const
{
    // m_type is kept while the overpack view is on, so the standard view gets its choice back.
    return m_overpackView ? SheetPrintType::PsnOnly : m_type;
}

SheetRun SheetLabelSelection::run(const SheetLayout& layout, const QString& fontFamily, int fontSize) const
{
    SheetRun run;
    run.layout = layout;
    run.fontFamily = fontFamily;
    run.fontSize = fontSize;
    run.type = printType();
    run.start = start;
    // The hazard label always comes from the current item, even when m_psn holds edited text.
    const QString hazard = itemCount() == 0 ? QString() : sheetHazardLabel(items()[std::size_t(m_index)]);
    const SheetLabelText label = sheetLabelOf(run.type, shipper, consignee, m_psn, hazard);
    // A negative labelCount gives no labels; every label in the run is the same copy.
    run.labels.assign(std::size_t(std::max(0, labelCount)), label);
    return run;
}

QString SheetLabelSelection::sheetsText(const SheetLayout& layout) const
{
    // Counts from labelCount and start alone, whatever items are shown.
    return sheetsUsedText(sheetsUsed(labelCount, layout.labelsPerSheet(), start));
}

} // namespace vantrel::labels
