/*
 * Tests the customer-database upgrade runner, the SQL text functions available on a new SQLite
 * connection, and line sort orders. Each upgrade test builds a throwaway SQLite database holding
 * only the tables the upgrade touches. It hands CustomerUpgrade a step source that returns SQL
 * only for chosen step numbers and records every step asked for. The test then checks run()'s
 * returned count, the stored 'Customer DB Version' row and the prompter's messages. A failing step
 * is expected to throw TerminationRequest, roll back its own statements and leave the stored
 * version at that step, so a later run retries it.
 */
#include "core/data/connection.h"
#include "core/data/customer_upgrade.h"
#include "core/data/keys.h"
#include "core/data/sql_text_functions.h"
#include "scripted_prompter.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace vantrel;
using namespace vantrel::data;

namespace {

// A customer database reduced to what the upgrade itself touches.
class ScratchDatabase {
public:
    // The static counter gives each instance its own connection name, so two scratch databases
    // alive at once never share a Qt connection name.
    ScratchDatabase()
        : m_connection(QStringLiteral("scratch-%1").arg(++s_counter),
                       ConnectionSettings{Dialect::SQLite, m_dir.filePath(QStringLiteral("c.sqlite"))})
    {
        // Settings and key tables, Entity and EntityContact for addMissingContacts, and Probe, a
        // bare table that step SQL can alter.
        for (const char* sql : {
                 "CREATE TABLE SettingDomain (KeyName VARCHAR(100) PRIMARY KEY, KeyValue VARCHAR(255))",
                 "CREATE TABLE KeySequences (SequenceName VARCHAR(60) PRIMARY KEY, LastValue INTEGER NOT NULL)",
                 "CREATE TABLE Entity (ID INTEGER PRIMARY KEY, EntityTypeID INTEGER, EntityName VARCHAR(50))",
                 "CREATE TABLE EntityContact (ID INTEGER PRIMARY KEY, EntityID INTEGER, ContactName VARCHAR(50))",
                 "CREATE TABLE Probe (ID INTEGER)"})
            m_connection.exec(QString::fromLatin1(sql));
    }
    Connection& connection() { return m_connection; }
    void setVersion(const QString& value)
    {
        // No version row exists until this is called, so a test that never calls it runs the
        // upgrade with no stored version.
        m_connection.exec(QStringLiteral("INSERT INTO SettingDomain VALUES ('Customer DB Version', ?)"), {value});
    }
    QString storedVersion()
    {
        return m_connection.scalar(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = 'Customer DB Version'")).toString();
    }
    bool hasColumn(const QString& table, const QString& column)
    {
        // Reads the table's live column list, so it shows whether an ALTER from a step really took
        // effect.
        return m_connection.database().record(table).contains(column);
    }

private:
    static inline int s_counter = 0;
    // Declared before m_connection so it is built first; the constructor's initializer needs its
    // filePath, and the directory outlives the connection.
    QTemporaryDir m_dir;
    Connection m_connection;
};

// Steps that do nothing, except those given.
UpgradeStepSource steps(std::map<int, QStringList> given, QList<int>* ran = nullptr)
{
    // The lambda keeps its own copy of the map; ran must outlive it. Each requested step is
    // recorded before the lookup, so steps with no SQL still appear in ran, in the order asked.
    return [given = std::move(given), ran](int step, Dialect) {
        if (ran)
            ran->append(step);
        const auto it = given.find(step);
        return it == given.end() ? QStringList{} : it->second;
    };
}

} // namespace

class TestCustomerUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no stored version the runner starts at 1 and asks for steps 1 through
    // kCurrentCustomerVersion - 1; run() returns that count. Steps with no SQL raise no messages.
    // If the current version were 40, steps 1..39 would run and 39 would be returned.
    void missingVersionRunsEveryStepToTheCurrentOne()
    {
        ScratchDatabase db;
        test::ScriptedPrompter prompter;
        QList<int> ran;
        QCOMPARE(CustomerUpgrade(db.connection(), prompter, steps({}, &ran)).run(), kCurrentCustomerVersion - 1);
        QCOMPARE(ran.size(), kCurrentCustomerVersion - 1);
        QCOMPARE(ran.first(), 1);
        QCOMPARE(ran.last(), kCurrentCustomerVersion - 1);
        QCOMPARE(db.storedVersion(), QString::number(kCurrentCustomerVersion));
        QVERIFY(prompter.messages().empty());
    }

