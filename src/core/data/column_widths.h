#pragma once
// The widths of the text columns (VARCHAR(n), CHAR(n)): one table of widths
// for every caller, taken from the customer schema's scripts, so that a text
// SQLite would store whole and PostgreSQL refuses is refused on both, with
// the field's name, before anything is written.

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace vantrel::data {

class Connection;

// The n of "VARCHAR(n)", "CHAR(n)", "CHARACTER VARYING(n)", ...; nullopt for
// a type without a width (TEXT, INTEGER, ...).
std::optional<int> declaredTextWidth(const QString& declaredType);

// The width of a column of the customer database as a PostgreSQL server holds
// it at the current schema version (its install script and upgrade steps);
// nullopt for a column without one or a table the schema does not have.
std::optional<int> customerColumnWidth(const QString& table, const QString& column);

// The length of a text as the databases count it: in characters (code points).
int textLength(const QString& text);

class TextWidths {
public:
    // The widths of the table's text columns: those of the customer schema
    // for its tables, else as the database declares them.
    TextWidths(const Connection& connection, const QString& table);

    std::optional<int> width(const QString& column) const;

    // RuleError naming the field (the column's name unless one is given)
    // when the value is a text longer than its column.
    void check(const QString& column, const QVariant& value, const QString& field = {}) const;

private:
    QString m_table;
    QHash<QString, int> m_widths;   // by lower-case column name
};

} // namespace vantrel::data
