// The declaration window of every mode: creation, the shared building
// blocks of its pages, the pages and their changes, following the
// declaration's record sets, the parties, and closing.

#include "ui/declaration/declaration_window.h"
#include "ui/declaration/printed_copies_list.h"

#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/declaration_settings.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/header_view.h"
#include "core/declaration/recent_parties.h"
#include "core/declaration/signatory_list.h"
#include "core/security/access.h"
#include "ui/companies/ship_con_form.h"
#include "ui/data/field_binding.h"
#include "ui/data/record_table_model.h"
#include "ui/declaration/audit_list.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/grid_undo.h"
#include "ui/declaration/header_width.h"
#include "ui/declaration/part_number_page.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "ui/shell/error_guard.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

namespace vantrel::ui {

using companies::Party;

namespace {

// Maps a party to its tab and m_party slot: the shipper is 0 and every other party 1.
// buildPartyTabs adds the shipper first, so tab and slot agree.
int partyIndex(Party party)
{
    return party == Party::Shipper ? 0 : 1;
}

} // namespace

// Removes the front tab and then deletes its page, one at a time, so the count shrinks each pass
// until no tabs are left; an empty widget is left as it is.
void deleteAllTabs(QTabWidget& tabs)
{
    while (tabs.count() > 0) {
        QWidget* tab = tabs.widget(0);
        tabs.removeTab(0);
        delete tab;
    }
}

DeclarationWindow::DeclarationWindow(const ChildFormContext& context, const declaration::DeclarationKind& kind,
                                     DeclarationWindowDescriptor descriptor, int openMode, QWidget* parent)
    : ChildWindow(context, parent),
      m_popupActions(context.popupActions),
      m_kind(kind),
      m_descriptor(std::move(descriptor)),
      m_openMode(openMode)
{
    setWindowTitle(m_descriptor.caption);
    // The main window tells the active declaration window's mode by this.
    setProperty("transportMode", int(kind.mode));
    m_formRights.SetRights({security::upFullAccess, kind.shipper(), kind.signer()});
    // Add, delete and search start allowed for every declaration window.
    m_addAllowed = true;
    m_deleteAllowed = true;
    m_searchEnabled = true;
    // Owned by the window and shared by the cell delegate of every grid that buildGrid makes.
    m_undoStack = new QUndoStack(this);
}

DeclarationWindow::~DeclarationWindow()
{
    // The record sets go before the controls bound to them; keep their signals quiet.
    if (!m_ownDeclaration)
        return;
    // Disconnects the declaration, its header and lines record sets from this window, and the
    // declaration from the audit list. This stops their signals reaching handlers that touch
    // controls being destroyed. Without an own declaration nothing is disconnected.
    m_ownDeclaration->disconnect(this);
    if (m_auditList)
        m_ownDeclaration->disconnect(m_auditList);
    m_ownDeclaration->header().disconnect(this);
    m_ownDeclaration->lines().disconnect(this);
}

bool DeclarationWindow::guarded(const std::function<void()>& action)
{
    return runGuarded(prompter(), action);
}

void DeclarationWindow::showError(const QString& text)
{
    showErrorText(prompter(), text);
}

declaration::DeclarationSettings DeclarationWindow::readSettings() const
{
    declaration::DeclarationSettings read;
    // Fills a default DeclarationSettings from the stored settings for this kind; fields the read
    // leaves alone keep their defaults.
    declaration::readDeclarationSettings(settings(), m_kind, read);
    return read;
}

void DeclarationWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // The current page gets its entry work (a stale search rerun, focus) once, when the window
    // first appears; later shows do not repeat it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        pageEntered(m_page);
    }
}

// --- Building --------------------------------------------------------------------------------

DeclarationPageFrame DeclarationWindow::buildDeclarationPageFrame()
{
    // Returns a page whose vertical layout starts with a top row holding the party tabs at stretch
    // 3; callers add the rest to frame.top and frame.layout.
    DeclarationPageFrame frame;
    frame.page = new QWidget;
    frame.page->setObjectName(QStringLiteral("DeclarationPage"));
    frame.layout = new QVBoxLayout(frame.page);
    frame.layout->setContentsMargins(4, 4, 4, 4);
    frame.top = new QHBoxLayout;
    frame.top->addWidget(buildPartyTabs(frame.page), 3);
    frame.layout->addLayout(frame.top);
    return frame;
}

