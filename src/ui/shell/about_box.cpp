/*
 * Builds a fixed about dialog, with the splash icon on the left and, on the right, labels for the
 * product name, version, comments and legal notice taken from app_info. Its one OK button accepts
 * and closes the dialog.
 */
#include "ui/shell/about_box.h"

#include "core/base/app_info.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    auto* icon = new QLabel(this);
    // The SVG resource is rendered at 96 by 55 pixels.
    icon->setPixmap(QIcon(QStringLiteral(":/ui/splash.svg")).pixmap(96, 55));

    m_productName = new QLabel(QStringLiteral("Product Name:  ") + kProductName, this);
    m_version = new QLabel(QStringLiteral("Version:  ") + productVersion(), this);
    m_comments = new QLabel(QStringLiteral("Comments:  ") + kProductComments, this);
    m_comments->setWordWrap(true);
    m_copyright = new QLabel(kLegalNotice, this);
    m_copyright->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    for (QLabel* label : {m_productName, m_version, m_comments, m_copyright})
        texts->addWidget(label);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK is the default button, so Enter closes the dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

} // namespace vantrel::ui
