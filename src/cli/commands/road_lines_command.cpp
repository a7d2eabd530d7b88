// road add-dg, add-line and set-line: the lines of a road declaration,
// through the rules of the window's "Sear&ch DGs" page and its lines grid.

#include "cli/commands/command.h"
#include "cli/commands/dg_entry_option.h"
#include "cli/commands/line_edit_options.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/declaration/psn_choice.h"
#include "core/road/road_columns.h"
#include "core/road/road_entry.h"


namespace vantrel::cli {

namespace {

// The entry and packing group named by --dg or --un, and --pg.
road::RoadEntry chosenRoadEntry(CliContext& context)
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
    requireKnownOptions(context, "road add-dg",
                        {"dec", "dg", "un", "pg", "technical-name", "flash-point", "psn", "marine-pollutant"});
    requireRoadRights(context, true);
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    const road::RoadEntry entry = chosenRoadEntry(context);
    const std::optional<QString> technicalName = textOption(context, "technical-name");
    // The shipping paper of an n.o.s. entry names what the goods are (49 CFR
    // 172.203(k)); an empty --technical-name "" says there is none to give.
    if (entry.nos && !technicalName)
        throw UsageError(QStringLiteral("%1 %2 is an n.o.s. entry: give its technical name with --technical-name TEXT.")
                             .arg(entry.idNumber, entry.psn));
    // The name to print, where the table text offers a choice.
    const QString psn = textOption(context, "psn").value_or(QString());
    if (psn.trimmed().isEmpty() && declaration::psnChoiceNeeded(entry.psn))
        throw RuleError(declaration::psnChoiceRequired(entry.psn, declaration::psnProposals(entry.psn)));
    const int sortOrder = declaration->AddLineFromDG(entry, technicalName, textOption(context, "flash-point").value_or(QString()),
                                                     psn, flagOption(context, "marine-pollutant"));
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
    using E = road::RoadLineEdits;
    static const LineEditOptions<E> options{{{"units", &E::units},
                                             {"description", &E::description},
                                             {"flash-point", &E::flashPoint},
                                             {"total-qty", &E::totalQty},
                                             {"weight", &E::weight},
                                             {"rate", &E::rate},
                                             {"charges", &E::charges}},
                                            {{"ltd-qty", &E::limitedQuantity},
                                             {"rq", &E::reportableQuantity},
                                             {"marine-pollutant", &E::marinePollutant}}};
    requireNoWords(context, "road set-line");
    requireKnownOptions(context, "road set-line", options.names() << QStringLiteral("psn") << QStringLiteral("state"));
    requireRoadRights(context, true);
    const int sortOrder = positiveOption(context, QStringLiteral("line"));
    E edits = options.read(context);
    // --state liquid|solid answers whether a line the entry does not say it of is a liquid or a solid.
    if (const std::optional<QString> state = textOption(context, "state")) {
        const QString answer = state->trimmed().toLower();
        if (answer == QLatin1String("liquid"))
            edits.physicalState = road::kLiquidState;
        else if (answer == QLatin1String("solid"))
            edits.physicalState = road::kSolidState;
        else
            throw UsageError(QStringLiteral("--state takes liquid or solid; \"%1\" is neither.").arg(*state));
    }
    // --psn composes the description anew; --description replaces it whole.
    const std::optional<QString> psn = textOption(context, "psn");
    if (psn && edits.description)
        throw UsageError(QStringLiteral("road set-line takes --psn or --description, not both."));
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    if (psn)
        edits.description = declaration->DescriptionWithName(sortOrder, *psn);
    declaration->EditLine(sortOrder, edits);
    context.out() << sortOrder << '\n';
    return 0;
}

} // namespace vantrel::cli
