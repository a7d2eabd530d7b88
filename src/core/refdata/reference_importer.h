#pragma once
// Builds the reference (main) database from a data folder: the shipped
// public data (hmt.jsonl and its companions, see IMPORT_RULES.md) and/or one
// CSV file per reference table. An import replaces all reference data in one
// transaction: a file that cannot be read or parsed, text that is not UTF-8
// or holds control characters, or an import that would leave no dangerous
// goods entries (which the next start would take for missing data) leaves
// the old data.

#include "core/refdata/import_context.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::refdata {

struct ImportSummary {
    QString edition;
    qint64 milliseconds = 0;
    std::vector<std::pair<QString, int>> counts;   // table name, rows
    QStringList replaced;   // the tables the import emptied and filled anew (every reference table)
};

// Imports the folder into the reference connection. Throws RuleError for
// data that breaks a rule (a malformed line, an unknown column or guide),
// DatabaseError for a file that cannot be read or a failed statement.
ImportSummary importReferenceData(data::Connection& reference, const QString& folder,
                                  const ImportProgress& progress = {});

// True when the database has no dangerous-goods entries (or no table for them).
bool referenceDataIsEmpty(const data::Connection& reference);

// Imports the shipped data when the database has none; returns true when it did.
// Throws DatabaseError when the shipped data folder cannot be found.
bool importShippedDataIfEmpty(data::Connection& reference, const ImportProgress& progress = {});

// The folder of the data shipped with the program: $VANTREL_REFERENCE_DATA,
// else <program dir>/../share/vantrel/reference, else data/reference in a
// folder above the program (a build tree). Empty when none is found.
QString shippedReferenceFolder();

// The edition text stored by the last import ("none" before any).
QString referenceEdition(const data::Connection& reference);

// Rows of every reference table, in the order of referenceTables(), then the
// ID numbers of the marine pollutant list (MarinePollutants).
std::vector<std::pair<QString, int>> referenceCounts(const data::Connection& reference);

// Brings the reference database to the current tables and columns (a
// database imported by an older program included); every step may run again.
void prepareReferenceSchema(data::Connection& reference);

// The tables an import replaces, in dependency-free order (also the names of
// the files a CSV folder may hold: <Table>.csv).
const QStringList& referenceTables();

} // namespace vantrel::refdata
