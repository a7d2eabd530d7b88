#pragma once
// What the import steps share: the reference connection (inside the
// import's transaction), reusable insert statements and the progress count.

#include "core/data/connection.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace vantrel::refdata {

using ImportProgress = std::function<void(int done, int total)>;

// One INSERT prepared once and run for every row; skipRepeatedKeys leaves a
// row out whose key is already there.
class Inserter {
public:
    Inserter(const data::Connection& connection, const QString& table, const QStringList& columns,
             bool skipRepeatedKeys = false);
    // Binds the values in column order and runs the statement; throws DatabaseError,
    // RuleError for a text holding a control character.
    void insert(const QVariantList& values);
    const QString& table() const { return m_table; }

private:
    QSqlQuery m_query;
    QString m_table;
    QString m_sql;
    int m_columns;
    QStringList m_columnNames;
};

class ImportContext {
public:
    ImportContext(data::Connection& connection, ImportProgress progress, int total)
        : m_connection(connection), m_progress(std::move(progress)), m_total(total) {}

    data::Connection& connection() { return m_connection; }
    // Counts units of work done and reports every 100th and the last.
    void advance(int units = 1);
    void finish();
    int total() const { return m_total; }

private:
    data::Connection& m_connection;
    ImportProgress m_progress;
    int m_total;
    int m_done = 0;
    int m_lastReported = -1;
};

// Reads a whole UTF-8 file; throws DatabaseError when it cannot.
QByteArray readDataFile(const QString& path);

} // namespace vantrel::refdata
