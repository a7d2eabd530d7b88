// Domain and user settings: the stores on SQLite and on PostgreSQL, the typed
// accessors, the values cached at start-up and the workstation's own values.

#include "core/data/cached_settings.h"
#include "core/data/connection.h"
#include "core/data/registry_settings.h"
#include "core/data/settings.h"
#include "core/data/settings_store.h"
#include "postgres_fixture.h"
#include "scripted_prompter.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace vantrel;
using data::Settings;

namespace {

// All store tests read and write this one key, so the row counts below count rows of the same key.
const QString kKey = QStringLiteral("IATA_MostRecentShippers");

// The table name is pasted into the SQL. Callers pass only the fixed setting table names.
int rowCount(data::Connection& customer, const QString& table)
{
    return customer.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// Reads the stored text straight from the table, bypassing the accessors, so tests can check the
// exact form a setter wrote.
QString rawDomain(data::Connection& customer, const QString& key)
{
    return customer.scalar(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = ?"), {key})
        .toString();
}

QString rawUser(data::Connection& customer, int userID, const QString& key)
{
    return customer
        .scalar(QStringLiteral("SELECT KeyValue FROM SettingUser WHERE UserID = ? AND KeyName = ?"), {userID, key})
        .toString();
}

// Characters outside the Basic Multilingual Plane take two UTF-16 units each.
QString repeatedAirplanes(int count)
{
    // For example, repeatedAirplanes(3) has length 6 but holds 3 characters. This lets the tests
    // check that length limits count characters, not UTF-16 units.
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::fromUcs4(U"\U0001F6EB");
    return text;
}

} // namespace

// The four store functions, each test once on SQLite and once on PostgreSQL.
class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    // Always created, so the "sqlite" rows never skip.
    std::unique_ptr<test::TestInstallation> m_sqlite;
    // Probes for a PostgreSQL server. When none is available, m_pg stays null.
    std::unique_ptr<test::PostgresDatabase> m_server;
    // Holds the connection files that makeDataModule reads for the PostgreSQL data module.
    std::unique_ptr<QTemporaryDir> m_pgDir;
    test::ScriptedPrompter m_pgPrompter;
    // Null when no PostgreSQL server is available. customer() then returns nullptr and the
    // "postgres" rows skip.
    std::unique_ptr<data::DataModule> m_pg;

    // Each store test calls this from its _data function, so the test runs once per backend, with
    // the row name selecting the connection.
    static void addBackends()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgres") << QStringLiteral("postgres");
    }

    // Uses QFETCH, so it can be called only inside a data-driven test function. A null result
    // tells the caller to skip the row.
    data::Connection* customer()
    {
        QFETCH(QString, backend);
        if (backend == u"sqlite")
            return &m_sqlite->customer();
        if (!m_pg)
            return nullptr;
        return &m_pg->CustDB();
    }

