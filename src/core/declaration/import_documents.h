#pragma once
// The declarations of an order system's file, before any is created: one
// JSON object a declaration, read from a JSON file (an array of them, one
// object, or JSON lines: one object a line) or from a CSV file (one row a
// goods line; the rows of one declaration share its reference).
//
// A declaration's document:
//   {"mode": "air", "reference": "PO-1",
//    "shipper": {"name": .., "address1": .., "city": .., "contact": .., ...},
//    "consignee": {...},
//    "header": {"waybill": .., ...},
//    "lines": [{"un": "1203", "psn": "Gasoline", "class": "3", ...,
//               "pack": {...}, "set": {...}}]}
// Below "header", "lines", "pack" and "set" the keys are the command line's
// option names of the same fields. A CSV column names the same place with
// dots: "shipper.city", "header.waybill", "pack.qty", "un"; its empty cells
// give nothing.

#include "core/base/csv_records.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::declaration {

struct ImportDocument {
    int number = 0;           // its place in the file, from 1
    int fileLine = 0;         // the line of the file it starts on
    QJsonObject document;
    QStringList problems;     // why it cannot be read as a declaration; empty when it can
    QString reference() const;
};

enum class ImportFormat { Json, Csv };

// The format a file's name says (".csv": CSV), else JSON.
ImportFormat importFormatOfFile(const QString& fileName);

// Every declaration of a JSON file. A file that is one document, or an array
// of them, that is not JSON is a RuleError (so is JSON lines whose first line
// is not a document); in JSON lines a later line that is not a JSON object is
// a declaration with its problem.
std::vector<ImportDocument> readJsonDeclarations(const QByteArray& bytes);

// Every declaration of a CSV file (a header row, commas, fields in double
// quotes where they hold a comma, a quote or a line break). The rows of a
// reference make one declaration in the order of its first row; a
// declaration's fields (mode, parties, header) given differently in two of
// its rows, or a row without a reference, are problems. A header with a
// column named twice, or none named "reference", is a RuleError.
std::vector<ImportDocument> readCsvDeclarations(const QByteArray& bytes);

// The records of CSV text, each a list of fields, with the line each starts
// on; a line of spaces alone is no record.
std::vector<CsvRecord> readCsvRecords(const QString& text);

} // namespace vantrel::declaration
