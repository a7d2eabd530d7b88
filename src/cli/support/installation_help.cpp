/*
 * Builds the --data help text, naming the folder the configuration resolves to and the user and
 * machine configuration files that can set it.
 */
#include "cli/support/installation_help.h"

#include "core/base/errors.h"
#include "core/data/installation_config.h"

namespace vantrel::cli {

QString dataOptionHelp()
{
    QString folder;
    try {
        folder = data::locateInstallation({}).folder();
    } catch (const Error& error) {
        // When no installation can be located, the help still prints, with the error's message
        // where the folder would be.
        folder = error.message();
    }
    return QStringLiteral("  --data DIR      the installation folder (default: %1;\n"
                          "                  set by \"Data Folder\" in %2 or %3);\n"
                          "                  only init makes a folder a new installation\n")
        .arg(folder, data::userConfigPath(), data::machineConfigPath());
}

} // namespace vantrel::cli
