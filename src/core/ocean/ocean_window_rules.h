#pragma once
// What the ocean declaration window shows and allows, apart from the data it
// reads: its pages and when they may be entered, what a page change
// involves, the texts and availability of the commands the main window
// routes to it, which columns of a goods line may be typed into, the labels
// shown for a line, the text of the packing "Apply", and the signatory's
// company written at signing.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vantrel::data {
class Settings;
}

namespace vantrel::ocean {

inline const QString kOceanWindowCaption = QStringLiteral("IMO Shipper's Declaration");

// The pages in the order of their tabs.
enum class OceanPage { Declaration = 0, DgDetails = 1, SearchDecs = 2, SearchDgs = 3 };
inline constexpr int kOceanPageCount = 4;

// "&IMO Shipper's Dec.", "&DG Details", "Searc&h Decs", "Sear&ch DGs".
QString OceanPageCaption(OceanPage page);

struct OceanPageFacts {
    bool headerOpen = false;        // the header record set is open
    bool headerHasRecord = false;   // with a record, stored or being inserted
    bool headerEditing = false;     // that record is being edited or inserted
    int lineCount = 0;
};

// The declaration page while the header is open; "&DG Details" with at least
// one line; "Sear&ch DGs" with a header record; "Searc&h Decs" always.
std::array<bool, kOceanPageCount> OceanPagesEnabled(const OceanPageFacts& facts);

struct OceanPageChange {
    // Leaving a new declaration the user changed for "Searc&h Decs": the
    // question kCancelNewQuestion instead of saving (Yes cancels the new one).
    bool askCancelNew = false;
    // Otherwise: save first.
    bool saveFirst = false;
};

OceanPageChange PlanOceanPageChange(OceanPage from, OceanPage to, bool headerInserting, bool headerModified);

inline const QString kCancelNewQuestion =
    QStringLiteral("Do you wish to cancel creation of a new shipper's declaration\r\nand instead open an existing one?");

// --- Commands -------------------------------------------------------------------------

struct OceanCommandText {
    QString caption;
    QString hint;
};
OceanCommandText OceanNewCommandText();
OceanCommandText OceanAddCommandText();
OceanCommandText OceanDeleteCommandText();
OceanCommandText OceanCloneCommandText();

inline const QString kSearchShippers = QStringLiteral("Search Shippers...");
inline const QString kSearchConsignees = QStringLiteral("Search Consignees...");
inline const QString kSearchDangerousGoods = QStringLiteral("Search Dangerous Goods...");
// The hint of a search caption; "Search" for none.
QString OceanSearchHint(const QString& caption);

struct OceanCommandFacts {
    OceanPage page = OceanPage::SearchDecs;
    bool pageDataOpen = false;       // the page's record set is open (a search page's result counts)
    bool pageDataEditing = false;    // ... and being edited or inserted
    bool unsavedChanges = false;
    bool readOnlyUser = false;       // the user holds the read-only permission
    bool addRight = false;
    bool deleteRight = false;
    int selectedLineRows = 0;
    int headerID = 0;                // the stored declaration; 0: none
    int lineCount = 0;
};

struct OceanCommands {
    bool newDeclaration = false;
    bool add = false;
    bool deleteLines = false;
    bool clone = false;
    bool print = false;              // printing, the emergency forms and the labels
};

OceanCommands OceanCommandsOf(const OceanCommandFacts& facts);

// --- Goods lines -----------------------------------------------------------------------

struct OceanLineFacts {
    int dgRegID = 0;            // 0 (or less): an empty row
    QString marPol;             // the entry's code ("P" potential, "N" not known, other: a pollutant)
    // 0: no limited quantity permitted; nothing: the data does not say (no ban).
    std::optional<int> ltdQtyType;
    bool isLtdQty = false;
    QString unNumber;           // the line's
};

struct OceanLineRules {
    bool ltdQtyTickable = false;        // "LTD QTY"
    // "MAR POL": the shipper's answer on every line but UN3077 and UN3082,
    // which always are marine pollutants.
    bool marPolTickable = false;
    bool regulationEditable = false;    // "UN Number", class and packing group
    // The packing pages under the grid: "LTD &QTY" for a line shipped as a
    // limited quantity of an entry that permits one, "&Packing" otherwise.
    bool ltdQtyPage = false;
};

OceanLineRules OceanLineRulesOf(const OceanLineFacts& line);

// The labels shown for a line: its entry's, then the marine pollutant mark.
inline const QString kMarinePollutantMark = QStringLiteral("FishTree");
// The shipped label artwork names the same mark so.
inline const QString kMarinePollutantArtwork = QStringLiteral("marine-pollutant");
QStringList OceanLabelsOfLine(const QStringList& entryLabels, bool marinePollutant);

// "No. of Packages" with its package type: "1,200 Drums", "1 Drum".
QString PackagesText(int count, const QString& singular, const QString& plural);
inline constexpr int kMaxPackages = 1000000;

inline const QString kRegulationChangeWarning = QStringLiteral(
    "You have changed IMO Regulation values.  Vantrel cannot verify\r\nwhether or not the changes you are about to make "
    "will conform to\r\nacceptable IMO standards.  You will have to verify this manually.");
inline const QString kSixLinesWarning = QStringLiteral(
    "The maximum number of lines that will fit on the printout\r\nof the shipper's declaration is six (6).  Additional "
    "lines\r\ncan be saved to the database, but will not display when printed.");
inline constexpr int kPrintedPartyLines = 6;
// The composed shipper or consignee block has more lines than the printout shows.
bool PartyBlockTooLong(const QString& block);

inline const QString kLimitPerOuter = QStringLiteral("Limit Per Outer Packaging: 30 Kg G");
QString LimitPerInnerText(const QString& ltdQty);
// What the instructions panel shows for a line shipped as a limited quantity.
extern const QString kLimitedQuantityInstructions;

// --- Signing ---------------------------------------------------------------------------

// The company written as the signatory's: the box's text when the box may be
// typed into and holds one (it then becomes the installation's
// "CompanyName"), else the installation's "CompanyName".
QString SignatoryCompanyAtSigning(const data::Settings& settings, bool boxEditable, const QString& boxText);
inline const QString kCompanyNameSetting = QStringLiteral("CompanyName");

} // namespace vantrel::ocean
