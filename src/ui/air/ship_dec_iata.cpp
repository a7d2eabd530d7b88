// The air declaration window: creation, the pages and their changes, following
// the declaration's record sets, and closing.

#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/declaration_window.h"
#include "ui/declaration/audit_list.h"
#include "core/security/access.h"

#include "core/air/air_declaration.h"
#include "core/declaration/declaration_kind.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/part_number_page.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "ui/shell/error_guard.h"
#include "core/air/air_settings.h"
#include "core/air/all_packed_in_one.h"
#include "core/air/iata_dm.h"
#include "core/air/overpack.h"
#include "core/data/entity_lookups.h"
#include "core/data/record_set.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include "ui/companies/ship_con_form.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

using air::AirPage;
using companies::Party;

bool TShipDecIATA::guarded(const std::function<void()>& action)
{
    return runGuarded(prompter(), action);
}

TShipDecIATA::TShipDecIATA(const ChildFormContext& context, data::Connection& reference, air::TIATADM& iataDM,
                           int openMode, QWidget* parent)
    : TBaseMDIChildForm(context, parent),
      m_reference(reference),
      m_iataDM(iataDM),
      m_popupActions(context.popupActions),
      m_openMode(openMode)
{
    setWindowTitle(air::kAirWindowCaption);
    setProperty("declarationKind", QByteArrayLiteral("air"));
    FRights.SetRights({security::upFullAccess, security::upIATA_Shipper, security::upIATA_Signer});
    FAddAllowed = true;
    FDeleteAllowed = true;
    FSearchEnabled = true;

    air::AirSettings airSettings = air::readAirSettings(settings());
    m_rounding = airSettings.rounding;
    m_declaration = std::make_unique<air::AirDeclaration>(customer(), reference, currentUser(), prompter(),
                                                          std::move(airSettings));
    m_dgSearch = std::make_unique<air::DgSearch>(reference);
    m_piPanel = std::make_unique<air::PackingInstructionPanel>(reference);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pageWidgets[std::size_t(AirPage::Declaration)] = buildDeclarationPage();
    m_pageWidgets[std::size_t(AirPage::DgDetails)] = buildLinesPage();
    m_decSearchPage = new DeclarationSearchPage(customer(), declaration::airKind(),
                                                m_declaration->settings().operationsMode,
                                                security::allows(currentUser().Permissions, security::Operation::ChangeDeclarations, TransportMode::Air),
                                                prompter());
    connect(m_decSearchPage, &DeclarationSearchPage::openRequested, this, &TShipDecIATA::LoadDeclaration);
    connect(m_decSearchPage, &DeclarationSearchPage::cloneRequested, this, [this](int declarationID) {
        if (LoadDeclaration(declarationID))
            CloneCurrentDeclaration();
    });
    connect(m_decSearchPage, &DeclarationSearchPage::newRequested, this, &TShipDecIATA::NewDeclaration);
    m_pageWidgets[std::size_t(AirPage::SearchDecs)] = m_decSearchPage;
    m_pageWidgets[std::size_t(AirPage::SearchDgs)] = buildDgSearchPage();
    m_pageWidgets[std::size_t(AirPage::PartNumbers)] = buildPartNumberPage();
    for (int i = 0; i < air::kAirPageCount; ++i)
        m_pages->addTab(m_pageWidgets[std::size_t(i)], air::AirPageCaption(AirPage(i)));
    layout->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, &TShipDecIATA::pageTabChanged);

    air::AirDeclaration& d = *m_declaration;
    connect(&d, &air::AirDeclaration::headerReloaded, this, &TShipDecIATA::headerReloaded);
    connect(&d, &air::AirDeclaration::linesChanged, this, &TShipDecIATA::linesChanged);
    connect(&d, &air::AirDeclaration::partyCopied, this, &TShipDecIATA::partyCopied);
    connect(&d, &air::AirDeclaration::signed_, m_signingPanel, &SigningPanel::showSignatory);
    connectDeclarationRecordSets(this, d,
                                 {[this] { updatePages(); }, [this] { updatePartyButtons(); }, {},
                                  [this] { currentLineChanged(); }});
    connect(&d.lines(), &data::RecordSet::stateChanged, this, [this] {
        if (m_page == AirPage::DgDetails)
            refreshPackingControls();
    });

    m_party[0]->loadRecent(m_declaration->settings().recentShippers);
    m_party[1]->loadRecent(m_declaration->settings().recentConsignees);
    m_changingPage = true;
    if (m_openMode == omNewDeclaration) {
        d.NewDeclaration();
        m_pages->setCurrentIndex(int(AirPage::Declaration));
        m_page = AirPage::Declaration;
    } else {
        m_pages->setCurrentIndex(int(AirPage::SearchDecs));
        m_page = AirPage::SearchDecs;
    }
    m_changingPage = false;
    headerReloaded();
    linesChanged();
    resize(1240, 760);
}

