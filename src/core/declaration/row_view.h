#pragma once
// The reading side every named view of a declaration's rows shares (the goods
// lines of each mode): the current row of a record set, one row of it, or one
// row of a data set given as its column names (in any letter case, as
// PostgreSQL gives them) and its values, such as a printed form's rows. A row
// that is not there reads as nulls; so does a column a data set lacks.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::declaration {

class RowView {
public:
    // The current row (row -1), or the row of that index.
    explicit RowView(const data::RecordSet& set, int row = -1) : m_set(&set), m_row(row) {}
    // The values of one row under those column names; none (nullptr): no row.
    RowView(const QStringList& columns, const QVariantList* values) : m_columns(&columns), m_values(values) {}

    bool exists() const;
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    // The text without the blanks a fixed-width column pads it with.
    QString trimmed(const QString& column) const { return text(column).trimmed(); }
    bool isNull(const QString& column) const;
    // Null, or only blanks.
    bool isBlank(const QString& column) const;
    // Nothing for a null or a text that is no number.
    std::optional<double> number(const QString& column) const;

protected:
    // Nothing for a null.
    std::optional<int> wholeNumber(const QString& column) const;
    // Nothing for a null; otherwise whether the value is not 0.
    std::optional<bool> flag(const QString& column) const;

private:
    const data::RecordSet* m_set = nullptr;
    int m_row = -1;
    const QStringList* m_columns = nullptr;
    const QVariantList* m_values = nullptr;
};

} // namespace vantrel::declaration
