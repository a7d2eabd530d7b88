#pragma once
// The ocean declaration window: one IMO shipper's declaration at a time, on
// four pages: the declaration form, its dangerous-goods lines with their
// packing, labels and segregation issues, a search over stored
// declarations and a search of the ocean list of dangerous goods.
//
// The record and its rules live in ocean::OceanDeclaration and the ocean
// rules of the core; this window binds their record sets to its controls,
// routes the main window's commands to them and shows what they answer.
// The operations below are public so that the main window, the search hub
// and the tests can drive the window as a user would.

#include "core/declaration/label_job.h"
#include "core/declaration/psn_choice.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "core/ocean/ocean_line_panels.h"
#include "core/ocean/ocean_window_rules.h"
#include "ui/declaration/declaration_window.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;

namespace vantrel::ocean {
class OceanDeclaration;
class ImoSegregationList;
struct LineEdits;
} // namespace vantrel::ocean

namespace vantrel::ui {

class CorrosivePrompter;
class NullableDateEdit;
class OceanLinesModel;

class OceanDeclarationWindow : public DeclarationWindow {
    Q_OBJECT

public:
    // Asks for a text (the caption, the question, the text to start from);
    // nullopt for Cancel. Without one (the default) the window asks in its
    // dialogs: the technical name, the competent authority, the additional
    // details, the flash point and the pollutant's component.
    using TextAsker =
        std::function<std::optional<QString>(const QString& caption, const QString& label, const QString& text)>;

    OceanDeclarationWindow(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent = nullptr);
    ~OceanDeclarationWindow() override;

    ocean::OceanDeclaration& declaration() { return *m_declaration; }

    // --- Labels ------------------------------------------------------------------
    // The label items of the declaration (a header being edited is posted first).
    declaration::LabelJob LabelItems();

    // --- Pages ---------------------------------------------------------------
    ocean::OceanPage CurrentPage() const { return ocean::OceanPage(currentPage()); }
    // A page change as the user asks for it. True when the page changed.
    bool ChangePage(ocean::OceanPage page) { return changePage(int(page)); }

    // --- Declaration page ----------------------------------------------------------
    QTabWidget* InfoTabs() const { return m_infoTabs; }
    QWidget* OperationsPanel() const { return m_opsPanel; }
    QTableView* SummaryGrid() const { return m_declarationGrid; }
    QLineEdit* SignatoryCompanyEdit() const { return m_signatoryCompany; }
    // "Sig&n": the signatory's company first, then the signature.
    void SignClick();
    // The company box was left: its text becomes the declaration's.
    void SignatoryCompanyLeft();

    // --- "&DG Details" ----------------------------------------------------------------
    QTableView* LinesGrid() const { return m_linesGrid; }
    OceanLinesModel* linesModel() const { return m_linesModel; }
    QTabWidget* PackingPages() const { return m_packingPages; }
    QListWidget* SegregationIssues(int page) const { return m_issueLists[std::size_t(page)]; }
    QLabel* SegregationLabel(int page) const { return m_issueLabels[std::size_t(page)]; }
    QLabel* LimitPerInnerLabel() const { return m_limitPerInner; }
    QComboBox* InnerCombo() const { return m_inner; }
    QComboBox* OuterCombo() const { return m_outer; }
    QComboBox* SingleCombo() const { return m_single; }
    QSpinBox* PackagesSpin() const { return m_packages; }
    QPushButton* ApplyButton() const { return m_apply; }
    void ApplyPackaging();
    QTabWidget* HazardLabelTabs() const { return m_labelTabs; }
    QLabel* InstructionsCaption() const { return m_instructionsCaption; }
    QPlainTextEdit* InstructionsText() const { return m_instructions; }
    QPlainTextEdit* SpecialProvisionsText() const { return m_specialProvisions; }
    QPlainTextEdit* PackingProvisionsText() const { return m_packingProvisions; }
    // The grid's context menu, its items as a click runs them.
    void AppendEmptyRow();
    void InsertEmptyRowHere();
    void EditUserDetail();
    void EditTechnicalName();
    // "Choose Proper Shipping Name": the name the current line prints, chosen
    // again from its entry's table text (also a double click on its name).
    void ChooseLineName();
    QAction* InsertRowAction() const { return m_insertRowAction; }
    QAction* UserDetailAction() const { return m_userDetailAction; }
    QAction* TechnicalNameAction() const { return m_technicalNameAction; }
    QAction* LineNameAction() const { return m_lineNameAction; }
    // The table text of the current line's entry, shown under the grid when
    // the line prints a name chosen from it.
    QLabel* TableTextLabel() const { return m_tableTextLabel; }
    // Enables the menu's items for the current page and line, as opening it does.
    void UpdateLineMenu();
    void SetTextAsker(TextAsker asker) { m_askText = std::move(asker); }
    // Answers the name question in place of the "Proper Shipping Name" dialog.
    void SetPsnAsker(declaration::PsnAsker asker) { m_askPsn = std::move(asker); }
    // Rebuilds the segregation issues of the lines and shows them.
    void RebuildSegregation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void updatePages() override;
    PageChangeSteps pageChangeSteps(int from, int to) override;
    void pageEntered(int page) override;
    DeclarationCommandStates commandStates() override;
    void runPrint(PrintedDocument document) override;
    void linesChanged() override;
    void currentLineChanged() override;
    // The signatory's company.
    void showHeaderControls() override;
    void headerSettled() override;
    // The composed blocks print on six lines at most; told once per declaration.
    void partiesShown() override;
    // The segregation issues are those of the new declaration.
    void declarationReplaced() override;
    std::vector<int> selectedSortOrders() const override;
    // The deleted lines leave the segregation list; the rest is checked again.
    void linesDeleted(const std::vector<int>& sortOrders) override;

private:
    // Building.
    QWidget* buildDeclarationPage();
    QWidget* buildReferencePanel();
    QWidget* buildInfoTabs();
    void bindDateEdit(NullableDateEdit* edit, const QString& column);
    QWidget* buildSigningArea();
    QWidget* buildLinesPage();
    QWidget* buildPackingPages();
    QWidget* buildLabelPanel();
    QWidget* buildTextPanels();
    QWidget* buildDgSearchPage();