QTabWidget* DeclarationWindow::buildPartyTabs(QWidget* parent)
{
    m_partyTabs = new QTabWidget(parent);
    m_partyTabs->setObjectName(QStringLiteral("PartyTabs"));
    // The recent-list size and free-form address setting are read once, from the open declaration,
    // when the blocks are built.
    const declaration::DeclarationSettings& stored = openDeclaration().declarationSettings();
    for (const Party party : {Party::Shipper, Party::Consignee}) {
        auto* block = new PartyBlock(openDeclaration(), party, stored.recentlyUsedCount,
                                     stored.allowFreeformAddressEntry, prompter());
        data::setTag(block, std::make_shared<data::TagSearch>(true, party == Party::Shipper
                                                                         ? m_descriptor.searchShippers
                                                                         : m_descriptor.searchConsignees));
        // A block that needs the header saved goes through the window's SaveChanges, so its save
        // follows the same rules as a page change.
        block->setSaveChanges([this] { return SaveChanges(); });
        connect(block, &PartyBlock::pickRequested, this, [this](Party p) { OpenCompanyPicker(p); });
        connect(block, &PartyBlock::picked, this, &DeclarationWindow::moveOnFromParty);
        // Starting an edit in a block refreshes the tab captions and brings that party's tab
        // forward.
        connect(block, &PartyBlock::editStarted, this, [this](Party p) {
            updatePartyButtons();
            m_partyTabs->setCurrentIndex(partyIndex(p));
        });
        // Slots follow partyIndex: m_party[0] is the shipper and m_party[1] the consignee, which
        // start() and storeLists rely on.
        m_party[std::size_t(partyIndex(party))] = block;
        // The caption here is only the prefix; updatePartyButtons appends the text each block's
        // refresh() returns.
        m_partyTabs->addTab(block, companies::partyPrefix(party) + QStringLiteral(": "));
    }
    return m_partyTabs;
}

DeclarationSearchPage* DeclarationWindow::buildDeclarationSearchPage()
{
    // The page offers New only with the window's add right; operations mode comes from the open
    // declaration's settings.
    m_decSearchPage = new DeclarationSearchPage(customer(), m_kind,
                                                openDeclaration().declarationSettings().operationsMode,
                                                HasAddRight(), prompter());
    m_decSearchPage->setObjectName(QStringLiteral("SearchDecsPage"));
    connect(m_decSearchPage, &DeclarationSearchPage::openRequested, this, &DeclarationWindow::LoadDeclaration);
    // Clone loads the declaration first and clones only when that load succeeded.
    connect(m_decSearchPage, &DeclarationSearchPage::cloneRequested, this, [this](int declarationID) {
        if (LoadDeclaration(declarationID))
            CloneCurrentDeclaration();
    });
    connect(m_decSearchPage, &DeclarationSearchPage::newRequested, this, &DeclarationWindow::NewDeclaration);
    return m_decSearchPage;
}

QTableView* DeclarationWindow::buildGrid(RecordTableModel* model, const QString& name,
                                         QAbstractItemView::SelectionMode selection,
                                         QAbstractItemView::EditTriggers edits, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->setEditTriggers(edits);
    grid->verticalHeader()->hide();
    // Every cell the clerk changes can be undone from the window's stack.
    grid->setItemDelegate(new UndoableCellDelegate(*m_undoStack, grid));
    // Ties the grid's current row to its record set in both directions.
    model->linkSelection(grid->selectionModel());
    // Another goods line picked in the grid: what was typed for the one left is stored first.
    model->setRowChangeGuard([this, model] {
        return &model->records() != &openDeclaration().lines() || commitLineEdits();
    });
    connect(model, &RecordTableModel::errorOccurred, this, &DeclarationWindow::showError);
    return grid;
}

