// The reference importer on the data shipped with the program, imported once
// into a temporary SQLite file, and its failure and CSV-folder paths.

#include "core/data/connection.h"
#include "core/refdata/import_steps.h"
#include "core/refdata/reference_functions.h"
#include "core/refdata/reference_importer.h"
#include "core/refdata/hazard_class.h"
#include "core/refdata/table_text.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace vantrel;

namespace {

// Each call takes the next value of the static counter, so the connections come out named
// refdata_test_1, refdata_test_2 and so on. The shared database and the fresh databases opened by
// single tests therefore never share a connection name.
std::unique_ptr<data::Connection> openReference(const QString& file)
{
    static int counter = 0;
    data::ConnectionSettings settings;
    settings.databaseName = file;
    return std::make_unique<data::Connection>(QStringLiteral("refdata_test_%1").arg(++counter), settings);
}

// Copies a folder tree (writable copies).
void copyTree(const QString& from, const QString& to)
{
    // QDir::Files with Subdirectories visits every file at any depth. Folders are not listed; each
    // one is created on demand from its file's path before the copy.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // relativeFilePath keeps the layout below the root, e.g. from/erg/index.csv becomes
        // to/erg/index.csv.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
        // QFile::copy carries over the source permissions, so the owner is given read and write
        // afterwards. The broken-folder tests can then overwrite or remove the copies.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Reads the JSON-lines table file of a folder into one object per non-blank line. A file that
// cannot be opened gives an empty list, which then fails the row-count check in
// everyTableRowIsFound.
QList<QJsonObject> hmtRows(const QString& folder)
{
    QList<QJsonObject> rows;
    QFile file(folder + QStringLiteral("/hmt.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    // A line that is not valid JSON gives an empty object, whose missing idNumber makes the caller
    // skip it.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            rows.append(QJsonDocument::fromJson(line).object());
    return rows;
}

} // namespace

// initTestCase imports the shipped data once into m_db, and most slots then only read that shared
// file. Slots that need other data open their own database in a fresh temporary folder. Those that
// try failing imports on m_db check afterwards that its counts and edition are unchanged, so later
// slots still see the full data.
class TestReferenceImport : public QObject {
    Q_OBJECT

private:
    // Holds the shared SQLite file for the whole run; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_shipped;
    std::unique_ptr<data::Connection> m_db;
    // Wall time of the single full import in initTestCase, checked later against a 10 second
    // bound.
    qint64 m_importMs = 0;
    // Every (done, total) pair the import reported, kept in the order it arrived.
    std::vector<std::pair<int, int>> m_progress;

    QVariant scalar(const QString& sql, const QVariantList& values = {}) { return m_db->scalar(sql, values); }

    // The lookup's own statement under a mode (prefix, mode number) with a UN number filter.
    QList<QVariantList> lookup(const QString& prefix, int mode, const QString& number)
    {
        // The mode table prefix is spliced into the table name, while the mode and number are
        // bound. LIKE with % on both sides matches any UN number containing the given digits.
        // GROUP BY folds joined rows that repeat the same entry and group into one. LTrim removes
        // leading spaces from class and group, so they compare as e.g. "II".
        QSqlQuery query = m_db->exec(
            QStringLiteral("SELECT A.ID, A.UN_Number, A.PSN AS PSN, A.Description, LTrim(A.DGClass) AS DGClass, "
                           "LTRIM(C.PackingGroup) AS PackingGroup, A.ERInfo FROM (DGRegs A LEFT JOIN "
                           "DGRegTransportMode B ON A.ID = B.DGRegID) LEFT JOIN %1_PackingGroup C ON A.ID = C.DGRegID "
                           "WHERE TransportModeID = ? AND UN_Number LIKE ? GROUP BY A.ID, A.UN_Number, A.PSN, "
                           "A.Description, A.DGClass, C.PackingGroup, A.ERInfo ORDER BY UN_Number")
                .arg(prefix),
            {mode, QStringLiteral("%") + number + QStringLiteral("%")});
        // Keeps columns 0, 1, 2, 4 and 5 only, so callers read row[3] as the class and row[4] as
        // the packing group.
        QList<QVariantList> rows;
        while (query.next())
            rows.append({query.value(0), query.value(1), query.value(2), query.value(4), query.value(5)});
        return rows;
    }

private Q_SLOTS:
    // A failing check here skips every other slot of the class in Qt Test, since they all depend
    // on the imported file.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_shipped = refdata::shippedReferenceFolder();
        QVERIFY2(!m_shipped.isEmpty(), "the shipped reference data is not found from the test program");
        m_db = openReference(m_dir.filePath(QStringLiteral("Vantrel.sqlite")));
        // The file must start empty so that this import is a full first import into new tables.
        QVERIFY(refdata::referenceDataIsEmpty(*m_db));
        QElapsedTimer timer;
        timer.start();
        const refdata::ImportSummary summary = refdata::importReferenceData(
            *m_db, m_shipped, [this](int done, int total) { m_progress.emplace_back(done, total); });
        m_importMs = timer.elapsed();
        qInfo("full import: %lld ms", m_importMs);
        QCOMPARE(summary.edition, QStringLiteral("49 CFR 172.101 (2026-06-01), ERG 2024"));
    }

    void importIsFastAndReportsProgress()
    {
        // The elapsed milliseconds are printed as the failure message when the bound is exceeded.
        QVERIFY2(m_importMs < 10000, qPrintable(QString::number(m_importMs)));
        QVERIFY(m_progress.size() > 10);
        // Starts at 1 to compare each report with the one before it; equal done counts are
        // allowed, decreasing ones are not.
        for (size_t i = 1; i < m_progress.size(); ++i)
            QVERIFY(m_progress[i].first >= m_progress[i - 1].first);
        // back() is only reached with a non-empty list, because the size check above returns first
        // on failure.
        QCOMPARE(m_progress.back().first, m_progress.back().second);
        QVERIFY(!refdata::referenceDataIsEmpty(*m_db));
        QCOMPARE(refdata::referenceEdition(*m_db), QStringLiteral("49 CFR 172.101 (2026-06-01), ERG 2024"));
    }

    void acetoneByAirWithItsLimits()
    {
        // Mode 1 with the IATA tables is the air lookup; "1090" must give exactly one row with
        // class 3 and group II.
        const QList<QVariantList> rows = lookup(QStringLiteral("IATA"), 1, QStringLiteral("1090"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][1].toString(), QStringLiteral("1090"));
        QCOMPARE(rows[0][2].toString(), QStringLiteral("Acetone"));
        QCOMPARE(rows[0][3].toString(), QStringLiteral("3"));
        QCOMPARE(rows[0][4].toString(), QStringLiteral("II"));
        const int id = rows[0][0].toInt();
        QSqlQuery limits = m_db->exec(
            QStringLiteral("SELECT PG.TransportTypeID, PI.Identifier, PI.Instructions, PG.MaxQtyPerPackage, "
                           "PG.UnitOfMeasure FROM IATA_PackingInstructions PI INNER JOIN IATA_PackingGroup PG "
                           "ON PI.Identifier = PG.PI_Identifier WHERE PG.DGRegID = ? AND PG.PackingGroup = 'II' "
                           "ORDER BY PG.TransportTypeID"),
            {id});
        // Keyed by TransportTypeID, so a repeated type would overwrite. A size of exactly 2 then
        // means only types 2 and 3 hold rows.
        std::map<int, std::tuple<QString, double, QString>> byType;
        while (limits.next()) {
            QVERIFY(!limits.value(2).toString().isEmpty());
            byType[limits.value(0).toInt()] = {limits.value(1).toString(), limits.value(3).toDouble(),
                                               limits.value(4).toString()};
        }
        // No limited quantity: the 49 CFR exceptions section is not an air allowance.
        QCOMPARE(byType.size(), size_t(2));
        // Type 2 allows 5 L and type 3 allows 60 L, both under instruction 173.202; type 3 is the
        // cargo-only row, as the acetaldehyde check shows.
        QCOMPARE(byType[2], std::make_tuple(QStringLiteral("173.202"), 5.0, QStringLiteral("L")));
        QCOMPARE(byType[3], std::make_tuple(QStringLiteral("173.202"), 60.0, QStringLiteral("L")));
        // Its air special provisions carry their texts; the bulk (B) ones are not air provisions.
        QSqlQuery provisions = m_db->exec(
            QStringLiteral("SELECT Identifier, Provision FROM SpecialProvisions SP INNER JOIN DGRegSpecialProvisions DSP "
                           "ON SP.TransportModeID = DSP.TransportModeID AND SP_Identifier = Identifier "
                           "WHERE DGRegID = ? AND SP.TransportModeID = 1 ORDER BY Identifier"),
            {id});
        // Comparing whole lists checks both which codes are joined and their order by Identifier.
        // Each code must also carry a non-empty provision text.
        QStringList codes;
        while (provisions.next()) {
            codes.append(provisions.value(0).toString());
            QVERIFY(!provisions.value(1).toString().isEmpty());
        }
        QCOMPARE(codes, (QStringList{QStringLiteral("IB2"), QStringLiteral("T4"), QStringLiteral("TP1")}));
        // 127 is the guide whose eight headed sections everyErgNumberHasItsGuide checks.
        QCOMPARE(scalar(QStringLiteral("SELECT ERInfo FROM IATADG WHERE ID = ?"), {id}).toInt(), 127);
    }

    void oneRowPerPackingGroup_data()
    {
        // Each row gives a UN number, the exact proper shipping name to pick out, and the groups
        // expected in I, II, III order.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("1203 gasoline") << QStringLiteral("1203")
                                       << QStringLiteral("Gasoline includes gasoline mixed with ethyl alcohol, "
                                                         "with not more than 10% alcohol")
                                       << QStringList{QStringLiteral("II")};
        QTest::newRow("1987 alcohols") << QStringLiteral("1987") << QStringLiteral("Alcohols, n.o.s.")
                                       << QStringList{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")};
        // Two table rows with packing group III: still one row for the group.
        QTest::newRow("1757 duplicate group") << QStringLiteral("1757") << QStringLiteral("Chromic fluoride, solution")
                                              << QStringList{QStringLiteral("II"), QStringLiteral("III")};
    }
    void oneRowPerPackingGroup()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, groups);
        // Pairs each table prefix with its mode number for the lookup: IATA with 1, IMO with 2,
        // CFR with 3.
        for (const auto& [prefix, mode] : {std::pair{QStringLiteral("IATA"), 1}, std::pair{QStringLiteral("IMO"), 2},
                                           std::pair{QStringLiteral("CFR"), 3}}) {
            QStringList found;
            // Other entries sharing the number are filtered out by exact name. Only the packing
            // groups of the matching entry are collected.
            for (const QVariantList& row : lookup(prefix, mode, number))
                if (row[2].toString() == name)
                    found.append(row[4].toString());
            // A list compare fails on a repeated group, so for 1757 it proves the doubled III
            // collapses to one row in every mode.
            QCOMPARE(found, groups);
        }
    }

    void forbiddenByAirHasNoAirRows()
    {
        // Acetone cyanohydrin, stabilized: forbidden on both aircraft.
        const int id = scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE IDNumber = 'UN1541'")).toInt();
        // scalar gives an invalid QVariant when no row matches, whose toInt is 0, so id > 0 proves
        // the entry exists.
        QVERIFY(id > 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM IATA_PackingGroup WHERE DGRegID = ?"), {id}).toInt(), 0);
        // The air list still shows it, so that choosing it can be refused with the reason.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM IATADG WHERE ID = ?"), {id}).toInt(), 1);
        // The lookup's WHERE needs a transport-mode row for mode 1, and it finds none for this
        // entry. The entry is therefore absent from the lookup even though IATADG lists it.
        QVERIFY(lookup(QStringLiteral("IATA"), 1, QStringLiteral("1541")).isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM CFRDG WHERE ID = ?"), {id}).toInt(), 1);
        // Acetaldehyde: forbidden on passenger aircraft only, no exceptions: a cargo row alone.
        QSqlQuery types = m_db->exec(QStringLiteral("SELECT TransportTypeID FROM IATA_PackingGroup PG JOIN DGRegs D "
                                                    "ON D.ID = PG.DGRegID WHERE D.IDNumber = 'UN1089'"));
        // Only TransportTypeID 3 may appear, so no passenger row exists for acetaldehyde.
        QList<int> found;
        while (types.next())
            found.append(types.value(0).toInt());
        QCOMPARE(found, QList<int>{3});
    }

    // A "No limit" quantity is stored as -1 in MaxQtyPerPackage. MIN over the aircraft types above
    // 1 is therefore -1 when such a row is present.
    void noLimitAndUnknownQuantities()
    {
        // Batteries, wet, non-spillable: "No limit" on both aircraft.
        QCOMPARE(scalar(QStringLiteral("SELECT MIN(MaxQtyPerPackage) FROM IATA_PackingGroup PG JOIN DGRegs D "
                                       "ON D.ID = PG.DGRegID WHERE D.IDNumber = 'UN2800' AND TransportTypeID > 1"))
                     .toDouble(),
                 -1.0);
        // "See A105": no figure; the text is kept.
        QSqlQuery query = m_db->exec(QStringLiteral("SELECT MaxQtyPerPackage, QuantityText FROM IATA_PackingGroup PG "
                                                    "JOIN DGRegs D ON D.ID = PG.DGRegID WHERE D.IDNumber = 'UN3363' "
                                                    "AND TransportTypeID = 2"));
        QVERIFY(query.next());
        // An unparsed quantity keeps a NULL maximum, so a null check separates it from a real 0
        // and from the -1 of "No limit".
        QVERIFY(query.value(0).isNull());
        QCOMPARE(query.value(1).toString(), QStringLiteral("See A105"));
    }

    // Each row gives the text, whether parseAirQuantity should read it, and the maximum and unit
    // it should yield. "30 kg gross" yields unit "kg G". "50 mL or 50 g" keeps only the first
    // figure. Both spellings of no limit yield -1 with no unit.
    void airQuantityTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("unit");
        QTest::newRow("litres") << "5 L" << true << 5.0 << "L";
        QTest::newRow("no limit") << "No limit" << true << -1.0 << "";
        QTest::newRow("No Limit") << "No Limit" << true << -1.0 << "";
        QTest::newRow("gross") << "30 kg gross" << true << 30.0 << "kg G";
        QTest::newRow("first of two") << "50 mL or 50 g" << true << 50.0 << "mL";
        QTest::newRow("fraction") << "0.5 L" << true << 0.5 << "L";
        QTest::newRow("see provision") << "See A105" << false << 0.0 << "";
        // More digits than a double holds: unknown, not an infinite limit every quantity passes.
        QTest::newRow("beyond every number") << QString(400, QLatin1Char('9')) + " kg" << false << 0.0 << "";
    }
    // The maximum and unit are compared only for readable texts; for unreadable ones only known is
    // checked.
    void airQuantityTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, known);
        QFETCH(double, maximum);
        QFETCH(QString, unit);
        const refdata::AirQuantity quantity = refdata::parseAirQuantity(text);
        QCOMPARE(quantity.known, known);
        if (known) {
            QCOMPARE(quantity.maximum, maximum);
            QCOMPARE(quantity.unit, unit);
        }
    }

