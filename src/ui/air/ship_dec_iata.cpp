// The air declaration window: creation, its pages, following the
// declaration's record sets, and the groups left open when it closes.

#include "ui/air/ship_dec_iata.h"

#include "core/air/air_declaration.h"
#include "core/air/air_settings.h"
#include "core/air/all_packed_in_one.h"
#include "core/air/overpack.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration_kind.h"
#include "ui/air/air_groups_panel.h"
#include "ui/air/air_lines_panel.h"
#include "ui/air/air_packing_panel.h"
#include "ui/declaration/declaration_search_page.h"
#include "core/air/air_kind.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace vantrel::ui {

using air::AirPage;

namespace {

// Tells the base DeclarationWindow about the air window: its caption, starting size, the role of
// each page given as an AirPage value, the search texts and the command texts.
DeclarationWindowDescriptor airDescriptor()
{
    DeclarationWindowDescriptor d;
    d.caption = air::kAirWindowCaption;
    d.initialSize = QSize(1240, 760);
    d.declarationPage = int(AirPage::Declaration);
    d.linesPage = int(AirPage::DgDetails);
    d.searchDecsPage = int(AirPage::SearchDecs);
    d.searchDgsPage = int(AirPage::SearchDgs);
    d.partNumbersPage = int(AirPage::PartNumbers);
    d.pageAfterDelete = int(AirPage::Declaration);
    d.searchShippers = air::kSearchShippers;
    d.searchConsignees = air::kSearchConsignees;
    d.searchDangerousGoods = air::kSearchDangerousGoods;
    // An empty caption produces a search target marked as not set.
    d.searchHint = [](const QString& caption) {
        return air::SearchCommandOf(data::SearchTarget{!caption.isEmpty(), caption}).hint;
    };
    d.newCommand = DeclarationCommandText::of(air::NewCommandText());
    d.addCommand = DeclarationCommandText::of(air::AddCommandText());
    d.deleteCommand = DeclarationCommandText::of(air::DeleteCommandText());
    d.cloneCommand = DeclarationCommandText::of(air::CloneCommandText());
    return d;
}

} // namespace

AirDeclarationWindow::AirDeclarationWindow(const ChildFormContext& context, data::Connection& reference, air::AirReferenceLists& iataDM,
                           int openMode, QWidget* parent)
    : DeclarationWindow(context, air::airKind(), airDescriptor(), openMode, parent),
      m_reference(reference),
      m_iataDM(iataDM)
{
    // The unique_ptr passes ownership of the declaration to adoptDeclaration, and m_declaration
    // receives what that call returns.
    m_declaration = adoptDeclaration(std::make_unique<air::AirDeclaration>(customer(), reference, currentUser(),
                                                                           prompter(), air::readAirSettings(settings())));
    m_dgSearch = std::make_unique<air::DgSearch>(reference);

    QWidget* declarationPage = buildDeclarationPage();
    QWidget* linesPage = buildLinesPage();
    setPages({{declarationPage, air::AirPageCaption(AirPage::Declaration)},
              {linesPage, air::AirPageCaption(AirPage::DgDetails)},
              {buildDeclarationSearchPage(), air::AirPageCaption(AirPage::SearchDecs)},
              {buildDgSearchPage(), air::AirPageCaption(AirPage::SearchDgs)},
              {buildPartNumberPage(), air::AirPageCaption(AirPage::PartNumbers)}});
    // start() runs only after every page has been built and handed to setPages.
    start();
}

AirDeclarationWindow::~AirDeclarationWindow()
{
    // The panels follow the declaration, which goes before the window's children.
    delete m_groupsPanel;
    delete m_packingPanel;
    // Cuts every connection from the lines grid's selection model to this window, so no selection
    // signal reaches a window that is being destroyed.
    if (m_linesGrid && m_linesGrid->selectionModel())
        m_linesGrid->selectionModel()->disconnect(this);
}

void AirDeclarationWindow::followDeclaration()
{
    // A state change in the lines record set refreshes the packing panel's controls only while DG
    // Details is the current page.
    connect(&m_declaration->lines(), &data::RecordSet::stateChanged, this, [this] {
        if (CurrentPage() == AirPage::DgDetails)
            m_packingPanel->refreshControls();
    });
}

void AirDeclarationWindow::showMessage(const Message& message)
{
    prompter().prompt(message);
}

// --- Pages ---------------------------------------------------------------------------

void AirDeclarationWindow::updatePages()
{
    // This can be called before the pages or the declaration exist; in that case nothing happens.
    if (!m_pages || !m_declaration)
        return;
    const data::RecordSet& header = m_declaration->header();
    air::AirPageFacts facts;
    facts.headerOpen = header.isActive();
    // The header counts as having a record only when it is active and not empty.
    facts.headerHasRecord = header.isActive() && !header.isEmpty();
    facts.headerEditing = header.isEditing();
    // A lines set that is not active counts as zero lines.
    facts.lineCount = m_declaration->lines().isActive() ? m_declaration->lines().recordCount() : 0;
    facts.partNumbersEnabled = m_declaration->settings().partNumberEnabled;
    const air::AirPageStates states = air::AirPagesOf(facts);
    setTabStates(std::vector<bool>(states.enabled.begin(), states.enabled.end()),
                 std::vector<bool>(states.visible.begin(), states.visible.end()));
    const AirPage page = CurrentPage();
    // Nothing moves while a page change is already in progress, or while the current page is still
    // enabled.
    if (m_changingPage || states.isEnabled(page))
        return;
    // The page shown cannot stay: the lines are gone, or the declaration is closed.
    if (page == AirPage::DgDetails && states.isEnabled(AirPage::SearchDgs))
        showPageDirect(int(AirPage::SearchDgs));
    else
        showPageDirect(int(AirPage::SearchDecs));
}

