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
// "&DG Details" holds three panels of their own: the lines grid with the
// table text under it (AirLinesPanel), the packing of the current line
// (AirPackingPanel) and the all-packed-in-one and overpack menus
// (AirGroupsPanel); the window wires them to the declaration and its pages.
//
// The operations below are public so that the main window, the search hub
// and the tests can drive the window as a user would.

#include "core/air/air_window_rules.h"
#include "core/declaration/declaration_search.h"
#include "core/air/dg_search.h"
#include "core/air/line_from_dg.h"
#include "core/air/part_dangerous_goods.h"
#include "core/declaration/recent_parties.h"
#include "core/declaration/signatory_list.h"
#include "core/air/air_print_run.h"
#include "ui/declaration/declaration_window.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace vantrel::air {
class AirDeclaration;
class AirReferenceLists;
} // namespace vantrel::air

namespace vantrel::ui {

class AirGroupsPanel;
class AirLinesModel;
class AirLinesPanel;
class AirPackingPanel;

class AirDeclarationWindow : public DeclarationWindow {
    Q_OBJECT

public:
    // Asks for a text in a small multi-line dialog; nullopt for Cancel. Without
    // one (the default) the window asks with TechnicalNameDialog and UserDetailDialog.
    using TextAsker = std::function<std::optional<QString>(const QString& title, const QString& label,
                                                           const QString& text)>;

    AirDeclarationWindow(const ChildFormContext& context, data::Connection& reference, air::AirReferenceLists& iataDM, int openMode,
                 QWidget* parent = nullptr);
    ~AirDeclarationWindow() override;

    air::AirDeclaration& declaration() { return *m_declaration; }

    // After the shared cancel the packing panel shows the line again.
    void CancelChanges() override;

    // --- Printing ----------------------------------------------------------------
    // The TSCA certification on its own.
    void PrintToxicSubstanceDeclaration();
    // File > Export ONE Record...: the signed declaration as a ONE Record JSON-LD file of the user's choice.
    void ExportOneRecord();

    // --- Pages ---------------------------------------------------------------
    air::AirPage CurrentPage() const { return air::AirPage(currentPage()); }
    // A page change as the user asks for it (the tab): saving first, the
    // question about a new declaration, the overpack warning. True when the page changed.
    bool ChangePage(air::AirPage page) { return changePage(int(page)); }

    // --- "&DG Details" ----------------------------------------------------------------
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
    QWidget* buildDgSearchPage();
    QWidget* buildPartNumberPage();
    static QStringList dgRowTexts(const air::DgSearchRow& row);
    void bindCombo(QComboBox* box, const QString& column);

    // Following the declaration.
    void updateShipmentType();
    int selectedLineRows() const;

    // Searches.
    void addLineFrom(const air::DgSearchRow& row, const QString& proposedTechnicalName);
    std::optional<QString> askTechnicalName(const QString& proposed);
    std::optional<QString> askPsn(const QString& tableText, const QStringList& proposals);

    air::AirCommandFacts commandFacts();
    void showMessage(const Message& message);

    data::Connection& m_reference;
    air::AirReferenceLists& m_iataDM;
    air::AirDeclaration* m_declaration = nullptr;
    std::unique_ptr<air::DgSearch> m_dgSearch;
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
    AirLinesPanel* m_linesPanel = nullptr;
    QTableView* m_linesGrid = nullptr;   // the lines panel's
    AirLinesModel* m_linesModel = nullptr;
    QAction* m_technicalNameAction = nullptr;
    QAction* m_clerkLimitedQuantityAction = nullptr;
    QAction* m_userDetailAction = nullptr;
    QAction* m_editQuantityAction = nullptr;
    QAction* m_viewAllLabelsAction = nullptr;
    QList<QAction*> m_linePopupItems;
    AirGroupsPanel* m_groupsPanel = nullptr;
    AirPackingPanel* m_packingPanel = nullptr;

    // "Sear&ch DGs" and "Part Numbers", with the air rows their grids show.
    std::vector<air::DgSearchRow> m_dgRows;
    std::vector<air::DgSearchRow> m_partDgRows;
};

} // namespace vantrel::ui