    // "abc" is read as version 1. For "-1" the expected count is 2 + (current - 1): -1 to 0 and 0
    // to 1 are counted by run(), but the step source is only asked from 1 up. "30" runs steps
    // 30..current-1.
    void currentOrNewerVersionRunsNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("stepsRun");
        QTest::newRow("current") << QString::number(kCurrentCustomerVersion) << 0;
        QTest::newRow("newer") << QString::number(kCurrentCustomerVersion + 1) << 0;
        QTest::newRow("not a number counts as 1") << "abc" << kCurrentCustomerVersion - 1;
        QTest::newRow("below 1 only advances") << "-1" << kCurrentCustomerVersion + 1;
        QTest::newRow("in between") << "30" << kCurrentCustomerVersion - 30;
    }
    // Every step handed to the source must be 1 or more, whatever the stored value. The stored
    // version is checked only when something ran; a current or newer value is left as it was.
    void currentOrNewerVersionRunsNothing()
    {
        QFETCH(QString, stored);
        QFETCH(int, stepsRun);
        ScratchDatabase db;
        db.setVersion(stored);
        test::ScriptedPrompter prompter;
        QList<int> ran;
        CustomerUpgrade upgrade(db.connection(), prompter, steps({}, &ran));
        QCOMPARE(upgrade.run(), stepsRun);
        for (int step : ran)
            QVERIFY(step >= 1);
        if (stepsRun > 0)
            QCOMPARE(db.storedVersion(), QString::number(kCurrentCustomerVersion));
    }

    // Step 5's first ALTER fails because the column is already there. The test expects one
    // "Database Update Failure" message quoting that statement and no termination. The step's
    // second statement still runs and the version reaches the current one.
    void columnAddedByHandIsReportedOnceAndTolerated()
    {
        ScratchDatabase db;
        db.setVersion(QStringLiteral("5"));
        db.connection().exec(QStringLiteral("ALTER TABLE Probe ADD COLUMN Extra INTEGER"));
        test::ScriptedPrompter prompter;
        CustomerUpgrade(db.connection(), prompter,
                        steps({{5, {QStringLiteral("ALTER TABLE Probe ADD COLUMN Extra INTEGER"),
                                    QStringLiteral("ALTER TABLE Probe ADD COLUMN Later INTEGER")}}}))
            .run();
        QCOMPARE(prompter.messages().size(), size_t(1));
        QCOMPARE(prompter.last().caption, QStringLiteral("Database Update Failure"));
        QVERIFY(prompter.last().text.contains(QStringLiteral("ALTER TABLE Probe ADD COLUMN Extra INTEGER")));
        QVERIFY(db.hasColumn(QStringLiteral("Probe"), QStringLiteral("Later")));
        QCOMPARE(db.storedVersion(), QString::number(kCurrentCustomerVersion));
    }

    // Step 7 succeeds. Step 8's third statement fails, so the step is expected to undo its added
    // column and inserted row. The version should stay at 8 with no transaction left open, and the
    // termination message should name 8 to 9.
    void failingStepLeavesNothingAndKeepsItsVersion()
    {
        ScratchDatabase db;
        db.setVersion(QStringLiteral("7"));
        test::ScriptedPrompter prompter;
        QList<int> ran;
        CustomerUpgrade upgrade(db.connection(), prompter,
                                steps({{7, {QStringLiteral("ALTER TABLE Probe ADD COLUMN Seven INTEGER")}},
                                       {8, {QStringLiteral("ALTER TABLE Probe ADD COLUMN Eight INTEGER"),
                                            QStringLiteral("INSERT INTO Probe (ID) VALUES (1)"),
                                            QStringLiteral("UPDATE NoSuchTable SET X = 1")}}},
                                      &ran));
        try {
            upgrade.run();
            QFAIL("the failing step must end the start-up");
        } catch (const TerminationRequest& request) {
            QCOMPARE(request.message(),
                     QStringLiteral("Unable to update the database from version 8 to version 9.\n"
                                    "The application will now terminate.  Please contact your system administrator."));
        }
        QCOMPARE(db.storedVersion(), QStringLiteral("8"));
        QVERIFY(db.hasColumn(QStringLiteral("Probe"), QStringLiteral("Seven")));
        QVERIFY(!db.hasColumn(QStringLiteral("Probe"), QStringLiteral("Eight")));
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Probe")).toInt(), 0);
        QCOMPARE(db.connection().transactionDepth(), 0);

        // The next start tries the step again, and gets through once it can.
        CustomerUpgrade retry(db.connection(), prompter,
                              steps({{8, {QStringLiteral("ALTER TABLE Probe ADD COLUMN Eight INTEGER")}}}));
        // Steps 8 through current - 1 run, which is current - 8 steps. Step 7 is not repeated.
        QCOMPARE(retry.run(), kCurrentCustomerVersion - 8);
        QVERIFY(db.hasColumn(QStringLiteral("Probe"), QStringLiteral("Eight")));
        QCOMPARE(db.storedVersion(), QString::number(kCurrentCustomerVersion));
    }

    // Entities 1, 2 and 3 have no contact; 4 already has one, so 3 are added. Type 1 gets
    // "Shipping" and types 2 and 3 get "Receiving". New IDs start at 11, one above the existing
    // 10, and all 4 IDs differ.
    void repairGivesEveryCompanyAContact()
    {
        ScratchDatabase db;
        Connection& c = db.connection();
        c.exec(QStringLiteral("INSERT INTO Entity VALUES (1, 1, 'Shipper Ltd'), (2, 2, 'Consignee Inc'), (3, 3, 'Supplier'), (4, 1, 'Has One')"));
        c.exec(QStringLiteral("INSERT INTO EntityContact VALUES (10, 4, 'Jane')"));
        QCOMPARE(addMissingContacts(c), 3);
        QCOMPARE(c.scalar(QStringLiteral("SELECT ContactName FROM EntityContact WHERE EntityID = 1")).toString(), QStringLiteral("Shipping"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT ContactName FROM EntityContact WHERE EntityID = 2")).toString(), QStringLiteral("Receiving"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT ContactName FROM EntityContact WHERE EntityID = 3")).toString(), QStringLiteral("Receiving"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID <> 4")).toInt(), 11);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM EntityContact")).toInt(), 4);
        // Run again: every company has its contact, nothing is added.
        QCOMPARE(addMissingContacts(c), 0);
    }
};

