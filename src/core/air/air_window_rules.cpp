/*
 * Turns snapshots of the window's state (the Facts structs) into what the window shows or does:
 * which tabs are visible and enabled, what a tab change involves, the Search command's caption and
 * hint, and which record commands are available. The functions neither read nor change the window.
 * The caller gathers the facts, calls the function and applies the returned states. The "&" in a
 * caption marks its accelerator letter.
 */
#include "core/air/air_window_rules.h"

namespace vantrel::air {

QString AirPageCaption(AirPage page)
{
    switch (page) {
    case AirPage::Declaration:
        return QStringLiteral("&ICAO Shipper's Dec.");
    case AirPage::DgDetails:
        return QStringLiteral("&DG Details");
    case AirPage::SearchDecs:
        return QStringLiteral("Searc&h Decs");
    case AirPage::SearchDgs:
        return QStringLiteral("Sear&ch DGs");
    case AirPage::PartNumbers:
        return QStringLiteral("Part Numbers");
    }
    // Reached only for a value outside the enum; the caption is then empty.
    return {};
}

AirPageStates AirPagesOf(const AirPageFacts& f)
{
    AirPageStates s;
    // Only Part Numbers can be hidden. The enabled array needs no fill because every one of the
    // five entries is set below.
    s.visible.fill(true);
    s.visible[std::size_t(AirPage::PartNumbers)] = f.partNumbersEnabled;
    s.enabled[std::size_t(AirPage::Declaration)] = f.headerOpen;
    s.enabled[std::size_t(AirPage::DgDetails)] = f.lineCount > 0;
    s.enabled[std::size_t(AirPage::SearchDecs)] = true;
    // Enabled by a stored header record, or by one being edited or inserted, but only while the
    // header record set is open.
    s.enabled[std::size_t(AirPage::SearchDgs)] = f.headerOpen && (f.headerHasRecord || f.headerEditing);
    s.enabled[std::size_t(AirPage::PartNumbers)] = f.partNumbersEnabled;
    return s;
}

PageChangePlan PlanPageChange(const PageChangeFacts& f)
{
    PageChangePlan plan;
    // Staying on the same page plans nothing, so there is no save, no question and no warning.
    if (f.from == f.to)
        return plan;
    plan.askCancelNew = f.from == AirPage::Declaration && f.to == AirPage::SearchDecs && f.headerInserting
                        && f.headerModified;
    // The question and the save exclude each other: whenever the page really changes, exactly one
    // of the two is set.
    plan.saveFirst = !plan.askCancelNew;
    // Independent of the other two flags. Leaving the declaration page warns even after the
    // question has been asked.
    plan.warnOverpackOpen = f.from == AirPage::Declaration && f.overpackOpen;
    return plan;
}

SearchCommand SearchCommandOf(const data::SearchTarget& target)
{
    SearchCommand c;
    if (!target.enabled) {
        c.caption = QStringLiteral("Search...");
        c.hint = QStringLiteral("Search");
        return c;
    }
    c.enabled = true;
    c.caption = target.caption;
    if (target.caption == kSearchShippers)
        c.hint = QStringLiteral("Search for a shipper address and contact to populate the Shipper Address Box");
    else if (target.caption == kSearchConsignees)
        c.hint = QStringLiteral("Search for a consignee address and contact to populate the Consignee Address Box");
    else if (target.caption == kSearchDangerousGoods)
        c.hint = QStringLiteral("Search for a Dangerous Good to create a line item on the declaration");
    return c;
}

CommandText NewCommandText()
{
    return {QStringLiteral("&New Shipper's Declaration"), QStringLiteral("New Shipper's Declaration")};
}

CommandText AddCommandText()
{
    return {QStringLiteral("Add New DG to this Dec."), QStringLiteral("Add new DG detail line item")};
}

CommandText DeleteCommandText()
{
    return {QStringLiteral("&Delete DG Detail Line"), QStringLiteral("Delete the DG displayed on the current row")};
}

CommandText CloneCommandText()
{
    return {QStringLiteral("C&lone Shipper's Declaration"),
            QStringLiteral("Create an exact copy of the current shipper's declaration with blank reference "
                           "information.")};
}

AirCommandStates AirCommandsOf(const AirCommandFacts& f)
{
    AirCommandStates s;
    // New and Clone need the current page's dataset open and not in an edit. For example, both are
    // disabled while a line is being inserted on the lines page.
    const bool pageDataIdle = f.pageDataOpen && !f.pageDataEditing;
    s.newDeclaration = pageDataIdle;
    s.clone = pageDataIdle;
    const bool onLines = f.page == AirPage::DgDetails;
    // The first line too: Add opens the search of the goods from the
    // declaration page as well, saving first what was typed.
    s.add = (onLines || f.page == AirPage::Declaration) && f.headerHasRecord && f.addRight;
    // Delete works only on the lines page, with nothing unsaved, with the right and with at least
    // one selected row.
    s.deleteLines = onLines && !f.unsavedChanges && f.deleteRight && f.selectedLineRows > 0;
    // Any open all packed in one or overpack disables printing, even with lines present.
    s.print = f.headerHasRecord && f.lineCount > 0 && !f.allPackedInOneOpen && !f.overpackOpen;
    // headerID is 0 while the declaration is new, so labels need a stored declaration.
    s.labels = f.headerHasRecord && f.headerID > 0;
    return s;
}

} // namespace vantrel::air
