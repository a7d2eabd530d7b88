// The road declaration window: creation, its pages, and what it adds to the
// shared record commands of the declaration windows.

#include "ui/road/ship_dec_cfr.h"

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_print_run.h"
#include "core/road/road_declaration.h"
#include "core/road/road_new_declaration.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/printing/window_print_run.h"
#include "core/road/road_kind.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace vantrel::ui {

using road::RoadPage;

namespace {

// Fills in the road window's page indexes, caption, search queries and command texts for the
// shared declaration window; after a delete the window shows the declaration search.
DeclarationWindowDescriptor roadDescriptor()
{
    DeclarationWindowDescriptor d;
    d.caption = road::kRoadWindowCaption;
    d.initialSize = QSize(1240, 800);
    d.declarationPage = int(RoadPage::Declaration);
    d.searchDecsPage = int(RoadPage::SearchDecs);
    d.searchDgsPage = int(RoadPage::SearchDgs);
    d.partNumbersPage = int(RoadPage::PartNumbers);
    d.pageAfterDelete = int(RoadPage::SearchDecs);
    d.searchShippers = road::kSearchShippers;
    d.searchConsignees = road::kSearchConsignees;
    d.searchDangerousGoods = road::kSearchDangerousGoods;
    d.searchHint = &road::RoadSearchHint;
    d.newCommand = DeclarationCommandText::of(road::RoadNewCommandText());
    d.deleteCommand = DeclarationCommandText::of(road::RoadDeleteCommandText());
    d.cloneCommand = DeclarationCommandText::of(road::RoadCloneCommandText());
    return d;
}

} // namespace

RoadDeclarationWindow::RoadDeclarationWindow(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent)
    : DeclarationWindow(context, road::roadKind(), roadDescriptor(), openMode, parent), m_reference(reference)
{
    setObjectName(QStringLiteral("ShipDecCFR"));
    // The declaration is adopted before the four page builders run, and start() is called only
    // once setPages has all of them.
    m_declaration = adoptDeclaration(std::make_unique<road::RoadDeclaration>(
        customer(), reference, currentUser(), prompter(), readSettings()));
    setPages({{buildDeclarationPage(), road::RoadPageCaption(RoadPage::Declaration)},
              {buildDeclarationSearchPage(), road::RoadPageCaption(RoadPage::SearchDecs)},
              {buildDgSearchPage(), road::RoadPageCaption(RoadPage::SearchDgs)},
              {buildPartNumberPage(), road::RoadPageCaption(RoadPage::PartNumbers)}});
    start();
}

RoadDeclarationWindow::~RoadDeclarationWindow() = default;

void RoadDeclarationWindow::followDeclaration()
{
    // Each reset of the header's rows refreshes the header controls.
    connect(&m_declaration->header(), &data::RecordSet::rowsReset, this, &RoadDeclarationWindow::showHeaderControls);
}

// --- Pages ---------------------------------------------------------------------------

void RoadDeclarationWindow::updatePages()
{
    // Before the pages or the declaration exist, this does nothing.
    if (!m_pages || !m_declaration)
        return;
    // Only the dangerous-goods search page depends on the declaration being stored (an id above
    // 0); every other page stays enabled.
    const bool stored = m_declaration->id() > 0;
    std::vector<bool> enabled(road::kRoadPageCount, true);
    enabled[std::size_t(RoadPage::SearchDgs)] = stored;
    setTabStates(enabled);
    // If that page is showing while the declaration is not stored, the window moves to the
    // declaration search, unless a page change is already under way.
    if (!m_changingPage && CurrentPage() == RoadPage::SearchDgs && !stored)
        showPageDirect(int(RoadPage::SearchDecs));
}

PageChangeSteps RoadDeclarationWindow::pageChangeSteps(int from, int to)
{
    Q_UNUSED(from);
    Q_UNUSED(to);
    // Whatever the save gives, the page changes; a failed save keeps its edits.
    PageChangeSteps steps;
    steps.saveAnyway = true;
    return steps;
}