    // Every table row with an ID number is found under road with its number,
    // name, class and group; under air exactly when an aircraft limit allows it
    // and the row is not for US transport only;
    // NOS exactly where the row carries the symbol G.
    void everyTableRowIsFound()
    {
        const QList<QJsonObject> rows = hmtRows(m_shipped);
        QVERIFY(rows.size() > 3000);
        // Both statements are prepared once on the shared database and rebound for each of the
        // 3000-odd rows. finish() after each read releases the result before the next exec.
        QSqlQuery road(m_db->database());
        QVERIFY(road.prepare(QStringLiteral(
            "SELECT A.NOS FROM CFRDG A JOIN DGRegs D ON D.ID = A.ID JOIN CFR_PackingGroup C ON C.DGRegID = A.ID "
            "WHERE D.IDNumber = ? AND A.PSN = ? AND A.DGClass = ? AND C.PackingGroup = ?")));
        QSqlQuery air(m_db->database());
        QVERIFY(air.prepare(QStringLiteral(
            "SELECT COUNT(*) FROM IATADG A JOIN DGRegs D ON D.ID = A.ID JOIN IATA_PackingGroup C ON C.DGRegID = A.ID "
            "WHERE D.IDNumber = ? AND A.PSN = ? AND C.PackingGroup = ? AND C.TransportTypeID IN (2, 3) "
            "AND (instr(IFNULL(D.Symbols, ''), 'D') > 0) = ?")));
        QSet<QString> nosEntries;
        int checked = 0;
        for (const QJsonObject& row : rows) {
            const QString id = row.value(u"idNumber").toString();
            // Rows without an ID number are neither looked up nor counted in checked.
            if (id.isEmpty())
                continue;
            // The name with the table's marks mended, the combustible liquid's class as a line holds it.
            const QString psn = refdata::NormalisedTableText(row.value(u"properShippingName").toString());
            // A missing group or class is stored as an empty text, not NULL.
            const QString group = row.value(u"packingGroup").toString() + QStringLiteral("");
            const QString hazardClass = row.value(u"hazardClass").toString() + QStringLiteral("");
            road.bindValue(0, id);
            road.bindValue(1, psn);
            // The class is compared in its stored form, as StoredHazardClass gives it.
            road.bindValue(2, refdata::StoredHazardClass(hazardClass));
            road.bindValue(3, group);
            QVERIFY(road.exec());
            QVERIFY2(road.next(), qPrintable(id + QLatin1Char(' ') + psn));
            // The G symbol marks an n.o.s. entry. The QSet holds number and name joined by '|', so
            // an entry repeated over several groups counts once.
            const bool nos = row.value(u"symbols").toArray().contains(QJsonValue(QStringLiteral("G")));
            if (nos)
                nosEntries.insert(id + QLatin1Char('|') + psn);
            if (nos)
                QVERIFY2(road.value(0).toInt() != 0, qPrintable(id + QLatin1Char(' ') + psn));
            road.finish();
            const QJsonObject limits = row.value(u"quantityLimitations").toObject();
            // NA numbers, domestic rows and combustible liquids are US transport only.
            const bool usOnly = id.startsWith(u"NA") || row.value(u"symbols").toArray().contains(QJsonValue(QStringLiteral("D")))
                || hazardClass == u"Comb liq";
            // A missing aircraft column gives an empty text, which is not "Forbidden" and so
            // counts as allowed.
            const bool allowed = !usOnly
                && (limits.value(u"passengerAircraftRail").toString() != u"Forbidden"
                    || limits.value(u"cargoAircraftOnly").toString() != u"Forbidden");
            air.bindValue(0, id);
            air.bindValue(1, psn);
            air.bindValue(2, group);
            air.bindValue(3, row.value(u"symbols").toArray().contains(QJsonValue(QStringLiteral("D"))) ? 1 : 0);
            QVERIFY(air.exec() && air.next());
            // Checks both directions: an air row exists exactly when allowed is true.
            QVERIFY2((air.value(0).toInt() > 0) == allowed, qPrintable(id + QLatin1Char(' ') + psn));
            air.finish();
            ++checked;
        }
        // Pins the shipped table file: exactly 3003 rows with an ID number were checked.
        QCOMPARE(checked, 3003);
        // The number of DGRegs rows flagged NOS must equal the number of distinct G entries, so no
        // other entry is flagged.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE NOS <> 0")).toInt(), int(nosEntries.size()));
        QCOMPARE(scalar(QStringLiteral("SELECT NOS FROM IMODG WHERE UN_Number = '3511'")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT NOS FROM IATADG WHERE UN_Number = '1090'")).toInt(), 0);
    }

    void everyErgNumberHasItsGuide()
    {
        QFile index(m_shipped + QStringLiteral("/erg/index.csv"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QSet<QString> numbers;
        const QList<QByteArray> lines = index.readAll().split('\n');
        // Starts at 1 to skip the header line, and takes the first four bytes of each line as the
        // UN number.
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty())
                numbers.insert(QString::fromUtf8(lines[i].left(4)));
        QCOMPARE(numbers.size(), 1983);
        QSqlQuery byIndex(m_db->database());
        // Each indexed number must reach a guide with at least one detail section whose text is
        // longer than 20 characters.
        QVERIFY(byIndex.prepare(QStringLiteral(
            "SELECT COUNT(*) FROM ERG_Index I JOIN ERF E ON E.ID = I.ERF_ID WHERE I.UN_Number = ? "
            "AND EXISTS (SELECT 1 FROM ERF_Detail D WHERE D.ID = E.ID AND LENGTH(D.BodyText) > 20)")));
        QSqlQuery entries(m_db->database());
        // Counts the entries with this UN number, and those whose ERInfo guide has such a text.
        // For a number without entries COUNT is 0 and SUM is NULL, whose toInt is also 0, so the
        // equality still holds.
        QVERIFY(entries.prepare(QStringLiteral(
            "SELECT COUNT(*), SUM(CASE WHEN EXISTS (SELECT 1 FROM ERF_Detail D WHERE D.ID = R.ERInfo "
            "AND LENGTH(D.BodyText) > 20) THEN 1 ELSE 0 END) FROM DGRegs R WHERE R.UN_Number = ?")));
        int withEntries = 0;
        for (const QString& number : numbers) {
            byIndex.bindValue(0, number);
            QVERIFY(byIndex.exec() && byIndex.next());
            QVERIFY2(byIndex.value(0).toInt() > 0, qPrintable(number));
            byIndex.finish();
            entries.bindValue(0, number);
            QVERIFY(entries.exec() && entries.next());
            // Equality means every entry carrying the number links to a guide with text.
            QCOMPARE(entries.value(1).toInt(), entries.value(0).toInt());
            withEntries += entries.value(0).toInt() > 0 ? 1 : 0;
            entries.finish();
        }
        // More than 1900 of the 1983 index numbers must also appear as entries.
        QVERIFY(withEntries > 1900);
        // The form of guide 127 in the guide's order, with its headings.
        QSqlQuery form = m_db->exec(QStringLiteral(
            "SELECT HeadingOrder, Heading, Subheading, BodyText FROM ERF_Detail WHERE ID = 127 ORDER BY HeadingOrder"));
        QStringList headings;
        while (form.next())
            headings.append(form.value(1).toString() + QLatin1Char('/') + form.value(2).toString());
        QCOMPARE(headings.size(), 8);
        QCOMPARE(headings.first(), QStringLiteral("POTENTIAL HAZARDS/FIRE OR EXPLOSION"));
        QCOMPARE(headings.last(), QStringLiteral("EMERGENCY RESPONSE/FIRST AID"));
    }

    void vesselSegregationTables()
    {
        // Reads from the ID 0 table only; the classes are passed as text, so "1.5" and "8" are
        // compared as strings.
        auto segregation = [&](const char* a, const char* b) {
            return scalar(QStringLiteral("SELECT SegregationNo FROM IMO_Segregation WHERE ID = 0 AND Class1 = ? AND Class2 = ?"),
                          {QString::fromLatin1(a), QString::fromLatin1(b)});
        };
        QCOMPARE(segregation("1.5", "8").toInt(), 4);   // a group row stands for each of its divisions
        QCOMPARE(segregation("1.6", "4.1").toInt(), 3);
        QCOMPARE(segregation("3", "4.3").toInt(), 1);
        QCOMPARE(segregation("9", "3").toInt(), 0);      // X: no general requirement
        // A self-join pairs each class pair with its reverse; a count of 0 means every table ID is
        // symmetric.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM IMO_Segregation A JOIN IMO_Segregation B ON A.ID = B.ID "
                                       "AND A.Class1 = B.Class2 AND A.Class2 = B.Class1 "
                                       "WHERE A.SegregationNo <> B.SegregationNo"))
                     .toInt(),
                 0);
        // Counts distinct first classes over all table IDs together, which must be exactly 20.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(DISTINCT Class1) FROM IMO_Segregation")).toInt(), 20);
        QSqlQuery pair = m_db->exec(QStringLiteral(
            "SELECT SegregationNo, Note FROM IMO_ExplosivesSegregation WHERE CompatibilityGroup1 = 'C' AND CompatibilityGroup2 = ?"),
            {QStringLiteral("D")});
        QVERIFY(pair.next());
        // Compatibility groups C and D need segregation 0 but carry note 6; A with B needs 1.
        QCOMPARE(pair.value(0).toInt(), 0);
        QCOMPARE(pair.value(1).toInt(), 6);
        QCOMPARE(scalar(QStringLiteral("SELECT SegregationNo FROM IMO_ExplosivesSegregation WHERE CompatibilityGroup1 = 'A' "
                                       "AND CompatibilityGroup2 = 'B'")).toInt(), 1);
    }

