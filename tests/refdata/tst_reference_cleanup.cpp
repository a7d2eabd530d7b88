// What the import mends in the public table and how it keeps each mode to
// the entries it may carry: names without the table's stray blanks, with
// "n.o.s." and "m³"; entries of US transport only kept off the ocean list;
// the combustible liquid's class in a form a road line holds; an entry
// without a class left without one; and the marine pollutant list.

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration_settings.h"
#include "core/hub/dg_lookup.h"
#include "core/ocean/ocean_dg_search.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "core/refdata/hazard_class.h"
#include "core/refdata/marine_pollutants.h"
#include "core/refdata/reference_importer.h"
#include "core/refdata/table_text.h"
#include "core/road/road_declaration.h"
#include "core/road/road_entry.h"
#include "core/security/dg_user.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QFile>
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

// Each call raises the counter, so the connections are named cleanup_test_1, cleanup_test_2 and so
// on; the shared database from initTestCase and the one opened in marinePollutantListImport are
// both held at once under different names.
std::unique_ptr<data::Connection> openCleanUpDatabase(const QString& file)
{
    static int counter = 0;
    data::ConnectionSettings settings;
    settings.databaseName = file;
    return std::make_unique<data::Connection>(QStringLiteral("cleanup_test_%1").arg(++counter), settings);
}

// The proper shipping names of the shipped table's rows with an ID number, as the source writes them.
QSet<QString> shippedTableNames(const QString& folder)
{
    QSet<QString> names;
    // A missing or unreadable file gives an empty set, which the size check in initTestCase then
    // rejects.
    QFile file(folder + QStringLiteral("/hmt.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    // Each line is parsed on its own as one JSON object. The empty piece after a final newline
    // parses to an empty object with no idNumber, so it is skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        // The name is kept as the source writes it, before any mending. This lets tableText find
        // the unmended source form in the set.
        if (!row.value(u"idNumber").toString().isEmpty())
            names.insert(row.value(u"properShippingName").toString());
    }
    return names;
}

// The letters and figures of a text: what the mending must not change.
QString wordsOf(QString text)
{
    // The superscript three becomes '3' before stripping. For example, "ml/m 3" in the source and
    // "ml/m³" after mending both reduce to "mlm3".
    text.replace(QChar(0x00B3), QLatin1Char('3'));
    // Only ASCII letters and digits stay. "Adsorbed gas, n.o.s" and "Adsorbed gas, n.o.s." both
    // become "Adsorbedgasnos", so blanks and punctuation never count in a comparison.
    text.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return text;
}

} // namespace

// initTestCase imports the shipped reference data once into m_db, and most slots only read it.
// marinePollutantListImport changes the marine pollutant list, so it works on a database of its
// own. The road declaration slot writes its lines to the customer database of a test installation.
class TestReferenceCleanUp : public QObject {
    Q_OBJECT

private:
    // The temporary folder holds the shared database file. m_db is declared after it, so it is
    // destroyed first, before the folder is removed.
    QTemporaryDir m_dir;
    // The shipped reference folder, imported here and again in marinePollutantListImport.
    QString m_shipped;
    // The source names of the rows with an ID number, unmended.
    QSet<QString> m_names;
    std::unique_ptr<data::Connection> m_db;

    // Callers check that the result is above 0. toInt on a QVariant that holds no number gives 0.
    int entryId(const QString& idNumber, const QString& psn)
    {
        return m_db->scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE IDNumber = ? AND PSN = ?"), {idNumber, psn}).toInt();
    }

