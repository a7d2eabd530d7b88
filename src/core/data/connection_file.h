#pragma once
// A connection file holds one connection string, for example
//   Driver=QPSQL;Host=db.example;Port=5432;Initial Catalog=vantrel;User ID=vantrel;Password=HOLDER
// "HOLDER" (any letter case) stands for the password, which is kept in a
// separate file that only its owner may read; a file that holds the password
// itself must be its owner's alone too.

#include "core/data/connection.h"

#include <QString>

namespace vantrel::data {

struct ParsedConnectionString {
    ConnectionSettings settings;
    QString defaultDatabase;   // the text after "Initial Catalog=" up to the next ";"
};

// Parses the text of a connection file; `password` replaces every "HOLDER".
// Throws RuleError for an unknown driver, a string without a database or a
// port that is no whole number from 1 to 65535.
ParsedConnectionString parseConnectionString(const QString& text, const QString& password);

// Reads the first line of the password file. Throws AccessError when the file
// can be read by anybody but its owner, DatabaseError when it cannot be read.
QString readPasswordFile(const QString& path);

// Reads a connection file and, when its text contains "HOLDER", the password
// file. A connection file that holds the password itself ("Password=" with
// more than "HOLDER") is refused with AccessError, as the password file is,
// when other users may read it.
ParsedConnectionString readConnectionFile(const QString& path, const QString& passwordPath);

} // namespace vantrel::data
