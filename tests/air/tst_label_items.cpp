// The label texts of an air declaration: the items of the automatic runs, of
// the manual label dialog and of the overpack runs, with their properties.
// Groups are made by writing their columns directly.

#include "core/air/air_declaration.h"
#include "core/air/label_items.h"
#include "air_declaration_fixture.h"
#include "core/data/record_set.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;
using vantrel::test::AirDeclarationFixture;

namespace {

// Separates a label item's rows in the expected texts, so the expected strings follow
// kLabelLineBreak whatever its value.
const QString br = kLabelLineBreak;

// A declaration whose lines are written column by column.
class LabelLines {
public:
    // Opens a new declaration, so every LabelLines starts with a stored header whose id() the
    // updates below use.
    LabelLines() { f.declaration().NewDeclaration(); }

    AirDeclaration& d() { return f.declaration(); }

    // A packed line: class, UN number, PSN, inners per outer (0: none), quantity, outers (0: none), unit.
    int line(const QString& dgClass, const QString& un, const QString& psn, int inners, double qty, int outers,
             const QString& unit = QStringLiteral("L"), int transportType = 2)
    {
        // Builds the column map for f.addLine; the transport type defaults to 2, and type 1 is
        // what puts "Limited Quantity" on a label.
        QVariantMap columns{{QStringLiteral("DGClass"), dgClass},
                            {QStringLiteral("UN_Number"), un},
                            {QStringLiteral("PSN"), psn},
                            {QStringLiteral("QtyPerInner"), qty},
                            {QStringLiteral("UnitOfMeasure"), unit},
                            {QStringLiteral("IATA_TransportTypeID"), transportType}};
        // A count of 0 leaves the column out of the insert rather than writing 0 into it.
        if (inners > 0)
            columns.insert(QStringLiteral("NoOfInnersPerOuter"), inners);
        if (outers > 0)
            columns.insert(QStringLiteral("NoOfOuters"), outers);
        // Returns the value of f.addLine, which set() uses as the line's SortOrder.
        return f.addLine(columns);
    }

    // Appends raw SQL assignments; values bind to their placeholders first, then the declaration
    // id and sort order bind to the WHERE clause, so callers without placeholders pass an empty
    // list.
    void set(int sortOrder, const QString& assignments, const QVariantList& values)
    {
        f.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET ") + assignments
                              + QStringLiteral(" WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                          values + QVariantList{d().id(), sortOrder});
    }

    // Records an issued mark for an overpack group; GetOverpackLabelItems lists marks in the order
    // they were inserted here.
    void mark(int overpack, const QString& number)
    {
        f.customer().exec(
            QStringLiteral("INSERT INTO OverpackNumbers (ShipDecIATA_ID, OverPack, OverpackNo) VALUES (?, ?, ?)"),
            {d().id(), overpack, number});
    }

    AirDeclarationFixture f;
};

// Collects each item's text in order, so a whole run can be compared at once.
QStringList texts(const std::vector<LabelItem>& items)
{
    QStringList list;
    for (const LabelItem& item : items)
        list << item.text;
    return list;
}

} // namespace

class TestLabelItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quantityPart_data()
    {
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<int>("inners");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("part");
        // 4 inners × 0.5 = 2, written without decimals.
        QTest::newRow("inners times quantity") << "3" << 4 << 0.5 << "L" << 5 << "QTY: 2 L";
        // 3 × 1/9 = 0.333… rounds to 0.33 at two places, and the unit "kg G " is trimmed.
        QTest::newRow("rounded, zeros dropped") << "6.1" << 3 << 1.0 / 9 << "kg G " << 2 << "QTY: 0.33 kg G";
        // 1234.5 gets a thousands separator and keeps its one decimal.
        QTest::newRow("thousands") << "8" << 1 << 1234.5 << "kg" << 5 << "QTY: 1,234.5 kg";
        // Class 9, after trimming, gives no quantity part at all; only the exact class "9" does,
        // so division "9.1" still gets one.
        QTest::newRow("class 9: none") << "9" << 4 << 0.5 << "kg" << 5 << "";
        QTest::newRow("class 9 with blanks") << " 9 " << 1 << 2.0 << "kg" << 5 << "";
        QTest::newRow("division 9.x is no class 9") << "9.1" << 1 << 2.0 << "kg" << 5 << "QTY: 2 kg";
    }
    void quantityPart()
    {
        QFETCH(QString, dgClass);
        QFETCH(int, inners);
        QFETCH(double, qty);
        QFETCH(QString, unit);
        QFETCH(int, rounding);
        QFETCH(QString, part);
        QCOMPARE(LabelQuantityPart(dgClass, inners, qty, unit, rounding), part);
    }

