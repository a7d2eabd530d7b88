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

// Reads and parses a UTF-8 file; throws DatabaseError when it cannot be read
// and RuleError for text that decodeDataText refuses.
CsvTable readCsvFile(const QString& path);

// The text of a data file, which must be UTF-8 without control characters
// (tab and line breaks aside); RuleError naming the file, the line and the
// column (in characters) of the first byte that is not.
QString decodeDataText(const QByteArray& bytes, const QString& fileName);

// True for a character no reference text may hold: C0 and C1 control
// characters and DEL, tab, line feed and carriage return aside.
bool isForbiddenControl(char32_t c);

} // namespace vantrel::refdata
