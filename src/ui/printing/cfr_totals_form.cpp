/*
 * Shows the package and weight totals computed for a road declaration in two editable boxes before
 * it prints. OK passes the typed texts to the caller's check, and when the check returns a message
 * the dialog warns and stays open. Ask runs the dialog modally and returns the typed texts on OK
 * or the computed ones on Cancel.
 */
#include "ui/printing/cfr_totals_form.h"

#include "core/base/prompter.h"
#include "ui/shell/window_fit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

RoadTotalsDialog::RoadTotalsDialog(const printing::TotalsTexts& computed, printing::TotalsCheck check, Prompter* prompter,
                               QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_check(std::move(check)), m_prompter(prompter)
{
    setObjectName(QStringLiteral("CFRTotalsForm"));
    setWindowTitle(QStringLiteral("Verify Totals on CFR Shipper's Declaration"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("The following two totals have been deduced from the contents of the \"No. of "
                                           "Units & Container Type\" and \"Gross Weight\" columns.  To alter them, "
                                           "simply type the new values into the fields below."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    // The boxes start with the computed texts, so OK without edits returns them unchanged.
    m_packages = new QLineEdit(computed.packages, this);
    m_packages->setObjectName(QStringLiteral("TotalPackageCount"));
    m_weight = new QLineEdit(computed.weight, this);
    m_weight->setObjectName(QStringLiteral("TotalGrossWeight"));
    form->addRow(QStringLiteral("Total Packages"), m_packages);
    form->addRow(QStringLiteral("Total Weight"), m_weight);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Connecting to QDialog::accept still reaches the override below through virtual dispatch, so
    // both OK and Enter pass through the check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_packages->setFocus();
    resizeToFit(this, QSize(420, sizeHint().height()));
}

printing::TotalsTexts RoadTotalsDialog::totals() const
{
    return {m_packages->text(), m_weight->text()};
}

void RoadTotalsDialog::accept()
{
    // With no prompter or no check, any text is accepted; a returned message is shown as a warning
    // and the dialog stays open.
    if (m_prompter && m_check)
        if (const std::optional<QString> refusal = m_check(totals())) {
            m_prompter->ShowWarning(*refusal);
            return;
        }
    QDialog::accept();
}

printing::TotalsTexts RoadTotalsDialog::Ask(QWidget* parent, const printing::TotalsTexts& computed,
                                          const printing::TotalsCheck& check, Prompter& prompter)
{
    RoadTotalsDialog form(computed, check, &prompter, parent);
    // Cancel or closing the window discards the edits and returns computed.
    return form.exec() == QDialog::Accepted ? form.totals() : computed;
}

} // namespace vantrel::ui