    void textPiecesAndCounts()
    {
        // The PSN is trimmed and its inner CR LF comes out as two blanks.
        QCOMPARE(LabelPsnPart(QStringLiteral(" Paint\r\nShipper's own blend\r\n")),
                 QStringLiteral("Paint  Shipper's own blend"));
        // The part is trimmed and padded with two blanks on each side; a part of only blanks and
        // line breaks gives an empty string.
        QCOMPARE(LabelPaddedPart(QStringLiteral(" (xylene) ")), QStringLiteral("  (xylene)  "));
        QCOMPARE(LabelPaddedPart(QStringLiteral("\r\n  ")), QString());
        // LabelCountOf(a, b) gives a when b is 0 and a × b otherwise: (2, 0) → 2, (2, 3) → 6, (0,
        // 3) → 0.
        QCOMPARE(LabelCountOf(2, 0), 2);
        QCOMPARE(LabelCountOf(2, 3), 6);
        QCOMPARE(LabelCountOf(0, 3), 0);
    }

    void eachLineAndEachPackageMakesOneItem()
    {
        LabelLines t;
        // Type 1 puts "Limited Quantity" on the UN row; 4 × 0.5 = 2 L, and its 3 outers give the
        // item a count of 3.
        const int single = t.line(QStringLiteral("3"), QStringLiteral("UN1993"), QStringLiteral("Flammable liquid, n.o.s."),
                                  4, 0.5, 3, QStringLiteral("L"), 1);
        // The technical name is added to the PSN text with two blanks on each side.
        t.set(single, QStringLiteral("TechnicalName = ?"), {QStringLiteral("(xylene)")});
        // A class 9 line has an empty quantity row; its 2 outers give it a count of 2.
        t.line(QStringLiteral("9"), QStringLiteral("UN3077"),
               QStringLiteral("Environmentally hazardous substance, solid, n.o.s."), 0, 25, 2, QStringLiteral("kg"));
        // Three lines of one all-packed-in-one: no outers of their own, the package count on the lines.
        const int a1 = t.line(QStringLiteral("3"), QStringLiteral("UN1170"), QStringLiteral("Ethanol solution"), 2, 1, 0);
        // The package's quantities are 2 × 1 = 2 L, 1 × 5 = 5 kg G and, for the third line, 2 × 25
        // = 50 mL.
        const int a2 = t.line(QStringLiteral("8"), QStringLiteral("UN2794"), QStringLiteral("Batteries, wet"), 1, 5, 0,
                              QStringLiteral("kg G"));
        const int a3 = t.line(QStringLiteral("6.2"), QStringLiteral("UN2814"), QStringLiteral("Infectious substance"),
                              2, 25, 0, QStringLiteral("mL"));
        // The first two lines say 2 packages and the last says 5; the item uses the last line's
        // count, 5.
        for (const int line : {a1, a2})
            t.set(line, QStringLiteral("AllPackedInOne = 1, NoOfAllPackedInOnes = 2"), {});
        t.set(a3, QStringLiteral("AllPackedInOne = 1, NoOfAllPackedInOnes = 5"), {});
        // A line of an overpack of three overpacks, with two outers.
        const int over =
            t.line(QStringLiteral("5.1"), QStringLiteral("UN3149"), QStringLiteral("Hydrogen peroxide"), 1, 1, 2);
        // Overpack 1 holds 3 overpacks; with the line's 2 outers the item's count is
        // LabelCountOf(2, 3) = 6.
        t.set(over, QStringLiteral("Overpack = 1, OverpackQty = 3"), {});
        // A shipper picked after the lines: the header is being edited.
        t.d().CopyPartyFromRegister(companies::Party::Shipper, t.f.shipperID(), t.f.contactOf(t.f.shipperID()));
        // Copying a party leaves the header in edit mode, which GetLabelItems has to deal with.
        QVERIFY(t.d().header().isEditing());

        const LabelJob job = GetLabelItems(t.d());
        // The header being edited was posted first.
        QVERIFY(!t.d().header().isEditing());
        // The stored party text ends its first row with CR LF; the job carries the same text
        // trimmed.
        const QString storedShipper =
            t.f.customer().scalar(QStringLiteral("SELECT Shipper FROM ShipDecIATA WHERE ID = ?"), {t.d().id()}).toString();
        QVERIFY(storedShipper.startsWith(QStringLiteral("Northern Chemicals\r\n")));
        QCOMPARE(job.shipper, storedShipper.trimmed());
        // No consignee was chosen, so that field of the job stays empty.
        QCOMPARE(job.consignee, QString());

        // Overpack first, then the package, then the lines in no group.
        QCOMPARE(texts(job.items),
                 (QStringList{
                     "Hydrogen peroxide" + br + "UN3149     " + br + "QTY: 1 L",
                     "Ethanol solution" + br + "UN1170     " + br + "QTY: 2 L" + "|" + "Batteries, wet" + br
                         + "UN2794     " + br + "QTY: 5 kg G" + "|" + "Infectious substance" + br + "UN2814     " + br
                         + "QTY: 50 mL",
                     "Flammable liquid, n.o.s.  (xylene)  " + br + "UN1993     Limited Quantity " + br + "QTY: 2 L",
                     "Environmentally hazardous substance, solid, n.o.s." + br + "UN3077     " + br,
                 }));
        // 2 outers × 3 overpacks = 6.
        QCOMPARE(job.items[0].props, data::LabelProperties(6));
        // The package's count is its last line's.
        QCOMPARE(job.items[1].props, data::LabelProperties(5, true));
        // The three lines of the package are joined into one text, so there are two '|'
        // separators.
        QCOMPARE(job.items[1].text.count(QLatin1Char('|')), 2);
        // The limited-quantity line's 3 outers.
        QCOMPARE(job.items[2].props, data::LabelProperties(3));
        // The class 9 line's 2 outers.
        QCOMPARE(job.items[3].props, data::LabelProperties(2));
    }

