// What the air window adds to the shared record commands: the packing panel
// after a cancel, and the availability of the commands under the air rules
// (open groups, selected lines, labels).

#include "core/air/air_declaration.h"
#include "ui/air/air_lines_model.h"
#include "ui/air/air_packing_panel.h"
#include "ui/air/ship_dec_iata.h"

#include "core/data/record_set.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace vantrel::ui {

using air::AirPage;

int AirDeclarationWindow::selectedLineRows() const
{
    // Whole selected rows are counted, not single cells; commandFacts hands the count to the air
    // rules, which use it for the commands that need selected lines.
    return int(m_linesGrid->selectionModel()->selectedRows().size());
}

std::vector<int> AirDeclarationWindow::selectedSortOrders() const
{
    // The lines record set goes along so the model can turn the grid's selected rows into those
    // lines' sort orders, which the grouping operations take.
    return AirLinesModel::selectedSortOrders(*m_linesGrid, m_declaration->lines());
}

void AirDeclarationWindow::CancelChanges()
{
    // The shared cancel runs first, so the packing panel refreshes from the reverted line; it is
    // refreshed only when "&DG Details" is the current page.
    DeclarationWindow::CancelChanges();
    if (CurrentPage() == AirPage::DgDetails)
        m_packingPanel->refresh();
}

// Takes a snapshot of everything air::AirCommandsOf reads, at the moment of the call; the rules
// decide from these facts alone, so a new condition must be added here as well.
air::AirCommandFacts AirDeclarationWindow::commandFacts()
{
    const data::RecordSet& header = m_declaration->header();
    const data::RecordSet& lines = m_declaration->lines();
    air::AirCommandFacts f;
    f.page = CurrentPage();
    const PageDataState pageData = pageDataState();
    f.pageDataOpen = pageData.open;
    f.pageDataEditing = pageData.editing;
    f.unsavedChanges = HasUnsavedChanges();
    f.addRight = HasAddRight();
    f.deleteRight = HasDeleteRight();
    f.selectedLineRows = selectedLineRows();
    // An inactive header set, or one with no record, counts as having no record.
    f.headerHasRecord = header.isActive() && !header.isEmpty();
    f.headerID = m_declaration->id();
    // An inactive lines set counts as zero lines and is not asked for a count.
    f.lineCount = lines.isActive() ? lines.recordCount() : 0;
    // A group is open when the declaration's open group number is anything but air::NoGroup, for
    // either kind.
    f.allPackedInOneOpen = m_declaration->openAllPackedInOne() != air::NoGroup;
    f.overpackOpen = m_declaration->openOverpack() != air::NoGroup;
    return f;
}

DeclarationCommandStates AirDeclarationWindow::commandStates()
{
    const air::AirCommandStates commands = air::AirCommandsOf(commandFacts());
    DeclarationCommandStates states = DeclarationCommandStates::of(commands);
    // The labels state is copied from the air answer onto the shared states after they are built
    // from it.
    states.labels = commands.labels;
    return states;
}

} // namespace vantrel::ui
