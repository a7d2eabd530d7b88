/*
 * Shows the emergency contact text about to be printed in an editable field, with Continue and
 * Cancel. contactInfoToPrint then picks the typed text or the stored one from the dialog's result.
 */
#include "ui/companies/contact_info_dialog.h"
#include "ui/shell/window_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

ContactInfoDialog::ContactInfoDialog(const QString& contactInfo, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Emergency Contact Info"));
    auto* text = new QLabel(QStringLiteral("The following Emergency Contact Information will appear on the shipper's "
                                           "declaration.  If you wish to substitute other contact information, type "
                                           "it in below."),
                            this);
    text->setWordWrap(true);
    m_edit = new QLineEdit(contactInfo, this);
    m_edit->setObjectName(QStringLiteral("InfoEdit"));
    m_continue = new QPushButton(QStringLiteral("Continue"), this);
    m_continue->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_continue);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    // The field takes the focus, so the user can type at once.
    m_edit->setFocus();
    resizeToFit(this, QSize(420, 150));
}

QString ContactInfoDialog::contactInfo() const
{
    return m_edit->text();
}

QString contactInfoToPrint(const QString& stored, int dialogResult, const QString& typed)
{
    // Any result other than Accepted, such as Cancel or Escape, keeps the stored text. Example:
    // with stored "A" and typed "B", Accepted gives "B" and Rejected gives "A".
    return dialogResult == QDialog::Accepted ? typed : stored;
}

} // namespace vantrel::ui
