/*
 * Keeps the stored marine pollutant list and the MarpolIdentifier column of IMO_PackingGroup in
 * step. ParseMarinePollutantList turns a one-column text list into unique prefixed ID numbers.
 * ImportMarinePollutantList checks the whole file against DGRegs before opening a transaction. It
 * then unmarks entries of the previous list, replaces the MarinePollutants rows and marks the new
 * list's entries through ApplyMarinePollutants. UN3077 and UN3082 count as pollutants whether
 * listed or not, and the two read functions return empty or false when MarinePollutants does not
 * exist yet.
 */
#include "core/refdata/marine_pollutants.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/transaction.h"
#include "core/refdata/csv_reader.h"
#include "core/refdata/import_context.h"
#include "core/refdata/reference_columns.h"
#include "core/refdata/reference_importer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace vantrel::refdata {

namespace {

// An entry's ID number; licensed entries may give the four digits only.
const QString kEntryIdNumber = QStringLiteral("COALESCE(NULLIF(TRIM(IDNumber), ''), 'UN' || TRIM(UN_Number))");

// The entries that are marine pollutants: on the stored list, or UN3077 and UN3082.
QString pollutantEntries()
{
    // Both %1 markers take the ID number expression, so an entry with a blank IDNumber and
    // UN_Number 1203 is matched as "UN1203". The two placeholders take the always-listed numbers.
    return QStringLiteral("SELECT ID FROM DGRegs WHERE %1 IN (SELECT IDNumber FROM MarinePollutants) OR %1 IN (?, ?)")
        .arg(kEntryIdNumber);
}

QVariantList alwaysValues()
{
    // The values fill the two placeholders of pollutantEntries in order: UN3077, then UN3082.
    return {AlwaysMarinePollutants().at(0), AlwaysMarinePollutants().at(1)};
}

bool hasListTable(const data::Connection& reference)
{
    // Looks the table up in SQLite's schema catalogue.
    return reference
               .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                       {QStringLiteral("MarinePollutants")})
               .toInt()
        > 0;
}

// The field of a list row: its one column, unquoted.
QString listField(const QString& line, const QString& fileName, int lineNumber)
{
    // A quoted field ends at the next quote and must be followed only by spaces: "\"UN1203\""
    // gives UN1203, while "\"UN1203\",x" throws. An unquoted field must hold no comma, semicolon
    // or tab.
    QString text = line.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            throw RuleError(QStringLiteral("%1, line %2: the quote is not closed.").arg(fileName).arg(lineNumber));
        const QString rest = text.mid(close + 1).trimmed();
        if (!rest.isEmpty())
            throw RuleError(QStringLiteral("%1, line %2: a marine pollutant list has one column (the ID number); "
                                           "the row holds \"%3\".")
                                .arg(fileName)
                                .arg(lineNumber)
                                .arg(line.trimmed()));
        return text.mid(1, close - 1).trimmed();
    }
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('\t')))
        throw RuleError(QStringLiteral("%1, line %2: a marine pollutant list has one column (the ID number); "
                                       "the row holds \"%3\".")
                            .arg(fileName)
                            .arg(lineNumber)
                            .arg(text));
    return text;
}

} // namespace

bool IsMarinePollutantCode(const QString& code)
{
    const QString text = code.trimmed();
    // Compared after trimming and ignoring case, so any code other than those two counts as a
    // pollutant.
    return text.compare(kPotentialMarinePollutantCode, Qt::CaseInsensitive) != 0
        && text.compare(kNotMarinePollutantCode, Qt::CaseInsensitive) != 0;
}

const QStringList& AlwaysMarinePollutants()
{
    static const QStringList numbers{QStringLiteral("UN3077"), QStringLiteral("UN3082")};
    return numbers;
}