    // Lines a and b share package 1 and line c is in package 2, so two packages that follow each
    // other give two items and are not merged.
    void packagesFollowingEachOtherStaySeparate()
    {
        LabelLines t;
        const int a = t.line(QStringLiteral("3"), QStringLiteral("UN1170"), QStringLiteral("Ethanol solution"), 2, 1, 0);
        const int b = t.line(QStringLiteral("8"), QStringLiteral("UN2794"), QStringLiteral("Batteries, wet"), 1, 5, 0);
        const int c = t.line(QStringLiteral("3"), QStringLiteral("UN1993"), QStringLiteral("Paint"), 1, 1, 0);
        t.set(a, QStringLiteral("AllPackedInOne = 1, NoOfAllPackedInOnes = 1"), {});
        t.set(b, QStringLiteral("AllPackedInOne = 1, NoOfAllPackedInOnes = 1"), {});
        t.set(c, QStringLiteral("AllPackedInOne = 2, NoOfAllPackedInOnes = 4"), {});
        const LabelJob job = GetLabelItems(t.d());
        QCOMPARE(job.items.size(), std::size_t(2));
        QCOMPARE(job.items[0].text.count(QLatin1Char('|')), 1);
        QVERIFY(!job.items[1].text.contains(QLatin1Char('|')));
        // Package 2's own count, 4.
        QCOMPARE(job.items[1].props, data::LabelProperties(4, true));
    }

    // Manual items keep each line's group columns in their properties, which the automatic run
    // does not check.
    void manualItemsCarryTheLinesGroupData()
    {
        LabelLines t;
        // 4 inners × 0.25 = 1 L; the user detail's leading CR LF is dropped, and the rest is
        // padded like a technical name.
        const int a = t.line(QStringLiteral("3"), QStringLiteral("UN1993"), QStringLiteral("Paint"), 4, 0.25, 0);
        t.set(a, QStringLiteral("AllPackedInOne = 2, NoOfAllPackedInOnes = 3, UserDetail = ?, Overpack = 1, "
                                "OverpackQty = 2, OverpackNetQtyForLabel = ?, "
                                "OverpackFirstNumber = 4, OverpackLastNumber = 5"),
              {QStringLiteral("\r\n90 % solution"), QStringLiteral("3 L")});
        // Class 9 again: no quantity row.
        const int b = t.line(QStringLiteral("9"), QStringLiteral("UN3077"), QStringLiteral("Solid"), 0, 2, 1,
                             QStringLiteral("kg"));
        t.set(b, QStringLiteral("TechnicalName = ?"), {QStringLiteral("(soil)")});

        const LabelJob job = GetManualLabelItems(t.d());
        QCOMPARE(texts(job.items),
                 (QStringList{"Paint  90 % solution  " + br + "UN1993     " + br + "QTY: 1 L",
                              "Solid  (soil)  " + br + "UN3077     " + br}));
        data::LabelProperties grouped(6, true);   // 3 packages x 2 overpacks
        grouped.SetAllPackedInOne(2);
        grouped.SetNoOfAllPackedInOnes(3);
        grouped.SetOverpack(1);
        grouped.SetOverpackQty(2);
        grouped.SetOverpackNetQtyForLabel(QStringLiteral("3 L"));
        grouped.SetOverpackFirstNumber(4);
        grouped.SetOverpackLastNumber(5);
        QCOMPARE(job.items[0].props, grouped);
        // The ungrouped line's 1 outer, with its overpack set to NoGroup.
        data::LabelProperties plain(1, false);
        plain.SetOverpack(NoGroup);
        QCOMPARE(job.items[1].props, plain);
    }