TShipDecIATA::~TShipDecIATA()
{
    // The record sets go before the controls bound to them; keep their signals quiet.
    disconnectDeclaration(m_declaration.get(), this, m_auditList);
    if (m_linesGrid && m_linesGrid->selectionModel())
        m_linesGrid->selectionModel()->disconnect(this);
}

void TShipDecIATA::showEvent(QShowEvent* event)
{
    TBaseMDIChildForm::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        pageEntered(m_page);
    }
}

void TShipDecIATA::showError(const QString& text)
{
    showDeclarationError(prompter(), text);
}

void TShipDecIATA::showMessage(const Message& message)
{
    prompter().prompt(message);
}

// --- Pages ---------------------------------------------------------------------------

AirPage TShipDecIATA::CurrentPage() const
{
    return m_page;
}

QWidget* TShipDecIATA::Page(AirPage page) const
{
    return m_pageWidgets[std::size_t(page)];
}

void TShipDecIATA::updatePages()
{
    if (!m_pages || !m_declaration)
        return;
    const data::RecordSet& header = m_declaration->header();
    air::AirPageFacts facts;
    facts.headerOpen = header.isActive();
    facts.headerHasRecord = header.isActive() && !header.isEmpty();
    facts.headerEditing = header.isEditing();
    facts.lineCount = m_declaration->lines().isActive() ? m_declaration->lines().recordCount() : 0;
    facts.partNumbersEnabled = m_declaration->settings().partNumberEnabled;
    const air::AirPageStates states = air::AirPagesOf(facts);
    {
        const bool wasChanging = m_changingPage;
        m_changingPage = true;   // hiding or disabling a tab is no page change of the user's
        for (int i = 0; i < air::kAirPageCount; ++i) {
            m_pages->setTabVisible(i, states.visible[std::size_t(i)]);
            m_pages->setTabEnabled(i, states.enabled[std::size_t(i)]);
        }
        m_pages->setCurrentIndex(int(m_page));
        m_changingPage = wasChanging;
    }
    if (m_changingPage || states.isEnabled(m_page))
        return;
    // The page shown cannot stay: the lines are gone, or the declaration is closed.
    if (m_page == AirPage::DgDetails && states.isEnabled(AirPage::SearchDgs))
        showPageDirect(AirPage::SearchDgs);
    else
        showPageDirect(AirPage::SearchDecs);
}

void TShipDecIATA::showPageDirect(AirPage page)
{
    setTabQuietly(*m_pages, m_changingPage, int(page));
    m_page = page;
    pageEntered(page);
}

void TShipDecIATA::pageTabChanged(int index)
{
    if (m_changingPage)
        return;
    // The tab moved already; it goes back until the change is allowed.
    const auto wanted = AirPage(index);
    setTabQuietly(*m_pages, m_changingPage, int(m_page));
    ChangePage(wanted);
}

bool TShipDecIATA::ChangePage(AirPage page)
{
    if (page == m_page)
        return true;
    if (!m_pages->isTabEnabled(int(page)) || !m_pages->isTabVisible(int(page)))
        return false;
    const data::RecordSet& header = m_declaration->header();
    air::PageChangeFacts facts;
    facts.from = m_page;
    facts.to = page;
    facts.headerInserting = header.state() == data::RecordState::Insert;
    facts.headerModified = header.modified();
    facts.overpackOpen = m_declaration->openOverpack() != air::NoGroup;
    const air::PageChangePlan plan = air::PlanPageChange(facts);
    if (plan.askCancelNew) {
        if (!prompter().AskYesNo(air::kCancelNewQuestion, {}, true, QStringLiteral("--cancel-new")))
            return false;
        if (!guarded([this] { m_declaration->header().cancel(); }))
            return false;
    } else if (plan.saveFirst && !SaveChanges()) {
        return false;
    }
    showPageDirect(page);
    if (plan.warnOverpackOpen)
        prompter().ShowWarning(air::kOverpackOpenWarning, QStringLiteral("Warning"));
    return true;
}