QTabWidget* DeclarationWindow::buildSummaryTabs(RecordTableModel* model,
                                                const std::function<void(QTableView*)>& layoutColumns,
                                                QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("SummaryTabs"));
    tabs->setDocumentMode(true);   // no frame: the grid keeps the width it had
    m_declarationGrid = buildGrid(model, QStringLiteral("SummaryGrid"), QAbstractItemView::SingleSelection,
                                  QAbstractItemView::NoEditTriggers, tabs);
    // The caller lays out the columns once the grid exists and before the record pages are added.
    layoutColumns(m_declarationGrid);
    data::setTag(m_declarationGrid, std::make_shared<data::TagSearch>(true, m_descriptor.searchDangerousGoods));
    tabs->addTab(m_declarationGrid, QStringLiteral("Dangerous Goods"));
    addRecordPages(tabs);
    return tabs;
}

void DeclarationWindow::addRecordPages(QTabWidget* tabs)
{
    // Who created, changed, signed and printed the declaration.
    m_auditList = new AuditList(openDeclaration(), tabs);
    tabs->addTab(m_auditList, QStringLiteral("History"));
    // What the archive keeps of the declaration's prints; refreshed with the history (a print notes itself there).
    auto* copies = new PrintedCopiesList(openDeclaration().customer(), openDeclaration().prompter(),
                                         openDeclaration().kind().mode, [this] { return openDeclaration().id(); }, tabs);
    // The list takes the declaration id through a function, so each refresh on these signals reads
    // whichever declaration is open at that moment.
    connect(&openDeclaration(), &declaration::Declaration::headerReloaded, this, [copies] { copies->refresh(); });
    connect(&openDeclaration(), &declaration::Declaration::auditChanged, this, [copies] { copies->refresh(); });
    tabs->addTab(copies, QStringLiteral("Printed Copies"));
}

QWidget* DeclarationWindow::buildHandlingInfo(int lines, QWidget* parent)
{
    auto* handling = new QGroupBox(QStringLiteral(" Additional Handling Information"), parent);
    handling->setObjectName(QStringLiteral("HandlingInfoPanel"));
    auto* layout = new QVBoxLayout(handling);
    m_handlingInfo = new QPlainTextEdit(handling);
    m_handlingInfo->setObjectName(QStringLiteral("AddHandlingInfoEdit"));
    // Height cap is lines times the line spacing plus 14 px of frame; for example, 3 lines at 16
    // px spacing give 62 px.
    m_handlingInfo->setMaximumHeight(lines * m_handlingInfo->fontMetrics().lineSpacing() + 14);
    // Only the binding's error signal is wired here; no pointer to the binding is kept.
    connect(new FieldBinding(openDeclaration().header(), declaration::HeaderColumn::AddHandlingInfo, m_handlingInfo),
            &FieldBinding::errorOccurred, this, &DeclarationWindow::showError);
    layout->addWidget(m_handlingInfo);
    return handling;
}

QLineEdit* DeclarationWindow::boundLine(const QString& column, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(column + QStringLiteral("Edit"));
    // The edit is limited to this header column for the window's kind before it is bound.
    limitToHeaderColumn(edit, m_kind, column);
    auto* binding = new FieldBinding(openDeclaration().header(), column, edit);
    connect(binding, &FieldBinding::errorOccurred, this, &DeclarationWindow::showError);
    // Kept so headerEdit can find it by the object name column + "Edit".
    m_headerEdits << edit;
    return edit;
}

void DeclarationWindow::addEmergencyResponseRows(QFormLayout* form, QWidget* panel)
{
    QLineEdit* number = boundLine(declaration::HeaderColumn::EmergencyContactInfo, panel);
    number->setToolTip(QStringLiteral("The 24-hour emergency response telephone number the declaration shows"));
    auto* numberLabel = new QLabel(QStringLiteral("24-Hour Emergency No.:"), panel);
    numberLabel->setBuddy(number);
    form->addRow(numberLabel, number);
    QLineEdit* registrant = boundLine(declaration::HeaderColumn::EmergencyRegistrant, panel);
    registrant->setToolTip(QStringLiteral("When the number is that of an emergency response provider: the name or "
                                          "contract number of the person registered with it"));
    auto* registrantLabel = new QLabel(QStringLiteral("ER Registrant / Contract:"), panel);
    registrantLabel->setBuddy(registrant);
    form->addRow(registrantLabel, registrant);
}

