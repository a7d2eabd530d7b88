/*
 * Keeps the state of the ocean and road label dialog: addresses copied from the job, the current
 * item index, the PSN text shown, and whether the 8-line warning was already given for it. show()
 * loads an item's display text through setPsnText, which warns through the prompter once per shown
 * item. The print methods pass that text, with the job's line break restored, to PrintLabelRun. An
 * empty item list acts as one placeholder that shows kNoPsnInformation and prints no PSN item.
 */
#include "core/labels/ship_label_selection.h"

#include "core/base/prompter.h"
#include "core/labels/label_text.h"

namespace vantrel::labels {

ShipLabelSelection::ShipLabelSelection(declaration::LabelJob job, Prompter& prompter)
    : shipper(job.shipper), consignee(job.consignee), m_job(std::move(job)), m_prompter(prompter)
{
    show(0);
}

int ShipLabelSelection::itemCount() const
{
    // Counting the empty list as 1 gives "1 of 1" and a valid range for the clamp in show().
    return hasItems() ? static_cast<int>(m_job.items.size()) : 1;
}

QString ShipLabelSelection::counterText() const
{
    return QString::number(m_index + 1) + QStringLiteral(" of ") + QString::number(itemCount());
}

void ShipLabelSelection::show(int index)
{
    m_index = std::clamp(index, 0, itemCount() - 1);
    // Reset before setPsnText, so that each newly shown item can warn again.
    m_warned = false;
    setPsnText(hasItems() ? LabelDisplayText(m_job.items[static_cast<std::size_t>(m_index)].text) : kNoPsnInformation);
}

void ShipLabelSelection::setPsnText(const QString& text)
{
    m_text = text;
    // Warns once the text exceeds 8 lines; later edits stay silent until another item is shown.
    if (!m_warned && LabelLineCount(text) > kLabelMaxLines) {
        m_warned = true;
        m_prompter.ShowWarning(kEightLinesWarning, kEightLinesCaption);
    }
}

void ShipLabelSelection::next()
{
    // At either end nothing happens, so the current item is not re-shown, which would drop edits
    // and reset the warning.
    if (m_index + 1 < itemCount())
        show(m_index + 1);
}

void ShipLabelSelection::prior()
{
    if (m_index > 0)
        show(m_index - 1);
}

std::vector<LabelItem> ShipLabelSelection::printedItems() const
{
    if (!hasItems())
        return {};
    LabelItem item = m_job.items[static_cast<std::size_t>(m_index)];
    // CRLF is turned into LF first so that it does not become two breaks; each LF then becomes
    // kLabelLineBreak.
    item.text = QString(m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("\n"), declaration::kLabelLineBreak);
    return {item};
}

LabelRunReport ShipLabelSelection::printCombined(const LabelEnvironment& env) const
{
    return PrintLabelRun(env, shipper, consignee, labelCount, LabelRunKind::Combined, printedItems());
}

LabelRunReport ShipLabelSelection::printSeparate(const LabelEnvironment& env) const
{
    LabelRunReport report = printAddressOnly(env);
    // An address run that did not complete is returned as it is, and the PSN run is skipped.
    if (!report.completed)
        return report;
    LabelRunReport psn = printPsnOnly(env);
    // The printed lists of both runs are joined; completion and stop come from the PSN run.
    report.printed.insert(report.printed.end(), psn.printed.begin(), psn.printed.end());
    report.completed = psn.completed;
    report.stop = psn.stop;
    return report;
}

LabelRunReport ShipLabelSelection::printAddressOnly(const LabelEnvironment& env) const
{
    return PrintLabelRun(env, shipper, consignee, labelCount, LabelRunKind::Separate, {});
}

LabelRunReport ShipLabelSelection::printPsnOnly(const LabelEnvironment& env) const
{
    // Empty addresses make this run carry the PSN item only.
    return PrintLabelRun(env, {}, {}, labelCount, LabelRunKind::Separate, printedItems());
}

} // namespace vantrel::labels