// --- Following the declaration ------------------------------------------------------------

void RoadDeclarationWindow::headerReloaded()
{
    const data::RecordSet& header = m_declaration->header();
    // A header in insert state keeps a snapshot of its starting values, which headerWorthStoring
    // and CloseQuery compare against; any other state empties the snapshot.
    m_newHeaderStart = header.state() == data::RecordState::Insert ? road::HeaderValues(header) : QVariantList();
    DeclarationWindow::headerReloaded();
}

void RoadDeclarationWindow::headerSettled()
{
    showHeaderControls();
    showSignatory();
}

// --- Commands ---------------------------------------------------------------------------------

bool RoadDeclarationWindow::headerWorthStoring()
{
    return !road::UnchangedNewDeclaration(m_declaration->header(), m_newHeaderStart);
}

void RoadDeclarationWindow::DeleteRecord()
{
    // Deletion happens here only on the declaration page with the first line tab (Line Item
    // Details) showing.
    if (CurrentPage() != RoadPage::Declaration || m_linePages->currentIndex() != 0)
        return;
    // When the focus is outside the lines grid, the whole declaration is deleted instead of a
    // line.
    if (!declarationGridFocused()) {
        DeleteCurrentDeclaration();
        return;
    }
    data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.isEmpty())
        return;
    // The current line is identified by its sort order, the key DeleteLines takes.
    const int sortOrder = lines.value(declaration::LineColumn::SortOrder).toInt();
    guarded([&] { m_declaration->DeleteLines({sortOrder}); });
}

road::RoadCommandFacts RoadDeclarationWindow::commandFacts()
{
    road::RoadCommandFacts f;
    f.page = CurrentPage();
    const PageDataState pageData = pageDataState();
    f.pageDataOpen = pageData.open;
    f.pageDataEditing = pageData.editing;
    f.unsavedChanges = HasUnsavedChanges();
    f.deleteRight = HasDeleteRight();
    f.headerID = m_declaration->id();
    const data::RecordSet& lines = m_declaration->lines();
    // An inactive line set counts as zero lines.
    f.lineCount = lines.isActive() ? lines.recordCount() : 0;
    return f;
}

DeclarationCommandStates RoadDeclarationWindow::commandStates()
{
    const road::RoadCommandFacts facts = commandFacts();
    const road::RoadCommands commands = road::RoadCommandsOf(facts);
    DeclarationCommandStates states;
    states.newDeclaration = commands.newDeclaration;
    // Add keeps the main window's caption; it opens the search of the goods (saving first).
    states.add = HasAddRight() && commands.add;
    // Deleting lines also needs the first line tab, matching the check in DeleteRecord.
    states.deleteLines = commands.deleteRecord && m_linePages->currentIndex() == 0;
    states.clone = commands.clone;
    states.print = commands.print;
    return states;
}

bool RoadDeclarationWindow::CloseQuery()
{
    road::RoadDeclaration& d = *m_declaration;
    // A new declaration nobody changed goes without a question.
    if (!PrintInProgress() && d.header().isActive() && road::UnchangedNewDeclaration(d.header(), m_newHeaderStart))
        guarded([&d] { d.header().cancel(); });
    return DeclarationWindow::CloseQuery();
}

void RoadDeclarationWindow::runPrint(PrintedDocument document)
{
    // The emergency forms get their own run; every other document prints the declaration itself.
    const auto run = document == PrintedDocument::EmergencyForms ? &printing::PrintRoadEmergencyForms
                                                                 : &printing::PrintRoadDeclaration;
    // The lambda captures this, so the run reads the window's declaration when it starts; the road
    // mode decides which output options show.
    runDeclarationPrint(*this, m_printDialogs, m_lastPrint,
                        {[this, run](const printing::PrintServices& services) { return run(*m_declaration, services); },
                         printing::PrintOptionsShownFor(TransportMode::Road)});
}

} // namespace vantrel::ui
