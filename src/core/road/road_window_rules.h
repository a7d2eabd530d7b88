#pragma once
// What the road declaration window shows and allows: its pages, the texts of
// the commands the main window routes to it, and when each is enabled.

#include <QString>
#include <QStringList>

#include <array>

namespace vantrel::road {

inline const QString kRoadWindowCaption = QStringLiteral("Road Bill of Lading");

enum class RoadPage { Declaration = 0, SearchDecs = 1, SearchDgs = 2, PartNumbers = 3 };
inline constexpr int kRoadPageCount = 4;

inline QString RoadPageCaption(RoadPage page)
{
    static const std::array<QString, kRoadPageCount> captions{QStringLiteral("&Road Shipper's Dec."),
                                                              QStringLiteral("Searc&h Decs"),
                                                              QStringLiteral("Sear&ch DGs"),
                                                              QStringLiteral("Part Numbers")};
    return captions[std::size_t(page)];
}

// The two pages under the lines.
inline const QString kLineDetailsCaption = QStringLiteral("Line Item Details");
inline const QString kReferenceTextsCaption = QStringLiteral("Packing Instructions, Special Provisions, && Exceptions");

// The captions of the search tags.
inline const QString kSearchShippers = QStringLiteral("Search Shippers...");
inline const QString kSearchConsignees = QStringLiteral("Search Consignees...");
inline const QString kSearchDangerousGoods = QStringLiteral("Search Dangerous Goods...");

struct RoadCommandText {
    QString caption;
    QString hint;
};

inline RoadCommandText RoadNewCommandText()
{
    return {QStringLiteral("&New Shipper's Declaration"), QStringLiteral("New Shipper's Declaration")};
}
inline RoadCommandText RoadDeleteCommandText()
{
    return {QStringLiteral("&Delete DG Detail Line"), QStringLiteral("Delete the DG displayed on the current row")};
}
inline RoadCommandText RoadCloneCommandText()
{
    return {QStringLiteral("C&lone Shipper's Declaration"),
            QStringLiteral("Create an exact copy of the current shipper's declaration with blank reference information.")};
}

// The hint of a search tag's caption ("Search" for none).
inline QString RoadSearchHint(const QString& caption)
{
    if (caption == kSearchShippers)
        return QStringLiteral("Search for a shipper address and contact to populate the Shipper Address Box");
    if (caption == kSearchConsignees)
        return QStringLiteral("Search for a consignee address and contact to populate the Consignee Address Box");
    if (caption == kSearchDangerousGoods)
        return QStringLiteral("Search for a Dangerous Good to create a line item on the declaration");
    return QStringLiteral("Search");
}

struct RoadCommandFacts {
    RoadPage page = RoadPage::SearchDecs;
    bool pageDataOpen = false;      // the page's record set is open
    bool pageDataEditing = false;   // ... and being edited
    bool unsavedChanges = false;
    bool deleteRight = false;
    int headerID = 0;               // the stored declaration's ID; 0: none
    int lineCount = 0;
};

struct RoadCommands {
    bool newDeclaration = false;
    bool add = false;
    bool deleteRecord = false;
    bool clone = false;
    bool print = false;             // also preview and the emergency response forms
};

inline RoadCommands RoadCommandsOf(const RoadCommandFacts& f)
{
    RoadCommands c;
    c.newDeclaration = f.pageDataOpen && !f.pageDataEditing;
    // Add opens the search of the goods, a new declaration's first line too.
    c.add = f.headerID > 0 || (f.page == RoadPage::Declaration && f.pageDataEditing);
    c.deleteRecord = !f.unsavedChanges && f.deleteRight && f.page == RoadPage::Declaration && f.headerID > 0;
    c.clone = f.headerID > 0 && f.lineCount > 0;
    c.print = c.clone;
    return c;
}

} // namespace vantrel::road
