// The installations the tests start from: copies of one first start per test
// program, each of them the test's own and the same as a first start of its own.

#include "core/base/errors.h"
#include "core/data/customer_upgrade.h"
#include "core/security/logon.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

QStringList dataFiles(const test::TestInstallation& installation)
{
    return QDir(installation.path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray fileBytesOrMissing(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The schema and every row of every table as lines of text, in a stable order.
// Left out: the two columns of the delivered ADMIN account that a first start
// fills with its own moment and its own salt.
QStringList contents(data::Connection& connection)
{
    QStringList lines;
    QSqlQuery schema = connection.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (schema.next())
        lines.append(schema.value(0).toString() + QLatin1Char(' ') + schema.value(1).toString() + QLatin1Char(' ')
                     + schema.value(2).toString());
    QStringList tables = connection.database().tables(QSql::Tables);
    tables.sort();
    for (const QString& table : tables) {
        QSqlQuery rows = connection.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        QStringList texts;
        while (rows.next()) {
            const QSqlRecord record = rows.record();
            QStringList fields;
            for (int i = 0; i < record.count(); ++i) {
                const QString name = record.fieldName(i);
                if (table == u"Users" && (name == u"LogonPassword" || name == u"UpdatedOn"))
                    continue;
                fields.append(name + QLatin1Char('=')
                              + (rows.isNull(i) ? QStringLiteral("<null>") : rows.value(i).toString()));
            }
            texts.append(table + QStringLiteral(": ") + fields.join(QLatin1Char('|')));
        }
        texts.sort();
        lines.append(table + QStringLiteral(": %1 rows").arg(texts.size()));
        lines.append(texts);
    }
    return lines;
}

QString probe(data::Connection& customer)
{
    return customer.scalar(QStringLiteral("SELECT KeyValue FROM SettingDomain WHERE KeyName = 'Probe'")).toString();
}

QString adminName(data::Connection& customer)
{
    return customer.scalar(QStringLiteral("SELECT FullName FROM Users WHERE LogonID = 'ADMIN'")).toString();
}

} // namespace

class TestTestInstallation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyHoldsWhatAFirstStartHolds()
    {
        if (test::everyInstallationStartsFirst())
            QSKIP("VANTREL_TEST_FIRST_START=1: no installation is a copy");
        test::TestInstallation first(test::TestInstallation::Start::FirstStart);
        test::TestInstallation copy;
        QVERIFY(first.module().customerCreated());
        // Opened as a second start: the copy already had its databases.
        QVERIFY(!copy.module().customerCreated());
        QCOMPARE(copy.prompter().texts(), first.prompter().texts());
        // A copy has ADMIN's delivered password marked as changed; so much the first start gets too.
        test::markAdministratorPasswordChanged(first.customer());
        QCOMPARE(contents(copy.customer()), contents(first.customer()));
        QCOMPARE(contents(copy.module().MainDB()), contents(first.module().MainDB()));
        QVERIFY(security::administratorHasDefaultPassword(copy.customer()));

        // Closed, both folders hold the same files: nothing missing, no log left behind.
        first.close();
        copy.close();
        QCOMPARE(dataFiles(copy), dataFiles(first));
        for (const QString& name : dataFiles(first))
            if (name.endsWith(QStringLiteral(".ini")))
                QCOMPARE(fileBytesOrMissing(copy.path(QStringLiteral("data/") + name)),
                         fileBytesOrMissing(first.path(QStringLiteral("data/") + name)));
    }

    void copiesAreIndependentAndCurrent()
    {
        test::TestInstallation changed;
        test::TestInstallation other;
        QVERIFY(changed.folder() != other.folder());
        QCOMPARE(changed.module().customerSchemaVersion(), data::kCurrentCustomerVersion);
        QCOMPARE(other.module().customerSchemaVersion(), data::kCurrentCustomerVersion);

        changed.customer().exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Probe', 'changed')"));
        changed.customer().exec(QStringLiteral("UPDATE Users SET FullName = 'Renamed' WHERE LogonID = 'ADMIN'"));
        changed.module().MainDB().exec(
            QStringLiteral("INSERT INTO ReferenceInfo (KeyName, KeyValue) VALUES ('Edition', 'Changed Edition')"));
        changed.close();

        // Neither the other copy nor one made after the change sees it.
        other.reopen();
        test::TestInstallation later;
        for (test::TestInstallation* installation : {&other, &later}) {
            QCOMPARE(probe(installation->customer()), QString());
            QCOMPARE(adminName(installation->customer()), QStringLiteral("System Administrator"));
            QCOMPARE(installation->module().referenceEdition(), QStringLiteral("none"));
            QCOMPARE(installation->module().customerSchemaVersion(), data::kCurrentCustomerVersion);
        }

        // The changed copy keeps its own rows.
        changed.reopen();
        QCOMPARE(probe(changed.customer()), QStringLiteral("changed"));
        QCOMPARE(adminName(changed.customer()), QStringLiteral("Renamed"));
        QCOMPARE(changed.module().referenceEdition(), QStringLiteral("Changed Edition"));
    }

    void onlyAClosedInstallationIsCopied()
    {
        test::TestInstallation installation;
        installation.customer().exec(QStringLiteral("INSERT INTO SettingDomain (KeyName, KeyValue) VALUES ('Probe', 'logged')"));
        QTemporaryDir target;
        // Open, the databases have their logs beside them: the files alone are not the data.
        QVERIFY_THROWS_EXCEPTION(Error, test::copyInstallationFolder(installation.path(QStringLiteral("data")),
                                                                     target.filePath(QStringLiteral("open"))));
        installation.close();
        const QString copy = target.filePath(QStringLiteral("closed"));
        test::copyInstallationFolder(installation.path(QStringLiteral("data")), copy);
        data::Connection customer(QStringLiteral("closed-copy"),
                                  data::ConnectionSettings{data::Dialect::SQLite,
                                                           copy + QStringLiteral("/VantrelCustomer.sqlite")});
        QCOMPARE(probe(customer), QStringLiteral("logged"));
    }
};

VANTREL_TEST(TestTestInstallation)
#include "tst_test_installation.moc"