    // Each issued mark of an overpack gives a header item ("OVERPACK n" and the overpack's net
    // quantity) followed by one item per line of that overpack, repeated mark by mark.
    void overpackMarksEachPrecedeTheirLines()
    {
        LabelLines t;
        // Here the PSN is only trimmed and keeps its CR LF, and the UN row has no padding, unlike
        // the automatic items.
        const int a = t.line(QStringLiteral("3"), QStringLiteral("UN1993"), QStringLiteral(" Paint\r\nblend "), 1, 1, 1,
                             QStringLiteral("L"), 1);
        t.set(a, QStringLiteral("TechnicalName = ?"), {QStringLiteral("(xylene)")});
        const int b = t.line(QStringLiteral("8"), QStringLiteral("UN2794"), QStringLiteral("Batteries, wet"), 1, 5, 1);
        const int c = t.line(QStringLiteral("8"), QStringLiteral("UN1760"), QStringLiteral("Corrosive liquid"), 1, 1, 1);
        for (const int line : {a, b})
            t.set(line, QStringLiteral("Overpack = 1, OverpackQty = 2, OverpackNetQtyForLabel = ?, "
                                       "OverpackFirstNumber = 5, OverpackLastNumber = 6"),
                  {QStringLiteral("1 L, 5 kg G")});
        // An overpack whose marks were never issued prints nothing.
        t.set(c, QStringLiteral("Overpack = 2, OverpackQty = 1"), {});
        t.mark(1, QStringLiteral("6"));
        // Marks are listed in the order they were issued, not by number, so 6 comes out before 5.
        t.mark(1, QStringLiteral("5"));   // issued later: after 6

        const std::vector<LabelItem> items = GetOverpackLabelItems(t.f.customer(), t.d().id());
        const QString paint = "Paint\r\nblend  (xylene)  " + br + "UN1993" + br + "Limited Quantity ";
        const QString battery = "Batteries, wet" + br + "UN2794" + br;
        QCOMPARE(texts(items), (QStringList{"OVERPACK 6" + br + "QTY. 1 L, 5 kg G", paint, battery,
                                            "OVERPACK 5" + br + "QTY. 1 L, 5 kg G", paint, battery}));
        QVERIFY(items[0].props.IsOverpackHeader());
        QVERIFY(!items[1].props.IsOverpackHeader());
        // OverpackSeq numbers the marks: the items of the first mark have 1, those of the second
        // have 2.
        QCOMPARE(items[0].props.OverpackSeq(), 1);
        QCOMPARE(items[2].props.OverpackSeq(), 1);
        QCOMPARE(items[3].props.OverpackSeq(), 2);
        // Every item, header or line, carries the same overpack fields and a count of 1.
        for (const LabelItem& item : items) {
            QCOMPARE(item.props.Overpack(), 1);
            QCOMPARE(item.props.OverpackQty(), 2);
            QCOMPARE(item.props.OverpackFirstNumber(), 5);
            QCOMPARE(item.props.OverpackLastNumber(), 6);
            QCOMPARE(item.props.OverpackNetQtyForLabel(), QStringLiteral("1 L, 5 kg G"));
            QCOMPARE(item.props.LabelCount(), 1);
        }
        // A declaration id with no marks gives no items.
        QVERIFY(GetOverpackLabelItems(t.f.customer(), t.d().id() + 1).empty());
    }

    // A fixture with no declaration opened gives empty results from all three runs.
    void aDeclarationNotStoredGivesNothing()
    {
        AirDeclarationFixture f;
        QVERIFY(GetLabelItems(f.declaration()).items.empty());   // nothing open at all
        QVERIFY(GetManualLabelItems(f.declaration()).shipper.isEmpty());
        QVERIFY(GetOverpackLabelItems(f.customer(), 0).empty());

        // A new declaration being edited is stored first; without lines it has no items.
        f.declaration().NewDeclaration();
        // Choosing the consignee leaves the new header in edit mode; GetLabelItems stores it, so
        // id() becomes positive.
        f.declaration().CopyPartyFromRegister(companies::Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        const LabelJob job = GetLabelItems(f.declaration());
        QVERIFY(f.declaration().id() > 0);
        QVERIFY(job.items.empty());
        // The job's consignee is the stored party text: its name, a line break, then the address.
        QVERIFY(job.consignee.startsWith(QStringLiteral("O'Brien Labs\r\n4 Harbour Road, Unit 7")));
    }
};

VANTREL_TEST(TestLabelItems)
#include "tst_label_items.moc"