    // Empties both setting tables so each test starts without leftover keys or rows.
    void clear(data::Connection& connection)
    {
        connection.exec(QStringLiteral("DELETE FROM SettingDomain"));
        connection.exec(QStringLiteral("DELETE FROM SettingUser"));
    }

private Q_SLOTS:
    // Without a reachable server the PostgreSQL rows skip. But when a server was named and still
    // failed, the whole test case fails instead of skipping quietly.
    void initTestCase()
    {
        m_sqlite = std::make_unique<test::TestInstallation>();
        m_server = std::make_unique<test::PostgresDatabase>();
        if (!m_server->isAvailable()) {
            if (m_server->serverNamed())
                QFAIL(qPrintable(QStringLiteral("the PostgreSQL test server failed: ") + m_server->whyUnavailable()));
            return;
        }
        m_pgDir = std::make_unique<QTemporaryDir>();
        // Each file is truncated, written as UTF-8 and then limited to owner read and write. Any
        // failing step fails initTestCase.
        const auto write = [&](const QString& name, const QString& text) {
            QFile file(m_pgDir->filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        };
        write(QStringLiteral("ConnectCustDB.ini"), m_server->connectionFileText());
        write(QStringLiteral("ConnectCustDB.password"), QStringLiteral("unused-with-trust\n"));
        m_pg = makeDataModule(data::Installation(m_pgDir->path()), m_pgPrompter);
        // create() must run before CustDB() is used. The check then confirms that the connection
        // file really selected PostgreSQL and not a SQLite fallback.
        m_pg->create();
        QCOMPARE(m_pg->CustDB().dialect(), data::Dialect::PostgreSQL);
    }
    // Releases the data module before its directory and the server, the reverse of the order in
    // which they were made.
    void cleanupTestCase()
    {
        m_pg.reset();
        m_pgDir.reset();
        m_server.reset();
        m_sqlite.reset();
    }
    // Runs before each test function and each data row, so results of one row cannot leak into the
    // next. The PostgreSQL tables are cleared only when that backend exists.
    void init()
    {
        clear(m_sqlite->customer());
        if (m_pg)
            clear(m_pg->CustDB());
    }

    void missingAndNullReadAsEmpty_data() { addBackends(); }
    // A missing row and a row whose value is NULL must both read as an empty string, for the
    // domain store and the user store alike.
    void missingAndNullReadAsEmpty()
    {
        data::Connection* db = customer();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        QCOMPARE(data::GetDomainSetting(*db, kKey), QString());
        QCOMPARE(data::GetUserSetting(*db, 1, kKey), QString());
        // NULL is inserted with raw SQL, since the setters store an empty value as '' (see
        // valuesRoundTripUnchanged).
        db->exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES (?, NULL)"), {kKey});
        db->exec(QStringLiteral("INSERT INTO SettingUser (UserID, KeyName, KeyValue) VALUES (1, ?, NULL)"), {kKey});
        QCOMPARE(data::GetDomainSetting(*db, kKey), QString());
        QCOMPARE(data::GetUserSetting(*db, 1, kKey), QString());
        // Overwriting a NULL value works as for any other.
        data::SetDomainSetting(*db, kKey, QStringLiteral("5,7"));
        QCOMPARE(data::GetDomainSetting(*db, kKey), QStringLiteral("5,7"));
    }

    void setInsertsThenReplaces_data() { addBackends(); }
    // A second write to the same key replaces the row rather than adding one, so each table holds
    // exactly one row afterwards.
    void setInsertsThenReplaces()
    {
        data::Connection* db = customer();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        data::SetDomainSetting(*db, kKey, QStringLiteral("first"));
        data::SetDomainSetting(*db, kKey, QStringLiteral("second"));
        QCOMPARE(data::GetDomainSetting(*db, kKey), QStringLiteral("second"));
        QCOMPARE(rowCount(*db, QStringLiteral("SettingDomain")), 1);

        data::SetUserSetting(*db, 7, kKey, QStringLiteral("first"));
        data::SetUserSetting(*db, 7, kKey, QStringLiteral("second"));
        QCOMPARE(data::GetUserSetting(*db, 7, kKey), QStringLiteral("second"));
        QCOMPARE(rowCount(*db, QStringLiteral("SettingUser")), 1);
        // The domain value of the same key is untouched.
        QCOMPARE(data::GetDomainSetting(*db, kKey), QStringLiteral("second"));
        // A user write does not touch the domain value of the same key, even when the user value
        // differs from it.
        data::SetUserSetting(*db, 7, kKey, QStringLiteral("third"));
        QCOMPARE(data::GetDomainSetting(*db, kKey), QStringLiteral("second"));
    }

    void userSettingsAreKeptPerUser_data() { addBackends(); }
    // User 3 never wrote the key, and the domain store was never written, so both read as empty.
    void userSettingsAreKeptPerUser()
    {
        data::Connection* db = customer();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        data::SetUserSetting(*db, 1, kKey, QStringLiteral("one"));
        data::SetUserSetting(*db, 2, kKey, QStringLiteral("two"));
        data::SetUserSetting(*db, 1, kKey, QStringLiteral("one again"));
        QCOMPARE(data::GetUserSetting(*db, 1, kKey), QStringLiteral("one again"));
        QCOMPARE(data::GetUserSetting(*db, 2, kKey), QStringLiteral("two"));
        QCOMPARE(data::GetUserSetting(*db, 3, kKey), QString());
        QCOMPARE(data::GetDomainSetting(*db, kKey), QString());
    }

    void valuesRoundTripUnchanged_data() { addBackends(); }
    // Each value is written over the previous one and read back unchanged. Quotes, semicolons,
    // blanks, line breaks, non-Latin characters and values at the length limit must all survive
    // the parameter binding.
    void valuesRoundTripUnchanged()
    {
        data::Connection* db = customer();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        const QStringList values{
            QStringLiteral("O'Brien; DROP TABLE SettingDomain; --"),
            QStringLiteral("\"quoted\" and 'single' ; ; '';"),
            QStringLiteral("  padded  "),
            QStringLiteral("line one\r\nline two"),
            QStringLiteral("\u00DCberseefracht \u2708 \u00BD"),
            QString(data::settingValueLength(), QLatin1Char('x')),
            repeatedAirplanes(data::settingValueLength()),
            QStringLiteral(""),
        };
        for (const QString& value : values) {
            data::SetDomainSetting(*db, kKey, value);
            QCOMPARE(data::GetDomainSetting(*db, kKey), value);
            data::SetUserSetting(*db, 4, QStringLiteral("Key; with 'quotes'"), value);
            QCOMPARE(data::GetUserSetting(*db, 4, QStringLiteral("Key; with 'quotes'")), value);
        }
        // The same domain key was overwritten once per value, so only one row remains.
        QCOMPARE(rowCount(*db, QStringLiteral("SettingDomain")), 1);
        // The empty value is stored as '' rather than NULL.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM SettingDomain WHERE KeyValue IS NULL")).toInt(), 0);
    }

    void tooLongKeysAndValuesAreRefused_data() { addBackends(); }
    void tooLongKeysAndValuesAreRefused()
    {
        data::Connection* db = customer();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        // Keys of exactly the limit are stored. The limit is counted from settingKeyLength(), and
        // one more 'k' makes a key that is too long.
        const QString longestKey(data::settingKeyLength(), QLatin1Char('k'));
        const QString tooLongKey = longestKey + QLatin1Char('k');
        const QString tooLongValue(data::settingValueLength() + 1, QLatin1Char('v'));

        data::SetDomainSetting(*db, longestKey, QStringLiteral("fits"));
        QCOMPARE(data::GetDomainSetting(*db, longestKey), QStringLiteral("fits"));

        data::SetDomainSetting(*db, kKey, QStringLiteral("kept"));
        data::SetUserSetting(*db, 1, kKey, QStringLiteral("kept"));
        // The refusal message must name the limit 255. The QFAIL text calls the refused value 256
        // characters.
        try {
            data::SetDomainSetting(*db, kKey, tooLongValue);
            QFAIL("a value of 256 characters was accepted");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("255")), qPrintable(error.message()));
        }
        QVERIFY_THROWS_EXCEPTION(RuleError, data::SetUserSetting(*db, 1, kKey, tooLongValue));
        // 256 astral characters are refused even though 255 of them were accepted above.
        QVERIFY_THROWS_EXCEPTION(RuleError, data::SetUserSetting(*db, 1, kKey, repeatedAirplanes(256)));
        // The refused writes leave the earlier values in place.
        QCOMPARE(data::GetDomainSetting(*db, kKey), QStringLiteral("kept"));
        QCOMPARE(data::GetUserSetting(*db, 1, kKey), QStringLiteral("kept"));