QLineEdit* DeclarationWindow::headerEdit(const QString& column) const
{
    // Linear search by object name. It returns nullptr for a column no boundLine made, and the
    // first match if two edits share a column.
    for (QLineEdit* edit : m_headerEdits)
        if (edit->objectName() == column + QStringLiteral("Edit"))
            return edit;
    return nullptr;
}

void DeclarationWindow::setPages(const std::vector<std::pair<QWidget*, QString>>& pages)
{
    // Creates the window's only layout, so setPages is meant to run once, before start() selects
    // the first page.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    for (const auto& [page, caption] : pages)
        m_pages->addTab(page, caption);
    layout->addWidget(m_pages);
    // Connected after the tabs are added, so adding them does not reach pageTabChanged.
    connect(m_pages, &QTabWidget::currentChanged, this, &DeclarationWindow::pageTabChanged);
}

void DeclarationWindow::start()
{
    declaration::Declaration& d = openDeclaration();
    connect(&d, &declaration::Declaration::headerReloaded, this, [this] {
        m_undoStack->clear();   // another declaration: its grid rows are others
        headerReloaded();
    });
    connect(&d, &declaration::Declaration::linesChanged, this, [this] { linesChanged(); });
    connect(&d, &declaration::Declaration::partyCopied, this, [this] { updatePartyButtons(); });
    connect(&d, &declaration::Declaration::signed_, this, [this] { showSignatory(); });
    data::RecordSet& header = d.header();
    data::RecordSet& lines = d.lines();
    // Every header state change or reload recomputes the pages' states.
    connect(&header, &data::RecordSet::stateChanged, this, [this] { updatePages(); });
    connect(&header, &data::RecordSet::rowsReset, this, [this] { updatePages(); });
    connect(&header, &data::RecordSet::stateChanged, this, [this](data::RecordState state) {
        // A header that is posted or cancelled locks the parties again.
        if (state == data::RecordState::Browse || state == data::RecordState::Inactive) {
            updatePartyButtons();
            headerSettled();
        }
    });
    connect(&header, &data::RecordSet::fieldChanged, this, [this](const QString& field) {
        // A header field whose name ends in Company, in any letter case, refreshes the party tabs.
        if (field.endsWith(QLatin1String("Company"), Qt::CaseInsensitive))
            updatePartyButtons();
    });
    // A line added or removed moves the rows the grid edits were made in.
    connect(&lines, &data::RecordSet::rowInserted, this, [this] {
        m_undoStack->clear();
        updatePages();
    });
    connect(&lines, &data::RecordSet::rowRemoved, this, [this] {
        m_undoStack->clear();
        updatePages();
    });
    // A reset of the lines only updates the pages; the undo stack is cleared on a header reload
    // instead.
    connect(&lines, &data::RecordSet::rowsReset, this, [this] { updatePages(); });
    connect(&lines, &data::RecordSet::currentChanged, this, [this] { currentLineChanged(); });
    // followDeclaration runs after these connections and before the parties and the first page are
    // loaded.
    followDeclaration();

    m_party[0]->loadRecent(d.declarationSettings().recentShippers);
    m_party[1]->loadRecent(d.declarationSettings().recentConsignees);
    // m_changingPage makes pageTabChanged ignore the setCurrentIndex below, so the opening page is
    // set without changePage's save or cancel steps.
    m_changingPage = true;
    if (m_openMode == omNewDeclaration) {
        // A new declaration opens on the declaration page; a failed NewDeclaration is reported and
        // the window still opens there.
        guarded([&d] { d.NewDeclaration(); });
        m_page = m_descriptor.declarationPage;
    } else {
        m_page = m_descriptor.searchDecsPage;
    }
    m_pages->setCurrentIndex(m_page);
    m_changingPage = false;
    // Called directly so the controls show the declaration's state at opening, whatever signals
    // fired before.
    headerReloaded();
    linesChanged();
    resize(m_descriptor.initialSize);
}

// --- Pages ---------------------------------------------------------------------------

