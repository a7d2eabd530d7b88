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

#include "core/companies/party_block.h"
#include "core/declaration/label_job.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "core/ocean/ocean_line_panels.h"
#include "core/ocean/ocean_window_rules.h"
#include "core/printing/print_run.h"
#include "ui/companies/entity_selection.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QPointer>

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
} // namespace vantrel::ocean

namespace vantrel::printing {
class PrintDialogs;
}

namespace vantrel::ui {

class AuditList;
class CorrosivePrompter;
class DeclarationSearchPage;
class DgSearchPage;
class NullableDateEdit;
class OceanLinesModel;
class OperationsFields;
class PartyBlock;
class SigningPanel;
class TShipConForm;

class TShipDecIMO : public TBaseMDIChildForm, public EntitySelectionOwner {
    Q_OBJECT

public:
    enum OpenMode { omNewDeclaration = 1, omSearchAndOpen = 6 };

    // Asks for a text (the caption, the question, the text to start from);
    // nullopt for Cancel. Without one (the default) the window asks in its
    // dialogs: the technical name, the competent authority, the additional
    // details, the flash point and the pollutant's component.
    using TextAsker =
        std::function<std::optional<QString>(const QString& caption, const QString& label, const QString& text)>;

    TShipDecIMO(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent = nullptr);
    ~TShipDecIMO() override;

    ocean::OceanDeclaration& declaration() { return *m_declaration; }
    int openMode() const { return m_openMode; }

    // --- The record-command contract ---------------------------------------
    data::RecordSet* MainDataSet() override;
    data::RecordState DataState() override;
    bool HasUnsavedChanges() override;
    bool SaveChanges() override;
    void CancelChanges() override;
    void RefreshData() override;
    void NewDeclaration() override;
    void CloneCurrentDeclaration() override;
    void DeleteCurrentDeclaration() override;
    void DeleteRecord() override;
    void AddRecord() override;
    void Search(QObject* sender) override;
    bool CanPrintLabels() override;
    bool HasAddRight() const override;
    bool HasEditRight() const override;
    bool HasDeleteRight() const override;
    void UpdateNewAction(QAction* action) override;
    void UpdateAddAction(QAction* action) override;
    void UpdateDeleteAction(QAction* action) override;
    void UpdateCloneAction(QAction* action) override;
    void UpdateSearchAction(QAction* action) override;
    void UpdatePrintAction(QAction* action) override;
    bool CloseQuery() override;

    // --- Printing and labels ------------------------------------------------
    void Print() override;
    // kind 1: the emergency response forms on their own.
    void PrintDocument(int kind) override;
    void SetPrintDialogs(printing::PrintDialogs* dialogs) { m_printDialogs = dialogs; }
    const printing::PrintResult& LastPrintResult() const { return m_lastPrint; }
    // The label items of the declaration (a header being edited is posted first).
    declaration::LabelJob LabelItems();

    // The company register hands over a pick: type 1 shipper, 2 consignee.
    void AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID) override;

    // Opens a stored declaration on the declaration page; false (the reason
    // shown) when it cannot be opened, the window unchanged.
    bool LoadDeclaration(int declarationID);

    // --- Pages ---------------------------------------------------------------
    ocean::OceanPage CurrentPage() const { return m_page; }
    // A page change as the user asks for it. True when the page changed.
    bool ChangePage(ocean::OceanPage page);
    QTabWidget* PageControl() const { return m_pages; }

