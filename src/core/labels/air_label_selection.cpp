/*
 * Holds one label job and steps through its items, keeping for the shown item an editable PSN
 * text, an overpack number with its text, and the open or closed state of each print button.
 * show() is the one place that resets all of that: the constructor and both item steps go through
 * it, so moving to another item drops any edits. Editing a text closes the set buttons, because
 * the set runs print from m_job.items and not from the edited texts. print() turns the edited
 * texts' line breaks into label markers and maps each button to either a single label or a label
 * set with switches.
 */
#include "core/labels/air_label_selection.h"

#include "core/declaration/label_content.h"
#include "core/labels/label_text.h"

namespace vantrel::labels {

AirLabelSelection::AirLabelSelection(declaration::LabelJob job)
    : m_job(std::move(job))
{
    // Sets the derived texts and the button states for the first item; with no items every button
    // stays closed.
    show(0);
}

const LabelItem* AirLabelSelection::item() const
{
    // show() clamps m_index into 0..count-1, so the only case to guard is an empty list.
    return m_job.items.empty() ? nullptr : &m_job.items[static_cast<std::size_t>(m_index)];
}

QString AirLabelSelection::itemCounterText() const
{
    // The position is shown 1-based, e.g. m_index 1 of 5 items gives "2 of 5 PSNs"; with no items
    // it reads "0 of 0 PSNs".
    return QString::number(m_job.items.empty() ? 0 : m_index + 1) + QStringLiteral(" of ") + QString::number(itemCount())
        + QStringLiteral(" PSNs");
}

bool AirLabelSelection::inOverpack() const
{
    const LabelItem* i = item();
    // Both NoGroup and 0 count as not being in an overpack.
    return i && i->props.Overpack() != data::NoGroup && i->props.Overpack() != 0;
}

bool AirLabelSelection::isAllPackedInOne() const
{
    const LabelItem* i = item();
    return i && i->props.IsAllPackedInOne();
}

int AirLabelSelection::allPackedInOnes() const
{
    const LabelItem* i = item();
    return i ? i->props.NoOfAllPackedInOnes() : 0;
}

QString AirLabelSelection::overpackTotalText() const
{
    return inOverpack() ? QString::number(item()->props.OverpackQty()) : QStringLiteral("0");
}

QString AirLabelSelection::overpackCounterText() const
{
    if (!inOverpack())
        return {};
    // One overpack gets a fixed text; otherwise the counter pairs the current number with the last
    // number, e.g. 4 and 5 give "4 of 5 overpacks".
    if (item()->props.OverpackQty() == 1)
        return QStringLiteral("1 Overpack Only");
    return QString::number(m_overpackNumber) + QStringLiteral(" of ") + QString::number(item()->props.OverpackLastNumber())
        + QStringLiteral(" overpacks");
}

void AirLabelSelection::show(int index)
{
    // std::max keeps the range 0..0 valid for an empty list; steps past either end stay put, e.g.
    // with 3 items nextItem from 2 asks for 3 and stays on 2.
    m_index = std::clamp(index, 0, std::max(itemCount() - 1, 0));
    const LabelItem* i = item();
    m_psn = i ? LabelFieldText(i->text) : QString();
    // Starts at the item's first overpack number; nextOverpack and priorOverpack move it only
    // within first..last.
    m_overpackNumber = inOverpack() ? i->props.OverpackFirstNumber() : 0;
    m_overpack = inOverpack() ? OverpackNumberText(m_overpackNumber, i->props.OverpackNetQtyForLabel()) : QString();
    const bool overpack = inOverpack();
    // The set buttons need the item to have a positive label count.
    const bool counted = i && i->props.LabelCount() > 0;
    m_enabled[PrintThisAddress] = i != nullptr;
    m_enabled[PrintThisPsn] = i != nullptr;
    m_enabled[PrintThisCombined] = i != nullptr;
    m_enabled[PrintThisOverpack] = overpack;
    m_enabled[PrintAllCombined] = counted;
    for (Button b : {PrintAllPackages, PrintAllOverpackSets, PrintAllOverpacks, PrintAllOverpackPsns, PrintAllOverpackAddresses})
        m_enabled[b] = overpack && counted;
}

void AirLabelSelection::nextItem()
{
    show(m_index + 1);
}

void AirLabelSelection::priorItem()
{
    show(m_index - 1);
}

void AirLabelSelection::setPsnText(const QString& text)
{
    // Setting the same text keeps the buttons as they are; only a real change closes them.
    if (text == m_psn)
        return;
    m_psn = text;
    // These stay closed until show() runs again, on the next or prior item.
    for (Button b : {PrintAllCombined, PrintAllPackages, PrintAllOverpackSets, PrintAllOverpackPsns})
        m_enabled[b] = false;
}

void AirLabelSelection::setOverpackText(const QString& text)
{
    if (text == m_overpack)
        return;
    m_overpack = text;
    m_enabled[PrintAllOverpackSets] = false;
    m_enabled[PrintAllOverpacks] = false;
}

void AirLabelSelection::nextOverpack()
{
    if (!inOverpack() || m_overpackNumber >= item()->props.OverpackLastNumber())
        return;
    ++m_overpackNumber;
    // Stepping rebuilds the overpack text, replacing any edit made through setOverpackText.
    m_overpack = OverpackNumberText(m_overpackNumber, item()->props.OverpackNetQtyForLabel());
}

void AirLabelSelection::priorOverpack()
{
    if (!inOverpack() || m_overpackNumber <= item()->props.OverpackFirstNumber())
        return;
    --m_overpackNumber;
    m_overpack = OverpackNumberText(m_overpackNumber, item()->props.OverpackNetQtyForLabel());
}

int AirLabelSelection::copiesOf(QString& text)
{
    bool ok = false;
    // " 3 " gives 3 and leaves the field as it is; "x" rewrites the field to "1" and gives 1. A
    // number of 0 or less is returned unchanged.
    const int copies = text.trimmed().toInt(&ok);
    if (!ok) {
        text = QStringLiteral("1");
        return 1;
    }
    return copies;
}

LabelRunReport AirLabelSelection::print(Button button, const LabelEnvironment& env)
{
    const QString& s = m_job.shipper;
    const QString& c = m_job.consignee;
    // The texts typed in the dialog carry real line breaks; the runs read markers.
    const QString psn = QString(m_psn).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), declaration::kLabelLineBreak);
    const QString overpack = QString(m_overpack).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), declaration::kLabelLineBreak);
    LabelSetSwitches switches;
    switch (button) {
    case PrintThisAddress:
        // Address, PSN and overpack labels take the 4-inch copies field and the combined label the
        // 7-inch one; copiesOf may rewrite the field to "1".
        return PrintSingleLabel(env, s, c, copiesOf(fourInchCopies), SingleLabelKind::Address, {});
    case PrintThisPsn:
        // The shown line's hazard label, also when its text was edited.
        return PrintSingleLabel(env, s, c, copiesOf(fourInchCopies), SingleLabelKind::Psn, psn,
                                item() ? item()->hazardLabel : QString());
    case PrintThisOverpack: {
        // The overpack label shows the labels of everything in the overpack.
        QStringList inside;
        // Gathers the hazard label of every item sharing the shown item's Overpack() value, the
        // shown item included.
        if (item())
            for (const LabelItem& one : m_job.items)
                if (one.props.Overpack() == item()->props.Overpack())
                    inside << one.hazardLabel;
        return PrintSingleLabel(env, s, c, copiesOf(fourInchCopies), SingleLabelKind::Overpack, overpack,
                                declaration::MergeLabelCodes(inside));
    }
    case PrintThisCombined:
        return PrintSingleLabel(env, s, c, copiesOf(sevenInchCopies), SingleLabelKind::Combined, psn,
                                item() ? item()->hazardLabel : QString());
    case PrintAllCombined:
        // Only the combined run passes true with default switches; the other set buttons set their
        // switches and reach the call at the end with false.
        return PrintLabelSet(env, s, c, switches, true, m_job.items);
    case PrintAllPackages:
        switches.packagePsnLabels = switches.packageAddressLabels = true;
        break;
    case PrintAllOverpackSets:
        switches.overpackLabels = switches.overpackAddressLabels = switches.overpackPsnLabels = true;
        break;
    case PrintAllOverpacks:
        switches.overpackLabels = true;
        break;
    case PrintAllOverpackPsns:
        switches.overpackPsnLabels = true;
        break;
    case PrintAllOverpackAddresses:
        switches.overpackAddressLabels = true;
        break;
    // ButtonCount is not a button and prints nothing.
    case ButtonCount:
        return {};
    }
    return PrintLabelSet(env, s, c, switches, false, m_job.items);
}

} // namespace vantrel::labels
