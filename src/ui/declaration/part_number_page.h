#pragma once
// The "Part Numbers" page of the declaration windows: the shipper's own part
// numbers found by their number, the dangerous goods of the mode that the
// current part names (the window finds them), and "S&elect", which hands
// the chosen one to the window.

#include "core/declaration/part_numbers.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class PartNumberPage : public QWidget {
    Q_OBJECT

public:
    // The texts of the dangerous goods a part names, one list per row of the DG grid.
    using PartGoods = std::function<std::vector<QStringList>(const declaration::PartNumberRow& part)>;

    PartNumberPage(const data::Connection& customer, const QStringList& dgColumns, PartGoods partGoods,
                   Prompter& prompter, QWidget* parent = nullptr);

    void Search();
    void SelectPart(int row);
    void SelectPartDG(int row);
    void entered();

    const std::vector<declaration::PartNumberRow>& parts() const { return m_parts; }
    QLineEdit* partNumberEdit() const { return m_edit; }
    QStandardItemModel* partResults() const { return m_partResults; }
    QStandardItemModel* partDGs() const { return m_dgResults; }
    QPushButton* selectButton() const { return m_selectButton; }

signals:
    // A dangerous good (its row in the DG grid) of that part was chosen.
    void chosen(const vantrel::declaration::PartNumberRow& part, int dgRow);

private:
    const data::Connection& m_customer;
    PartGoods m_partGoods;
    Prompter& m_prompter;
    std::vector<declaration::PartNumberRow> m_parts;
    int m_currentPart = -1;
    int m_dgCount = 0;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_searchButton = nullptr;
    QTableView* m_partGrid = nullptr;
    QStandardItemModel* m_partResults = nullptr;
    QTableView* m_dgGrid = nullptr;
    QStandardItemModel* m_dgResults = nullptr;
    QPushButton* m_selectButton = nullptr;
};

} // namespace vantrel::ui
