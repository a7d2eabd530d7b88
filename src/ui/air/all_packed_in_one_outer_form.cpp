/*
 * A modal dialog asks for the outer packaging of an all-packed-in-one and, optionally, how many
 * such packages there are. Either a combo of offered packagings or a free text edit is created,
 * never both, and outerPackaging reads whichever exists. Every text edit, selection or toggle
 * calls updateControls. updateControls enables OK only while choice(), which delegates to
 * OuterPackagingChoiceOf, yields a value. OK checks choice() again before it accepts the dialog.
 */
#include "ui/air/all_packed_in_one_outer_form.h"

#include "core/air/group_dialog_rules.h"
#include "ui/shell/window_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vantrel::ui {

AllPackedInOneOuterDialog::AllPackedInOneOuterDialog(const QStringList& offered, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("All-Packed-In-One Outer Packaging"));
    auto* text = new QLabel(QStringLiteral("Select outer packaging for the all packed in one"), this);
    QWidget* outer = nullptr;
    // From here on exactly one of m_outerEdit and m_outerCombo is non-null, and outerPackaging
    // depends on that.
    if (offered.isEmpty()) {
        m_outerEdit = new QLineEdit(this);
        m_outerEdit->setObjectName(QStringLiteral("OuterEdit"));
        connect(m_outerEdit, &QLineEdit::textChanged, this, &AllPackedInOneOuterDialog::updateControls);
        outer = m_outerEdit;
    } else {
        m_outerCombo = new QComboBox(this);
        m_outerCombo->setObjectName(QStringLiteral("OuterCombo"));
        m_outerCombo->addItems(offered);
        // With index -1, outerPackaging returns an empty string rather than the first item's text.
        m_outerCombo->setCurrentIndex(-1);   // nothing chosen until the user chooses
        connect(m_outerCombo, &QComboBox::currentIndexChanged, this, &AllPackedInOneOuterDialog::updateControls);
        outer = m_outerCombo;
    }
    text->setBuddy(outer);

    m_multiple = new QCheckBox(QStringLiteral("Multiple Packages"), this);
    m_multiple->setObjectName(QStringLiteral("MultipleCheck"));
    m_howMany = new QLineEdit(this);
    m_howMany->setObjectName(QStringLiteral("HowManyEdit"));
    m_howMany->setMaxLength(air::kGroupCountDigits);
    m_howMany->setMaximumWidth(80);
    // Only up to six digits can be typed, but an empty box is still allowed. Whether an empty or
    // zero count is acceptable is left to OuterPackagingChoiceOf.
    m_howMany->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_howMany));
    auto* howManyLabel = new QLabel(QStringLiteral("How Many?"), this);
    howManyLabel->setBuddy(m_howMany);
    // Ticking or unticking enables the label here and the count edit in updateControls. It also
    // re-evaluates OK, because choice() receives the new multiple flag.
    connect(m_multiple, &QCheckBox::toggled, this, [this, howManyLabel](bool ticked) {
        howManyLabel->setEnabled(ticked);
        updateControls();
        if (ticked)
            m_howMany->setFocus();
    });
    connect(m_howMany, &QLineEdit::textChanged, this, &AllPackedInOneOuterDialog::updateControls);
    howManyLabel->setEnabled(false);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // The dialog accepts only if choice() has a value at the moment of the click.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (choice())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(outer);
    auto* count = new QHBoxLayout;
    count->addWidget(m_multiple);
    count->addSpacing(16);
    count->addWidget(howManyLabel);
    count->addWidget(m_howMany);
    count->addStretch();
    layout->addLayout(count);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    outer->setFocus();
    // Sets the starting enabled state of the count edit and OK before the dialog is shown.
    updateControls();
    resizeToFit(this, QSize(380, sizeHint().height()));
}

QString AllPackedInOneOuterDialog::outerPackaging() const
{
    // When the combo's index is -1, an empty string is returned instead of any item text.
    if (m_outerCombo)
        return m_outerCombo->currentIndex() < 0 ? QString() : m_outerCombo->currentText();
    return m_outerEdit->text();
}

std::optional<air::OuterPackagingChoice> AllPackedInOneOuterDialog::choice() const
{
    return air::OuterPackagingChoiceOf(outerPackaging(), m_multiple->isChecked(), m_howMany->text());
}

void AllPackedInOneOuterDialog::updateControls()
{
    // The count edit is enabled only while "Multiple Packages" is ticked; its text is still passed
    // to choice() either way.
    m_howMany->setEnabled(m_multiple->isChecked());
    m_ok->setEnabled(choice().has_value());
}

} // namespace vantrel::ui
