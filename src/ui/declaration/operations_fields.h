#pragma once
// The fields an operations installation ("VTLOPS DB Version" above 0) adds to
// a declaration's reference panel, in every mode: "VTL Number:", "Customer
// Ref." and "Cust. Ref. Type" with "..." for the list of types. They are
// bound to the header and hidden on other installations.

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::ui {

class FieldBinding;

class OperationsFields : public QObject {
    Q_OBJECT

public:
    // Adds the three rows to the form of the panel.
    OperationsFields(declaration::Declaration& declaration, QFormLayout* form, QWidget* panel, bool operationsMode,
                     Prompter& prompter);

    // The box of a header column (VTLNumber, CustRef, CustRefTypeID), or nullptr.
    QWidget* field(const QString& column) const;
    QComboBox* custRefTypeCombo() const { return m_custRefType; }
    // Reads the customer reference types again (after their dialog) and drops the list down.
    void reloadCustRefTypes(bool dropDown);

private:
    declaration::Declaration& m_declaration;
    Prompter& m_prompter;
    QLineEdit* m_vtlNumber = nullptr;
    QLineEdit* m_custRef = nullptr;
    QComboBox* m_custRefType = nullptr;
    QPushButton* m_custRefTypeButton = nullptr;
    FieldBinding* m_custRefTypeBinding = nullptr;
};

} // namespace vantrel::ui
