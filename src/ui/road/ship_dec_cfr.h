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

#include "core/companies/party_block.h"
#include "core/declaration/part_numbers.h"
#include "core/printing/print_run.h"
#include "core/road/road_dg_search.h"
#include "core/road/road_window_rules.h"
#include "ui/companies/entity_selection.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QPointer>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

namespace vantrel::printing {
class PrintDialogs;
}

namespace vantrel::ui {

class AuditList;

class DeclarationSearchPage;
class DgSearchPage;
class OperationsFields;
class PartNumberPage;
class PartyBlock;
class RoadLinesModel;
class SigningPanel;
class TShipConForm;

class TShipDecCFR : public TBaseMDIChildForm, public EntitySelectionOwner {
    Q_OBJECT

public:
    enum OpenMode { omNewDeclaration = 1, omSearchAndOpen = 6 };

    // Asks for the technical name of an n.o.s. entry; nullopt for Cancel.
    // Without one (the default) the window asks in the "Technical Name" dialog.
    using TechnicalNameAsker = std::function<std::optional<QString>(const QString& proposed)>;

    TShipDecCFR(const ChildFormContext& context, data::Connection& reference, int openMode, QWidget* parent = nullptr);
    ~TShipDecCFR() override;

    road::RoadDeclaration& declaration() { return *m_declaration; }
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

    // --- Printing ----------------------------------------------------------------
    // The bill of lading (after the totals and output options) and its forms.
    void Print() override;
    // kind 1: the emergency response forms on their own.
    void PrintDocument(int kind) override;
    void SetPrintDialogs(printing::PrintDialogs* dialogs) { m_printDialogs = dialogs; }
    const printing::PrintResult& LastPrintResult() const { return m_lastPrint; }

    // The company register hands over a pick: type 1 shipper, 2 consignee.
    void AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID) override;

    // Opens a stored declaration on the declaration page; false (the reason
    // shown) when it cannot be opened.
    bool LoadDeclaration(int declarationID);

    // --- Pages ---------------------------------------------------------------
    road::RoadPage CurrentPage() const { return m_page; }
    // Saves first (the change happens whatever the save gives).
    bool ChangePage(road::RoadPage page);
    QTabWidget* PageControl() const { return m_pages; }
    QTabWidget* LinePages() const { return m_linePages; }
    // Shows "Line Item Details" (0) or the packing instructions page (1).
    void ShowLinePage(int index);

    // --- Declaration page ----------------------------------------------------------
    PartyBlock* partyBlock(companies::Party party) const;
    TShipConForm* OpenCompanyPicker(companies::Party party);
    SigningPanel* signingPanel() const { return m_signingPanel; }
    OperationsFields* operationsFields() const { return m_operations; }
    QLineEdit* BillOfLadingEdit() const { return m_billOfLading; }
    QLineEdit* headerEdit(const QString& column) const;   // a bound text box, or nullptr
    QCheckBox* PlacardedBox() const { return m_placarded; }
    QCheckBox* AffixedBox() const { return m_affixed; }
    QCheckBox* FreightCODBox() const { return m_freightCOD; }
    QCheckBox* PrepaidBox() const { return m_prepaid; }
    QCheckBox* CollectBox() const { return m_collect; }
    QComboBox* ERInfoTypeCombo() const { return m_erInfoType; }
    QComboBox* CarrierCombo() const { return m_carrier; }
    // The carrier box was left: a changed text goes into the header.
    void CarrierLeft();

    // --- Lines ---------------------------------------------------------------------
    QTableView* LinesGrid() const { return m_linesGrid; }
    AuditList* HistoryList() const { return m_auditList; }
    RoadLinesModel* linesModel() const { return m_linesModel; }
    // The navigator's append: a free line, the grid on it.
    void AppendFreeLine();
    // Beside the lines: the placards they call for and the pairs that may not ride together.
    QLabel* PlacardsRequiredLabel() const { return m_placardsRequired; }
    QListWidget* SegregationList() const { return m_segregationList; }
    QPlainTextEdit* PackingInstructionsText() const { return m_packingInstructions; }
    QPlainTextEdit* SpecialProvisionsText() const { return m_specialProvisions; }
    void SetTechnicalNameAsker(TechnicalNameAsker asker) { m_askTechnicalName = std::move(asker); }

