#pragma once
// The "Searc&h Decs" page every declaration window has: up to four
// criterion rows over the stored declarations of its kind, a date, the
// result grid with the shipper, consignee and lines of the current result,
// and the buttons that open, clone or start a declaration (the window does
// that when the page asks).

#include "core/declaration/declaration_search.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class NullableDateEdit;

class DeclarationSearchPage : public QWidget {
    Q_OBJECT

public:
    // mayCreate: the user may start declarations ("New Shipper's Dec.").
    DeclarationSearchPage(const data::Connection& customer, const declaration::DeclarationKind& kind,
                          bool operationsMode, bool mayCreate, Prompter& prompter, QWidget* parent = nullptr);
    ~DeclarationSearchPage() override;

    void Search();
    void ShowAll();
    void SelectResult(int row);
    // The buttons: they ask the window through the signals below.
    void GoToDeclaration();
    void CloneFromSearch();
    void NewFromSearch();

    // The declarations changed: the next time the page is entered it searches again.
    void markStale() { m_stale = true; }
    // The page is shown: a stale result is searched again, the first text box has the focus.
    void entered();

    const std::vector<declaration::DeclarationSearchRow>& rows() const { return m_rows; }
    QComboBox* fieldCombo(int row) const { return m_fields[std::size_t(row)]; }
    QLineEdit* textEdit(int row) const { return m_texts[std::size_t(row)]; }
    QComboBox* joinerCombo() const { return m_joiner; }
    QComboBox* matchCombo() const { return m_match; }
    QPushButton* searchButton() const { return m_searchButton; }
    QPushButton* goToDeclarationButton() const { return m_goToButton; }
    QPushButton* cloneButton() const { return m_cloneButton; }
    QPushButton* newButton() const { return m_newButton; }
    QTableView* resultGrid() const { return m_grid; }
    QStandardItemModel* results() const { return m_results; }
    QPlainTextEdit* shipperBox() const { return m_shipper; }
    QPlainTextEdit* consigneeBox() const { return m_consignee; }

signals:
    void openRequested(int declarationID);
    void cloneRequested(int declarationID);
    void newRequested();

private:
    void updateButtons();
    void showResults(const std::vector<declaration::DeclarationSearchRow>& rows);
    int currentID() const;

    Prompter& m_prompter;
    std::unique_ptr<declaration::DeclarationSearch> m_search;
    bool m_mayCreate;
    std::vector<declaration::DeclarationSearchRow> m_rows;
    bool m_stale = false;
    bool m_showAll = false;
    bool m_searched = false;

    std::array<QComboBox*, 4> m_fields{};
    std::array<QLineEdit*, 4> m_texts{};
    QComboBox* m_joiner = nullptr;
    QComboBox* m_match = nullptr;
    NullableDateEdit* m_date = nullptr;
    QComboBox* m_dateMatch = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_showAllButton = nullptr;
    QPushButton* m_goToButton = nullptr;
    QPushButton* m_cloneButton = nullptr;
    QPushButton* m_newButton = nullptr;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_results = nullptr;
    QTableView* m_linesGrid = nullptr;
    QStandardItemModel* m_lines = nullptr;
    QPlainTextEdit* m_shipper = nullptr;
    QPlainTextEdit* m_consignee = nullptr;
};

} // namespace vantrel::ui