        QVERIFY_THROWS_EXCEPTION(RuleError, data::SetDomainSetting(*db, tooLongKey, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(RuleError, data::SetUserSetting(*db, 1, tooLongKey, QStringLiteral("x")));
        // An empty key is refused as well.
        QVERIFY_THROWS_EXCEPTION(RuleError, data::SetDomainSetting(*db, QString(), QStringLiteral("x")));
        // A key that cannot be stored is never found, and is not mistaken for its first 100 characters.
        QCOMPARE(data::GetDomainSetting(*db, tooLongKey), QString());
        QCOMPARE(data::GetUserSetting(*db, 1, tooLongKey), QString());
        // Two domain rows remain, longestKey and kKey. The only user row is user 1's kKey. None of
        // the refused writes added a row.
        QCOMPARE(rowCount(*db, QStringLiteral("SettingDomain")), 2);
        QCOMPARE(rowCount(*db, QStringLiteral("SettingUser")), 1);
    }

    void databaseErrorsReachTheCaller_data() { addBackends(); }
    void databaseErrorsReachTheCaller()
    {
        data::Connection* db = customer();
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        // Renaming the table makes every user-setting query fail inside the database.
        db->exec(QStringLiteral("ALTER TABLE SettingUser RENAME TO SettingUserAway"));
        // The scope guard renames the table back even when a QVERIFY returns early. Without it,
        // every later test on this backend would find no SettingUser table.
        const auto restore = qScopeGuard(
            [db] { db->exec(QStringLiteral("ALTER TABLE SettingUserAway RENAME TO SettingUser")); });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, data::GetUserSetting(*db, 1, kKey));
        // The typed accessor passes the DatabaseError on rather than returning its fallback true.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Settings(*db, 1).GetUserBool(kKey, true));
    }
};

