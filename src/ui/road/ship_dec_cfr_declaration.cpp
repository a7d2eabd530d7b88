// The declaration page of the road window: the parties, references,
// charges, placards, emergency information, carrier and signing, and the
// header controls that write at once.

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_carriers.h"
#include "core/road/road_codes.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "ui/data/field_binding.h"
#include "ui/declaration/header_width.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/declaration/operations_fields.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "ui/road/ship_dec_cfr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace CfrHeaderCol = road::RoadHeaderColumn;

namespace {

// Builds and drives the declaration page of the road window. The reference, charges and placard
// panels sit above the lines area; text fields are bound to header columns through boundLine,
// while the ticks, combos, shipping date and carrier write straight into the header row.
// showHeaderControls copies the header into those controls with m_loading raised, and each write
// handler returns early while it is set, so loading never writes back. Writes open the header for
// editing when needed and run inside guarded, which reports failures. The helpers read a column as
// an empty value when the header is closed or has no row, and tick a box silently.
QVariant valueOr(const data::RecordSet& header, const QString& column)
{
    return header.isActive() && !header.isEmpty() ? header.value(column) : QVariant();
}

void setTick(QCheckBox* box, bool checked)
{
    // The blocker lasts until the function returns, so only this one setChecked call is kept from
    // emitting signals.
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

} // namespace

QWidget* RoadDeclarationWindow::buildDeclarationPage()
{
    // The frame supplies the page, its outer layout and the top row; the right column joins the
    // top row with stretch factor 2 beside what the frame already put there.
    const auto [page, layout, top] = buildDeclarationPageFrame();
    // The references with the signature under them beside the parties, the
    // charges and the placards in the row below: every panel keeps the room
    // its labels need on a small screen.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(buildReferencePanel());
    // The signing panel works on the same declaration object as the rest of the page.
    m_signingPanel = new SigningPanel(*m_declaration, false, {}, prompter(), page);
    // A road declaration is signed with the name and date only.
    m_signingPanel->signWithNameAndDateOnly();
    right->addWidget(m_signingPanel);
    right->addStretch(1);
    top->addLayout(right, 2);

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildChargesPanel(), 1);
    middle->addWidget(buildPlacardPanel(), 1);
    layout->addLayout(middle);

    // The lines area gets stretch factor 1 while the panel row above gets none, so it takes the
    // spare height as the window grows.
    layout->addWidget(buildLinesArea(), 1);
    return page;
}

QWidget* RoadDeclarationWindow::buildReferencePanel()
{
    auto* panel = new QGroupBox(QStringLiteral("References"));
    panel->setObjectName(QStringLiteral("ReferencePanel"));
    auto* form = new QFormLayout(panel);
    m_operations = new OperationsFields(*m_declaration, form, panel, m_declaration->settings().operationsMode, prompter());
    m_billOfLading = boundLine(CfrHeaderCol::BillOfLadingNo, panel);
    // The bill of lading field also serves as the window's document edit.
    m_documentEdit = m_billOfLading;
    form->addRow(QStringLiteral("&Bill of Lading:"), m_billOfLading);
    form->addRow(QStringLiteral("Shipper's Ref. No."), boundLine(declaration::HeaderColumn::RefNumber, panel));
    form->addRow(QStringLiteral("Add. Ref. Info:"), boundLine(declaration::HeaderColumn::AddRefInfo, panel));
    auto* shipDate = new NullableDateEdit(panel);
    shipDate->setObjectName(CfrHeaderCol::ShipDate + QStringLiteral("Edit"));
    // The date edit is not bound like the text fields, so its edits are written here. They are
    // ignored while controls are being loaded or when the header has no row, the header is put in
    // edit if needed, and a cleared date stores a null value.
    connect(shipDate, &NullableDateEdit::valueEdited, this, [this](const std::optional<QDate>& date) {
        data::RecordSet& header = m_declaration->header();
        if (m_loading || !header.isActive() || header.isEmpty())
            return;
        guarded([&] {
            if (!header.isEditing())
                header.edit();
            header.setValue(CfrHeaderCol::ShipDate, date ? QVariant(*date) : QVariant());
        });
    });
    form->addRow(QStringLiteral("Shipping Date:"), shipDate);
    return panel;
}

