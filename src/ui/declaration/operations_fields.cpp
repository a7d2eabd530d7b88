/*
 * Adds three rows to a declaration panel's form: VTL number, customer reference and customer
 * reference type. Each row is bound to a header column through FieldBinding, and binding errors
 * are shown through the prompter. The type combo is filled from the customer's reference types,
 * with a parallel list of ids, and its binding is rebuilt every time the list is reloaded, for
 * example after the types dialog is accepted. Outside operations mode the rows are built and bound
 * all the same, then hidden.
 */
#include "ui/declaration/operations_fields.h"

#include "core/companies/cust_ref_types.h"
#include "core/declaration/declaration.h"
#include "core/declaration/header_columns.h"
#include "ui/companies/cust_ref_types_dialog.h"
#include "ui/data/field_binding.h"
#include "ui/declaration/header_width.h"
#include "ui/shell/error_guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel::ui {

using declaration::HeaderColumn::CustRef;
using declaration::HeaderColumn::CustRefTypeID;
using declaration::HeaderColumn::VTLNumber;

OperationsFields::OperationsFields(declaration::Declaration& declaration, QFormLayout* form, QWidget* panel,
                                   bool operationsMode, Prompter& prompter)
    : QObject(panel), m_declaration(declaration), m_prompter(prompter)
{
    QList<QWidget*> widgets;
    // Each row's label is the buddy of its field, so the label's mnemonic focuses the field; both
    // widgets are collected so they can be hidden together.
    const auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, panel);
        label->setBuddy(field);
        form->addRow(label, field);
        widgets << label << field;
    };
    // The binding object is not kept; only its error signal is connected.
    const auto bind = [&](QLineEdit* edit, const QString& column) {
        edit->setObjectName(column + QStringLiteral("Edit"));
        connect(new FieldBinding(m_declaration.header(), column, edit), &FieldBinding::errorOccurred, this,
                [this](const QString& text) { showErrorText(m_prompter, text); });
    };
    m_vtlNumber = new QLineEdit(panel);
    // The validator accepts 0 through the largest int, so a typed number always fits an int.
    m_vtlNumber->setValidator(new QIntValidator(0, 2147483647, m_vtlNumber));
    bind(m_vtlNumber, VTLNumber);
    row(QStringLiteral("VTL Number:"), m_vtlNumber);
    m_custRef = new QLineEdit(panel);
    bind(m_custRef, CustRef);
    limitToHeaderColumn(m_custRef, m_declaration.kind(), CustRef);
    row(QStringLiteral("Customer Ref."), m_custRef);
    auto* typeRow = new QWidget(panel);
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    m_custRefType = new QComboBox(typeRow);
    m_custRefType->setObjectName(QStringLiteral("CustRefTypeCombo"));
    m_custRefTypeButton = new QPushButton(QStringLiteral("..."), typeRow);
    m_custRefTypeButton->setObjectName(QStringLiteral("CustRefTypeButton"));
    m_custRefTypeButton->setMaximumWidth(32);
    // After OK in the types dialog, the list is read again and dropped down so a type can be
    // picked at once.
    connect(m_custRefTypeButton, &QPushButton::clicked, this, [this, panel] {
        CustomerReferenceTypesDialog dialog(m_declaration.customer(), m_prompter, panel);
        if (dialog.exec() == QDialog::Accepted)
            reloadCustRefTypes(true);
    });
    typeLayout->addWidget(m_custRefType, 1);
    typeLayout->addWidget(m_custRefTypeButton);
    widgets << m_custRefType << m_custRefTypeButton;
    row(QStringLiteral("Cust. Ref. Type  "), typeRow);
    reloadCustRefTypes(false);
    // The widgets list includes the type row's container and its combo and button, so the whole
    // row disappears.
    if (!operationsMode)
        for (QWidget* widget : widgets)
            widget->hide();
}

QWidget* OperationsFields::field(const QString& column) const
{
    if (column == VTLNumber)
        return m_vtlNumber;
    if (column == CustRef)
        return m_custRef;
    if (column == CustRefTypeID)
        return m_custRefType;
    return nullptr;
}

void OperationsFields::reloadCustRefTypes(bool dropDown)
{
    // The old binding is deleted before the combo is cleared and refilled, so only the new
    // binding, made with the new id list, is attached to it.
    delete m_custRefTypeBinding;
    m_custRefTypeBinding = nullptr;
    m_custRefType->clear();
    QVariantList ids;
    // If the read fails partway, the items added so far stay, and each one is still paired with
    // the id at the same position in ids.
    runGuarded(m_prompter, [&] {
        for (const companies::CustRefType& type : companies::ReadCustRefTypes(m_declaration.customer())) {
            m_custRefType->addItem(type.text);
            ids << type.id;
        }
    });
    m_custRefTypeBinding = new FieldBinding(m_declaration.header(), CustRefTypeID, m_custRefType, ids);
    connect(m_custRefTypeBinding, &FieldBinding::errorOccurred, this,
            [this](const QString& text) { showErrorText(m_prompter, text); });
    // isVisible() is false when the rows were hidden or the panel is not shown, and then the list
    // does not drop down.
    if (dropDown && m_custRefType->isVisible())
        m_custRefType->showPopup();
}

} // namespace vantrel::ui
