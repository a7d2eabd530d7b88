// The road declaration window: creation, the pages and their changes,
// following the declaration's record sets, the parties, and closing.

#include "ui/road/ship_dec_cfr.h"
#include "ui/declaration/declaration_window.h"
#include "ui/declaration/audit_list.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/companies/party_block.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/declaration_settings.h"
#include "core/declaration/header_view.h"
#include "core/declaration/recent_parties.h"
#include "core/road/road_declaration.h"
#include "core/road/road_new_declaration.h"
#include "core/security/access.h"
#include "ui/companies/ship_con_form.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/part_number_page.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "ui/road/road_lines_model.h"
#include "ui/shell/error_guard.h"

#include <QMdiArea>
#include <QShowEvent>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

using companies::Party;
using road::RoadPage;

namespace {

declaration::DeclarationSettings readRoadSettings(const data::Settings& settings)
{
    declaration::DeclarationSettings read;
    declaration::readDeclarationSettings(settings, declaration::roadKind(), read);
    return read;
}

int partyIndex(Party party)
{
    return party == Party::Shipper ? 0 : 1;
}

} // namespace

bool TShipDecCFR::guarded(const std::function<void()>& action)
{
    return runGuarded(prompter(), action);
}

TShipDecCFR::TShipDecCFR(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent)
    : TBaseMDIChildForm(context, parent), m_reference(reference), m_openMode(openMode)
{
    setWindowTitle(road::kRoadWindowCaption);
    setObjectName(QStringLiteral("ShipDecCFR"));
    setProperty("declarationKind", QByteArrayLiteral("road"));
    FRights.SetRights({security::upFullAccess, security::upCFR_Shipper, security::upCFR_Signer});
    FAddAllowed = true;
    FDeleteAllowed = true;
    FSearchEnabled = true;

    m_declaration = std::make_unique<road::RoadDeclaration>(customer(), reference, currentUser(), prompter(),
                                                            readRoadSettings(settings()));
    road::RoadDeclaration& d = *m_declaration;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pageWidgets[std::size_t(RoadPage::Declaration)] = buildDeclarationPage();
    m_decSearchPage = new DeclarationSearchPage(customer(), declaration::roadKind(), d.settings().operationsMode,
                                                HasAddRight(), prompter());
    connect(m_decSearchPage, &DeclarationSearchPage::openRequested, this, &TShipDecCFR::LoadDeclaration);
    connect(m_decSearchPage, &DeclarationSearchPage::cloneRequested, this, [this](int declarationID) {
        if (LoadDeclaration(declarationID))
            CloneCurrentDeclaration();
    });
    connect(m_decSearchPage, &DeclarationSearchPage::newRequested, this, &TShipDecCFR::NewDeclaration);
    m_pageWidgets[std::size_t(RoadPage::SearchDecs)] = m_decSearchPage;
    m_pageWidgets[std::size_t(RoadPage::SearchDgs)] = buildDgSearchPage();
    m_pageWidgets[std::size_t(RoadPage::PartNumbers)] = buildPartNumberPage();
    for (int i = 0; i < road::kRoadPageCount; ++i)
        m_pages->addTab(m_pageWidgets[std::size_t(i)], road::RoadPageCaption(RoadPage(i)));
    layout->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, &TShipDecCFR::pageTabChanged);

    connect(&d, &road::RoadDeclaration::headerReloaded, this, &TShipDecCFR::headerReloaded);
    connect(&d, &road::RoadDeclaration::linesChanged, this, &TShipDecCFR::linesChanged);
    connect(&d, &road::RoadDeclaration::partyCopied, this, [this] { updatePartyButtons(); });
    connect(&d, &road::RoadDeclaration::signed_, this, &TShipDecCFR::showSignatory);
    connectDeclarationRecordSets(this, d,
                                 {[this] { updatePages(); }, [this] { updatePartyButtons(); },
                                  [this] {
                                      showHeaderControls();
                                      showSignatory();
                                  },
                                  [this] { currentLineChanged(); }});
    connect(&d.header(), &data::RecordSet::rowsReset, this, &TShipDecCFR::showHeaderControls);

    m_party[0]->loadRecent(d.settings().recentShippers);
    m_party[1]->loadRecent(d.settings().recentConsignees);
    m_changingPage = true;
    if (m_openMode == omNewDeclaration) {
        guarded([&d] { d.NewDeclaration(); });
        m_page = RoadPage::Declaration;
    } else {
        m_page = RoadPage::SearchDecs;
    }
    m_pages->setCurrentIndex(int(m_page));
    m_changingPage = false;
    headerReloaded();
    linesChanged();
    resize(1240, 800);
}

