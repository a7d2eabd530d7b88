#pragma once
// Choosing the company a contact moves to.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vantrel::data {
class Connection;
}

namespace vantrel::ui {

class MoveContactDialog : public QDialog {
    Q_OBJECT
public:
    MoveContactDialog(data::Connection& customer, const QString& contactName, QWidget* parent = nullptr);

    // The chosen company's ID, 0 when none is chosen.
    int chosenCompany() const;
    QListWidget* Companies() const { return m_companies; }
    QPushButton* MoveButton() const { return m_move; }

private:
    QListWidget* m_companies;
    QPushButton* m_move;
};

} // namespace vantrel::ui
