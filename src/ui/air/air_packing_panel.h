#pragma once
// The packing of the current air goods line, under the lines grid of the
// "&DG Details" page: the transport tabs, the packaging lists and the boxes
// with their "Close" button, the hazard labels, and beside them the packing
// instruction, the clerk's instruction, the special provisions and the
// particular packing requirements.
//
// What a line may be packed in and how its packing text is composed are the
// air rules of the core; the panel shows their answers for the current line
// and writes what the clerk chooses or types into the line.

#include "core/air/clerk_entries.h"
#include "core/air/line_packing.h"
#include "core/air/packaging_lists.h"
#include "core/air/packaging_texts.h"
#include "core/air/packing_details.h"
#include "core/air/transport_tabs.h"
#include "ui/declaration/declaration_window.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;

namespace vantrel {
class Prompter;
struct Message;
} // namespace vantrel

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {
class AirDeclaration;
class AirReferenceLists;
} // namespace vantrel::air

namespace vantrel::ui {

class AirPackingPanel : public QWidget {
    Q_OBJECT

public:
    struct Context {
        air::AirDeclaration& declaration;
        data::Connection& reference;
        const air::AirReferenceLists& iataDM;
        Prompter& prompter;
        const QTableView& linesGrid;   // a line is edited alone: with several selected, nothing is open
        int rounding;                  // the decimals a quantity shows with at first
        std::function<bool()> shown;   // the panel's page is the one shown
    };

    explicit AirPackingPanel(Context context, QWidget* parent = nullptr);
    ~AirPackingPanel() override;

    // Shows the current line: its tabs, lists, numbers, texts and labels.
    void refresh();
    // Which of the controls are open for the current line and what their captions say.
    void refreshControls();
    // The hazard labels of the declaration's goods, read again after the lines changed.
    void rebuildLabelMap();
    // The lines are gone: the texts of the last one go too.
    void clearTexts();
    // The next refresh chooses the tab for the current line again.
    void forgetShownLine() { m_shownSortOrder = -1; }
    // Shows the tab of that type and the line under it.
    void showTransportType(air::TransportType type);
    void SelectTransportTab(air::TransportType type);
    // A number typed into a box and not yet left is taken, as leaving the box does.
    void takeTypedValues();
    // Something was typed or chosen for a line whose packing was not closed since.
    bool hasUnclosedEntries() const;
    // Takes the typed numbers and closes the packing of the line they were
    // typed for, as "Close" does; false (the reason shown, as the occasion
    // asks) when it cannot be closed.
    bool commitEntries(CommitOccasion occasion);
    // The changes were discarded: nothing typed is held for a line any more.
    void discardEntries();
    // The focus goes to the first entry the current line's packing needs:
    // a packaging list, else the quantity.
    void focusFirstEntry();
    // The current line may be changed: it is alone in the selection and in no closed group.
    bool lineEditable() const;

    // Choosing a row of a list (its index), as a click does.
    void ChooseInnerRow(int row);
    void ChooseOuterRow(int row);
    void ChooseSingleRow(int row);
    // Typing into a box and leaving it.
    void EnterInnersPerOuter(const QString& text);
    void EnterQuantity(const QString& text);
    void EnterPackages(const QString& text);
    void EnterFreeFormText(const QString& text);
    // "Close" (its caption names what it closes): composes the line's quantity and type of packing.
    void CloseClick();
    void SetRounding(int decimals);

private:
    QWidget* buildPackingBox();
    QWidget* buildTexts();
    bool guarded(const std::function<void()>& action);
    void showMessage(const Message& message);

    void refreshTexts();
    void refreshHazardLabels();
    void transportTabChanged(int index);
    void writeLineNumber(const QString& column, const QString& text, bool integerOnly);
    // The current line has entries its packing is not closed with.
    void markUnclosed();
    air::PackingEntry packingEntry() const;
    // The packaging of the list with that identifier; nothing for a blank identifier or one the list lacks.
    std::optional<air::ChosenPackaging> chosen(const std::vector<air::PackagingRow>& rows,
                                               const QString& identifier) const;
    int selectedLineRows() const;
    std::optional<double> tabMaximum() const;
    QString tabPackingInstruction() const;
    // The shown tab's instruction, source and unit as the reference gives them now.
    air::TabPacking tabPacking() const;
    // The instruction the line is closed with: the clerk's, else the data's air instruction.
    QString printedPackingInstruction() const;
    QString tabUnit() const;

    Context m_context;
    std::unique_ptr<air::PackingInstructionPanel> m_piPanel;
    int m_rounding;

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

    // What the panel shows, and for which line and tab.
    air::PackagingLists m_packagings;
    std::optional<air::TransportType> m_shownType;
    int m_shownSortOrder = -1;
    int m_packagingsDG = 0;
    int m_provisionsDG = 0;
    QString m_provisionsGroup;
    int m_clerkPISortOrder = -1;        // the line the clerk's instruction box shows
    int m_freeFormUnitLine = -1;        // the line the free-form unit choice was made for
    int m_unclosedLine = -1;            // the line with entries its packing was not closed with
    air::SpecialProvisionList m_provisions;
    std::map<int, QStringList> m_labelsOfGoods;
    air::PackagingMode m_mode = air::PackagingMode::None;
    bool m_justChoseInner = false;
    bool m_refreshingPanel = false;
};

} // namespace vantrel::ui
