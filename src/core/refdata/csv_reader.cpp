/*
 * Reads reference-data CSV files. readCsvFile loads the bytes, decodeDataText checks that they are
 * UTF-8 free of forbidden control characters before decoding them, and parseCsv splits the
 * records, taking the first as header and requiring the same field count in every other record.
 * CsvTable then finds columns by name in any letter case. An unreadable file throws DatabaseError;
 * every other failure throws RuleError naming the file.
 */
#include "core/refdata/csv_reader.h"

#include "core/base/csv_records.h"
#include "core/base/errors.h"

#include <QFile>
#include <QFileInfo>

namespace vantrel::refdata {

int CsvTable::column(const QString& name) const
{
    // The first header name that matches wins, so a duplicated name resolves to its earlier
    // column.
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
    CsvRecords split = splitCsvRecords(text);
    if (split.unclosedQuoteLine)
        throw RuleError(
            QStringLiteral("%1, line %2: a quoted field is not closed.").arg(fileName).arg(*split.unclosedQuoteLine));
    std::vector<QStringList> records;
    records.reserve(split.records.size());
    for (CsvRecord& record : split.records)
        records.push_back(std::move(record.fields));
    if (records.empty())
        throw RuleError(QStringLiteral("%1 is empty: it needs a header row.").arg(fileName));
    table.header = records.front();
    // A byte-order mark at the start of the text ends up in the first header name; removing it
    // lets lookups of that column match.
    if (!table.header.isEmpty() && table.header.first().startsWith(QChar(0xFEFF)))
        table.header.first().remove(0, 1);
    // Only header names are trimmed; data fields keep their spaces.
    for (QString& name : table.header)
        name = name.trimmed();
    // The loop starts at 1 to skip the header. Errors give r + 1, the record's position counting
    // the header: the third record (r = 2) is "record 3". These are records, not lines, because a
    // quoted field may span lines.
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
    // Messages name the file without its folder.
    const QString name = QFileInfo(path).fileName();
    return parseCsv(decodeDataText(file.readAll(), name), name);
}

bool isForbiddenControl(char32_t c)
{
    if (c == U'\t' || c == U'\n' || c == U'\r')
        return false;
    // C0 controls 0x00–0x1F, DEL 0x7F and C1 controls 0x80–0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString decodeDataText(const QByteArray& bytes, const QString& fileName)
{
    // Unsigned bytes, so that a lead byte of 0x80 or above compares as a value above 0x7F.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    int line = 1;
    int column = 1;
    // refuse always throws, so no call returns. Line and column are captured by reference and
    // report the character being decoded.
    const auto refuse = [&](const QString& what) {
        throw RuleError(QStringLiteral("%1, line %2, column %3: %4").arg(fileName).arg(line).arg(column).arg(what));
    };
    for (qsizetype i = 0; i < size;) {
        const unsigned char lead = data[i];
        char32_t c = lead;
        int length = 1;
        // Continuation bytes 0x80–0xBF and the leads 0xC0, 0xC1 and 0xF5–0xFF fall to the last
        // branch: they cannot start a character, or they could only start an overlong one or one
        // beyond U+10FFFF.
        if (lead >= 0x80) {
            char32_t lowest = 0;
            if (lead >= 0xC2 && lead <= 0xDF) {
                length = 2;
                c = lead & 0x1F;
                lowest = 0x80;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3;
                c = lead & 0x0F;
                lowest = 0x800;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                length = 4;
                c = lead & 0x07;
                lowest = 0x10000;
            } else {
                refuse(QStringLiteral("the byte 0x%1 is not UTF-8 text.").arg(lead, 2, 16, QLatin1Char('0')));
            }
            // The length is checked before any continuation byte is read, so a character cut off
            // by the end of the buffer never reads past it.
            if (i + length > size)
                refuse(QStringLiteral("the text ends inside a UTF-8 character."));
            for (int k = 1; k < length; ++k) {
                const unsigned char next = data[i + k];
                if ((next & 0xC0) != 0x80)
                    refuse(QStringLiteral("the bytes 0x%1 0x%2 are not UTF-8 text.")
                               .arg(lead, 2, 16, QLatin1Char('0'))
                               .arg(next, 2, 16, QLatin1Char('0')));
                // Each continuation byte adds six bits. For C3 A9: (0x03 << 6) | 0x29 = 0xE9.
                c = (c << 6) | (next & 0x3F);
            }
            // This rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values above
            // U+10FFFF, and UTF-16 surrogates.
            if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                refuse(QStringLiteral("the bytes from 0x%1 are not UTF-8 text.").arg(lead, 2, 16, QLatin1Char('0')));
        }
        if (isForbiddenControl(c))
            refuse(QStringLiteral("the control character U+%1 is not allowed in reference data.")
                       .arg(QString::number(quint32(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        i += length;
        // Columns count characters, not bytes; a tab or a CR counts as one column.
        if (c == U'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Decoding happens only after the whole buffer has passed the checks.
    return QString::fromUtf8(bytes);
}

} // namespace vantrel::refdata
