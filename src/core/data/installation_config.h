#pragma once
// Which installation a program opens when its command line names none
// (--data DIR names one, and then nothing else is read): the machine-wide
// configuration, overridden value by value by the user's own. Both are INI
// files:
//
//   [Common Data]
//   Data Folder=/var/lib/vantrel
//
//   [Customer Database]
//   DatabaseFile=VantrelCustomer.sqlite
//
// "Data Folder" is the installation folder (without it, the user's data
// folder, data::defaultDataFolder()). "DatabaseFile" names the customer
// database's SQLite file, absolute or relative to the data folder, in place
// of the one the installation's machine settings name; a connection file in
// the data folder (ConnectCustDB.ini) still takes the customer database to a
// PostgreSQL server. A path may begin with "~/" for the user's home folder; a
// relative data folder is relative to the configuration file's folder.

#include "core/data/installation.h"

#include <QString>
#include <QStringList>

namespace vantrel::data {

struct InstallationConfig {
    QString dataFolder;              // absolute; empty: not configured
    QString customerDatabaseFile;    // as written, "~/" expanded; empty: not configured
};

// /etc/vantrel/vantrel.ini, or the file the environment variable
// VANTREL_MACHINE_CONFIG names.
QString machineConfigPath();
// vantrel/vantrel.ini in the user's configuration folder (~/.config).
QString userConfigPath();

// Reads the files in order, each value of a later file replacing the one of
// an earlier file; a missing file is skipped. Throws DatabaseError when a
// file exists but cannot be read: the program never opens another
// installation than the one configured.
InstallationConfig readInstallationConfig(const QStringList& files);

// The installation named by --data when dataFolderOption is not empty, else
// the one the configuration names, else the user's data folder.
Installation locateInstallation(const QString& dataFolderOption, const InstallationConfig& config);

// locateInstallation with the machine and the user configuration; the
// files are read only when no folder is named.
Installation locateInstallation(const QString& dataFolderOption);

} // namespace vantrel::data
