/*
 * The "Overpack Details" dialog, with its boxes filled from an OverpackDetailsStart. Apply gathers
 * the boxes through entry(), asks the composer for a preview, and writes the composed description
 * into the preview box. Only a successful Apply enables Commit. A later edit to the count, the
 * autonumber start or the preview text disables Commit again through invalidate. Commit asks the
 * composer to store the result and accepts the dialog when the composer returns true. Exceptions
 * from the composer are shown as error messages through the prompter, and the dialog stays open.
 */
#include "ui/air/overpack_detail_form.h"

#include "core/air/group_dialog_rules.h"
#include "core/air/overpack.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

// An Error supplies its own message text. Any other std::exception falls back to what(), decoded
// with the local 8-bit encoding.
void showError(Prompter& prompter, const std::exception& e)
{
    Message message;
    message.kind = MessageKind::Error;
    if (const auto* error = dynamic_cast<const Error*>(&e))
        message.text = error->message();
    else
        message.text = QString::fromLocal8Bit(e.what());
    prompter.prompt(message);
}

} // namespace

OverpackDetailDialog::OverpackDetailDialog(const air::OverpackDetailsStart& start, air::OverpackComposer& composer,
                                         Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_composer(composer),
      m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("Overpack Details"));

    m_count = new QLineEdit(QString::number(start.numberOfOverpacks), this);
    m_count->setObjectName(QStringLiteral("NumberOfOverpacksEdit"));
    m_count->setMaxLength(air::kGroupCountDigits);
    // The count edit allows only up to six digits. The autonumber start edit below has no
    // validator, and its text reaches the composer as typed.
    m_count->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_count));
    m_count->setMaximumWidth(90);
    m_start = new QLineEdit(QString::number(start.autonumberStart), this);
    m_start->setObjectName(QStringLiteral("AutonumberStartEdit"));
    m_start->setMaximumWidth(90);
    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Number of Overpacks:"), m_count);
    numbers->addRow(QStringLiteral("Autonumber Starting At:"), m_start);

    m_multiple = new QCheckBox(QStringLiteral("Will multiple overpacks be used?"), this);
    m_multiple->setObjectName(QStringLiteral("MultipleCheck"));
    m_multiple->setChecked(start.multipleOverpacks);
    m_multiple->setEnabled(start.multipleEnabled);
    m_totalNet = new QCheckBox(QStringLiteral("Use \"Total Net Quanity\"?"), this);
    m_totalNet->setObjectName(QStringLiteral("TotalNetCheck"));
    m_totalNet->setChecked(start.useTotalNetQuantity);
    m_manual = new QCheckBox(QStringLiteral("Manually edit overpack desc."), this);
    m_manual->setObjectName(QStringLiteral("ManualCheck"));

    m_preview = new QPlainTextEdit(start.description, this);
    m_preview->setObjectName(QStringLiteral("PreviewEdit"));
    m_preview->setReadOnly(true);
    // The preview box is at least five text lines tall, plus some padding.
    m_preview->setMinimumSize(340, 5 * m_preview->fontMetrics().lineSpacing() + 12);

    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_apply->setObjectName(QStringLiteral("ApplyButton"));
    m_apply->setDefault(true);
    m_commit = new QPushButton(QStringLiteral("&Commit"), this);
    m_commit->setObjectName(QStringLiteral("CommitButton"));
    // Commit starts disabled because nothing has been applied yet.
    m_commit->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(m_apply, &QPushButton::clicked, this, &OverpackDetailDialog::Apply);
    connect(m_commit, &QPushButton::clicked, this, &OverpackDetailDialog::Commit);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // What Commit would store is what the last Apply composed from these boxes.
    connect(m_count, &QLineEdit::textChanged, this, &OverpackDetailDialog::invalidate);
    connect(m_start, &QLineEdit::textChanged, this, &OverpackDetailDialog::invalidate);
    // The preview's textChanged signal also fires when Apply writes the composed text.
    // m_showingPreview suppresses invalidate for that write, so only the user's own edits disable
    // Commit.
    connect(m_preview, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showingPreview)
            invalidate();
    });
    // The preview can be edited only while Manual is ticked. Toggling any of the checkboxes does
    // not by itself disable Commit.
    connect(m_manual, &QCheckBox::toggled, this, [this](bool manual) { m_preview->setReadOnly(!manual); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addWidget(m_multiple);
    layout->addWidget(m_totalNet);
    layout->addWidget(m_manual);
    layout->addWidget(m_preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_commit);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_count->setFocus();
    m_count->selectAll();
}

air::OverpackDetailsEntry OverpackDetailDialog::entry() const
{
    air::OverpackDetailsEntry e;
    e.numberOfOverpacks = m_count->text();
    e.autonumberStart = m_start->text();
    e.multipleOverpacks = m_multiple->isChecked();
    e.useTotalNetQuantity = m_totalNet->isChecked();
    e.manualDescription = m_manual->isChecked();
    // The preview text is taken only when Manual is ticked; otherwise manualText keeps its default
    // value.
    if (m_manual->isChecked()) {
        // Lines of a declaration's texts break with CR LF.
        e.manualText = m_preview->toPlainText();
        // CR LF is first reduced to LF, so existing pairs are not doubled, and then every LF
        // becomes CR LF. For example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
        e.manualText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        e.manualText.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return e;
}

bool OverpackDetailDialog::useTotalNetQuantity() const
{
    return m_totalNet->isChecked();
}

bool OverpackDetailDialog::Apply()
{
    // Commit is disabled first, so a compose that throws or returns nothing leaves it disabled.
    m_commit->setEnabled(false);
    std::optional<air::OverpackComposer::Preview> preview;
    try {
        preview = m_composer.Apply(entry());
    } catch (const std::exception& e) {
        showError(m_prompter, e);
        return false;
    }
    // A nullopt means the composer declined without throwing; no message is shown here and Commit
    // stays disabled.
    if (!preview)
        return false;
    {
        // The rollback restores m_showingPreview to false at the end of this block, even if an
        // exception passes through it.
        QScopedValueRollback showing(m_showingPreview, true);
        // The write is skipped when the preview already holds the composed text.
        if (m_preview->toPlainText() != preview->description)
            m_preview->setPlainText(preview->description);
    }
    m_commit->setEnabled(true);
    m_commit->setFocus();
    return true;
}

void OverpackDetailDialog::Commit()
{
    // Commit is a public method and can be called directly, so it checks the same flag that gates
    // the button.
    if (!m_commit->isEnabled())
        return;
    try {
        // If the composer's Commit returns false, the dialog stays open and no message is shown
        // here.
        if (m_composer.Commit())
            accept();
    } catch (const std::exception& e) {
        showError(m_prompter, e);
    }
}

void OverpackDetailDialog::invalidate()
{
    m_commit->setEnabled(false);
}

} // namespace vantrel::ui
