#pragma once
// "Vantrel - Va Rera Dazeziz": the window a user starts work from. Its first
// page creates new declarations of the three modes and searches the stored
// declarations of all modes with one set of filters (hub::DeclarationHub),
// shows the found ones with their goods lines, and opens, clones or deletes
// the chosen one; its second page looks up UN numbers (UnSearchPage).
//
// The window opens and clones through the main window (HubWindowActions),
// so that every declaration window is made in one place. It remembers its
// page, mode and UN mode per user, and never stores its geometry.

#include "core/hub/declaration_hub.h"
#include "core/hub/hub_settings.h"
#include "ui/shell/base_mdi_child_form.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vantrel::ui {

class HubLinesModel;
class HubResultModel;
class NullableDateEdit;
class UnSearchPage;

// What the window asks of the main window.
struct HubWindowActions {
    std::function<void(TransportMode)> newDeclaration;            // "New &Air (ICAO) Declaration" ...
    std::function<void(TransportMode)> advancedSearch;            // an empty window of the mode, its own search
    std::function<void(TransportMode, int)> openDeclaration;      // OpenDeclaration
    std::function<void(TransportMode, int)> cloneDeclaration;     // CloneDeclaration
};

class SearchHubWindow : public ChildWindow {
    Q_OBJECT
public:
    SearchHubWindow(const ChildFormContext& context, const data::Connection& reference, HubWindowActions actions,
                 QWidget* parent = nullptr);
    ~SearchHubWindow() override;

    // Shows the window in the area at 5% from the top and left, 90% of the
    // area's width and 85% of its height.
    QMdiSubWindow* placeIn(QMdiArea* area);

    // --- The record-command contract ------------------------------------------
    data::RecordSet* MainDataSet() override { return nullptr; }
    void SaveLayout() override {}
    // Asks, then deletes the focused declaration and searches again.
    void DeleteCurrentDeclaration() override;
    // A row is chosen, of a mode whose declarations the user may change.
    bool CanDeleteDeclaration() override;

    // --- Actions (also for tests) -----------------------------------------------
    void search();
    void openCurrent();
    void cloneCurrent();
    // "Printed Copies": the archive's copies of the current row's declaration.
    void showPrintedCopies();
    void clearAll();
    hub::DecSearchFilters filters() const;
    hub::HubLayout layout() const;

    // --- Controls (for tests) ------------------------------------------------------
    QTabWidget* pages() const { return m_pages; }
    QComboBox* modes() const { return m_modes; }
    QLineEdit* refFrom() const { return m_ref.from; }
    QLineEdit* refTo() const { return m_ref.to; }
    NullableDateEdit* sigDateFrom() const { return m_sigDateFrom; }
    NullableDateEdit* sigDateTo() const { return m_sigDateTo; }
    QLineEdit* docNoFrom() const { return m_doc.from; }
    QLabel* docNoLabel() const { return m_docLabel; }
    QLineEdit* shipperFrom() const { return m_company.from; }
    QLineEdit* shipperTo() const { return m_company.to; }
    QComboBox* shipperMatch() const { return m_company.match; }
    QCheckBox* shipperBox() const { return m_company.first; }
    QCheckBox* consigneeBox() const { return m_company.second; }
    QPushButton* searchButton() const { return m_searchButton; }
    QPushButton* openButton() const { return m_openButton; }
    QPushButton* cloneButton() const { return m_cloneButton; }
    QTableView* resultGrid() const { return m_resultGrid; }
    QTableView* linesGrid() const { return m_linesGrid; }
    HubResultModel* resultModel() const { return m_results; }
    UnSearchPage* unPage() const { return m_unPage; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A "from", "to" and match list, with the two boxes of a party filter.
    struct FilterRow {
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QComboBox* match = nullptr;
        QCheckBox* first = nullptr;
        QCheckBox* second = nullptr;
    };

    QWidget* buildSearchPage();
    QGroupBox* buildFilters();
    FilterRow makeRow(const QString& name, bool parties, const QString& firstBox, const QString& secondBox);
    void wireRow(FilterRow& row);
    void modesClick();
    void currentRowChanged();
    void updateButtons();
    const hub::HubRow* currentRow() const;

    const HubWindowActions m_actions;
    std::unique_ptr<hub::DeclarationHub> m_hub;
    bool m_shown = false;

    QTabWidget* m_pages = nullptr;
    QComboBox* m_modes = nullptr;
    FilterRow m_ref;
    NullableDateEdit* m_sigDateFrom = nullptr;
    NullableDateEdit* m_sigDateTo = nullptr;
    QLabel* m_docLabel = nullptr;
    FilterRow m_doc;
    FilterRow m_company;
    FilterRow m_contact;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_cloneButton = nullptr;
    QTableView* m_resultGrid = nullptr;
    QTableView* m_linesGrid = nullptr;
    HubResultModel* m_results = nullptr;
    HubLinesModel* m_lines = nullptr;
    UnSearchPage* m_unPage = nullptr;
};

} // namespace vantrel::ui
