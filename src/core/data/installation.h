#pragma once
// The installation folder: both databases (when they are SQLite files), the
// machine settings, the database bookkeeping and the connection files. What
// the program creates in it is its owner's alone, or its owner's and the
// folder's group in a folder an office shares (core/data/owner_only_files.h).
// Which installation a program opens: core/data/installation_config.h.

#include <QString>

class QSettings;

namespace vantrel::data {

enum class DatabaseRole { Main, Customer };

// Where the program keeps its data when no folder is named: the user's data folder.
QString defaultDataFolder();

class Installation {
public:
    explicit Installation(const QString& folder);

    const QString& folder() const { return m_folder; }
    QString filePath(const QString& fileName) const;

    // Machine-scope settings (the workstation's registry of the installation).
    QString machineSettingsPath() const;
    // Attach bookkeeping: which databases have been created.
    QString bookkeepingPath() const;
    // Optional file that points a database elsewhere (a PostgreSQL server).
    QString connectionFilePath(DatabaseRole role) const;
    // The file that holds the password the connection file's "HOLDER" stands for.
    QString passwordFilePath(DatabaseRole role) const;

    // The customer database file the configuration names (absolute, or
    // relative to the folder); empty when the machine settings decide.
    const QString& customerDatabaseFile() const { return m_customerDatabaseFile; }
    void setCustomerDatabaseFile(const QString& file) { m_customerDatabaseFile = file; }

    // Creates the folder, readable by its owner only, when it is missing;
    // throws DatabaseError when it cannot, or when the user may not write in
    // an existing one.
    void ensureFolder() const;

private:
    QString m_folder;
    QString m_customerDatabaseFile;
};

// Why the user may not write in the folder, from the errno of the attempt:
// a read-only file system, a folder of another owner (othersFolder; owner
// names him), or the system's text of the error.
QString unwritableFolderMessage(const QString& folder, int error, bool othersFolder, const QString& owner);

// Settings group of a database in the machine settings, with the registry's key names.
QString machineKey(DatabaseRole role);
// "MainDB" or "CustDB": the names the bookkeeping and messages use.
QString connectionName(DatabaseRole role);

} // namespace vantrel::data