std::optional<QString> MarinePollutantIdNumber(const QString& field)
{
    // "1203" gives "UN1203", "na 1993" gives "NA1993" and "id8000" gives "ID8000". Five digits or
    // another prefix give nullopt.
    static const QRegularExpression pattern(QStringLiteral("^(?:(UN|NA|ID)\\s*)?(\\d{4})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(field.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString prefix = match.captured(1).isEmpty() ? QStringLiteral("UN") : match.captured(1).toUpper();
    return prefix + match.captured(2);
}

QStringList ParseMarinePollutantList(const QString& text, const QString& fileName)
{
    QStringList numbers;
    QSet<QString> seen;
    bool firstRow = true;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // A byte order mark is removed from the first line only.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // '#' starts a comment anywhere on a line, even inside quotes.
        const qsizetype comment = line.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            line.truncate(comment);
        if (line.trimmed().isEmpty())
            continue;
        const int lineNumber = int(i) + 1;
        const QString field = listField(line, fileName, lineNumber);
        const std::optional<QString> number = MarinePollutantIdNumber(field);
        // Only the first non-blank row may be a header, and only if it holds no digit. "IDNumber"
        // is skipped, while a first row "UN-1203" throws below.
        const bool header = firstRow && !number && !field.contains(QRegularExpression(QStringLiteral("\\d")));
        firstRow = false;
        if (header)
            continue;
        if (!number)
            throw RuleError(QStringLiteral("%1, line %2: \"%3\" is not an ID number (UN3082, NA1993 or the four "
                                           "digits of a UN number).")
                                .arg(fileName)
                                .arg(lineNumber)
                                .arg(field));
        // Duplicates keep their first position: "1203" and "UN1203" both become UN1203, which is
        // listed once.
        if (!seen.contains(*number)) {
            seen.insert(*number);
            numbers.append(*number);
        }
    }
    return numbers;
}

int ApplyMarinePollutants(data::Connection& reference)
{
    // Returns every row the update touched, including rows that were already marked.
    QSqlQuery update = reference.exec(
        QStringLiteral("UPDATE IMO_PackingGroup SET MarpolIdentifier = ? WHERE DGRegID IN (%1)").arg(pollutantEntries()),
        QVariantList{kMarinePollutantCode} + alwaysValues());
    return update.numRowsAffected();
}

MarinePollutantImport ImportMarinePollutantList(data::Connection& reference, const QString& path)
{
    // Read and check everything before the database is touched.
    const QString fileName = QFileInfo(path).fileName();
    const QString text = decodeDataText(readDataFile(path), fileName);
    const QStringList numbers = ParseMarinePollutantList(text, fileName);
    // An empty list is rejected before anything is written.
    if (numbers.isEmpty())
        throw RuleError(QStringLiteral("%1 holds no ID number. Nothing was imported.").arg(fileName));
    QStringList unknown;
    // Each number is compared through the same expression, so entries that store only the four
    // digits match too.
    for (const QString& number : numbers)
        if (reference.scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE %1 = ?").arg(kEntryIdNumber), {number})
                .toInt()
            == 0)
            unknown.append(number);
    if (!unknown.isEmpty()) {
        // At most ten unknown numbers are named: with 13 unknown, ten are shown, followed by " and
        // 3 more".
        const int shown = std::min(int(unknown.size()), 10);
        throw RuleError(QStringLiteral("%1: no entry of the reference data has the ID number%2 %3%4. Nothing was "
                                       "imported.")
                            .arg(fileName, unknown.size() > 1 ? QStringLiteral("s") : QString(),
                                 unknown.mid(0, shown).join(QStringLiteral(", ")),
                                 unknown.size() > shown
                                     ? QStringLiteral(" and %1 more").arg(unknown.size() - shown)
                                     : QString()));
    }

    data::Transaction transaction(reference);
    prepareReferenceSchema(reference);
    // Entries of the old list that the new one leaves out are no longer marked.
    reference.exec(QStringLiteral("UPDATE IMO_PackingGroup SET MarpolIdentifier = ? WHERE MarpolIdentifier = ? AND "
                                  "DGRegID IN (SELECT ID FROM DGRegs WHERE %1 IN (SELECT IDNumber FROM MarinePollutants))")
                       .arg(kEntryIdNumber),
                   {kNotMarinePollutantCode, kMarinePollutantCode});
    // The delete must follow the unmarking, because the unmarking's subquery reads the old list.
    reference.exec(QStringLiteral("DELETE FROM MarinePollutants"));
    Inserter rows(reference, QStringLiteral("MarinePollutants"), {ReferenceColumn::IDNumber, ReferenceColumn::Source});
    for (const QString& number : numbers)
        rows.insert({number, fileName});
    MarinePollutantImport result;
    result.numbers = int(numbers.size());
    // Marks the new list's entries and the always-listed numbers.
    result.oceanRows = ApplyMarinePollutants(reference);
    // Counts pollutant entries in DGRegs, including those with no ocean rows.
    result.entries = reference.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(pollutantEntries()), alwaysValues())
                         .toInt();
    transaction.commit();
    return result;
}

QStringList StoredMarinePollutantList(const data::Connection& reference)
{
    QStringList numbers;
    // Without the table the list is empty.
    if (!hasListTable(reference))
        return numbers;
    QSqlQuery query = reference.exec(QStringLiteral("SELECT IDNumber FROM MarinePollutants ORDER BY IDNumber"));
    while (query.next())
        numbers.append(query.value(0).toString());
    return numbers;
}

bool IsListedMarinePollutant(const data::Connection& reference, int dgRegID)
{
    const QString idNumber =
        reference.scalar(QStringLiteral("SELECT %1 FROM DGRegs WHERE ID = ?").arg(kEntryIdNumber), {dgRegID}).toString();
    // An unknown ID, or one whose IDNumber and UN_Number are both missing, gives an empty text and
    // false.
    if (idNumber.isEmpty())
        return false;
    // The always-listed numbers are checked first, so they hold even when the list table is
    // missing.
    if (AlwaysMarinePollutants().contains(idNumber))
        return true;
    return hasListTable(reference)
        && reference.scalar(QStringLiteral("SELECT COUNT(*) FROM MarinePollutants WHERE IDNumber = ?"), {idNumber}).toInt()
        > 0;
}

} // namespace vantrel::refdata
