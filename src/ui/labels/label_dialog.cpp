/*
 * Builds the air label-print dialog around an AirLabelSelection, which holds the job's items,
 * overpacks, copy counts and the rules for each print button. The dialog keeps no label state of
 * its own: navigation buttons move the selection and then repaint from it (showItem, showOverpack,
 * showButtons), text edits are written back into it, and print buttons copy the copies fields in,
 * print, and copy them back out. The selection's texts use "\r\n" line breaks while the edits show
 * "\n", so every transfer converts. m_showing marks a repaint so that the edits' textChanged
 * signals are not taken as user input.
 */
#include "ui/labels/label_dialog.h"
#include "ui/labels/label_widgets.h"
#include "ui/shell/window_fit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

using Selection = labels::AirLabelSelection;
using label_widgets::button;
using label_widgets::framed;

namespace {

// Wraps label_widgets::textBox and shows the text with "\r\n" turned into "\n", so "A\r\nB"
// appears as two lines "A" and "B".
QPlainTextEdit* textBox(const QString& name, const QString& text, bool readOnly, QWidget* parent)
{
    QPlainTextEdit* box = label_widgets::textBox(name, parent);
    // The copy is needed because QString::replace changes its string in place and text is const.
    box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box->setReadOnly(readOnly);
    return box;
}

// Sizes the edit to the width of five zeros plus 16 pixels, enough for a copies or count value
// without stretching the row.
QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    return edit;
}

} // namespace

