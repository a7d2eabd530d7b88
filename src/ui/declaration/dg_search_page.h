#pragma once
// The "Sear&ch DGs" page every declaration window has: two criterion rows
// over the mode's list of dangerous goods, a match mode and a joiner, the
// result grid, and "S&elect", which hands the chosen row to the window. The
// mode's search runs behind a searcher that the window supplies; the page
// shows its rows as texts.

#include "core/base/prompter.h"
#include "core/data/search_condition.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vantrel::ui {

// What a goods grid (the search results, the goods of a part number) shows
// in a column; each has one caption, the same in every mode.
enum class DgColumn { Psn, DgClass, UnNumber, PackingGroup, Subrisks, Description, Details, Nos };

// The captions of the columns, in their order.
QStringList dgColumnCaptions(std::initializer_list<DgColumn> columns);

class DgSearchPage : public QWidget {
    Q_OBJECT

public:
    struct Criteria {
        struct Row {
            int field = -1;       // index into the field captions; -1: none chosen
            QString text;
        };
        std::array<Row, 2> rows;
        data::MatchMode match = data::MatchMode::AnyPart;
        data::Joiner joiner = data::Joiner::And;
    };
    struct Result {
        std::vector<QStringList> rows;      // the texts of the result columns
        std::optional<Message> message;     // shown after the rows (the row limit)
        bool selectable = false;            // a row may be chosen now
    };
    using Searcher = std::function<Result(const Criteria&)>;

    // The rows preselect the fields of defaultFields.
    DgSearchPage(const QStringList& fieldCaptions, std::array<int, 2> defaultFields, const QStringList& resultColumns,
                 Searcher searcher, Prompter& prompter, QWidget* parent = nullptr);

    void Search();
    // "S&elect" (or a double click) on a result row.
    void Select(int row);
    // The page is shown: the first text box has the focus.
    void entered();

    QComboBox* fieldCombo(int row) const { return m_fields[std::size_t(row)]; }
    QLineEdit* textEdit(int row) const { return m_texts[std::size_t(row)]; }
    QComboBox* matchCombo() const { return m_match; }
    QComboBox* joinerCombo() const { return m_joiner; }
    QPushButton* searchButton() const { return m_searchButton; }
    QPushButton* selectButton() const { return m_selectButton; }
    QTableView* resultGrid() const { return m_grid; }
    QStandardItemModel* results() const { return m_results; }

signals:
    // A row of the last result was chosen.
    void chosen(int row);

protected:
    // Enter on the results chooses the current row, as a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Searcher m_searcher;
    Prompter& m_prompter;
    int m_rowCount = 0;
    std::array<QComboBox*, 2> m_fields{};
    std::array<QLineEdit*, 2> m_texts{};
    QComboBox* m_match = nullptr;
    QComboBox* m_joiner = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_selectButton = nullptr;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_results = nullptr;
};

} // namespace vantrel::ui