void DeclarationWindow::setTabStates(const std::vector<bool>& enabled, const std::vector<bool>& visible)
{
    // The previous flag is saved and restored, so a nested call does not clear it early.
    const bool wasChanging = m_changingPage;
    m_changingPage = true;   // hiding or disabling a tab is no page change of the user's
    for (int i = 0; i < m_pages->count(); ++i) {
        // Vectors shorter than the tab count leave the remaining tabs as they are.
        if (std::size_t(i) < visible.size())
            m_pages->setTabVisible(i, visible[std::size_t(i)]);
        if (std::size_t(i) < enabled.size())
            m_pages->setTabEnabled(i, enabled[std::size_t(i)]);
    }
    // Reselects m_page, because hiding or disabling the current tab lets the widget move to
    // another one.
    m_pages->setCurrentIndex(m_page);
    m_changingPage = wasChanging;
}

void DeclarationWindow::showPageDirect(int page)
{
    const bool wasChanging = m_changingPage;
    m_changingPage = true;
    m_pages->setCurrentIndex(page);
    m_changingPage = wasChanging;
    // m_page is set after the flag is restored, then pageEntered runs the new page's entry work.
    m_page = page;
    pageEntered(page);
}

void DeclarationWindow::pageTabChanged(int index)
{
    // Changes the window makes itself pass through; only the user's tab clicks are checked.
    if (m_changingPage)
        return;
    // The tab moved already; it goes back until the change is allowed.
    const bool wasChanging = m_changingPage;
    m_changingPage = true;
    m_pages->setCurrentIndex(m_page);
    m_changingPage = wasChanging;
    // The result is dropped: a refused change leaves the tab on m_page, as set just above.
    changePage(index);
}

bool DeclarationWindow::changePage(int page)
{
    // Choosing the current page succeeds without a save or a question.
    if (page == m_page)
        return true;
    if (!m_pages->isTabEnabled(page) || !m_pages->isTabVisible(page))
        return false;
    // pageChangeSteps decides the steps for this page pair; at most one branch below runs, and the
    // cancel question comes first.
    const PageChangeSteps steps = pageChangeSteps(m_page, page);
    if (!steps.cancelNewQuestion.isEmpty()) {
        // Declining the question, or a failed cancel of the new header, keeps the window on its
        // page.
        if (!prompter().AskYesNo(steps.cancelNewQuestion, {}, true, QStringLiteral("--cancel-new")))
            return false;
        if (!guarded([this] { openDeclaration().header().cancel(); }))
            return false;
    } else if (steps.saveFirst && !SaveChanges()) {
        return false;
    } else if (steps.saveAnyway) {
        SaveChanges();   // a failed save keeps its edits
    }
    showPageDirect(page);
    // The warning is shown once the new page is current.
    if (!steps.warning.isEmpty())
        prompter().ShowWarning(steps.warning, QStringLiteral("Warning"));
    return true;
}

void DeclarationWindow::pageEntered(int page)
{
    // Only the declaration search, DG search and part-numbers pages have entry work; the part page
    // is checked because it may not exist.
    if (page == m_descriptor.searchDecsPage)
        m_decSearchPage->entered();
    else if (page == m_descriptor.searchDgsPage)
        m_dgSearchPage->entered();
    else if (page == m_descriptor.partNumbersPage && m_partPage)
        m_partPage->entered();
}

// --- Following the declaration ------------------------------------------------------------

void DeclarationWindow::headerReloaded()
{
    updatePartyButtons();
    showSignatory();
    showHeaderControls();
    updatePages();
    // The search page reruns its last query the next time it is entered, so it reflects the
    // reloaded data.
    m_decSearchPage->markStale();
}

void DeclarationWindow::linesChanged()
{
    updatePages();
    m_decSearchPage->markStale();
    // Refreshes the line-dependent controls as if the current line had moved.
    currentLineChanged();
}

void DeclarationWindow::showSignatory()
{
    if (m_signingPanel)
        m_signingPanel->showSignatory();
}

// --- Parties ----------------------------------------------------------------------------------

PartyBlock* DeclarationWindow::partyBlock(Party party) const
{
    return m_party[std::size_t(partyIndex(party))];
}

void DeclarationWindow::updatePartyButtons()
{
    // Does nothing until buildPartyTabs has made the tabs.
    if (!m_partyTabs)
        return;
    for (PartyBlock* block : m_party)
        m_partyTabs->setTabText(partyIndex(block->party()),
                                companies::partyPrefix(block->party()) + QStringLiteral(": ") + block->refresh());
    partiesShown();
}

