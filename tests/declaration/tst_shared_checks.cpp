// The line checks every mode runs before printing, on lines as a mode
// describes them: the UN number, the name chosen from the table text, the
// technical name of an n.o.s. entry, a flash point that can exist and fits
// the class, and the inhalation hazard wording the description must show.

#include "core/declaration/emergency_response.h"
#include "core/declaration/shared_checks.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::declaration;

namespace {

// A complete line of acetone; a row of the table changes one thing.
CheckedLine acetone()
{
    // A line that draws no finding. sortOrder 1 is the line number every finding must carry.
    CheckedLine line;
    line.sortOrder = 1;
    line.unNumber = QStringLiteral("UN1090");
    line.dgClass = QStringLiteral("3");
    line.name = QStringLiteral("Acetone");
    line.tableText = QStringLiteral("Acetone");
    line.flashPoint = QStringLiteral("-18");
    line.description = QStringLiteral("UN1090 Acetone  Class 3  PG II");
    return line;
}

// Builds an inhalation hazard with the fixed wording. fromShipper marks a zone left for the
// shipper to give, as in the last row.
InhalationHazard zone(const QString& zoneText, bool fromShipper = false)
{
    InhalationHazard hazard;
    hazard.wording = QStringLiteral("Poison-Inhalation Hazard");
    hazard.zone = zoneText;
    hazard.zoneFromShipper = fromShipper;
    return hazard;
}

// "error <word>" / "warning <word>" for each finding whose message holds the word, else the whole message.
QStringList summary(const std::vector<Finding>& findings, const QStringList& expected)
{
    // Each finding becomes its level and then either the expected word, when the message holds it
    // in any case, or the whole message. Example: expected "error technical name" gives the word
    // "technical name", and an error whose message contains it yields "error technical name". A
    // surplus or wrong finding shows its full message in the QCOMPARE output.
    QStringList out;
    for (size_t i = 0; i < findings.size(); ++i) {
        const QString word = i < size_t(expected.size()) ? expected[int(i)].section(QLatin1Char(' '), 1) : QString();
        const QString head = levelName(findings[i].level) + QLatin1Char(' ');
        out << head + (!word.isEmpty() && findings[i].message.contains(word, Qt::CaseInsensitive) ? word : findings[i].message);
    }
    return out;
}

} // namespace

class TestSharedChecks : public QObject {
    Q_OBJECT

private slots:
    void lineFindings_data()
    {
        QTest::addColumn<std::function<void(CheckedLine&)>>("change");
        QTest::addColumn<QStringList>("expected");
        using Change = std::function<void(CheckedLine&)>;
        const auto row = [](const char* name, Change change, const QStringList& expected) {
            QTest::newRow(name) << change << expected;
        };
        // An empty expected list means the line draws no finding at all.
        row("complete", [](CheckedLine&) {}, {});
        row("no UN number", [](CheckedLine& l) { l.unNumber.clear(); }, {"error no UN number"});

        // The name.
        const QString dryIce = QStringLiteral("Carbon dioxide, solid or Dry ice");
        // Printing the alternatives as they stand is an error, and so is printing the description
        // in the row after.
        row("the table's alternatives printed whole", [dryIce](CheckedLine& l) { l.name = l.tableText = dryIce; },
            {"error choose the name"});
        row("one of the alternatives", [dryIce](CheckedLine& l) { l.tableText = dryIce; l.name = "Dry ice"; }, {});
        const QString gasoline = QStringLiteral("Gasoline includes gasoline mixed with ethyl alcohol, with not more than 10% alcohol");
        row("a description printed with the name", [gasoline](CheckedLine& l) { l.name = l.tableText = gasoline; },
            {"error choose the name"});
        // A text without real alternatives may be printed whole even though it contains "or".
        row("a name that is the table's whole text and nothing else",
            [](CheckedLine& l) { l.name = l.tableText = "Aluminum dross, wet or hot"; }, {});
        // Without a table text the name cannot be checked against it, so alternatives in it draw
        // only a warning.
        row("alternatives typed without a table text", [](CheckedLine& l) { l.tableText.clear(); l.name = "Ethanol or Ethyl alcohol"; },
            {"warning alternatives"});
        row("no name", [](CheckedLine& l) { l.name = " "; }, {"error no proper shipping name"});

        // The technical name.
        row("n.o.s. without its technical name", [](CheckedLine& l) { l.name = "Flammable liquid, n.o.s."; },
            {"error technical name"});
        // The nos flag with a technical name draws nothing.
        row("an n.o.s. entry with its technical name",
            [](CheckedLine& l) { l.nos = true; l.hasTechnicalName = true; }, {});

        // The flash point.
        row("no number", [](CheckedLine& l) { l.flashPoint = "nan"; }, {"error flash point"});
        // -273.16 °C lies just below absolute zero, -273.15 °C.
        row("below absolute zero", [](CheckedLine& l) { l.flashPoint = "-273.16"; }, {"error flash point"});
        // For class 3, 60 itself is refused, and so is -120; the message names the bound broken.
        row("class 3 at 60 °C", [](CheckedLine& l) { l.flashPoint = "60"; }, {"error 60"});
        row("class 3 below -100 °C", [](CheckedLine& l) { l.flashPoint = "-120"; }, {"error -100"});
        // A combustible liquid is accepted at 70 but refused at 93, and the message names 93.
        row("a combustible liquid at 70 °C", [](CheckedLine& l) { l.dgClass = "Comb"; l.combustibleLiquid = true; l.flashPoint = "70"; }, {});
        row("a combustible liquid at 93 °C", [](CheckedLine& l) { l.dgClass = "Comb"; l.combustibleLiquid = true; l.flashPoint = "93"; }, {"error 93"});
        // For class 8 the flash point is not checked at all.
        row("class 8 is not judged", [](CheckedLine& l) { l.dgClass = "8"; l.flashPoint = "70"; }, {});
        // A missing flash point draws no finding.
        row("none stored", [](CheckedLine& l) { l.flashPoint.reset(); }, {});

        // The inhalation hazard.
        const auto chlorine = [](CheckedLine& l) {
            // Turns the acetone line into chlorine, with no flash point and a zone B inhalation
            // hazard; each row then sets the description.
            l.unNumber = "UN1017";
            l.dgClass = "2.3";
            l.name = l.tableText = "Chlorine";
            l.flashPoint.reset();
            l.inhalationHazard = zone("Zone B");
        };
        // With the wording missing, the error names the wording and the zone together; with the
        // zone missing, it names only the zone.
        row("the wording missing", [chlorine](CheckedLine& l) { chlorine(l); l.description = "UN1017 Chlorine  Class 2.3 (5.1, 8)"; },
            {"error Poison-Inhalation Hazard Zone B"});
        row("the zone missing",
            [chlorine](CheckedLine& l) { chlorine(l); l.description = "UN1017 Chlorine  Class 2.3 (5.1, 8) Poison-Inhalation Hazard"; },
            {"error Zone B"});
        row("wording and zone",
            [chlorine](CheckedLine& l) { chlorine(l); l.description = "UN1017 Chlorine  Class 2.3 (5.1, 8) Poison-Inhalation Hazard Zone B"; },
            {});
        // When the zone is left to the shipper, wording without a zone draws only a warning.
        row("the zone left to the shipper",
            [](CheckedLine& l) { l.inhalationHazard = zone(QString(), true); l.description += " Poison-Inhalation Hazard"; },
            {"warning zone"});
    }

