// The declaration page of the air window: its controls and how they are
// bound to the declaration's header. The parties, the lines summary, the
// handling information and signing are the declaration windows' own.

#include "core/air/air_declaration.h"
#include "ui/air/air_lines_model.h"
#include "core/air/iata_dm.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/shell/error_guard.h"
#include "ui/declaration/operations_fields.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/audit_list.h"
#include "ui/declaration/header_width.h"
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

namespace AirHeaderColumn = air::AirHeaderColumn;

// --- Building --------------------------------------------------------------------------------

void AirDeclarationWindow::bindCombo(QComboBox* box, const QString& column)
{
    // An editable list: the known values are offered, any text may be typed.
    box->setObjectName(column + QStringLiteral("Combo"));
    // Editable with NoInsert: a typed airport is written to the header but is not added to the
    // list of offered values.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The line edit is held to what this header column allows for the declaration's kind.
    limitToHeaderColumn(box->lineEdit(), m_declaration->kind(), column);
    // The binding links the combo's line edit to the header column, and its errors reach the user
    // through showError.
    auto* binding = new FieldBinding(m_declaration->header(), column, box->lineEdit());
    connect(binding, &FieldBinding::errorOccurred, this, &AirDeclarationWindow::showError);
    // Picking an item from the list writes that item's text straight into the header, rather than
    // waiting for the line edit to be left.
    connect(box, &QComboBox::activated, this, [this, box, column, binding](int index) {
        data::RecordSet& header = m_declaration->header();
        // With no active header record there is nothing to write, so the pick is ignored.
        if (!header.isActive() || header.isEmpty())
            return;
        if (guarded([&] {
                // Edit is called only when the header is not already editing, so a pending edit of
                // other fields is kept.
                if (!header.isEditing())
                    header.edit();
                header.setValue(column, box->itemText(index));
            }))
            return;
        // Reached only when the write failed: the line edit goes back to the value stored in the
        // header.
        binding->refresh();
    });
}

QWidget* AirDeclarationWindow::buildDeclarationPage()
{
    // The shared frame supplies the page, its column layout and the top row; the reference panel
    // takes stretch 2 of that row.
    const auto [page, layout, top] = buildDeclarationPageFrame();
    top->addWidget(buildReferencePanel(), 2);

    layout->addWidget(buildTransportPanels());

    // The summary reads the same lines record set as the "&DG Details" grid and shows each
    // transport type by its description from the reference lists.
    m_summaryModel = new AirLinesModel(
        m_declaration->lines(), [this](int type) { return m_iataDM.transportTypeDescription(type); }, this);
    m_summaryModel->useLineColumns();
    m_summaryTabs = buildSummaryTabs(m_summaryModel, &AirLinesModel::layoutLineColumns, page);
    layout->addWidget(m_summaryTabs, 1);

    auto* bottom = new QHBoxLayout;
    // Handling information and signing share the bottom row in a 3 to 2 stretch.
    bottom->addWidget(buildHandlingInfo(5, page), 3);
    // The signing panel takes both the multiple-signatories setting and the signatory names from
    // the declaration's settings.
    m_signingPanel = new SigningPanel(*m_declaration, m_declaration->settings().allowMultipleSignatories,
                                      declaration::SignatoryList::FromSlots(m_declaration->settings().signatoryNames),
                                      prompter(), page);
    bottom->addWidget(m_signingPanel, 2);
    layout->addLayout(bottom);
    return page;
}

QWidget* AirDeclarationWindow::buildReferencePanel()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("ReferencePanel"));
    auto* form = new QFormLayout(panel);
    form->setLabelAlignment(Qt::AlignRight);
    const auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(field->objectName() + QStringLiteral("Caption"));
        label->setBuddy(field);
        form->addRow(label, field);
        return label;
    };
    m_waybill = boundLine(AirHeaderColumn::Waybill, panel);
    row(QStringLiteral("Air &Waybill No."), m_waybill);
    m_refNumber = boundLine(AirHeaderColumn::RefNumber, panel);
    row(QStringLiteral("Shipper's Ref. No.  "), m_refNumber);
    // The waybill line doubles as the shared window's document edit.
    m_documentEdit = m_waybill;
    QStringList airports;
    // A failure to load the lookup lists is shown but does not stop the build: both airport combos
    // are then empty and still accept typed text.
    try {
        data::CopyLookupList(data::loadLookupLists(customer()), airports, 3);
    } catch (const std::exception& e) {
        showError(errorMessageOf(e));
    }
    m_departure = new QComboBox(panel);
    // Departure and destination offer the same airport list.
    m_departure->addItems(airports);
    bindCombo(m_departure, AirHeaderColumn::DepartureAirport);
    row(QStringLiteral("Airport of Departure:"), m_departure);
    m_destination = new QComboBox(panel);
    m_destination->addItems(airports);
    bindCombo(m_destination, AirHeaderColumn::DestinationAirport);
    row(QStringLiteral("Airport of Destination:"), m_destination);
    m_addRefInfo = boundLine(AirHeaderColumn::AddRefInfo, panel);
    row(QStringLiteral("Add. Ref. Info:"), m_addRefInfo);
    // The emergency response rows follow Add. Ref. Info in the same form.
    addEmergencyResponseRows(form, panel);

    // The operations fields add their rows to the same form, in the operations mode taken from the
    // settings.
    m_operations = new OperationsFields(*m_declaration, form, panel, m_declaration->settings().operationsMode,
                                        prompter());
    return panel;
}

QWidget* AirDeclarationWindow::buildTransportPanels()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each titled group box comes back with its inner row layout, so its labels can be added side
    // by side.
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
        // The label's minimum height is one text line plus 10 pixels.
        label->setMinimumHeight(label->fontMetrics().height() + 10);
        label->setMargin(3);
        return label;
    };
    auto [transport, transportLayout] = panel(QStringLiteral("TRANSPORT DETAILS"), QStringLiteral("TransportDetails"));
    // Only the two transport labels are kept in members; the shipment-type labels are fixed once
    // built.
    m_paxLabel = display(QStringLiteral("PASSENGER AND CARGO AIRCRAFT"), transport);
    m_paxLabel->setObjectName(QStringLiteral("PassengerAndCargoLabel"));
    m_caoLabel = display(QStringLiteral("CARGO AIRCRAFT ONLY"), transport);
    m_caoLabel->setObjectName(QStringLiteral("CargoOnlyLabel"));
    transportLayout->addWidget(m_paxLabel, 1);
    transportLayout->addWidget(m_caoLabel, 1);
    // The transport panel takes stretch 3 against the shipment panel's 2.
    layout->addWidget(transport, 3);
    auto [shipment, shipmentLayout] = panel(QStringLiteral("SHIPMENT TYPE"), QStringLiteral("ShipmentType"));
    auto* nonRadioactive = display(QStringLiteral("NON-RADIOACTIVE"), shipment);
    nonRadioactive->setObjectName(QStringLiteral("NonRadioactiveLabel"));
    // The non-radioactive box always has the bordered, filled look, as the only shipment type in
    // use.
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
