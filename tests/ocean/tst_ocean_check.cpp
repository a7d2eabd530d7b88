// The check of an ocean declaration before printing: one line at a time
// against what the form must state, with the segregation pairs among the
// warnings.

#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_check.h"
#include "ocean_declaration_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::ocean;
using vantrel::test::OceanDeclarationFixture;

namespace {

// A line with everything the form needs; a row of the table changes what it tests.
QVariantMap completeLine(const QString& un, const QString& dgClass)
{
    // Builds every field the ocean rules read, so the "complete" row yields no finding. UN1090 is
    // class 3 and carries flash point -18, EmS, both weights and IsMarPol 0. A row's changes are
    // laid over this map, and a QVariant() value turns that field to null.
    return {{QStringLiteral("UN_Number"), un},
            {QStringLiteral("PSN"), QStringLiteral("Goods")},
            {QStringLiteral("DGClass"), dgClass},
            {QStringLiteral("PackingGroup"), QStringLiteral("II")},
            {QStringLiteral("EmS"), QStringLiteral("F-E, S-D")},
            {QStringLiteral("FlashPoint"), QStringLiteral("-18")},
            {QStringLiteral("QtyAndPackingType"), QStringLiteral("4 Boxes")},
            {QStringLiteral("GrossWeight"), QStringLiteral("25 kg")},
            {QStringLiteral("NetQuantity"), QStringLiteral("20 L")},
            {QStringLiteral("NetWeight"), QStringLiteral("16 kg")},
            {QStringLiteral("CorrosiveType"), QStringLiteral("N/A")},
            {QStringLiteral("MarPol"), QStringLiteral("N")},
            {QStringLiteral("IsMarPol"), 0}};
}

// The ocean rules' findings alone, as text.
QStringList oceanFindings(OceanDeclarationFixture& f, ImoSegregationList& list)
{
    declaration::FindingList findings;
    AddOceanFindings(findings, f.declaration(), list);
    QStringList texts;
    for (const declaration::Finding& finding : findings.sorted())
        texts << declaration::findingText(finding);
    return texts;
}

} // namespace

class TestOceanCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs the changes made to the complete UN1090 class 3 line with the exact finding
    // texts expected. A missing flash point is an error for class 3 but only a warning for
    // subsidiary risk 3. Class 8 needs none at all. " " counts as no flash point.
    void findingsOfALine_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QStringList>("findings");
        QTest::newRow("complete") << QVariantMap{} << QStringList();
        QTest::newRow("class 3 without its flash point")
            << QVariantMap{{"FlashPoint", QVariant()}}
            << QStringList{"error: line 1: UN1090 is of class 3: its flash point is missing."};
        QTest::newRow("a blank flash point is none")
            << QVariantMap{{"FlashPoint", " "}}
            << QStringList{"error: line 1: UN1090 is of class 3: its flash point is missing."};
        QTest::newRow("subsidiary risk 3 without a flash point")
            << QVariantMap{{"DGClass", "6.1"}, {"Subrisk", "8, 3"}, {"FlashPoint", QVariant()}}
            << QStringList{"warning: line 1: UN1090 has the subsidiary risk 3: its flash point is not given."};
        QTest::newRow("class 8 needs no flash point") << QVariantMap{{"DGClass", "8"}, {"FlashPoint", QVariant()}}
                                                    << QStringList();
        QTest::newRow("marine pollutant not decided")
            << QVariantMap{{"MarPol", "P"}, {"IsMarPol", QVariant()}}
            << QStringList{"error: line 1: UN1090 may be a marine pollutant: whether it is one has not been decided."};
        QTest::newRow("marine pollutant decided") << QVariantMap{{"MarPol", "P"}, {"IsMarPol", 1}} << QStringList();
        QTest::newRow("no EmS") << QVariantMap{{"EmS", QVariant()}}
                                << QStringList{"warning: line 1: UN1090 has no EmS (emergency schedule)."};
        // Only the two null weights are named. The quantity text "" still counts as given, so it
        // is not listed among the missing data.
        QTest::newRow("weights never given, an empty quantity text is given")
            << QVariantMap{{"GrossWeight", QVariant()}, {"NetWeight", QVariant()}, {"QtyAndPackingType", ""}}
            << QStringList{"warning: line 1: UN1090 is missing data: Gross Weight, Net Weight."};
        QTest::newRow("never answered whether a marine pollutant")
            << QVariantMap{{"IsMarPol", QVariant()}}
            << QStringList{"warning: line 1: UN1090: whether it is a marine pollutant was never answered; the form "
                           "prints no \"MARINE POLLUTANT\" for it. Answer it for the line."};
        // With CorrosiveType null on a class 8 line, the rules treat it as an acid and warn that
        // they did so.
        QTest::newRow("a corrosive line never asked")
            << QVariantMap{{"UN_Number", "UN1760"}, {"DGClass", "8"}, {"CorrosiveType", QVariant()}}
            << QStringList{"warning: line 1: UN1760 has not been said to be a base or an acid: it was checked as an acid."};
    }

    void findingsOfALine()
    {
        // changes holds only the fields this row alters, and findings holds the texts expected in
        // sorted order.
        QFETCH(QVariantMap, changes);
        QFETCH(QStringList, findings);
        OceanDeclarationFixture f;
        f.declaration().NewDeclaration();
        QVariantMap line = completeLine(QStringLiteral("UN1090"), QStringLiteral("3"));
        for (auto it = changes.begin(); it != changes.end(); ++it)
            line.insert(it.key(), it.value());
        f.addLine(line);
        // The segregation list reads the fixture's reference data. This test inserts no
        // IMO_Segregation rows, so no pair warning can come from it.
        ImoSegregationList list(f.reference(), f.prompter());
        QCOMPARE(oceanFindings(f, list), findings);
    }

    // Two lines whose classes, 5.1 and 3, must be segregated. The rule is stored in both
    // directions, (3, 5.1) and (5.1, 3), yet the pair is expected to be reported only once.
    void errorsFirstThenWarningsEachPairOnce()
    {
        OceanDeclarationFixture f;
        // The segregation rule is seeded in both directions so that each order of the pair finds a
        // row. The expected list then shows the pair counted a single time.
        f.reference().exec(QStringLiteral("INSERT INTO IMO_Segregation (ID, Class1, Class2, SegregationNo) VALUES "
                                          "(0, '3', '5.1', 2), (0, '5.1', '3', 2)"));
        f.declaration().NewDeclaration();
        QVariantMap oxidizer = completeLine(QStringLiteral("UN1479"), QStringLiteral("5.1"));
        oxidizer.insert(QStringLiteral("EmS"), QVariant());
        f.addLine(oxidizer);
        QVariantMap acetone = completeLine(QStringLiteral("UN1090"), QStringLiteral("3"));
        acetone.insert(QStringLiteral("FlashPoint"), QVariant());
        f.addLine(acetone);
        ImoSegregationList list(f.reference(), f.prompter());
        QCOMPARE(oceanFindings(f, list), (QStringList{"error: line 2: UN1090 is of class 3: its flash point is missing.",
                                     "warning: line 1: UN1479 has no EmS (emergency schedule).",
                                     "warning: line 1: UN1479, PG II and UN1090, PG II must be segregated (lines 1 and 2)."}));
        // Nothing stored by the check.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE CorrosiveType = 'N/A'")), 2);
    }
};

VANTREL_TEST(TestOceanCheck)
#include "tst_ocean_check.moc"
