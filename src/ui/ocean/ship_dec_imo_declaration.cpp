// The declaration page of the ocean window: the parties, the voyage and the
// container packing certificate, the references, the lines summary with
// the declaration's history, the handling information and signing.

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/security/access.h"
#include "ui/data/field_binding.h"
#include "ui/declaration/audit_list.h"
#include "ui/declaration/header_width.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/declaration/operations_fields.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "ui/ocean/ocean_lines_model.h"
#include "ui/ocean/ship_dec_imo.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::ui {

namespace ImoHeaderCol = ocean::OceanHeaderColumn;

namespace {

// The rows of the header's pages close together: the goods grid under them
// keeps its rows on a small screen.
void tight(QLayout* layout)
{
    // Vertical spacing is tightened only for grid and form layouts; any other layout keeps its own
    // spacing.
    layout->setContentsMargins(6, 4, 6, 4);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->setVerticalSpacing(3);
    else if (auto* form = qobject_cast<QFormLayout*>(layout))
        form->setVerticalSpacing(3);
}

} // namespace

QWidget* OceanDeclarationWindow::buildDeclarationPage()
{
    // The base frame's top row receives the reference panel above the info tabs at stretch 3. The
    // summary row takes stretch 1 so it gets the spare height, and at the bottom the handling
    // information and signing share the width 3 to 2.
    const auto [page, layout, top] = buildDeclarationPageFrame();
    auto* right = new QVBoxLayout;
    right->addWidget(buildReferencePanel());
    right->addWidget(buildInfoTabs(), 1);
    top->addLayout(right, 3);

    auto* middle = new QHBoxLayout;
    // The summary model has to exist before buildSummaryTabs calls the layout function below,
    // because that function lays out this model's columns.
    m_summaryModel = new OceanLinesModel(*m_declaration, OceanLinesModel::Kind::Summary, this);
    middle->addWidget(
        buildSummaryTabs(m_summaryModel,
                         [this](QTableView* grid) {
                             m_summaryModel->layoutColumns(grid);
                             // Three lines of goods at the least.
                             grid->setMinimumHeight(grid->horizontalHeader()->minimumHeight()
                                                    + 3 * grid->verticalHeader()->defaultSectionSize()
                                                    + 2 * grid->frameWidth());
                         },
                         page),
        1);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildHandlingInfo(4, page), 3);
    bottom->addWidget(buildSigningArea(), 2);
    layout->addLayout(bottom);
    return page;
}

QWidget* OceanDeclarationWindow::buildReferencePanel()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("ReferencePanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setVerticalSpacing(3);
    // The four references two a row, the emergency rows below them: the
    // panel is low enough for the goods grid to keep its rows on a small screen.
    auto* references = new QGridLayout;
    references->setVerticalSpacing(3);
    QList<QLabel*> secondColumn;
    // Puts the label in column c and its field in column c + 1, with the label as the field's
    // buddy. Labels placed past column 0 are collected so the width alignment below leaves them
    // alone.
    const auto cell = [&](int r, int c, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, panel);
        label->setBuddy(field);
        references->addWidget(label, r, c);
        references->addWidget(field, r, c + 1);
        if (c > 0)
            secondColumn << label;
    };
    cell(0, 0, QStringLiteral("&Booking No."), boundLine(ImoHeaderCol::BookingNo, panel));
    cell(0, 2, QStringLiteral("Shipper's Ref. No. "), boundLine(ImoHeaderCol::RefNumber, panel));
    cell(1, 0, QStringLiteral("Add. Ref. Info:"), boundLine(ImoHeaderCol::AddRefInfo, panel));
    cell(1, 2, QStringLiteral("Forwarder's Ref.:"), boundLine(ImoHeaderCol::ForwarderRef, panel));
    references->setColumnStretch(1, 1);
    references->setColumnStretch(3, 1);
    column->addLayout(references);
    addEmergencyResponseRows(form, panel);
    // The booking number box is found again through headerEdit after boundLine has created and
    // bound it.
    m_documentEdit = headerEdit(ImoHeaderCol::BookingNo);
    column->addLayout(form);
    // The operations fields have a panel of their own, hidden (and the
    // reference panel shorter) unless the installation is an operations one.
    m_opsPanel = new QWidget(panel);
    m_opsPanel->setObjectName(QStringLiteral("VTLopsPanel"));
    auto* opsForm = new QFormLayout(m_opsPanel);
    opsForm->setContentsMargins(0, 0, 0, 0);
    opsForm->setLabelAlignment(Qt::AlignRight);
    // The operations fields are built in either mode; only the panel's visibility depends on the
    // setting.
    const bool operationsMode = m_declaration->settings().operationsMode;
    m_operations = new OperationsFields(*m_declaration, opsForm, m_opsPanel, operationsMode, prompter());
    m_opsPanel->setVisible(operationsMode);
    column->addWidget(m_opsPanel);
    // The first boxes of every row start at one edge.
    int widest = 0;
    // findChildren searches recursively, so the emergency rows and the operations labels are
    // measured as well. Every label outside the second column gets the widest hint as its minimum:
    // hints of 80, 95 and 110 pixels all become 110, so those fields start at the same x.
    for (const QLabel* label : panel->findChildren<QLabel*>())
        if (!secondColumn.contains(label))
            widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (!secondColumn.contains(label))
            label->setMinimumWidth(widest);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // A Maximum vertical policy keeps the panel no taller than its size hint, so the spare height
    // goes to the info tabs.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return panel;
}

