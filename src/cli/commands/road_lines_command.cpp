// road add-dg, add-line and set-line: the lines of a road declaration,
// through the rules of the window's "Search D&Gs" page and its lines grid.

#include "cli/commands/command.h"
#include "cli/commands/dg_entry_option.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/road/road_entry.h"


namespace vantrel::cli {

namespace {

// The entry and packing group named by --dg or --un, and --pg.
road::RoadEntry chosenEntry(CliContext& context)
{
    const data::Connection& reference = context.dataModule().MainDB();
    return chosenDgEntry<road::RoadEntry>(
        context, {"road add-dg", QStringLiteral("road"), QStringLiteral("comes in")},
        [&](int id) {
            std::vector<road::RoadEntry> rows;
            if (const std::optional<road::RoadEntry> entry = road::ReadRoadEntry(reference, id))
                for (const road::RoadEntry& row : road::RoadEntriesOf(reference, entry->idNumber))
                    if (row.id == id)
                        rows.push_back(row);
            return rows;
        },
        [&](const QString& un) { return road::RoadEntriesOf(reference, un); });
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
