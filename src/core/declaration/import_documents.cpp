/*
 * Turns an import file's bytes into ImportDocuments, each one declaration's JSON object with its
 * place in the file and its problems. A JSON file is parsed whole first and falls back to JSON
 * lines only when that fails. A CSV file's first record names the columns; rows sharing a
 * reference are gathered into one document, whose declaration fields are merged and whose other
 * columns add one entry of "lines" per row. Faults that make the whole file unreadable are thrown
 * as RuleError, and faults of one declaration go into its problems so the others still import.
 */
#include "core/declaration/import_documents.h"

#include "core/base/errors.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <map>

namespace vantrel::declaration {

namespace {

const QString kLinesKey = QStringLiteral("lines");
const QString kReferenceKey = QStringLiteral("reference");

// The line of the file at a byte offset, from 1.
int lineOfOffset(const QByteArray& bytes, qsizetype offset)
{
    // Counts the line breaks before the offset: an offset in the second line of "{\n..." has one
    // before it and gives 2.
    return int(bytes.left(offset).count('\n')) + 1;
}

ImportDocument documentOf(const QJsonValue& value, int number, int fileLine)
{
    ImportDocument document;
    document.number = number;
    document.fileLine = fileLine;
    // A value that is no object still becomes a document, with a problem, so the numbering of the
    // rest stays in step.
    if (value.isObject())
        document.document = value.toObject();
    else
        document.problems << QStringLiteral("Declaration %1 is not a JSON object.").arg(number);
    return document;
}

// A declaration's own field of a CSV column: "mode", "reference",
// "shipper.*", "consignee.*", "header.*".
bool isDeclarationColumn(const QString& column)
{
    // Any other column is a field of the row's goods line.
    return column == QLatin1String("mode") || column == kReferenceKey || column.startsWith(QLatin1String("shipper."))
        || column.startsWith(QLatin1String("consignee.")) || column.startsWith(QLatin1String("header."));
}

// Sets object[path] (dots between the keys) to value.
void setAtPath(QJsonObject& object, const QStringList& path, const QString& value)
{
    if (path.size() == 1) {
        object.insert(path.front(), value);
        return;
    }
    // QJsonObject::value returns a copy, so the inner object is changed and inserted back; path
    // shipper.city sets the city and keeps the shipper's other keys.
    QJsonObject inner = object.value(path.front()).toObject();
    setAtPath(inner, path.mid(1), value);
    object.insert(path.front(), inner);
}

QJsonValue valueAtPath(const QJsonObject& object, const QStringList& path)
{
    const QJsonValue value = object.value(path.front());
    // A missing key gives Undefined, and its toObject an empty object, so a missing step anywhere
    // gives Undefined at the end.
    return path.size() == 1 ? value : valueAtPath(value.toObject(), path.mid(1));
}

} // namespace

QString ImportDocument::reference() const
{
    const QJsonValue value = document.value(kReferenceKey);
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

ImportFormat importFormatOfFile(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? ImportFormat::Csv
                                                                                               : ImportFormat::Json;
}

std::vector<ImportDocument> readJsonDeclarations(const QByteArray& bytes)
{
    const QByteArray trimmed = bytes.trimmed();
    std::vector<ImportDocument> documents;
    if (trimmed.isEmpty())
        return documents;
    QJsonParseError error{};
    const QJsonDocument whole = QJsonDocument::fromJson(trimmed, &error);
    if (error.error == QJsonParseError::NoError) {
        if (whole.isObject()) {
            documents.push_back(documentOf(whole.object(), 1, 1));
        } else {
            // The line of each element is not known to the parser: the number tells them apart.
            int number = 0;
            for (const QJsonValue& value : whole.array())
                documents.push_back(documentOf(value, ++number, 0));
        }
        return documents;
    }
    // A failed whole parse falls back to JSON lines only for text of several lines that does not
    // open as an array; anything else reports the whole parse's error and its line.
    if (trimmed.startsWith('[') || !trimmed.contains('\n'))
        throw RuleError(QStringLiteral("The file is not JSON (line %1: %2).")
                            .arg(lineOfOffset(trimmed, error.offset))
                            .arg(error.errorString()));
    // JSON lines: one declaration a line.
    int number = 0;
    int lineNumber = 0;
    // The untrimmed bytes are split so that lineNumber counts the file's own lines, blank ones
    // included.
    for (const QByteArray& line : bytes.split('\n')) {
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        QJsonParseError lineError{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &lineError);
        // A first line that is no document: the file is one document with a mistake, not JSON lines.
        if (lineError.error != QJsonParseError::NoError && number == 0)
            throw RuleError(QStringLiteral("The file is not JSON (line %1: %2).")
                                .arg(lineOfOffset(trimmed, error.offset))
                                .arg(error.errorString()));
        // Here number is above 0, so an earlier line parsed: this line becomes a document of its
        // own with the problem, and the lines around it still import.
        if (lineError.error != QJsonParseError::NoError) {
            ImportDocument bad;
            bad.number = ++number;
            bad.fileLine = lineNumber;
            bad.problems << QStringLiteral("Line %1 of the file is not a JSON object: %2.")
                                .arg(lineNumber)
                                .arg(lineError.errorString());
            documents.push_back(bad);
            continue;
        }
        // A line holding an array is passed on as it is, so documentOf records that it is not an
        // object.
        documents.push_back(documentOf(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()),
                                       ++number, lineNumber));
    }
    return documents;
}

std::vector<CsvRecord> readCsvRecords(const QString& text)
{
    CsvRecords split = splitCsvRecords(text);
    // An open quote fails the whole file, naming the line its quoted field starts on.
    if (split.unclosedQuoteLine)
        throw RuleError(QStringLiteral("A quoted field of the CSV file that starts on line %1 is not closed.")
                            .arg(*split.unclosedQuoteLine));
    // A line of spaces alone is no record either.
    std::erase_if(split.records, [](const CsvRecord& record) {
        return record.fields.size() == 1 && record.fields.front().trimmed().isEmpty();
    });
    return std::move(split.records);
}

std::vector<ImportDocument> readCsvDeclarations(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A leading byte order mark is dropped, or the first column's name would carry it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const std::vector<CsvRecord> records = readCsvRecords(text);
    std::vector<ImportDocument> documents;
    if (records.empty())
        return documents;
    QStringList columns;
    for (const QString& name : records.front().fields) {
        // Names are trimmed before they are checked, so " city" and "city" count as the same
        // column.
        const QString column = name.trimmed();
        if (column.isEmpty())
            throw RuleError(QStringLiteral("A column of the CSV file's header has no name."));
        if (columns.contains(column))
            throw RuleError(QStringLiteral("The column \"%1\" is named twice in the CSV file's header.").arg(column));
        columns << column;
    }
    if (!columns.contains(kReferenceKey))
        throw RuleError(QStringLiteral("The CSV file's header names no column \"reference\": the rows of one "
                                       "declaration share its reference."));
    const qsizetype referenceColumn = columns.indexOf(kReferenceKey);

    // Maps each reference to its document's index in documents: an index, not a pointer, as
    // push_back may move the vector's elements.
    std::map<QString, size_t> byReference;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const QString reference = referenceColumn < record.fields.size() ? record.fields.at(referenceColumn).trimmed()
                                                                          : QString();
        ImportDocument* document = nullptr;
        // Rows without a reference are never merged, and a row too short to reach the reference
        // column counts as one of them.
        if (reference.isEmpty()) {
            documents.push_back({});
            document = &documents.back();
            document->problems << QStringLiteral("Line %1 of the file has no reference.").arg(record.line);
        } else if (const auto found = byReference.find(reference); found != byReference.end()) {
            document = &documents[found->second];
        } else {
            byReference.emplace(reference, documents.size());
            documents.push_back({});
            document = &documents.back();
        }
        // Only a new document has number 0, and it takes the count of documents, its place from 1:
        // rows PO-1, PO-2, PO-1 give documents 1 and 2, the third row adding to the first.
        if (document->number == 0) {
            document->number = int(documents.size());
            document->fileLine = record.line;
        }
        if (record.fields.size() > columns.size())
            document->problems << QStringLiteral("Line %1 of the file has %2 fields; the header names %3.")
                                      .arg(record.line)
                                      .arg(record.fields.size())
                                      .arg(columns.size());
        QJsonObject line;
        for (qsizetype c = 0; c < columns.size() && c < record.fields.size(); ++c) {
            const QString value = record.fields.at(c).trimmed();
            if (value.isEmpty())
                continue;
            // Dots make nesting: pack.qty sets {"pack": {"qty": ...}}.
            const QStringList path = columns.at(c).split(QLatin1Char('.'));
            if (!isDeclarationColumn(columns.at(c))) {
                setAtPath(line, path, value);
                continue;
            }
            // The first row to fill a declaration field sets it; a later equal value is fine, a
            // different one is a problem and the first value stays.
            const QJsonValue before = valueAtPath(document->document, path);
            if (before.isUndefined())
                setAtPath(document->document, path, value);
            else if (before.toString() != value)
                document->problems << QStringLiteral("Line %1 of the file gives %2 \"%3\"; an earlier row of the "
                                                     "declaration gives \"%4\".")
                                          .arg(record.line)
                                          .arg(columns.at(c), value, before.toString());
        }
        // Every row appends one goods line, an empty object when the row held only declaration
        // columns.
        QJsonArray lines = document->document.value(kLinesKey).toArray();
        lines.append(line);
        document->document.insert(kLinesKey, lines);
    }
    return documents;
}

} // namespace vantrel::declaration
