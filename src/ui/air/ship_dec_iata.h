#pragma once
// The air declaration window: one ICAO shipper's declaration at a time, on
// five pages: the declaration form, its dangerous-goods lines with their
// packing, a search over stored declarations, a dangerous-goods search and
// (with its setting) a part-number search.
//
// The record and every rule live in air::AirDeclaration and the air rules of
// the core; this window binds their record sets to its controls, routes the
// main window's record commands to them and shows what they answer. It
// picks shippers and consignees through the company register window, which
// hands the choice back through AcceptEntitySelection.
//
// The operations below are public so that the main window, the search hub
// and the tests can drive the window as a user would.

#include "core/air/clerk_entries.h"
#include "core/air/air_window_rules.h"
#include "core/declaration/declaration_search.h"
#include "core/air/dg_search.h"
#include "core/air/group_dialogs.h"
#include "core/air/group_menu.h"
#include "core/air/line_from_dg.h"
#include "core/air/line_packing.h"
#include "core/air/packaging_lists.h"
#include "core/air/packaging_texts.h"
#include "core/air/packing_details.h"
#include "core/air/part_dangerous_goods.h"
#include "core/declaration/recent_parties.h"
#include "core/declaration/signatory_list.h"
#include "core/air/transport_tabs.h"
#include "core/air/air_print_run.h"
#include "ui/declaration/declaration_window.h"

#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabBar;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace vantrel::air {
class AirDeclaration;
class TIATADM;
} // namespace vantrel::air

namespace vantrel::ui {

class AirLinesModel;

class TShipDecIATA : public DeclarationWindow {
    Q_OBJECT

public:
    // Asks for a text in a small multi-line dialog; nullopt for Cancel. Without
    // one (the default) the window asks with TTechnicalNameDlg and TUserDetailDlg.
    using TextAsker = std::function<std::optional<QString>(const QString& title, const QString& label,
                                                           const QString& text)>;

    TShipDecIATA(const ChildFormContext& context, data::Connection& reference, air::TIATADM& iataDM, int openMode,
                 QWidget* parent = nullptr);
    ~TShipDecIATA() override;

    air::AirDeclaration& declaration() { return *m_declaration; }

    // After the shared cancel the packing panel shows the line again.
    void CancelChanges() override;

    // --- Printing ----------------------------------------------------------------
    // The TSCA certification on its own.
    void PrintToxicSubstanceDeclaration();

    // --- Pages ---------------------------------------------------------------
    air::AirPage CurrentPage() const { return air::AirPage(currentPage()); }
    // A page change as the user asks for it (the tab): saving first, the
    // question about a new declaration, the overpack warning. True when the page changed.
    bool ChangePage(air::AirPage page) { return changePage(int(page)); }

    // --- "&DG Details" ----------------------------------------------------------------
    void SelectTransportTab(air::TransportType type);
    // Choosing a row of a list (its index), as a click does.
    void ChooseInnerRow(int row);
    void ChooseOuterRow(int row);
    void ChooseSingleRow(int row);
    // Typing into a box and leaving it.
    void EnterInnersPerOuter(const QString& text);
    void EnterQuantity(const QString& text);
    void EnterPackages(const QString& text);
    void EnterFreeFormText(const QString& text);
    void CloseClick();
    void SetRounding(int decimals);
    // The line pop-up's own items.
    void EditTechnicalName();
    void EditUserDetail();
    // "Limited Quantity from the Manual...": the clerk's "Y" instruction and limit where the data has none.
    void EnterClerkLimitedQuantity();
    // "View All Labels for Shipment": the labels summary of the whole declaration.
    void ViewAllLabels();
    void SetTextAsker(TextAsker asker) { m_askText = std::move(asker); }
    // Asks for the name a new line prints where its table text offers a
    // choice; without one (the default) the window asks with PsnChoiceDialog.
    void SetPsnAsker(air::PsnAsker asker) { m_askPsn = std::move(asker); }

