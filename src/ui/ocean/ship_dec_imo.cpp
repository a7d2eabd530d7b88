// The ocean declaration window: creation, its pages, and what it adds to
// the shared record commands of the declaration windows: the segregation
// issues of the lines, the signatory's company and the six-line warning.

#include "ui/ocean/ship_dec_imo.h"

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_labels.h"
#include "core/ocean/ocean_print_run.h"
#include "core/security/access.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/printing/window_print_run.h"
#include "ui/declaration/signing_panel.h"
#include "ui/ocean/corrosive_prompter.h"
#include "core/ocean/ocean_kind.h"

#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace vantrel::ui {

using ocean::OceanPage;

namespace {

// Page indices and command texts for the shared declaration window. After a delete the Declaration
// page is shown, and a failed load beeps.
DeclarationWindowDescriptor oceanDescriptor()
{
    DeclarationWindowDescriptor d;
    d.caption = ocean::kOceanWindowCaption;
    d.initialSize = QSize(1240, 800);
    d.declarationPage = int(OceanPage::Declaration);
    d.linesPage = int(OceanPage::DgDetails);
    d.searchDecsPage = int(OceanPage::SearchDecs);
    d.searchDgsPage = int(OceanPage::SearchDgs);
    d.pageAfterDelete = int(OceanPage::Declaration);
    d.searchShippers = ocean::kSearchShippers;
    d.searchConsignees = ocean::kSearchConsignees;
    d.searchDangerousGoods = ocean::kSearchDangerousGoods;
    d.searchHint = &ocean::OceanSearchHint;
    d.newCommand = DeclarationCommandText::of(ocean::OceanNewCommandText());
    d.addCommand = DeclarationCommandText::of(ocean::OceanAddCommandText());
    d.deleteCommand = DeclarationCommandText::of(ocean::OceanDeleteCommandText());
    d.cloneCommand = DeclarationCommandText::of(ocean::OceanCloneCommandText());
    d.beepOnFailedLoad = true;
    return d;
}

} // namespace

// The order matters: the declaration is adopted before the segregation list and the corrosive
// prompter are made, the pages are built after all of them exist, and start is called last.
OceanDeclarationWindow::OceanDeclarationWindow(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent)
    : DeclarationWindow(context, ocean::oceanKind(), oceanDescriptor(), openMode, parent), m_reference(reference)
{
    setObjectName(QStringLiteral("ShipDecIMO"));
    m_declaration = adoptDeclaration(std::make_unique<ocean::OceanDeclaration>(
        customer(), reference, currentUser(), prompter(), readSettings()));
    m_segregation = std::make_unique<ocean::ImoSegregationList>(reference, prompter());
    // The window is the corrosive question box's parent.
    m_corrosivePrompter = std::make_unique<CorrosivePrompter>(prompter(), this);
    // The company name setting is kept without surrounding spaces.
    guarded([this] { m_companySetting = settings().GetDomainString(ocean::kCompanyNameSetting).trimmed(); });
    setPages({{buildDeclarationPage(), ocean::OceanPageCaption(OceanPage::Declaration)},
              {buildLinesPage(), ocean::OceanPageCaption(OceanPage::DgDetails)},
              {buildDeclarationSearchPage(), ocean::OceanPageCaption(OceanPage::SearchDecs)},
              {buildDgSearchPage(), ocean::OceanPageCaption(OceanPage::SearchDgs)}});
    start();
}

OceanDeclarationWindow::~OceanDeclarationWindow() = default;

// --- Pages ---------------------------------------------------------------------------

void OceanDeclarationWindow::updatePages()
{
    // Can be called before the pages or the declaration exist, and then does nothing.
    if (!m_pages || !m_declaration)
        return;
    const data::RecordSet& header = m_declaration->header();
    ocean::OceanPageFacts facts;
    facts.headerOpen = header.isActive();
    facts.headerHasRecord = header.isActive() && !header.isEmpty();
    facts.headerEditing = header.isEditing();
    // A closed line set counts as no lines.
    facts.lineCount = m_declaration->lines().isActive() ? m_declaration->lines().recordCount() : 0;
    const auto enabled = ocean::OceanPagesEnabled(facts);
    setTabStates(std::vector<bool>(enabled.begin(), enabled.end()));
    if (m_signingPanel) {
        const bool signer =
            security::allows(currentUser().Permissions, security::Operation::SignDeclarations, TransportMode::Ocean);
        // The signing panel is enabled only when the SearchDgs page is enabled and the user may
        // sign ocean declarations.
        m_signingPanel->setEnabled(enabled[std::size_t(OceanPage::SearchDgs)] && signer);
    }
    const OceanPage page = CurrentPage();
    // Nothing moves during a page change, or when the page shown is still enabled.
    if (m_changingPage || enabled[std::size_t(page)])
        return;
    // The page shown cannot stay: the lines are gone, or the declaration is closed.
    if (page == OceanPage::DgDetails && enabled[std::size_t(OceanPage::Declaration)])
        showPageDirect(int(OceanPage::Declaration));
    else
        showPageDirect(int(OceanPage::SearchDecs));
}

PageChangeSteps OceanDeclarationWindow::pageChangeSteps(int from, int to)
{
    const data::RecordSet& header = m_declaration->header();
    // The plan depends on whether the header is being inserted and whether it is modified; it
    // decides whether to ask before dropping a new declaration and whether to save first.
    const ocean::OceanPageChange plan = ocean::PlanOceanPageChange(
        OceanPage(from), OceanPage(to), header.state() == data::RecordState::Insert, header.modified());
    PageChangeSteps steps;
    if (plan.askCancelNew)
        steps.cancelNewQuestion = ocean::kCancelNewQuestion;
    steps.saveFirst = plan.saveFirst;
    return steps;
}

