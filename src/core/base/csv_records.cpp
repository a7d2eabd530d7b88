/*
 * Splits comma-separated text into records in one pass. The state is a quoted flag, a flag for
 * whether the current field has begun, and a line counter. Two closures end a field and a record.
 * Each record keeps the line it began on, and line breaks inside quotes count toward that line
 * too.
 */
#include "core/base/csv_records.h"

namespace vantrel {

CsvRecords splitCsvRecords(const QString& text)
{
    CsvRecords result;
    CsvRecord record;
    record.line = 1;
    QString field;
    bool quoted = false;
    // fieldStarted makes a quote open a field only at the field's start: in a"b the quote stays as
    // text.
    bool fieldStarted = false;
    int line = 1;
    const auto endField = [&] {
        record.fields << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        // A record that is one empty field, from a blank line or a lone "" field, is dropped.
        if (!(record.fields.size() == 1 && record.fields.front().isEmpty()))
            result.records.push_back(record);
        record = {};
        // line has already moved past the LF, so the next record starts on the following line.
        record.line = line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote gives one literal quote and skips the second; a single
            // quote closes quoting, and later characters still join the same field.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            ++line;
            endRecord();
        } else if (c == u'\r') {
            // CR LF line ends: the LF ends the record.
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // An open quote at the end drops the unfinished record and keeps only the records read before
    // it.
    if (quoted) {
        result.unclosedQuoteLine = record.line;
        return result;
    }
    // Text without a final LF still yields its last record; text ending in LF leaves the record
    // empty and adds nothing.
    if (fieldStarted || !record.fields.isEmpty())
        endRecord();
    return result;
}

} // namespace vantrel