QWidget* OceanDeclarationWindow::buildInfoTabs()
{
    m_infoTabs = new QTabWidget(this);
    m_infoTabs->setObjectName(QStringLiteral("InfoTabs"));
    const auto row = [](QFormLayout* form, QWidget* owner, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, owner);
        label->setBuddy(field);
        form->addRow(label, field);
    };

    auto* voyage = new QWidget(m_infoTabs);
    voyage->setObjectName(QStringLiteral("VoyageInfoPage"));
    // Two fields a row, so that the page is no taller than the packing certification.
    auto* voyageGrid = new QGridLayout(voyage);
    tight(voyageGrid);
    const auto voyageCell = [&](int r, int c, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, voyage);
        label->setBuddy(field);
        // In the voyage grid labels sit in columns 0 and 2 and fields in columns 1 and 3.
        // Stretching the field columns and the empty row 4 keeps the four rows at the top.
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        voyageGrid->addWidget(label, r, c);
        voyageGrid->addWidget(field, r, c + 1);
    };
    voyageCell(0, 0, QStringLiteral("Ship's Name:"), boundLine(ImoHeaderCol::ShipsName, voyage));
    voyageCell(0, 2, QStringLiteral("Voyage No."), boundLine(ImoHeaderCol::VoyageNo, voyage));
    m_sailingOn = new NullableDateEdit(voyage);
    // The date box is named after its column plus "Edit", the same way as the packing date below.
    m_sailingOn->setObjectName(ImoHeaderCol::SailingOn + QStringLiteral("Edit"));
    voyageCell(1, 0, QStringLiteral("Sailing Date:"), m_sailingOn);
    voyageCell(1, 2, QStringLiteral("Carrier:"), boundLine(ImoHeaderCol::Carrier, voyage));
    voyageCell(2, 0, QStringLiteral("Port of Loading:"), boundLine(ImoHeaderCol::PortOfLoading, voyage));
    voyageCell(2, 2, QStringLiteral("Port of Discharge:"), boundLine(ImoHeaderCol::PortOfDischarge, voyage));
    voyageCell(3, 0, QStringLiteral("Destination:"), boundLine(ImoHeaderCol::Destination, voyage));
    voyageCell(3, 2, QStringLiteral("Shipping Marks:"), boundLine(ImoHeaderCol::ShippingMarks, voyage));
    voyageGrid->setColumnStretch(1, 1);
    voyageGrid->setColumnStretch(3, 1);
    voyageGrid->setRowStretch(4, 1);
    m_infoTabs->addTab(voyage, QStringLiteral("&Voyage Info"));

    auto* packing = new QWidget(m_infoTabs);
    packing->setObjectName(QStringLiteral("PackingCertificationPage"));
    auto* grid = new QGridLayout(packing);
    tight(grid);
    const auto cell = [&](int r, int c, const QString& caption, QWidget* field, int span = 1) {
        auto* label = new QLabel(caption, packing);
        label->setBuddy(field);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, r, c);
        grid->addWidget(field, r, c + 1, 1, span);
    };
    // Two fields a row: the page is as low as it can be, so that the goods
    // grid below keeps its rows on a small screen.
    cell(0, 0, QStringLiteral("Name/Status:"), boundLine(ImoHeaderCol::PackerName, packing));
    cell(0, 2, QStringLiteral("Organization:"), boundLine(ImoHeaderCol::PackerCompany, packing));
    cell(1, 0, QStringLiteral("Place:"), boundLine(ImoHeaderCol::PackerSignedAt, packing));
    m_packerSignedOn = new NullableDateEdit(packing);
    m_packerSignedOn->setObjectName(ImoHeaderCol::PackerSignedOn + QStringLiteral("Edit"));
    cell(1, 2, QStringLiteral("Date Signed:"), m_packerSignedOn);
    cell(2, 0, QStringLiteral("Container Type:"), boundLine(ImoHeaderCol::ContainerType, packing));
    cell(2, 2, QStringLiteral("Container No."), boundLine(ImoHeaderCol::ContainerNo, packing));
    cell(3, 0, QStringLiteral("Seal No."), boundLine(ImoHeaderCol::SealNo, packing));
    cell(3, 2, QStringLiteral("Tare Mass (kg):"), boundLine(ImoHeaderCol::TareMass, packing));
    // This row holds only one field, so row 5 is the empty row that takes the stretch.
    cell(4, 0, QStringLiteral("Total Gross Mass\n(incl. tare, kg):"), boundLine(ImoHeaderCol::TotalGrossMass, packing));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    // The tallest page scrolls where the window is low, rather than the
    // goods grid giving up its rows.
    auto* packingScroll = new QScrollArea(m_infoTabs);
    packingScroll->setObjectName(QStringLiteral("PackingCertificationScroll"));
    packingScroll->setFrameShape(QFrame::NoFrame);
    packingScroll->setWidgetResizable(true);
    packingScroll->setWidget(packing);
    m_infoTabs->addTab(packingScroll, QStringLiteral("&Packing Certification"));

    // What the receiving organisation's receipt names before the haulier signs it.
    auto* receipt = new QWidget(m_infoTabs);
    receipt->setObjectName(QStringLiteral("ReceiptPage"));
    auto* receiptForm = new QFormLayout(receipt);
    tight(receiptForm);
    receiptForm->setLabelAlignment(Qt::AlignRight);
    row(receiptForm, receipt, QStringLiteral("Haulier's Name:"), boundLine(ImoHeaderCol::HaulierName, receipt));
    row(receiptForm, receipt, QStringLiteral("Vehicle Reg. No.:"), boundLine(ImoHeaderCol::VehicleRegNo, receipt));
    m_infoTabs->addTab(receipt, QStringLiteral("&Receipt"));

    // Both date boxes are bound only after all three pages exist, because the packing date box is
    // created on the second page.
    bindDateEdit(m_packerSignedOn, ImoHeaderCol::PackerSignedOn);
    bindDateEdit(m_sailingOn, ImoHeaderCol::SailingOn);
    m_infoTabs->setCurrentIndex(0);   // the voyage first
    return m_infoTabs;
}

