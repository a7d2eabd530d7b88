// The declaration page of the air window: its controls and how they are
// bound to the declaration's header. The parties are handled in
// ship_dec_iata_parties.cpp, the signature in ship_dec_iata_signing.cpp.

#include "core/air/air_declaration.h"
#include "ui/air/air_lines_model.h"
#include "core/air/iata_dm.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/shell/error_guard.h"
#include "ui/declaration/operations_fields.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/audit_list.h"
#include "ui/declaration/signing_panel.h"
#include "ui/companies/cust_ref_types_dialog.h"
#include "core/air/air_columns.h"
#include "core/companies/cust_ref_types.h"
#include "core/data/connection.h"
#include "core/data/entity_lookups.h"
#include "ui/data/field_binding.h"
#include "core/data/tag_objects.h"
#include "core/base/errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

using companies::Party;
namespace AirHeaderColumn = air::AirHeaderColumn;

// --- Building --------------------------------------------------------------------------------

void TShipDecIATA::bindLine(QLineEdit* edit, const QString& column, int maxLength)
{
    edit->setObjectName(column + QStringLiteral("Edit"));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    auto* binding = new FieldBinding(m_declaration->header(), column, edit);
    connect(binding, &FieldBinding::errorOccurred, this, &TShipDecIATA::showError);
}

void TShipDecIATA::bindCombo(QComboBox* box, const QString& column)
{
    // An editable list: the known values are offered, any text may be typed.
    box->setObjectName(column + QStringLiteral("Combo"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(50);
    auto* binding = new FieldBinding(m_declaration->header(), column, box->lineEdit());
    connect(binding, &FieldBinding::errorOccurred, this, &TShipDecIATA::showError);
    connect(box, &QComboBox::activated, this, [this, box, column, binding](int index) {
        data::RecordSet& header = m_declaration->header();
        if (!header.isActive() || header.isEmpty())
            return;
        if (guarded([&] {
                if (!header.isEditing())
                    header.edit();
                header.setValue(column, box->itemText(index));
            }))
            return;
        binding->refresh();
    });
}

QWidget* TShipDecIATA::buildDeclarationPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DeclarationPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* top = new QHBoxLayout;
    m_partyTabs = new QTabWidget(page);
    m_partyTabs->setObjectName(QStringLiteral("PartyTabs"));
    const air::AirSettings& stored = m_declaration->settings();
    for (const Party party : {Party::Shipper, Party::Consignee}) {
        auto* block = new PartyBlock(*m_declaration, party, stored.recentlyUsedCount,
                                     stored.allowFreeformAddressEntry, prompter());
        data::setTag(block, std::make_shared<data::TTagSearch>(true, party == Party::Shipper ? air::kSearchShippers
                                                                                               : air::kSearchConsignees));
        block->setSaveChanges([this] { return SaveChanges(); });
        connect(block, &PartyBlock::pickRequested, this, [this](Party p) { OpenCompanyPicker(p); });
        connect(block, &PartyBlock::editStarted, this, [this](Party p) {
            updatePartyButtons();
            m_partyTabs->setCurrentIndex(p == Party::Shipper ? 0 : 1);
        });
        m_party[party == Party::Shipper ? 0 : 1] = block;
        m_partyTabs->addTab(block, companies::partyPrefix(party) + QStringLiteral(": "));
    }
    top->addWidget(m_partyTabs, 3);
    top->addWidget(buildReferencePanel(), 2);
    layout->addLayout(top);

    layout->addWidget(buildTransportPanels());

    m_summaryModel = new AirLinesModel(
        m_declaration->lines(), [this](int type) { return m_iataDM.transportTypeDescription(type); }, this);
    m_summaryModel->useLineColumns();
    m_summaryTabs = new QTabWidget(page);
    m_summaryTabs->setObjectName(QStringLiteral("SummaryTabs"));
    m_summaryTabs->setDocumentMode(true);   // no frame: the grid keeps the width it had
    m_summaryGrid = new QTableView(m_summaryTabs);
    m_summaryGrid->setObjectName(QStringLiteral("SummaryGrid"));
    m_summaryGrid->setModel(m_summaryModel);
    m_summaryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_summaryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_summaryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaryGrid->verticalHeader()->hide();
    AirLinesModel::layoutLineColumns(m_summaryGrid);
    m_summaryModel->linkSelection(m_summaryGrid->selectionModel());
    connect(m_summaryModel, &RecordTableModel::errorOccurred, this, &TShipDecIATA::showError);
    data::setTag(m_summaryGrid, std::make_shared<data::TTagSearch>(true, air::kSearchDangerousGoods));
    m_summaryTabs->addTab(m_summaryGrid, QStringLiteral("Dangerous Goods"));
    m_auditList = new AuditList(*m_declaration, m_summaryTabs);
    m_summaryTabs->addTab(m_auditList, QStringLiteral("History"));
    layout->addWidget(m_summaryTabs, 1);

    auto* bottom = new QHBoxLayout;
    auto* handling = new QGroupBox(QStringLiteral(" Additional Handling Information"), page);
    auto* handlingLayout = new QVBoxLayout(handling);
    m_handlingInfo = new QPlainTextEdit(handling);
    m_handlingInfo->setObjectName(QStringLiteral("AddHandlingInfoEdit"));
    m_handlingInfo->setMaximumHeight(5 * m_handlingInfo->fontMetrics().lineSpacing() + 14);
    connect(new FieldBinding(m_declaration->header(), AirHeaderColumn::AddHandlingInfo, m_handlingInfo),
            &FieldBinding::errorOccurred, this, &TShipDecIATA::showError);
    handlingLayout->addWidget(m_handlingInfo);
    bottom->addWidget(handling, 3);
    m_signingPanel = new SigningPanel(*m_declaration, m_declaration->settings().allowMultipleSignatories,
                                      declaration::SignatoryList::FromSlots(m_declaration->settings().signatoryNames),
                                      prompter(), page);
    bottom->addWidget(m_signingPanel, 2);
    layout->addLayout(bottom);
    return page;
}

QWidget* TShipDecIATA::buildReferencePanel()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("ReferencePanel"));
    auto* form = new QFormLayout(panel);
    form->setLabelAlignment(Qt::AlignRight);
    const auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, panel);
        label->setBuddy(field);
        form->addRow(label, field);
        return label;
    };
    m_waybill = new QLineEdit(panel);
    bindLine(m_waybill, AirHeaderColumn::Waybill, 50);
    row(QStringLiteral("Air &Waybill No."), m_waybill);
    m_refNumber = new QLineEdit(panel);
    bindLine(m_refNumber, AirHeaderColumn::RefNumber, 50);
    row(QStringLiteral("Shipper's Ref. No.  "), m_refNumber);
    QStringList airports;
    try {
        data::CopyLookupList(data::loadLookupLists(customer()), airports, 3);
    } catch (const std::exception& e) {
        showError(errorMessageOf(e));
    }
    m_departure = new QComboBox(panel);
    m_departure->addItems(airports);
    bindCombo(m_departure, AirHeaderColumn::DepartureAirport);
    row(QStringLiteral("Airport of Departure:"), m_departure);
    m_destination = new QComboBox(panel);
    m_destination->addItems(airports);
    bindCombo(m_destination, AirHeaderColumn::DestinationAirport);
    row(QStringLiteral("Airport of Destination:"), m_destination);
    m_addRefInfo = new QLineEdit(panel);
    bindLine(m_addRefInfo, AirHeaderColumn::AddRefInfo, 100);
    row(QStringLiteral("Add. Ref. Info:"), m_addRefInfo);

    m_operations = new OperationsFields(*m_declaration, form, panel, m_declaration->settings().operationsMode,
                                        prompter());
    return panel;
}

