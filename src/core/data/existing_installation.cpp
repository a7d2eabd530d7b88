/*
 * Decides whether a folder is free of any installation by looking for the files that mark one, and
 * builds the question asked before creating one there.
 */
#include "core/data/existing_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace vantrel::data {

bool holdsNoInstallation(const Installation& installation)
{
    const QFileInfo folder(installation.folder());
    // An existing folder the user cannot list or enter is not called empty, so opening it later
    // reports the real cause; a missing folder passes, since none of its files can exist.
    if (folder.exists() && ::access(QFile::encodeName(installation.folder()).constData(), R_OK | X_OK) != 0)
        return false;
    // The fallback name matches the customer SQLite file that DatabaseSetup creates by default.
    const QString customer = installation.customerDatabaseFile().isEmpty()
                                 ? QStringLiteral("VantrelCustomer.sqlite")
                                 : installation.customerDatabaseFile();
    return !QFileInfo::exists(installation.machineSettingsPath()) && !QFileInfo::exists(installation.bookkeepingPath())
           && !QFileInfo::exists(installation.filePath(customer));
}

QString createInstallationQuestion(const Installation& installation)
{
    return QStringLiteral("There is no installation in the folder %1.\n"
                          "Create a new installation there?")
        .arg(QDir::toNativeSeparators(installation.folder()));
}

} // namespace vantrel::data