CompanyWindow* DeclarationWindow::CompanyPicker() const
{
    return m_picker;
}

CompanyWindow* DeclarationWindow::OpenCompanyPicker(Party party)
{
    // Only one picker at a time: an open one is closed before the new one is made.
    if (m_picker)
        m_picker->close();
    const ChildFormContext context{prompter(), customer(), currentUser(), QStringLiteral("ShipConForm"), m_popupActions};
    auto* form = new CompanyWindow(context, this, this);
    m_picker = form;
    form->SetOwnerForm(this);
    SetOpenDialog(form);
    // Entity type 1 is the shipper and 2 the consignee, the same codes AcceptEntitySelection reads
    // back.
    form->SetEntityType(party == Party::Shipper ? 1 : 2);
    const declaration::HeaderView view(openDeclaration().header());
    // The picker is placed on the party's current contact only when the header has a record.
    if (view.exists())
        form->LocateContact(party == Party::Shipper ? view.shipperContactID() : view.consigneeContactID());
    // The picker is shown in the window's MDI area.
    QMdiArea* area = nullptr;
    // Walks up the parents to the nearest MDI area; without one the picker shows as a plain
    // window.
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (area)
        form->ShowIn(area);
    else
        form->show();
    return form;
}

void DeclarationWindow::AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID)
{
    // Entity types other than 1 and 2 are ignored.
    if (entityType != 1 && entityType != 2)
        return;
    const Party party = entityType == 1 ? Party::Shipper : Party::Consignee;
    declaration::Declaration& d = openDeclaration();
    // Contact info is copied only for the consignee, and only when the declaration's settings ask
    // for it.
    const bool contactInfo = party == Party::Consignee && d.declarationSettings().displayConsigneeContactInfo;
    // A failed copy is reported and leaves the recent list, tabs and focus unchanged.
    if (!guarded([&] { d.CopyPartyFromRegister(party, companies::registerPartyFrom(selection), contactInfo); }))
        return;
    partyBlock(party)->addRecent(entityID, contactID);
    updatePartyButtons();
    moveOnFromParty(party);
}

void DeclarationWindow::moveOnFromParty(Party party)
{
    // The clerk goes on where the declaration still needs something: the
    // consignee after the shipper, the transport document's number after both.
    const declaration::HeaderView view(openDeclaration().header());
    if (!view.exists())
        return;
    // After the shipper, focus goes to the consignee only while no consignee contact is set (id 0
    // or less). Otherwise, and after the consignee, it goes to the document number edit when that
    // exists and is blank.
    if (party == Party::Shipper && view.consigneeContactID() <= 0) {
        m_partyTabs->setCurrentIndex(partyIndex(Party::Consignee));
        partyBlock(Party::Consignee)->recentCombo()->setFocus();
    } else if (m_documentEdit && m_documentEdit->text().trimmed().isEmpty()) {
        m_documentEdit->setFocus();
    }
}

// --- Closing ---------------------------------------------------------------------------------

bool DeclarationWindow::CloseQuery()
{
    // Each step can veto closing: the base check, then clearOpenWork, then posting a lines edit
    // when closing should save.
    if (!ChildWindow::CloseQuery())
        return false;
    if (!clearOpenWork())
        return false;
    data::RecordSet& lines = openDeclaration().lines();
    // Only a lines set that is active and being edited is posted; a failed post keeps the window
    // open.
    if (SaveOnClose() && lines.isActive() && lines.isEditing()) {
        if (!guarded([&lines] { lines.post(); }))
            return false;
    }
    // The lists are stored only once closing is certain.
    storeLists();
    return true;
}

void DeclarationWindow::storeLists()
{
    guarded([this] {
        // Recent parties are stored only when the settings have a user, signatories whenever the
        // signing panel has a combo. A failure is reported, and closing goes on because storeLists
        // returns nothing.
        if (settings().hasUser())
            declaration::StoreRecentParties(settings(), m_kind, m_party[0]->recent(), m_party[1]->recent());
        // The signatories typed in join the installation's list.
        if (m_signingPanel && m_signingPanel->signatoryCombo())
            declaration::StoreSignatoryList(settings(), m_kind, m_signingPanel->signatories());
    });
}

} // namespace vantrel::ui
