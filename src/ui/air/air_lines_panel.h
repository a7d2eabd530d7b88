#pragma once
// The goods lines of the air window's "&DG Details" page: the lines grid and,
// under it, the table text of the current line's entry when the line prints
// another name chosen from it.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTableView;

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {
class AirDeclaration;
}

namespace vantrel::ui {

class AirLinesPanel : public QWidget {
    Q_OBJECT

public:
    // makeGrid builds the window's lines grid in the panel it is given.
    AirLinesPanel(const air::AirDeclaration& declaration, data::Connection& reference, Prompter& prompter,
                  const std::function<QTableView*(QWidget* panel)>& makeGrid, QWidget* parent = nullptr);

    QTableView& grid() const { return *m_grid; }

    // Shows the table text of the current line's entry beside its name, or hides it.
    void refreshTableText();

private:
    const air::AirDeclaration& m_declaration;
    data::Connection& m_reference;
    Prompter& m_prompter;
    QTableView* m_grid = nullptr;
    QLabel* m_tableTextLabel = nullptr;
    QString m_tableText;        // of the entry m_tableTextDG
    int m_tableTextDG = 0;
};

} // namespace vantrel::ui
