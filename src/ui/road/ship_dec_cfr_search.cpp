// The road window's searches of the road list: "Sear&ch DGs" and the
// dangerous goods of a part number, each of which makes a line.

#include "core/base/prompter.h"
#include "core/road/road_declaration.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/part_number_page.h"
#include "ui/road/ship_dec_cfr.h"

namespace vantrel::ui {

namespace {

// The captions of the result grid's columns.
const QStringList kRoadDgColumns =
    dgColumnCaptions({DgColumn::Psn, DgColumn::DgClass, DgColumn::UnNumber, DgColumn::PackingGroup, DgColumn::Subrisks,
                      DgColumn::Description, DgColumn::Nos});

// Builds one result row's cell texts in the order of kRoadDgColumns, so a change to either must be
// matched in the other. The nos flag shows as "Yes" or "No"; every other cell is the row's text as
// stored.
QStringList roadRowTexts(const road::RoadDgRow& row)
{
    return {row.entry.psn,      row.entry.dgClass, row.unNumber,
            row.entry.packingGroup, row.entry.subrisks, row.description,
            row.entry.nos ? QStringLiteral("Yes") : QStringLiteral("No")};
}

Message rowLimitMessage()
{
    Message message;
    message.kind = MessageKind::Information;
    // Shown only when the search reports limitReached. The text is fixed; nothing here counts the
    // rows against it.
    message.text = QStringLiteral("The maximum number of rows that can be returned from the database is 1000.\n"
                                  "Your search has exceeded that number.  Try adding additional filter\n"
                                  "criteria to reduce the number of rows returned.");
    return message;
}

} // namespace

QWidget* RoadDeclarationWindow::buildDgSearchPage()
{
    // Copies the page's criterion rows into road criteria, runs the search and keeps the found
    // rows in m_dgRows. The page's "chosen" index is then read against that same vector.
    // criteria.rows must hold at least as many entries as the two-element array, since each index
    // up to its size is read.
    const auto searcher = [this](const DgSearchPage::Criteria& criteria) {
        DgSearchPage::Result result;
        std::array<road::RoadDgCriterion, 2> rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = {criteria.rows[i].field, criteria.rows[i].text};
        const road::RoadDgSearchResult found = road::SearchRoadDGs(m_reference, rows, criteria.joiner, criteria.match);
        // Each search replaces m_dgRows, so a chosen index always refers to the latest results.
        m_dgRows = found.rows;
        for (const road::RoadDgRow& row : m_dgRows)
            result.rows.push_back(roadRowTexts(row));
        if (found.limitReached)
            result.message = rowLimitMessage();
        // Rows can be chosen only when there is at least one result and the declaration's lines
        // are active. For example, five results with inactive lines give selectable false.
        result.selectable = !m_dgRows.empty() && m_declaration->lines().isActive();
        return result;
    };
    m_dgSearchPage = new DgSearchPage(road::RoadDgSearchCaptions(), {0, 1}, kRoadDgColumns, searcher, prompter());
    m_dgSearchPage->setObjectName(QStringLiteral("SearchDgsPage"));
    connect(m_dgSearchPage, &DgSearchPage::chosen, this, [this](int row) {
        // An index outside the current results adds no line. A line from this page gets an empty
        // technical name and flash point.
        if (row >= 0 && row < int(m_dgRows.size()))
            addLineFrom(m_dgRows[std::size_t(row)], QString(), QString());
    });
    return m_dgSearchPage;
}

QWidget* RoadDeclarationWindow::buildPartNumberPage()
{
    // m_partDgRows is cleared first, so a part lacking a UN number or PSN leaves both the grid and
    // the kept rows empty. For example, a unNumber of "  " trims to empty and no search runs.
    const auto partGoods = [this](const declaration::PartNumberRow& part) {
        std::vector<QStringList> texts;
        m_partDgRows.clear();
        if (part.unNumber.trimmed().isEmpty() || part.psn.trimmed().isEmpty())
            return texts;
        m_partDgRows = road::RoadDGsOfPart(m_reference, part.unNumber, part.psn, part.packingGroup);
        for (const road::RoadDgRow& row : m_partDgRows)
            texts.push_back(roadRowTexts(row));
        return texts;
    };
    m_partPage = new PartNumberPage(customer(), kRoadDgColumns, partGoods, prompter());
    m_partPage->setObjectName(QStringLiteral("PartNumbersPage"));
    connect(m_partPage, &PartNumberPage::chosen, this, [this](const declaration::PartNumberRow& part, int row) {
        if (row >= 0 && row < int(m_partDgRows.size()))
            addLineFrom(m_partDgRows[std::size_t(row)], part.technicalName, part.flashPoint.trimmed());
    });
    return m_partPage;
}

} // namespace vantrel::ui
