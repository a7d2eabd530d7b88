// Search texts at the length limit run on SQLite; longer ones are refused
// with a clear message instead of a database error.

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/search_condition.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// Each row's text is built into a search condition. An accepted condition must run on SQLite. A
// refused one must throw RuleError. The database and its single row are made once in initTestCase
// and shared by every row.
class TestSearchTextLength : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<data::Connection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<data::Connection>(
            QStringLiteral("search-text-length"),
            data::ConnectionSettings{data::Dialect::SQLite, m_dir.filePath(QStringLiteral("search.sqlite"))});
        // Every accepted row below expects a count of 0. The one row exists so the query runs
        // against a table that holds data, not an empty one.
        m_db->exec(QStringLiteral("CREATE TABLE Goods (ID INTEGER PRIMARY KEY, PSN VARCHAR(200))"));
        m_db->exec(QStringLiteral("INSERT INTO Goods (PSN) VALUES (?)"), {QStringLiteral("Acetone")});
    }

    void searchTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<data::MatchMode>("mode");
        QTest::addColumn<bool>("refused");
        // This character is two UTF-16 units in a QString. So max / 2 repetitions fill exactly max
        // units. For a limit of 100 that is 50 characters, 100 units and 200 UTF-8 bytes.
        const QString astral = QString::fromUcs4(U"\U0001F600");   // four bytes of UTF-8
        const int max = data::kMaxSearchTextLength;
        QTest::newRow("longest plain text") << QString(max, QLatin1Char('a')) << data::MatchMode::AnyPart << false;
        // '%' is a LIKE wildcard, so escaping it makes the pattern longer than the text. The row
        // shows that this growth does not count against the limit.
        QTest::newRow("longest text of escaped characters")
            << QString(max, QLatin1Char('%')) << data::MatchMode::AnyPart << false;
        QTest::newRow("longest text of four-byte characters") << astral.repeated(max / 2) << data::MatchMode::FromStart
                                                              << false;
        // U+00DF case-folds to "ss", which doubles the length. The row shows that the limit
        // applies to the text as given, not to the folded form.
        QTest::newRow("folding lengthens the text") << QString(max, QChar(0x00DF)) << data::MatchMode::AnyPart << false;
        QTest::newRow("blanks around are not counted")
            << QStringLiteral("  ") + QString(max, QLatin1Char('b')) + QStringLiteral("  ") << data::MatchMode::AnyPart
            << false;
        QTest::newRow("one character too many") << QString(max + 1, QLatin1Char('a')) << data::MatchMode::AnyPart << true;
        QTest::newRow("too long for the entire field too")
            << QString(max + 1, QLatin1Char('a')) << data::MatchMode::EntireField << true;
        // A length far past the limit must also end in RuleError, not in a database error.
        QTest::newRow("far too long") << QString(60000, QLatin1Char('a')) << data::MatchMode::FromStart << true;
    }

    void searchTexts()
    {
        QFETCH(QString, text);
        QFETCH(data::MatchMode, mode);
        QFETCH(bool, refused);
        // The catch below takes only RuleError. Any other exception from building or running the
        // query fails the row.
        try {
            const data::SqlCondition condition =
                data::buildSearchCondition(data::Dialect::SQLite, {{QStringLiteral("PSN"), text, false}},
                                           data::Joiner::And, mode);
            // Reaching this line means the text was accepted, so a row marked as refused fails
            // here.
            QVERIFY2(!refused, "a text beyond the limit was accepted");
            // The condition text is appended straight after WHERE, so it has to bring its own
            // leading blank.
            QSqlQuery query = m_db->exec(QStringLiteral("SELECT COUNT(*) FROM Goods WHERE") + condition.sql,
                                         condition.values);
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 0);
        } catch (const RuleError& error) {
            // A refused row must fail with a message that says "too long". Any other RuleError
            // does not pass.
            QVERIFY2(refused, qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("too long")), qPrintable(error.message()));
        }
    }
};

VANTREL_TEST(TestSearchTextLength)
#include "tst_search_text_length.moc"
