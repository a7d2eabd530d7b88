/*
 * Tests for customer-data backup: exporting the tables a template lists from a test installation's
 * customer database into a SQLite file, and importing such a file into another installation. Most
 * cases follow one path: fill a source with fillCompanies, export, sometimes alter the file
 * through its own Connection, then import into a target whose data is marked beforehand. Each case
 * then checks either that the data arrived, or that the import threw, the target kept its rows and
 * no transaction was left open. Every case builds its own installations, so no state passes
 * between them. The template parser and the limit on issued keys are tested too.
 */
#include "core/companies/company_store.h"
#include "core/data/customer_backup.h"
#include "core/data/keys.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_paths.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::data;

namespace {

// A three-table template. With fillCompanies it yields four rows: one company, its two contacts
// and one reference type. This is the count several tests compare against.
const QStringList kBackupTables = {QStringLiteral("Entity"), QStringLiteral("EntityContact"),
                                   QStringLiteral("CustRefTypes")};

// The company name holds a semicolon and both kinds of quote, and the city a non-ASCII letter, so
// a round trip shows whether such text passes unchanged.
void fillCompanies(Connection& c)
{
    companies::CompanyFields acme;
    acme.EntityName = QStringLiteral("Acme; \"quoted\" 'name'");
    acme.City = QStringLiteral("Montr\u00e9al");
    // The new company's key links Ann to it. The company also gets a default contact, so
    // EntityContact ends with two rows.
    const int id = companies::addCompany(c, acme, 1);
    companies::ContactFields ann;
    ann.ContactName = QStringLiteral("Ann");
    companies::addContact(c, id, ann, 1);
    // Gives CustRefTypes exactly one row, the fourth row of the export.
    c.exec(QStringLiteral("INSERT INTO CustRefTypes (CustRefType) VALUES ('PO Number')"));
}

// A file that cannot be opened gives an empty array, so two failed reads would compare equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The table name is joined into the SQL unquoted, so only fixed, known table names are passed in.
int tableRows(Connection& c, const QString& table)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

class TestCustomerBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void templateParsing()
    {
        // The expected list shows that blank lines and text after '#' are dropped and that spaces
        // around a name are trimmed.
        QCOMPARE(parseBackupTemplate(QStringLiteral("# comment\nEntity\n\n  EntityContact  # the contacts\n")),
                 (QStringList{QStringLiteral("Entity"), QStringLiteral("EntityContact")}));
        // The shipped template must carry declaration detail tables and leave out Users, which a
        // later test expects the import to leave untouched.
        const QStringList shipped = backupTemplateTables();
        QVERIFY(shipped.contains(QStringLiteral("ShipDecIATA_Detail")));
        QVERIFY(!shipped.contains(QStringLiteral("Users")));
    }

