/*
 * Chooses the installation folder from a --data option or from INI configuration files.
 * readInstallationConfig reads the files in the given order, later non-empty values replacing
 * earlier ones, and locateInstallation applies the result. The one-argument form reads the machine
 * file, then the user file, only when no folder is named.
 */
#include "core/data/installation_config.h"

#include "core/base/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vantrel::data {

namespace {

const QString kDataFolderKey = QStringLiteral("Common Data/Data Folder");
const QString kCustomerDatabaseKey = QStringLiteral("Customer Database/DatabaseFile");

// Only "~" and a leading "~/" are expanded; "~name/..." is returned as written.
QString expandHome(const QString& path)
{
    if (path == u"~")
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

QString machineConfigPath()
{
    const QString named = qEnvironmentVariable("VANTREL_MACHINE_CONFIG");
    return named.isEmpty() ? QStringLiteral("/etc/vantrel/vantrel.ini") : named;
}

QString userConfigPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/vantrel/vantrel.ini");
}

InstallationConfig readInstallationConfig(const QStringList& files)
{
    InstallationConfig config;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // A missing or empty path is skipped without error.
        if (file.isEmpty() || !info.exists())
            continue;
        QSettings settings(file, QSettings::IniFormat);
        const QString folder = expandHome(settings.value(kDataFolderKey).toString().trimmed());
        const QString customer = expandHome(settings.value(kCustomerDatabaseKey).toString().trimmed());
        if (!info.isReadable() || settings.status() != QSettings::NoError)
            throw DatabaseError(QStringLiteral("Unable to read the configuration %1.")
                                    .arg(QDir::toNativeSeparators(file)));
        if (!folder.isEmpty())
            config.dataFolder = QDir::cleanPath(info.absoluteDir().absoluteFilePath(folder));
        if (!customer.isEmpty())
            config.customerDatabaseFile = customer;
    }
    return config;
}

Installation locateInstallation(const QString& dataFolderOption, const InstallationConfig& config)
{
    // With --data the configured customer database file is not applied either.
    if (!dataFolderOption.isEmpty())
        return Installation(dataFolderOption);
    Installation installation(config.dataFolder.isEmpty() ? defaultDataFolder() : config.dataFolder);
    installation.setCustomerDatabaseFile(config.customerDatabaseFile);
    return installation;
}

Installation locateInstallation(const QString& dataFolderOption)
{
    if (!dataFolderOption.isEmpty())
        return Installation(dataFolderOption);
    // The empty option sends the call to the configuration branch of the two-argument form.
    return locateInstallation({}, readInstallationConfig({machineConfigPath(), userConfigPath()}));
}

} // namespace vantrel::data