// The date box follows its header column; a typed date goes into the header.
void OceanDeclarationWindow::bindDateEdit(NullableDateEdit* edit, const QString& column)
{
    data::RecordSet& header = m_declaration->header();
    // When the header is closed or has no record, the box is disabled and empty. A null value, or
    // one that does not convert to a valid date, also shows empty.
    const auto showDate = [this, edit, column] {
        const data::RecordSet& h = m_declaration->header();
        const bool available = h.isActive() && !h.isEmpty();
        edit->setEnabled(available);
        const QVariant value = available ? h.value(column) : QVariant();
        edit->setValue(data::isNullValue(value) || !value.toDate().isValid() ? std::nullopt
                                                                             : std::optional<QDate>(value.toDate()));
    };
    // These three signals cover a reload, a cancel or post, and a move to another record, so the
    // box always shows the header's current date.
    connect(&header, &data::RecordSet::rowsReset, edit, showDate);
    connect(&header, &data::RecordSet::stateChanged, edit, showDate);
    connect(&header, &data::RecordSet::currentChanged, edit, showDate);
    // A typed date is dropped when there is no header record. Otherwise the header is put in edit
    // if needed, and no date writes a null. It is posted along with the header's other edits. If
    // the write fails, showDate puts back the stored value.
    connect(edit, &NullableDateEdit::valueEdited, this, [this, showDate, column](const std::optional<QDate>& date) {
        data::RecordSet& h = m_declaration->header();
        if (!h.isActive() || h.isEmpty())
            return;
        if (!guarded([&] {
                if (!h.isEditing())
                    h.edit();
                h.setValue(column, date ? QVariant(*date) : QVariant());
            }))
            showDate();
    });
    showDate();
}

