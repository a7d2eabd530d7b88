#pragma once
// Comma-separated files with a header row (double-quote quoting, quotes
// doubled inside a quoted field, line breaks allowed inside quotes).

#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::refdata {

struct CsvTable {
    QString fileName;
    QStringList header;
    std::vector<QStringList> rows;   // every row has as many fields as the header

    // Index of a header column, or -1.
    int column(const QString& name) const;
    // The column's index; throws RuleError naming the file when it is missing.
    int requireColumn(const QString& name) const;
};

// Parses CSV text; throws RuleError (naming fileName and the line) on an
// unterminated quote or a row whose field count differs from the header.
CsvTable parseCsv(const QString& text, const QString& fileName);

// Reads and parses a UTF-8 file; throws DatabaseError when it cannot be read.
CsvTable readCsvFile(const QString& path);

} // namespace vantrel::refdata