    void packagingsAndLabels()
    {
        QSqlQuery box = m_db->exec(QStringLiteral("SELECT PackageTypeSingular, PackageTypePlural FROM PackagingOuters "
                                                  "WHERE Identifier = ?"), {QStringLiteral("4G")});
        QVERIFY(box.next());
        QCOMPARE(box.value(0).toString(), QStringLiteral("Fiberboard box"));
        QCOMPARE(box.value(1).toString(), QStringLiteral("Fiberboard boxes"));
        // The outer packagings table must hold exactly 59 rows.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM PackagingOuters")).toInt(), 59);
        // Hydrogen fluoride, anhydrous: the malformed label code is split into its two labels.
        QSqlQuery labels = m_db->exec(QStringLiteral("SELECT LabelIdentifier FROM DGregHazardLabel L JOIN DGRegs D "
                                                     "ON D.ID = L.DGRegID WHERE D.IDNumber = 'UN1052' AND TransportModeID = 3 "
                                                     "ORDER BY SortOrder"));
        QStringList codes;
        while (labels.next())
            codes.append(labels.value(0).toString());
        // The list is read by SortOrder, so 8 must come before 6.1 for the split code.
        QCOMPARE(codes, (QStringList{QStringLiteral("8"), QStringLiteral("6.1")}));
        // A medium label text longer than 500 characters shows that label content is stored, not
        // just an identifier.
        QVERIFY(scalar(QStringLiteral("SELECT LENGTH(MediumLabel) FROM HazardLabels WHERE Identifier = '3'")).toInt() > 500);
        // Subsidiary risks as one text: Methanol (international) class 3 with 6.1;
        // Hydrogen fluoride gets the 6.1 its malformed label code hid.
        const int methanol = scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE IDNumber = 'UN1230' AND Symbols LIKE '%I%'")).toInt();
        QCOMPARE(refdata::GetIATA_SubrisksCSV(*m_db, methanol), QStringLiteral("6.1"));
        // The group arguments are passed exactly as shown: " II" with a leading space for CFR, and
        // "III" for IMO, whose call returns an empty QString.
        QCOMPARE(refdata::GetCFR_SubrisksCSV(*m_db, methanol, QStringLiteral(" II")), QStringLiteral("6.1"));
        QCOMPARE(refdata::GetIMO_SubrisksCSV(*m_db, methanol, QStringLiteral("III")), QString());
        const int acrylonitrile = scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE IDNumber = 'UN1093'")).toInt();
        QVERIFY(acrylonitrile > 0);
        QCOMPARE(refdata::GetIATA_SubrisksCSV(*m_db, acrylonitrile), QStringLiteral("6.1"));
        // Heading order 1 of guide 127 must give the subheading that was checked first in that
        // guide's form.
        QCOMPARE(refdata::GetERF_Subheading(*m_db, 127, 1), QStringLiteral("FIRE OR EXPLOSION"));
        QCOMPARE(scalar(QStringLiteral("SELECT S.Subrisks FROM IATA_SubrisksCSV S JOIN DGRegs D ON D.ID = S.DGRegID "
                                       "WHERE D.IDNumber = 'UN1052'")).toString(),
                 QStringLiteral("6.1"));
    }

