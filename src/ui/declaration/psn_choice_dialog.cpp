/*
 * Asks for the proper shipping name of a goods line. The dialog shows the table text in bold and
 * selectable, offers an editable combo filled with the proposals, and accepts on OK only a name
 * that is non-empty after trimming. Ask builds the dialog on the stack, runs it modally and
 * returns the name, or nullopt. OK's enabling follows every edit through updateControls.
 */
#include "ui/declaration/psn_choice_dialog.h"

#include "core/declaration/psn_choice.h"
#include "ui/shell/window_fit.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

PsnChoiceDialog::PsnChoiceDialog(const QString& tableText, const QStringList& proposals, int maxLength,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(declaration::kPsnChoiceCaption);
    auto* tableCaption = new QLabel(QStringLiteral("Table text:"), this);
    m_tableText = new QLabel(tableText, this);
    m_tableText->setObjectName(QStringLiteral("TableText"));
    m_tableText->setWordWrap(true);
    m_tableText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tableText->setFrameShape(QFrame::StyledPanel);
    m_tableText->setMargin(4);
    QFont bold = m_tableText->font();
    bold.setBold(true);
    m_tableText->setFont(bold);

    auto* prompt = new QLabel(QStringLiteral("The table gives more than one name here, or descriptive text with the "
                                             "name. Choose the proper shipping name to print on the declaration, or "
                                             "type words of the table text."),
                              this);
    prompt->setWordWrap(true);
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("PsnCombo"));
    m_name->setEditable(true);
    // Typed text becomes the answer but is not added to the list.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->addItems(proposals);
    // Typed names are limited to what the line's column takes, 750 characters by default.
    m_name->lineEdit()->setMaxLength(maxLength);
    m_name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_name->setMinimumContentsLength(30);
    auto* nameLabel = new QLabel(QStringLiteral("&Name to print:"), this);
    nameLabel->setBuddy(m_name);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // A name that is empty after trimming, such as three spaces, never accepts.
        if (!name().isEmpty())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the name box is OK at once: the editable box would take the
    // first Enter for itself and leave the dialog waiting for a second.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, m_ok, &QPushButton::click);
    connect(m_name, &QComboBox::editTextChanged, this, &PsnChoiceDialog::updateControls);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tableCaption);
    layout->addWidget(m_tableText);
    layout->addSpacing(6);
    layout->addWidget(prompt);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addStretch();
    layout->addLayout(buttons);
    m_name->setFocus();
    // Sets OK's first state. With proposals the first one is current and OK is enabled; with none
    // the box is empty and OK is disabled.
    updateControls();
    // Asks resizeToFit for 480 pixels wide and the layout's own height.
    resizeToFit(this, QSize(480, sizeHint().height()));
}

std::optional<QString> PsnChoiceDialog::Ask(QWidget* parent, const QString& tableText, const QStringList& proposals,
                                            int maxLength)
{
    PsnChoiceDialog dialog(tableText, proposals, maxLength, parent);
    // Cancel, Escape and closing the dialog all reject, which gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.name();
}

QString PsnChoiceDialog::name() const
{
    // The typed text or the chosen proposal: "  Acetone " gives "Acetone".
    return m_name->currentText().trimmed();
}

void PsnChoiceDialog::updateControls()
{
    m_ok->setEnabled(!name().isEmpty());
}

} // namespace vantrel::ui
