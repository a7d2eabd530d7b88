/*
 * Edits the customer reference types in place. A record set opened on the customer connection
 * feeds a one-column table model whose selection is linked to the grid. The "+" button appends a
 * row and opens its cell for editing. OK and Cancel both run finish, which commits an open cell
 * editor, posts a pending edit and closes as accepted. Errors from the model, from appending and
 * from posting are shown through the prompter.
 */
#include "ui/companies/cust_ref_types_dialog.h"

#include "core/companies/company_columns.h"
#include "core/companies/cust_ref_types.h"
#include "core/data/record_set.h"
#include "ui/data/record_table_model.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "ui/shell/window_fit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

CustomerReferenceTypesDialog::CustomerReferenceTypesDialog(data::Connection& customer, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("Customer Reference Types"));
    m_types = companies::MakeCustRefTypesSet(customer);
    // The set is opened here, before the model and the grid are built on it.
    m_types->open();
    m_model = new RecordTableModel(*m_types, this);
    m_model->addColumn(companies::CustRefTypeColumn::CustRefType, QStringLiteral("Customer Reference Type"));
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_model->linkSelection(m_grid->selectionModel());
    // Model errors, such as a rejected cell value, go to the prompter instead of being lost.
    connect(m_model, &RecordTableModel::errorOccurred, this, [this](const QString& message) { m_prompter.ShowInfo(message); });

    m_append = new QPushButton(QStringLiteral("+"), this);
    m_append->setToolTip(QStringLiteral("Add a reference type"));
    connect(m_append, &QPushButton::clicked, this, [this] {
        try {
            m_types->append();
            // The cell opened is column 0 of the set's current row after the append.
            m_grid->edit(m_model->index(m_types->currentIndex(), 0));
        } catch (const Error& error) {
            m_prompter.ShowInfo(error.message());
        }
    });
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_ok, &QPushButton::clicked, this, &CustomerReferenceTypesDialog::finish);
    connect(m_cancel, &QPushButton::clicked, this, &CustomerReferenceTypesDialog::finish);

    auto* navigator = new QHBoxLayout;
    navigator->addWidget(m_append);
    navigator->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resizeToFit(this, QSize(320, 300));
}

// Defined here rather than in the header, because unique_ptr needs the complete RecordSet, which
// the header only forward-declares.
CustomerReferenceTypesDialog::~CustomerReferenceTypesDialog() = default;

void CustomerReferenceTypesDialog::finish()
{
    // Moving the focus out of an open cell editor commits what was typed.
    if (QWidget* focused = QApplication::focusWidget(); focused && m_grid->isAncestorOf(focused))
        m_ok->setFocus();
    try {
        // A post happens only while the set is editing. In browse state the dialog closes at once.
        if (m_types->isEditing())
            m_types->post();
    } catch (const Error& error) {
        m_prompter.ShowInfo(error.message());
        // Returning here skips done(), so the dialog stays open with the row as it was typed.
        return;
    }
    done(QDialog::Accepted);
}

} // namespace vantrel::ui