    void lineFindings()
    {
        QFETCH(std::function<void(CheckedLine&)>, change);
        QFETCH(QStringList, expected);
        CheckedLine line = acetone();
        change(line);
        FindingList findings;
        // checkLine adds its findings to the list, and sorted() gives them errors first.
        checkLine(findings, line);
        const std::vector<Finding> found = findings.sorted();
        QCOMPARE(summary(found, expected), expected);
        for (const Finding& finding : found)
            QCOMPARE(finding.line, 1);
    }

    void unitedStates_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("us");
        // Abbreviations with or without periods and the full name all count; blank does not.
        QTest::newRow("US") << "US" << true;
        QTest::newRow("U.S.A.") << "U.S.A." << true;
        QTest::newRow("United States of America") << "United States of America" << true;
        QTest::newRow("Australia") << "Australia" << false;
        QTest::newRow("blank") << "" << false;
    }

    void unitedStates()
    {
        QFETCH(QString, country);
        QFETCH(bool, us);
        QCOMPARE(isUnitedStates(country), us);
    }

    void theRegistrantPrintsBesideTheNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("registrant");
        QTest::addColumn<QString>("printed");
        // The registrant is trimmed and follows the number after two spaces and "Registrant: ". A
        // registrant of only spaces is left out.
        QTest::newRow("both") << "CHEMTREC 1-800-424-9300" << " CCN 12345 " << "CHEMTREC 1-800-424-9300  Registrant: CCN 12345";
        QTest::newRow("the number alone") << "CHEMTREC 1-800-424-9300" << "  " << "CHEMTREC 1-800-424-9300";
        QTest::newRow("the registrant alone") << "" << "Northwind Coatings" << "Registrant: Northwind Coatings";
        QTest::newRow("neither") << "" << "" << "";
    }

    void theRegistrantPrintsBesideTheNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, registrant);
        QFETCH(QString, printed);
        QCOMPARE(EmergencyResponseText(number, registrant), printed);
    }

    // Findings are added out of order on purpose. Errors come before warnings and then lines
    // ascend, while "e2" stays ahead of "e2b", so equal keys keep the order in which they were
    // added.
    void findingsSortErrorsFirstThenByLine()
    {
        FindingList list;
        list.warning(0, QStringLiteral("w0"));
        list.error(2, QStringLiteral("e2"));
        list.warning(1, QStringLiteral("w1"));
        list.error(0, QStringLiteral("e0"));
        list.error(2, QStringLiteral("e2b"));
        QStringList order;
        for (const Finding& finding : list.sorted())
            order << finding.message;
        QCOMPARE(order, (QStringList{"e0", "e2", "e2b", "w0", "w1"}));
        QCOMPARE(findingText({FindingLevel::Error, 2, QStringLiteral("Do this.")}), QStringLiteral("error: line 2: Do this."));
        QCOMPARE(findingText({FindingLevel::Warning, 0, QStringLiteral("Do this.")}), QStringLiteral("warning: Do this."));
    }
};

VANTREL_TEST(TestSharedChecks)
#include "tst_shared_checks.moc"
