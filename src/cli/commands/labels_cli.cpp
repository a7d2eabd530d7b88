/*
 * Chooses the mode from --mode (trimmed, any case), checks read rights for that mode, opens the
 * declaration named by --dec and builds its label job with that mode's builder. Only air also
 * gathers overpack items. The opened declaration is moved into the result last, after the job was
 * built from it.
 */
#include "cli/commands/labels_cli.h"

#include "cli/commands/air_cli.h"
#include "cli/commands/ocean_cli.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "core/air/label_items.h"
#include "core/base/errors.h"
#include "core/ocean/ocean_labels.h"
#include "core/road/road_labels.h"

namespace vantrel::cli {

CliLabelJob readLabelJob(CliContext& context)
{
    CliLabelJob read;
    read.mode = context.args().option(QStringLiteral("mode")).trimmed().toLower();
    if (read.mode == QLatin1String("air")) {
        requireAirRights(context, false);
        std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
        read.job = air::GetLabelItems(*declaration);
        // Overpack items are read by the declaration's customer and ID, not from the job.
        read.overpackItems = air::GetOverpackLabelItems(declaration->customer(), declaration->id());
        // Moved only after the job and overpack items were read through it.
        read.declaration = std::move(declaration);
    } else if (read.mode == QLatin1String("ocean")) {
        requireOceanRights(context, false);
        auto declaration = openOceanDeclaration(context);
        read.job = ocean::OceanLabelItems(*declaration);
        read.declaration = std::move(declaration);
    } else if (read.mode == QLatin1String("road")) {
        requireRoadRights(context, false);
        auto declaration = openRoadDeclaration(context);
        read.job = road::RoadLabelItems(*declaration);
        read.declaration = std::move(declaration);
    } else {
        // Any other mode gets a UsageError before a declaration is opened.
        throw UsageError(QStringLiteral("--mode takes air, ocean or road."));
    }
    return read;
}

} // namespace vantrel::cli
