// The shipper and consignee blocks of the air window: the recently-used
// lists, the company picker and its hand-over, and editing a block.

#include "core/air/air_declaration.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/companies/ship_con_form.h"
#include "ui/data/field_binding.h"
#include "core/data/record_set.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>

namespace vantrel::ui {

using companies::Party;

namespace {

int partyIndex(Party party)
{
    return party == Party::Shipper ? 0 : 1;
}

} // namespace

// --- Parties ----------------------------------------------------------------------------------

const air::RecentParties& TShipDecIATA::RecentList(Party party) const
{
    return party == Party::Shipper ? m_recentShippers : m_recentConsignees;
}

QComboBox* TShipDecIATA::RecentCombo(Party party) const
{
    return m_party[std::size_t(partyIndex(party))].recent;
}

QPushButton* TShipDecIATA::PartyEditButton(Party party) const
{
    return m_party[std::size_t(partyIndex(party))].edit;
}

QLineEdit* TShipDecIATA::PartyField(Party party, const QString& column) const
{
    for (QLineEdit* edit : m_party[std::size_t(partyIndex(party))].fields)
        if (edit->objectName().compare(column + QStringLiteral("Edit"), Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

QWidget* TShipDecIATA::OperationsField(const QString& column) const
{
    if (column == QLatin1String("VTLNumber"))
        return m_vtlNumber;
    if (column == QLatin1String("CustRef"))
        return m_custRef;
    if (column == QLatin1String("CustRefTypeID"))
        return m_custRefType;
    return nullptr;
}

void TShipDecIATA::updatePartyButtons()
{
    if (!m_partyTabs)
        return;
    const data::RecordSet& header = m_declaration->header();
    const bool hasRecord = header.isActive() && !header.isEmpty();
    const bool freeform = m_declaration->settings().allowFreeformAddressEntry;
    for (const Party party : {Party::Shipper, Party::Consignee}) {
        PartyControls& c = m_party[std::size_t(partyIndex(party))];
        const QString prefix = companies::partyPrefix(party);
        const QString company = hasRecord ? header.value(prefix + QStringLiteral("Company")).toString().trimmed()
                                          : QString();
        m_partyTabs->setTabText(partyIndex(party), prefix + QStringLiteral(": ") + company);
        const bool unlocked = m_declaration->PartyUnlocked(party);
        if (!unlocked)
            c.buttonSaves = false;
        c.edit->setText(c.buttonSaves ? QStringLiteral("Save") : QStringLiteral("Edit"));
        c.edit->setEnabled(hasRecord && !company.isEmpty());
        for (FieldBinding* binding : c.bindings)
            if (binding)
                binding->setReadOnly(!freeform && !unlocked);
    }
}

void TShipDecIATA::PickRecentParty(Party party, int index)
{
    const air::RecentParties& list = RecentList(party);
    QComboBox* box = RecentCombo(party);
    if (index >= 0 && index < int(list.items().size())) {
        const air::RecentParty item = list.items()[std::size_t(index)];
        guarded([&] { m_declaration->CopyPartyFromRegister(party, item.entityID, item.contactID); });
    }
    // The same item can be chosen again.
    box->setCurrentIndex(-1);
}

TShipConForm* TShipDecIATA::CompanyPicker() const
{
    return m_picker;
}

TShipConForm* TShipDecIATA::OpenCompanyPicker(Party party)
{
    if (m_picker)
        m_picker->close();
    ChildFormContext context{prompter(), customer(), currentUser(), QStringLiteral("ShipConForm"), m_popupActions};
    auto* picker = new TShipConForm(context, this, this);
    m_picker = picker;
    picker->SetOwnerForm(this);
    SetOpenDialog(picker);
    picker->SetEntityType(party == Party::Shipper ? 1 : 2);
    const data::RecordSet& header = m_declaration->header();
    if (header.isActive() && !header.isEmpty())
        picker->LocateContact(header.value(companies::partyPrefix(party) + QStringLiteral("ContactID")).toInt());
    QMdiArea* area = nullptr;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (area)
        picker->ShowIn(area);
    else
        picker->show();
    return picker;
}

void TShipDecIATA::AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID)
{
    if (entityType != 1 && entityType != 2)
        return;
    const Party party = entityType == 1 ? Party::Shipper : Party::Consignee;
    const bool contactInfo = party == Party::Consignee && m_declaration->settings().displayConsigneeContactInfo;
    if (!guarded([&] {
            m_declaration->CopyPartyFromRegister(party, companies::registerPartyFrom(selection), contactInfo);
        }))
        return;
    guarded([&] {
        air::RecentParties& list = party == Party::Shipper ? m_recentShippers : m_recentConsignees;
        if (!list.Add({air::RecentPartyText(customer(), entityID, contactID), entityID, contactID}))
            return;
        QComboBox* box = RecentCombo(party);
        box->clear();
        for (const air::RecentParty& item : list.items())
            box->addItem(item.text);
        box->setCurrentIndex(-1);
    });
}

void TShipDecIATA::EditPartyClick(Party party)
{
    PartyControls& c = m_party[std::size_t(partyIndex(party))];
    data::RecordSet& header = m_declaration->header();
    if (!c.buttonSaves) {
        const bool anyUnlocked =
            m_declaration->PartyUnlocked(Party::Shipper) || m_declaration->PartyUnlocked(Party::Consignee);
        if (!anyUnlocked && !SaveChanges())
            return;
        m_declaration->SetPartyUnlocked(party, true);
        c.buttonSaves = true;
        updatePartyButtons();
        m_partyTabs->setCurrentIndex(partyIndex(party));
        c.fields.first()->setFocus();
        return;
    }
    // "Save": posting the header writes the typed data back to the register and locks the block.
    c.buttonSaves = false;
    if (header.isActive() && header.isEditing()) {
        if (!guarded([&header] { header.post(); }))
            c.buttonSaves = true;
    }
    updatePartyButtons();
}


} // namespace vantrel::ui
