// Texts longer than their columns: refused with the field's name before
// anything is written, the same on SQLite (which would store them whole) and
// on PostgreSQL (which would refuse them with a database error).

#include "core/base/errors.h"
#include "core/companies/company_store.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/customer_backup.h"
#include "core/data/record_set.h"
#include "core/data/settings_store.h"
#include "core/security/logon.h"
#include "core/security/roles.h"
#include "core/security/user_accounts.h"
#include "astral_text.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace vantrel;

namespace {

// A user with the read-only role, to be saved by the administrator.
security::UserEdit plainUser()
{
    // A user with Logon ID PLAIN and role 2, with the same password given as both entries of the
    // pair.
    security::UserEdit edit;
    edit.account.LogonID = QStringLiteral("PLAIN");
    edit.account.RoleID = 2;
    edit.logonPassword = security::PasswordPair{QStringLiteral("Harbour-Kestrel-31"), QStringLiteral("Harbour-Kestrel-31")};
    return edit;
}

// Writes a text into one field through the rule that guards it.
using FieldWrite = std::function<void(data::Connection&, const QString&)>;

// Returns a write that logs on as the administrator with the default password and puts the text
// into the one account field chosen by the member pointer. It then saves the user through
// saveUser, so the text passes through that call's checks.
FieldWrite userField(QString security::UserAccount::*field)
{
    return [field](data::Connection& customer, const QString& text) {
        const security::LogonUser admin =
            security::logOn(customer, security::kAdministratorLogonID, security::kDefaultAdministratorPassword);
        security::UserEdit edit = plainUser();
        edit.account.*field = text;
        security::saveUser(customer, admin, edit);
    };
}

// Works like userField, for one field of a role named Checkers with an empty description, saved
// through saveRole.
FieldWrite roleField(QString security::Role::*field)
{
    return [field](data::Connection& customer, const QString& text) {
        const security::LogonUser admin =
            security::logOn(customer, security::kAdministratorLogonID, security::kDefaultAdministratorPassword);
        security::Role role{0, QStringLiteral("Checkers"), QString()};
        role.*field = text;
        security::saveRole(customer, admin, role);
    };
}

} // namespace

// Lets a FieldWrite be a column of QTest data and be read with QFETCH.
Q_DECLARE_METATYPE(FieldWrite)

