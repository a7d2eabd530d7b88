/*
 * Lists the companies of the customer connection by name, each item carrying its company ID, and
 * lets the user choose where a contact moves. chosenCompany reads the ID of the current item.
 */
#include "ui/companies/move_contact_form.h"

#include "core/companies/company_queries.h"
#include "ui/shell/window_fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui {

MoveContactDialog::MoveContactDialog(data::Connection& customer, const QString& contactName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Move Contact to New Company"));
    // The contact's name follows the question on a line of its own.
    auto* text = new QLabel(QStringLiteral("Select the company (shipper/consignee) to which you wiah to transfer this "
                                           "contact:  \n")
                                + contactName,
                            this);
    auto* caption = new QLabel(QStringLiteral("Shipper/Consignee"), this);
    m_companies = new QListWidget(this);
    for (const companies::CompanyName& company : companies::ReadCompanyNames(customer)) {
        auto* item = new QListWidgetItem(company.name, m_companies);
        // The ID stored under UserRole is what chosenCompany returns.
        item->setData(Qt::UserRole, company.id);
    }
    m_move = new QPushButton(QStringLiteral("Move"), this);
    m_move->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_move, &QPushButton::clicked, this, [this] {
        // Move accepts only when the current item has an ID above zero. With nothing chosen, the
        // click does nothing.
        if (chosenCompany() > 0)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click accepts directly, without the ID check that Move makes.
    connect(m_companies, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_move);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(caption);
    layout->addWidget(m_companies);
    layout->addLayout(buttons);
    resizeToFit(this, QSize(400, 360));
}

int MoveContactDialog::chosenCompany() const
{
    const QListWidgetItem* item = m_companies->currentItem();
    // With no current item the result is 0, and the same happens for data that does not convert to
    // an int.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace vantrel::ui
