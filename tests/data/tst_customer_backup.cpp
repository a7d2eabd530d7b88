#include "core/companies/company_store.h"
#include "core/data/customer_backup.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QFile>
#include <QTest>

using namespace vantrel;
using namespace vantrel::data;

namespace {

const QStringList kTables = {QStringLiteral("Entity"), QStringLiteral("EntityContact"), QStringLiteral("CustRefTypes")};

void fill(Connection& c)
{
    companies::CompanyFields acme;
    acme.EntityName = QStringLiteral("Acme; \"quoted\" 'name'");
    acme.City = QStringLiteral("Montr\u00e9al");
    const int id = companies::addCompany(c, acme, 1);
    companies::ContactFields ann;
    ann.ContactName = QStringLiteral("Ann");
    companies::addContact(c, id, ann, 1);
    c.exec(QStringLiteral("INSERT INTO CustRefTypes (CustRefType) VALUES ('PO Number')"));
}

int count(Connection& c, const QString& table)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

class TestCustomerBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void templateParsing()
    {
        QCOMPARE(parseBackupTemplate(QStringLiteral("# comment\nEntity\n\n  EntityContact  # the contacts\n")),
                 (QStringList{QStringLiteral("Entity"), QStringLiteral("EntityContact")}));
        const QStringList shipped = backupTemplateTables();
        QVERIFY(shipped.contains(QStringLiteral("ShipDecIATA_Detail")));
        QVERIFY(!shipped.contains(QStringLiteral("Users")));
    }

    void exportThenImportElsewhereGivesTheSameData()
    {
        test::TestInstallation source;
        fill(source.customer());
        const QString file = source.path(QStringLiteral("backup.sqlite"));
        qint64 lastDone = 0;
        const qint64 written = exportCustomerData(source.customer(), file, backupTemplateTables(),
                                                  [&](qint64 done, qint64) { lastDone = done; });
        QCOMPARE(written, 4);   // company, its default contact, Ann, one reference type
        QCOMPARE(lastDone, 4);

        test::TestInstallation target;
        companies::CompanyFields other;
        other.EntityName = QStringLiteral("Replaced Ltd");
        companies::addCompany(target.customer(), other, 1);
        QCOMPARE(importCustomerData(target.customer(), file, backupTemplateTables()), 4);
        QCOMPARE(count(target.customer(), QStringLiteral("Entity")), 1);
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(),
                 QStringLiteral("Acme; \"quoted\" 'name'"));
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT City FROM Entity")).toString(), QStringLiteral("Montr\u00e9al"));
        QCOMPARE(count(target.customer(), QStringLiteral("EntityContact")), 2);
        QCOMPARE(count(target.customer(), QStringLiteral("CustRefTypes")), 1);
        // Users are not customer data: the target keeps its own.
        QCOMPARE(count(target.customer(), QStringLiteral("Users")), 1);
    }

    // The history of the declarations an import replaced goes with them: it
    // would describe other declarations of the same numbers.
    void importClearsTheHistoryOfReplacedDeclarations()
    {
        test::TestInstallation source;
        const QString file = source.path(QStringLiteral("history.sqlite"));
        exportCustomerData(source.customer(), file, backupTemplateTables(), {});
        test::TestInstallation target;
        target.customer().exec(QStringLiteral("INSERT INTO DeclarationAudit (Mode, DeclarationID, Action, UserID, LogonID, AtTime) "
                                              "VALUES (1, 1, 'signed', 1, 'ADMIN', CURRENT_TIMESTAMP)"));
        importCustomerData(target.customer(), file, kTables);   // no declarations: the history stays
        QCOMPARE(count(target.customer(), QStringLiteral("DeclarationAudit")), 1);
        importCustomerData(target.customer(), file, backupTemplateTables());
        QCOMPARE(count(target.customer(), QStringLiteral("DeclarationAudit")), 0);
    }

    void failedImportLeavesTheDataAsItWas()
    {
        test::TestInstallation source;
        fill(source.customer());
        const QString file = source.path(QStringLiteral("backup.sqlite"));
        exportCustomerData(source.customer(), file, kTables);
        {
            // A row the customer database refuses (the type name is required).
            Connection backup(QStringLiteral("spoil"), ConnectionSettings{Dialect::SQLite, file});
            backup.exec(QStringLiteral("INSERT INTO CustRefTypes (ID, CustRefType) VALUES (9, NULL)"));
        }
        test::TestInstallation target;
        fill(target.customer());
        target.customer().exec(QStringLiteral("UPDATE Entity SET EntityName = 'Kept'"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, importCustomerData(target.customer(), file, kTables));
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("Kept"));
        QCOMPARE(count(target.customer(), QStringLiteral("EntityContact")), 2);
        QCOMPARE(count(target.customer(), QStringLiteral("CustRefTypes")), 1);
        QCOMPARE(target.customer().transactionDepth(), 0);
    }

    void importFileWithoutATableChangesNothing()
    {
        test::TestInstallation source;
        fill(source.customer());
        const QString file = source.path(QStringLiteral("partial.sqlite"));
        exportCustomerData(source.customer(), file, {QStringLiteral("Entity")});
        test::TestInstallation target;
        fill(target.customer());
        try {
            importCustomerData(target.customer(), file, kTables);
            QFAIL("a file without the template's tables must be refused");
        } catch (const DatabaseError& error) {
            QVERIFY(error.message().contains(QStringLiteral("EntityContact")));
        }
        QCOMPARE(count(target.customer(), QStringLiteral("EntityContact")), 2);
    }

    void failedExportKeepsTheEarlierFile()
    {
        test::TestInstallation source;
        fill(source.customer());
        const QString file = source.path(QStringLiteral("backup.sqlite"));
        exportCustomerData(source.customer(), file, kTables);
        const qint64 size = QFile(file).size();
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 exportCustomerData(source.customer(), file, {QStringLiteral("Entity"), QStringLiteral("NoSuchTable")}));
        QCOMPARE(QFile(file).size(), size);
        // The earlier backup still imports.
        test::TestInstallation target;
        QCOMPARE(importCustomerData(target.customer(), file, kTables), 4);
    }
};

VANTREL_TEST(TestCustomerBackup)
#include "tst_customer_backup.moc"