TShipDecCFR::~TShipDecCFR()
{
    // The record sets go before the controls bound to them; keep their signals quiet.
    disconnectDeclaration(m_declaration.get(), this, m_auditList);
}

void TShipDecCFR::showEvent(QShowEvent* event)
{
    TBaseMDIChildForm::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        pageEntered(m_page);
    }
}

void TShipDecCFR::showError(const QString& text)
{
    showDeclarationError(prompter(), text);
}

// --- Pages ---------------------------------------------------------------------------

void TShipDecCFR::updatePages()
{
    if (!m_pages || !m_declaration)
        return;
    const bool wasChanging = m_changingPage;
    m_changingPage = true;   // disabling a tab is no page change of the user's
    const bool stored = m_declaration->id() > 0;
    m_pages->setTabEnabled(int(RoadPage::SearchDgs), stored);
    m_pages->setCurrentIndex(int(m_page));
    m_changingPage = wasChanging;
    if (!m_changingPage && m_page == RoadPage::SearchDgs && !stored)
        showPageDirect(RoadPage::SearchDecs);
}

void TShipDecCFR::showPageDirect(RoadPage page)
{
    setTabQuietly(*m_pages, m_changingPage, int(page));
    m_page = page;
    pageEntered(page);
}

void TShipDecCFR::pageTabChanged(int index)
{
    if (m_changingPage)
        return;
    const auto wanted = RoadPage(index);
    setTabQuietly(*m_pages, m_changingPage, int(m_page));
    ChangePage(wanted);
}

bool TShipDecCFR::ChangePage(RoadPage page)
{
    if (page == m_page)
        return true;
    if (!m_pages->isTabEnabled(int(page)))
        return false;
    // Whatever the save gives, the page changes; a failed save keeps its edits.
    SaveChanges();
    showPageDirect(page);
    return true;
}

void TShipDecCFR::pageEntered(RoadPage page)
{
    switch (page) {
    case RoadPage::SearchDecs:
        m_decSearchPage->entered();
        break;
    case RoadPage::SearchDgs:
        m_dgSearchPage->entered();
        break;
    case RoadPage::PartNumbers:
        m_partPage->entered();
        break;
    case RoadPage::Declaration:
        break;
    }
}

// --- Following the declaration ------------------------------------------------------------

void TShipDecCFR::headerReloaded()
{
    const data::RecordSet& header = m_declaration->header();
    m_newHeaderStart = header.state() == data::RecordState::Insert ? road::HeaderValues(header) : QVariantList();
    updatePartyButtons();
    showSignatory();
    showHeaderControls();
    updatePages();
    m_decSearchPage->markStale();
}

void TShipDecCFR::linesChanged()
{
    updatePages();
    m_decSearchPage->markStale();
    currentLineChanged();
}

// --- Parties ----------------------------------------------------------------------------------

PartyBlock* TShipDecCFR::partyBlock(Party party) const
{
    return m_party[std::size_t(partyIndex(party))];
}

void TShipDecCFR::updatePartyButtons()
{
    if (!m_partyTabs)
        return;
    for (PartyBlock* block : m_party)
        m_partyTabs->setTabText(partyIndex(block->party()),
                                companies::partyPrefix(block->party()) + QStringLiteral(": ") + block->refresh());
}

TShipConForm* TShipDecCFR::OpenCompanyPicker(Party party)
{
    const ChildFormContext context{prompter(), customer(), currentUser(), QStringLiteral("ShipConForm")};
    return openCompanyPicker(*this, this, context, m_picker, party, m_declaration->header());
}

void TShipDecCFR::AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID)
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
}

// --- Closing ---------------------------------------------------------------------------------

bool TShipDecCFR::CloseQuery()
{
    road::RoadDeclaration& d = *m_declaration;
    // A new declaration nobody changed goes without a question.
    if (!PrintInProgress() && d.header().isActive() && road::UnchangedNewDeclaration(d.header(), m_newHeaderStart))
        guarded([&d] { d.header().cancel(); });
    if (!TBaseMDIChildForm::CloseQuery())
        return false;
    if (SaveOnClose() && d.lines().isActive() && d.lines().isEditing()) {
        if (!guarded([&d] { d.lines().post(); }))
            return false;
    }
    storeLists();
    return true;
}

void TShipDecCFR::storeLists()
{
    guarded([this] {
        if (settings().hasUser())
            declaration::StoreRecentParties(settings(), declaration::roadKind(), m_party[0]->recent(),
                                            m_party[1]->recent());
    });
}

} // namespace vantrel::ui
