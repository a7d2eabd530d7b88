/*
 * Parses a report element's text into a flat list of parts and expands it with field values. Parse
 * walks the characters once: consecutive literal characters become one part per segment, and each
 * {…} becomes a field part tagged with the enclosing conditional segment. Segments are numbered
 * from 0 in order of appearance. Expand asks the lookup for every field first, then drops all
 * parts of any segment with a blank field. CleanValue normalises line ends and trailing blanks in
 * data values.
 */
#include "output/text_template.h"

#include "core/base/errors.h"

#include <QRegularExpression>

namespace vantrel::output {

namespace {

void appendLiteral(std::vector<TemplatePart>& parts, QChar c, int segment)
{
    // A new literal part starts after a field part or at a segment change, so text inside and
    // outside [ ] never shares a part.
    if (parts.empty() || !parts.back().literal || parts.back().segment != segment)
        parts.push_back(TemplatePart{true, FieldKind::Column, QString(), segment});
    parts.back().text += c;
}

TemplatePart fieldPart(const QString& inside, int segment)
{
    const QString name = inside.trimmed();
    TemplatePart part{false, FieldKind::Column, name, segment};
    // For {@Name} the text keeps the trimmed name after @, and for {#Page} the variable name; any
    // other name is a column name as written.
    if (name.startsWith(QLatin1Char('@'))) {
        part.field = FieldKind::Parameter;
        part.text = name.mid(1).trimmed();
    } else if (name.startsWith(QLatin1Char('#'))) {
        const QString variable = name.mid(1).trimmed();
        if (variable.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
            part.field = FieldKind::PageNumber;
        else if (variable.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0)
            part.field = FieldKind::PageCount;
        else
            throw Error(QStringLiteral("unknown page variable {%1} (use {#Page} or {#Pages})").arg(name));
        part.text = variable;
    }
    // All three kinds must end up with an identifier-like name, so {@}, {#} and {Ship Date} throw.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(part.text).hasMatch())
        throw Error(QStringLiteral("\"{%1}\" is not a field name").arg(inside));
    return part;
}

} // namespace

TextTemplate TextTemplate::Parse(const QString& text)
{
    TextTemplate result;
    int segment = -1;
    int segments = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        // A doubled brace or bracket is an escaped literal; the second character is consumed by
        // the extra increment.
        if ((c == QLatin1Char('{') || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            && next == c) {
            appendLiteral(result.m_parts, c, segment);
            ++i;
        } else if (c == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            const qsizetype reopen = text.indexOf(QLatin1Char('{'), i + 1);
            // The field ends at the next }. A { found before it means a field inside a field, so
            // "{a{b}" throws.
            if (close < 0 || (reopen >= 0 && reopen < close))
                throw Error(QStringLiteral("a field opened with { is not closed with }"));
            result.m_parts.push_back(fieldPart(text.mid(i + 1, close - i - 1), segment));
            i = close;
        } else if (c == QLatin1Char('}')) {
            throw Error(QStringLiteral("a } closes no field (write }} for the character)"));
        } else if (c == QLatin1Char('[')) {
            if (segment >= 0)
                throw Error(QStringLiteral("conditional segments [ ] cannot be nested"));
            // segment holds the number of the open segment (-1 outside one); segments counts the
            // segments opened so far.
            segment = segments++;
        } else if (c == QLatin1Char(']')) {
            if (segment < 0)
                throw Error(QStringLiteral("a ] closes no conditional segment (write ]] for the character)"));
            segment = -1;
        } else {
            appendLiteral(result.m_parts, c, segment);
        }
    }
    if (segment >= 0)
        throw Error(QStringLiteral("a conditional segment opened with [ is not closed with ]"));
    return result;
}

bool TextTemplate::HasFields() const
{
    for (const TemplatePart& part : m_parts)
        if (!part.literal)
            return true;
    return false;
}

QStringList TextTemplate::Columns() const
{
    QStringList columns;
    for (const TemplatePart& part : m_parts)
        if (!part.literal && part.field == FieldKind::Column && !columns.contains(part.text, Qt::CaseInsensitive))
            columns << part.text;
    return columns;
}

QString TextTemplate::Expand(const FieldLookup& lookup) const
{
    // Values are collected in a first pass because a segment's literal text before its field must
    // also be dropped, and that is known only after every field of the segment has been looked up.
    std::vector<QString> values(m_parts.size());
    std::vector<int> blankSegments;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const TemplatePart& part = m_parts[i];
        if (part.literal)
            continue;
        values[i] = lookup(part.field, part.text);
        // Whitespace-only counts as blank: with "[ ({Col})]" and Col set to " ", the whole
        // segment, brackets' text included, is left out.
        if (part.segment >= 0 && values[i].trimmed().isEmpty())
            blankSegments.push_back(part.segment);
    }
    QString out;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const TemplatePart& part = m_parts[i];
        if (part.segment >= 0 && std::find(blankSegments.begin(), blankSegments.end(), part.segment) != blankSegments.end())
            continue;
        // Fields outside any segment are printed as looked up, even when blank.
        out += part.literal ? part.text : values[i];
    }
    return out;
}

QString CleanValue(const QString& value)
{
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Example: "a \r\nb\t\r\n\r\n" becomes "a \nb\t\n\n", splits into "a ", "b\t", "", "", is
    // trimmed to "a", "b", "", "" and ends as "a\nb". Leading spaces are kept.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        line.truncate(end);
    }
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

} // namespace vantrel::output
