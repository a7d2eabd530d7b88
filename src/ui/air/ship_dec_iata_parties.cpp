// The shipper and consignee blocks of the air window: the company picker
// and its hand-over to the blocks.

#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/declaration/header_view.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/declaration_window.h"
#include "ui/companies/ship_con_form.h"
#include "ui/declaration/party_block.h"
#include "core/data/record_set.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QSqlRecord>
#include <QTabWidget>

namespace vantrel::ui {

using companies::Party;

namespace {

// Shipper maps to 0 and every other party to 1. This index serves both the m_party array and the
// party tab positions.
int partyIndex(Party party)
{
    return party == Party::Shipper ? 0 : 1;
}

} // namespace

// --- Parties ----------------------------------------------------------------------------------

PartyBlock* TShipDecIATA::partyBlock(Party party) const
{
    return m_party[std::size_t(partyIndex(party))];
}

void TShipDecIATA::updatePartyButtons()
{
    // The tabs may not exist yet when this is called, and then nothing is updated.
    if (!m_partyTabs)
        return;
    // Each tab reads the party prefix, ": ", then the text the block's refresh() returns.
    // Refreshing the block and relabelling its tab happen in one step.
    for (PartyBlock* block : m_party)
        m_partyTabs->setTabText(partyIndex(block->party()),
                                companies::partyPrefix(block->party()) + QStringLiteral(": ") + block->refresh());
}

TShipConForm* TShipDecIATA::CompanyPicker() const
{
    return m_picker;
}

TShipConForm* TShipDecIATA::OpenCompanyPicker(Party party)
{
    const ChildFormContext context{prompter(), customer(), currentUser(), QStringLiteral("ShipConForm"), m_popupActions};
    // The picker is opened against the header record set, with m_picker handed in for reuse.
    return openCompanyPicker(*this, this, context, m_picker, party, m_declaration->header());
}

void TShipDecIATA::AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID)
{
    // Entity type 1 is the shipper and 2 the consignee. Any other type is ignored.
    if (entityType != 1 && entityType != 2)
        return;
    const Party party = entityType == 1 ? Party::Shipper : Party::Consignee;
    // Contact info is copied only for the consignee, and only when the declaration's settings ask
    // for it.
    const bool contactInfo = party == Party::Consignee && m_declaration->settings().displayConsigneeContactInfo;
    // If the copy fails, the recent list of the block is left unchanged.
    if (!guarded([&] {
            m_declaration->CopyPartyFromRegister(party, companies::registerPartyFrom(selection), contactInfo);
        }))
        return;
    partyBlock(party)->addRecent(entityID, contactID);
}

} // namespace vantrel::ui