QWidget* TShipDecIATA::buildTransportPanels()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto panel = [&](const QString& title, const QString& name) {
        auto* box = new QGroupBox(title, row);
        box->setObjectName(name);
        auto* inner = new QHBoxLayout(box);
        inner->setContentsMargins(6, 4, 6, 4);
        return std::make_pair(box, inner);
    };
    const auto display = [](const QString& text, QWidget* parent) {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(label->fontMetrics().height() + 10);
        label->setMargin(3);
        return label;
    };
    auto [transport, transportLayout] = panel(QStringLiteral("TRANSPORT DETAILS"), QStringLiteral("TransportDetails"));
    m_paxLabel = display(QStringLiteral("PASSENGER AND CARGO AIRCRAFT"), transport);
    m_paxLabel->setObjectName(QStringLiteral("PassengerAndCargoLabel"));
    m_caoLabel = display(QStringLiteral("CARGO AIRCRAFT ONLY"), transport);
    m_caoLabel->setObjectName(QStringLiteral("CargoOnlyLabel"));
    transportLayout->addWidget(m_paxLabel, 1);
    transportLayout->addWidget(m_caoLabel, 1);
    layout->addWidget(transport, 3);
    auto [shipment, shipmentLayout] = panel(QStringLiteral("SHIPMENT TYPE"), QStringLiteral("ShipmentType"));
    auto* nonRadioactive = display(QStringLiteral("NON-RADIOACTIVE"), shipment);
    nonRadioactive->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; border: 1px solid black; }"));
    auto* radioactive = display(QStringLiteral("RADIOACTIVE"), shipment);
    radioactive->setObjectName(QStringLiteral("RadioactiveLabel"));
    radioactive->setEnabled(false);   // radioactive material is not declared here
    shipmentLayout->addWidget(nonRadioactive, 1);
    shipmentLayout->addWidget(radioactive, 1);
    layout->addWidget(shipment, 2);
    return row;
}


} // namespace vantrel::ui