class TestColumnWidths : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Each data-driven test picks its connection by backend name. The PostgreSQL connection stays
    // null without a test server, and its rows skip.
    std::unique_ptr<data::Connection> m_sqlite;
    std::unique_ptr<test::PostgresDatabase> m_server;
    std::unique_ptr<data::Connection> m_postgres;

    // Gives null for "postgres" when no server was found.
    data::Connection* backend(const QString& name) { return name == u"sqlite" ? m_sqlite.get() : m_postgres.get(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_sqlite = std::make_unique<data::Connection>(
            QStringLiteral("widths_sqlite"),
            data::ConnectionSettings{data::Dialect::SQLite, m_dir.filePath(QStringLiteral("widths.sqlite"))});
        m_server = std::make_unique<test::PostgresDatabase>();
        // A server that is named but fails makes the case fail; having no server only skips its
        // rows.
        if (m_server->isAvailable())
            m_postgres = std::make_unique<data::Connection>(QStringLiteral("widths_postgres"), m_server->settings());
        else if (m_server->serverNamed())
            QFAIL(qPrintable(QStringLiteral("the PostgreSQL test server failed: ") + m_server->whyUnavailable()));
        // Creates the Goods table on each open connection: Name holds at most 5 characters, Code
        // holds 3, and Notes has no width.
        for (data::Connection* db : {m_sqlite.get(), m_postgres.get()})
            if (db)
                db->exec(QStringLiteral("CREATE TABLE Goods (ID INTEGER PRIMARY KEY, Name VARCHAR(5), Code CHAR(3), "
                                        "Notes TEXT)"));
    }
    void cleanupTestCase()
    {
        // The PostgreSQL connection goes before the server fixture it was opened on.
        m_postgres.reset();
        m_server.reset();
        m_sqlite.reset();
    }

    void declaredTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("width");   // 0: none
        QTest::newRow("VARCHAR") << "VARCHAR(50)" << 50;
        // Case and the blanks around the parts are ignored.
        QTest::newRow("lower case, blanks") << " varchar ( 10 ) " << 10;
        QTest::newRow("CHAR") << "CHAR(3)" << 3;
        QTest::newRow("NVARCHAR") << "NVARCHAR(20)" << 20;
        QTest::newRow("CHARACTER VARYING") << "character varying(30)" << 30;
        QTest::newRow("TEXT") << "TEXT" << 0;
        QTest::newRow("INTEGER") << "INTEGER" << 0;
        QTest::newRow("no width") << "VARCHAR" << 0;
        // A numeric type has no text width, even though it is declared with numbers in brackets.
        QTest::newRow("NUMERIC(10,2)") << "NUMERIC(10,2)" << 0;
    }
    void declaredTypes()
    {
        QFETCH(QString, type);
        QFETCH(int, width);
        // value_or(0) turns "no width" into the 0 these rows expect.
        QCOMPARE(data::declaredTextWidth(type).value_or(0), width);
    }

    void recordSetRefusesLongTexts_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgres") << QStringLiteral("postgres");
    }
    void recordSetRefusesLongTexts()
    {
        QFETCH(QString, backend);
        data::Connection* db = this->backend(backend);
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        // Goods is created once for the whole test case, so each row starts by emptying it.
        db->exec(QStringLiteral("DELETE FROM Goods"));
        const data::TextWidths widths(*db, QStringLiteral("Goods"));
        // Column names are looked up regardless of case: NAME finds Name.
        QCOMPARE(widths.width(QStringLiteral("NAME")).value_or(0), 5);
        QCOMPARE(widths.width(QStringLiteral("Code")).value_or(0), 3);
        // A TEXT column has no width, so the optional is empty.
        QVERIFY(!widths.width(QStringLiteral("Notes")));

        data::RecordSet set(*db, QStringLiteral("SELECT ID, Name, Code, Notes FROM Goods ORDER BY ID"),
                            QStringLiteral("Goods"), {QStringLiteral("ID")});
        set.open();
        set.append();
        set.setValue(QStringLiteral("ID"), 1);
        // Five characters, one of them outside the BMP (two UTF-16 units).
        set.setValue(QStringLiteral("Name"), QStringLiteral("abc") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("d"));
        // 20000 characters fit, since Notes has no width.
        set.setValue(QStringLiteral("Notes"), QString(20000, QLatin1Char('n')));
        // The Name passes because widths count characters, not UTF-16 units: the emoji takes two
        // units, which makes 6 units but only 5 characters.
        set.post();
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Goods")).toInt(), 1);

        set.edit();
        set.setValue(QStringLiteral("Name"), QStringLiteral("abcdef"));
        try {
            // Six characters in a 5-character column: post throws before anything is written, and
            // the message names the field and the limit.
            set.post();
            QFAIL("a text longer than its column was written");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("field name"), Qt::CaseInsensitive), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("at most 5")), qPrintable(error.message()));
        }
        // Drops the refused edit so that a new row can be appended.
        set.cancel();
        set.append();
        set.setValue(QStringLiteral("ID"), 2);
        set.setValue(QStringLiteral("Code"), QStringLiteral("ABCD"));
        // ABCD has 4 characters, one too many for the 3-character Code column.
        QVERIFY_THROWS_EXCEPTION(RuleError, set.post());
        set.cancel();
        // Neither refused post wrote anything: the first row is still the only one, and its Name
        // still has 5 characters.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Goods")).toInt(), 1);
        QCOMPARE(textLengthOf(db->scalar(QStringLiteral("SELECT Name FROM Goods")).toString()), 5);
    }

    // A company is checked before anything is stored.
    void companyFieldsAreChecked()
    {
        test::TestInstallation installation;
        data::Connection& customer = installation.customer();
        // Counted first, so the check does not depend on what a fresh installation already holds.
        const int before = customer.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt();
        companies::CompanyFields company;
        company.EntityName = QString(131000, QLatin1Char('x'));
        try {
            companies::addCompany(customer, company, 1);
            QFAIL("a 131,000-character company name was stored");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("EntityName")), qPrintable(error.message()));
        }
        company.EntityName = QStringLiteral("Fits");
        // The name now fits, so only the 500-character PostalCode can be refused.
        company.PostalCode = QString(500, QLatin1Char('9'));
        QVERIFY_THROWS_EXCEPTION(RuleError, companies::addCompany(customer, company, 1));
        QCOMPARE(customer.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), before);
        // The refusals leave no transaction open.
        QCOMPARE(customer.transactionDepth(), 0);
    }

    // A backup made from an older SQLite database may hold texts longer than
    // their columns: the import refuses it, naming the field and its table.
    void backupWithLongTextsIsRefused()
    {
        test::TestInstallation source;
        companies::CompanyFields company;
        company.EntityName = QStringLiteral("Short Ltd");
        // Stores one company to export along with the Entity and EntityContact tables.
        companies::addCompany(source.customer(), company, 1);
        const QString file = source.path(QStringLiteral("long.sqlite"));
        const QStringList tables{QStringLiteral("Entity"), QStringLiteral("EntityContact")};
        data::exportCustomerData(source.customer(), file, tables);
        {
            // Opens the exported file directly and writes over-long names into it. The block
            // closes this connection before the import reads the file.
            data::Connection backup(QStringLiteral("widths_spoil"), data::ConnectionSettings{data::Dialect::SQLite, file});
            backup.exec(QStringLiteral("UPDATE Entity SET EntityName = ?"), {QString(131000, QLatin1Char('y'))});
        }
        test::TestInstallation target;
        const int before = target.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt();
        try {
            // The import checks widths and throws a RuleError whose message names the field and
            // its table.
            data::importCustomerData(target.customer(), file, tables);
            QFAIL("the backup was imported");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("EntityName of Entity")), qPrintable(error.message()));
        }
        // The refused import adds no company to the target.
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), before);
    }

    // Every field the user, role and setting rules check takes exactly as
    // many characters as its column: a text of the column's width is
    // stored, one more is refused naming the width. A schema change that
    // widens a column moves every check with it.
    void fieldLimitsAreColumnWidths_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<FieldWrite>("write");
        using A = security::UserAccount;
        // Adds one row for a Users column, named like Users.FullName, with the write for the
        // matching account field.
        const auto users = [](const char* column, QString A::*field) {
            QTest::newRow(qPrintable(QStringLiteral("Users.") + QLatin1String(column)))
                << QStringLiteral("Users") << QString::fromLatin1(column) << userField(field);
        };
        users("LogonID", &A::LogonID);
        users("FullName", &A::FullName);
        users("Department", &A::Department);
        users("Address", &A::Address);
        users("Telephone", &A::Telephone);
        users("SignatoryName", &A::SignatoryName);
        users("SignatoryTitle", &A::SignatoryTitle);
        users("SignatoryLocation", &A::SignatoryLocation);
        users("EmergencyContactInfo", &A::EmergencyContactInfo);
        QTest::newRow("UserRoles.UserRole") << QStringLiteral("UserRoles") << QStringLiteral("UserRole")
                                            << roleField(&security::Role::UserRole);
        QTest::newRow("UserRoles.Description") << QStringLiteral("UserRoles") << QStringLiteral("Description")
                                               << roleField(&security::Role::Description);
        // The key is written with a short value, and the value is written under a fixed key, so
        // only the text under test can be too long.
        const FieldWrite key = [](data::Connection& customer, const QString& text) {
            data::SetDomainSetting(customer, text, QStringLiteral("v"));
        };
        const FieldWrite value = [](data::Connection& customer, const QString& text) {
            data::SetDomainSetting(customer, QStringLiteral("Width.Check"), text);
        };
        QTest::newRow("SettingDomain.KeyName") << QStringLiteral("SettingDomain") << QStringLiteral("KeyName") << key;
        QTest::newRow("SettingDomain.KeyValue") << QStringLiteral("SettingDomain") << QStringLiteral("KeyValue") << value;
    }
    void fieldLimitsAreColumnWidths()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(FieldWrite, write);
        // The width comes from the customer schema, so the test follows any change to it; a column
        // without a width fails at the QVERIFY.
        const std::optional<int> width = data::customerColumnWidth(table, column);
        QVERIFY(width);
        test::TestInstallation installation;
        // A text of exactly the width must be stored; any exception here fails the test.
        write(installation.customer(), QString(*width, QLatin1Char('W')));
        try {
            // A text one past the width must throw, with the width in the message.
            write(installation.customer(), QString(*width + 1, QLatin1Char('X')));
            QFAIL("a text one longer than its column was accepted");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QString::number(*width)), qPrintable(error.message()));
        }
    }

    void textLengthCountsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        // A null text has length 0.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("latin") << QStringLiteral("abc") << 3;
        QTest::newRow("accents, one unit each") << QStringLiteral("M\u00FCller") << 6;
        // A character outside the BMP is one surrogate pair, two UTF-16 units, and is counted
        // once: a, the emoji and b give 3.
        QTest::newRow("emoji") << QString::fromUcs4(U"a\U0001F600b") << 3;
        QTest::newRow("plane 2 ideographs") << QString::fromUcs4(U"\U00020000\U0002A6D6") << 2;
        // A surrogate without its partner counts as one character on its own.
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + QStringLiteral("x") << 2;
        QTest::newRow("lone low surrogate") << QStringLiteral("x") + QString(QChar(0xDE00)) << 2;
        // A low surrogate before a high one forms no pair, so each counts once.
        QTest::newRow("halves the wrong way round") << QString(QChar(0xDE00)) + QString(QChar(0xD83D)) << 2;
    }
    void textLengthCountsCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(data::textLength(text), length);
    }

    // Characters outside the BMP count once, as the databases count them: a
    // user's or a role's text of exactly its column's width in characters is
    // stored whole, one more is refused naming the width, on SQLite and on
    // PostgreSQL.
    void astralTextsFillTheirColumns_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<FieldWrite>("write");
        using A = security::UserAccount;
        // Each field gets one row per backend, named like "sqlite Users.LogonID".
        for (const QString& backend : {QStringLiteral("sqlite"), QStringLiteral("postgres")}) {
            const auto row = [&backend](const QString& table, const QString& column, const FieldWrite& write) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2.%3").arg(backend, table, column)))
                    << backend << table << column << write;
            };
            row(QStringLiteral("Users"), QStringLiteral("LogonID"), userField(&A::LogonID));
            row(QStringLiteral("Users"), QStringLiteral("FullName"), userField(&A::FullName));
            row(QStringLiteral("Users"), QStringLiteral("SignatoryTitle"), userField(&A::SignatoryTitle));
            row(QStringLiteral("Users"), QStringLiteral("EmergencyContactInfo"), userField(&A::EmergencyContactInfo));
            row(QStringLiteral("UserRoles"), QStringLiteral("UserRole"), roleField(&security::Role::UserRole));
            row(QStringLiteral("UserRoles"), QStringLiteral("Description"), roleField(&security::Role::Description));
        }
    }
    void astralTextsFillTheirColumns()
    {
        QFETCH(QString, backend);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(FieldWrite, write);
        const std::optional<int> width = data::customerColumnWidth(table, column);
        QVERIFY(width);
        std::unique_ptr<test::PostgresDatabase> server;
        std::unique_ptr<test::TestInstallation> installation;
        // The PostgreSQL rows skip when initTestCase found no server. Otherwise each row gets its
        // own server fixture and installation, and a server that has gone away since then fails
        // the row.
        if (backend == u"postgres") {
            if (!m_server->isAvailable())
                QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
            server = std::make_unique<test::PostgresDatabase>();
            QVERIFY2(server->isAvailable(), qPrintable(server->whyUnavailable()));
            installation = std::make_unique<test::TestInstallation>(*server);
        } else {
            installation = std::make_unique<test::TestInstallation>();
        }
        data::Connection& customer = installation->customer();
        // A text of exactly width characters; the next check makes sure it holds characters
        // outside the BMP.
        const QString full = test::astralText(*width);
        QVERIFY(full.size() > *width);   // more UTF-16 units than the width
        // Counts the rows that hold the text and whose length, measured by the database's own
        // LENGTH, equals the given count. The database must therefore agree with the program on
        // the length.
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND LENGTH(%2) = ?").arg(table, column);

        write(customer, full);
        // The text of exactly the width is stored whole, and the database measures it as width
        // characters.
        QCOMPARE(customer.scalar(stored, {full, *width}).toInt(), 1);
        const QString longer = test::astralText(*width + 1);
        try {
            write(customer, longer);
            QFAIL("a text one character longer than its column was accepted");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QString::number(*width)), qPrintable(error.message()));
        }
        // The refused text was not stored.
        QCOMPARE(customer.scalar(stored, {longer, *width + 1}).toInt(), 0);
        // The refusal leaves no transaction open.
        QCOMPARE(customer.transactionDepth(), 0);
        // Closes the installation while the server fixture it uses still exists.
        installation.reset();
    }

    // A Logon ID is stored in capitals and measured as stored: "ß" is "SS".
    void logonIDMeasuredInCapitals()
    {
        // The width the Logon ID rule applies; windowLimitsAreColumnWidths checks that it equals
        // the width of the Users.LogonID column.
        const int width = security::logonIDWidth();
        test::TestInstallation installation;
        data::Connection& customer = installation.customer();
        const FieldWrite write = userField(&security::UserAccount::LogonID);
        try {
            // width-1 letters followed by ß become width-1 capitals and SS, one character more
            // than the width. With a width of 10, for example, 9 letters and ß give 11 characters,
            // so the write is refused.
            write(customer, QString(width - 1, QLatin1Char('a')) + QChar(0xDF));
            QFAIL("a Logon ID longer than its column in capitals was accepted");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QString::number(width)), qPrintable(error.message()));
        }
        // The refused Logon ID left no over-long row in Users.
        QCOMPARE(customer.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE LENGTH(LogonID) > ?"), {width}).toInt(), 0);
        // With one letter fewer, a width of 10 gives 8 letters and ß, stored as AAAAAAAASS:
        // exactly 10 characters, so the write is accepted.
        write(customer, QString(width - 2, QLatin1Char('a')) + QChar(0xDF));
        QCOMPARE(customer.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE LogonID = ?"),
                                 {QString(width - 2, QLatin1Char('A')) + QStringLiteral("SS")})
                     .toInt(),
                 1);
    }

    // The limits the windows take (line edits' maximum lengths) are the widths.
    void windowLimitsAreColumnWidths()
    {
        // value_or(-1) makes a missing column width fail the comparison instead of matching.
        QCOMPARE(security::logonIDWidth(), data::customerColumnWidth(QStringLiteral("Users"), QStringLiteral("LogonID")).value_or(-1));
        QCOMPARE(data::settingKeyLength(),
                 data::customerColumnWidth(QStringLiteral("SettingUser"), QStringLiteral("KeyName")).value_or(-1));
        QCOMPARE(data::settingValueLength(),
                 data::customerColumnWidth(QStringLiteral("SettingUser"), QStringLiteral("KeyValue")).value_or(-1));
    }

private:
    // Used by recordSetRefusesLongTexts to measure the stored Name.
    static int textLengthOf(const QString& text) { return data::textLength(text); }
};

VANTREL_TEST(TestColumnWidths)
#include "tst_column_widths.moc"
