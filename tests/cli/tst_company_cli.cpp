// company and contact commands, run as the real program.

#include "cli_runner.h"
#include "core/data/connection.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// Each test function gets its own installation, so the company and contact IDs a test sees depend
// only on what that test adds.
class TestCompanyCli : public QObject {
    Q_OBJECT
private:
    // Replaced in init() before every test function and every data row. That is why refusals() can
    // expect the Entity table to be empty, and why IDs such as 77 and 99 never belong to a
    // company.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Runs the real program as user admin against this test's installation, passing "shipment" to
    // runCli. That is the password the terminal test types at the "Password for ADMIN: " prompt.
    test::CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir->path(), QStringLiteral("--user"),
                                        QStringLiteral("admin")}
                                + arguments,
                            QStringLiteral("shipment"));
    }
    // Reads the customer database straight from disk, so the checks see what the program stored
    // rather than what it printed. It returns the first value of the first row as an int, so it
    // also serves for a single ID such as an EntityID.
    int count(const QString& sql)
    {
        data::Connection c(QStringLiteral("company-cli-check"),
                           data::ConnectionSettings{data::Dialect::SQLite,
                                                    m_dir->filePath(QStringLiteral("VantrelCustomer.sqlite"))});
        return c.scalar(sql).toInt();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one, so
    // every case starts on a newly initialised installation.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QCOMPARE(test::initInstallation(m_dir->path()).code, 0);
    }

    void addSearchShowAndDelete()
    {
        // The name carries an apostrophe and an ampersand, so the round trip below checks that
        // both survive storage and search unchanged.
        const test::CliResult added = admin({"company", "add", "--name", "O'Brien & Sons", "--type", "consignee",
                                             "--city", "Dublin"});
        QCOMPARE(added.code, 0);
        // company add prints only the new ID; trimmed() drops the line break so the text can be
        // passed back as an --id value.
        const QString id = added.out.trimmed();
        QVERIFY(id.toInt() > 0);
        QCOMPARE(admin({"contact", "add", "--company", id, "--name", "Pat", "--phone", "555-0100"}).code, 0);

        // The search text is lower case while the stored name starts with a capital, and the
        // filter uses the plural "consignees" where add took "consignee".
        const test::CliResult search = admin({"--json", "company", "search", "o'brien", "--type", "consignees"});
        QCOMPARE(search.code, 0);
        const QJsonArray results = QJsonDocument::fromJson(search.out.toUtf8()).object().value(QStringLiteral("results")).toArray();
        QCOMPARE(results.size(), 2);   // "Receiving" and "Pat"
        QCOMPARE(results.at(0).toObject().value(QStringLiteral("EntityName")).toString(), QStringLiteral("O'Brien & Sons"));
        // The same name filtered to shippers prints nothing, so the type filter really excludes
        // the consignee.
        QCOMPARE(admin({"company", "search", "o'brien", "--type", "shippers"}).out, QString());

        const test::CliResult shown = admin({"--json", "company", "show", "--id", id});
        const QJsonObject company = QJsonDocument::fromJson(shown.out.toUtf8()).object();
        QCOMPARE(company.value(QStringLiteral("City")).toString(), QStringLiteral("Dublin"));
        // Only one contact was added by the test, yet show lists two, the same two rows the search
        // returned.
        QCOMPARE(company.value(QStringLiteral("Contacts")).toArray().size(), 2);

        // The deletion question needs its answer.
        const test::CliResult unanswered = admin({"company", "delete", "--id", id});
        // Without --confirm the command stops with usage code 2 and names the option it needs.
        QCOMPARE(unanswered.code, 2);
        QVERIFY(unanswered.err.contains(QStringLiteral("--confirm")));
        // Answering no still exits 0, but both contacts remain, so nothing was removed.
        QCOMPARE(admin({"company", "delete", "--id", id, "--confirm", "no"}).code, 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EntityContact")), 2);
        // Answering yes removes the company and its contacts together.
        QCOMPARE(admin({"company", "delete", "--id", id, "--confirm", "yes"}).code, 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Entity")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EntityContact")), 0);
    }

    // As these rows pair them, malformed arguments (an unknown type, a non-numeric ID) end with
    // code 2 and name the option. Requests that parse but break a data rule end with code 1 and a
    // sentence.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank company name") << QStringList{"company", "add", "--name", " "} << 1
                                            << "You cannot save a Company record without a company name.";
        QTest::newRow("unknown type") << QStringList{"company", "add", "--name", "X", "--type", "pirate"} << 2 << "--type";
        QTest::newRow("contact of no company") << QStringList{"contact", "add", "--company", "77", "--name", "Al"} << 1
                                               << "There is no company with the ID 77.";
        // No company 1 exists on a fresh installation, yet the expected message is about the blank
        // name, so the name is checked before the company.
        QTest::newRow("blank contact name") << QStringList{"contact", "add", "--company", "1", "--name", ""} << 1
                                            << "The ContactName cannot be blank.";
        // There is no contact 1 either, but the expected message concerns the target company 99.
        QTest::newRow("move to no company") << QStringList{"contact", "move", "--id", "1", "--to", "99"} << 1
                                            << "There is no company with the ID 99.";
        QTest::newRow("id not a number") << QStringList{"company", "show", "--id", "abc"} << 2 << "--id";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const test::CliResult result = admin(arguments);
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // A refused command must leave no company behind.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Entity")), 0);
    }

    void movingAContact()
    {
        // Only a name is given; no --type is needed for company add.
        const QString first = admin({"company", "add", "--name", "Alpha"}).out.trimmed();
        const QString second = admin({"company", "add", "--name", "Bravo"}).out.trimmed();
        const QString contact = admin({"contact", "add", "--company", first, "--name", "Mover"}).out.trimmed();
        QCOMPARE(admin({"contact", "move", "--id", contact, "--to", second}).code, 0);
        // count() here returns an EntityID, not a count. It must equal Bravo's printed ID.
        QCOMPARE(count(QStringLiteral("SELECT EntityID FROM EntityContact WHERE ContactName = 'Mover'")), second.toInt());
        // Unlike company delete, contact delete needs no --confirm to exit 0 and remove the row.
        QCOMPARE(admin({"contact", "delete", "--id", contact}).code, 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE ContactName = 'Mover'")), 0);
    }
};

VANTREL_TEST(TestCompanyCli)
#include "tst_company_cli.moc"
