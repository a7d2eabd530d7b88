#pragma once
// The files and folders of an installation hold the customer data and the
// users' password hashes: the program creates them readable and writable by
// their owner only (files 0600, folders 0700), whatever the umask. A file
// made empty with these permissions before SQLite or QSettings writes it
// keeps them: SQLite gives its journal, write-ahead log and shared-memory
// files the database file's permissions, and QSettings keeps those of the
// file it replaces.

#include <QString>

namespace vantrel::data {

// Creates the folder (with any missing parents) when it does not exist; the
// folder itself then gets 0700 (parents it had to create keep the usual
// permissions). An existing folder is left as it is. Throws DatabaseError
// "Unable to create <what> <path>." when the folder cannot be created.
void createOwnerOnlyFolder(const QString& path, const QString& what = QStringLiteral("the folder"));

// Creates an empty file with 0600 when none exists yet; an existing file is
// left as it is. Throws DatabaseError when the file cannot be created.
void createOwnerOnlyFile(const QString& path);

// Gives an existing file 0600. Throws DatabaseError when it cannot.
void restrictToOwner(const QString& path);

} // namespace vantrel::data
