// What the air side reads from the shipped public data: no limited
// quantities the data does not state, special provisions of the line's own
// packing group, 49 CFR codes kept apart from IATA codes, and no US-only
// entry offered for air. One import of the shipped data serves every test.

#include "core/air/dg_search.h"
#include "core/air/packaging_lists.h"
#include "core/air/packing_details.h"
#include "core/base/transport_mode.h"
#include "core/data/connection.h"
#include "core/hub/dg_lookup.h"
#include "core/refdata/reference_importer.h"
#include "core/refdata/table_text.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantrel;

namespace {

// Each call takes a fresh connection name from the static counter (air_reference_test_1, _2, …).
// This lets the shared database from initTestCase and the one built in
// licensedTablesWithoutTheNewColumns stay open side by side.
std::unique_ptr<data::Connection> openDatabase(const QString& file)
{
    static int counter = 0;
    data::ConnectionSettings settings;
    settings.databaseName = file;
    return std::make_unique<data::Connection>(QStringLiteral("air_reference_test_%1").arg(++counter), settings);
}

// Keeps only the lines that, once trimmed, are nothing but an A code, in their order. For example,
// "A19\nSome text\n A20 " gives ["A19", "A20"], so provision wording never enters the comparison.
QStringList airCodes(const QString& text)
{
    QStringList codes;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (QRegularExpression(QStringLiteral("^A\\d+$")).match(line.trimmed()).hasMatch())
            codes << line.trimmed();
    return codes;
}

} // namespace

// initTestCase imports the shipped data once into a temporary SQLite file that every test reads.
// The last test builds its own small database instead.
class TestAirReference : public QObject {
    Q_OBJECT

private:
    // Declared before m_db, so it is destroyed after the connection that uses the database file
    // inside it.
    QTemporaryDir m_dir;
    QString m_shipped;
    std::unique_ptr<data::Connection> m_db;