    void exportThenImportElsewhereGivesTheSameData()
    {
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = source.path(QStringLiteral("backup.sqlite"));
        qint64 lastDone = 0;
        // The callback gets rows done and a total. Only the last done value is kept, and it must
        // equal the count returned, so the final report covers every row.
        const qint64 written = exportCustomerData(source.customer(), file, backupTemplateTables(),
                                                  [&](qint64 done, qint64) { lastDone = done; });
        QCOMPARE(written, 4);   // company, its default contact, Ann, one reference type
        QCOMPARE(lastDone, 4);

        // The target first gets a different company. Entity ending with one row proves the import
        // replaces the table rather than adding to it.
        test::TestInstallation target;
        companies::CompanyFields other;
        other.EntityName = QStringLiteral("Replaced Ltd");
        companies::addCompany(target.customer(), other, 1);
        // The import returns the number of rows it took in, the same four the export wrote.
        QCOMPARE(importCustomerData(target.customer(), file, backupTemplateTables()), 4);
        QCOMPARE(tableRows(target.customer(), QStringLiteral("Entity")), 1);
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(),
                 QStringLiteral("Acme; \"quoted\" 'name'"));
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT City FROM Entity")).toString(), QStringLiteral("Montr\u00e9al"));
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
        QCOMPARE(tableRows(target.customer(), QStringLiteral("CustRefTypes")), 1);
        // Users are not customer data: the target keeps its own.
        QCOMPARE(tableRows(target.customer(), QStringLiteral("Users")), 1);
    }

    // The history of the declarations an import replaced goes with them: it
    // would describe other declarations of the same numbers.
    void importClearsTheHistoryOfReplacedDeclarations()
    {
        // The source stays empty, so the export holds the template's tables with no rows and no
        // declarations.
        test::TestInstallation source;
        const QString file = source.path(QStringLiteral("history.sqlite"));
        exportCustomerData(source.customer(), file, backupTemplateTables(), {});
        test::TestInstallation target;
        // An audit entry for declaration 1 in the target, the history the import may have to
        // clear.
        target.customer().exec(QStringLiteral("INSERT INTO DeclarationAudit (Mode, DeclarationID, Action, UserID, LogonID, AtTime) "
                                              "VALUES (1, 1, 'signed', 1, 'ADMIN', CURRENT_TIMESTAMP)"));
        importCustomerData(target.customer(), file, kBackupTables);   // no declarations: the history stays
        QCOMPARE(tableRows(target.customer(), QStringLiteral("DeclarationAudit")), 1);
        // The full template includes declaration tables, so this import clears the audit row even
        // though the file brings no declarations.
        importCustomerData(target.customer(), file, backupTemplateTables());
        QCOMPARE(tableRows(target.customer(), QStringLiteral("DeclarationAudit")), 0);
    }

    // The import fails partway on a row the customer database rejects. Every check afterwards
    // confirms the target's earlier rows survive and its transaction was closed.
    void failedImportLeavesTheDataAsItWas()
    {
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = source.path(QStringLiteral("backup.sqlite"));
        exportCustomerData(source.customer(), file, kBackupTables);
        {
            // A row the customer database refuses (the type name is required).
            Connection backup(QStringLiteral("spoil"), ConnectionSettings{Dialect::SQLite, file});
            // The backup file accepts this NULL, but the customer database does not, so the
            // failure comes during the import itself and surfaces as a DatabaseError.
            backup.exec(QStringLiteral("INSERT INTO CustRefTypes (ID, CustRefType) VALUES (9, NULL)"));
        }
        test::TestInstallation target;
        fillCompanies(target.customer());
        target.customer().exec(QStringLiteral("UPDATE Entity SET EntityName = 'Kept'"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, importCustomerData(target.customer(), file, kBackupTables));
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("Kept"));
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
        QCOMPARE(tableRows(target.customer(), QStringLiteral("CustRefTypes")), 1);
        // Zero depth shows the thrown path still ended the import's transaction instead of leaving
        // it open on the connection.
        QCOMPARE(target.customer().transactionDepth(), 0);
    }

    // A file that is no backup (or only part of one) is refused with its
    // name, what it was expected to be and the table it lacks.
    void importFileWithoutATableChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // The partial export has Entity but lacks both other tables. The message names
        // EntityContact, the first missing table in template order.
        QTest::newRow("export of one table") << "partial" << "it has no table EntityContact";
        QTest::newRow("text file") << "text" << "it is not a database";
        // A SQLite file holding only an unrelated table is refused for lacking Entity, the
        // template's first table.
        QTest::newRow("database of other tables") << "other" << "it has no table Entity";
    }
    void importFileWithoutATableChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        test::TestInstallation source;
        fillCompanies(source.customer());
        // The file name contains a space. The message is compared with native separators, so the
        // path must appear as the platform writes it.
        const QString file = source.path(QStringLiteral("Office Backup.sqlite"));
        if (kind == QLatin1String("partial")) {
            exportCustomerData(source.customer(), file, {QStringLiteral("Entity")});
        } else if (kind == QLatin1String("text")) {
            test::writeTestFile(file, "Name,City\nACME,Montreal\n");
        } else {
            Connection empty(QStringLiteral("empty-backup"), ConnectionSettings{Dialect::SQLite, file});
            empty.exec(QStringLiteral("CREATE TABLE Other (ID INTEGER)"));
        }
        test::TestInstallation target;
        fillCompanies(target.customer());
        try {
            importCustomerData(target.customer(), file, kBackupTables);
            QFAIL("a file without the template's tables must be refused");
        } catch (const DatabaseError& error) {
            // The whole message is compared, so its wording, the path form and the final full stop
            // are all fixed by this test.
            QCOMPARE(error.message(), QStringLiteral("%1 is not a Vantrel backup file: %2.")
                                          .arg(QDir::toNativeSeparators(file), reason));
        }
        // The target's two contacts prove nothing was replaced before the refusal.
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
    }

    void failedExportKeepsTheEarlierFile()
    {
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = source.path(QStringLiteral("backup.sqlite"));
        // The first export succeeds and its size is recorded, so the failed second export can be
        // checked against it.
        exportCustomerData(source.customer(), file, kBackupTables);
        const qint64 size = QFile(file).size();
        // A table missing from the source makes the export throw after Entity could already have
        // been written.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 exportCustomerData(source.customer(), file, {QStringLiteral("Entity"), QStringLiteral("NoSuchTable")}));
        QCOMPARE(QFile(file).size(), size);
        // The earlier backup still imports.
        test::TestInstallation target;
        QCOMPARE(importCustomerData(target.customer(), file, kBackupTables), 4);
    }

    // Importing only reads the backup: its bytes stay as they were, no log
    // files are left beside it, and a file the user may not write imports.
    void importLeavesTheBackupFileAsItWas()
    {
        test::TestInstallation source;
        fillCompanies(source.customer());
        // A temporary folder is used here so its permissions can be changed without touching the
        // installation's own folder.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("backup.sqlite"));
        exportCustomerData(source.customer(), file, kBackupTables);
        // With the file read-only and the folder unwritable, the import fails if it tries to write
        // the file or create anything beside it.
        QFile::setPermissions(file, QFile::ReadOwner);
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray before = fileBytes(file);

        test::TestInstallation target;
        QCOMPARE(importCustomerData(target.customer(), file, kBackupTables), 4);
        // Write permission comes back before the checks so the temporary folder can be removed
        // afterwards.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(fileBytes(file), before);
        // Only the backup itself may remain in the folder, so the import left no extra files.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("backup.sqlite")});
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
    }

    // Rows that could not stand in the customer database refuse the whole
    // import before anything is replaced.
    void importRefusesRowsWithoutTheirOwnerOrOutOfRange_data()
    {
        // Each row gives statements that spoil an exported backup and a text the RuleError message
        // must contain.
        QTest::addColumn<QStringList>("spoil");
        QTest::addColumn<QString>("named");
        QTest::newRow("air line without its declaration")
            << QStringList{"INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder) VALUES (99, 1)"} << "ShipDecIATA_ID 99";
        QTest::newRow("road line without its declaration")
            << QStringList{"INSERT INTO ShipDecCFR_Detail (ShipDecCFR_ID, SortOrder) VALUES (7, 1)"} << "ShipDecCFR_ID 7";
        QTest::newRow("overpack marks without their declaration")
            << QStringList{"INSERT INTO OverpackNumbers (ShipDecIATA_ID, OverPack, OverpackNo) VALUES (3, 1, 1)"}
            << "their declaration";
        QTest::newRow("contact without its company")
            << QStringList{"INSERT INTO EntityContact (ID, EntityID, ContactName) VALUES (50, 77, 'Lost')"} << "EntityID 77";
        // A NULL owner key is reported as "EntityID empty" rather than as a missing company.
        QTest::newRow("contact of no company")
            << QStringList{"INSERT INTO EntityContact (ID, EntityID, ContactName) VALUES (51, NULL, 'Lost')"}
            << "EntityID empty";
        // Even the largest 32-bit value is refused as a key on import, not only values beyond it.
        QTest::newRow("key at the integer limit")
            << QStringList{"INSERT INTO Entity (ID, EntityName) VALUES (2147483647, 'Last')"} << "2147483647";
        QTest::newRow("key beyond 32 bits")
            << QStringList{"INSERT INTO Entity (ID, EntityName) VALUES (5000000000, 'Far')"} << "5000000000";
        QTest::newRow("key that is text")
            << QStringList{"INSERT INTO Entity (ID, EntityName) VALUES ('12a', 'Text')"} << "12a";
        QTest::newRow("negative key")
            << QStringList{"UPDATE EntityContact SET ID = -3 WHERE ContactName = 'Ann'"} << "-3";
        // Declaration 5 is inserted first, so only the SortOrder of 40000 is at fault in this row.
        QTest::newRow("line number out of range")
            << QStringList{"INSERT INTO ShipDecIATA (ID) VALUES (5)",
                           "INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder) VALUES (5, 40000)"}
            << "40000";
    }

    // Only RuleError is caught, so a DatabaseError escapes and fails the case: the refusal must
    // come from the rule checks, not from the database.
    void importRefusesRowsWithoutTheirOwnerOrOutOfRange()
    {
        QFETCH(QStringList, spoil);
        QFETCH(QString, named);
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = source.path(QStringLiteral("spoilt.sqlite"));
        exportCustomerData(source.customer(), file, backupTemplateTables());
        {
            // The spoiling connection lives in its own block and is gone before the import opens
            // the same file.
            Connection backup(QStringLiteral("spoil"), ConnectionSettings{Dialect::SQLite, file});
            for (const QString& statement : spoil)
                backup.exec(statement);
        }
        test::TestInstallation target;
        fillCompanies(target.customer());
        target.customer().exec(QStringLiteral("UPDATE Entity SET EntityName = 'Kept'"));
        try {
            importCustomerData(target.customer(), file, backupTemplateTables());
            QFAIL("the backup was imported");
        } catch (const RuleError& error) {
            // QVERIFY2 prints the actual message when the expected text is missing.
            QVERIFY2(error.message().contains(named), qPrintable(error.message()));
        }
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("Kept"));
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
        QCOMPARE(target.customer().transactionDepth(), 0);
    }

    // A value whose type does not fit its column (SQLite would store it as it
    // is) refuses the whole import, naming the column, the table and the row.
    void importRefusesValuesOfTheWrongType_data()
    {
        QTest::addColumn<QStringList>("spoil");
        QTest::addColumn<QStringList>("named");
        // Each row expects three things in the message: a description of the offending value,
        // where it sits (column, row and table) and the kind of value that belongs there.
        QTest::newRow("binary company name")
            << QStringList{"UPDATE Entity SET EntityName = X'41FF00'"}
            << QStringList{"binary data (3 bytes)", "EntityName of row 1 of Entity (ID ", "a text belongs"};
        // Ann is row 2 of EntityContact because the company's default contact comes first.
        QTest::newRow("binary contact in a number column")
            << QStringList{"UPDATE EntityContact SET UserID = X'01' WHERE ContactName = 'Ann'"}
            << QStringList{"binary data (1 byte)", "UserID of row 2 of EntityContact"};
        QTest::newRow("word in a whole-number column")
            << QStringList{"UPDATE Entity SET EntityTypeID = 'shipper'"}
            << QStringList{"the text \"shipper\"", "EntityTypeID of row 1 of Entity", "a whole number belongs"};
        QTest::newRow("fraction in a whole-number column")
            << QStringList{"UPDATE Entity SET UserID = 2.5"} << QStringList{"the number 2.5", "UserID of row 1 of Entity"};
        // 70000 is a whole number but too large for AllPackedInOne. The declaration row is
        // inserted first so only the size is at fault.
        QTest::newRow("number beyond a small whole-number column")
            << QStringList{"INSERT INTO ShipDecIATA (ID) VALUES (5)",
                           "INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, AllPackedInOne) VALUES (5, 1, 70000)"}
            << QStringList{"the number 70000", "AllPackedInOne of row 1 of ShipDecIATA_Detail"};
        QTest::newRow("word in a decimal column")
            << QStringList{"INSERT INTO ShipDecIATA (ID) VALUES (5)",
                           "INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, QtyPerInner) VALUES (5, 1, 'lots')"}
            << QStringList{"the text \"lots\"", "QtyPerInner", "a number belongs"};
        QTest::newRow("binary date")
            << QStringList{"UPDATE Entity SET UpdatedOn = X'00'"} << QStringList{"binary data", "UpdatedOn", "a date belongs"};
    }

    void importRefusesValuesOfTheWrongType()
    {
        QFETCH(QStringList, spoil);
        QFETCH(QStringList, named);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = folder.filePath(QStringLiteral("crafted.sqlite"));
        exportCustomerData(source.customer(), file, backupTemplateTables());
        {
            Connection backup(QStringLiteral("craft"), ConnectionSettings{Dialect::SQLite, file});
            for (const QString& statement : spoil)
                backup.exec(statement);
        }
        test::TestInstallation target;
        fillCompanies(target.customer());
        target.customer().exec(QStringLiteral("UPDATE Entity SET EntityName = 'Kept'"));
        try {
            importCustomerData(target.customer(), file, backupTemplateTables());
            QFAIL("the backup was imported");
        } catch (const RuleError& error) {
            for (const QString& part : named)
                QVERIFY2(error.message().contains(part), qPrintable(error.message()));
            // The message must end with this exact phrase, full stop included.
            QVERIFY2(error.message().endsWith(QStringLiteral("nothing was imported.")), qPrintable(error.message()));
        }
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("Kept"));
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
        // No detail rows in the target show that rows from the spoilt backup were not kept.
        QCOMPARE(tableRows(target.customer(), QStringLiteral("ShipDecIATA_Detail")), 0);
        QCOMPARE(target.customer().transactionDepth(), 0);
    }

    // A number written as text is taken as the number the column holds.
    void importTakesNumbersWrittenAsText()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = folder.filePath(QStringLiteral("texts.sqlite"));
        exportCustomerData(source.customer(), file, kBackupTables);
        {
            Connection backup(QStringLiteral("craft-numbers"), ConnectionSettings{Dialect::SQLite, file});
            // The whole-number column gets a padded text number, UserID an empty text, and the
            // name column a plain number.
            backup.exec(QStringLiteral("UPDATE Entity SET EntityTypeID = ' 2 ', UserID = '', EntityName = 12"));
        }
        test::TestInstallation target;
        QCOMPARE(importCustomerData(target.customer(), file, kBackupTables), 4);
        Connection& c = target.customer();
        // The padded ' 2 ' is stored as the integer 2, not as text.
        QCOMPARE(c.scalar(QStringLiteral("SELECT typeof(EntityTypeID) || ' ' || EntityTypeID FROM Entity")).toString(),
                 QStringLiteral("integer 2"));
        // The empty text becomes NULL in the number column.
        QVERIFY(c.scalar(QStringLiteral("SELECT UserID FROM Entity")).isNull());
        // The number 12 in a text column comes back as the text "12".
        QCOMPARE(c.scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("12"));
    }

    // Contacts in a backup whose template leaves the companies out belong
    // to the companies the customer database keeps.
    void contactsOfCompaniesKeptImport()
    {
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = source.path(QStringLiteral("contacts.sqlite"));
        exportCustomerData(source.customer(), file, kBackupTables);
        // The template leaves out Entity, so the contacts must find their companies among those
        // already in the target.
        const QStringList contactsOnly{QStringLiteral("EntityContact")};
        test::TestInstallation empty;
        // A fresh installation lacks the contacts' company, so the import is refused.
        QVERIFY_THROWS_EXCEPTION(RuleError, importCustomerData(empty.customer(), file, contactsOnly));
        test::TestInstallation same;
        fillCompanies(same.customer());
        // A target filled the same way holds the company the contacts name, and both contacts
        // import.
        QCOMPARE(importCustomerData(same.customer(), file, contactsOnly), 2);
    }

    // A damaged backup file (found by fuzzing: its companies' table cannot be
    // read to the end, its contacts' table can) is refused whole: reading
    // stopped at the damage must not pass for the end of the table.
    void damagedBackupIsRefusedWhole()
    {
        test::TestInstallation target;
        fillCompanies(target.customer());
        target.customer().exec(QStringLiteral("UPDATE Entity SET EntityName = 'Kept'"));
        // The damaged file comes from the test data folder. The existence check stops a missing
        // file from passing as a refused one.
        const QString file = test::testsPath(QStringLiteral("data/damaged-backup.sqlite"));
        QVERIFY(QFileInfo::exists(file));
        // The import must throw rather than take in the rows read before the damage.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, importCustomerData(target.customer(), file, kBackupTables));
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("Kept"));
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
        QCOMPARE(target.customer().transactionDepth(), 0);
    }

    // A backup whose index disagrees with its table (the fuzzer made one):
    // the contacts' company keys read through the index all name companies
    // of the file, the rows themselves name one it lacks. What reaches the
    // customer database is checked again before the import is kept.
    void backupWhoseIndexDisagreesWithItsRowsIsRefused()
    {
        test::TestInstallation source;
        fillCompanies(source.customer());
        const QString file = source.path(QStringLiteral("spoilt-index.sqlite"));
        exportCustomerData(source.customer(), file, kBackupTables);
        {
            Connection backup(QStringLiteral("spoil-index"), ConnectionSettings{Dialect::SQLite, file});
            // The true company keys move into Decoy, and every contact's EntityID becomes 77, a
            // company the file lacks.
            backup.exec(QStringLiteral("ALTER TABLE EntityContact ADD COLUMN Decoy"));
            backup.exec(QStringLiteral("UPDATE EntityContact SET Decoy = EntityID, EntityID = 77"));
            // The index is built on Decoy, so its entries hold the valid keys.
            backup.exec(QStringLiteral("CREATE INDEX Spoilt ON EntityContact (Decoy)"));
            // Rewriting the stored definition makes SQLite take the index as one on EntityID.
            // Reads through it then see valid keys while the rows hold 77.
            backup.exec(QStringLiteral("PRAGMA writable_schema = ON"));
            backup.exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX Spoilt ON EntityContact (EntityID)' "
                                       "WHERE name = 'Spoilt'"));
        }
        test::TestInstallation target;
        fillCompanies(target.customer());
        target.customer().exec(QStringLiteral("UPDATE Entity SET EntityName = 'Kept'"));
        try {
            importCustomerData(target.customer(), file, kBackupTables);
            QFAIL("the backup was imported");
        } catch (const Error& error) {
            QVERIFY2(error.message().contains(QStringLiteral("othing was imported")), qPrintable(error.message()));
        }
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT EntityName FROM Entity")).toString(), QStringLiteral("Kept"));
        QCOMPARE(tableRows(target.customer(), QStringLiteral("EntityContact")), 2);
        // No target contact may point at a company the target lacks.
        QCOMPARE(target.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE EntityID NOT IN "
                                                         "(SELECT ID FROM Entity)")).toInt(), 0);
        QCOMPARE(target.customer().transactionDepth(), 0);
    }

    // The last key a 32-bit number holds is issued once; after it the key
    // function refuses instead of turning negative.
    void keysStopAtTheIntegerLimit()
    {
        test::TestInstallation installation;
        // 2147483646 is one below the 32-bit limit, so exactly one more key can be issued.
        installation.customer().exec(QStringLiteral("INSERT INTO Entity (ID, EntityName) VALUES (2147483646, 'Near')"));
        QCOMPARE(GetNextEntityID(installation.customer()), 2147483647);
        // Both calls must refuse, so a refusal does not move the counter on.
        QVERIFY_THROWS_EXCEPTION(RuleError, GetNextEntityID(installation.customer()));
        QVERIFY_THROWS_EXCEPTION(RuleError, GetNextEntityID(installation.customer()));
        // The refusals leave no transaction open.
        QCOMPARE(installation.customer().transactionDepth(), 0);
        // Other tables go on.
        QVERIFY(GetNextContactID(installation.customer()) > 0);
    }
};

VANTREL_TEST(TestCustomerBackup)
#include "tst_customer_backup.moc"
