// The ocean declaration window: creation, the pages and their changes,
// following the declaration's record sets, the parties, and closing.

#include "ui/ocean/ship_dec_imo.h"
#include "ui/declaration/declaration_window.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/companies/party_block.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/declaration_settings.h"
#include "core/declaration/header_view.h"
#include "core/declaration/recent_parties.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_declaration.h"
#include "core/security/access.h"
#include "ui/companies/ship_con_form.h"
#include "ui/declaration/audit_list.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "ui/ocean/corrosive_prompter.h"
#include "ui/ocean/ocean_lines_model.h"
#include "ui/shell/error_guard.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

using companies::Party;
using ocean::OceanPage;

namespace {

declaration::DeclarationSettings readOceanSettings(const data::Settings& settings)
{
    declaration::DeclarationSettings read;
    declaration::readDeclarationSettings(settings, declaration::oceanKind(), read);
    return read;
}

int partyIndex(Party party)
{
    return party == Party::Shipper ? 0 : 1;
}

} // namespace

bool TShipDecIMO::guarded(const std::function<void()>& action)
{
    return runGuarded(prompter(), action);
}

TShipDecIMO::TShipDecIMO(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent)
    : TBaseMDIChildForm(context, parent), m_reference(reference), m_openMode(openMode)
{
    setWindowTitle(ocean::kOceanWindowCaption);
    setObjectName(QStringLiteral("ShipDecIMO"));
    setProperty("declarationKind", QByteArrayLiteral("ocean"));
    FRights.SetRights({security::upFullAccess, security::upIMO_Shipper, security::upIMO_Signer});
    FAddAllowed = true;
    FDeleteAllowed = true;
    FSearchEnabled = true;

    m_declaration = std::make_unique<ocean::OceanDeclaration>(customer(), reference, currentUser(), prompter(),
                                                              readOceanSettings(settings()));
    m_segregation = std::make_unique<ocean::ImoSegregationList>(reference, prompter());
    m_corrosivePrompter = std::make_unique<CorrosivePrompter>(prompter(), this);
    guarded([this] { m_companySetting = settings().GetDomainString(ocean::kCompanyNameSetting).trimmed(); });
    ocean::OceanDeclaration& d = *m_declaration;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pageWidgets[std::size_t(OceanPage::Declaration)] = buildDeclarationPage();
    m_pageWidgets[std::size_t(OceanPage::DgDetails)] = buildLinesPage();
    m_decSearchPage = new DeclarationSearchPage(customer(), declaration::oceanKind(), d.settings().operationsMode,
                                                HasAddRight(), prompter());
    m_decSearchPage->setObjectName(QStringLiteral("SearchDecsPage"));
    connect(m_decSearchPage, &DeclarationSearchPage::openRequested, this, &TShipDecIMO::LoadDeclaration);
    connect(m_decSearchPage, &DeclarationSearchPage::cloneRequested, this, [this](int declarationID) {
        if (LoadDeclaration(declarationID))
            CloneCurrentDeclaration();
    });
    connect(m_decSearchPage, &DeclarationSearchPage::newRequested, this, &TShipDecIMO::NewDeclaration);
    m_pageWidgets[std::size_t(OceanPage::SearchDecs)] = m_decSearchPage;
    m_pageWidgets[std::size_t(OceanPage::SearchDgs)] = buildDgSearchPage();
    for (int i = 0; i < ocean::kOceanPageCount; ++i)
        m_pages->addTab(m_pageWidgets[std::size_t(i)], ocean::OceanPageCaption(OceanPage(i)));
    layout->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, &TShipDecIMO::pageTabChanged);

    connect(&d, &ocean::OceanDeclaration::headerReloaded, this, &TShipDecIMO::headerReloaded);
    connect(&d, &ocean::OceanDeclaration::linesChanged, this, &TShipDecIMO::linesChanged);
    connect(&d, &ocean::OceanDeclaration::partyCopied, this, [this] { updatePartyButtons(); });
    connectDeclarationRecordSets(this, d,
                                 {[this] { updatePages(); }, [this] { updatePartyButtons(); },
                                  [this] { showSignatoryCompany(); }, [this] { currentLineChanged(); }});

    m_party[0]->loadRecent(d.settings().recentShippers);
    m_party[1]->loadRecent(d.settings().recentConsignees);
    m_changingPage = true;
    if (m_openMode == omNewDeclaration) {
        guarded([&d] { d.NewDeclaration(); });
        m_page = OceanPage::Declaration;
    } else {
        m_page = OceanPage::SearchDecs;
    }
    m_pages->setCurrentIndex(int(m_page));
    m_changingPage = false;
    headerReloaded();
    linesChanged();
    resize(1240, 800);
}

