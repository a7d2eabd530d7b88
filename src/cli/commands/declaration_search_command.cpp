/*
 * Turns the command's options into search criteria and writes each declaration found as a JSON
 * object or a tab-separated line. runDeclarationSearch checks the words, the options and the
 * rights, reads from the user's settings whether the operations columns apply, and builds the
 * DeclarationSearch. It then asks criteriaOf for the criteria; criteriaOf resolves field names
 * against search.fields() through fieldIndex. With --all, no criteria reach forEachRow. Each row
 * found goes to resultJson or resultText as it arrives, so output is written while rows are still
 * being read.
 */
#include "cli/commands/declaration_search_command.h"

#include "cli/commands/declaration_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/json_list_writer.h"
#include "core/base/errors.h"
#include "core/data/settings.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/declaration_search.h"
#include "core/declaration/header_columns.h"

#include <QJsonArray>
#include <QStringList>

namespace vantrel::cli {

namespace {

// A field by its caption ("Booking No.") or its column (BookingNo).
int fieldIndex(const std::vector<declaration::DeclarationSearchField>& fields, const QString& name)
{
    // The name is trimmed and compared without case against both the caption and the column, so "
    // bookingno " finds the column BookingNo; the first field matching either one wins.
    const QString wanted = name.trimmed();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].caption.compare(wanted, Qt::CaseInsensitive) == 0
            || fields[i].column.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    // Only reached when nothing matched. The error lists the columns, not the captions, as the
    // names to use.
    QStringList names;
    for (const declaration::DeclarationSearchField& field : fields)
        names << field.column;
    throw UsageError(QStringLiteral("There is no search field %1; the fields are %2.")
                         .arg(name, names.join(QStringLiteral(", "))));
}

// A null QString becomes JSON null, while an empty but non-null string stays "", so the two stay
// distinct in the output.
QJsonValue jsonText(const QString& value) { return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value); }