    // Returns the lowest DGRegs ID with this ID number whose PSN starts with psnStart. The default
    // empty prefix becomes LIKE '%', which matches any PSN. Callers check id > 0 to catch an ID
    // number that is not there.
    int entryId(const QString& idNumber, const QString& psnStart = {})
    {
        return m_db
            ->scalar(QStringLiteral("SELECT MIN(ID) FROM DGRegs WHERE IDNumber = ? AND PSN LIKE ?"),
                     {idNumber, psnStart + QStringLiteral("%")})
            .toInt();
    }

private Q_SLOTS:
    // The order matters: the folder must exist and the shipped data must be found before the
    // database is opened and filled, and every test below reads m_db.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_shipped = refdata::shippedReferenceFolder();
        QVERIFY(!m_shipped.isEmpty());
        m_db = openDatabase(m_dir.filePath(QStringLiteral("Vantrel.sqlite")));
        refdata::importReferenceData(*m_db, m_shipped);
    }

    // The exceptions sections of 49 CFR are no air limited quantity: an
    // infectious substance or dry ice is never offered as one.
    void noLimitedQuantityByAir_data()
    {
        // An empty group stands for entries listed without a packing group.
        QTest::addColumn<QString>("idNumber");
        QTest::addColumn<QString>("group");
        QTest::newRow("UN2814 infectious substance") << "UN2814" << "";
        QTest::newRow("UN1845 dry ice") << "UN1845" << "";
        QTest::newRow("UN1090 acetone") << "UN1090" << "II";
    }
    void noLimitedQuantityByAir()
    {
        QFETCH(QString, idNumber);
        QFETCH(QString, group);
        // No row of transport type 1 is imported at all. So each entry reads back only types 2 and
        // 3, air[0] stays hidden, and the details open on air[1].
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM IATA_PackingGroup WHERE TransportTypeID = 1")).toInt(), 0);
        const int id = entryId(idNumber);
        QVERIFY(id > 0);
        QList<int> types;
        for (const air::AirPackingGroupRow& row : air::ReadAirPackingGroups(*m_db, id, group))
            types << row.transportTypeID;
        QCOMPARE(types, (QList<int>{2, 3}));
        const hub::DgDetails details = hub::DgLookup(*m_db).details(TransportMode::Air, id, group);
        QVERIFY(!details.air[0].visible());
        QVERIFY(details.air[1].visible());
        QCOMPARE(details.activeAirPage, 1);
    }

    // Every packing group of every air entry holds exactly the A codes of its
    // own table row (27 entries have codes that differ between groups).
    void airProvisionsOfTheRowsOwnGroup()
    {
        QFile file(m_shipped + QStringLiteral("/hmt.jsonl"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QSqlQuery stored(m_db->database());
        // Collects the air-mode (TransportModeID 1) A codes stored for one entry and packing
        // group, matched by ID number and PSN. The subquery sorts them and group_concat joins them
        // with spaces. Over no rows SQLite's group_concat still yields one NULL row, so next()
        // succeeds and a line without codes compares as an empty list.
        QVERIFY(stored.prepare(QStringLiteral(
            "SELECT group_concat(SP_Identifier, ' ') FROM (SELECT SP_Identifier FROM DGRegSpecialProvisions DSP "
            "JOIN DGRegs D ON D.ID = DSP.DGRegID WHERE D.IDNumber = ? AND D.PSN = ? AND DSP.TransportModeID = 1 "
            "AND DSP.PackingGroup = ? AND SP_Identifier LIKE 'A%' ORDER BY SP_Identifier)")));
        int checked = 0;
        // A blank line parses to an empty object whose idNumber is empty, so it is skipped by the
        // check below.
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject row = QJsonDocument::fromJson(line).object();
            const QString idNumber = row.value(u"idNumber").toString();
            // NA numbers and rows whose symbols include D are skipped, the same entries
            // usOnlyEntriesAreNotOfferedForAir requires to have no air rows.
            if (idNumber.isEmpty() || !idNumber.startsWith(u"UN") || row.value(u"symbols").toArray().contains(QJsonValue(QStringLiteral("D"))))
                continue;
            const QJsonObject limits = row.value(u"quantityLimitations").toObject();
            // A line forbidden on both passenger and cargo aircraft is skipped, so its codes are
            // not compared.
            if (limits.value(u"passengerAircraftRail").toString() == u"Forbidden"
                && limits.value(u"cargoAircraftOnly").toString() == u"Forbidden")
                continue;
            QStringList expected;
            for (const QJsonValue& code : row.value(u"specialProvisions").toArray())
                if (code.toString().startsWith(u'A'))
                    expected << code.toString();
            expected.sort();
            stored.bindValue(0, idNumber);
            // The PSN passes through NormalisedTableText before binding, since the query matches
            // D.PSN by equality.
            stored.bindValue(1, refdata::NormalisedTableText(row.value(u"properShippingName").toString()));
            stored.bindValue(2, row.value(u"packingGroup").toString() + QStringLiteral(""));
            // Each checked line must reach a result row, and a failure here stops the test at that
            // line.
            QVERIFY(stored.exec() && stored.next());
            QStringList found = stored.value(0).toString().split(u' ', Qt::SkipEmptyParts);
            found.sort();
            QVERIFY2(found == expected, qPrintable(QStringLiteral("%1 %2: %3 / %4")
                                                              .arg(idNumber, row.value(u"packingGroup").toString(),
                                                                   found.join(u','), expected.join(u','))));
            // Releases the result before the next line rebinds and runs the same prepared query.
            stored.finish();
            ++checked;
        }
        // Requires more than 2000 compared lines, so a file that yielded nothing, or a filter that
        // skipped everything, cannot pass silently.
        QVERIFY(checked > 2000);
    }

    // The readers of a line's provisions: PG II of UN1395 shows A19 only,
    // PG III adds A20; both are 49 CFR codes, so no IATA rule sees them.
    void readersTakeTheLinesGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("codes");
        // For UN1395, PG II carries A19 alone and PG III carries A19 and A20.
        QTest::newRow("II") << "II" << QStringList{"A19"};
        QTest::newRow("III") << "III" << QStringList{"A19", "A20"};
    }
    void readersTakeTheLinesGroup()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, codes);
        const int id = entryId(QStringLiteral("UN1395"));
        QVERIFY(id > 0);
        const air::SpecialProvisionList line = air::ReadSpecialProvisions(*m_db, id, group);
        QCOMPARE(airCodes(line.text), codes);
        // The codes appear in the text, yet identifiers stays empty because these rows come from
        // 49 CFR. The licensed-table test shows an IATA-sourced A20 filling identifiers.
        QVERIFY(line.identifiers.isEmpty());
        const hub::DgDetails details = hub::DgLookup(*m_db).details(TransportMode::Air, id, group);
        QCOMPARE(airCodes(details.airSpecialProvisions), codes);
    }

    void publicRowsAreCfrRows()
    {
        // Every special-provision and packing-group row imported from the shipped data carries
        // Source CFR. The third check makes sure the packing-group table is not simply empty.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegSpecialProvisions WHERE Source <> 'CFR'")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM IATA_PackingGroup WHERE Source <> 'CFR'")).toInt(), 0);
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM IATA_PackingGroup")).toInt() > 2000);
    }

    // NA numbers, domestic rows and combustible liquids are not air entries:
    // neither the air search of the declaration nor the UN lookup offers them.
    void usOnlyEntriesAreNotOfferedForAir()
    {
        // US-only entries are the NA numbers, any Symbols text containing D, and class Comb.
        // UN_Number is kept so both searches can be tried with each such number.
        QSqlQuery query = m_db->exec(QStringLiteral(
            "SELECT ID, UN_Number FROM DGRegs WHERE IDNumber LIKE 'NA%' OR Symbols LIKE '%D%' OR DGClass = 'Comb'"));
        QSet<int> usOnly;
        QSet<QString> numbers;
        while (query.next()) {
            usOnly.insert(query.value(0).toInt());
            numbers.insert(query.value(1).toString());
        }
        // Requires more than 29 entries, so the checks below run over a real sample.
        QVERIFY(usOnly.size() > 29);
        for (const int id : usOnly) {
            // None of them may have an air transport-mode row or any packing-group row.
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegTransportMode WHERE DGRegID = ? "
                                                 "AND TransportModeID = 1"), {id}).toInt(), 0);
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM IATA_PackingGroup WHERE DGRegID = ?"), {id}).toInt(), 0);
        }
        const air::DgSearch search(*m_db);
        const hub::DgLookup lookup(*m_db);
        for (const QString& number : numbers) {
            air::DgSearchCriteria criteria;
            // Only the first criteria row is filled, matched against the entire field, so the
            // search is by exact number.
            criteria.rows[0].text = number;
            criteria.match = data::MatchMode::EntireField;
            for (const air::DgSearchRow& row : search.search(criteria).rows)
                QVERIFY2(!usOnly.contains(row.id), qPrintable(number));
            for (const hub::DgRow& row : lookup.search(TransportMode::Air, number, {}).rows)
                QVERIFY2(!usOnly.contains(row.id), qPrintable(number));
        }
        // The UN entries of those numbers stay, and so does an entry forbidden
        // by air (found, to be refused with the reason).
        air::DgSearchCriteria criteria;
        criteria.rows[0].text = QStringLiteral("UN1993");
        criteria.match = data::MatchMode::EntireField;
        const air::DgSearchResult flammable = search.search(criteria);
        QVERIFY(!flammable.rows.empty());
        // The hub lookup takes the bare four digits, and the road search must still find 1993 too.
        QVERIFY(!lookup.search(TransportMode::Air, QStringLiteral("1993"), {}).rows.empty());
        QVERIFY(!lookup.search(TransportMode::Road, QStringLiteral("1993"), {}).rows.empty());
        // The same criteria are reused with the match mode kept; the bare number 1541 must give
        // exactly one row.
        criteria.rows[0].text = QStringLiteral("1541");
        QCOMPARE(search.search(criteria).rows.size(), size_t(1));
    }

    // Table files without the new columns: the provisions apply to every
    // packing group and are IATA's, as a licensed table states them; a
    // database imported by an older program gains the columns.
    void licensedTablesWithoutTheNewColumns()
    {
        // Builds a minimal licensed-style table set for one entry. None of the files has a Source
        // column, and the special-provision file has no PackingGroup column.
        QTemporaryDir folder;
        test::writeTestFile(folder.filePath(QStringLiteral("DGRegs.csv")),
                            "ID,UN_Number,IDNumber,PSN,DGClass\n1,1394,UN1394,Aluminium carbide,4.3\n");
        test::writeTestFile(folder.filePath(QStringLiteral("DGRegTransportMode.csv")), "DGRegID,TransportModeID\n1,1\n");
        // Two PG II rows, of transport types 1 and 2, which readAirPackingGroups must later return
        // in that order.
        test::writeTestFile(folder.filePath(QStringLiteral("IATA_PackingGroup.csv")),
                            "DGRegID,PackingGroup,TransportTypeID,PI_Identifier,MaxQtyPerPackage,UnitOfMeasure\n"
                            "1,II,1,Y475,0.5,kg\n1,II,2,475,15,kg\n");
        test::writeTestFile(folder.filePath(QStringLiteral("DGRegSpecialProvisions.csv")),
                            "DGRegID,TransportModeID,SP_Identifier\n1,1,A20\n");
        test::writeTestFile(folder.filePath(QStringLiteral("SpecialProvisions.csv")),
                            "TransportModeID,Identifier,Provision\n1,A20,Keep out of the sun.\n");

        QTemporaryDir dbFolder;
        // A second database with its own connection name and file, separate from m_db.
        auto db = openDatabase(dbFolder.filePath(QStringLiteral("Vantrel.sqlite")));
        // The tables as an older program created them.
        db->exec(QStringLiteral("CREATE TABLE DGRegs (ID INTEGER NOT NULL PRIMARY KEY, UN_Number VARCHAR(4) NOT NULL, "
                                "IDNumber VARCHAR(6), PSN VARCHAR(750) NOT NULL, Description VARCHAR(750), "
                                "DGClass VARCHAR(10), ERInfo INTEGER, ERG_Guide VARCHAR(5), "
                                "NOS INTEGER NOT NULL DEFAULT 0, Symbols VARCHAR(10))"));
        db->exec(QStringLiteral("CREATE TABLE DGRegSpecialProvisions (DGRegID INTEGER NOT NULL, "
                                "TransportModeID INTEGER NOT NULL, SP_Identifier VARCHAR(10) NOT NULL, "
                                "PRIMARY KEY (DGRegID, TransportModeID, SP_Identifier))"));
        db->exec(QStringLiteral("CREATE TABLE IATA_PackingGroup (DGRegID INTEGER NOT NULL, PackingGroup VARCHAR(3) "
                                "NOT NULL DEFAULT '', TransportTypeID INTEGER NOT NULL, PI_Identifier VARCHAR(20), "
                                "MaxQtyPerPackage REAL, UnitOfMeasure VARCHAR(10), QuantityText VARCHAR(50), "
                                "PRIMARY KEY (DGRegID, PackingGroup, TransportTypeID))"));
        db->exec(QStringLiteral("CREATE VIEW IATADG AS SELECT ID, UN_Number, PSN, Description, DGClass, ERInfo, NOS "
                                "FROM DGRegs"));
        // The import runs over the tables the older program created, which must gain the new
        // columns first.
        refdata::importReferenceData(*db, folder.path());

        const air::SpecialProvisionList provisions = air::ReadSpecialProvisions(*db, 1, QStringLiteral("II"));
        // A20 was stored without a packing group, yet it is read for PG II and reaches identifiers
        // because it is IATA's.
        QCOMPARE(provisions.identifiers, QStringList{QStringLiteral("A20")});
        // The text holds the code, its provision and a blank line.
        QCOMPARE(provisions.text, QStringLiteral("A20\nKeep out of the sun.\n\n"));
        // With no Source column in the file, both packing-group rows are stored as IATA.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM IATA_PackingGroup WHERE Source = 'IATA'")).toInt(), 2);
        // The view made by the older program still returns the one entry after the import.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM IATADG")).toInt(), 1);
        QList<int> types;
        for (const air::AirPackingGroupRow& row : air::ReadAirPackingGroups(*db, 1, QStringLiteral("II")))
            types << row.transportTypeID;
        // Type 1 reads back here, unlike in the shipped data, where no row of that type is
        // imported.
        QCOMPARE(types, (QList<int>{1, 2}));
    }
};

VANTREL_TEST(TestAirReference)
#include "tst_air_reference.moc"
