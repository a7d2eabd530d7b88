#pragma once
// The rules of the air declaration window that are not about one goods line:
// which pages may be entered, what happens when the user changes page, what
// the Search command says for the focused area, and when the record commands
// the main window routes to the window are available.

#include "core/data/tag_objects.h"

#include <QString>

#include <array>

namespace vantrel::air {

// The pages in the order of their tabs.
enum class AirPage { Declaration = 0, DgDetails = 1, SearchDecs = 2, SearchDgs = 3, PartNumbers = 4 };
inline constexpr int kAirPageCount = 5;

// "&ICAO Shipper's Dec.", "&DG Details", "Searc&h Decs", "Sear&ch DGs", "Part Numbers".
QString AirPageCaption(AirPage page);

inline const QString kAirWindowCaption = QStringLiteral("ICAO Shipper's Declaration ");

// --- Pages ---------------------------------------------------------------------

struct AirPageFacts {
    bool headerOpen = false;               // the header record set is open (with or without a record)
    bool headerHasRecord = false;          // it holds a record, stored or being inserted
    bool headerEditing = false;            // that record is being edited or inserted
    int lineCount = 0;                     // lines of the open declaration
    bool partNumbersEnabled = false;       // domain setting "Part Number Enabled"
};

struct AirPageStates {
    std::array<bool, kAirPageCount> enabled{};
    std::array<bool, kAirPageCount> visible{};
    bool isEnabled(AirPage page) const { return enabled[std::size_t(page)]; }
    bool isVisible(AirPage page) const { return visible[std::size_t(page)]; }
};

// The declaration page while the header is open; "&DG Details" with at least
// one line; "Sear&ch DGs" with a header record (or one being edited);
// "Searc&h Decs" always; "Part Numbers" shown only with its setting.
AirPageStates AirPagesOf(const AirPageFacts& facts);

// What leaving one page for another involves, in this order.
struct PageChangePlan {
    // Leaving the declaration page for "Searc&h Decs" while a new declaration
    // with changes is being inserted: the question below is asked instead of
    // saving. Yes cancels the new declaration and shows the search page; No
    // keeps the declaration page.
    bool askCancelNew = false;
    // Otherwise the window saves first; a failed save keeps the page.
    bool saveFirst = false;
    // After the change: the warning that an overpack is open.
    bool warnOverpackOpen = false;
};

struct PageChangeFacts {
    AirPage from = AirPage::Declaration;
    AirPage to = AirPage::Declaration;
    bool headerInserting = false;
    bool headerModified = false;
    bool overpackOpen = false;
};

PageChangePlan PlanPageChange(const PageChangeFacts& facts);

inline const QString kCancelNewQuestion =
    QStringLiteral("Do you wish to cancel creation of a new shipper's declaration\r\nand instead open an existing one?");
inline const QString kOverpackOpenWarning =
    QStringLiteral("You are switching tabs while an overpack is open.  Until you close the overpack, many controls, "
                   "such as printing, will not be available.");

// --- The Search command ----------------------------------------------------------

struct SearchCommand {
    bool enabled = false;
    QString caption;
    QString hint;
};

// The captions the focused areas carry in their search tags.
inline const QString kSearchShippers = QStringLiteral("Search Shippers...");
inline const QString kSearchConsignees = QStringLiteral("Search Consignees...");
inline const QString kSearchDangerousGoods = QStringLiteral("Search Dangerous Goods...");

// Enabled with the caption of the focused area's tag and that area's hint;
// elsewhere disabled as "Search..." with the hint "Search".
SearchCommand SearchCommandOf(const data::SearchTarget& target);

// --- Record commands -----------------------------------------------------------------

struct CommandText {
    QString caption;
    QString hint;
};
CommandText NewCommandText();       // "&New Shipper's Declaration"
CommandText AddCommandText();       // "Add New DG to this Dec."
CommandText DeleteCommandText();    // "&Delete DG Detail Line"
CommandText CloneCommandText();     // "C&lone Shipper's Declaration"

struct AirCommandFacts {
    AirPage page = AirPage::Declaration;
    bool pageDataOpen = false;         // the dataset of the current page is open
    bool pageDataEditing = false;      // ... and being edited or inserted
    bool unsavedChanges = false;
    bool addRight = false;
    bool deleteRight = false;
    int selectedLineRows = 0;          // selected rows of the lines grid
    bool headerHasRecord = false;
    int headerID = 0;                  // 0 while new
    int lineCount = 0;
    bool allPackedInOneOpen = false;
    bool overpackOpen = false;
};

struct AirCommandStates {
    bool newDeclaration = false;
    bool clone = false;
    bool add = false;
    bool deleteLines = false;
    bool print = false;
    bool labels = false;
};

AirCommandStates AirCommandsOf(const AirCommandFacts& facts);

// --- Closing -----------------------------------------------------------------------

inline const QString kAllPackedInOneLeftOpenQuestion = QStringLiteral(
    "There is an All packed in one package still open.\r\nIt will be cleared if you continue.  Do you wish to continue?");
inline const QString kAllPackedInOneLeftOpenCaption = QStringLiteral("All packed in one left open!");
inline const QString kOverpackLeftOpenQuestion = QStringLiteral(
    "There is an overpack still open.\r\nIt will be cleared if you continue.  Do you wish to continue?");
inline const QString kOverpackLeftOpenCaption = QStringLiteral("Overpack Left Open");

} // namespace vantrel::air