// The typed accessors. They only convert, so SQLite suffices.
class TestSettings : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestInstallation> m_installation;

    // Every test in this class uses the one SQLite customer database made in initTestCase.
    data::Connection& db() { return m_installation->customer(); }

    // Stores the text (a null text stores nothing) as domain setting and as user 5's setting.
    void store(const QString& key, const QString& text)
    {
        if (text.isNull())
            return;
        data::SetDomainSetting(db(), key, text);
        data::SetUserSetting(db(), 5, key, text);
    }

private Q_SLOTS:
    void initTestCase() { m_installation = std::make_unique<test::TestInstallation>(); }
    void init()
    {
        db().exec(QStringLiteral("DELETE FROM SettingDomain"));
        db().exec(QStringLiteral("DELETE FROM SettingUser"));
    }
    // floats and writesUseTheStoredForms change the default locale. Resetting it to C after each
    // function keeps later parsing independent of the order the tests run in.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Only TRUE in any letter case reads as true. Any other non-empty text, including "1" and a
    // padded " TRUE", reads as false whatever the fallback. Only empty or missing text gives the
    // fallback.
    void booleans_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("TRUE") << "TRUE" << false << true;
        QTest::newRow("true") << "true" << false << true;
        QTest::newRow("True") << "True" << false << true;
        QTest::newRow("tRuE") << "tRuE" << false << true;
        QTest::newRow("FALSE over a true default") << "FALSE" << true << false;
        QTest::newRow("false") << "false" << true << false;
        QTest::newRow("other text is false") << "yes" << true << false;
        QTest::newRow("1 is not TRUE") << "1" << true << false;
        QTest::newRow("padded TRUE is not TRUE") << " TRUE" << true << false;
        QTest::newRow("empty gives default true") << "" << true << true;
        QTest::newRow("empty gives default false") << "" << false << false;
        QTest::newRow("missing gives default true") << QString() << true << true;
        QTest::newRow("missing gives default false") << QString() << false << false;
    }
    void booleans()
    {
        QFETCH(QString, stored);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        // Each row is stored under both the domain and user 5. The domain and user accessors must
        // then give the same answer.
        store(QStringLiteral("Show Hint"), stored);
        QCOMPARE(Settings(db()).GetDomainBool(QStringLiteral("Show Hint"), fallback), expected);
        QCOMPARE(Settings(db(), 5).GetUserBool(QStringLiteral("Show Hint"), fallback), expected);
    }

    // Only a whole decimal number reads as an integer, and surrounding blanks are allowed.
    // Decimals, words, units, hex and values past the int range (99999999999 > 2147483647) all
    // give the fallback 5.
    void integers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole number") << "3" << 3;
        QTest::newRow("negative") << "-12" << -12;
        QTest::newRow("blank-padded") << " 4 " << 4;
        QTest::newRow("decimal is no integer") << "2.5" << 5;
        QTest::newRow("letters") << "five" << 5;
        QTest::newRow("number with unit") << "3 places" << 5;
        QTest::newRow("hexadecimal") << "0x3" << 5;
        QTest::newRow("out of range") << "99999999999" << 5;
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("missing") << QString() << 5;
    }
    void integers()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        store(QStringLiteral("RoundingNumber"), stored);
        QCOMPARE(Settings(db()).GetDomainInt(QStringLiteral("RoundingNumber"), 5), expected);
        QCOMPARE(Settings(db(), 5).GetUserInt(QStringLiteral("RoundingNumber"), 5), expected);
    }

    // A stored float is read in the workstation's locale and in C. So on de_DE both "1,5" and
    // "1.5" give 1.5, and "1,500" gives 1.5 because the comma is the decimal sign there. Under
    // en_US, "1,500" has a group separator and is refused. NaN and infinity give the fallback 9.0.
    void floats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("expected");
        QTest::newRow("C decimal") << "C" << "1.5" << 1.5;
        QTest::newRow("negative") << "C" << "-0.41" << -0.41;
        QTest::newRow("exponent") << "C" << "2.5e2" << 250.0;
        QTest::newRow("comma unknown to C") << "C" << "1,5" << 9.0;
        QTest::newRow("letters") << "C" << "wide" << 9.0;
        QTest::newRow("empty") << "C" << "" << 9.0;
        QTest::newRow("missing") << "C" << QString() << 9.0;
        QTest::newRow("nan") << "C" << "nan" << 9.0;
        QTest::newRow("infinity") << "C" << "inf" << 9.0;
        QTest::newRow("workstation comma") << "de_DE" << "1,5" << 1.5;
        QTest::newRow("C text on a comma workstation") << "de_DE" << "1.5" << 1.5;
        QTest::newRow("group separator is not read as thousands") << "de_DE" << "1,500" << 1.5;
        QTest::newRow("C grouping refused") << "en_US" << "1,500" << 9.0;
    }
    void floats()
    {
        QFETCH(QString, locale);
        QFETCH(QString, stored);
        QFETCH(double, expected);
        // The row's locale becomes the process default. cleanup() puts C back.
        QLocale::setDefault(QLocale(locale));
        store(QStringLiteral("Label Width"), stored);
        QCOMPARE(Settings(db(), 5).GetUserFloat(QStringLiteral("Label Width"), 9.0), expected);
    }

    // Booleans are written as TRUE and FALSE, integers as plain decimal text. Raw reads check the
    // exact stored text, not just what the accessors read back.
    void writesUseTheStoredForms()
    {
        const Settings settings(db(), 5);
        settings.SetDomainBool(QStringLiteral("Show Startup Form"), true);
        QCOMPARE(rawDomain(db(), QStringLiteral("Show Startup Form")), QStringLiteral("TRUE"));
        settings.SetDomainBool(QStringLiteral("Show Startup Form"), false);
        QCOMPARE(rawDomain(db(), QStringLiteral("Show Startup Form")), QStringLiteral("FALSE"));
        QCOMPARE(settings.GetDomainBool(QStringLiteral("Show Startup Form"), true), false);
        settings.SetDomainInt(QStringLiteral("RoundingNumber"), -3);
        QCOMPARE(rawDomain(db(), QStringLiteral("RoundingNumber")), QStringLiteral("-3"));
        settings.SetUserInt(QStringLiteral("MainFormWidth"), 700);
        QCOMPARE(rawUser(db(), 5, QStringLiteral("MainFormWidth")), QStringLiteral("700"));
        settings.SetUserBool(QStringLiteral("Print Hard Copy"), true);
        QCOMPARE(rawUser(db(), 5, QStringLiteral("Print Hard Copy")), QStringLiteral("TRUE"));

        // Floats are written in the C locale whatever the workstation uses, and read back exactly.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        // 0.1 must be written as "0.1" and not as a longer expansion. -1234567.125 is exactly
        // representable, so the read back can be compared exactly.
        settings.SetUserFloat(QStringLiteral("Label Top"), 0.1);
        QCOMPARE(rawUser(db(), 5, QStringLiteral("Label Top")), QStringLiteral("0.1"));
        settings.SetUserFloat(QStringLiteral("Label Top"), -1234567.125);
        QCOMPARE(rawUser(db(), 5, QStringLiteral("Label Top")), QStringLiteral("-1234567.125"));
        QCOMPARE(settings.GetUserFloat(QStringLiteral("Label Top"), 0), -1234567.125);
        // NaN is refused with RuleError before anything is written, so the earlier value is still
        // read back.
        QVERIFY_THROWS_EXCEPTION(RuleError, settings.SetUserFloat(QStringLiteral("Label Top"),
                                                                  std::numeric_limits<double>::quiet_NaN()));
        QCOMPARE(settings.GetUserFloat(QStringLiteral("Label Top"), 0), -1234567.125);
    }

    // Writing an empty string is not stored as a value: it reads back as the default, even after a
    // real value was stored under the key.
    void emptyValueReadsAsTheDefault()
    {
        const Settings settings(db(), 5);
        settings.SetDomainString(QStringLiteral("CompanyName"), QStringLiteral("ACME"));
        settings.SetDomainString(QStringLiteral("CompanyName"), QString());
        QCOMPARE(settings.GetDomainString(QStringLiteral("CompanyName"), QStringLiteral("none")),
                 QStringLiteral("none"));
        settings.SetUserString(QStringLiteral("Last Folder Saved To"), QString());
        QCOMPARE(settings.GetUserString(QStringLiteral("Last Folder Saved To"), QStringLiteral("/tmp")),
                 QStringLiteral("/tmp"));
        // Text that is only blanks is a value.
        settings.SetDomainString(QStringLiteral("NumberAbbr"), QStringLiteral(" "));
        QCOMPARE(settings.GetDomainString(QStringLiteral("NumberAbbr"), QStringLiteral("No.")), QStringLiteral(" "));
    }

    // User 3's values are not seen by user 4, who gets the defaults. Nor do they appear as a
    // domain value of the same key.
    void userSettingsBelongToTheLoggedOnUser()
    {
        Settings(db(), 3).SetUserString(QStringLiteral("IATA_MostRecentShippers"), QStringLiteral("12,40"));
        Settings(db(), 3).SetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), 4);
        const Settings userFour(db(), 4);
        QCOMPARE(userFour.GetUserString(QStringLiteral("IATA_MostRecentShippers"), QStringLiteral("none")),
                 QStringLiteral("none"));
        QCOMPARE(userFour.GetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), 15), 15);
        QCOMPARE(rawUser(db(), 3, QStringLiteral("IATA_MostRecentShippers")), QStringLiteral("12,40"));
        QCOMPARE(Settings(db()).GetDomainString(QStringLiteral("IATA_MostRecentShippers"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    // A Settings made without a user id refuses every user getter and setter with AccessError and
    // writes no user row, while the domain accessors still work.
    void userAccessorsNeedALoggedOnUser()
    {
        const Settings noUser(db());
        QVERIFY(!noUser.hasUser());
        QVERIFY_THROWS_EXCEPTION(AccessError, noUser.GetUserString(QStringLiteral("Show Hint")));
        QVERIFY_THROWS_EXCEPTION(AccessError, noUser.GetUserBool(QStringLiteral("Show Hint"), true));
        QVERIFY_THROWS_EXCEPTION(AccessError, noUser.SetUserBool(QStringLiteral("Show Hint"), false));
        QVERIFY_THROWS_EXCEPTION(AccessError, noUser.SetUserFloat(QStringLiteral("Label Top"), 1.0));
        QCOMPARE(rowCount(db(), QStringLiteral("SettingUser")), 0);
        noUser.SetDomainInt(QStringLiteral("Customer DB Version"), 37);
        // The value written under the literal name is found through data::kCustomerDBVersionKey,
        // so the constant must name that same key.
        QCOMPARE(noUser.GetDomainInt(data::kCustomerDBVersionKey, data::kCustomerDBVersionDefault), 37);
    }

    // On an empty store, each cached value falls back to its default.
    void cachedSettingsHaveTheirDefaults()
    {
        const data::CachedSettings cached = data::ReadCachedSettings(Settings(db()));
        QCOMPARE(cached.ReferencePrefix, QStringLiteral("VTL-"));
        QCOMPARE(cached.ReferenceFieldsShown, false);
        QCOMPARE(cached.ContactPrefix, QStringLiteral("Attn:"));
        QCOMPARE(cached.PhoneAbbreviation, QStringLiteral("Ph."));
        QCOMPARE(cached.FaxAbbreviation, QStringLiteral("Fx."));
    }

    // ReferenceFieldsShown is true only when the stored version is a positive integer. 0, a
    // negative number or a non-number all give false.
    void cachedSettingsReadTheStore_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("shown");
        QTest::newRow("positive version") << "2" << true;
        QTest::newRow("version 0") << "0" << false;
        QTest::newRow("negative version") << "-1" << false;
        QTest::newRow("no number") << "yes" << false;
    }
    void cachedSettingsReadTheStore()
    {
        QFETCH(QString, version);
        QFETCH(bool, shown);
        const Settings settings(db());
        settings.SetDomainString(data::kReferencePrefixKey, QStringLiteral("ACME-"));
        settings.SetDomainString(data::kReferenceFieldsVersionKey, version);
        settings.SetDomainString(data::kContactPrefixKey, QStringLiteral("c/o"));
        settings.SetDomainString(data::kPhoneAbbreviationKey, QStringLiteral("Tel."));
        settings.SetDomainString(data::kFaxAbbreviationKey, QStringLiteral("Fax"));
        const data::CachedSettings cached = data::ReadCachedSettings(settings);
        QCOMPARE(cached.ReferencePrefix, QStringLiteral("ACME-"));
        QCOMPARE(cached.ReferenceFieldsShown, shown);
        QCOMPARE(cached.ContactPrefix, QStringLiteral("c/o"));
        QCOMPARE(cached.PhoneAbbreviation, QStringLiteral("Tel."));
        QCOMPARE(cached.FaxAbbreviation, QStringLiteral("Fax"));
    }
};

// The values kept per workstation in the user's settings file.
class TestRegistrySettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both an empty file and values only outside the Settings group leave label printing shown. A
    // Settings group without the value hides it. Stored values are read as booleans, so "1" and
    // "true" in any case enable it and "0" and "false" disable it.
    void labelPrinting_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing stored: shown") << QStringList() << QStringList() << true;
        QTest::newRow("other program values only: shown")
            << QStringList{"4.0/Logon/Logon ID"} << QStringList{"JSMITH"} << true;
        QTest::newRow("settings without the value: hidden")
            << QStringList{"4.0/Settings/Other"} << QStringList{"x"} << false;
        QTest::newRow("true") << QStringList{"4.0/Settings/Enable Label Printing"} << QStringList{"true"} << true;
        QTest::newRow("TRUE") << QStringList{"4.0/Settings/Enable Label Printing"} << QStringList{"TRUE"} << true;
        QTest::newRow("1") << QStringList{"4.0/Settings/Enable Label Printing"} << QStringList{"1"} << true;
        QTest::newRow("false") << QStringList{"4.0/Settings/Enable Label Printing"} << QStringList{"false"} << false;
        QTest::newRow("0") << QStringList{"4.0/Settings/Enable Label Printing"} << QStringList{"0"} << false;
    }
    void labelPrinting()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        QFETCH(bool, enabled);
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        // Keys and values are paired by index, so both lists of a row must have the same length.
        for (qsizetype i = 0; i < keys.size(); ++i)
            settings.setValue(keys.at(i), values.at(i));
        QCOMPARE(data::LabelPrintingEnabled(settings), enabled);
    }

    void labelPrintingSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("user.ini"));
        {
            QSettings settings(path, QSettings::IniFormat);
            data::SetLabelPrintingEnabled(settings, false);
        }
        QSettings again(path, QSettings::IniFormat);
        QVERIFY(!data::LabelPrintingEnabled(again));
        data::SetLabelPrintingEnabled(again, true);
        QVERIFY(data::LabelPrintingEnabled(again));
    }

    // The testing key lies outside the program's own settings, at the
    // organisation's level; the program's settings find it through their fallbacks.
    void testingKeyIsFoundAtTheOrganisationLevel()
    {
        QTemporaryDir dir;
        // The native user-scope settings are redirected into the temporary directory. The guard
        // points them back at XDG_CONFIG_HOME, or at ~/.config when that is unset, so later tests
        // see the usual location.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        const auto restore = qScopeGuard([] {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")).isEmpty()
                                   ? QDir::homePath() + QStringLiteral("/.config")
                                   : QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
        });
        {
            QSettings program(QStringLiteral("Vantrel by VTL"), QStringLiteral("Vantrel"));
            QVERIFY(!data::IsTestingWorkstation(program));
        }
        {
            // This QSettings names only the organisation, so the value lands outside the program's
            // own settings. Closing the block writes it before the program-level object is opened.
            QSettings organisation(QStringLiteral("Vantrel by VTL"));
            organisation.setValue(QStringLiteral("CurrentVersion/Testing/Build"), QStringLiteral("yes"));
        }
        QSettings program(QStringLiteral("Vantrel by VTL"), QStringLiteral("Vantrel"));
        QVERIFY(data::IsTestingWorkstation(program));
    }

    // Values are stored under "1.0/Settings/". Reading a non-numeric value such as "deck" as an
    // integer gives the fallback 3.
    void imoSegregationValues()
    {
        QTemporaryDir dir;
        QSettings imo(dir.filePath(QStringLiteral("imo.ini")), QSettings::IniFormat);
        QCOMPARE(data::ImoSegregationInt(imo, QStringLiteral("Class"), 3), 3);
        data::SetImoSegregationValue(imo, QStringLiteral("Class"), 8);
        data::SetImoSegregationValue(imo, QStringLiteral("Mode"), QStringLiteral("deck"));
        QCOMPARE(imo.value(QStringLiteral("1.0/Settings/Class")).toInt(), 8);
        QCOMPARE(data::ImoSegregationInt(imo, QStringLiteral("Class"), 3), 8);
        QCOMPARE(data::ImoSegregationString(imo, QStringLiteral("Mode")), QStringLiteral("deck"));
        QCOMPARE(data::ImoSegregationInt(imo, QStringLiteral("Mode"), 3), 3);
    }
};

VANTREL_TEST(TestSettingsStore)
VANTREL_TEST(TestSettings)
VANTREL_TEST(TestRegistrySettings)
#include "tst_settings.moc"
