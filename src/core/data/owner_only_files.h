#pragma once
// The files and folders of an installation hold the customer data and the
// users' password hashes: the program creates them readable and writable by
// their owner only (files 0600, folders 0700), whatever the umask. A file
// made empty with these permissions before SQLite or QSettings writes it
// keeps them: SQLite gives its journal, write-ahead log and shared-memory
// files the database file's permissions, and QSettings keeps those of the
// file it replaces.
//
// An office shares one installation among the OS users of a workstation
// through a group: the administrator makes the data folder the group's, with
// the set-group-ID bit (install -d -m 2770 -g vantrel /var/lib/vantrel).
// In such a shared folder the program creates files readable and writable by
// their owner and the folder's group (0660; the group comes from the folder)
// and folders 2770. Nothing is ever readable by other users.

#include <QString>

namespace vantrel::data {

// True when the folder is shared by its group: the set-group-ID bit is set
// and the group may enter and write in it.
bool isSharedFolder(const QString& path);

// Creates the folder (with any missing parents) when it does not exist; the
// folder itself then gets 0700, or 2770 inside a shared folder (parents it
// had to create keep the usual permissions). An existing folder is left as
// it is. Throws DatabaseError "Unable to create <what> <path>." when the
// folder cannot be created.
void createOwnerOnlyFolder(const QString& path, const QString& what = QStringLiteral("the folder"));

// Creates an empty file with 0600 (0660 in a shared folder) when none exists
// yet; an existing file is left as it is. Throws DatabaseError when the file
// cannot be created.
void createOwnerOnlyFile(const QString& path);

// Gives an existing file 0600 (0660 in a shared folder). Throws
// DatabaseError when it cannot.
void restrictToOwner(const QString& path);

} // namespace vantrel::data