// The job is moved into the selection, which from here on is the only source of what the dialog
// shows and prints.
LabelPrintDialog::LabelPrintDialog(declaration::LabelJob job, labels::LabelEnvironment env, Prompter& /*prompter*/, QWidget* parent)
    : QDialog(parent), m_selection(std::move(job)), m_env(std::move(env))
{
    setObjectName(QStringLiteral("LabelDialog"));
    setWindowTitle(QStringLiteral("Print Address, PSN, and Overpack Labels on Brother Label Maker"));

    auto* heading = new QLabel(QStringLiteral("Print Package & Overpack Labels"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    auto* note = new QLabel(QStringLiteral("Only 4\" Labels Can Be Printed for APIO's and Overpacks"), this);

    // Both start empty; the showItem call at the end of the constructor fills them for the first
    // item.
    m_psn = textBox(QStringLiteral("PSNMemo"), {}, false, this);
    m_overpack = textBox(QStringLiteral("OverpackMemo"), {}, false, this);

    // Item browsing.
    m_priorItem = button(QStringLiteral("PriorItemButton"), QStringLiteral("<"), this);
    m_nextItem = button(QStringLiteral("NextItemButton"), QStringLiteral(">"), this);
    m_itemCounter = new QLabel(this);
    m_itemCounter->setObjectName(QStringLiteral("ItemCounterLabel"));
    m_itemCounter->setAlignment(Qt::AlignCenter);
    // Minimum width from the widest expected counter text keeps the label, and the arrows beside
    // it, from shifting while browsing.
    m_itemCounter->setMinimumWidth(m_itemCounter->fontMetrics().horizontalAdvance(QStringLiteral("000 of 000 PSNs")));
    m_apios = numberBox(QStringLiteral("APIOCountEdit"), this);
    // Read-only: the APIO count is only shown, filled by showItem from the selection.
    m_apios->setReadOnly(true);
    auto* items = new QHBoxLayout;
    items->addWidget(m_priorItem);
    items->addWidget(m_itemCounter);
    items->addWidget(m_nextItem);
    items->addStretch();
    items->addWidget(new QLabel(QStringLiteral("No. of APIOs:"), this));
    items->addWidget(m_apios);

    // Overpack browsing.
    m_priorOverpack = button(QStringLiteral("PriorOverpackButton"), QStringLiteral("<"), this);
    m_nextOverpack = button(QStringLiteral("NextOverpackButton"), QStringLiteral(">"), this);
    m_overpackCounter = new QLabel(this);
    m_overpackCounter->setObjectName(QStringLiteral("OverpackCounterLabel"));
    m_overpackCounter->setAlignment(Qt::AlignCenter);
    m_overpackCounter->setMinimumWidth(m_overpackCounter->fontMetrics().horizontalAdvance(QStringLiteral("000 of 000 overpacks")));
    m_overpacks = numberBox(QStringLiteral("OverpackCountEdit"), this);
    m_overpacks->setReadOnly(true);
    auto* overpacks = new QHBoxLayout;
    overpacks->addWidget(m_priorOverpack);
    overpacks->addWidget(m_overpackCounter);
    overpacks->addWidget(m_nextOverpack);
    overpacks->addStretch();
    overpacks->addWidget(new QLabel(QStringLiteral("No. of Overpacks:"), this));
    overpacks->addWidget(m_overpacks);

    auto* psnGroup = new QGroupBox(QStringLiteral("PSN"), this);
    auto* psnLayout = new QVBoxLayout(psnGroup);
    psnLayout->addWidget(m_psn);
    psnLayout->addLayout(items);
    auto* overpackGroup = new QGroupBox(QStringLiteral("Overpack"), this);
    auto* overpackLayout = new QVBoxLayout(overpackGroup);
    overpackLayout->addWidget(m_overpack);
    overpackLayout->addLayout(overpacks);

    auto* addresses = new QHBoxLayout;
    // Shipper and consignee are read once here and are read-only; browsing items does not change
    // them.
    addresses->addWidget(framed(QStringLiteral("Shipper"), textBox(QStringLiteral("ShipperMemo"), m_selection.shipper(), true, this), this));
    addresses->addWidget(framed(QStringLiteral("Consignee"), textBox(QStringLiteral("ConsigneeMemo"), m_selection.consignee(), true, this), this));
    auto* texts = new QHBoxLayout;
    texts->addWidget(psnGroup);
    texts->addWidget(overpackGroup);

    // Copies.
    m_fourInch = numberBox(QStringLiteral("FourInchCopies"), this);
    m_sevenInch = numberBox(QStringLiteral("SevenInchCopies"), this);
    // Copy counts start from the selection's stored text and are copied back into it before each
    // print.
    m_fourInch->setText(m_selection.fourInchCopies);
    m_sevenInch->setText(m_selection.sevenInchCopies);

    // Indexed by the button number b in the loop below, so the entries must follow the order of
    // Selection::Button up to ButtonCount. "&&" shows a single ampersand, since a lone "&" marks a
    // Qt mnemonic.
    const std::pair<const char*, const char*> captions[] = {
        {"PrintAddressButton", "Print This Address Label"},
        {"PrintPSNButton", "Print This PSN Label"},
        {"PrintOPButton", "Print This OP Label"},
        {"PrintCombinedButton", "Print This Combined Address && PSN Label"},
        {"PrintAllCombinedButton", "Print All Combined Address && PSN Labels"},
        {"PrintAllPackagesButton", "Print All Package PSN && Address Labels"},
        {"PrintAllOPSetsButton", "Print All Address OP, PSN OP and OP Labels"},
        {"PrintAllOPButton", "Print All OP Labels"},
        {"PrintAllPSNOPButton", "Print All PSN OP Labels"},
        {"PrintAllAddressOPButton", "Print All Address OP Labels"},
    };
    for (int b = 0; b < Selection::ButtonCount; ++b) {
        m_buttons[b] = button(QString::fromLatin1(captions[b].first), QString::fromLatin1(captions[b].second), this);
        // The typed copies go into the selection before print so the print uses them, and are
        // written back afterwards so the fields show what the selection holds after printing.
        connect(m_buttons[b], &QPushButton::clicked, this, [this, b] {
            m_selection.fourInchCopies = m_fourInch->text();
            m_selection.sevenInchCopies = m_sevenInch->text();
            // m_destination is whatever setDestination last set, or a default LabelDestination
            // before that; the outcome line names it.
            label_widgets::showPrintOutcome(m_outcome, m_selection.print(Selection::Button(b), m_env), m_destination);
            m_fourInch->setText(m_selection.fourInchCopies);
            m_sevenInch->setText(m_selection.sevenInchCopies);
        });
    }

    auto* fourInch = new QGroupBox(QStringLiteral("4\" Labels"), this);
    auto* fourLayout = new QGridLayout(fourInch);
    fourLayout->addWidget(new QLabel(QStringLiteral("4\" Package Labels: "), this), 0, 0);
    fourLayout->addWidget(new QLabel(QStringLiteral("Copies:"), this), 0, 1, Qt::AlignRight);
    fourLayout->addWidget(m_fourInch, 0, 2);
    // The 4" group gets the single-package, package and overpack buttons; the combined buttons go
    // in the 7" group below.
    fourLayout->addWidget(m_buttons[Selection::PrintThisAddress], 1, 0, 1, 3);
    fourLayout->addWidget(m_buttons[Selection::PrintThisPsn], 2, 0, 1, 3);
    fourLayout->addWidget(m_buttons[Selection::PrintThisOverpack], 3, 0, 1, 3);
    fourLayout->addWidget(m_buttons[Selection::PrintAllPackages], 4, 0, 1, 3);
    fourLayout->addWidget(m_buttons[Selection::PrintAllOverpackSets], 5, 0, 1, 3);
    fourLayout->addWidget(m_buttons[Selection::PrintAllOverpacks], 6, 0, 1, 3);
    fourLayout->addWidget(m_buttons[Selection::PrintAllOverpackPsns], 7, 0, 1, 3);
    fourLayout->addWidget(m_buttons[Selection::PrintAllOverpackAddresses], 8, 0, 1, 3);

    auto* sevenInch = new QGroupBox(QStringLiteral("7\" Labels"), this);
    auto* sevenLayout = new QGridLayout(sevenInch);
    sevenLayout->addWidget(new QLabel(QStringLiteral("7\" Package Labels:"), this), 0, 0);
    sevenLayout->addWidget(new QLabel(QStringLiteral("Copies:"), this), 0, 1, Qt::AlignRight);
    sevenLayout->addWidget(m_sevenInch, 0, 2);
    sevenLayout->addWidget(m_buttons[Selection::PrintThisCombined], 1, 0, 1, 3);
    sevenLayout->addWidget(m_buttons[Selection::PrintAllCombined], 2, 0, 1, 3);
    // The stretch row pushes the note to the bottom of the 7" group, level with the end of the
    // longer 4" group.
    sevenLayout->setRowStretch(3, 1);
    sevenLayout->addWidget(note, 4, 0, 1, 3);

    auto* printing = new QHBoxLayout;
    printing->addWidget(fourInch);
    printing->addWidget(sevenInch);

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // Stretch factors 2 and 3 give the address boxes two fifths and the PSN/overpack texts three
    // fifths of any extra height.
    layout->addLayout(addresses, 2);
    layout->addLayout(texts, 3);
    layout->addLayout(printing);
    m_outcome = label_widgets::printOutcomeLabel(this);
    layout->addWidget(m_outcome);
    layout->addWidget(close);
    resizeToFit(this, QSize(900, 760));

    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The selection moves first, then the panes repaint from it; showItem also repaints the
    // overpack, since that depends on the item.
    connect(m_priorItem, &QPushButton::clicked, this, [this] { m_selection.priorItem(); showItem(); });
    connect(m_nextItem, &QPushButton::clicked, this, [this] { m_selection.nextItem(); showItem(); });
    connect(m_priorOverpack, &QPushButton::clicked, this, [this] { m_selection.priorOverpack(); showOverpack(); });
    connect(m_nextOverpack, &QPushButton::clicked, this, [this] { m_selection.nextOverpack(); showOverpack(); });
    // showItem and showOverpack call setPlainText, which emits textChanged; without the m_showing
    // check the repaint would be written back into the selection as an edit.
    connect(m_psn, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        m_selection.setPsnText(m_psn->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        // The buttons are refreshed after an edit because the selection decides per button whether
        // it is enabled, and that can depend on the text.
        showButtons();
    });
    connect(m_overpack, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        m_selection.setOverpackText(m_overpack->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        showButtons();
    });
    // Leaving a copies field whose text is not a number sets it to 1.
    for (QLineEdit* copies : {m_fourInch, m_sevenInch})
        connect(copies, &QLineEdit::editingFinished, this, [copies] {
            // copiesOf rewrites text in place; per the comment above, "abc" becomes "1". setText
            // runs only on a change so a valid entry is left untouched.
            QString text = copies->text();
            Selection::copiesOf(text);
            if (text != copies->text())
                copies->setText(text);
        });
    showItem();
}

// Repaints everything that depends on the current item, then the overpack part through
// showOverpack, which ends by refreshing the buttons.
void LabelPrintDialog::showItem()
{
    m_showing = true;
    m_psn->setPlainText(QString(m_selection.psnText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_showing = false;
    m_itemCounter->setText(m_selection.itemCounterText());
    // With 3 items and current 2, prior is enabled (2 > 0) and next is disabled (3 < 3 fails).
    m_priorItem->setEnabled(m_selection.current() > 0);
    m_nextItem->setEnabled(m_selection.current() + 1 < m_selection.itemCount());
    m_apios->setText(QString::number(m_selection.allPackedInOnes()));
    // The APIO count is enabled only when the item is all packed in one.
    m_apios->setEnabled(m_selection.isAllPackedInOne());
    m_overpacks->setText(m_selection.overpackTotalText());
    const bool overpack = m_selection.inOverpack();
    // All overpack controls follow inOverpack, so an item outside an overpack greys out the
    // overpack text, arrows, counter and total.
    for (QWidget* control : std::initializer_list<QWidget*>{m_overpack, m_priorOverpack, m_nextOverpack, m_overpackCounter, m_overpacks})
        control->setEnabled(overpack);
    showOverpack();
}

void LabelPrintDialog::showOverpack()
{
    m_showing = true;
    m_overpack->setPlainText(QString(m_selection.overpackText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_showing = false;
    m_overpackCounter->setText(m_selection.overpackCounterText());
    showButtons();
}

// Each button's enabled state is asked of the selection; the dialog holds no rule of its own.
void LabelPrintDialog::showButtons()
{
    for (int b = 0; b < Selection::ButtonCount; ++b)
        m_buttons[b]->setEnabled(m_selection.enabled(Selection::Button(b)));
}

// The text currently on the outcome line, which showPrintOutcome sets after each print.
QString LabelPrintDialog::printOutcome() const
{
    return m_outcome->text();
}

} // namespace vantrel::ui