    // --- Searches ------------------------------------------------------------------
    DeclarationSearchPage* decSearchPage() const { return m_decSearchPage; }
    DgSearchPage* dgSearchPage() const { return m_dgSearchPage; }
    PartNumberPage* partNumberPage() const { return m_partPage; }

protected:
    void DoPrint() override;
    void showEvent(QShowEvent* event) override;
    // Down on the last line of the grid appends a line, as a grid's navigator does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDeclarationPage();
    QWidget* buildReferencePanel();
    QWidget* buildChargesPanel();
    QWidget* buildPlacardPanel();
    QWidget* buildLinesArea();
    QWidget* buildDgSearchPage();
    QWidget* buildPartNumberPage();
    QLineEdit* boundLine(const QString& column, QWidget* parent);

    void headerReloaded();
    void linesChanged();
    void currentLineChanged();
    void updatePages();
    void updatePartyButtons();
    void showHeaderControls();
    void showSignatory();
    void showPageDirect(road::RoadPage page);
    void pageTabChanged(int index);
    void pageEntered(road::RoadPage page);
    void linePageChanged(int index);
    void refreshReferenceTexts();
    QWidget* buildLoadPanel(QWidget* parent);
    void refreshLoadPanel();

    // The header controls that write at once.
    void placardedClicked(bool checked);
    void affixedClicked(bool checked);
    void freightCODClicked(bool checked);
    void paymentClicked(bool collect);
    void checkERInfoType();

    void addLineFrom(const road::RoadDgRow& row, const QString& proposedTechnicalName, const QString& flashPoint);
    std::optional<QString> askTechnicalName(const QString& proposed);
    road::RoadCommandFacts commandFacts();
    bool guarded(const std::function<void()>& action);
    void showError(const QString& text);
    void storeLists();

    data::Connection& m_reference;
    int m_openMode;
    std::unique_ptr<road::RoadDeclaration> m_declaration;
    road::RoadPage m_page = road::RoadPage::SearchDecs;
    bool m_changingPage = false;
    bool m_loading = false;   // the window moves a header row into the controls
    bool m_shownOnce = false;
    printing::PrintDialogs* m_printDialogs = nullptr;
    printing::PrintResult m_lastPrint;
    TechnicalNameAsker m_askTechnicalName;
    QPointer<TShipConForm> m_picker;

    QTabWidget* m_pages = nullptr;
    std::array<QWidget*, road::kRoadPageCount> m_pageWidgets{};
    std::array<PartyBlock*, 2> m_party{};
    QTabWidget* m_partyTabs = nullptr;
    OperationsFields* m_operations = nullptr;
    SigningPanel* m_signingPanel = nullptr;
    QLineEdit* m_billOfLading = nullptr;
    QList<QLineEdit*> m_headerEdits;
    QCheckBox* m_placarded = nullptr;
    QCheckBox* m_affixed = nullptr;
    QCheckBox* m_freightCOD = nullptr;
    QCheckBox* m_prepaid = nullptr;
    QCheckBox* m_collect = nullptr;
    QComboBox* m_erInfoType = nullptr;
    QComboBox* m_carrier = nullptr;

    QTabWidget* m_linePages = nullptr;
    AuditList* m_auditList = nullptr;
    QTableView* m_linesGrid = nullptr;
    RoadLinesModel* m_linesModel = nullptr;
    QPlainTextEdit* m_packingInstructions = nullptr;
    QPlainTextEdit* m_specialProvisions = nullptr;
    QLabel* m_placardsRequired = nullptr;
    QListWidget* m_segregationList = nullptr;
    QVariantList m_newHeaderStart;   // a new declaration's values as it started

    DeclarationSearchPage* m_decSearchPage = nullptr;
    DgSearchPage* m_dgSearchPage = nullptr;
    std::vector<road::RoadDgRow> m_dgRows;
    PartNumberPage* m_partPage = nullptr;
    std::vector<road::RoadDgRow> m_partDgRows;
};

} // namespace vantrel::ui
