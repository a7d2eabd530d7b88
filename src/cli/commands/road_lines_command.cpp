// road add-dg, add-line and set-line: the lines of a road declaration,
// through the rules of the window's "Search D&Gs" page and its lines grid.

#include "cli/commands/command.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/road/road_entry.h"

#include <QSet>
#include <QStringList>

namespace vantrel::cli {

namespace {

// The entry and packing group named by --dg or --un, and --pg.
road::RoadEntry chosenEntry(CliContext& context)
{
    const data::Connection& reference = context.dataModule().MainDB();
    const bool groupGiven = context.args().has(QStringLiteral("pg"));
    const QString group = context.args().option(QStringLiteral("pg")).trimmed();
    std::vector<road::RoadEntry> rows;
    if (context.args().has(QStringLiteral("dg"))) {
        const int id = positiveOption(context, QStringLiteral("dg"));
        const std::optional<road::RoadEntry> entry = road::ReadRoadEntry(reference, id);
        if (!entry)
            throw RuleError(QStringLiteral("The road list holds no dangerous good with the ID %1.").arg(id));
        for (const road::RoadEntry& row : road::RoadEntriesOf(reference, entry->idNumber))
            if (row.id == id)
                rows.push_back(row);
    } else if (context.args().has(QStringLiteral("un"))) {
        const QString un = context.args().option(QStringLiteral("un"));
        rows = road::RoadEntriesOf(reference, un);
        if (rows.empty())
            throw RuleError(QStringLiteral("The road list holds no dangerous good with the UN number %1.").arg(un));
        QSet<int> ids;
        QStringList names;
        for (const road::RoadEntry& row : rows)
            if (!ids.contains(row.id)) {
                ids.insert(row.id);
                names << QStringLiteral("%1 (%2)").arg(row.id).arg(row.psn);
            }
        if (ids.size() > 1)
            throw UsageError(QStringLiteral("%1 names %2 entries; choose one with --dg: %3.")
                                 .arg(un)
                                 .arg(ids.size())
                                 .arg(names.join(QStringLiteral(", "))));
    } else {
        throw UsageError(QStringLiteral("road add-dg needs --dg ID or --un NUMBER."));
    }
    if (!groupGiven && rows.size() == 1)
        return rows.front();
    QStringList groups;
    for (const road::RoadEntry& row : rows) {
        if (groupGiven && row.packingGroup.compare(group, Qt::CaseInsensitive) == 0)
            return row;
        groups << (row.packingGroup.isEmpty() ? QStringLiteral("(none)") : row.packingGroup);
    }
    throw UsageError(QStringLiteral("The dangerous good %1 comes in packing group %2; give it with --pg.")
                         .arg(rows.front().id)
                         .arg(groups.join(QStringLiteral(", "))));
}

} // namespace

int runRoadAddDg(CliContext& context)
{
    requireNoWords(context, "road add-dg");
    requireKnownOptions(context, "road add-dg", {"dec", "dg", "un", "pg", "technical-name", "flash-point"});
    requireRoadRights(context, true);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    const road::RoadEntry entry = chosenEntry(context);
    const std::optional<QString> technicalName = textOption(context, "technical-name");
    // The shipping paper of an n.o.s. entry names what the goods are (49 CFR
    // 172.203(k)); an empty --technical-name "" says there is none to give.
    if (entry.nos && !technicalName)
        throw UsageError(QStringLiteral("%1 %2 is an n.o.s. entry: give its technical name with --technical-name TEXT.")
                             .arg(entry.idNumber, entry.psn));
    const int sortOrder = declaration->AddLineFromDG(entry, technicalName, textOption(context, "flash-point").value_or(QString()));
    context.out() << sortOrder << '\n';
    return 0;
}

int runRoadAddLine(CliContext& context)
{
    requireNoWords(context, "road add-line");
    requireKnownOptions(context, "road add-line", {"dec", "description"});
    requireRoadRights(context, true);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    context.out() << declaration->AppendFreeLine(textOption(context, "description").value_or(QString())) << '\n';
    return 0;
}

int runRoadSetLine(CliContext& context)
{
    requireNoWords(context, "road set-line");
    requireKnownOptions(context, "road set-line", {"dec", "line", "units", "description", "flash-point", "total-qty", "weight",
                                                   "rate", "charges", "ltd-qty", "rq"});
    requireRoadRights(context, true);
    const int sortOrder = positiveOption(context, QStringLiteral("line"));
    road::RoadLineEdits edits;
    edits.units = textOption(context, "units");
    edits.description = textOption(context, "description");
    edits.flashPoint = textOption(context, "flash-point");
    edits.totalQty = textOption(context, "total-qty");
    edits.weight = textOption(context, "weight");
    edits.rate = textOption(context, "rate");
    edits.charges = textOption(context, "charges");
    edits.limitedQuantity = flagOption(context, "ltd-qty");
    edits.reportableQuantity = flagOption(context, "rq");
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    declaration->EditLine(sortOrder, edits);
    context.out() << sortOrder << '\n';
    return 0;
}

} // namespace vantrel::cli
