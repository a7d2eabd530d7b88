#include "core/refdata/csv_reader.h"

#include "core/base/errors.h"

#include <QFile>
#include <QFileInfo>

namespace vantrel::refdata {

int CsvTable::column(const QString& name) const
{
    for (qsizetype i = 0; i < header.size(); ++i)
        if (header[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int CsvTable::requireColumn(const QString& name) const
{
    const int index = column(name);
    if (index < 0)
        throw RuleError(QStringLiteral("%1 has no column %2.").arg(fileName, name));
    return index;
}

CsvTable parseCsv(const QString& text, const QString& fileName)
{
    CsvTable table;
    table.fileName = fileName;
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool inQuotes = false;
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    const qsizetype n = text.size();
    auto endRecord = [&] {
        record.append(field);
        field.clear();
        fieldStarted = false;
        // A blank line is no record.
        if (!(record.size() == 1 && record.first().isEmpty()))
            records.push_back(record);
        record.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
        } else if (c == u',') {
            record.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == u'\r') {
            // CR LF line ends: the LF ends the record.
        } else if (c == u'\n') {
            endRecord();
            ++line;
            recordLine = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (inQuotes)
        throw RuleError(QStringLiteral("%1, line %2: a quoted field is not closed.").arg(fileName).arg(recordLine));
    if (fieldStarted || !record.isEmpty())
        endRecord();
    if (records.empty())
        throw RuleError(QStringLiteral("%1 is empty: it needs a header row.").arg(fileName));
    table.header = records.front();
    if (!table.header.isEmpty() && table.header.first().startsWith(QChar(0xFEFF)))
        table.header.first().remove(0, 1);
    for (QString& name : table.header)
        name = name.trimmed();
    for (size_t r = 1; r < records.size(); ++r) {
        if (records[r].size() != table.header.size())
            throw RuleError(QStringLiteral("%1: record %2 has %3 fields, the header has %4.")
                                .arg(fileName)
                                .arg(r + 1)
                                .arg(records[r].size())
                                .arg(table.header.size()));
        table.rows.push_back(std::move(records[r]));
    }
    return table;
}

CsvTable readCsvFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Unable to read %1.").arg(path));
    return parseCsv(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

} // namespace vantrel::refdata
