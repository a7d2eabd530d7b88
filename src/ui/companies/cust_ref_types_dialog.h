#pragma once
// The list of customer reference types that a declaration's customer
// reference is qualified with, edited in place.

#include <QDialog>

#include <memory>

class QPushButton;
class QTableView;

namespace vantrel {
class Prompter;
namespace data {
class Connection;
class RecordSet;
}
} // namespace vantrel

namespace vantrel::ui {

class RecordTableModel;

class CustomerReferenceTypesDialog : public QDialog {
    Q_OBJECT
public:
    CustomerReferenceTypesDialog(data::Connection& customer, Prompter& prompter, QWidget* parent = nullptr);
    ~CustomerReferenceTypesDialog() override;

    data::RecordSet& types() { return *m_types; }
    QTableView* Grid() const { return m_grid; }
    QPushButton* AppendButton() const { return m_append; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Both buttons post a pending edit and close with OK; a failed post shows
    // its error and keeps the dialog open with the row in edit.
    void finish();

private:
    Prompter& m_prompter;
    std::unique_ptr<data::RecordSet> m_types;
    RecordTableModel* m_model;
    QTableView* m_grid;
    QPushButton* m_append;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace vantrel::ui