    // The panels of the current line.
    void refreshLinePanels();
    void refreshPackagings();
    void refreshHazardLabels();
    void rebuildLabelIndex();
    void showSegregationIssues(const QStringList& issues);
    void blinkIssues();
    void packagingChosen(QComboBox* box);
    void updateApply();
    void focusLastLine();

    // Adding from the list.
    void addLineFrom(const ocean::OceanDgEntry& entry);
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& text);
    std::optional<QString> askPsn(const QString& tableText, const QStringList& proposals);
    ocean::OceanLineQuestions lineQuestions();
    // The current line's entry's table text (read once per entry).
    QString currentTableText();
    void refreshTableText();
    // The edit of the current line; a refusal is shown, else the segregation is checked again.
    void applyLineEdit(const ocean::LineEdits& edits);

    ocean::OceanCommandFacts commandFacts();

    data::Connection& m_reference;
    ocean::OceanDeclaration* m_declaration = nullptr;
    std::unique_ptr<ocean::ImoSegregationList> m_segregation;
    std::unique_ptr<CorrosivePrompter> m_corrosivePrompter;
    bool m_loading = false;
    bool m_regulationWarningShown = false;
    std::set<int> m_sixLinesWarned;       // the declarations the six-line warning was shown for
    TextAsker m_askText;
    declaration::PsnAsker m_askPsn;
    QString m_companySetting;             // "CompanyName" as read at creation

    // Declaration page.
    QTabWidget* m_infoTabs = nullptr;
    NullableDateEdit* m_packerSignedOn = nullptr;
    NullableDateEdit* m_sailingOn = nullptr;
    QWidget* m_opsPanel = nullptr;
    OceanLinesModel* m_summaryModel = nullptr;
    QLineEdit* m_signatoryCompany = nullptr;

    // "&DG Details".
    QTableView* m_linesGrid = nullptr;
    OceanLinesModel* m_linesModel = nullptr;
    QTabWidget* m_packingPages = nullptr;
    std::array<QListWidget*, 2> m_issueLists{};
    std::array<QLabel*, 2> m_issueLabels{};
    QTimer* m_blink = nullptr;
    bool m_issuesShown = false;
    QLabel* m_limitPerInner = nullptr;
    QComboBox* m_inner = nullptr;
    QComboBox* m_outer = nullptr;
    QComboBox* m_single = nullptr;
    QSpinBox* m_packages = nullptr;
    QPushButton* m_apply = nullptr;
    ocean::OceanPackagings m_packagings;
    QTabWidget* m_labelTabs = nullptr;
    std::map<int, QStringList> m_labelIndex;
    QLabel* m_instructionsCaption = nullptr;
    QPlainTextEdit* m_instructions = nullptr;
    QPlainTextEdit* m_specialProvisions = nullptr;
    QPlainTextEdit* m_packingProvisions = nullptr;
    QAction* m_appendRowAction = nullptr;
    QAction* m_insertRowAction = nullptr;
    QAction* m_userDetailAction = nullptr;
    QAction* m_technicalNameAction = nullptr;
    QAction* m_lineNameAction = nullptr;
    QLabel* m_tableTextLabel = nullptr;
    std::map<int, QString> m_tableTexts;   // by entry

    // "Sear&ch DGs".
    std::vector<ocean::OceanDgEntry> m_dgRows;
};

} // namespace vantrel::ui