TShipDecIMO::~TShipDecIMO()
{
    // The record sets go before the controls bound to them; keep their signals quiet.
    disconnectDeclaration(m_declaration.get(), this, m_auditList);
}

void TShipDecIMO::showEvent(QShowEvent* event)
{
    TBaseMDIChildForm::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        pageEntered(m_page);
    }
}

void TShipDecIMO::showError(const QString& text)
{
    showDeclarationError(prompter(), text);
}

// --- Pages ---------------------------------------------------------------------------

void TShipDecIMO::updatePages()
{
    if (!m_pages || !m_declaration)
        return;
    const data::RecordSet& header = m_declaration->header();
    ocean::OceanPageFacts facts;
    facts.headerOpen = header.isActive();
    facts.headerHasRecord = header.isActive() && !header.isEmpty();
    facts.headerEditing = header.isEditing();
    facts.lineCount = m_declaration->lines().isActive() ? m_declaration->lines().recordCount() : 0;
    const auto enabled = ocean::OceanPagesEnabled(facts);
    {
        const bool wasChanging = m_changingPage;
        m_changingPage = true;   // disabling a tab is no page change of the user's
        for (int i = 0; i < ocean::kOceanPageCount; ++i)
            m_pages->setTabEnabled(i, enabled[std::size_t(i)]);
        m_pages->setCurrentIndex(int(m_page));
        m_changingPage = wasChanging;
    }
    if (m_signingPanel) {
        const bool signer =
            security::allows(currentUser().Permissions, security::Operation::SignDeclarations, TransportMode::Ocean);
        m_signingPanel->setEnabled(enabled[std::size_t(OceanPage::SearchDgs)] && signer);
    }
    if (m_changingPage || enabled[std::size_t(m_page)])
        return;
    // The page shown cannot stay: the lines are gone, or the declaration is closed.
    if (m_page == OceanPage::DgDetails && enabled[std::size_t(OceanPage::Declaration)])
        showPageDirect(OceanPage::Declaration);
    else
        showPageDirect(OceanPage::SearchDecs);
}

void TShipDecIMO::showPageDirect(OceanPage page)
{
    setTabQuietly(*m_pages, m_changingPage, int(page));
    m_page = page;
    pageEntered(page);
}

void TShipDecIMO::pageTabChanged(int index)
{
    if (m_changingPage)
        return;
    // The tab moved already; it goes back until the change is allowed.
    const auto wanted = OceanPage(index);
    setTabQuietly(*m_pages, m_changingPage, int(m_page));
    ChangePage(wanted);
}

bool TShipDecIMO::ChangePage(OceanPage page)
{
    if (page == m_page)
        return true;
    if (!m_pages->isTabEnabled(int(page)))
        return false;
    const data::RecordSet& header = m_declaration->header();
    const ocean::OceanPageChange plan = ocean::PlanOceanPageChange(
        m_page, page, header.state() == data::RecordState::Insert, header.modified());
    if (plan.askCancelNew) {
        if (!prompter().AskYesNo(ocean::kCancelNewQuestion, {}, true))
            return false;
        if (!guarded([this] { m_declaration->header().cancel(); }))
            return false;
    } else if (plan.saveFirst && !SaveChanges()) {
        return false;
    }
    showPageDirect(page);
    return true;
}