    // Returns the distinct MARPOL identifiers of every ocean packing-group row whose entry has
    // this ID number, sorted. A single item means all those rows agree, and an empty list means no
    // ocean row joins such an entry.
    QStringList oceanCodes(data::Connection& db, const QString& idNumber)
    {
        QSqlQuery query = db.exec(QStringLiteral("SELECT DISTINCT B.MarpolIdentifier FROM IMO_PackingGroup B JOIN DGRegs D "
                                                 "ON D.ID = B.DGRegID WHERE D.IDNumber = ? ORDER BY 1"),
                                  {idNumber});
        QStringList codes;
        while (query.next())
            codes << query.value(0).toString();
        return codes;
    }

private Q_SLOTS:
    // The steps run in this order because every later check needs a valid folder, the shipped
    // folder found, its names read and the import finished before the first slot reads m_db.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_shipped = refdata::shippedReferenceFolder();
        QVERIFY(!m_shipped.isEmpty());
        m_names = shippedTableNames(m_shipped);
        // More than 2000 names shows the source file was found and read in full, not only opened.
        QVERIFY(m_names.size() > 2000);
        m_db = openCleanUpDatabase(m_dir.filePath(QStringLiteral("Vantrel.sqlite")));
        refdata::importReferenceData(*m_db, m_shipped);
    }

    // Rows marked tableName are names of the shipped table: the import must store their mended
    // form and never the source form. The other rows exercise NormalisedTableText alone.
    void tableText_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("tableName");   // a name of the shipped table: the imported entry carries the stored form
        QTest::newRow("blank before a comma")
            << "Urea nitrate , dry or wetted with less than 20 percent water, by mass"
            << "Urea nitrate, dry or wetted with less than 20 percent water, by mass" << true;
        QTest::newRow("blank before a comma, figures kept") << "Dibromodifluoromethane , R12B2"
                                                             << "Dibromodifluoromethane, R12B2" << true;
        QTest::newRow("blanks inside parentheses") << "Aminophenols ( o-; m-; p- )" << "Aminophenols (o-; m-; p-)" << true;
        QTest::newRow("dangling semicolon and blanks") << "Nitroanilines ( o-; m-; p-; )" << "Nitroanilines (o-; m-; p-)"
                                                        << true;
        QTest::newRow("dangling semicolon") << "Phenylenediamines (o-; m-; p-;)" << "Phenylenediamines (o-; m-; p-)" << true;
        // A forbidden row of the table: no entry is made of it.
        QTest::newRow("blank before the closing parenthesis") << "1-Bromo-3-nitrobenzene (unstable at 56 degrees C )"
                                                               << "1-Bromo-3-nitrobenzene (unstable at 56 degrees C)" << false;
        QTest::newRow("figures in parentheses") << "Smokeless powder for small arms ( 100 pounds or less )"
                                                << "Smokeless powder for small arms (100 pounds or less)" << true;
        QTest::newRow("comma ending the name") << "Lighters , non-pressurized, containing flammable liquid,"
                                               << "Lighters, non-pressurized, containing flammable liquid" << true;
        // The blank between "m" and "3" goes, and the "3" becomes a superscript three.
        QTest::newRow("ml/m 3") << "Toxic by inhalation liquid, n.o.s. with an LC50 lower than or equal to 1000 ml/m 3 and "
                                   "saturated vapor concentration greater than or equal to 10 LC50"
                                << "Toxic by inhalation liquid, n.o.s. with an LC50 lower than or equal to 1000 ml/m³ and "
                                   "saturated vapor concentration greater than or equal to 10 LC50"
                                << true;
        QTest::newRow("ml/m3") << "Toxic by inhalation liquid, flammable, corrosive, n.o.s. with an LC50 lower than or equal "
                                  "to 200 ml/m3 and saturated vapor concentration greater than or equal to 500 LC50"
                               << "Toxic by inhalation liquid, flammable, corrosive, n.o.s. with an LC50 lower than or equal "
                                  "to 200 ml/m³ and saturated vapor concentration greater than or equal to 500 LC50"
                               << true;
        QTest::newRow("n.o.s at the end") << "Adsorbed gas, n.o.s" << "Adsorbed gas, n.o.s." << true;
        // Only the "n.o.s" that lacks its period gains one; the earlier "n.o.s." keeps its single
        // period.
        QTest::newRow("n.o.s. inside kept, the last mended")
            << "Amines, liquid, corrosive, n.o.s. or Polyamines, liquid, corrosive, n.o.s"
            << "Amines, liquid, corrosive, n.o.s. or Polyamines, liquid, corrosive, n.o.s." << true;
        QTest::newRow("n.o.s. before a semicolon kept")
            << "Arsenic compounds, liquid, n.o.s. inorganic, including arsenates, n.o.s.; arsenites, n.o.s.; arsenic "
               "sulfides, n.o.s.; and organic compounds of arsenic, n.o.s"
            << "Arsenic compounds, liquid, n.o.s. inorganic, including arsenates, n.o.s.; arsenites, n.o.s.; arsenic "
               "sulfides, n.o.s.; and organic compounds of arsenic, n.o.s."
            << true;
        // Names the rules must leave as they are.
        QTest::newRow("a period before figures") << "Phthalic anhydride with more than .05 percent maleic anhydride"
                                                 << "Phthalic anhydride with more than .05 percent maleic anhydride" << true;
        QTest::newRow("isomers in parentheses") << "Aminopyridines (o-; m-; p-)" << "Aminopyridines (o-; m-; p-)" << true;
        QTest::newRow("figures and commas in a chemical name") << "1,2-Dibromobutan-3-one" << "1,2-Dibromobutan-3-one"
                                                                << true;
        QTest::newRow("a list of figures in parentheses") << "Fuel oil (No. 1, 2, 4, 5, or 6)"
                                                          << "Fuel oil (No. 1, 2, 4, 5, or 6)" << true;
        QTest::newRow("a name ending with its period") << "Charcoal briquettes, shell, screenings, wood, etc."
                                                       << "Charcoal briquettes, shell, screenings, wood, etc." << true;
        QTest::newRow("n.o.s. with its period") << "Alcohols, n.o.s." << "Alcohols, n.o.s." << true;
        // Texts beside the names (special provisions) and cases the table does not hold.
        QTest::newRow("n.o.s followed by a comma") << "Pesticide, n.o.s, flammable" << "Pesticide, n.o.s., flammable"
                                                   << false;
        QTest::newRow("n.o.s followed by a blank") << "Chemical kit n.o.s containing" << "Chemical kit n.o.s. containing"
                                                   << false;
        QTest::newRow("capitals") << "ADSORBED GAS, N.O.S" << "ADSORBED GAS, N.O.S." << false;
        // "n.o.sx" is left alone, because the "s" is followed by a letter.
        QTest::newRow("a word ending in nos") << "Thermos, n.o.sx and cosmos" << "Thermos, n.o.sx and cosmos" << false;
        QTest::newRow("cubic units of a provision") << "not less than 360 kg/m 3 (22.1 lb/ft 3 ) for cotton"
                                                    << "not less than 360 kg/m³ (22.1 lb/ft³) for cotton" << false;
        QTest::newRow("a volume") << "a volume of 1 m 3 of substance" << "a volume of 1 m³ of substance" << false;
        // A 3 followed by a digit or a period, or standing apart from "m/", is not turned into the
        // superscript three.
        QTest::newRow("threes that are no exponent") << "Division 3 m30, 3 m 30 and ml/m 3.5"
                                                     << "Division 3 m30, 3 m 30 and ml/m 3.5" << false;
        // Leading and trailing blanks are cut, and a run of blank, tab and no-break space becomes
        // a single blank.
        QTest::newRow("tabs, no-break spaces and doubled blanks") << "  Acetone,\tsolution \u00A0 in  water "
                                                                  << "Acetone, solution in water" << false;
        // The blank after "(" and the one before "," both go, and the rest of the text is kept.
        QTest::newRow("e.g. with a stray blank") << "engines ( e.g. , in automobiles )" << "engines (e.g., in automobiles)"
                                                 << false;
    }
    void tableText()
    {
        QFETCH(QString, source);
        QFETCH(QString, stored);
        QFETCH(bool, tableName);
        QCOMPARE(refdata::NormalisedTableText(source), stored);
        // Mending is idempotent: the stored form is its own mended form. Text mended once is not
        // changed on a second pass.
        QCOMPARE(refdata::NormalisedTableText(stored), stored);   // mending twice changes nothing
        if (!tableName)
            return;
        // A tableName row must really be in the shipped table; otherwise the database checks below
        // would not prove the import mended it.
        QVERIFY2(m_names.contains(source), qPrintable(source));
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE PSN = ?"), {stored}).toInt() > 0);
        // When mending changed nothing, as with "Alcohols, n.o.s.", the source form is the stored
        // form. The zero-count check would then contradict the check above, so it is skipped.
        if (source != stored)
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE PSN = ?"), {source}).toInt(), 0);
    }

    // Over the whole table: no name keeps a mark the rules mend, and every
    // name keeps its letters and figures in their order.
    void everyNameKeepsItsWords()
    {
        // The reduced form of every stored name is collected, so each source name can be looked up
        // by its letters and figures alone.
        QSet<QString> storedWords;
        QSqlQuery query = m_db->exec(QStringLiteral("SELECT PSN FROM DGRegs"));
        int nosNames = 0;
        while (query.next()) {
            const QString psn = query.value(0).toString();
            storedWords.insert(wordsOf(psn));
            // Each mark is one the rules remove: a blank before a comma, semicolon or ")", a blank
            // after "(", a doubled blank, and the two unmended cubic units.
            for (const char* mark : {" ,", " ;", " )", "( ", "  ", "ml/m 3", "ml/m3"})
                QVERIFY2(!psn.contains(QLatin1String(mark)), qPrintable(psn));
            // "n.o.s" that is not followed by a period fails here. A stored "n.o.sx" would fail
            // too, although the mender itself leaves it unchanged.
            QVERIFY2(!QRegularExpression(QStringLiteral("n\\.o\\.s(?!\\.)")).match(psn).hasMatch(), qPrintable(psn));
            QVERIFY2(!psn.endsWith(QLatin1Char(',')) && psn == psn.trimmed(), qPrintable(psn));
            // Counts the stored names that end with "n.o.s.", with the period.
            nosNames += psn.endsWith(QLatin1String("n.o.s.")) ? 1 : 0;
        }
        // The lookup goes by set, so it proves each source name's words survive somewhere. It does
        // not prove a one-to-one match of rows.
        for (const QString& name : m_names)
            QVERIFY2(storedWords.contains(wordsOf(name)), qPrintable(name));
        // The names the table wrote without the period are among them.
        int withoutPeriod = 0;
        // A source name already ending "n.o.s." ends with a period, so it is not counted here.
        for (const QString& name : m_names)
            withoutPeriod += name.trimmed().endsWith(QLatin1String("n.o.s")) ? 1 : 0;
        QVERIFY(withoutPeriod > 100);
        // The stored count must be strictly larger: names that gained the period plus names that
        // already had it.
        QVERIFY(nosNames > withoutPeriod);
    }

    void provisionTextsAreMended()
    {
        // Provision 137 of transport mode 3 is the row that carries the cotton text, the same text
        // as the "cubic units of a provision" row of tableText_data.
        const QString cotton = m_db->scalar(QStringLiteral("SELECT Provision FROM SpecialProvisions WHERE Identifier = '137' "
                                                           "AND TransportModeID = 3"))
                                   .toString();
        QVERIFY2(cotton.contains(QStringLiteral("360 kg/m³ (22.1 lb/ft³) for cotton")), qPrintable(cotton));
        // No provision of any mode may keep a blank after "(", before ")" or before a comma.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SpecialProvisions WHERE Provision LIKE '%( %' "
                                             "OR Provision LIKE '% )%' OR Provision LIKE '% ,%'"))
                     .toInt(),
                 0);
    }

    // NA numbers, rows the table marks domestic and combustible liquids are
    // for US transport: road keeps them, the ocean list and its searches do not.
    void usOnlyEntriesStayOnTheRoad()
    {
        // DomesticOnly marks the entries for US transport; more than 50 shows the flag was
        // actually set by the import.
        const int usOnly = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE DomesticOnly <> 0")).toInt();
        QVERIFY(usOnly > 50);
        // Many of them have a vessel stowage in the table: before, they were offered for ocean.
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs D JOIN CFR_PackingGroup C ON C.DGRegID = D.ID "
                                            "WHERE D.IDNumber LIKE 'NA%' AND C.US_VesselStowage IS NOT NULL"))
                    .toInt()
                > 50);
        // No IMODG row may belong to an entry that is domestic or whose number does not begin with
        // "UN".
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM IMODG A JOIN DGRegs D ON D.ID = A.ID "
                                             "WHERE D.DomesticOnly <> 0 OR D.IDNumber NOT LIKE 'UN%'"))
                     .toInt(),
                 0);
        // Modes 1 and 2 must hold no domestic entry.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegTransportMode WHERE TransportModeID IN (1, 2) "
                                             "AND DGRegID IN (SELECT ID FROM DGRegs WHERE DomesticOnly <> 0)"))
                     .toInt(),
                 0);
        // Every domestic entry must still have a CFRDG row: the count equals usOnly. This shows
        // the ocean exclusion did not drop them from road.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM CFRDG A JOIN DGRegs D ON D.ID = A.ID "
                                             "WHERE D.DomesticOnly <> 0"))
                     .toInt(),
                 usOnly);

        // The ocean window's search and the command line's share it.
        std::array<ocean::OceanDgCriterion, 2> byNumber{ocean::OceanDgCriterion{0, QStringLiteral("NA1993")},
                                                        ocean::OceanDgCriterion{}};
        // Searching the NA number returns no rows and a refusal that names the number and the
        // reason, rather than an empty result alone.
        const ocean::OceanDgSearchResult refused =
            ocean::SearchOceanDGs(*m_db, byNumber, data::Joiner::And, data::MatchMode::EntireField);
        QVERIFY(refused.rows.empty());
        QVERIFY2(refused.refusal.contains(QStringLiteral("NA1993 is not a UN number")), qPrintable(refused.refusal));
        // The same search with bare digits is accepted. Every row it returns must be a
        // non-domestic entry.
        byNumber[0].text = QStringLiteral("1993");
        const ocean::OceanDgSearchResult found =
            ocean::SearchOceanDGs(*m_db, byNumber, data::Joiner::And, data::MatchMode::EntireField);
        QVERIFY(!found.rows.empty());
        QVERIFY(found.refusal.isEmpty());
        for (const ocean::OceanDgEntry& row : found.rows)
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT DomesticOnly FROM DGRegs WHERE ID = ?"), {row.id}).toInt(), 0);
        // The UN-number lookup and the hub's ocean search are checked too, and they must exclude
        // domestic entries as well.
        for (const ocean::OceanDgEntry& row : ocean::OceanEntriesWithUnNumber(*m_db, QStringLiteral("1993")))
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT DomesticOnly FROM DGRegs WHERE ID = ?"), {row.id}).toInt(), 0);
        const hub::DgLookup lookup(*m_db);
        for (const hub::DgRow& row : lookup.search(TransportMode::Ocean, QStringLiteral("1993"), {}).rows)
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT DomesticOnly FROM DGRegs WHERE ID = ?"), {row.id}).toInt(), 0);

        // Named by its ID: the reason, not a silent "not found".
        const int combustible = entryId(QStringLiteral("NA1993"), QStringLiteral("Combustible liquid, n.o.s."));
        QVERIFY(combustible > 0);
        // Read by its ID, the combustible liquid gives no ocean entry. OceanEntryRefusal then
        // supplies the reason.
        QVERIFY(!ocean::OceanEntryOf(*m_db, combustible, {}));
        QVERIFY2(ocean::OceanEntryRefusal(*m_db, combustible).value_or(QString()).contains(
                     QStringLiteral("for transport in the United States only")),
                 qPrintable(ocean::OceanEntryRefusal(*m_db, combustible).value_or(QString())));
        const int consumerCommodity = entryId(QStringLiteral("ID8000"), QStringLiteral("Consumer commodity"));
        QVERIFY(consumerCommodity > 0);
        // An ID-number entry is refused with a different reason from the NA entry.
        QVERIFY(ocean::OceanEntryRefusal(*m_db, consumerCommodity).value_or(QString()).contains(
            QStringLiteral("not carried by sea")));
        // A UN entry gets no refusal.
        QCOMPARE(ocean::OceanEntryRefusal(*m_db, entryId(QStringLiteral("UN1090"), QStringLiteral("Acetone"))),
                 std::optional<QString>());
        // An ID that matches no entry also gets no refusal: having no entry is not a refusal.
        QCOMPARE(ocean::OceanEntryRefusal(*m_db, 999999), std::optional<QString>());

        // Road keeps the combustible liquid, with the class a line holds.
        const std::optional<road::RoadEntry> roadEntry = road::ReadRoadEntry(*m_db, combustible);
        QVERIFY(roadEntry);
        QCOMPARE(roadEntry->idNumber, QStringLiteral("NA1993"));
        QCOMPARE(roadEntry->dgClass, refdata::kCombustibleLiquidClass);
    }

    void oceanIdNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("refused");
        // Any NA or ID prefix is refused, whatever the case, with blanks, and even with only some
        // of the digits.
        QTest::newRow("NA number") << "NA1993" << true;
        QTest::newRow("lower case with a blank") << "na 1993" << true;
        QTest::newRow("first digits of an NA number") << "NA19" << true;
        QTest::newRow("ID number") << "ID8000" << true;
        QTest::newRow("UN number") << "UN1993" << false;
        // Bare digits, an empty text and a name are not refused: only the NA and ID prefixes lead
        // to a refusal.
        QTest::newRow("digits") << "1993" << false;
        QTest::newRow("blank") << "" << false;
        QTest::newRow("a name") << "Acetone" << false;
    }
    void oceanIdNumbers()
    {
        QFETCH(QString, number);
        QFETCH(bool, refused);
        const std::optional<QString> refusal = ocean::OceanIdNumberRefusal(number);
        QCOMPARE(bool(refusal), refused);
        if (refusal)
            QVERIFY(refusal->contains(number.toUpper()));
    }

    void hazardClassTexts_data()
    {
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("phrase");
        // A class or division prints as itself, and its phrase puts "Class " before it.
        QTest::newRow("class") << "3" << "3" << "3" << "Class 3";
        QTest::newRow("division with a compatibility group") << "1.1D" << "1.1D" << "1.1D" << "Class 1.1D";
        QTest::newRow("blanks around") << " 2.3 " << "2.3" << "2.3" << "Class 2.3";
        // Three spellings of the combustible liquid all store "Comb" and print "Combustible
        // liquid". The phrase then has no "Class " before it.
        QTest::newRow("the table's combustible liquid") << "Comb liq" << "Comb" << "Combustible liquid"
                                                        << "Combustible liquid";
        QTest::newRow("the stored code") << "Comb" << "Comb" << "Combustible liquid" << "Combustible liquid";
        QTest::newRow("the printed form") << "COMBUSTIBLE LIQUID" << "Comb" << "Combustible liquid"
                                          << "Combustible liquid";
        // An empty or blank class stays empty in every form.
        QTest::newRow("no class (UN0190)") << "" << "" << "" << "";
        QTest::newRow("blank class") << "  " << "" << "" << "";
    }
    void hazardClassTexts()
    {
        QFETCH(QString, dgClass);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        QFETCH(QString, phrase);
        QCOMPARE(refdata::StoredHazardClass(dgClass), stored);
        QCOMPARE(refdata::PrintedHazardClass(dgClass), printed);
        QCOMPARE(refdata::HazardClassPhrase(dgClass), phrase);
        // Printing the stored form must give the same text as printing the input, so storing loses
        // nothing that printing needs.
        QCOMPARE(refdata::PrintedHazardClass(stored), printed);
    }

    // The class a combustible liquid is stored with fits the class of every
    // kind of line; an entry the table gives no class keeps none.
    void storedClassesFitTheLines()
    {
        for (const char* table : {"ShipDecCFR_Detail", "ShipDecIMO_Detail", "ShipDecIATA_Detail"}) {
            // Each kind of declaration line must have a known DGClass width that the combustible
            // liquid class fits.
            const std::optional<int> width = data::customerColumnWidth(QString::fromLatin1(table), QStringLiteral("DGClass"));
            QVERIFY(width);
            QVERIFY(refdata::kCombustibleLiquidClass.size() <= *width);
        }
        // The CFR detail width is the bound used for every stored class; value() is reached only
        // after the loop has checked that this width exists.
        const int widest = data::customerColumnWidth(QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("DGClass")).value();
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE LENGTH(DGClass) > ?"), {widest}).toInt(), 0);
        // No entry keeps the table's own spelling of the combustible liquid class.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE DGClass = 'Comb liq'")).toInt(), 0);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT DGClass FROM DGRegs WHERE IDNumber = 'NA1993' "
                                             "AND PSN = 'Combustible liquid, n.o.s.'"))
                     .toString(),
                 refdata::kCombustibleLiquidClass);
        // UN0190 has no class in the table. It is stored as an empty string, not NULL: the row is
        // found, and its value is not null but empty.
        const QVariant samples = m_db->scalar(QStringLiteral("SELECT DGClass FROM DGRegs WHERE IDNumber = 'UN0190'"));
        QVERIFY(!samples.isNull());
        QCOMPARE(samples.toString(), QString());
        QCOMPARE(refdata::HazardClassPhrase(samples.toString()), QString());
        // No entry anywhere carries a NULL class.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE DGClass IS NULL")).toInt(), 0);
    }

    // NA1993 Combustible liquid, n.o.s. on a bill of lading: the line takes it
    // with the short class, which reads "Combustible liquid" in print.
    void combustibleLiquidOnARoadDeclaration()
    {
        // The installation supplies the customer database and prompter, and the user holds full
        // access.
        test::TestInstallation installation;
        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = {security::upFullAccess};
        const declaration::DeclarationSettings settings;
        road::RoadDeclaration declaration(installation.customer(), *m_db, user, installation.prompter(), settings);
        // A new declaration has its bill of lading number set and posted before the line is added;
        // the slot keeps that order.
        declaration.NewDeclaration();
        declaration.header().setValue(QStringLiteral("BillOfLadingNo"), QStringLiteral("BOL-1993"));
        declaration.header().post();
        const int combustible = entryId(QStringLiteral("NA1993"), QStringLiteral("Combustible liquid, n.o.s."));
        const std::optional<road::RoadEntry> entry = road::ReadRoadEntry(*m_db, combustible);
        QVERIFY(entry);
        // The call is expected to return 1 for this first line of the new declaration.
        QCOMPARE(declaration.AddLineFromDG(*entry, QStringLiteral("diesel fuel"), QStringLiteral("70")), 1);
        declaration.Save();
        // Read back from the saved detail row, the class must be the short stored form. Its phrase
        // still reads "Combustible liquid".
        const QString stored = installation.customer()
                                   .scalar(QStringLiteral("SELECT DGClass FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ?"),
                                           {declaration.id()})
                                   .toString();
        QCOMPARE(stored, refdata::kCombustibleLiquidClass);
        QCOMPARE(refdata::HazardClassPhrase(stored), QStringLiteral("Combustible liquid"));
        QCOMPARE(installation.customer()
                     .scalar(QStringLiteral("SELECT UN_Number FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ?"),
                             {declaration.id()})
                     .toString(),
                 QStringLiteral("NA1993"));
    }

    // Without a list: UN3077 and UN3082 only.
    void alwaysMarinePollutants()
    {
        // With no stored list, UN3082 and UN3077 carry the pollutant code, and Acetone carries the
        // other code.
        QCOMPARE(oceanCodes(*m_db, QStringLiteral("UN3082")), QStringList{refdata::kMarinePollutantCode});
        QCOMPARE(oceanCodes(*m_db, QStringLiteral("UN3077")), QStringList{refdata::kMarinePollutantCode});
        QCOMPARE(oceanCodes(*m_db, QStringLiteral("UN1090")), QStringList{refdata::kNotMarinePollutantCode});
        // Every ocean row holds 'Y' or 'N'.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM IMO_PackingGroup WHERE MarpolIdentifier NOT IN ('Y', 'N')"))
                     .toInt(),
                 0);
        // Exactly two entries have 'Y' rows: the two numbers above, one entry each.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT DGRegID) FROM IMO_PackingGroup WHERE MarpolIdentifier = 'Y'"))
                     .toInt(),
                 2);
        QVERIFY(refdata::StoredMarinePollutantList(*m_db).isEmpty());
        // What an ocean line takes over.
        const QList<ocean::OceanDgEntry> entries = ocean::OceanEntriesWithUnNumber(*m_db, QStringLiteral("UN3082"));
        // UN3082 gives one ocean entry, and its marpol value is a pollutant code.
        QCOMPARE(entries.size(), 1);
        QVERIFY(refdata::IsMarinePollutantCode(entries.front().marpol));
        QVERIFY(refdata::IsListedMarinePollutant(
            *m_db, entryId(QStringLiteral("UN3077"), QStringLiteral("Environmentally hazardous substance, solid, n.o.s."))));
        QVERIFY(!refdata::IsListedMarinePollutant(*m_db, entryId(QStringLiteral("UN1090"), QStringLiteral("Acetone"))));
        // An ID that matches no entry is not listed.
        QVERIFY(!refdata::IsListedMarinePollutant(*m_db, 999999));
    }

    void marinePollutantCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("pollutant");
        // 'Y' and an unknown code such as "PP" count as pollutant. 'N', 'P' and " n " in lower
        // case with blanks do not.
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("P: the shipper decides") << "P" << false;
        QTest::newRow("lower case with blanks") << " n " << false;
        QTest::newRow("another code") << "PP" << true;
    }
    void marinePollutantCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, pollutant);
        QCOMPARE(refdata::IsMarinePollutantCode(code), pollutant);
    }

    void marinePollutantListText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("refusal");   // what the error names; empty: accepted
        // The byte-order mark and the "IDNumber" header are skipped, as are comment lines, blank
        // lines and a trailing "# ..." comment. Quotes are removed, and "UN 1090" equals "UN1090".
        // Bare digits gain "UN", "na" becomes "NA", and a repeat is dropped while the order of
        // first appearance is kept.
        QTest::newRow("header, comments, quotes, prefixes, repeats")
            << QStringLiteral("\uFEFFIDNumber\r\n# from the licensed list\r\n\r\nUN1090\r\n\"1203\"\r\nna1993 # domestic\r\n"
                              "UN 1090\r\n")
            << QStringList{"UN1090", "UN1203", "NA1993"} << QString();
        QTest::newRow("no header") << QStringLiteral("3082\n1090") << QStringList{"UN3082", "UN1090"} << QString();
        // A text with only comments parses to an empty list without an error.
        QTest::newRow("comments only") << QStringLiteral("# nothing yet\n\n") << QStringList{} << QString();
        // Line numbers count every line from 1, the header and comments included. The message
        // begins with the file name passed to the parser.
        QTest::newRow("five digits") << QStringLiteral("IDNumber\n30822\n") << QStringList{} << "list.csv, line 2: \"30822\"";
        QTest::newRow("a second header") << QStringLiteral("IDNumber\nUN Number\n") << QStringList{}
                                         << "list.csv, line 2: \"UN Number\"";
        // A first row that holds a figure is not taken as a header, so it must be a valid number
        // on its own.
        QTest::newRow("a first row with a figure") << QStringLiteral("UN 10 90\n") << QStringList{}
                                                   << "list.csv, line 1: \"UN 10 90\"";
        QTest::newRow("two columns") << QStringLiteral("UN1090,Acetone\n") << QStringList{} << "list.csv, line 1: a marine";
        QTest::newRow("two columns after a quote") << QStringLiteral("\"UN1090\",Acetone\n") << QStringList{}
                                                   << "list.csv, line 1: a marine";
        QTest::newRow("quote not closed") << QStringLiteral("\"UN1090\n") << QStringList{} << "list.csv, line 1: the quote";
        QTest::newRow("another prefix") << QStringLiteral("XX1090\n") << QStringList{} << "list.csv, line 1: \"XX1090\"";
    }
    void marinePollutantListText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        QFETCH(QString, refusal);
        try {
            // Either the parse gives the expected numbers and no refusal was expected, or a
            // RuleError is thrown whose message contains the expected text.
            QCOMPARE(refdata::ParseMarinePollutantList(text, QStringLiteral("list.csv")), numbers);
            QVERIFY2(refusal.isEmpty(), "a refused list was accepted");
        } catch (const RuleError& error) {
            QVERIFY2(!refusal.isEmpty(), qPrintable(error.message()));
            QVERIFY2(error.message().contains(refusal), qPrintable(error.message()));
        }
    }

    // The list marks its entries, replaces the list before it, refuses what is
    // wrong without a change, and stays through an import of the reference data.
    void marinePollutantListImport()
    {
        // The list is imported into a database of its own, so the marking never reaches m_db,
        // which the other slots read.
        QTemporaryDir folder;
        auto db = openCleanUpDatabase(folder.filePath(QStringLiteral("Vantrel.sqlite")));
        refdata::importReferenceData(*db, m_shipped);
        const QString list = folder.filePath(QStringLiteral("marine-pollutants.csv"));
        // The file has a header, a comment and three numbers; "1993" becomes UN1993.
        test::writeTestFile(list, "IDNumber\n# two entries\nUN1090\n1993\nNA1993\n");
        const refdata::MarinePollutantImport imported = refdata::ImportMarinePollutantList(*db, list);
        QCOMPARE(imported.numbers, 3);
        // The list is read back sorted, not in the order of the file.
        QCOMPARE(refdata::StoredMarinePollutantList(*db), (QStringList{"NA1993", "UN1090", "UN1993"}));
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN1090")), QStringList{refdata::kMarinePollutantCode});
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN1993")), QStringList{refdata::kMarinePollutantCode});
        // UN3082 keeps its mark beside the listed numbers, and UN1203, which is not listed, keeps
        // 'N'.
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN3082")), QStringList{refdata::kMarinePollutantCode});
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN1203")), QStringList{refdata::kNotMarinePollutantCode});
        // oceanRows counts every 'Y' row, including those of UN3077 and UN3082.
        QCOMPARE(imported.oceanRows,
                 db->scalar(QStringLiteral("SELECT COUNT(*) FROM IMO_PackingGroup WHERE MarpolIdentifier = 'Y'")).toInt());
        // entries counts the entries of the three listed numbers plus UN3077 and UN3082.
        QCOMPARE(imported.entries, db->scalar(QStringLiteral("SELECT COUNT(*) FROM DGRegs WHERE IDNumber IN "
                                                             "('UN1090', 'UN1993', 'NA1993', 'UN3077', 'UN3082')"))
                                       .toInt());
        // An NA number has no ocean rows: a road line asks the entry.
        const int combustible = db->scalar(QStringLiteral("SELECT ID FROM DGRegs WHERE IDNumber = 'NA1993' AND "
                                                          "PSN = 'Combustible liquid, n.o.s.'"))
                                    .toInt();
        // The NA entry is listed even though no ocean row carries its mark.
        QVERIFY(refdata::IsListedMarinePollutant(*db, combustible));

        // Refused: nothing changes.
        const auto before = refdata::referenceCounts(*db);
        const QStringList codesBefore = oceanCodes(*db, QStringLiteral("UN1090"));
        // These are unknown UN numbers, named together; a letter O in place of a zero; a file with
        // no number; and a line the reader refuses. The comment-only file is accepted by the
        // parser but refused here.
        const struct {
            QByteArray content;
            const char* named;
        } wrong[] = {{"UN1203\nUN9999\nUN9998\n", "UN9999, UN9998"},
                     {"UN1203\nUN1O90\n", "line 2"},
                     {"# no numbers\n", "holds no ID number"},
                     {"UN1203\n\x80\n", "line 2"}};
        for (const auto& [content, named] : wrong) {
            test::writeTestFile(list, content);
            try {
                refdata::ImportMarinePollutantList(*db, list);
                QFAIL(content.constData());
            } catch (const RuleError& error) {
                QVERIFY2(error.message().contains(QLatin1String(named)), qPrintable(error.message()));
            }
            // Each refusal must leave no transaction open and change no count or code. Even the
            // valid UN1203 on the first line of a refused file is not marked.
            QCOMPARE(db->transactionDepth(), 0);
            QVERIFY(refdata::referenceCounts(*db) == before);
            QCOMPARE(oceanCodes(*db, QStringLiteral("UN1090")), codesBefore);
            QCOMPARE(oceanCodes(*db, QStringLiteral("UN1203")), QStringList{refdata::kNotMarinePollutantCode});
        }
        // A missing file throws DatabaseError rather than RuleError, and the stored list keeps its
        // three numbers.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 refdata::ImportMarinePollutantList(*db, folder.filePath(QStringLiteral("none.csv"))));
        QCOMPARE(refdata::StoredMarinePollutantList(*db).size(), 3);

        // A new list replaces it: what left the list is no marine pollutant again.
        test::writeTestFile(list, "UN1203\n");
        QCOMPARE(refdata::ImportMarinePollutantList(*db, list).numbers, 1);
        QCOMPARE(refdata::StoredMarinePollutantList(*db), QStringList{"UN1203"});
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN1090")), QStringList{refdata::kNotMarinePollutantCode});
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN1203")), QStringList{refdata::kMarinePollutantCode});
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN3077")), QStringList{refdata::kMarinePollutantCode});
        // The NA entry left the list, so it is no longer listed.
        QVERIFY(!refdata::IsListedMarinePollutant(*db, combustible));

        // The reference data imported again keeps the list and marks its entries.
        refdata::importReferenceData(*db, m_shipped);
        QCOMPARE(refdata::StoredMarinePollutantList(*db), QStringList{"UN1203"});
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN1203")), QStringList{refdata::kMarinePollutantCode});
        QCOMPARE(oceanCodes(*db, QStringLiteral("UN1090")), QStringList{refdata::kNotMarinePollutantCode});
        const auto counts = refdata::referenceCounts(*db);
        // The last pair of referenceCounts is the marine pollutant list, holding one number.
        QCOMPARE(counts.back(), std::make_pair(QStringLiteral("MarinePollutants"), 1));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end of
// the file.
VANTREL_TEST(TestReferenceCleanUp)
#include "tst_reference_cleanup.moc"
