/*
 * A dialog that shows a declaration's label items one at a time and prints them in four ways:
 * combined, separate, address only or PSN only. The selection keeps addresses with "\r\n" line
 * ends. The boxes show them with "\n", and takeEdits converts them back before each print. PSN
 * edits reach the selection as they are typed, except while showItem fills the box. Each print's
 * report is passed to showPrintOutcome for the outcome line.
 */
#include "ui/labels/ship_label_dialog.h"
#include "ui/labels/label_widgets.h"
#include "ui/shell/window_fit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vantrel::ui {

using namespace label_widgets;

ShipLabelDialog::ShipLabelDialog(declaration::LabelJob job, labels::LabelEnvironment env, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_selection(std::move(job), prompter), m_env(std::move(env))
{
    setObjectName(QStringLiteral("ShipLabelDlg"));
    setWindowTitle(QStringLiteral("Print Shipping and PSN Labels"));

    m_item.shipper = textBox(QStringLiteral("ShipperMemo"), this);
    m_item.consignee = textBox(QStringLiteral("ConsigneeMemo"), this);
    m_item.psn = textBox(QStringLiteral("PSNMemo"), this);
    // The text box uses "\n" line ends, so "Acme\r\nDock 4" is shown as two lines without stray
    // carriage returns.
    m_item.shipper->setPlainText(QString(m_selection.shipper).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_item.consignee->setPlainText(QString(m_selection.consignee).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    auto* addresses = new QHBoxLayout;
    // Each address box is framed in a group box that carries its caption.
    for (const auto& [caption, box] : {std::pair{QStringLiteral("Shipper"), m_item.shipper},
                                       std::pair{QStringLiteral("Consignee"), m_item.consignee}}) {
        auto* group = new QGroupBox(caption, this);
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(box);
        addresses->addWidget(group);
    }

    auto* psnGroup = new QGroupBox(QStringLiteral("PSN"), this);
    auto* psnLayout = new QVBoxLayout(psnGroup);
    psnLayout->addWidget(m_item.psn);
    auto* browse = new QHBoxLayout;
    browse->addWidget(new QLabel(QStringLiteral("Label Selection:"), this));
    m_item.prior = button(QStringLiteral("PriorButton"), QStringLiteral("<"), this);
    m_item.next = button(QStringLiteral("NextButton"), QStringLiteral(">"), this);
    m_item.counter = counterLabel(this);
    browse->addWidget(m_item.prior);
    browse->addWidget(m_item.counter);
    browse->addWidget(m_item.next);
    browse->addStretch();
    browse->addWidget(new QLabel(QStringLiteral("No. of Labels:"), this));
    m_item.count = new QSpinBox(this);
    m_item.count->setObjectName(QStringLiteral("LabelCountEdit"));
    // One to 999 labels can be printed per button press.
    m_item.count->setRange(1, 999);
    m_item.count->setValue(1);
    browse->addWidget(m_item.count);
    psnLayout->addLayout(browse);

    auto* buttons = new QGridLayout;
    QPushButton* combined = button(QStringLiteral("PrintCombinedButton"), QStringLiteral("Print Combined PSN/Address"), this);
    QPushButton* separate = button(QStringLiteral("PrintSeparateButton"), QStringLiteral("Print Separate PSN/Address"), this);
    QPushButton* address = button(QStringLiteral("PrintAddressButton"), QStringLiteral("Print Address Only"), this);
    QPushButton* psnOnly = button(QStringLiteral("PrintPSNButton"), QStringLiteral("Print PSN Only"), this);
    QPushButton* overpacks = button(QStringLiteral("ShowOverpackButton"), QStringLiteral("Show Overpack Labels"), this);
    overpacks->setVisible(false);
    buttons->addWidget(combined, 0, 0);
    buttons->addWidget(separate, 0, 1);
    buttons->addWidget(address, 1, 0);
    buttons->addWidget(psnOnly, 1, 1);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(addresses, 2);
    layout->addWidget(psnGroup, 3);
    layout->addLayout(buttons);
    m_outcome = label_widgets::printOutcomeLabel(this);
    layout->addWidget(m_outcome);
    layout->addWidget(close);
    // The dialog is sized to 620 by 560, or to what the screen allows.
    resizeToFit(this, QSize(620, 560));

    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_item.prior, &QPushButton::clicked, this, [this] { m_selection.prior(); showItem(); });
    connect(m_item.next, &QPushButton::clicked, this, [this] { m_selection.next(); showItem(); });
    // setPlainText in showItem also emits textChanged. m_showing keeps that fill from being
    // written back into the selection.
    connect(m_item.psn, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_selection.setPsnText(m_item.psn->toPlainText());
    });
    // One handler shared by all four print buttons shows each report's outcome.
    const auto printed = [this](const labels::LabelRunReport& report) {
        label_widgets::showPrintOutcome(m_outcome, report, m_destination);
    };
    // Each print first copies the typed addresses and label count into the selection.
    connect(combined, &QPushButton::clicked, this, [this, printed] { takeEdits(); printed(m_selection.printCombined(m_env)); });
    connect(separate, &QPushButton::clicked, this, [this, printed] { takeEdits(); printed(m_selection.printSeparate(m_env)); });
    connect(address, &QPushButton::clicked, this, [this, printed] { takeEdits(); printed(m_selection.printAddressOnly(m_env)); });
    connect(psnOnly, &QPushButton::clicked, this, [this, printed] { takeEdits(); printed(m_selection.printPsnOnly(m_env)); });
    showItem();
}

void ShipLabelDialog::showItem()
{
    // The selection has warned about a long text already when it showed the item.
    m_showing = true;
    m_item.psn->setPlainText(m_selection.psnText());
    m_showing = false;
    // With three items at index 0, "<" is disabled and ">" is enabled. At index 2, ">" is disabled
    // because 3 < 3 fails.
    m_item.counter->setText(m_selection.counterText());
    m_item.prior->setEnabled(m_selection.current() > 0);
    m_item.next->setEnabled(m_selection.current() + 1 < m_selection.itemCount());
}

void ShipLabelDialog::takeEdits()
{
    // The "\n" line ends of the box go back to "\r\n" as the selection keeps them. The PSN text is
    // not copied here because it already follows each keystroke.
    m_selection.shipper = m_item.shipper->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_selection.consignee = m_item.consignee->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_selection.labelCount = m_item.count->value();
}

QString ShipLabelDialog::printOutcome() const
{
    // The text is empty after a print that did not complete, or before any print.
    return m_outcome->text();
}

} // namespace vantrel::ui
