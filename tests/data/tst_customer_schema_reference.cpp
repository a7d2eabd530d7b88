// A customer database made by install.sql and brought up to the current
// version by the upgrade steps has exactly the schema recorded in
// tests/data/schema/customer_<dialect>.txt, at the current version (every
// table, column, type, default, key, index, view, trigger and function, and
// the rows the scripts store) and at every version before it (one digest of
// the same listing per version): so a database stored at any version is
// upgraded to the same schema as before. The PostgreSQL half runs when a test
// server is named (VANTREL_TEST_PG).
//
// A new upgrade step changes the listing: run this test with
// VANTREL_WRITE_SCHEMA_REFERENCE=1 to write the files again. Writing refuses
// to change the digest of a version already recorded: a step once shipped is
// never changed.

#include "core/data/connection.h"
#include "core/data/customer_scripts.h"
#include "core/data/customer_upgrade.h"
#include "core/data/sql_script.h"
#include "core/data/transaction.h"
#include "postgres_fixture.h"
#include "scripted_prompter.h"
#include "test_paths.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace vantrel;
using data::Connection;
using data::Dialect;

namespace {

// One entry per line of the listing; a text of several lines (a table's
// CREATE statement, a function's body) continues on lines indented by four
// blanks.
QString schemaEntry(const QStringList& fields)
{
    // Each field's line breaks gain four blanks after them, so a field of several lines never
    // starts a line of its own in the listing; the fields are then joined by " | ", giving for
    // SQLite entries such as "object | table | T | T | CREATE TABLE T (...".
    QStringList shown;
    for (const QString& field : fields)
        shown << QString(field).replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return shown.join(QStringLiteral(" | "));
}

// A null value, such as a column without a default, is shown as the word NULL rather than as an
// empty field.
QString schemaValue(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

// Each row of the query becomes one entry: the kind first, then every column in the query's own
// order; entries keep the order of the query's ORDER BY, so two runs on the same schema give
// identical text.
QStringList schemaQueryEntries(const Connection& connection, const QString& kind, const QString& sql)
{
    QStringList entries;
    QSqlQuery query = connection.exec(sql);
    while (query.next()) {
        QStringList fields{kind};
        for (int i = 0; i < query.record().count(); ++i)
            fields << schemaValue(query.value(i));
        entries << schemaEntry(fields);
    }
    return entries;
}

// Every row of every table, sorted, so that the rows the scripts store are part of the schema.
QStringList schemaRowEntries(const Connection& connection, const QStringList& tables)
{
    QStringList entries;
    for (const QString& table : tables) {
        QStringList rows;
        // There is no ORDER BY here, so the order rows come back in is not fixed; each table's
        // rows are therefore sorted below before they join the listing. Tables follow the order of
        // the names given.
        QSqlQuery query = connection.exec(QStringLiteral("SELECT * FROM %1").arg(table));
        while (query.next()) {
            QStringList fields{QStringLiteral("row"), table};
            for (int i = 0; i < query.record().count(); ++i)
                fields << schemaValue(query.value(i));
            rows << schemaEntry(fields);
        }
        // Sorting is on the whole entry text, so "row | T | 10 | ..." comes before "row | T | 2 |
        // ...": the order is stable, though not numeric.
        rows.sort();
        entries << rows;
    }
    return entries;
}

// Only the first column of each row is kept, so the query must put the table name first.
QStringList schemaTableNames(const Connection& connection, const QString& sql)
{
    QStringList tables;
    QSqlQuery query = connection.exec(sql);
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

QStringList sqliteSchema(const Connection& connection)
{
    // The text SQLite keeps of each CREATE statement is the whole definition.
    QStringList entries = schemaQueryEntries(
        connection, QStringLiteral("object"),
        QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    // Every table sqlite_master lists, in name order, also gives its rows, including tables SQLite
    // makes itself, such as sqlite_sequence for AUTOINCREMENT keys.
    entries << schemaRowEntries(
        connection, schemaTableNames(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")));
    return entries;
}

// A view's definition as the server prints it may change with the server's
// major version; these entries are compared only against a listing from the
// same major version.
const QLatin1String kServerWordedKind("view");

// The sections follow in a fixed order (relations, columns, constraints, indexes, views, triggers,
// functions, sequences, then rows), each ordered by its query, so the listing changes only when
// the schema does. Tables and views both appear as relations, told apart by table_type; rows are
// read from base tables only.
QStringList postgresSchema(const Connection& connection)
{
    QStringList entries;
    entries << schemaQueryEntries(connection, QStringLiteral("relation"),
                                  QStringLiteral("SELECT table_name, table_type FROM information_schema.tables "
                                                 "WHERE table_schema = current_schema() ORDER BY table_name"));
    entries << schemaQueryEntries(
        connection, QStringLiteral("column"),
        QStringLiteral("SELECT table_name, ordinal_position, column_name, data_type, character_maximum_length, "
                       "numeric_precision, numeric_scale, datetime_precision, is_nullable, column_default, "
                       "is_identity, identity_generation, collation_name FROM information_schema.columns "
                       "WHERE table_schema = current_schema() ORDER BY table_name, ordinal_position"));
    // NOT NULL is a column's property above (newer servers also list it as a constraint).
    entries << schemaQueryEntries(
        connection, QStringLiteral("constraint"),
        QStringLiteral("SELECT cl.relname, co.conname, co.contype, pg_get_constraintdef(co.oid) FROM pg_constraint co "
                       "JOIN pg_class cl ON cl.oid = co.conrelid JOIN pg_namespace n ON n.oid = cl.relnamespace "
                       "WHERE n.nspname = current_schema() AND co.contype <> 'n' ORDER BY 1, 2"));
    // pg_indexes gives each index's whole CREATE INDEX text, so the method, columns, ordering and
    // any condition sit in one field.
    entries << schemaQueryEntries(connection, QStringLiteral("index"),
                                  QStringLiteral("SELECT tablename, indexname, indexdef FROM pg_indexes "
                                                 "WHERE schemaname = current_schema() ORDER BY 1, 2"));
    entries << schemaQueryEntries(connection, kServerWordedKind,
                                  QStringLiteral("SELECT viewname, definition FROM pg_views "
                                                 "WHERE schemaname = current_schema() ORDER BY 1"));
    // Internal triggers, such as those the server makes to keep foreign keys, are left out; tgtype
    // holds timing and events as bits, and tgenabled holds whether the trigger fires.
    entries << schemaQueryEntries(
        connection, QStringLiteral("trigger"),
        QStringLiteral("SELECT c.relname, t.tgname, t.tgtype, t.tgfoid::regproc::text, t.tgenabled FROM pg_trigger t "
                       "JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema() AND NOT t.tgisinternal ORDER BY 1, 2"));
    // prosrc is the function's body, so a change in a function's code changes the listing;
    // overloads are told apart by their identity arguments.
    entries << schemaQueryEntries(
        connection, QStringLiteral("function"),
        QStringLiteral("SELECT p.proname, pg_get_function_identity_arguments(p.oid), pg_get_function_result(p.oid), "
                       "l.lanname, p.provolatile, p.prosrc FROM pg_proc p "
                       "JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_language l ON l.oid = p.prolang "
                       "WHERE n.nspname = current_schema() ORDER BY 1, 2"));
    entries << schemaQueryEntries(
        connection, QStringLiteral("sequence"),
        QStringLiteral("SELECT sequence_name, data_type, start_value, minimum_value, maximum_value, increment, "
                       "cycle_option FROM information_schema.sequences "
                       "WHERE sequence_schema = current_schema() ORDER BY 1"));
    entries << schemaRowEntries(
        connection, schemaTableNames(connection, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                                "WHERE table_schema = current_schema() "
                                                                "AND table_type = 'BASE TABLE' ORDER BY 1")));
    return entries;
}

QStringList customerSchema(const Connection& connection)
{
    // Any dialect but SQLite is read through the PostgreSQL catalogs.
    return connection.dialect() == Dialect::SQLite ? sqliteSchema(connection) : postgresSchema(connection);
}

bool serverWorded(const QString& entry)
{
    // An entry is server-worded when its first field is exactly the view kind; the " | " that
    // follows keeps a kind that merely begins with "view" from matching.
    return entry.startsWith(kServerWordedKind + QLatin1String(" | "));
}

// The digest is SHA-1 over the kept entries joined by line breaks, as forty hexadecimal
// characters. View entries are left out so that a version's digest is the same whichever
// PostgreSQL major version recorded it.
QString schemaDigest(const QStringList& entries)
{
    QStringList kept;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
                 [](const QString& entry) { return !serverWorded(entry); });
    return QString::fromLatin1(
        QCryptographicHash::hash(kept.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// One listing, either built from a database or read from a file; readListing fills the same three
// parts that writeListing writes.
struct SchemaListing {
    int serverVersion = 0;             // PostgreSQL's major version; 0 on SQLite
    QMap<int, QString> digests;        // by schema version
    QStringList entries;               // at the current version
};

QString listingPath(Dialect dialect)
{
    // Each dialect has a listing of its own, since the two are read from different catalogs and
    // give different entries.
    return test::testsPath(dialect == Dialect::SQLite ? QStringLiteral("data/schema/customer_sqlite.txt")
                                                      : QStringLiteral("data/schema/customer_postgres.txt"));
}

// Makes a new customer database at version 1, upgrades it step by step, and
// lists its schema before every step and at the end.
SchemaListing upgradedListing(Connection& connection)
{
    {
        // The install runs in one transaction and is committed before the upgrade starts, so the
        // upgrade begins from the whole version 1 schema.
        data::Transaction transaction(connection);
        data::runSqlStatements(connection, data::customerInstallStatements(connection.dialect()));
        transaction.commit();
    }
    SchemaListing listing;
    if (connection.dialect() == Dialect::PostgreSQL)
        listing.serverVersion = connection.scalar(QStringLiteral("SHOW server_version_num")).toInt() / 10000;
    test::ScriptedPrompter prompter;
    // The step source is wrapped: before handing over step N's statements, it digests the schema
    // as it stands. That is version N, since step 1 runs on version 1; the compiled step is then
    // returned unchanged.
    data::CustomerUpgrade upgrade(connection, prompter, [&](int step, Dialect dialect) {
        listing.digests.insert(step, schemaDigest(customerSchema(connection)));
        return data::compiledUpgradeStep(step, dialect);
    });
    upgrade.run();
    // If the upgrade asked or warned anything on a fresh install, the listing fails and the texts
    // shown are given in the error.
    if (!prompter.messages().empty())
        throw Error(QStringLiteral("the upgrade showed: ") + prompter.texts().join(QLatin1Char('\n')));
    listing.entries = customerSchema(connection);
    // The final schema is digested under the current version, one past the last step, so the
    // digests run from version 1 to the current version.
    listing.digests.insert(data::kCurrentCustomerVersion, schemaDigest(listing.entries));
    return listing;
}

SchemaListing readListing(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("The schema listing %1 cannot be read.").arg(path));
    SchemaListing listing;
    // Header lines ("server N", "version N digest") come before the "schema" line and entries
    // after it. Lines starting with # match no branch and are dropped.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool inEntries = false;
    for (const QString& line : lines) {
        // A line indented by four blanks continues the last entry. writeListing added four blanks
        // after each line break, on top of the "\n    " already inside a field, so stripping four
        // restores the field's own indentation: "\n        x" becomes "\n    x".
        if (line.startsWith(QLatin1String("    ")) && inEntries && !listing.entries.isEmpty()) {
            listing.entries.last() += QLatin1Char('\n') + line.mid(4);
        } else if (line.startsWith(QLatin1String("server "))) {
            listing.serverVersion = line.mid(7).toInt();
        } else if (line.startsWith(QLatin1String("version "))) {
            // "version 3 abc" is split on single blanks into key 3 and digest abc.
            listing.digests.insert(line.section(QLatin1Char(' '), 1, 1).toInt(), line.section(QLatin1Char(' '), 2, 2));
        } else if (line == QLatin1String("schema")) {
            inEntries = true;
        } else if (inEntries && !line.isEmpty()) {
            listing.entries << line;
        }
    }
    return listing;
}

void writeListing(const QString& path, Dialect dialect, const SchemaListing& listing)
{
    QStringList lines{
        QStringLiteral("# The customer database made by install.sql and upgraded by every step, on %1.")
            .arg(dialect == Dialect::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")),
        QStringLiteral("# Written by tests/data/tst_customer_schema_reference.cpp (VANTREL_WRITE_SCHEMA_REFERENCE=1);"),
        QStringLiteral("# a version's digest, once recorded, never changes."),
    };
    // SQLite listings, at server version 0, have no server line and read back as 0.
    if (listing.serverVersion > 0)
        lines << QStringLiteral("server %1").arg(listing.serverVersion);
    // QMap iterates in ascending key order, so the versions are written lowest first.
    for (auto it = listing.digests.begin(); it != listing.digests.end(); ++it)
        lines << QStringLiteral("version %1 %2").arg(it.key()).arg(it.value());
    lines << QStringLiteral("schema");
    for (const QString& entry : listing.entries)
        lines << QString(entry).replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Error(QStringLiteral("The schema listing %1 cannot be written.").arg(path));
    // The file ends with a line break; readListing drops the empty last line this leaves.
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// The entries of one listing missing from the other, at most a screenful.
QStringList listingDifferences(const QStringList& expected, const QStringList& actual)
{
    // Each side is searched linearly for every entry of the other. An entry present on both sides
    // is not reported, even if it occurs a different number of times.
    QStringList differences;
    for (const QString& entry : expected)
        if (!actual.contains(entry))
            differences << QStringLiteral("- ") + entry;
    for (const QString& entry : actual)
        if (!expected.contains(entry))
            differences << QStringLiteral("+ ") + entry;
    // Beyond 40 differences, the first 40 are kept and "..." is added as a 41st line.
    if (differences.size() > 40)
        differences = differences.mid(0, 40) << QStringLiteral("...");
    return differences;
}

bool writingReference()
{
    // Only the exact value 1 turns writing on; any other value, or none, compares instead.
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("VANTREL_WRITE_SCHEMA_REFERENCE"))
           == QLatin1String("1");
}

void compareWithReference(Connection& connection)
{
    const Dialect dialect = connection.dialect();
    const SchemaListing upgraded = upgradedListing(connection);
    const QString path = listingPath(dialect);
    if (writingReference()) {
        // Writing may add versions but not alter recorded ones: each version in the old file must
        // have the same digest in the new run. A version the run lacks gives an empty digest,
        // which also fails.
        if (QFile::exists(path)) {
            const SchemaListing recorded = readListing(path);
            for (auto it = recorded.digests.begin(); it != recorded.digests.end(); ++it)
                if (upgraded.digests.value(it.key()) != it.value())
                    QFAIL(qPrintable(QStringLiteral("The schema at version %1 is no longer the one recorded: a step that "
                                                    "databases may have run has changed. Not written.")
                                         .arg(it.key())));
        }
        writeListing(path, dialect, upgraded);
        // After writing, the test is reported as skipped rather than passed, so a run that rewrote
        // the file is not counted as having compared anything.
        QSKIP(qPrintable(QStringLiteral("written to %1").arg(path)));
    }
    const SchemaListing recorded = readListing(path);
    // A listing with no entries, such as a file without a schema line, fails here with its path
    // rather than as a long difference.
    QVERIFY2(!recorded.entries.isEmpty(), qPrintable(path));
    // The same versions are required on both sides, so a new step without a rewritten listing
    // fails here.
    QCOMPARE(upgraded.digests.keys(), recorded.digests.keys());
    QStringList entries = upgraded.entries;
    QStringList expected = recorded.entries;
    // On SQLite both sides are 0, so views are compared there on every run.
    if (recorded.serverVersion != upgraded.serverVersion) {
        // Views are worded by the server: compared only on the major version recorded.
        qInfo("PostgreSQL %d, listing recorded on %d: the view definitions are not compared",
              upgraded.serverVersion, recorded.serverVersion);
        entries.removeIf(serverWorded);
        expected.removeIf(serverWorded);
    }
    const QStringList differences = listingDifferences(expected, entries);
    // The differences catch entries added or lost; the equality also catches the same entries in
    // another order, for which the difference list is empty.
    QVERIFY2(differences.isEmpty() && entries == expected,
             qPrintable(QStringLiteral("the schema at the current version differs from %1 (- recorded, + now):\n%2")
                            .arg(path, differences.join(QLatin1Char('\n')))));
    // Digests are compared for every recorded version. Because they exclude views, they hold
    // across server versions.
    for (auto it = recorded.digests.begin(); it != recorded.digests.end(); ++it)
        QVERIFY2(upgraded.digests.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("the schema at version %1 differs from the one recorded in %2")
                                .arg(it.key())
                                .arg(path)));
}

} // namespace

class TestCustomerSchemaReference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sqliteUpgradeGivesTheRecordedSchema()
    {
        // The database file lives in a temporary folder that is removed when the test ends.
        QTemporaryDir dir;
        Connection connection(QStringLiteral("schema-reference-sqlite"),
                              data::ConnectionSettings{Dialect::SQLite, dir.filePath(QStringLiteral("c.sqlite"))});
        compareWithReference(connection);
    }

    void postgresUpgradeGivesTheRecordedSchema()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        Connection connection(QStringLiteral("schema-reference-postgres"), server.settings());
        compareWithReference(connection);
    }
};

VANTREL_TEST(TestCustomerSchemaReference)
#include "tst_customer_schema_reference.moc"