QWidget* RoadDeclarationWindow::buildChargesPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Charges"));
    panel->setObjectName(QStringLiteral("ChargesPanel"));
    auto* grid = new QGridLayout(panel);
    const auto amount = [&](const QString& column) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("$"), panel));
        QLineEdit* edit = boundLine(column, panel);
        // Each amount field is at least as wide as the sample amount 999,999.99 in the current
        // font plus 12 pixels, so six-digit sums with cents show whole.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("999,999.99")) + 12);
        row->addWidget(edit, 1);
        return row;
    };
    grid->addWidget(new QLabel(QStringLiteral("Declared Value:"), panel), 0, 0);
    grid->addLayout(amount(CfrHeaderCol::DeclaredValue), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Per:"), panel), 0, 2);
    grid->addWidget(boundLine(CfrHeaderCol::DeclaredValuePer, panel), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Freight Charges:"), panel), 1, 0);
    grid->addLayout(amount(CfrHeaderCol::FreightCharges), 1, 1);
    m_freightCOD = new QCheckBox(QStringLiteral("Freight C.O.D."), panel);
    m_freightCOD->setObjectName(QStringLiteral("FreightCODBox"));
    connect(m_freightCOD, &QCheckBox::clicked, this, &RoadDeclarationWindow::freightCODClicked);
    grid->addWidget(m_freightCOD, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Total Charges:"), panel), 2, 0);
    grid->addLayout(amount(CfrHeaderCol::TotalCharges), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remit C.O.D. to:"), panel), 3, 0);
    grid->addWidget(boundLine(CfrHeaderCol::RemitCODtoName, panel), 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Address:"), panel), 4, 0);
    grid->addWidget(boundLine(CfrHeaderCol::RemitCODtoAddr, panel), 4, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("C. O. D. Fee"), panel), 5, 0);
    grid->addLayout(amount(CfrHeaderCol::CODAmount), 5, 1);
    m_prepaid = new QCheckBox(QStringLiteral("Prepaid"), panel);
    m_prepaid->setObjectName(QStringLiteral("PrepaidBox"));
    m_collect = new QCheckBox(QStringLiteral("Collect"), panel);
    m_collect->setObjectName(QStringLiteral("CollectBox"));
    // Both ticks feed one handler with the collect flag. Ticking Prepaid passes false (not
    // collect), unticking it passes true, and Collect passes its own state, so any click yields
    // exactly one of the two choices.
    connect(m_prepaid, &QCheckBox::clicked, this, [this](bool checked) { paymentClicked(!checked); });
    connect(m_collect, &QCheckBox::clicked, this, [this](bool checked) { paymentClicked(checked); });
    auto* payment = new QHBoxLayout;
    payment->addWidget(m_prepaid);
    payment->addWidget(m_collect);
    grid->addLayout(payment, 5, 2, 1, 2);
    // Only the two field columns stretch, so the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

QWidget* RoadDeclarationWindow::buildPlacardPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Placards and Emergency Response"));
    panel->setObjectName(QStringLiteral("PlacardPanel"));
    auto* form = new QFormLayout(panel);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_placarded = new QCheckBox(QStringLiteral("Placarded"), panel);
    m_placarded->setObjectName(QStringLiteral("PlacardedBox"));
    m_affixed = new QCheckBox(QStringLiteral("Affixed"), panel);
    m_affixed->setObjectName(QStringLiteral("AffixedBox"));
    connect(m_placarded, &QCheckBox::clicked, this, &RoadDeclarationWindow::placardedClicked);
    connect(m_affixed, &QCheckBox::clicked, this, &RoadDeclarationWindow::affixedClicked);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(m_placarded);
    ticks->addWidget(m_affixed);
    ticks->addStretch(1);
    form->addRow(ticks);
    form->addRow(QStringLiteral("Type of placards offered"), boundLine(CfrHeaderCol::PlacardTypes, panel));
    m_erInfoType = new QComboBox(panel);
    m_erInfoType->setObjectName(QStringLiteral("ERInfoTypeCombo"));
    m_erInfoType->addItems(road::kERInfoTypeTexts);
    // activated fires only on a user's choice, not when showHeaderControls sets the index, so
    // loading does not trigger a write from here.
    connect(m_erInfoType, &QComboBox::activated, this, &RoadDeclarationWindow::checkERInfoType);
    form->addRow(QStringLiteral("E. R. Information provided on"), m_erInfoType);
    addEmergencyResponseRows(form, panel);
    m_carrier = new QComboBox(panel);
    m_carrier->setObjectName(QStringLiteral("CarrierCombo"));
    m_carrier->setEditable(true);
    m_carrier->setInsertPolicy(QComboBox::NoInsert);
    limitToHeaderColumn(m_carrier->lineEdit(), m_declaration->kind(), CfrHeaderCol::Carrier);
    m_carrier->setMinimumContentsLength(18);   // a carrier's name shows whole
    // The carriers of the road declarations stored so far.
    guarded([this] { m_carrier->addItems(road::StoredCarriers(customer())); });
    // No item is selected at first, so the edit text starts empty instead of showing the first
    // stored carrier.
    m_carrier->setCurrentIndex(-1);
    // Every change of the typed carrier text re-checks the emergency information type, except
    // while controls are being loaded.
    connect(m_carrier, &QComboBox::editTextChanged, this, [this] {
        if (!m_loading)
            checkERInfoType();
    });
    // The carrier is written both when typing ends and when a stored name is picked; CarrierLeft
    // skips the write when the header already holds the same text.
    connect(m_carrier->lineEdit(), &QLineEdit::editingFinished, this, &RoadDeclarationWindow::CarrierLeft);
    connect(m_carrier, &QComboBox::activated, this, &RoadDeclarationWindow::CarrierLeft);
    // A carrier typed and not yet left is taken by a save.
    addPendingEdits({[this] { return m_carrier->lineEdit()->isModified(); },
                     [this](CommitOccasion) {
                         if (m_carrier->lineEdit()->isModified()) {
                             m_carrier->lineEdit()->setModified(false);
                             CarrierLeft();
                         }
                         return true;
                     }});
    form->addRow(QStringLiteral("Carrier:"), m_carrier);
    return panel;
}

// --- Moving a header row into the controls ----------------------------------------------------

void RoadDeclarationWindow::showHeaderControls()
{
    // Returns when the placard panel has not been built yet, since there are no controls to fill.
    if (!m_placarded)
        return;
    const data::RecordSet& header = m_declaration->header();
    const bool open = header.isActive() && !header.isEmpty();
    // m_loading stays raised for the whole copy, so the signals fired by setEditText and the date
    // edit's setValue do not write back into the header.
    m_loading = true;
    // Placarded counts only when the column holds exactly 1. Affixed is shown ticked only when the
    // load is also placarded, so an affixed value left on an unplacarded row shows unticked, and
    // the Affixed box is enabled only in that case.
    const bool placarded = valueOr(header, CfrHeaderCol::Placarded).toInt() == 1;
    setTick(m_placarded, placarded);
    setTick(m_affixed, placarded && valueOr(header, CfrHeaderCol::PlacardAffixed).toInt() == 1);
    m_affixed->setEnabled(open && placarded);
    m_placarded->setEnabled(open);
    // Freight C.O.D. and Collect treat any value of 1 or more as set. A null value, or a closed or
    // empty header, reads as 0, so Prepaid is then shown ticked.
    setTick(m_freightCOD, valueOr(header, CfrHeaderCol::FreightCOD).toInt() >= 1);
    const bool collect = valueOr(header, CfrHeaderCol::CODCollect).toInt() >= 1;
    setTick(m_collect, collect);
    setTick(m_prepaid, !collect);
    for (QWidget* w : {static_cast<QWidget*>(m_freightCOD), static_cast<QWidget*>(m_collect),
                       static_cast<QWidget*>(m_prepaid), static_cast<QWidget*>(m_erInfoType),
                       static_cast<QWidget*>(m_carrier)})
        w->setEnabled(open);
    // ERInfoTypeCode maps the stored emergency information value to a position in the combo.
    m_erInfoType->setCurrentIndex(road::ERInfoTypeCode(valueOr(header, CfrHeaderCol::ERInfoType).toInt()));
    m_carrier->setEditText(valueOr(header, CfrHeaderCol::Carrier).toString());
    // The date edit is found by the object name given in buildReferencePanel, since no member
    // holds it.
    if (auto* shipDate = findChild<NullableDateEdit*>(CfrHeaderCol::ShipDate + QStringLiteral("Edit"))) {
        const QVariant date = valueOr(header, CfrHeaderCol::ShipDate);
        shipDate->setEnabled(open);
        shipDate->setValue(data::isNullValue(date) ? std::nullopt : std::optional<QDate>(date.toDate()));
    }
    m_loading = false;
}

// --- Controls that write at once -------------------------------------------------------------

void RoadDeclarationWindow::placardedClicked(bool checked)
{
    if (m_loading)
        return;
    // Unticking Placarded clears and disables Affixed before the write. showHeaderControls then
    // redraws from the header, so the ticks reflect what SetPlacarded stored, even when it threw.
    if (!checked)
        setTick(m_affixed, false);
    m_affixed->setEnabled(checked);
    guarded([&] { m_declaration->SetPlacarded(checked); });
    showHeaderControls();
}

void RoadDeclarationWindow::affixedClicked(bool checked)
{
    if (m_loading)
        return;
    // As with Placarded, the ticks are redrawn from the header afterwards, so a failed write shows
    // the stored value again.
    guarded([&] { m_declaration->SetPlacardAffixed(checked); });
    showHeaderControls();
}

void RoadDeclarationWindow::freightCODClicked(bool checked)
{
    if (m_loading)
        return;
    data::RecordSet& header = m_declaration->header();
    // Stores 1 or 0 in the header's edit buffer; the value reaches the store only when SaveChanges
    // posts the header.
    guarded([&] {
        if (!header.isEditing())
            header.edit();
        header.setValue(CfrHeaderCol::FreightCOD, checked ? 1 : 0);
    });
}

void RoadDeclarationWindow::paymentClicked(bool collect)
{
    if (m_loading)
        return;
    // The two ticks exclude each other.
    setTick(m_collect, collect);
    // Example: ticking Prepaid arrives here with collect false, ticks Prepaid, unticks Collect and
    // stores the Prepaid code in the single CODCollect column.
    setTick(m_prepaid, !collect);
    data::RecordSet& header = m_declaration->header();
    guarded([&] {
        if (!header.isEditing())
            header.edit();
        header.setValue(CfrHeaderCol::CODCollect, collect ? int(road::CODPayment::Collect) : int(road::CODPayment::Prepaid));
    });
}

void RoadDeclarationWindow::checkERInfoType()
{
    if (m_loading)
        return;
    // With nothing chosen, the combo falls back to NotRequired before the value is compared.
    if (m_erInfoType->currentIndex() < 0)
        m_erInfoType->setCurrentIndex(int(road::ERInfoType::NotRequired));
    const data::RecordSet& header = m_declaration->header();
    if (!header.isActive() || header.isEmpty())
        return;
    const int position = m_erInfoType->currentIndex();
    // The value is written only when it differs from the header or the header holds null, so
    // choosing the stored type again does nothing.
    if (header.value(CfrHeaderCol::ERInfoType).toInt() == position && !header.isNull(CfrHeaderCol::ERInfoType))
        return;
    guarded([&] { m_declaration->SetERInfoType(position); });
}

void RoadDeclarationWindow::CarrierLeft()
{
    if (m_loading)
        return;
    data::RecordSet& header = m_declaration->header();
    if (!header.isActive() || header.isEmpty())
        return;
    // Writes the carrier text into the header's edit buffer when the header has a row and the text
    // differs; the header stays in edit until a save posts it.
    const QString text = m_carrier->currentText();
    if (header.value(CfrHeaderCol::Carrier).toString() == text)
        return;
    guarded([&] {
        if (!header.isEditing())
            header.edit();
        header.setValue(CfrHeaderCol::Carrier, text);
    });
}

} // namespace vantrel::ui
