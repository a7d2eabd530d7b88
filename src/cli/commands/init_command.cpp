/*
 * Reports the customer schema version and reference data edition of the data module, adding the
 * data folder in JSON output. allowNewInstallation() is called before the data module is first
 * requested.
 */
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"

#include <QJsonObject>

namespace vantrel::cli {

int runInit(CliContext& context)
{
    // init accepts no options.
    requireKnownOptions(context, "init", {});
    // This comes before the first dataModule() call in this command.
    context.allowNewInstallation();
    data::DataModule& module = context.dataModule();
    const int version = module.customerSchemaVersion();
    const QString edition = module.referenceEdition();
    if (context.args().json) {
        context.printJson(QJsonObject{{QStringLiteral("customerSchema"), version},
                                      {QStringLiteral("referenceData"), edition},
                                      {QStringLiteral("dataFolder"), module.installation().folder()}});
    } else {
        context.out() << "customer schema " << version << '\n'
                      << "reference data " << edition << '\n';
    }
    return 0;
}

} // namespace vantrel::cli
