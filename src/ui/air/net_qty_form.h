#pragma once
// "Overpack Net Quantity": the total net quantity of an overpack whose lines
// were packed by typed text, so that it cannot be summed: a quantity and a unit.

#include "core/air/group_dialogs.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantrel::ui {

class NetQuantityDialog : public QDialog {
    Q_OBJECT

public:
    // units: the units to choose from (those that are no placeholders).
    explicit NetQuantityDialog(const QStringList& units, QWidget* parent = nullptr);

    // The quantity and unit; nothing while OK is disabled.
    std::optional<air::NetQuantity> netQuantity() const;

    QLineEdit* QuantityEdit() const { return m_quantity; }
    QComboBox* UnitCombo() const { return m_unit; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    void updateControls();

    QLineEdit* m_quantity = nullptr;
    QComboBox* m_unit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vantrel::ui
