// The highway segregation tables: the class-by-class table of hazardous
// materials that may not be loaded together, and the compatibility table of
// explosives, with the numbered rules its cells refer to.

#include "core/refdata/import_steps.h"

#include "core/base/errors.h"
#include "core/refdata/reference_columns.h"

#include <QRegularExpression>

namespace vantrel::refdata {

namespace {

// Every RuleError in this file starts with this name, so the message points at the JSON source.
const QString kFile = QStringLiteral("segregation-road.json");

// Fetches a required array member. The where argument names the enclosing object in the error, so
// a compat object without "table" reads "segregation-road.json: compat has no array "table"."
QJsonArray arrayOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        throw RuleError(QStringLiteral("%1: %2 has no array \"%3\".").arg(kFile, where, key));
    return value.toArray();
}

// A square table of texts whose rows and columns are the given keys.
std::vector<QStringList> squareTable(const QJsonArray& rows, qsizetype size, const QString& where)
{
    // The row count is checked first, then each row's cell count and that every cell is a string.
    // Cells are trimmed, so " X " counts as "X". With three keys, a second row holding two cells
    // throws and names row 2.
    if (rows.size() != size)
        throw RuleError(QStringLiteral("%1: %2 has %3 rows; expected %4.").arg(kFile, where).arg(rows.size()).arg(size));
    std::vector<QStringList> table;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QJsonArray cells = rows[r].toArray();
        if (cells.size() != size)
            throw RuleError(QStringLiteral("%1: row %2 of %3 has %4 cells; expected %5.")
                                .arg(kFile)
                                .arg(r + 1)
                                .arg(where)
                                .arg(cells.size())
                                .arg(size));
        QStringList texts;
        for (const QJsonValue& cell : cells) {
            if (!cell.isString())
                throw RuleError(QStringLiteral("%1: row %2 of %3 holds a cell that is no text.").arg(kFile).arg(r + 1).arg(where));
            texts << cell.toString().trimmed();
        }
        table.push_back(texts);
    }
    return table;
}

} // namespace

// Fills four tables from the parsed document in this order: categories, the category-by-category
// cells, the explosives compatibility cells and the numbered rules. Any rule break throws
// RuleError, and context.advance runs once, at the end.
void importRoadSegregation(ImportContext& context, const QJsonObject& document)
{
    // Categories, in the order of the table's rows and columns.
    QStringList keys;
    Inserter categories(context.connection(), QStringLiteral("CFR_SegregationCategories"),
                        {ReferenceColumn::CategoryKey, ReferenceColumn::Label, ReferenceColumn::Name,
                         ReferenceColumn::Division, ReferenceColumn::Note, ReferenceColumn::SortOrder});
    for (const QJsonValue& value : arrayOf(document, QStringLiteral("categories"), kFile)) {
        const QJsonObject category = value.toObject();
        const QString key = category.value(QStringLiteral("key")).toString().trimmed();
        // Keys must be non-empty and unique because the square table is read by their position.
        // SortOrder is the 1-based position, so the third category gets 3.
        if (key.isEmpty() || keys.contains(key))
            throw RuleError(QStringLiteral("%1: a category has no key or a repeated one (\"%2\").").arg(kFile, key));
        keys << key;
        // A missing or non-text label falls back to the key.
        categories.insert({key, category.value(QStringLiteral("label")).toString(key),
                           category.value(QStringLiteral("name")).toString(),
                           category.value(QStringLiteral("division")).toString(),
                           category.value(QStringLiteral("note")).toString(), int(keys.size())});
    }
    Inserter cells(context.connection(), QStringLiteral("CFR_Segregation"),
                   {ReferenceColumn::Category1, ReferenceColumn::Category2, ReferenceColumn::Code});
    // The table must be keys.size() by keys.size(). With 10 categories that means 10 rows of 10
    // texts, and every cell pair is stored, blank ones included.
    const std::vector<QStringList> table = squareTable(arrayOf(document, QStringLiteral("table"), kFile), keys.size(),
                                                       QStringLiteral("the segregation table"));
    // An empty cell passes the check and is stored as an empty code.
    static const QStringList codes = {QString(), QStringLiteral("X"), QStringLiteral("O"), QStringLiteral("*")};
    for (qsizetype r = 0; r < keys.size(); ++r)
        for (qsizetype c = 0; c < keys.size(); ++c) {
            const QString& code = table[std::size_t(r)][c];
            if (!codes.contains(code))
                throw RuleError(QStringLiteral("%1: the cell %2 / %3 holds \"%4\"; expected X, O, * or nothing.")
                                    .arg(kFile, keys[r], keys[c], code));
            cells.insert({keys[r], keys[c], code});
        }

    // The compatibility table of explosives and its rules.
    const QJsonObject compat = document.value(QStringLiteral("compat")).toObject();
    QStringList groups;
    for (const QJsonValue& group : arrayOf(compat, QStringLiteral("groups"), QStringLiteral("compat")))
        groups << group.toString().trimmed().toUpper();
    const std::vector<QStringList> groupTable = squareTable(arrayOf(compat, QStringLiteral("table"), QStringLiteral("compat")),
                                                            groups.size(), QStringLiteral("the compatibility table"));
    // Accepts an empty cell, "X", "X" followed by one digit in parentheses such as "X(4)", or
    // single digits joined by slashes such as "1" or "2/3". "X(12)" and "1/" fail.
    static const QRegularExpression compatCode(QStringLiteral("^(|X|X\\(\\d\\)|\\d(/\\d)*)$"));
    Inserter compatibility(context.connection(), QStringLiteral("CFR_ExplosivesCompatibility"),
                           {ReferenceColumn::Group1, ReferenceColumn::Group2, ReferenceColumn::Code});
    for (qsizetype r = 0; r < groups.size(); ++r)
        for (qsizetype c = 0; c < groups.size(); ++c) {
            const QString& code = groupTable[std::size_t(r)][c];
            if (!compatCode.match(code).hasMatch())
                throw RuleError(QStringLiteral("%1: the compatibility cell %2 / %3 holds \"%4\".")
                                    .arg(kFile, groups[r], groups[c], code));
            compatibility.insert({groups[r], groups[c], code});
        }
    Inserter rules(context.connection(), QStringLiteral("CFR_ExplosivesRules"),
                   {ReferenceColumn::RuleNo, ReferenceColumn::RuleText});
    const QJsonObject ruleTexts = compat.value(QStringLiteral("rules")).toObject();
    // Each rule is keyed by its number as a JSON object key, so "4" becomes rule 4 while "4a"
    // throws. A missing rules object yields no rows.
    for (auto it = ruleTexts.constBegin(); it != ruleTexts.constEnd(); ++it) {
        bool number = false;
        const int ruleNo = it.key().toInt(&number);
        if (!number)
            throw RuleError(QStringLiteral("%1: the compatibility rule \"%2\" has no number.").arg(kFile, it.key()));
        rules.insert({ruleNo, it.value().toString()});
    }
    // The whole file counts as one progress step.
    context.advance();
}

} // namespace vantrel::refdata
