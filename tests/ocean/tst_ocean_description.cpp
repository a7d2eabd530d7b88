// The texts made from a stored ocean goods line: "PSN (TN)", "LTD QTY", the
// class with its subsidiary risks, and the printed description, which the
// program composes and the report's query composes with the database's text
// functions, on SQLite and on PostgreSQL, to the same text.

#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/ocean/ocean_description.h"
#include "ocean_declaration_fixture.h"
#include "postgres_fixture.h"
#include "test_registry.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

#include <vector>

using namespace vantrel;
using namespace vantrel::ocean;

namespace {

// The degree sign and C close every flash point part, as "FP -18" followed by this text.
const QString kDegreeC = QString(QChar(0x00B0)) + QLatin1Char('C');

// One named row of expectations. It is shared by the data-driven program test and by the
// stored-query comparison, so both check the same texts.
struct DescriptionCase {
    const char* name;
    DescriptionFields fields;
    QString expected;
};

// The base line that most cases copy and then change in one or two fields. Both marks are 0, which
// prints nothing, and the flash point is set so the FP part appears.
DescriptionFields acetone()
{
    DescriptionFields f;
    f.qtyAndPackingType = QStringLiteral("4 Boxes");
    f.unNumber = QStringLiteral("UN1090");
    f.psn = QStringLiteral("ACETONE");
    f.classSubrisk = QStringLiteral("3");
    f.packingGroup = QStringLiteral("II");
    f.flashPoint = QStringLiteral("-18");
    f.isMarPol = 0;
    f.isLtdQty = 0;
    return f;
}

// The order of this list matters: compareWithStoredSql stores case i with SortOrder i + 1 and
// expects the report to return them in this order.
std::vector<DescriptionCase> descriptionCases()
{
    std::vector<DescriptionCase> cases;
    // The packing text stands alone before the CRLF. The UN number is followed by a comma and two
    // spaces before the name, and both composers must produce that spacing exactly.
    cases.push_back({"acetone", acetone(), QStringLiteral("4 Boxes\r\nUN1090,  ACETONE, Class 3, PG II, FP -18") + kDegreeC});

    DescriptionFields noFlashPoint = acetone();
    noFlashPoint.flashPoint = std::nullopt;
    cases.push_back({"null flash point has no FP part", noFlashPoint, QStringLiteral("4 Boxes\r\nUN1090,  ACETONE, Class 3, PG II")});

    // A flash point of only blanks counts as absent, the same as null in the case above.
    DescriptionFields blankFlashPoint = acetone();
    blankFlashPoint.flashPoint = QStringLiteral("   ");
    cases.push_back({"blank flash point has no FP part", blankFlashPoint, QStringLiteral("4 Boxes\r\nUN1090,  ACETONE, Class 3, PG II")});

    // With both marks set, MARINE POLLUTANT comes directly before LIMITED QUANTITY in the printed
    // line.
    DescriptionFields both = acetone();
    both.flashPoint = std::nullopt;
    both.isMarPol = 1;
    both.isLtdQty = 1;
    cases.push_back({"marine pollutant right before limited quantity", both,
                     QStringLiteral("4 Boxes\r\nUN1090,  ACETONE, Class 3, PG II, MARINE POLLUTANT, LIMITED QUANTITY")});

    // Null marks print nothing, as a 0 does. The flash point " 23.5 " loses its padding and prints
    // as "FP 23.5".
    DescriptionFields nullFlags = acetone();
    nullFlags.isMarPol = std::nullopt;
    nullFlags.isLtdQty = std::nullopt;
    nullFlags.flashPoint = QStringLiteral(" 23.5 ");
    cases.push_back({"null marks print nothing, the flash point trimmed", nullFlags,
                     QStringLiteral("4 Boxes\r\nUN1090,  ACETONE, Class 3, PG II, FP 23.5") + kDegreeC});

    // Every optional part is filled here to fix the full order. The order is: name, technical
    // name, user detail, class, PG, FP, marine pollutant, authorization, acid segregation text and
    // EmS. The name loses its padding, and the acid text keeps the two spaces that precede it.
    DescriptionFields everything = acetone();
    everything.psn = QStringLiteral("  FLAMMABLE LIQUID, N.O.S.  ");
    everything.technicalName = QStringLiteral("(ACETONE, TOLUENE)");
    everything.userDetail = QStringLiteral(" in solution ");
    everything.classSubrisk = QStringLiteral("3 (6.1)");
    everything.isMarPol = 1;
    everything.sp76Authorization = QStringLiteral("CA 2026/17");
    everything.acidSegText = QStringLiteral("Away from acids");
    everything.ems = QStringLiteral("F-E, S-D");
    everything.unNumber = QStringLiteral("UN1993");   // CHAR(6) holds it whole
    cases.push_back({"every part in its order", everything,
                     QStringLiteral("4 Boxes\r\nUN1993,  FLAMMABLE LIQUID, N.O.S. (ACETONE, TOLUENE) in solution, Class "
                                    "3 (6.1), PG II, FP -18")
                         + kDegreeC
                         + QStringLiteral(", MARINE POLLUTANT, Authorization CA 2026/17,  Away from acids, EmS F-E, S-D")});

    // The description is printed whole: a long name, technical name or
    // packing text is not cut at 200 characters.
    DescriptionFields longTexts = acetone();
    // Each of these texts is longer than 200 characters, so any cut on either side would show up
    // as a mismatch.
    const QString name = QStringLiteral("PAINT RELATED MATERIAL ") + QString(260, QLatin1Char('X'));
    const QString packing = QString(280, QLatin1Char('P'));
    longTexts.psn = name;
    longTexts.qtyAndPackingType = packing;
    longTexts.technicalName = QStringLiteral("(") + QString(230, QLatin1Char('T')) + QStringLiteral(")");
    longTexts.flashPoint = std::nullopt;
    cases.push_back({"long texts are printed whole", longTexts,
                     packing + QStringLiteral("\r\nUN1090,  ") + name + QStringLiteral(" (") + QString(230, QLatin1Char('T'))
                         + QStringLiteral("), Class 3, PG II")});

    // Trailing spaces after the UN number are dropped. A null packing text leaves the line
    // starting with CRLF, and a blank packing group drops the PG part.
    DescriptionFields padded = acetone();
    padded.unNumber = QStringLiteral("UN1090  ");
    padded.qtyAndPackingType = std::nullopt;
    padded.packingGroup = QStringLiteral("   ");
    padded.flashPoint = std::nullopt;
    cases.push_back({"padded UN number, no packing text, blank packing group", padded,
                     QStringLiteral("\r\nUN1090,  ACETONE, Class 3")});

    // An empty class and a null packing group leave only the UN number, the name and the technical
    // name.
    DescriptionFields samples = acetone();
    samples.unNumber = QStringLiteral("UN0190");
    samples.psn = QStringLiteral("Samples, explosive, other than initiating explosives");
    samples.technicalName = QStringLiteral("(PETN)");
    samples.classSubrisk = QStringLiteral("");
    samples.packingGroup = std::nullopt;
    samples.flashPoint = std::nullopt;
    cases.push_back({"an entry without a class has no class part", samples,
                     QStringLiteral("4 Boxes\r\nUN0190,  Samples, explosive, other than initiating explosives (PETN)")});

    // Even a row with every field null still yields the line break between the two parts.
    cases.push_back({"an empty row", DescriptionFields{}, QStringLiteral("\r\n")});
    return cases;
}

// A null optional becomes a null QVariant, so the insert binds SQL NULL rather than an empty
// string.
QVariant text(const OptionalText& value) { return value ? QVariant(*value) : QVariant(); }
// Same as above for the marks, narrowed to int for binding. For example, 1 binds as 1 and nullopt
// binds as NULL.
QVariant flag(const std::optional<long long>& value) { return value ? QVariant(int(*value)) : QVariant(); }

// Stores every case as a line of one declaration (sort order = case number
// + 1), reads the report's rows back and compares each description with the
// program's and the expected one.
void compareWithStoredSql(data::Connection& customer)
{
    // Header ID 77 ties the detail rows to this declaration, and the report query is run with that
    // same ID.
    const std::vector<DescriptionCase> cases = descriptionCases();
    // The sailing date prints as every date of the form does.
    customer.exec(QStringLiteral("INSERT INTO ShipDecIMO (ID, BookingNo, ShipsName, VoyageNo, PackerName, PackerSignedAt, "
                                 "PackerSignedOn, SailingOn) VALUES (77, 'BK', 'MV Baltic Star', ' 12E ', 'J. Roy', 'Halifax', ?, ?)"),
                  {QDate(2026, 12, 1), QDate(2026, 12, 14)});
    for (size_t i = 0; i < cases.size(); ++i) {
        const DescriptionFields& f = cases[i].fields;
        // Only the first line gets weights: " 25 kg " gross and a blank net weight. The other
        // lines bind NULL weights. The inhalation hazard is never stored because it has no column
        // here.
        customer.exec(QStringLiteral("INSERT INTO ShipDecIMO_Detail (ShipDecIMO_ID, SortOrder, QtyAndPackingType, "
                                     "UN_Number, PSN, TechnicalName, UserDetail, ClassSubrisk, PackingGroup, FlashPoint, "
                                     "IsMarPol, IsLtdQty, SP76_Authorization, AcidSegText, EmS, GrossWeight, NetWeight) "
                                     "VALUES (77, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {int(i) + 1, text(f.qtyAndPackingType), text(f.unNumber), text(f.psn), text(f.technicalName),
                       text(f.userDetail), text(f.classSubrisk), text(f.packingGroup), text(f.flashPoint),
                       flag(f.isMarPol), flag(f.isLtdQty), text(f.sp76Authorization), text(f.acidSegText), text(f.ems),
                       i == 0 ? QVariant(QStringLiteral(" 25 kg ")) : QVariant(), i == 0 ? QVariant(QStringLiteral("  ")) : QVariant()});
    }
    // What the grid and the command line compose from the stored row.
    data::RecordSet lines(customer, QStringLiteral("SELECT * FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = 77 ORDER BY SortOrder"));
    // The stored rows are read back through the record set, so the program composes from the same
    // values the database holds.
    lines.open();
    // The report query text depends on the dialect. Running it on each engine checks that the SQL
    // text functions match DGDesc.
    QSqlQuery report = customer.exec(ReportQuery(customer.dialect()), {77});
    size_t row = 0;
    while (report.next()) {
        // The report must not return more rows than there are cases.
        QVERIFY(row < cases.size());
        const QString name = QString::fromLatin1(cases[row].name);
        const QString stored = report.value(QStringLiteral("DGDesc")).toString();
        // The first check compares the SQL result to the expected text, and the second compares
        // the program's text from the same row to it. Together they make all three agree.
        QVERIFY2(stored == cases[row].expected, qPrintable(name + QStringLiteral(": ") + stored));
        QVERIFY2(DGDesc(descriptionFieldsAt(lines, int(row))) == stored, qPrintable(name));
        // The header and weight columns repeat on every row, so checking them on the first row is
        // enough.
        if (row == 0) {
            // The padded gross weight is trimmed and gets the "G. W. " prefix. The blank net
            // weight gives an empty column, not a bare prefix.
            QCOMPARE(report.value(QStringLiteral("GW")).toString(), QStringLiteral("G. W. 25 kg"));
            QCOMPARE(report.value(QStringLiteral("NW")).toString(), QString());
            QCOMPARE(report.value(QStringLiteral("NQ")).toString(), QString());
            QCOMPARE(report.value(QStringLiteral("BookingNo")).toString(), QStringLiteral("BK"));
            // The voyage number loses its padding. The sailing date is formatted as day,
            // abbreviated month and year, the same form as the packer's signing date below.
            QCOMPARE(report.value(QStringLiteral("ShipsNameVoyageNo")).toString(), QStringLiteral("MV Baltic Star, 12E, 14 Dec 2026"));
            QCOMPARE(report.value(QStringLiteral("PackerNameCompany")).toString(), QStringLiteral("J. Roy"));
            QCOMPARE(report.value(QStringLiteral("PackerSignedAtOn")).toString(), QStringLiteral("Halifax, 01 Dec 2026"));
        }
        ++row;
    }
    // The report must also return no fewer rows than there are cases.
    QCOMPARE(row, cases.size());
}

} // namespace

