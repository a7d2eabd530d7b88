/*
 * Turns the criterion rows of a search page into a parameterised SQL condition. Each filled row is
 * trimmed and case-folded, its column is checked to be a plain identifier, and its length is
 * checked before anything is built. matchValue then escapes the text into a LIKE pattern or leaves
 * it whole. buildSearchCondition puts the per-row comparisons and the bound values together in the
 * same order.
 */
#include "core/data/search_condition.h"

#include "core/data/case_folding.h"

#include "core/base/errors.h"

namespace vantrel::data {

namespace {

bool isIdentifierPart(const QString& part)
{
    if (part.isEmpty())
        return false;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // A digit is accepted only after the first character, so "A1" passes and "1A" fails;
        // letters outside ASCII fail too.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// Each backslash, "%" and "_" gets a backslash in front, matching the ESCAPE '\' clause; for
// example "50%_off" becomes "50\%\_off".
QString escapeLike(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace

QString matchModeCaption(MatchMode mode)
{
    switch (mode) {
    case MatchMode::AnyPart: return QStringLiteral("Match any part of field");
    case MatchMode::FromStart: return QStringLiteral("Match from start of field");
    case MatchMode::EntireField: return QStringLiteral("Match entire field");
    }
    return {};
}

QStringList matchModeCaptions()
{
    return {matchModeCaption(MatchMode::AnyPart), matchModeCaption(MatchMode::FromStart),
            matchModeCaption(MatchMode::EntireField)};
}

QString joinerText(Joiner joiner)
{
    return joiner == Joiner::Or ? QStringLiteral("OR") : QStringLiteral("AND");
}

bool isPlainIdentifier(const QString& column)
{
    // Splitting on "." gives an empty part for "A." or ".PSN" or "A..B", and isIdentifierPart
    // rejects those; "A.B.C" fails on the part count.
    const QStringList parts = column.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString& part : parts)
        if (!isIdentifierPart(part))
            return false;
    return true;
}

QString criterionText(const QString& typed)
{
    return foldCase(typed.trimmed());
}

void requireSearchableText(const QString& text)
{
    // The pattern is checked in AnyPart form because that form is the longest of the three: it
    // adds two "%" and the same escapes as FromStart.
    const QString trimmed = text.trimmed();
    // The pattern may grow by case folding and by escaping; its bytes count too.
    if (trimmed.size() > kMaxSearchTextLength || matchValue(foldCase(trimmed), MatchMode::AnyPart).toUtf8().size() > 50000)
        throw RuleError(QStringLiteral("The search text is too long (%1 characters): search for at most %2 characters.")
                            .arg(trimmed.size())
                            .arg(kMaxSearchTextLength));
}

QString matchValue(const QString& text, MatchMode mode)
{
    switch (mode) {
    case MatchMode::AnyPart: return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
    case MatchMode::FromStart: return escapeLike(text) + QLatin1Char('%');
    case MatchMode::EntireField: break;
    }
    // EntireField compares with "=", where "%" and "_" have no special meaning, so the text is
    // bound without escaping.
    return text;
}

SqlCondition buildSearchCondition(Dialect dialect, const std::vector<SearchCriterion>& rows, Joiner joiner,
                                  MatchMode mode)
{
    // The folded placeholder is the same for every row and is built once. Each row below adds
    // exactly one "?" and one value, so values stay in step with the placeholders.
    const QString value = foldCaseSql(dialect, QStringLiteral("?"));
    SqlCondition condition;
    QStringList parts;
    for (const SearchCriterion& row : rows) {
        const QString text = criterionText(row.text);
        if (row.column.isEmpty() || text.isEmpty())
            continue;
        if (!isPlainIdentifier(row.column))
            throw UsageError(QStringLiteral("\"%1\" cannot be searched: it is no column name.").arg(row.column));
        // This check receives the untrimmed row.text; requireSearchableText trims it itself.
        requireSearchableText(row.text);
        const QString column = row.numeric ? QStringLiteral("CAST(%1 AS VARCHAR(30))").arg(row.column) : row.column;
        const QString comparison = mode == MatchMode::EntireField ? QStringLiteral(" = ") + value
                                                                  : QStringLiteral(" LIKE ") + value
                                                                        + QStringLiteral(" ESCAPE '\\'");
        parts << foldCaseSql(dialect, column) + comparison;
        condition.values << matchValue(text, mode);
    }
    if (!parts.isEmpty())
        condition.sql = QLatin1Char(' ') + parts.join(QLatin1Char(' ') + joinerText(joiner) + QLatin1Char(' '));
    return condition;
}

} // namespace vantrel::data
