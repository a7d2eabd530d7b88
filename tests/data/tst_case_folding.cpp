// Searches that ignore case fold text the same way in the program and in the
// database, over all of Unicode: SQLite's FoldCase (registered on every
// connection) and PostgreSQL's LOWER give what foldCase() gives.

#include "core/data/case_folding.h"
#include "core/data/connection.h"
#include "postgres_fixture.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantrel;

namespace {

// Texts whose folding the searches rely on; none of them is changed by
// SQLite's own LOWER beyond the letters A to Z.
const QStringList kSamples{
    QStringLiteral("MÜLLER GmbH"), QStringLiteral("ÅNGSTRÖM"), QStringLiteral("Éther DIÉTHYLIQUE"),
    QStringLiteral("ZOË ÇELIK"), QStringLiteral("ΑΘΉΝΑ"), QStringLiteral("ŁÓDŹ"), QStringLiteral("already lower"),
    QStringLiteral("100% PURE_x\\"), QString(""),
};

} // namespace

class TestCaseFolding : public QObject {
    Q_OBJECT
private:
    // Holds the SQLite file; it is declared first, so it is removed only after the connections are
    // gone.
    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_sqlite;
    // Null unless initTestCase found a PostgreSQL server; the PostgreSQL rows skip when it is
    // null.
    std::unique_ptr<test::PostgresDatabase> m_server;
    std::unique_ptr<data::Connection> m_postgres;

private Q_SLOTS:
    void initTestCase()
    {
        m_sqlite = std::make_unique<data::Connection>(
            QStringLiteral("folding_sqlite"),
            data::ConnectionSettings{data::Dialect::SQLite, m_dir.filePath(QStringLiteral("folding.sqlite"))});
        m_server = std::make_unique<test::PostgresDatabase>();
        // A server that is named but fails makes the whole test case fail, while having no server
        // at all only skips the PostgreSQL rows.
        if (m_server->isAvailable())
            m_postgres = std::make_unique<data::Connection>(QStringLiteral("folding_postgres"), m_server->settings());
        else if (m_server->serverNamed())
            QFAIL(qPrintable(QStringLiteral("the PostgreSQL test server failed: ") + m_server->whyUnavailable()));
    }
    void cleanupTestCase()
    {
        // The PostgreSQL connection is closed before the server fixture it was opened on goes
        // away.
        m_postgres.reset();
        m_server.reset();
        m_sqlite.reset();
    }

    void programFolding()
    {
        QCOMPARE(data::foldCase(QStringLiteral("MÜLLER Ångström ΑΘΉΝΑ")), QStringLiteral("müller ångström αθήνα"));
        // foldCaseSql wraps the given SQL expression in the database's folding function: FoldCase
        // on SQLite and LOWER on PostgreSQL.
        QCOMPARE(data::foldCaseSql(data::Dialect::SQLite, QStringLiteral("A.PSN")), QStringLiteral("FoldCase(A.PSN)"));
        QCOMPARE(data::foldCaseSql(data::Dialect::PostgreSQL, QStringLiteral("?")), QStringLiteral("LOWER(?)"));
    }

    void databaseFoldsAsTheProgram_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgres") << QStringLiteral("postgres");
    }
    void databaseFoldsAsTheProgram()
    {
        QFETCH(QString, backend);
        data::Connection* db = backend == u"sqlite" ? m_sqlite.get() : m_postgres.get();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        // A SELECT of the folded bound value, such as SELECT FoldCase(?) on SQLite. Each sample
        // must come back exactly as foldCase gives it, so the program and the database agree.
        const QString select = QStringLiteral("SELECT ") + data::foldCaseSql(db->dialect(), QStringLiteral("?"));
        for (const QString& sample : kSamples)
            QCOMPARE(db->scalar(select, {sample}).toString(), data::foldCase(sample));
        // NULL stays NULL; a number is folded as its text.
        QVERIFY(db->scalar(select, {QVariant(QMetaType::fromType<QString>())}).isNull());
        // The CAST turns 4711 into text on both databases before it is folded.
        QCOMPARE(db->scalar(QStringLiteral("SELECT ")
                                + data::foldCaseSql(db->dialect(), QStringLiteral("CAST(? AS VARCHAR(30))")),
                            {4711})
                     .toString(),
                 QStringLiteral("4711"));
    }

    // The folded comparison of a search: LIKE with its escapes, on both databases.
    void foldedLikeKeepsItsEscapes_data() { databaseFoldsAsTheProgram_data(); }
    void foldedLikeKeepsItsEscapes()
    {
        QFETCH(QString, backend);
        data::Connection* db = backend == u"sqlite" ? m_sqlite.get() : m_postgres.get();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        // Both the value and the pattern are folded, and the backslash is the escape character, so
        // a backslash in the pattern makes the percent or underscore after it literal.
        const QString like = QStringLiteral("SELECT CASE WHEN ") + data::foldCaseSql(db->dialect(), QStringLiteral("?"))
                             + QStringLiteral(" LIKE ") + data::foldCaseSql(db->dialect(), QStringLiteral("?"))
                             + QStringLiteral(" ESCAPE '\\' THEN 1 ELSE 0 END");
        // Each case holds a value, a LIKE pattern, and 1 if the pattern must match. "%0\%%"
        // matches 100% PÜRE but not 100 PÜRE, and "a\_ö" matches A_Ö but not AxÖ, because the
        // escaped characters are literal. MULLER does not match müller, since folding keeps
        // accents.
        const struct {
            const char* value;
            const char* pattern;
            int matches;
        } cases[] = {
            {"MÜLLER GmbH", "%müller%", 1},
            {"müller gmbh", "%MÜLLER%", 1},
            {"MULLER GmbH", "%müller%", 0},
            {"100% PÜRE", "%0\\%%", 1},
            {"100 PÜRE", "%0\\%%", 0},
            {"A_Ö", "a\\_ö", 1},
            {"AxÖ", "a\\_ö", 0},
        };
        // A failing case is reported with its value.
        for (const auto& c : cases)
            QVERIFY2(db->scalar(like, {QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)}).toInt() == c.matches,
                     c.value);
    }
};

VANTREL_TEST(TestCaseFolding)
#include "tst_case_folding.moc"
