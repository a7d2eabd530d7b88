#pragma once
// The text of a report element: literal text with fields. {Column} reads the
// column of the current row, {@Name} a parameter, {#Page} and {#Pages} the
// page number and the page count. [ ... ] is a conditional segment: it prints
// only when every field inside it is non-blank. {{ [[ ]] print { [ ].

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vantrel::output {

enum class FieldKind { Column, Parameter, PageNumber, PageCount };

struct TemplatePart {
    bool literal = true;
    FieldKind field = FieldKind::Column;
    QString text;                  // literal text, or the column / parameter name
    int segment = -1;              // the conditional segment it belongs to, -1: none
};

// Looks up the value of a field (already cleaned: see CleanValue).
using FieldLookup = std::function<QString(FieldKind, const QString& name)>;

class TextTemplate {
public:
    TextTemplate() = default;
    // Throws Error saying what is wrong (an unclosed brace, a nested segment...).
    static TextTemplate Parse(const QString& text);

    QString Expand(const FieldLookup& lookup) const;
    bool HasFields() const;
    // The column names the text reads.
    QStringList Columns() const;
    const std::vector<TemplatePart>& Parts() const { return m_parts; }

private:
    std::vector<TemplatePart> m_parts;
};

// A data value as a report prints it: CR LF and CR become line breaks and
// trailing blanks are removed (from every line and from the end).
QString CleanValue(const QString& value);

} // namespace vantrel::output