QWidget* OceanDeclarationWindow::buildSigningArea()
{
    m_signingPanel = new SigningPanel(*m_declaration, false, {}, prompter(), this);
    // The company is written before the signature: the panel's button runs the window's signing.
    m_signingPanel->setSignStep([this] { SignClick(); });
    m_signatoryCompany = new QLineEdit(m_signingPanel);
    m_signatoryCompany->setObjectName(QStringLiteral("SignatoryCompanyEdit"));
    limitToHeaderColumn(m_signatoryCompany, m_declaration->kind(), ImoHeaderCol::SignatoryCompany);
    m_signingPanel->addWideRow(new QLabel(QStringLiteral("Company/Organization of Signatory"), m_signingPanel),
                               m_signatoryCompany);
    // A company of the installation is not typed here.
    const bool editable = m_companySetting.isEmpty();
    m_signatoryCompany->setReadOnly(!editable);
    if (!editable)
        m_signatoryCompany->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    connect(m_signatoryCompany, &QLineEdit::editingFinished, this, &OceanDeclarationWindow::SignatoryCompanyLeft);
    return m_signingPanel;
}

void OceanDeclarationWindow::showHeaderControls()
{
    if (!m_signatoryCompany)
        return;
    const data::RecordSet& header = m_declaration->header();
    const bool open = header.isActive() && !header.isEmpty();
    // The stored company is shown trimmed. setModified(false) marks the box as unchanged by the
    // user after this programmatic fill.
    m_signatoryCompany->setText(open ? header.value(ImoHeaderCol::SignatoryCompany).toString().trimmed() : QString());
    m_signatoryCompany->setModified(false);
}

void OceanDeclarationWindow::SignatoryCompanyLeft()
{
    data::RecordSet& header = m_declaration->header();
    // Nothing is written for a closed or empty header or a read-only box. Text that is unchanged
    // after trimming is also skipped, so leaving the box puts nothing into edit.
    if (!header.isActive() || header.isEmpty() || m_signatoryCompany->isReadOnly())
        return;
    const QString text = m_signatoryCompany->text().trimmed();
    if (header.value(ImoHeaderCol::SignatoryCompany).toString().trimmed() == text)
        return;
    guarded([&] {
        if (!header.isEditing())
            header.edit();
        // Empty text is stored as null, and the header is posted at once rather than with the
        // other header edits.
        header.setValue(ImoHeaderCol::SignatoryCompany, text.isEmpty() ? QVariant() : QVariant(text));
        header.post();
    });
}

void OceanDeclarationWindow::SignClick()
{
    // Only a user with the ocean signing right and a header record gets the company written.
    // SignatoryCompanyAtSigning picks it from the settings, from whether the box is editable and
    // from its text. It is put into the header unposted and shown in the box, and a failure
    // returns before the panel signs.
    const bool signer =
        security::allows(currentUser().Permissions, security::Operation::SignDeclarations, TransportMode::Ocean);
    data::RecordSet& header = m_declaration->header();
    if (signer && header.isActive() && !header.isEmpty()) {
        QString company;
        if (!guarded([&] {
                company = ocean::SignatoryCompanyAtSigning(settings(), !m_signatoryCompany->isReadOnly(),
                                                           m_signatoryCompany->text());
                if (!header.isEditing())
                    header.edit();
                header.setValue(ImoHeaderCol::SignatoryCompany, company.isEmpty() ? QVariant() : QVariant(company));
            }))
            return;
        m_signatoryCompany->setText(company);
    }
    // Without the right the panel says so and nothing changes.
    m_signingPanel->SignClick();
    // After the panel has signed, or has refused, the box is filled again from the header.
    showHeaderControls();
}

} // namespace vantrel::ui