void TShipDecIATA::pageEntered(AirPage page)
{
    switch (page) {
    case AirPage::DgDetails:
        refreshPackingPanel();
        break;
    case AirPage::SearchDecs:
        m_decSearchPage->entered();
        break;
    case AirPage::SearchDgs:
        m_dgSearchPage->entered();
        break;
    case AirPage::PartNumbers:
        m_partPage->entered();
        break;
    case AirPage::Declaration:
        break;
    }
}

// --- Following the declaration ------------------------------------------------------------

void TShipDecIATA::headerReloaded()
{
    updatePartyButtons();
    m_signingPanel->showSignatory();
    updatePages();
    updateShipmentType();
    m_decSearchPage->markStale();
}

void TShipDecIATA::linesChanged()
{
    rebuildLabelMap();
    updateShipmentType();
    updatePages();
    m_decSearchPage->markStale();
    const data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.isEmpty()) {
        m_piText->clear();
        m_specialProvisions->clear();
        m_packingRequirements->clear();
        m_provisionsDG = 0;
    }
    refreshTableText();
    if (m_page == AirPage::DgDetails)
        refreshPackingPanel();
}

void TShipDecIATA::currentLineChanged()
{
    refreshTableText();
    if (m_page == AirPage::DgDetails)
        refreshPackingPanel();
}

void TShipDecIATA::partyCopied(Party party)
{
    Q_UNUSED(party);
    updatePartyButtons();
}

void TShipDecIATA::updateShipmentType()
{
    if (!m_paxLabel)
        return;
    std::optional<int> highest;
    try {
        if (m_declaration->id() > 0)
            highest = m_declaration->MaxTransportType();
    } catch (const std::exception&) {
        highest.reset();   // the display only; it is drawn again with the next change
    }
    m_cargoOnlyShown = highest == 3;
    const QString shown = QStringLiteral("QLabel { background: white; color: black; border: 1px solid black; }");
    const QString greyed =
        QStringLiteral("QLabel { background: rgb(128,128,128); color: rgb(200,200,200); border: 1px solid gray; }");
    m_caoLabel->setStyleSheet(m_cargoOnlyShown ? shown : greyed);
    m_paxLabel->setStyleSheet(m_cargoOnlyShown ? greyed : shown);
}

// --- Closing ---------------------------------------------------------------------------------

bool TShipDecIATA::CloseQuery()
{
    if (!TBaseMDIChildForm::CloseQuery())
        return false;
    air::AirDeclaration& d = *m_declaration;
    // A group left open is cleared; when that fails the window stays open
    // with the group as it was.
    if (d.openAllPackedInOne() != air::NoGroup) {
        if (!prompter().AskYesNo(air::kAllPackedInOneLeftOpenQuestion, air::kAllPackedInOneLeftOpenCaption, true))
            return false;
        if (!guarded([&d] { air::ClearAllPackedInOne(d); }))
            return false;
    }
    if (d.openOverpack() != air::NoGroup) {
        if (!prompter().AskYesNo(air::kOverpackLeftOpenQuestion, air::kOverpackLeftOpenCaption, true))
            return false;
        if (!guarded([&d] { air::ClearOverpack(d); }))
            return false;
    }
    if (SaveOnClose() && d.lines().isActive() && d.lines().isEditing()) {
        if (!guarded([&d] { d.lines().post(); }))
            return false;
    }
    storeLists();
    return true;
}

void TShipDecIATA::storeLists()
{
    guarded([this] {
        if (settings().hasUser())
            declaration::StoreRecentParties(settings(), declaration::airKind(), m_party[0]->recent(),
                                            m_party[1]->recent());
        if (m_declaration->settings().allowMultipleSignatories)
            declaration::StoreSignatoryList(settings(), declaration::airKind(), m_signingPanel->signatories());
    });
}

} // namespace vantrel::ui