QJsonValue date(const QDate& value)
{
    // Only a valid date is printed, as YYYY-MM-DD; any other date prints as null.
    return value.isValid() ? QJsonValue(value.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

// Reads the option's text, or the fallback given to option(), trimmed and lowercased, and returns
// the value paired with the first word equal to it. Words are collected during the scan, so the
// error lists them all only when none matched. For example, --match START gives FromStart, and
// --match middle throws "--match takes any, start, entire."
template <typename T>
T optionChoice(const CliContext& context, const char* option, const QString& fallback,
               std::initializer_list<std::pair<const char*, T>> values)
{
    const QString given = context.args().option(QLatin1String(option), fallback).trimmed().toLower();
    QStringList words;
    for (const auto& [word, value] : values) {
        if (given == QLatin1String(word))
            return value;
        words << QLatin1String(word);
    }
    throw UsageError(QStringLiteral("--%1 takes %2.").arg(QLatin1String(option), words.join(QStringLiteral(", "))));
}

QStringList declarationSearchOptions()
{
    // The names requireKnownOptions accepts: the unnumbered field/text pair and the other five
    // options, plus field1 to field4 and text1 to text4, fifteen names in all.
    QStringList known{QStringLiteral("field"), QStringLiteral("text"), QStringLiteral("match"), QStringLiteral("join"),
                      QStringLiteral("date"),  QStringLiteral("when"), QStringLiteral("all")};
    for (int i = 1; i <= 4; ++i)
        known << QStringLiteral("field%1").arg(i) << QStringLiteral("text%1").arg(i);
    return known;
}

declaration::DeclarationSearchCriteria criteriaOf(const CliContext& context, const DeclarationSearchCommand& command,
                                                  const declaration::DeclarationSearch& search)
{
    // Rows are filled in the order --text, then --text1 to --text4, each into the next free slot,
    // so gaps in the numbering close up: --text2 and --text4 alone land in rows 0 and 1.
    const CliArgs& args = context.args();
    declaration::DeclarationSearchCriteria criteria;
    // Every row is reset before any option is read, so slots left unfilled are empty rows.
    for (auto& row : criteria.rows)
        row = {};
    int used = 0;
    const auto addRow = [&](const QString& fieldOption, const QString& textOption) {
        // A --fieldN without its --textN is refused; a --textN without --fieldN searches the
        // kind's document-number column.
        if (!args.has(textOption)) {
            if (args.has(fieldOption))
                throw UsageError(QStringLiteral("--%1 goes with --%2.").arg(fieldOption, textOption));
            return;
        }
        // Once every row of the criteria is taken, a further text option throws instead of being
        // dropped.
        if (used == int(criteria.rows.size()))
            throw UsageError(QStringLiteral("%1 takes at most four criteria.").arg(QLatin1String(command.name)));
        // fieldIndex throws on an unknown name, so a bad --field stops the command before any
        // search runs.
        criteria.rows[size_t(used)].field =
            fieldIndex(search.fields(), args.option(fieldOption, command.kind.documentColumn));
        criteria.rows[size_t(used)].text = args.option(textOption);
        ++used;
    };
    addRow(QStringLiteral("field"), QStringLiteral("text"));
    for (int i = 1; i <= 4; ++i)
        addRow(QStringLiteral("field%1").arg(i), QStringLiteral("text%1").arg(i));
    // The match mode defaults to "any" and the joiner to "and" when the options are absent.
    criteria.match = optionChoice<data::MatchMode>(context, "match", QStringLiteral("any"),
                                                   {{"any", data::MatchMode::AnyPart},
                                                    {"start", data::MatchMode::FromStart},
                                                    {"entire", data::MatchMode::EntireField}});
    criteria.joiner = optionChoice<data::Joiner>(context, "join", QStringLiteral("and"),
                                                 {{"and", data::Joiner::And}, {"or", data::Joiner::Or}});
    // The date must parse as ISO YYYY-MM-DD after trimming. --when then chooses on, before or
    // after, defaulting to on. --when without --date is refused rather than ignored.
    if (args.has(QStringLiteral("date"))) {
        const QDate date = QDate::fromString(args.option(QStringLiteral("date")).trimmed(), Qt::ISODate);
        if (!date.isValid())
            throw UsageError(QStringLiteral("--date takes a date as YYYY-MM-DD."));
        criteria.date = date;
        criteria.dateMatch = optionChoice<declaration::DateMatch>(context, "when", QStringLiteral("on"),
                                                                  {{"on", declaration::DateMatch::On},
                                                                   {"before", declaration::DateMatch::Before},
                                                                   {"after", declaration::DateMatch::After}});
    } else if (args.has(QStringLiteral("when"))) {
        throw UsageError(QStringLiteral("--when goes with --date."));
    }
    return criteria;
}

QJsonObject resultJson(const DeclarationSearchCommand& command, const declaration::DeclarationSearch& search,
                       const declaration::DeclarationSearchRow& row, bool operations)
{
    QJsonArray lines;
    // search.lines is called once for each result row, with that row's id.
    for (const declaration::DeclarationSearchLine& line : search.lines(row.id)) {
        QJsonObject object{{declaration::LineColumn::UN_Number, line.unNumber},
                           {declaration::LineColumn::PSN, line.psn},
                           {declaration::LineColumn::DGClass, line.dgClass},
                           {declaration::LineColumn::Subrisk, jsonText(line.subrisk)}};
        // Every line carries the UN number, PSN, class and subrisk. The quantity text is added,
        // under the command's quantityColumn, only when the command names one.
        if (!command.quantityColumn.isEmpty())
            object.insert(command.quantityColumn, jsonText(line.qtyAndPackingType));
        lines.append(object);
    }
    // The document number and the date go under the kind's own column names, so those two keys
    // vary with the kind.
    QJsonObject object{{declaration::HeaderColumn::ID, row.id},
                       {command.kind.documentColumn, jsonText(row.documentNumber)},
                       {declaration::HeaderColumn::RefNumber, jsonText(row.refNumber)},
                       {declaration::HeaderColumn::AddRefInfo, jsonText(row.addRefInfo)},
                       {command.kind.searchDateColumn, date(row.signedOn)},
                       {declaration::HeaderColumn::Shipper, jsonText(row.shipper)},
                       {declaration::HeaderColumn::Consignee, jsonText(row.consignee)},
                       {QStringLiteral("Lines"), lines}};
    // Signer and place of signing appear only for kinds that search the signer. The VTL number and
    // customer reference appear only with the operations columns, and a missing VTL number is JSON
    // null.
    if (command.kind.searchesSigner) {
        object.insert(declaration::HeaderColumn::Signatory, jsonText(row.signatory));
        object.insert(declaration::HeaderColumn::SignedAt, jsonText(row.signedAt));
    }
    if (operations) {
        object.insert(declaration::HeaderColumn::VTLNumber, row.vtlNumber ? QJsonValue(*row.vtlNumber) : QJsonValue());
        object.insert(declaration::HeaderColumn::CustRef, jsonText(row.custRef));
    }
    return object;
}

QString resultText(const DeclarationSearchCommand& command, const declaration::DeclarationSearchRow& row)
{
    // Field order is id, document number and reference, then signatory and place of signing (each
    // under its own flag), the ISO date or an empty field, and only the first CRLF-separated line
    // of shipper and consignee. For example, a shipper "Shipper Ltd\r\nDock 4" prints as "Shipper
    // Ltd".
    QStringList fields{QString::number(row.id), row.documentNumber, row.refNumber};
    if (command.kind.searchesSigner)
        fields << row.signatory;
    if (command.signedAtInText)
        fields << row.signedAt;
    fields << (row.signedOn.isValid() ? row.signedOn.toString(Qt::ISODate) : QString())
           << row.shipper.section(QStringLiteral("\r\n"), 0, 0) << row.consignee.section(QStringLiteral("\r\n"), 0, 0);
    return fields.join(QLatin1Char('\t'));
}

} // namespace

int runDeclarationSearch(CliContext& context, const DeclarationSearchCommand& command)
{
    requireNoWords(context, command.name);
    requireKnownOptions(context, command.name, declarationSearchOptions());
    // The false is the changes argument: searching only reads.
    command.requireRights(context, false);
    const data::Settings settings(context.dataModule().CustDB(), context.user().ID);
    // The operations columns apply only when the user's settings hold a VTLOPS DB Version above 0;
    // the 0 passed is the value used otherwise.
    const bool operations = settings.GetDomainInt(QStringLiteral("VTLOPS DB Version"), 0) > 0;
    declaration::DeclarationSearch search(context.dataModule().CustDB(), command.kind, operations);
    // Criteria are parsed even with --all, so malformed options still fail; with --all they are
    // then dropped.
    const declaration::DeclarationSearchCriteria criteria = criteriaOf(context, command, search);
    const bool all = context.args().has(QStringLiteral("all"));
    // Without --all, criteria that cannot search are a usage error rather than a listing of
    // everything.
    if (!all && !criteria.canSearch())
        throw UsageError(QStringLiteral("%1 needs --text (with --field), --date or --all.").arg(QLatin1String(command.name)));

    // Each row is written as it is read, a page at a time.
    const std::optional<declaration::DeclarationSearchCriteria> wanted =
        all ? std::nullopt : std::optional<declaration::DeclarationSearchCriteria>(criteria);
    if (context.args().json) {
        // The writer takes each object as forEachRow delivers it, and finish closes the list after
        // the last row.
        JsonListWriter results(context.out(), QStringLiteral("results"));
        search.forEachRow(wanted, [&](const declaration::DeclarationSearchRow& row) {
            results.add(resultJson(command, search, row, operations));
        });
        results.finish();
        return 0;
    }
    // One line per row as it arrives. An empty result prints nothing and still returns 0.
    search.forEachRow(wanted, [&](const declaration::DeclarationSearchRow& row) {
        context.out() << resultText(command, row) << '\n';
    });
    return 0;
}

} // namespace vantrel::cli