// Collects facts about the header and any open overpack, has PlanPageChange decide, and turns the
// plan into the base window's steps: an optional cancel-new question, save-first, and an optional
// warning.
PageChangeSteps AirDeclarationWindow::pageChangeSteps(int from, int to)
{
    const data::RecordSet& header = m_declaration->header();
    air::PageChangeFacts facts;
    facts.from = AirPage(from);
    facts.to = AirPage(to);
    facts.headerInserting = header.state() == data::RecordState::Insert;
    facts.headerModified = header.modified();
    facts.overpackOpen = m_declaration->openOverpack() != air::NoGroup;
    const air::PageChangePlan plan = air::PlanPageChange(facts);
    PageChangeSteps steps;
    if (plan.askCancelNew)
        steps.cancelNewQuestion = air::kCancelNewQuestion;
    steps.saveFirst = plan.saveFirst;
    if (plan.warnOverpackOpen)
        steps.warning = air::kOverpackOpenWarning;
    return steps;
}

void AirDeclarationWindow::pageEntered(int page)
{
    // Entering DG Details refreshes the packing panel instead of running the base class behaviour.
    if (AirPage(page) == AirPage::DgDetails)
        m_packingPanel->refresh();
    else
        DeclarationWindow::pageEntered(page);
}

// --- Following the declaration ------------------------------------------------------------

void AirDeclarationWindow::headerReloaded()
{
    DeclarationWindow::headerReloaded();
    // After the base reload, the PAX and CAO labels are redrawn for the declaration that was
    // reloaded.
    updateShipmentType();
}

void AirDeclarationWindow::linesChanged()
{
    // A change to the lines rebuilds the label map, redraws the shipment type, updates the page
    // states and marks the declaration search stale. The packing panel is refreshed only when DG
    // Details is showing.
    m_packingPanel->rebuildLabelMap();
    updateShipmentType();
    updatePages();
    m_decSearchPage->markStale();
    const data::RecordSet& lines = m_declaration->lines();
    // When there are no lines, or the set is not active, the packing texts are cleared.
    if (!lines.isActive() || lines.isEmpty())
        m_packingPanel->clearTexts();
    // m_linesPanel may be null, so the table text is refreshed only when it exists.
    if (m_linesPanel)
        m_linesPanel->refreshTableText();
    if (CurrentPage() == AirPage::DgDetails)
        m_packingPanel->refresh();
}

void AirDeclarationWindow::currentLineChanged()
{
    if (m_linesPanel)
        m_linesPanel->refreshTableText();
    if (CurrentPage() == AirPage::DgDetails)
        m_packingPanel->refresh();
}

void AirDeclarationWindow::updateShipmentType()
{
    if (!m_paxLabel)
        return;
    std::optional<int> highest;
    try {
        // Only a stored declaration, with an id greater than 0, is queried; for a new declaration
        // highest stays empty.
        if (m_declaration->id() > 0)
            highest = m_declaration->MaxTransportType();
    } catch (const std::exception&) {
        highest.reset();   // the display only; it is drawn again with the next change
    }
    // Only a highest transport type of exactly 3 highlights CAO. An empty value, or any other
    // value, highlights PAX and greys out CAO.
    const bool cargoOnly = highest == 3;
    const QString shown = QStringLiteral("QLabel { background: white; color: black; border: 1px solid black; }");
    const QString greyed =
        QStringLiteral("QLabel { background: rgb(128,128,128); color: rgb(200,200,200); border: 1px solid gray; }");
    m_caoLabel->setStyleSheet(cargoOnly ? shown : greyed);
    m_paxLabel->setStyleSheet(cargoOnly ? greyed : shown);
}

// --- Closing ---------------------------------------------------------------------------------

bool AirDeclarationWindow::clearOpenWork()
{
    // Returns false to stop the close when the user answers no or a clear fails. An open
    // all-packed-in-one is handled before an open overpack.
    air::AirDeclaration& d = *m_declaration;
    if (d.openAllPackedInOne() != air::NoGroup) {
        if (!prompter().AskYesNo(air::kAllPackedInOneLeftOpenQuestion, air::kAllPackedInOneLeftOpenCaption, true))
            return false;
        // A false result from guarded stops the close before the overpack is checked.
        if (!guarded([&d] { air::ClearAllPackedInOne(d); }))
            return false;
    }
    if (d.openOverpack() != air::NoGroup) {
        if (!prompter().AskYesNo(air::kOverpackLeftOpenQuestion, air::kOverpackLeftOpenCaption, true))
            return false;
        if (!guarded([&d] { air::ClearOverpack(d); }))
            return false;
    }
    return true;
}

} // namespace vantrel::ui