void OceanDeclarationWindow::pageEntered(int page)
{
    // The DG Details page refreshes its line panels instead of the base handling.
    if (OceanPage(page) == OceanPage::DgDetails)
        refreshLinePanels();
    else
        DeclarationWindow::pageEntered(page);
}

// --- Following the declaration ------------------------------------------------------------

void OceanDeclarationWindow::linesChanged()
{
    // The label index is rebuilt before the base window handles the change.
    rebuildLabelIndex();
    DeclarationWindow::linesChanged();
}

void OceanDeclarationWindow::currentLineChanged()
{
    // Repaints the grid so the current-line marking follows the move.
    if (m_linesGrid)
        m_linesGrid->viewport()->update();
    if (CurrentPage() == OceanPage::DgDetails)
        refreshLinePanels();
}

void OceanDeclarationWindow::headerSettled()
{
    showHeaderControls();
}

void OceanDeclarationWindow::partiesShown()
{
    const data::RecordSet& header = m_declaration->header();
    const int id = m_declaration->id();
    // Each declaration id is warned at most once while this window lives; a closed or empty header
    // is skipped.
    if (!header.isActive() || header.isEmpty() || m_sixLinesWarned.count(id))
        return;
    for (const QString& column : {declaration::HeaderColumn::Shipper, declaration::HeaderColumn::Consignee})
        if (ocean::PartyBlockTooLong(header.value(column).toString())) {
            m_sixLinesWarned.insert(id);
            prompter().ShowWarning(ocean::kSixLinesWarning);
            return;
        }
}

void OceanDeclarationWindow::declarationReplaced()
{
    // A clone's lines are asked the corrosive question again.
    RebuildSegregation();
}

// --- Commands ---------------------------------------------------------------------------------

std::vector<int> OceanDeclarationWindow::selectedSortOrders() const
{
    std::vector<int> sortOrders;
    const data::RecordSet& lines = m_declaration->lines();
    // Empty when there is no grid or the lines are closed.
    if (!m_linesGrid || !lines.isActive())
        return sortOrders;
    for (const QModelIndex& index : m_linesGrid->selectionModel()->selectedRows())
        if (index.row() < lines.recordCount())
            sortOrders.push_back(lines.valueAt(index.row(), ocean::OceanLineColumn::SortOrder).toInt());
    // With nothing selected, the current line is used, if there is one.
    if (sortOrders.empty() && lines.currentIndex() >= 0)
        sortOrders.push_back(lines.value(ocean::OceanLineColumn::SortOrder).toInt());
    // Selected rows with sort orders 5 and 2 give {2, 5}.
    std::sort(sortOrders.begin(), sortOrders.end());
    return sortOrders;
}

void OceanDeclarationWindow::linesDeleted(const std::vector<int>& sortOrders)
{
    for (const int sortOrder : sortOrders) {
        // The segregation list is searched by the sort order as text; a sort order it does not
        // hold is skipped.
        const int position = m_segregation->IndexOfSortOrder(QString::number(sortOrder));
        if (position >= 0)
            m_segregation->Delete(position);
    }
    // Rebuilt after the removals so the list matches the remaining lines.
    RebuildSegregation();
}

ocean::OceanCommandFacts OceanDeclarationWindow::commandFacts()
{
    ocean::OceanCommandFacts f;
    f.page = CurrentPage();
    const PageDataState pageData = pageDataState();
    f.pageDataOpen = pageData.open;
    f.pageDataEditing = pageData.editing;
    f.unsavedChanges = HasUnsavedChanges();
    f.readOnlyUser = currentUser().Permissions.contains(security::upReadOnly);
    f.addRight = HasAddRight();
    f.deleteRight = HasDeleteRight();
    f.selectedLineRows = m_linesGrid ? int(m_linesGrid->selectionModel()->selectedRows().size()) : 0;
    // With no row selected, a current line counts as one selected row.
    if (f.selectedLineRows == 0 && m_declaration->lines().isActive() && m_declaration->lines().currentIndex() >= 0)
        f.selectedLineRows = 1;
    f.headerID = m_declaration->id();
    const data::RecordSet& lines = m_declaration->lines();
    f.lineCount = lines.isActive() ? lines.recordCount() : 0;
    return f;
}

DeclarationCommandStates OceanDeclarationWindow::commandStates()
{
    DeclarationCommandStates states = DeclarationCommandStates::of(ocean::OceanCommandsOf(commandFacts()));
    // Labels are enabled once the declaration has an id above 0.
    states.labels = m_declaration->id() > 0;
    return states;
}

declaration::LabelJob OceanDeclarationWindow::LabelItems()
{
    declaration::LabelJob job;
    guarded([&] { job = ocean::OceanLabelItems(*m_declaration); });
    return job;
}

void OceanDeclarationWindow::runPrint(PrintedDocument document)
{
    // Emergency forms and the declaration each have their own print routine.
    const auto run = document == PrintedDocument::EmergencyForms ? &printing::PrintOceanEmergencyForms
                                                                 : &printing::PrintOceanDeclaration;
    // The run reads m_declaration when it executes, so it prints the declaration loaded at that
    // time.
    runDeclarationPrint(*this, m_printDialogs, m_lastPrint,
                        {[this, run](const printing::PrintServices& services) { return run(*m_declaration, services); },
                         printing::PrintOptionsShownFor(TransportMode::Ocean)});
}

} // namespace vantrel::ui