    // --- All packed in one and overpacks (the two menus of "&DG Details") -------------
    // Sets the sub-menu's items for the selection, the focused line and the
    // open group, as happens each time it opens.
    void UpdateGroupMenu(air::GroupKind kind);
    // An item of a sub-menu, as a click runs it; nothing when it is not available.
    void RunGroupCommand(air::GroupKind kind, air::GroupMenuItem item);
    // The dialogs the grouping commands ask through; nullptr: the window's own.
    void SetGroupDialogs(air::GroupDialogs* dialogs) { m_groupDialogs = dialogs; }
    // Shows the labels summary of one all-packed-in-one or overpack.
    using GroupLabelsViewer = std::function<void(air::GroupKind kind, int group)>;
    void SetGroupLabelsViewer(GroupLabelsViewer viewer) { m_viewGroupLabels = std::move(viewer); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    void updatePages() override;
    PageChangeSteps pageChangeSteps(int from, int to) override;
    void pageEntered(int page) override;
    DeclarationCommandStates commandStates() override;
    // The shipper's documents go through the check before printing first, as "air print" does.
    void runPrint(PrintedDocument document) override;
    void headerReloaded() override;
    void linesChanged() override;
    void currentLineChanged() override;
    void followDeclaration() override;
    // A number typed into a packing box and not yet left is taken too.
    void takeTypedValues() override;
    std::vector<int> selectedSortOrders() const override;
    // A group left open is cleared; when that fails the window stays open
    // with the group as it was.
    bool clearOpenWork() override;

private:
    // Building (one function per page).
    QWidget* buildDeclarationPage();
    QWidget* buildReferencePanel();
    QWidget* buildTransportPanels();
    QWidget* buildLinesPage();
    QWidget* buildPackingPanel();
    QWidget* buildDgSearchPage();
    QWidget* buildPartNumberPage();
    static QStringList dgRowTexts(const air::DgSearchRow& row);
    void buildGroupMenus(QVBoxLayout* linesLayout, QMenu* popup);
    void bindCombo(QComboBox* box, const QString& column);

    // Following the declaration.
    void updateShipmentType();

    // The packing panel of the current line.
    void refreshPackingPanel();
    void refreshPackingTexts();
    void refreshPackingControls();
    void refreshHazardLabels();
    void rebuildLabelMap();
    void transportTabChanged(int index);
    void writeLineNumber(const QString& column, const QString& text, bool integerOnly);
    air::PackingEntry packingEntry() const;
    // The packaging of the list with that identifier; nothing for a blank identifier or one the list lacks.
    std::optional<air::ChosenPackaging> chosen(const std::vector<air::PackagingRow>& rows,
                                               const QString& identifier) const;
    bool lineEditable() const;
    int selectedLineRows() const;
    std::optional<double> tabMaximum() const;
    QString tabPackingInstruction() const;
    // The shown tab's instruction, source and unit as the reference gives them now.
    air::TabPacking tabPacking() const;
    // The instruction the line is closed with: the clerk's, else the data's air instruction.
    QString printedPackingInstruction() const;
    QString tabUnit() const;

    // Searches.
    void addLineFrom(const air::DgSearchRow& row, const QString& proposedTechnicalName);
    std::optional<QString> askTechnicalName(const QString& proposed);
    std::optional<QString> askPsn(const QString& tableText, const QStringList& proposals);
    void refreshTableText();

    // All packed in one and overpacks.
    int openGroup(air::GroupKind kind) const;
    int lineGroup(int row, air::GroupKind kind) const;
    air::GroupMenuFacts groupMenuFacts(air::GroupKind kind) const;
    bool groupMenuAvailable(air::GroupKind kind) const;
    bool settleLineEdit();
    void runGroupOperation(air::GroupKind kind, air::GroupMenuItem item);
    // After a grouping command: the open groups' marks, the menus, the pages and the packing controls.
    void refreshGroups();
    void updateGroupButtons();
    void showGroupLabels(air::GroupKind kind, int group);

    air::AirCommandFacts commandFacts();
    void showMessage(const Message& message);

    data::Connection& m_reference;
    air::TIATADM& m_iataDM;
    air::AirDeclaration* m_declaration = nullptr;
    std::unique_ptr<air::DgSearch> m_dgSearch;
    std::unique_ptr<air::PackingInstructionPanel> m_piPanel;
    int m_rounding;
    TextAsker m_askText;
    air::PsnAsker m_askPsn;

    // Declaration page.
    QLineEdit* m_waybill = nullptr;
    QLineEdit* m_refNumber = nullptr;
    QComboBox* m_departure = nullptr;
    QComboBox* m_destination = nullptr;
    QLineEdit* m_addRefInfo = nullptr;
    QLabel* m_paxLabel = nullptr;
    QLabel* m_caoLabel = nullptr;
    QTabWidget* m_summaryTabs = nullptr;
    AirLinesModel* m_summaryModel = nullptr;

    // "&DG Details".
    QTableView* m_linesGrid = nullptr;
    AirLinesModel* m_linesModel = nullptr;
    QLabel* m_tableTextLabel = nullptr;
    QString m_tableText;        // of the entry m_tableTextDG
    int m_tableTextDG = 0;
    QTabBar* m_transportTabs = nullptr;
    QLabel* m_piCaption = nullptr;
    QTextEdit* m_piText = nullptr;
    QLineEdit* m_clerkPI = nullptr;
    QPlainTextEdit* m_specialProvisions = nullptr;
    QPlainTextEdit* m_packingRequirements = nullptr;
    QListWidget* m_innerList = nullptr;
    QListWidget* m_outerList = nullptr;
    QListWidget* m_singleList = nullptr;
    QLabel* m_innersPerOuterLabel = nullptr;
    QLineEdit* m_innersPerOuter = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_unitLabel = nullptr;
    QComboBox* m_unitCombo = nullptr;
    QLabel* m_packagesLabel = nullptr;
    QLineEdit* m_packages = nullptr;
    QLabel* m_freeFormLabel = nullptr;
    QLineEdit* m_freeForm = nullptr;
    QPushButton* m_closeButton = nullptr;
    QToolButton* m_roundingButton = nullptr;
    QTabWidget* m_labelTabs = nullptr;
    QAction* m_technicalNameAction = nullptr;
    QAction* m_clerkLimitedQuantityAction = nullptr;
    QAction* m_userDetailAction = nullptr;
    QAction* m_editQuantityAction = nullptr;
    QAction* m_viewAllLabelsAction = nullptr;
    QList<QAction*> m_linePopupItems;
    std::array<QToolButton*, 2> m_groupButtons{};
    std::array<QMenu*, 2> m_groupMenus{};
    std::array<std::array<QAction*, air::kGroupMenuItemCount>, 2> m_groupActions{};
    // The group of each kind that "New" opened (NoGroup when the open one was opened otherwise).
    std::array<int, 2> m_openedByNew{32767, 32767};   // NoGroup
    std::unique_ptr<air::GroupDialogs> m_ownGroupDialogs;
    air::GroupDialogs* m_groupDialogs = nullptr;
    GroupLabelsViewer m_viewGroupLabels;
    // What the panel shows, and for which line and tab.
    air::PackagingLists m_packagings;
    std::optional<air::TransportType> m_shownType;
    int m_shownSortOrder = -1;
    int m_packagingsDG = 0;
    int m_provisionsDG = 0;
    QString m_provisionsGroup;
    int m_clerkPISortOrder = -1;        // the line the clerk's instruction box shows
    int m_freeFormUnitLine = -1;        // the line the free-form unit choice was made for
    air::SpecialProvisionList m_provisions;
    std::map<int, QStringList> m_labelsOfGoods;
    air::PackagingMode m_mode = air::PackagingMode::None;
    bool m_justChoseInner = false;
    bool m_refreshingPanel = false;

    // "Sear&ch DGs" and "Part Numbers", with the air rows their grids show.
    std::vector<air::DgSearchRow> m_dgRows;
    std::vector<air::DgSearchRow> m_partDgRows;
};

} // namespace vantrel::ui
