#include "core/data/column_widths.h"

#include "core/data/connection.h"
#include "core/data/customer_scripts.h"
#include "core/data/customer_upgrade.h"
#include "core/base/errors.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vantrel::data {

std::optional<int> declaredTextWidth(const QString& declaredType)
{
    static const QRegularExpression sized(QStringLiteral("^\\s*(N?VARCHAR2?|N?CHAR|CHARACTER(\\s+VARYING)?)"
                                                         "\\s*\\(\\s*(\\d+)\\s*\\)(\\s|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sized.match(declaredType);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int width = match.captured(3).toInt(&ok);
    return ok && width > 0 ? std::optional<int>(width) : std::nullopt;
}

namespace {

using TableWidths = QHash<QString, int>;            // by lower-case column
using SchemaTable = QHash<QString, TableWidths>;    // by lower-case table

// The items of a CREATE TABLE's column list, split at the commas outside parentheses.
QStringList columnItems(const QString& body)
{
    QStringList items;
    QString current;
    int depth = 0;
    for (const QChar c : body) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    items << current.trimmed();
    return items;
}

void setWidth(TableWidths& table, const QString& column, const QString& type)
{
    if (const std::optional<int> width = declaredTextWidth(type))
        table.insert(column.toLower(), *width);
    else
        table.remove(column.toLower());
}

// Follows one statement of the scripts: tables created and dropped, columns
// added, retyped and dropped.
void apply(SchemaTable& schema, QString statement)
{
    static const QRegularExpression lineComment(QStringLiteral("--[^\\n]*"));
    statement.remove(lineComment);
    statement = statement.simplified();
    static const QRegularExpression create(
        QStringLiteral("^CREATE TABLE (IF NOT EXISTS )?(\\w+) ?\\((.*)\\)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral("^DROP TABLE (IF EXISTS )?(\\w+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression addColumn(
        QStringLiteral("^ALTER TABLE (\\w+) ADD (COLUMN )?(IF NOT EXISTS )?(\\w+) (.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression retype(QStringLiteral("^ALTER TABLE (\\w+) ALTER (COLUMN )?(\\w+) (SET DATA )?TYPE (.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropColumn(
        QStringLiteral("^ALTER TABLE (\\w+) DROP (COLUMN )?(IF EXISTS )?(\\w+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QStringList notColumns = {QStringLiteral("constraint"), QStringLiteral("primary"),
                                           QStringLiteral("foreign"), QStringLiteral("unique"), QStringLiteral("check")};
    if (const QRegularExpressionMatch m = create.match(statement); m.hasMatch()) {
        TableWidths& table = schema[m.captured(2).toLower()];
        table.clear();
        for (const QString& item : columnItems(m.captured(3))) {
            const QString column = item.section(QLatin1Char(' '), 0, 0);
            if (!column.isEmpty() && !notColumns.contains(column.toLower()))
                setWidth(table, column, item.section(QLatin1Char(' '), 1));
        }
    } else if (const QRegularExpressionMatch m = drop.match(statement); m.hasMatch()) {
        schema.remove(m.captured(2).toLower());
    } else if (const QRegularExpressionMatch m = retype.match(statement); m.hasMatch()) {
        setWidth(schema[m.captured(1).toLower()], m.captured(3), m.captured(5));
    } else if (const QRegularExpressionMatch m = dropColumn.match(statement); m.hasMatch()) {
        if (m.captured(4).compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) != 0)
            schema[m.captured(1).toLower()].remove(m.captured(4).toLower());
    } else if (const QRegularExpressionMatch m = addColumn.match(statement); m.hasMatch()) {
        if (!notColumns.contains(m.captured(4).toLower()))
            setWidth(schema[m.captured(1).toLower()], m.captured(4), m.captured(5));
    }
}

// The text widths of the customer tables as a database on a PostgreSQL
// server holds them at the current version: its install script and every
// upgrade step. The same widths hold on SQLite, which keeps the declared
// types of a table's first edition (it cannot change a column's type) and
// enforces none of them, so that a database made there moves to a server.
SchemaTable readCustomerSchema()
{
    SchemaTable schema;
    for (const QString& statement : customerInstallStatements(Dialect::PostgreSQL))
        apply(schema, statement);
    for (int step = 1; step < kCurrentCustomerVersion; ++step)
        for (const QString& statement : customerStepStatements(step, Dialect::PostgreSQL))
            apply(schema, statement);
    return schema;
}

const SchemaTable& customerSchema()
{
    // Read once from the program's own scripts; it never changes while it runs.
    static const SchemaTable schema = readCustomerSchema();
    return schema;
}

} // namespace

std::optional<int> customerColumnWidth(const QString& table, const QString& column)
{
    const auto t = customerSchema().constFind(table.toLower());
    if (t == customerSchema().constEnd())
        return std::nullopt;
    const auto c = t->constFind(column.toLower());
    return c == t->constEnd() ? std::nullopt : std::optional<int>(*c);
}

int textLength(const QString& text)
{
    // A surrogate pair is one character; a surrogate without its other half
    // is stored as one replacement character.
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++length)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return length;
}

TextWidths::TextWidths(const Connection& connection, const QString& table) : m_table(table)
{
    // A table of the customer schema: its widths from the program's scripts.
    if (const auto known = customerSchema().constFind(table.toLower()); known != customerSchema().constEnd()) {
        m_widths = *known;
        return;
    }
    // Another table: as the database declares it.
    if (connection.dialect() == Dialect::SQLite) {
        // The table's name is the program's own; PRAGMA takes no bound values.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!identifier.match(table).hasMatch())
            return;
        QSqlQuery columns = connection.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (columns.next())
            if (const std::optional<int> width = declaredTextWidth(columns.value(2).toString()))
                m_widths.insert(columns.value(1).toString().toLower(), *width);
        return;
    }
    QSqlQuery columns = connection.exec(
        QStringLiteral("SELECT column_name, character_maximum_length FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND table_name = ? "
                       "AND character_maximum_length IS NOT NULL"),
        {table.toLower()});
    while (columns.next())
        m_widths.insert(columns.value(0).toString().toLower(), columns.value(1).toInt());
}

std::optional<int> TextWidths::width(const QString& column) const
{
    const auto it = m_widths.constFind(column.toLower());
    return it == m_widths.constEnd() ? std::nullopt : std::optional<int>(*it);
}

void TextWidths::check(const QString& column, const QVariant& value, const QString& field) const
{
    if (value.typeId() != QMetaType::QString)
        return;
    const std::optional<int> limit = width(column);
    if (!limit)
        return;
    const int length = textLength(value.toString());
    if (length > *limit)
        throw RuleError(QStringLiteral("The field %1 takes at most %2 characters; the text given has %3.")
                            .arg(field.isEmpty() ? column : field)
                            .arg(*limit)
                            .arg(length));
}

} // namespace vantrel::data