    // A file that breaks the import leaves the data as it was.
    void brokenFolderLeavesOldData_data()
    {
        // ruleError tells whether a RuleError or a DatabaseError is expected; named must appear in
        // the RuleError message, where an empty text always matches.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ruleError");
        QTest::addColumn<QString>("named");   // what the message must name
        // An empty content means: keep the copied hmt.jsonl but break one of its lines.
        QTest::newRow("malformed table line") << "hmt.jsonl" << QByteArray() << true << QString();
        QTest::newRow("index names a missing guide") << "erg/index.csv"
                                                     << QByteArray("un_number,guide,material_name,tih\n1090,999,Acetone,\n")
                                                     << true << QString();
        QTest::newRow("unterminated quote") << "packagings.csv" << QByteArray("code,kind\n\"4G,box\n") << true << QString();
        QTest::newRow("unknown table column") << "DGRegs.csv" << QByteArray("ID,Colour\n1,red\n") << true << QString();
        // The content "-" means: delete the file. A missing file is expected to raise a
        // DatabaseError, not a RuleError.
        QTest::newRow("missing file") << "special-provisions.json" << QByteArray("-") << false << QString();
        QTest::newRow("main table file with its header only")
            << "DGRegs.csv" << QByteArray("ID,UN_Number,IDNumber,PSN,DGClass\n") << true << "DGRegs.csv holds no rows";
        QTest::newRow("Latin-1 text in a table file")
            << "packagings.csv" << QByteArray("code,kind\n4G,Kiste f\xfcr\n") << true << "packagings.csv, line 2, column 11";
        QTest::newRow("NUL byte in the entries")
            << "hmt.jsonl" << QByteArray("{\"idNumber\":\"UN1090\"}\n{\"idNumber\":\"UN1\x00\"}\n", 42) << true
            << "hmt.jsonl, line 2, column 17";
        QTest::newRow("control character escaped in JSON")
            << "special-provisions.json" << QByteArray("{\"A1\": \"ring \\u0007 bell\"}") << true << "U+0007";
    }
    void brokenFolderLeavesOldData()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, ruleError);
        QFETCH(QString, named);
        // Each data row works on its own writable copy of the shipped folder, so the shipped files
        // themselves stay unchanged.
        QTemporaryDir folder;
        copyTree(m_shipped, folder.path());
        const QString path = folder.filePath(file);
        if (content.isEmpty()) {
            QFile original(path);
            QVERIFY(original.open(QIODevice::ReadOnly));
            QList<QByteArray> lines = original.readAll().split('\n');
            original.close();
            // Index 1500 is the 1501st line, which exists because the file holds more than 3000
            // rows.
            lines[1500] = "{\"idNumber\":\"UN1234\", broken";
            test::writeTestFile(path, lines.join('\n'));
        } else if (content == "-") {
            QVERIFY(QFile::remove(path));
        } else {
            test::writeTestFile(path, content);
        }
        const auto before = refdata::referenceCounts(*m_db);
        // Stays false if the import returns normally, and the check after the catches then fails.
        bool threw = false;
        try {
            refdata::importReferenceData(*m_db, folder.path());
        } catch (const RuleError& error) {
            threw = true;
            QVERIFY(ruleError);
            QVERIFY2(error.message().contains(named), qPrintable(error.message()));
        } catch (const DatabaseError&) {
            threw = true;
            QVERIFY(!ruleError);
        }
        QVERIFY(threw);
        // After the throw no transaction may be left open on the shared connection.
        QCOMPARE(m_db->transactionDepth(), 0);
        // The counts taken before must match exactly, and the edition must still be the shipped
        // one.
        QVERIFY(refdata::referenceCounts(*m_db) == before);
        QCOMPARE(refdata::referenceEdition(*m_db), QStringLiteral("49 CFR 172.101 (2026-06-01), ERG 2024"));
    }

    // A folder of table files only: the tables it names, the others emptied.
    void csvFolderReplacesTheData()
    {
        QTemporaryDir folder;
        // Only these table files are given; the import must empty the tables for which no file
        // exists.
        test::writeTestFile(folder.filePath(QStringLiteral("ReferenceInfo.csv")),
                            "KeyName,KeyValue\nEdition,Licensed air data 2027\n");
        test::writeTestFile(folder.filePath(QStringLiteral("DGRegs.csv")),
                            "ID,UN_Number,IDNumber,PSN,Description,DGClass,ERInfo,NOS\n"
                            "7,1090,UN1090,ACETONE,,3,,0\n8,1993,UN1993,\"Flammable liquid, n.o.s.\",,3,,1\n");
        test::writeTestFile(folder.filePath(QStringLiteral("DGRegTransportMode.csv")),
                            "DGRegID,TransportModeID\n7,1\n8,1\n8,3\n");
        test::writeTestFile(folder.filePath(QStringLiteral("IATA_PackingGroup.csv")),
                            "DGRegID,PackingGroup,TransportTypeID,PI_Identifier,MaxQtyPerPackage,UnitOfMeasure\n"
                            "7,II,2,353,5,L\n7,II,3,364,60,L\n");
        // The lower-case file name still fills IATA_PackingInstructions, as the later join shows.
        // The quoted field keeps its newline and comma.
        test::writeTestFile(folder.filePath(QStringLiteral("iata_packinginstructions.csv")),
                            "Identifier,Instructions\n353,\"Packing instruction 353\nline two, with a comma\"\n");
        // A file that is no table of the database is left alone.
        test::writeTestFile(folder.filePath(QStringLiteral("notes.csv")), "anything\n1\n");

        QTemporaryDir dbFolder;
        auto db = openReference(dbFolder.filePath(QStringLiteral("Vantrel.sqlite")));
        // The shipped data is imported first, so that the folder import must replace filled tables
        // rather than fill empty ones.
        refdata::importReferenceData(*db, m_shipped);
        const refdata::ImportSummary summary = refdata::importReferenceData(*db, folder.path());
        QCOMPARE(summary.edition, QStringLiteral("Licensed air data 2027"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs")).toInt(), 2);
        // ERF is emptied because the folder holds no file for it.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ERF")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("SELECT PSN FROM IATADG WHERE NOS = 1")).toString(),
                 QStringLiteral("Flammable liquid, n.o.s."));
        // Only ID 8 has transport mode 3 in DGRegTransportMode.csv, so CFRDG lists a single entry.
        QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CFRDG")).toInt(), 1);
        QCOMPARE(db->scalar(QStringLiteral("SELECT PI.Instructions FROM IATA_PackingInstructions PI JOIN IATA_PackingGroup "
                                           "PG ON PI.Identifier = PG.PI_Identifier WHERE PG.TransportTypeID = 2"))
                     .toString(),
                 QStringLiteral("Packing instruction 353\nline two, with a comma"));
        // The empty ERInfo field of ID 7 is stored as NULL.
        QVERIFY(db->scalar(QStringLiteral("SELECT ERInfo FROM DGRegs WHERE ID = 7")).isNull());
    }

    // A folder whose import would leave no dangerous goods entries is refused:
    // the next start would take the empty table for missing data and import
    // the shipped data over what was imported.
    void importWithoutEntriesIsRefused()
    {
        QTemporaryDir folder;
        // A single segregation file: valid on its own, but the import would leave DGRegs empty.
        test::writeTestFile(folder.filePath(QStringLiteral("IATA_Segregation.csv")), "DGClass,Disallowed\n3,_5.1_\n");
        const auto before = refdata::referenceCounts(*m_db);
        try {
            refdata::importReferenceData(*m_db, folder.path());
            QFAIL("an import without entries was accepted");
        } catch (const RuleError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("DGRegs")), qPrintable(error.message()));
        }
        // The refused import changes no counts, so m_db stays full for the slots after it.
        QVERIFY(refdata::referenceCounts(*m_db) == before);
        // false shows that m_db is not seen as empty, so the shipped data would not be imported
        // over it.
        QVERIFY(!refdata::importShippedDataIfEmpty(*m_db));
    }

    void dataText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");   // empty: accepted
        QTest::newRow("accents, tab, CR LF, byte order mark")
            << QByteArray("\xef\xbb\xbfna\xc3\xafve\tx\r\n\xe2\x82\xac \xf0\x9f\x98\x80\n") << QString();
        // The literal is split after the hex escape so that "e" is not read as a further hex
        // digit; the same holds for "b" in the overlong row.
        QTest::newRow("byte that starts no character") << QByteArray("ab\ncd\xff" "e") << "t.csv, line 2, column 3";
        QTest::newRow("overlong form") << QByteArray("a\xc0\xaf" "b") << "t.csv, line 1, column 2";
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << "t.csv, line 1, column 1";
        QTest::newRow("cut short at the end") << QByteArray("x\n\n\xe2\x82") << "t.csv, line 3, column 1";
        QTest::newRow("missing continuation byte") << QByteArray("\xe2(\xa1") << "t.csv, line 1, column 1";
        QTest::newRow("NUL") << QByteArray("a,b\n1,\x00\n", 8) << "t.csv, line 2, column 3";
        // Control characters are named by their code point, not by their position.
        QTest::newRow("escape character") << QByteArray("\x1b[1m") << "U+001B";
        QTest::newRow("DEL") << QByteArray("ab\x7f") << "U+007F";
        QTest::newRow("C1 control (NEL)") << QByteArray("\xc2\x85") << "U+0085";
    }
    void dataText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        try {
            const QString text = refdata::decodeDataText(bytes, QStringLiteral("t.csv"));
            QVERIFY2(refusal.isEmpty(), "refused text was accepted");
            // Accepted bytes must decode to exactly what QString::fromUtf8 gives for the same
            // bytes.
            QCOMPARE(text, QString::fromUtf8(bytes));
        } catch (const RuleError& error) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(error.message()));
            QVERIFY2(error.message().contains(refusal), qPrintable(error.message()));
        }
    }

    // Table files beside the public data replace just their tables.
    void csvFilesOnTopOfThePublicData()
    {
        QTemporaryDir folder;
        // The shipped tree is copied with one extra table file placed beside it.
        copyTree(m_shipped, folder.path());
        test::writeTestFile(folder.filePath(QStringLiteral("IATA_Segregation.csv")), "DGClass,Disallowed\n3,_5.1_\n");
        QTemporaryDir dbFolder;
        auto db = openReference(dbFolder.filePath(QStringLiteral("Vantrel.sqlite")));
        const refdata::ImportSummary summary = refdata::importReferenceData(*db, folder.path());
        // The edition stays the shipped one, since this folder holds no ReferenceInfo.csv.
        QCOMPARE(summary.edition, QStringLiteral("49 CFR 172.101 (2026-06-01), ERG 2024"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT Disallowed FROM IATA_Segregation WHERE DGClass = '3'")).toString(),
                 QStringLiteral("_5.1_"));
        // More than 2400 entries show the shipped DGRegs were imported, not emptied as in a folder
        // of table files only.
        QVERIFY(db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs")).toInt() > 2400);
    }

    void csvText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("lastRow");
        QTest::addColumn<int>("rows");
        // The byte order mark must not reach the first header name, and CR LF must end rows like
        // LF.
        QTest::newRow("CR LF, byte order mark")
            << QStringLiteral("\uFEFFa,b\r\n1,2\r\n3,4\r\n") << QStringList{"a", "b"} << QStringList{"3", "4"} << 2;
        // Doubled quotes inside a quoted field become one quote, and a quoted comma stays in the
        // field. A last row without a line end and an empty quoted field still count.
        QTest::newRow("quotes, no final line end")
            << QStringLiteral("a,b\n\"x \"\"y\"\",z\",\"\"") << QStringList{"a", "b"} << QStringList{"x \"y\",z", ""} << 1;
        // Blank lines, including those at the end, give no rows.
        QTest::newRow("blank lines") << QStringLiteral("a\n\n1\n\n") << QStringList{"a"} << QStringList{"1"} << 1;
    }
    void csvText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, header);
        QFETCH(QStringList, lastRow);
        QFETCH(int, rows);
        const refdata::CsvTable table = refdata::parseCsv(text, QStringLiteral("t.csv"));
        QCOMPARE(table.header, header);
        QCOMPARE(int(table.rows.size()), rows);
        // back() is safe here because every data row expects at least one row.
        QCOMPARE(table.rows.back(), lastRow);
        // A row with fewer fields than the header, and an empty text, must both be refused with a
        // RuleError.
        QVERIFY_THROWS_EXCEPTION(RuleError, refdata::parseCsv(QStringLiteral("a,b\n1\n"), QStringLiteral("t.csv")));
        QVERIFY_THROWS_EXCEPTION(RuleError, refdata::parseCsv(QString(), QStringLiteral("t.csv")));
    }

    void folderWithoutData()
    {
        QTemporaryDir folder;
        test::writeTestFile(folder.filePath(QStringLiteral("readme.txt")), "nothing");
        // A folder that holds no data file is refused with a RuleError, while a folder that does
        // not exist gives a DatabaseError.
        QVERIFY_THROWS_EXCEPTION(RuleError, refdata::importReferenceData(*m_db, folder.path()));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, refdata::importReferenceData(*m_db, folder.filePath(QStringLiteral("none"))));
        // Neither failed import may have emptied the shared data.
        QVERIFY(!refdata::referenceDataIsEmpty(*m_db));
    }

    void shippedDataOnlyWhenEmpty()
    {
        // The shared database is already filled, so nothing is imported and false is returned.
        QVERIFY(!refdata::importShippedDataIfEmpty(*m_db));
        QTemporaryDir dbFolder;
        auto db = openReference(dbFolder.filePath(QStringLiteral("Vantrel.sqlite")));
        // A new empty file gets the shipped data, shown by true and by the tables no longer being
        // empty.
        QVERIFY(refdata::importShippedDataIfEmpty(*db));
        QVERIFY(!refdata::referenceDataIsEmpty(*db));
    }
};

VANTREL_TEST(TestReferenceImport)
#include "tst_reference_import.moc"
