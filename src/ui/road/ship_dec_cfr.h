#pragma once
// The road declaration window: one bill of lading for hazardous materials
// at a time, on one page with its lines (dangerous goods of the 49 CFR list
// and free lines of other goods), a search over stored declarations, a
// search of the road list and the shipper's part numbers.
//
// The record and its rules live in road::RoadDeclaration; this window binds
// its record sets to the controls, routes the main window's commands to it
// and shows what it answers. The operations below are public so that the
// main window, the search hub and the tests can drive it as a user would.

#include "core/declaration/part_numbers.h"
#include "core/declaration/psn_choice.h"
#include "core/road/road_dg_search.h"
#include "core/road/road_window_rules.h"
#include "ui/declaration/declaration_window.h"

#include <QVariantList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace vantrel::road {
class RoadDeclaration;
}

namespace vantrel::ui {

class RoadLinesModel;

class RoadDeclarationWindow : public DeclarationWindow {
    Q_OBJECT

public:
    // Asks for the technical name of an n.o.s. entry; nullopt for Cancel.
    // Without one (the default) the window asks in the "Technical Name" dialog.
    using TechnicalNameAsker = std::function<std::optional<QString>(const QString& proposed)>;

    RoadDeclarationWindow(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent = nullptr);
    ~RoadDeclarationWindow() override;

    road::RoadDeclaration& declaration() { return *m_declaration; }

    // --- Record commands of their own ------------------------------------------
    // On the lines grid deletes its current line, elsewhere the declaration.
    void DeleteRecord() override;
    bool CloseQuery() override;

    // --- Pages ---------------------------------------------------------------
    road::RoadPage CurrentPage() const { return road::RoadPage(currentPage()); }
    // Saves first (the change happens whatever the save gives).
    bool ChangePage(road::RoadPage page) { return changePage(int(page)); }
    // Shows "Line Item Details" (0) or the packing instructions page (1).
    void ShowLinePage(int index);

    // --- Declaration page ----------------------------------------------------------
    QLineEdit* BillOfLadingEdit() const { return m_billOfLading; }
    QCheckBox* PlacardedBox() const { return m_placarded; }
    QCheckBox* AffixedBox() const { return m_affixed; }
    QCheckBox* PrepaidBox() const { return m_prepaid; }
    QCheckBox* CollectBox() const { return m_collect; }
    QComboBox* ERInfoTypeCombo() const { return m_erInfoType; }
    QComboBox* CarrierCombo() const { return m_carrier; }
    // The carrier box was left: a changed text goes into the header.
    void CarrierLeft();

    // --- Lines ---------------------------------------------------------------------
    QTableView* LinesGrid() const { return m_linesGrid; }
    RoadLinesModel* linesModel() const { return m_linesModel; }
    // The navigator's append: a free line, the grid on it.
    void AppendFreeLine();
    // Beside the lines: the placards they call for and the pairs that may not ride together.
    QLabel* PlacardsRequiredLabel() const { return m_placardsRequired; }
    QListWidget* SegregationList() const { return m_segregationList; }
    QPlainTextEdit* SpecialProvisionsText() const { return m_specialProvisions; }
    void SetTechnicalNameAsker(TechnicalNameAsker asker) { m_askTechnicalName = std::move(asker); }
    // Answers the name question in place of the "Proper Shipping Name" dialog.
    void SetPsnAsker(declaration::PsnAsker asker) { m_askPsn = std::move(asker); }
    // "Choose Proper Shipping Name" (the grid's context menu): the current
    // line's description composed anew with a name chosen from its entry's
    // table text.
    void ChooseLineName();
    QAction* LineNameAction() const { return m_lineNameAction; }
    // The table text of the current line's entry, under the grid, when the
    // line's name was chosen from it.
    QLabel* TableTextLabel() const { return m_tableTextLabel; }

protected:
    // Down on the last line of the grid appends a line, as a grid's navigator does.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void updatePages() override;
    PageChangeSteps pageChangeSteps(int from, int to) override;
    DeclarationCommandStates commandStates() override;
    void runPrint(PrintedDocument document) override;
    void headerReloaded() override;
    void currentLineChanged() override;
    void showHeaderControls() override;
    void headerSettled() override;
    void followDeclaration() override;
    // A new declaration nobody changed is not stored (a text typed and erased included).
    bool headerWorthStoring() override;

private:
    QWidget* buildDeclarationPage();
    QWidget* buildReferencePanel();
    QWidget* buildChargesPanel();
    QWidget* buildPlacardPanel();
    QWidget* buildLinesArea();
    QWidget* buildDgSearchPage();
    QWidget* buildPartNumberPage();

    void linePageChanged(int index);
    void refreshReferenceTexts();
    QWidget* buildLoadPanel(QWidget* parent);
    void refreshLoadPanel();
    // Asks whether a line is a liquid or a solid where its state decides a pair, once per line.
    void askPhysicalState(int sortOrder);

    // The header controls that write at once.
    void placardedClicked(bool checked);
    void affixedClicked(bool checked);
    void freightCODClicked(bool checked);
    void paymentClicked(bool collect);
    void checkERInfoType();

    void addLineFrom(const road::RoadDgRow& row, const QString& proposedTechnicalName, const QString& flashPoint);
    std::optional<QString> askTechnicalName(const QString& proposed);
    std::optional<QString> askPsn(const QString& tableText, const QStringList& proposals);
    // The current line's entry's table text (read once per entry).
    QString currentTableText();
    void refreshTableText();
    road::RoadCommandFacts commandFacts();

    data::Connection& m_reference;
    road::RoadDeclaration* m_declaration = nullptr;
    bool m_loading = false;   // the window moves a header row into the controls
    TechnicalNameAsker m_askTechnicalName;
    declaration::PsnAsker m_askPsn;

    QLineEdit* m_billOfLading = nullptr;
    QCheckBox* m_placarded = nullptr;
    QCheckBox* m_affixed = nullptr;
    QCheckBox* m_freightCOD = nullptr;
    QCheckBox* m_prepaid = nullptr;
    QCheckBox* m_collect = nullptr;
    QComboBox* m_erInfoType = nullptr;
    QComboBox* m_carrier = nullptr;

    QTabWidget* m_linePages = nullptr;
    QTableView* m_linesGrid = nullptr;
    RoadLinesModel* m_linesModel = nullptr;
    QAction* m_lineNameAction = nullptr;
    QLabel* m_tableTextLabel = nullptr;
    std::map<int, QString> m_tableTexts;   // by entry
    QPlainTextEdit* m_packingInstructions = nullptr;
    QPlainTextEdit* m_specialProvisions = nullptr;
    QLabel* m_placardsRequired = nullptr;
    QListWidget* m_segregationList = nullptr;
    std::set<std::pair<int, int>> m_stateAsked;   // (declaration, line) asked in this window
    QVariantList m_newHeaderStart;   // a new declaration's values as it started

    std::vector<road::RoadDgRow> m_dgRows;
    std::vector<road::RoadDgRow> m_partDgRows;
};

} // namespace vantrel::ui
