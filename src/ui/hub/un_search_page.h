#pragma once
// "Search for UN Numbers": the page of the search hub that looks up a
// dangerous good by UN number or proper shipping name under one transport
// mode and shows the chosen entry's packing instructions and special
// provisions. The lookup itself is hub::DgLookup; this page only shows it.

#include "core/hub/dg_lookup.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class DgResultModel;

class UnSearchPage : public QWidget {
    Q_OBJECT
public:
    UnSearchPage(const data::Connection& reference, Prompter& prompter, QWidget* parent = nullptr);
    ~UnSearchPage() override;

    // The active mode page: 0 Air, 1 Ocean, 2 Road (remembered by the hub per user).
    int modeIndex() const;
    void setModeIndex(int index);
    TransportMode mode() const;

    // Runs the search of the fields under the active mode ("&Search", or Enter).
    void search();
    // The row shown in the panes (-1 for none).
    int currentRow() const;
    void selectRow(int row);

    const hub::DgSearchResult& result() const { return m_result; }
    QString emptyText() const;

    QLineEdit* unNumberEdit() const { return m_unNumber; }
    QLineEdit* psnEdit() const { return m_psn; }
    QTableView* grid() const { return m_grid; }
    QTabWidget* modeTabs() const { return m_tabs; }
    QTabWidget* airTypeTabs() const { return m_airTypes; }
    QLabel* airTitle(int transportTypeIndex) const { return m_airTitles[transportTypeIndex]; }
    QTextEdit* airInstructions(int transportTypeIndex) const { return m_airTexts[transportTypeIndex]; }
    QPlainTextEdit* airSpecialProvisions() const { return m_airProvisions; }
    QPlainTextEdit* oceanInstructions() const { return m_oceanInstructions; }
    QPlainTextEdit* oceanSpecialProvisions() const { return m_oceanProvisions; }
    QPlainTextEdit* oceanPackingProvisions() const { return m_oceanPackingProvisions; }
    QPlainTextEdit* roadInstructions() const { return m_roadInstructions; }
    QPlainTextEdit* roadSpecialProvisions() const { return m_roadProvisions; }

    // Forgets the entries read so far (after the reference data was replaced).
    void reloadReferenceData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showResult(hub::DgSearchResult result, int row);
    void clearPanes();
    void fillPanes();
    void modeChanged(int index);

    hub::DgLookup m_lookup;
    Prompter& m_prompter;
    hub::DgSearchResult m_result;
    bool m_resultOpen = false;
    bool m_filling = false;
    int m_lastMode = 0;
    int m_lastAirEntry = 0;

    QLineEdit* m_unNumber = nullptr;
    QLineEdit* m_psn = nullptr;
    QPushButton* m_searchButton = nullptr;
    QTableView* m_grid = nullptr;
    DgResultModel* m_model = nullptr;
    QLabel* m_emptyLabel = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTabWidget* m_airTypes = nullptr;
    QLabel* m_airTitles[3] = {};
    QTextEdit* m_airTexts[3] = {};
    QPlainTextEdit* m_airProvisions = nullptr;
    QPlainTextEdit* m_oceanInstructions = nullptr;
    QPlainTextEdit* m_oceanProvisions = nullptr;
    QPlainTextEdit* m_oceanPackingProvisions = nullptr;
    QPlainTextEdit* m_roadInstructions = nullptr;
    QPlainTextEdit* m_roadProvisions = nullptr;
};

} // namespace vantrel::ui
