#pragma once
// The records of comma-separated text: fields in double quotes where they
// hold a comma, a quote (doubled) or a line break; CR LF or LF line ends; a
// blank line is no record. The reference lists and the declaration import
// read their files through it and judge the records each in its own way.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel {

struct CsvRecord {
    int line = 0;   // the line of the text the record starts on
    QStringList fields;
};

struct CsvRecords {
    std::vector<CsvRecord> records;
    // The line of the record whose quoted field the text leaves open, if any
    // (the records before it are read).
    std::optional<int> unclosedQuoteLine;
};

CsvRecords splitCsvRecords(const QString& text);

} // namespace vantrel