void TShipDecIMO::pageEntered(OceanPage page)
{
    switch (page) {
    case OceanPage::DgDetails:
        refreshLinePanels();
        break;
    case OceanPage::SearchDecs:
        m_decSearchPage->entered();
        break;
    case OceanPage::SearchDgs:
        m_dgSearchPage->entered();
        break;
    case OceanPage::Declaration:
        break;
    }
}

// --- Following the declaration ------------------------------------------------------------

void TShipDecIMO::headerReloaded()
{
    updatePartyButtons();
    if (m_signingPanel)
        m_signingPanel->showSignatory();
    showSignatoryCompany();
    updatePages();
    m_decSearchPage->markStale();
}

void TShipDecIMO::linesChanged()
{
    rebuildLabelIndex();
    updatePages();
    m_decSearchPage->markStale();
    currentLineChanged();
}

void TShipDecIMO::currentLineChanged()
{
    if (m_linesGrid)
        m_linesGrid->viewport()->update();
    if (m_page == OceanPage::DgDetails)
        refreshLinePanels();
}

// --- Parties ----------------------------------------------------------------------------------

PartyBlock* TShipDecIMO::partyBlock(Party party) const
{
    return m_party[std::size_t(partyIndex(party))];
}

void TShipDecIMO::updatePartyButtons()
{
    if (!m_partyTabs)
        return;
    for (PartyBlock* block : m_party)
        m_partyTabs->setTabText(partyIndex(block->party()),
                                companies::partyPrefix(block->party()) + QStringLiteral(": ") + block->refresh());
    // The composed blocks print on six lines at most; told once per declaration.
    const data::RecordSet& header = m_declaration->header();
    const int id = m_declaration->id();
    if (!header.isActive() || header.isEmpty() || m_sixLinesWarned.count(id))
        return;
    for (const QString& column : {declaration::HeaderColumn::Shipper, declaration::HeaderColumn::Consignee})
        if (ocean::PartyBlockTooLong(header.value(column).toString())) {
            m_sixLinesWarned.insert(id);
            prompter().ShowWarning(ocean::kSixLinesWarning);
            return;
        }
}

TShipConForm* TShipDecIMO::OpenCompanyPicker(Party party)
{
    const ChildFormContext context{prompter(), customer(), currentUser(), QStringLiteral("ShipConForm")};
    return openCompanyPicker(*this, this, context, m_picker, party, m_declaration->header());
}

void TShipDecIMO::AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID)
{
    if (entityType != 1 && entityType != 2)
        return;
    const Party party = entityType == 1 ? Party::Shipper : Party::Consignee;
    const bool contactInfo = party == Party::Consignee && m_declaration->settings().displayConsigneeContactInfo;
    if (!guarded([&] {
            m_declaration->CopyPartyFromRegister(party, companies::registerPartyFrom(selection), contactInfo);
        }))
        return;
    partyBlock(party)->addRecent(entityID, contactID);
    updatePartyButtons();
}

// --- Closing ---------------------------------------------------------------------------------

bool TShipDecIMO::CloseQuery()
{
    if (!TBaseMDIChildForm::CloseQuery())
        return false;
    ocean::OceanDeclaration& d = *m_declaration;
    if (SaveOnClose() && d.lines().isActive() && d.lines().isEditing()) {
        if (!guarded([&d] { d.lines().post(); }))
            return false;
    }
    storeLists();
    return true;
}

void TShipDecIMO::storeLists()
{
    guarded([this] {
        if (settings().hasUser())
            declaration::StoreRecentParties(settings(), declaration::oceanKind(), m_party[0]->recent(),
                                            m_party[1]->recent());
    });
}

} // namespace vantrel::ui
