// What the clerk types from the manual where the reference data has no air
// value (the packing instruction, a limited quantity), and the free-form
// packing that keeps the unit typed and counts its packages.

#include "core/air/air_declaration.h"
#include "core/air/clerk_entries.h"
#include "core/air/label_items.h"
#include "core/air/line_packing.h"
#include "core/air/units.h"
#include "core/data/record_set.h"
#include "air_declaration_fixture.h"
#include "air_reference_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;

namespace {

// An entry as the public data gives it: its air rows carry 49 CFR sections.
constexpr int kCfrEntryID = 130;

// Fixture that fills the air reference and adds entry kCfrEntryID. That entry's PAX and CAO rows
// give section 173.202 with source CFR. It then starts a new declaration for the lines added
// later.
class Declaration {
public:
    Declaration()
    {
        data::Connection& reference = f.installation().module().MainDB();
        test::airref::fillAirReference(reference);
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, ERInfo, NOS) "
                                      "VALUES (?, '1090', 'UN1090', 'Acetone', '3', 127, 0)"),
                       {kCfrEntryID});
        // Type 2 gets a maximum of 5 L and type 3 a maximum of 60 L.
        for (const auto& [type, max] : {std::pair{2, 5.0}, std::pair{3, 60.0}})
            reference.exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                          "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure, Source) "
                                          "VALUES (?, 'II', ?, '173.202', ?, 'L', 'CFR')"),
                           {kCfrEntryID, type, max});
        f.declaration().NewDeclaration();
    }

    AirDeclaration& d() { return f.declaration(); }
    data::Connection& reference() { return f.installation().module().MainDB(); }

    // A line of the entry as adding it from the reference stores it.
    void addLine(int dgID, const QString& group)
    {
        QVariantMap columns{{"DGRegID", dgID}, {"UN_Number", "UN0000"}, {"PSN", "Goods"}, {"DGClass", "3"},
                            {"PackingGroup", group}, {"Approved", 0}};
        // Copies each reference air row into the line by transport type: 1 goes to LtdQty, 2 to
        // PAX_, and any other type to CAO_. UnitOfMeasure takes the last row's unit.
        for (const AirPackingGroupRow& row : ReadAirPackingGroups(reference(), dgID, group)) {
            const QString prefix = row.transportTypeID == 1 ? "LtdQty" : row.transportTypeID == 2 ? "PAX_" : "CAO_";
            columns.insert(prefix + QStringLiteral("PI"), row.packingInstruction);
            columns.insert(prefix + QStringLiteral("MaxQty"), row.maxQtyPerPackage);
            columns.insert(QStringLiteral("UnitOfMeasure"), row.unitOfMeasure);
        }
        f.addLine(columns);
    }

    QVariant stored(const char* column)
    {
        // Reads the column of the line at the cursor straight from the customer database. It shows
        // what was written, not the record set's copy.
        return f.customer().scalar(QStringLiteral("SELECT ") + QLatin1String(column)
                                       + QStringLiteral(" FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                                   {d().id(), d().lines().value(QStringLiteral("SortOrder"))});
    }

    test::AirDeclarationFixture f;
};

// Builds a passenger-and-cargo free-form entry with a tab maximum of 5.0. Callers change the type
// or the maximum afterwards.
FreeFormEntry freeForm(const QString& text, double total, const QString& unit, std::optional<int> packages,
                       const QString& pi = {})
{
    FreeFormEntry entry;
    entry.type = TransportType::PassengerAndCargo;
    entry.packingInstruction = pi;
    entry.tabMaximum = 5.0;
    entry.text = text;
    entry.total = total;
    entry.unit = unit;
    entry.packages = packages;
    return entry;
}

} // namespace

class TestClerkEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // refusal holds a word that the refusal message must contain. An empty refusal means the entry
    // is accepted with no message.
    void typedInstructions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("refusal");   // a word of the refusal; empty: accepted
        QTest::newRow("blank is no entry") << "  " << 2 << "";
        QTest::newRow("air instruction") << "353" << 2 << "";
        QTest::newRow("cargo instruction") << "364" << 3 << "";
        QTest::newRow("limited quantity") << "Y341" << 1 << "";
        QTest::newRow("section of 49 CFR") << "173.202" << 2 << "49 CFR";
        QTest::newRow("section named as such") << "49 CFR 173.4a" << 2 << "49 CFR";
        QTest::newRow("ltd without Y") << "341" << 1 << "begins with \"Y\"";
        QTest::newRow("Y on a passenger line") << "Y341" << 2 << "limited-quantity";
        QTest::newRow("Y on a cargo line") << "y341" << 3 << "cargo aircraft only";
        // 76 characters, one more than the 75 allowed.
        QTest::newRow("too long") << QString(76, QLatin1Char('3')) << 2 << "at most 75";
    }
    void typedInstructions()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, refusal);
        // nullopt means the typed instruction is accepted.
        const std::optional<Message> message = CheckClerkPackingInstruction(typed, TransportType(type));
        QCOMPARE(message.has_value(), !refusal.isEmpty());
        if (message)
            QVERIFY2(message->text.contains(refusal), qPrintable(message->text));
    }

    // tab is the reference instruction and cfr marks its source. typed is the clerk's entry, and
    // printed is the instruction that should appear.
    void printedInstruction_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("cfr");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        QTest::newRow("licensed data") << "355" << false << "" << "355";
        QTest::newRow("clerk's entry wins") << "355" << false << "353" << "353";
        QTest::newRow("49 CFR section is never printed") << "173.202" << true << "" << "";
        // The clerk's entry is trimmed, so " 353 " prints as "353".
        QTest::newRow("clerk types over a section") << "173.202" << true << " 353 " << "353";
        // A section in a table file marked licensed is still a section.
        QTest::newRow("section without its mark") << "173.202" << false << "" << "";
    }
    void printedInstruction()
    {
        QFETCH(QString, tab);
        QFETCH(bool, cfr);
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        // The third member of the TabPacking is left empty.
        const TabPacking packing{tab, cfr ? refdata::ReferenceSource::Cfr : refdata::ReferenceSource::Licensed, {}};
        QCOMPARE(PrintedPackingInstruction(packing, typed), printed);
    }

    // The reference as it is now: a line added from the public data and
    // packed after a licensed import takes the imported instruction.
    void tabPackingFromTheReference()
    {
        // TabPackingOf reads the reference row for the entry, group and type. The last two
        // arguments are the line's own instruction and unit.
        Declaration t;
        const TabPacking cfr = TabPackingOf(t.reference(), kCfrEntryID, QStringLiteral("II"),
                                            TransportType::PassengerAndCargo, QStringLiteral("173.202"), QStringLiteral("L"));
        QCOMPARE(cfr.source, refdata::ReferenceSource::Cfr);
        QCOMPARE(PrintedPackingInstruction(cfr, {}), QString());
        // The row becomes a licensed instruction in mL. The row's unit then wins over the line's
        // L.
        t.reference().exec(QStringLiteral("UPDATE IATA_PackingGroup SET PI_Identifier = '353', Source = 'IATA', "
                                          "UnitOfMeasure = 'mL' WHERE DGRegID = ? AND TransportTypeID = 2"),
                           {kCfrEntryID});
        const TabPacking licensed = TabPackingOf(t.reference(), kCfrEntryID, QStringLiteral("II"),
                                                 TransportType::PassengerAndCargo, QStringLiteral("173.202"),
                                                 QStringLiteral("L"));
        QCOMPARE(PrintedPackingInstruction(licensed, {}), QStringLiteral("353"));
        QCOMPARE(licensed.unit, QStringLiteral("mL"));
        // No reference row: the line's own (a clerk's limited quantity).
        const TabPacking own = TabPackingOf(t.reference(), kCfrEntryID, QStringLiteral("II"),
                                            TransportType::LimitedQuantity, QStringLiteral("Y341"), QStringLiteral("L"));
        QCOMPARE(PrintedPackingInstruction(own, {}), QStringLiteral("Y341"));
        QCOMPARE(own.unit, QStringLiteral("L"));
        // A CFR source names the section as such and marks the maximum "(49 CFR)". A licensed
        // source gives the plain caption.
        QCOMPARE(refdata::AirPackingCaption(QStringLiteral("173.202"), refdata::ReferenceSource::Cfr,
                                            QStringLiteral("5.00 L")),
                 QStringLiteral("49 CFR 173.202 (US packaging section, not an air packing instruction); Max. Qty. per "
                                "Package (49 CFR): 5.00 L"));
        QCOMPARE(refdata::AirPackingCaption(QStringLiteral("355"), refdata::ReferenceSource::Licensed,
                                            QStringLiteral("5.00 L")),
                 QStringLiteral("Packing Instruction 355; Max. Qty. per Package: 5.00 L"));
    }

    // The clerk's limited quantity makes the type available, in the line's unit.
    void limitedQuantityFromTheManual()
    {
        // SetClerkLimitedQuantity returns a message when it refuses and nullopt when it accepts.
        // It refuses "341" without a Y, a limit of 0, and "kg G" against the line's L, and stores
        // none of them.
        Declaration t;
        t.addLine(kCfrEntryID, QStringLiteral("II"));
        QVERIFY(SetClerkLimitedQuantity(t.d(), QStringLiteral("341"), 1, QStringLiteral("L")));   // no Y
        QVERIFY(SetClerkLimitedQuantity(t.d(), QStringLiteral("Y341"), 0, QStringLiteral("L")));
        const std::optional<Message> wrongKind = SetClerkLimitedQuantity(t.d(), QStringLiteral("Y341"), 30,
                                                                         QStringLiteral("kg G"));
        QVERIFY(wrongKind && wrongKind->text.contains(QStringLiteral("give the limit in L")));
        QVERIFY(t.stored("LtdQtyPI").isNull());

        // Accepted: "y341" is stored upper-cased, and 500 mL is stored as 0.5 in the line's L.
        QVERIFY(!SetClerkLimitedQuantity(t.d(), QStringLiteral("y341"), 500, QStringLiteral("mL")));
        QCOMPARE(t.stored("LtdQtyPI").toString().trimmed(), QStringLiteral("Y341"));
        QCOMPARE(t.stored("LtdQtyMaxQty").toDouble(), 0.5);

        // Packed against it: 1 L is over the clerk's 0.5 L.
        FreeFormEntry over = freeForm(QStringLiteral("1 Box x 1 L"), 1, QStringLiteral("L"), 1, QStringLiteral("Y341"));
        over.type = TransportType::LimitedQuantity;
        over.tabMaximum = 0.5;
        // A total of 1 is over the tab maximum of 0.5, so it is refused. 0.4 then closes and
        // stores Y341 with transport type 1.
        QVERIFY(CloseFreeForm(t.d(), over));
        over.total = 0.4;
        QVERIFY(!CloseFreeForm(t.d(), over));
        QCOMPARE(t.stored("PackingInstruction").toString(), QStringLiteral("Y341"));
        QCOMPARE(t.stored("IATA_TransportTypeID").toInt(), 1);
        QVERIFY(SetClerkLimitedQuantity(t.d(), QStringLiteral("Y344"), 1, QString()));   // packed already
    }

    void theDataLimitedQuantityApplies()
    {
        // The flammable liquid entry has its own limited quantity, so the clerk's Y344 is refused
        // with a message naming Y341.
        Declaration t;
        t.addLine(test::airref::kFlammableLiquidID, QStringLiteral("II"));
        const std::optional<Message> refusal = SetClerkLimitedQuantity(t.d(), QStringLiteral("Y344"), 10, QStringLiteral("L"));
        QVERIFY(refusal && refusal->text.contains(QStringLiteral("Y341")));
    }

    // "50 mL" typed stays mL; the number of packages is what the labels count.
    void freeFormKeepsTheUnitAndCountsPackages()
    {
        // Typing section 173.202 as the instruction is refused. The next three entries are refused
        // as well, and only the last, 150 mL in 3 packages under 353, closes.
        Declaration t;
        t.addLine(kCfrEntryID, QStringLiteral("II"));
        const std::optional<Message> section = CloseFreeForm(
            t.d(), freeForm(QStringLiteral("1 Box x 50 mL"), 50, QStringLiteral("mL"), 1, QStringLiteral("173.202")));
        QVERIFY(section && section->text.contains(QStringLiteral("not an air packing instruction")));
        // 6000 mL in one package is over 5 L; in two packages it is not.
        QVERIFY(CloseFreeForm(t.d(), freeForm(QStringLiteral("1 Box x 6 L"), 6000, QStringLiteral("mL"), 1)));
        // 100 kg in two packages is refused too.
        QVERIFY(CloseFreeForm(t.d(), freeForm(QStringLiteral("2 Boxes"), 100, QStringLiteral("kg"), 2)));
        // Zero packages are refused.
        QVERIFY(CloseFreeForm(t.d(), freeForm(QStringLiteral("Boxes"), 100, QStringLiteral("mL"), 0)));
        QVERIFY(!CloseFreeForm(t.d(), freeForm(QStringLiteral("3 Boxes x 50 mL"), 150, QStringLiteral("mL"), 3,
                                               QStringLiteral("353"))));
        // The unit stays mL as typed. NoOfOuters holds the 3 packages, and QtyPerInner holds the
        // 150 total.
        QCOMPARE(t.stored("UnitOfMeasure").toString().trimmed(), QStringLiteral("mL"));
        QCOMPARE(t.stored("NoOfOuters").toInt(), 3);
        QCOMPARE(t.stored("QtyPerInner").toDouble(), 150.0);
        QCOMPARE(t.stored("PackingInstruction").toString(), QStringLiteral("353"));

        // One label item, counted three times. Its QTY of 50 mL is the 150 mL spread over 3
        // packages.
        const LabelJob labels = GetLabelItems(t.d());
        QCOMPARE(int(labels.items.size()), 1);
        QCOMPARE(labels.items.front().props.LabelCount(), 3);
        QVERIFY2(labels.items.front().text.endsWith(QStringLiteral("QTY: 50 mL")), qPrintable(labels.items.front().text));
    }

    // Sets out which texts ParseQuantityWithUnit reads and which value and unit it should return
    // for each.
    void quantitiesWithUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("litres") << "1 L" << true << 1.0 << "L";
        // The inner double space collapses, so the unit reads "kg G".
        QTest::newRow("gross") << "30 kg  G" << true << 30.0 << "kg G";
        QTest::newRow("comma") << "0,5 kg" << true << 0.5 << "kg";
        QTest::newRow("no unit") << "2" << true << 2.0 << "";
        QTest::newRow("no number") << "kg" << false << 0.0 << "";
        // More digits than a double holds: no quantity (an infinite one would pass every limit).
        QTest::newRow("beyond every number") << QString(400, QLatin1Char('9')) + " kg" << false << 0.0 << "";
    }
    void quantitiesWithUnits()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(double, value);
        QFETCH(QString, unit);
        const std::optional<QuantityWithUnit> q = ParseQuantityWithUnit(text);
        QCOMPARE(q.has_value(), read);
        if (q) {
            QCOMPARE(q->value, value);
            QCOMPARE(q->unit, unit);
        }
        // Conversion within one kind scales, so 500 mL becomes 0.5 L. Conversion across kinds
        // gives no value.
        QCOMPARE(ConvertQuantity(500, QStringLiteral("mL"), QStringLiteral("L")), std::optional<double>(0.5));
        QCOMPARE(ConvertQuantity(1, QStringLiteral("kg"), QStringLiteral("L")), std::nullopt);
    }
};

// Registers the test class with the project's test registry.
VANTREL_TEST(TestClerkEntries)
#include "tst_clerk_entries.moc"