// Needed so QTest data columns and QFETCH can carry DescriptionFields by value.
Q_DECLARE_METATYPE(vantrel::ocean::DescriptionFields)

class TestOceanDescription : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void description_data()
    {
        QTest::addColumn<DescriptionFields>("fields");
        QTest::addColumn<QString>("expected");
        // Each shared case becomes a data row under its name. The inhalation hazard rows follow
        // and exist only in this program test.
        for (const DescriptionCase& c : descriptionCases())
            QTest::newRow(c.name) << c.fields << c.expected;
        // The inhalation hazard wording comes from the reference data, not
        // from a column: the program adds it, right after the packing group.
        DescriptionFields chlorine = acetone();
        chlorine.unNumber = QStringLiteral("UN1017");
        chlorine.psn = QStringLiteral("Chlorine");
        chlorine.classSubrisk = QStringLiteral("2.3 (5.1, 8)");
        // With no packing group, the hazard wording follows the class directly.
        chlorine.packingGroup = std::nullopt;
        chlorine.flashPoint = std::nullopt;
        chlorine.isMarPol = 1;
        chlorine.ems = QStringLiteral("F-C, S-U");
        chlorine.inhalationHazard = QStringLiteral("Poison-Inhalation Hazard Zone B");
        QTest::newRow("inhalation hazard after the class")
            << chlorine
            << QStringLiteral("4 Boxes\r\nUN1017,  Chlorine, Class 2.3 (5.1, 8), Poison-Inhalation Hazard Zone B, MARINE "
                              "POLLUTANT, EmS F-C, S-U");
        // With a packing group and a flash point present, the wording sits between them.
        DescriptionFields acrolein = acetone();
        acrolein.psn = QStringLiteral("Acrolein, stabilized");
        acrolein.inhalationHazard = QStringLiteral("Poison-Inhalation Hazard Zone A");
        QTest::newRow("inhalation hazard after the packing group, before the flash point")
            << acrolein
            << QStringLiteral("4 Boxes\r\nUN1090,  Acrolein, stabilized, Class 3, PG II, Poison-Inhalation Hazard Zone A, "
                              "FP -18")
                   + kDegreeC;
    }
    void description()
    {
        QFETCH(DescriptionFields, fields);
        QFETCH(QString, expected);
        // The composition is checked here on the program alone; no database is involved.
        QCOMPARE(DGDesc(fields), expected);
    }

    // Runs on the default installation's database with no external server.
    void storedSqlAgreesOnSQLite()
    {
        test::TestInstallation installation;
        compareWithStoredSql(installation.customer());
    }

    void storedSqlAgreesOnPostgres()
    {
        test::PostgresDatabase server;
        // Checked before the installation is built, so the installation below is built only with
        // the server in place.
        VANTREL_REQUIRE_POSTGRES(server);
        test::TestInstallation installation(server);
        compareWithStoredSql(installation.customer());
    }

    void psnNos_data()
    {
        QTest::addColumn<QString>("psn");
        QTest::addColumn<QString>("technicalName");
        QTest::addColumn<QString>("userDetail");
        QTest::addColumn<QString>("expected");
        // Padding is trimmed from the name, and a blank user detail adds nothing.
        QTest::newRow("the trimmed name alone") << "  ACETONE  " << "" << "  " << "ACETONE";
        QTest::newRow("with the technical name") << "FLAMMABLE LIQUID, N.O.S." << " (XYLENE) " << ""
                                                 << "FLAMMABLE LIQUID, N.O.S. (XYLENE)";
        QTest::newRow("details without technical name") << "ACETONE" << "" << "99 %" << "ACETONE 99 %";
        QTest::newRow("all three") << "PAINT" << "(TOLUENE)" << "lot 4" << "PAINT (TOLUENE) lot 4";
        // The trailing CRLF is trimmed, but the one inside the name is kept.
        QTest::newRow("an appended description keeps its line break inside") << "PAINT\r\nincluding lacquer\r\n"
                                                                             << "" << "" << "PAINT\r\nincluding lacquer";
    }
    void psnNos()
    {
        QFETCH(QString, psn);
        QFETCH(QString, technicalName);
        QFETCH(QString, userDetail);
        QFETCH(QString, expected);
        QCOMPARE(PsnNos(psn, technicalName, userDetail), expected);
    }

    void displayLtdQty()
    {
        // Only a mark of 1 prints; 0 and null both give an empty string.
        QCOMPARE(DisplayLtdQty(1), QStringLiteral("LTD QTY"));
        QCOMPARE(DisplayLtdQty(0), QString());
        QCOMPARE(DisplayLtdQty(std::nullopt), QString());
    }

    void classSubrisk_data()
    {
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("subrisks");
        QTest::addColumn<QString>("expected");
        // A class with blank subrisks is only trimmed and gets no empty parentheses.
        QTest::newRow("no risks") << " 3 " << "  " << "3";
        QTest::newRow("one risk") << "6.1" << "3" << "6.1 (3)";
        QTest::newRow("two risks") << "8" << "3, 6.1" << "8 (3, 6.1)";
        // Subrisks that already come in parentheses are not wrapped a second time.
        QTest::newRow("parentheses not doubled") << "8" << "(3)" << "8 (3)";
    }
    void classSubrisk()
    {
        QFETCH(QString, dgClass);
        QFETCH(QString, subrisks);
        QFETCH(QString, expected);
        QCOMPARE(ClassSubrisk(dgClass, subrisks), expected);
    }

    void technicalNameInParentheses()
    {
        // Padding is trimmed before the parentheses are added. A name that is already enclosed
        // comes back unchanged.
        QCOMPARE(EnclosedTechnicalName(QStringLiteral(" xylene ")), QStringLiteral("(xylene)"));
        QCOMPARE(EnclosedTechnicalName(QStringLiteral("(xylene)")), QStringLiteral("(xylene)"));
        // A blank technical name gives an empty string, so it adds no "()" to the description.
        QCOMPARE(EnclosedTechnicalName(QStringLiteral("   ")), QString());
    }
};

VANTREL_TEST(TestOceanDescription)
#include "tst_ocean_description.moc"
