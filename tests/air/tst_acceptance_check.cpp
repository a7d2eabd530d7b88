// The acceptance check before an air declaration is printed: a table of
// declarations (a clean one changed in one place each) and the findings an
// acceptance clerk would raise, on the small air reference data set.

#include "core/air/acceptance_check.h"
#include "core/air/air_declaration.h"
#include "air_declaration_fixture.h"
#include "air_reference_fixture.h"
#include "core/data/record_set.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;
using namespace vantrel::declaration;
using vantrel::test::AirDeclarationFixture;

namespace {

// A declaration an acceptance clerk takes as it is: a Canadian shipper, an
// Irish consignee, an emergency number, signed by the user, one line of
// ethanol solution packed for passenger aircraft well under its limit.
QVariantMap cleanHeader()
{
    // Sets only these header columns and leaves every other one as NewDeclaration left it. With a
    // non-blank emergency number and neither country in the United States, the rows below expect
    // no header finding at all.
    return {{QStringLiteral("ShipperCompany"), QStringLiteral("Northwind Coatings")},
            {QStringLiteral("ConsigneeCompany"), QStringLiteral("Atlantic Paints")},
            {QStringLiteral("Signatory"), QStringLiteral("Mary Keller")},
            {QStringLiteral("ShipperCountry"), QStringLiteral("Canada")},
            {QStringLiteral("ConsigneeCountry"), QStringLiteral("Ireland")},
            {QStringLiteral("EmergencyContactInfo"), QStringLiteral("24h: CANUTEC 1-888-226-8832")},
            {QStringLiteral("AddHandlingInfo"), QStringLiteral("Keep upright.")}};
}

// Per the rows below, a line's quantity is inners × quantity per inner × outers. Here that is 4 ×
// 1.0 L × 1 = 4 L against a passenger limit of 60, so each single change in a row decides the
// finding on its own.
QVariantMap cleanLine()
{
    return {{QStringLiteral("DGRegID"), test::airref::kEthanolSolutionID},
            {QStringLiteral("UN_Number"), QStringLiteral("UN1170")},
            {QStringLiteral("PSN"), QString::fromLatin1(test::airref::kEthanolSolutionPsn)},
            {QStringLiteral("DGClass"), QStringLiteral("3")},
            {QStringLiteral("PackingGroup"), QStringLiteral("III")},
            {QStringLiteral("IATA_TransportTypeID"), 2},
            {QStringLiteral("PackingInstruction"), QStringLiteral("355")},
            {QStringLiteral("PAX_PI"), QStringLiteral("355")},
            {QStringLiteral("CAO_PI"), QStringLiteral("355")},
            {QStringLiteral("PAX_MaxQty"), 60.0},
            {QStringLiteral("CAO_MaxQty"), 60.0},
            {QStringLiteral("NoOfInnersPerOuter"), 4},
            {QStringLiteral("QtyPerInner"), 1.0},
            {QStringLiteral("NoOfOuters"), 1},
            {QStringLiteral("UnitOfMeasure"), QStringLiteral("L")},
            {QStringLiteral("QtyAndPackingType"), QStringLiteral("1 Fibreboard box x 4 L")}};
}

// Takes base by value, so the caller's map is never changed. A key in changes overwrites the base
// value. A key set to a null QVariant stays in the map holding null, which is how the rows blank a
// column such as PackingInstruction rather than drop it.
QVariantMap changed(QVariantMap base, const QVariantMap& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        base[it.key()] = it.value();
    return base;
}

// With no changes this returns the clean line unchanged, as in the "clean declaration" row.
QVariantMap lineWith(const QVariantMap& changes = {})
{
    return changed(cleanLine(), changes);
}

// The stored declaration with that header and those lines, opened again.
AirDeclaration& store(AirDeclarationFixture& f, const QVariantMap& header, const QList<QVariantMap>& lines)
{
    // Uses the fixture's single declaration object, so each call starts over with NewDeclaration.
    // The header is saved before the lines are added, and the declaration is then loaded again by
    // its id so the check reads what was stored.
    AirDeclaration& d = f.declaration();
    d.NewDeclaration();
    for (auto it = header.begin(); it != header.end(); ++it)
        d.header().setValue(it.key(), it.value());
    d.Save();
    for (const QVariantMap& columns : lines)
        f.addLine(columns);
    const int id = d.id();
    d.LoadDeclaration(id, false);
    return d;
}

// A finding as the table writes it: "error 2 <a word of its message>".
QStringList summary(const std::vector<Finding>& findings, const QStringList& expected)
{
    // Produces one entry per finding, including findings beyond the expected list, so extra or
    // missing findings make the QCOMPARE fail with their texts visible.
    QStringList out;
    for (size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        // Level name, a space, then the line number, where 0 is the header and lines count from 1
        // in the order given.
        const QString head = levelName(f.level) + QLatin1Char(' ') + QString::number(f.line);
        // Keep the expected word when the message holds it, so a mismatch shows the whole message.
        const QString word = i < size_t(expected.size()) ? expected[int(i)].section(QLatin1Char(' '), 2) : QString();
        // For "error 2 packing instruction" the word is "packing instruction". If the message
        // holds that case-insensitively, the entry equals the expected text; otherwise the whole
        // message is written in its place.
        out << (!word.isEmpty() && f.message.contains(word, Qt::CaseInsensitive) ? head + QLatin1Char(' ') + word
                                                                                 : head + QLatin1Char(' ') + f.message);
    }
    return out;
}

} // namespace

class TestAcceptanceCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a header map, the lines in order and the expected summaries. An empty
    // expected list means the check must find nothing.
    void findings_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QStringList>("expected");

        const QVariantMap h = cleanHeader();
        const QString kg = QStringLiteral("kg");
        auto row = [](const char* name, const QVariantMap& header, const QList<QVariantMap>& lines,
                      const QStringList& expected) { QTest::newRow(name) << header << lines << expected; };

        // Two identical clean lines still give no finding, so a repeated line raises nothing by
        // itself.
        row("clean declaration", h, {lineWith(), lineWith()}, {});

        // The packing instruction.
        row("no packing instruction", h, {lineWith(), lineWith({{"PackingInstruction", QVariant()}})},
            {"error 2 packing instruction"});

        // The proper shipping name.
        row("alternatives joined by or", h, {lineWith({{"PSN", "Ethanol solution or Ethyl alcohol solution"}})},
            {"warning 1 alternatives"});
        // The parentheses rule applies to the name itself, unlike the row below, where they sit on
        // a second line.
        row("descriptive text in parentheses", h, {lineWith({{"PSN", "Ethanol solution (flammable)"}})},
            {"warning 1 parentheses"});
        // Text after the CRLF is a description, so neither its "or" nor its parentheses count
        // against the name.
        row("a description on the name's next line is not the name", h,
            {lineWith({{"PSN", "Ethanol solution\r\n(in plastic bottles, or jars)"}})}, {});
        // "colorless" holds "or" only inside a word, which must not be read as an alternative.
        row("a word holding or is no alternative", h, {lineWith({{"PSN", "Ethanol solution, colorless"}})}, {});

        // n.o.s. entries.
        const QVariantMap nos{{"DGRegID", test::airref::kFlammableLiquidID},
                              {"PSN", QString::fromLatin1(test::airref::kFlammableLiquidPsn)},
                              {"UN_Number", "UN1993"},
                              {"PackingGroup", "II"},
                              {"PAX_MaxQty", 5.0}};
        // All three missing cases give the same error: no column, a blank of spaces, and
        // parentheses holding only a space.
        row("n.o.s. entry without technical name", h, {lineWith(nos)}, {"error 1 technical name"});
        row("n.o.s. entry with a blank technical name", h, {lineWith(changed(nos, {{"TechnicalName", "  "}}))},
            {"error 1 technical name"});
        row("n.o.s. entry with empty parentheses", h, {lineWith(changed(nos, {{"TechnicalName", "( )"}}))},
            {"error 1 technical name"});
        // A technical name in parentheses satisfies the n.o.s. rule, so no finding remains.
        row("n.o.s. entry with its technical name", h, {lineWith(changed(nos, {{"TechnicalName", "(xylene)"}}))}, {});
        // The name typed here has no "n.o.s." in it; only the reference entry marks it. The
        // quantity 4 × 0.25 = 1.0 sits exactly at the limit of 1.0, so the technical name is the
        // only finding.
        row("reference flag alone makes it n.o.s.", h,
            {lineWith({{"DGRegID", test::airref::kToxicCorrosiveID},
                       {"PSN", "Flammable liquid, toxic, corrosive"},
                       {"PackingGroup", "II"},
                       {"PAX_MaxQty", 1.0},
                       {"QtyPerInner", 0.25}})},
            {"error 1 technical name"});
        // With no reference entry the check has to rely on the typed name, in capitals here.
        row("n.o.s. in a typed name without an entry", h,
            {lineWith({{"DGRegID", QVariant()}, {"PSN", "Corrosive liquid, N.O.S."}})}, {"error 1 technical name"});

        // Quantity limits, where one is known.
        // Class 7 has no packing instruction, but states its activity.
        const QVariantMap radioactive{{"DGRegID", QVariant()}, {"UN_Number", "UN2915"},
                                      {"PSN", "Radioactive material, Type A package"}, {"DGClass", "7"},
                                      {"PackingGroup", ""}, {"PackingInstruction", QVariant()},
                                      {"PAX_MaxQty", QVariant()},
                                      {"QtyAndPackingType", "1 Type A package, Co-60, 400 MBq, II-YELLOW, TI 0.5"}};
        // No packing instruction and no limit give no finding, because the quantity text states
        // the activity.
        row("class 7 without a packing instruction", h, {lineWith(radioactive)}, {});
        row("class 7 without its activity", h, {lineWith(changed(radioactive, {{"QtyAndPackingType", QVariant()}}))},
            {"error 1 activity"});

        // 4 × 20 = 80 L exceeds the passenger limit of 60.
        row("over the passenger limit", h, {lineWith({{"QtyPerInner", 20.0}})}, {"error 1 over the passenger"});
        // 0.1 has no exact binary value, and 600 × 0.1 must still count as 60, at the limit and
        // not over it.
        row("exactly at the limit, in binary fractions", h,
            {lineWith({{"QtyPerInner", 0.1}, {"NoOfInnersPerOuter", 600}})}, {});
        // On cargo aircraft the cargo limit counts: 4 L is over 3.
        row("over the cargo aircraft limit", h, {lineWith({{"IATA_TransportTypeID", 3}, {"CAO_MaxQty", 3.0}})},
            {"error 1 cargo aircraft only"});
        // A missing limit and a negative one both mean no quantity check, even at 4,000 L.
        row("no limit known", h, {lineWith({{"PAX_MaxQty", QVariant()}, {"QtyPerInner", 1000.0}})}, {});
        row("a negative limit is no limit", h, {lineWith({{"PAX_MaxQty", -1.0}, {"QtyPerInner", 1000.0}})}, {});
        // Per the row names, the limit of 50 is in mL, so 0.04 L is 40 mL, under it.
        row("limit in mL, quantity in L, under", h,
            {lineWith({{"DGRegID", test::airref::kInfectiousID},
                       {"PackingGroup", ""},
                       {"PAX_MaxQty", 50.0},
                       {"NoOfInnersPerOuter", 1},
                       {"QtyPerInner", 0.04}})},
            {});
        // 0.06 L is 60 mL, over the 50 mL limit.
        row("limit in mL, quantity in L, over", h,
            {lineWith({{"DGRegID", test::airref::kInfectiousID},
                       {"PackingGroup", ""},
                       {"PAX_MaxQty", 50.0},
                       {"NoOfInnersPerOuter", 1},
                       {"QtyPerInner", 0.06}})},
            {"error 1 over the passenger"});
        // A mass unit is reported when the limit is a volume, instead of comparing the numbers.
        row("mass for a limit in volume", h, {lineWith({{"UnitOfMeasure", kg}})}, {"error 1 mass"});
        const QVariantMap battery{{"DGRegID", test::airref::kWetBatteryID},
                                  {"UN_Number", "UN2794"},
                                  {"PSN", QString::fromLatin1(test::airref::kWetBatteryPsn)},
                                  {"PackingGroup", ""},
                                  {"PAX_MaxQty", 30.0},
                                  {"NoOfInnersPerOuter", 1},
                                  {"QtyPerInner", 80.0},
                                  {"UnitOfMeasure", "kg G"}};
        // 1 × 80 kg gross exceeds the 30 limit.
        row("battery over its passenger limit", h, {lineWith(battery)}, {"error 1 over the passenger"});
        // The provision is still recognised with a trailing space in the column, and it lifts the
        // limit.
        row("battery under special provision A51", h, {lineWith(changed(battery, {{"AuthorizationColumn", "A51 "}}))}, {});

        // Dry ice.
        const QVariantMap dryIce{{"DGRegID", QVariant()},
                                 {"UN_Number", "UN1845"},
                                 {"PSN", "Dry ice"},
                                 {"DGClass", "9"},
                                 {"PackingGroup", ""},
                                 {"PAX_MaxQty", QVariant()},
                                 {"NoOfInnersPerOuter", QVariant()},
                                 {"QtyPerInner", 2.5},
                                 {"UnitOfMeasure", "kg"}};
        // Dry ice has no limit or inner count here; a net kg quantity is accepted.
        row("dry ice in kg", h, {lineWith(dryIce)}, {});
        // A gross kg unit and a missing quantity both give the same dry ice error.
        row("dry ice in gross kg", h, {lineWith(changed(dryIce, {{"UnitOfMeasure", "kg G"}}))}, {"error 1 dry ice"});
        row("dry ice without a quantity", h, {lineWith(changed(dryIce, {{"QtyPerInner", QVariant()}}))},
            {"error 1 dry ice"});

        // The emergency number: an error for the United States, else a warning.
        const QVariantMap noNumber = changed(h, {{"EmergencyContactInfo", "  "}});
        // An emergency number of spaces counts as none.
        row("no emergency number, Canada to Ireland", noNumber, {lineWith()}, {"warning 0 emergency"});
        // "U.S.A.", "United States of America" and "USA" all count as the United States, on either
        // side of the shipment.
        row("no emergency number, shipper in the USA", changed(noNumber, {{"ShipperCountry", "U.S.A."}}), {lineWith()},
            {"error 0 United States"});
        row("no emergency number, consignee in the United States",
            changed(noNumber, {{"ConsigneeCountry", "United States of America"}}), {lineWith()},
            {"error 0 United States"});
        row("Australia is not the United States", changed(noNumber, {{"ShipperCountry", "Australia"}}), {lineWith()},
            {"warning 0 emergency"});
        row("a number from the United States without its registrant", changed(h, {{"ShipperCountry", "USA"}}),
            {lineWith()}, {"warning 0 registrant"});
        row("a number from the United States with its registrant",
            changed(h, {{"ShipperCountry", "USA"}, {"EmergencyRegistrant", "CCN 12345"}}), {lineWith()}, {});

        // Texts for the boxes of the form.
        // The form's box grows with the text: all 2,000 characters print.
        row("handling information of 2,000 characters", changed(h, {{"AddHandlingInfo", QString(2000, 'x')}}),
            {lineWith()}, {});
        // Only the quantity column's length is checked, giving a warning at 301 characters.
        row("quantity text longer than its column", h, {lineWith({{"QtyAndPackingType", QString(301, 'x')}})},
            {"warning 1 quantity and type"});

        // Errors first, then warnings, each in line order.
        row("order", noNumber,
            {lineWith({{"PSN", "Ethanol solution (flammable)"}}), lineWith({{"PackingInstruction", QVariant()}}),
             lineWith({{"QtyPerInner", 20.0}})},
            {"error 2 packing instruction", "error 3 over the passenger", "warning 0 emergency",
             "warning 1 parentheses"});
    }

    // A fresh fixture per row. The reference data is filled before store so the DGRegID values the
    // rows use exist.
    void findings()
    {
        QFETCH(QVariantMap, header);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QStringList, expected);
        AirDeclarationFixture f;
        test::airref::fillAirReference(f.installation().module().MainDB());
        const std::vector<Finding> found = store(f, header, lines).CheckBeforePrinting();
        QCOMPARE(summary(found, expected), expected);
        // Whether the findings hold an error must match whether any expected entry names one.
        QCOMPARE(hasErrors(found), expected.join(QLatin1Char('|')).contains(QLatin1String("error ")));
    }

    // A fixture on which NewDeclaration was never called has no declaration, and the check must
    // return no findings rather than report missing fields.
    void noHeaderNoFindings()
    {
        AirDeclarationFixture f;
        QVERIFY(f.declaration().CheckBeforePrinting().empty());
    }
};

VANTREL_TEST(TestAcceptanceCheck)
#include "tst_acceptance_check.moc"