class TestSqlTextFunctions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row's expression is evaluated with a plain SELECT. NULL or blank input gives an empty
    // string. ConCat trims and prefixes the separator. ConCatWithSeparator uses the separator only
    // when both sides are non-blank. IfEmpty picks its third argument for 0. IIF treats NULL as
    // false. FormatFlashPoint trims and appends °C.
    void onSqlite_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("ConCat null") << "ConCat(NULL, ', ')" << QVariant(QString());
        QTest::newRow("ConCat trims and prefixes") << "ConCat('  Main St ', ', ')" << QVariant(QStringLiteral(", Main St"));
        QTest::newRow("ConCat blank gives no separator") << "ConCat('   ', ', ')" << QVariant(QString());
        QTest::newRow("ConCat null separator") << "ConCat(' x ', NULL)" << QVariant(QStringLiteral("x"));
        QTest::newRow("ConCatWithSeparator both") << "ConCatWithSeparator(' Acme ', ' - ', ' Joe ')" << QVariant(QStringLiteral("Acme - Joe"));
        QTest::newRow("ConCatWithSeparator null right") << "ConCatWithSeparator('Acme', ' - ', NULL)" << QVariant(QStringLiteral("Acme"));
        QTest::newRow("ConCatWithSeparator blank left") << "ConCatWithSeparator('  ', ' - ', 'Joe')" << QVariant(QStringLiteral("Joe"));
        QTest::newRow("IfEmpty zero") << "IfEmpty(0, 'full', 'empty')" << QVariant(QStringLiteral("empty"));
        QTest::newRow("IfEmpty length") << "IfEmpty(LENGTH('ab'), 'full', 'empty')" << QVariant(QStringLiteral("full"));
        QTest::newRow("IIF true") << "IIF(1, 'yes', 'no')" << QVariant(QStringLiteral("yes"));
        QTest::newRow("IIF false") << "IIF(0, 'yes', 'no')" << QVariant(QStringLiteral("no"));
        QTest::newRow("IIF null flag") << "IIF(NULL, 'yes', 'no')" << QVariant(QStringLiteral("no"));
        QTest::newRow("FormatFlashPoint") << "FormatFlashPoint(' -18 ')" << QVariant(QString::fromUtf8("-18\u00B0C"));
        QTest::newRow("FormatFlashPoint empty") << "FormatFlashPoint('   ')" << QVariant(QString());
        QTest::newRow("FormatFlashPoint null") << "FormatFlashPoint(NULL)" << QVariant(QString());
    }
    void onSqlite()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        QTemporaryDir dir;
        // A fresh database per row shows the functions are there as soon as the connection opens,
        // with no further setup.
        Connection c(QStringLiteral("functions"), ConnectionSettings{Dialect::SQLite, dir.filePath(QStringLiteral("f.sqlite"))});
        const QVariant value = c.scalar(QStringLiteral("SELECT ") + expression);
        QCOMPARE(value.toString(), expected.toString());
        // Even an empty result must come back as a value and not as SQL NULL.
        QVERIFY(!value.isNull());
    }

    // Only spaces are stripped: a tab at either end stops the trim, so "\t x \t" is returned
    // unchanged.
    void trimmingIsOfBlanksOnly()
    {
        QCOMPARE(trimBlanks(QStringLiteral("\t x \t")), QStringLiteral("\t x \t"));
        QCOMPARE(trimBlanks(QStringLiteral("  x  ")), QStringLiteral("x"));
    }
};

class TestLineSortOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The next order is one above the highest stored for that declaration, and each call reserves
    // its number. Declaration 7 holds 1 and 4, so it gets 5 and then 6. Declaration 8 gets 3, and
    // 9 gets 1. Once 20 is stored for 9, it gets 21.
    void sortOrdersArePerDeclarationAndNeverRepeat()
    {
        QTemporaryDir dir;
        Connection c(QStringLiteral("orders"), ConnectionSettings{Dialect::SQLite, dir.filePath(QStringLiteral("o.sqlite"))});
        c.exec(QStringLiteral("CREATE TABLE KeySequences (SequenceName VARCHAR(60) PRIMARY KEY, LastValue INTEGER NOT NULL)"));
        c.exec(QStringLiteral("CREATE TABLE ShipDecIATA_Detail (ShipDecIATA_ID INTEGER, SortOrder SMALLINT)"));
        c.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail VALUES (7, 1), (7, 4), (8, 2)"));
        QCOMPARE(nextLineSortOrder(c, QStringLiteral("ShipDecIATA_Detail"), QStringLiteral("ShipDecIATA_ID"), 7), 5);
        QCOMPARE(nextLineSortOrder(c, QStringLiteral("ShipDecIATA_Detail"), QStringLiteral("ShipDecIATA_ID"), 7), 6);   // reserved even before the line is stored
        QCOMPARE(nextLineSortOrder(c, QStringLiteral("ShipDecIATA_Detail"), QStringLiteral("ShipDecIATA_ID"), 8), 3);
        QCOMPARE(nextLineSortOrder(c, QStringLiteral("ShipDecIATA_Detail"), QStringLiteral("ShipDecIATA_ID"), 9), 1);
        c.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail VALUES (9, 20)"));
        QCOMPARE(nextLineSortOrder(c, QStringLiteral("ShipDecIATA_Detail"), QStringLiteral("ShipDecIATA_ID"), 9), 21);
    }
};

// The test classes are declared in this .cpp, so the moc output included below is needed for
// Q_OBJECT.
VANTREL_TEST(TestCustomerUpgrade)
VANTREL_TEST(TestSqlTextFunctions)
VANTREL_TEST(TestLineSortOrders)
#include "tst_customer_upgrade.moc"