    // --- Declaration page ----------------------------------------------------------
    PartyBlock* partyBlock(companies::Party party) const;
    QTabWidget* PartyTabs() const { return m_partyTabs; }
    QTabWidget* InfoTabs() const { return m_infoTabs; }
    TShipConForm* OpenCompanyPicker(companies::Party party);
    // A bound text box of a header column, or nullptr.
    QLineEdit* headerEdit(const QString& column) const;
    NullableDateEdit* PackerSignedOnEdit() const { return m_packerSignedOn; }
    OperationsFields* operationsFields() const { return m_operations; }
    QWidget* OperationsPanel() const { return m_opsPanel; }
    QTableView* SummaryGrid() const { return m_summaryGrid; }
    AuditList* HistoryList() const { return m_auditList; }
    QPlainTextEdit* HandlingInfoEdit() const { return m_handlingInfo; }
    SigningPanel* signingPanel() const { return m_signingPanel; }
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
    QAction* AppendRowAction() const { return m_appendRowAction; }
    QAction* InsertRowAction() const { return m_insertRowAction; }
    QAction* UserDetailAction() const { return m_userDetailAction; }
    QAction* TechnicalNameAction() const { return m_technicalNameAction; }
    // Enables the menu's items for the current page and line, as opening it does.
    void UpdateLineMenu();
    void SetTextAsker(TextAsker asker) { m_askText = std::move(asker); }
    // Rebuilds the segregation issues of the lines and shows them.
    void RebuildSegregation();

    // --- Searches --------------------------------------------------------------------
    DeclarationSearchPage* decSearchPage() const { return m_decSearchPage; }
    DgSearchPage* dgSearchPage() const { return m_dgSearchPage; }

protected:
    void DoPrint() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    QWidget* buildDeclarationPage();
    QWidget* buildReferencePanel();
    QWidget* buildInfoTabs();
    QWidget* buildSigningArea();
    QWidget* buildLinesPage();
    QWidget* buildPackingPages();
    QWidget* buildLabelPanel();
    QWidget* buildTextPanels();
    QWidget* buildDgSearchPage();
    QLineEdit* boundLine(const QString& column, QWidget* parent);

    // Following the declaration.
    void headerReloaded();
    void linesChanged();
    void currentLineChanged();
    void updatePages();
    void updatePartyButtons();
    void showSignatoryCompany();
    void showPageDirect(ocean::OceanPage page);
    void pageTabChanged(int index);
    void pageEntered(ocean::OceanPage page);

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
    ocean::OceanLineQuestions lineQuestions();

    ocean::OceanCommandFacts commandFacts();
    std::vector<int> selectedSortOrders() const;
    bool guarded(const std::function<void()>& action);
    void showError(const QString& text);
    void storeLists();
    void checkPartyLines(QPlainTextEdit* block);

    data::Connection& m_reference;
    int m_openMode;
    std::unique_ptr<ocean::OceanDeclaration> m_declaration;
    std::unique_ptr<ocean::ImoSegregationList> m_segregation;
    std::unique_ptr<CorrosivePrompter> m_corrosivePrompter;
    ocean::OceanPage m_page = ocean::OceanPage::SearchDecs;
    bool m_changingPage = false;
    bool m_shownOnce = false;
    bool m_loading = false;
    bool m_regulationWarningShown = false;
    std::set<int> m_sixLinesWarned;       // the declarations the six-line warning was shown for
    TextAsker m_askText;
    printing::PrintDialogs* m_printDialogs = nullptr;
    printing::PrintResult m_lastPrint;
    QPointer<TShipConForm> m_picker;
    QString m_companySetting;             // "CompanyName" as read at creation

    QTabWidget* m_pages = nullptr;
    std::array<QWidget*, ocean::kOceanPageCount> m_pageWidgets{};

    // Declaration page.
    QTabWidget* m_partyTabs = nullptr;
    std::array<PartyBlock*, 2> m_party{};
    QTabWidget* m_infoTabs = nullptr;
    QList<QLineEdit*> m_headerEdits;
    NullableDateEdit* m_packerSignedOn = nullptr;
    OperationsFields* m_operations = nullptr;
    QWidget* m_opsPanel = nullptr;
    QTableView* m_summaryGrid = nullptr;
    OceanLinesModel* m_summaryModel = nullptr;
    QTabWidget* m_summaryTabs = nullptr;
    AuditList* m_auditList = nullptr;
    QPlainTextEdit* m_handlingInfo = nullptr;
    SigningPanel* m_signingPanel = nullptr;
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

    // "Search D&Gs".
    DgSearchPage* m_dgSearchPage = nullptr;
    std::vector<ocean::OceanDgEntry> m_dgRows;
    DeclarationSearchPage* m_decSearchPage = nullptr;
};

} // namespace vantrel::ui
