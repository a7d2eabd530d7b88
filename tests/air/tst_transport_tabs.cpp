/*
 * Checks which of the three transport tabs VisibleTransportTabs shows for a line's packing
 * instructions and maximum quantities, which one SelectedTransportTab and TabAfterAddingLine
 * choose among those shown, and the caption and database column names per transport type. Visible
 * tabs are written as the letters L, P and C, and a chosen tab as its TransportType integer, with
 * 0 for none.
 */
#include "core/air/transport_tabs.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::air;

class TestTransportTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visibleTabs_data()
    {
        QTest::addColumn<QString>("ltdPI");
        QTest::addColumn<QString>("paxPI");
        QTest::addColumn<std::optional<double>>("paxMax");
        QTest::addColumn<QString>("caoPI");
        QTest::addColumn<std::optional<double>>("caoMax");
        QTest::addColumn<QString>("visible");   // L, P, C
        using D = std::optional<double>;
        // The cargo-only tab is hidden only when its instruction, after trimming, repeats the
        // passenger one with the same maximum; a larger cargo maximum or a missing passenger
        // maximum keeps it.
        QTest::newRow("PAX 355 and CAO 366") << "" << "355" << D(5) << "366" << D(60) << "PC";
        QTest::newRow("CAO repeats PAX") << "" << "355" << D(5) << "355" << D(5) << "P";
        QTest::newRow("CAO repeats PAX but blanks") << "" << "355" << D(5) << "355 " << D(5) << "P";
        QTest::newRow("same PI, larger CAO maximum") << "" << "355" << D(5) << "355" << D(60) << "PC";
        QTest::newRow("same PI, PAX maximum empty") << "" << "355" << D() << "355" << D(60) << "PC";
        QTest::newRow("all three") << "Y341" << "353" << D(5) << "364" << D(60) << "LPC";
        // Each tab appears only when its own packing instruction is filled.
        QTest::newRow("cargo only") << "" << "" << D() << "366" << D(60) << "C";
        QTest::newRow("limited quantity only") << "Y341" << "" << D() << "" << D() << "L";
        QTest::newRow("nothing") << "" << "" << D() << "" << D() << "";
    }
    void visibleTabs()
    {
        QFETCH(QString, ltdPI);
        QFETCH(QString, paxPI);
        QFETCH(std::optional<double>, paxMax);
        QFETCH(QString, caoPI);
        QFETCH(std::optional<double>, caoMax);
        QFETCH(QString, visible);
        LineAllowances a;
        a.ltdQtyPI = ltdPI;
        a.paxPI = paxPI;
        a.paxMaxQty = paxMax;
        a.caoPI = caoPI;
        a.caoMaxQty = caoMax;
        const VisibleTabs tabs = VisibleTransportTabs(a);
        QCOMPARE(tabs.limitedQuantity, visible.contains('L'));
        QCOMPARE(tabs.passengerAndCargo, visible.contains('P'));
        QCOMPARE(tabs.cargoOnly, visible.contains('C'));
    }

    void selectedTab_data()
    {
        QTest::addColumn<int>("lineType");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<int>("selected");     // 0: none
        QTest::addColumn<int>("afterAdding");
        // The rows give limited quantity 1, passenger 2 and cargo only 3. A line type whose tab is
        // visible selects it; a hidden, zero or unknown type falls back to the first visible tab
        // in L, P, C order.
        QTest::newRow("own tab visible") << 3 << "LPC" << 3 << 2;
        QTest::newRow("own tab hidden") << 3 << "LP" << 1 << 2;
        QTest::newRow("no type yet") << 0 << "LPC" << 1 << 2;
        QTest::newRow("unknown type") << 7 << "PC" << 2 << 2;
        // After adding a line the passenger tab is chosen when visible, else the first visible
        // tab, and none when no tab shows.
        QTest::newRow("without PAX") << 0 << "LC" << 1 << 1;
        QTest::newRow("cargo only") << 2 << "C" << 3 << 3;
        QTest::newRow("no tab") << 1 << "" << 0 << 0;
    }
    void selectedTab()
    {
        QFETCH(int, lineType);
        QFETCH(QString, visible);
        QFETCH(int, selected);
        QFETCH(int, afterAdding);
        VisibleTabs tabs;
        tabs.limitedQuantity = visible.contains('L');
        tabs.passengerAndCargo = visible.contains('P');
        tabs.cargoOnly = visible.contains('C');
        // An empty choice maps to 0 so it can be compared with the table's integers.
        const auto toInt = [](std::optional<TransportType> t) { return t ? int(*t) : 0; };
        QCOMPARE(toInt(SelectedTransportTab(TransportTypeFromId(lineType), tabs)), selected);
        QCOMPARE(toInt(TabAfterAddingLine(tabs)), afterAdding);
    }

    void namesOfTypes()
    {
        // The "&" in each caption marks the mnemonic letter.
        QCOMPARE(TransportTabCaption(TransportType::LimitedQuantity), QStringLiteral("Ltd. &Qty."));
        QCOMPARE(TransportTabCaption(TransportType::PassengerAndCargo), QStringLiteral("PA&X"));
        QCOMPARE(TransportTabCaption(TransportType::CargoOnly), QStringLiteral("&CAO"));
        QCOMPARE(PackingInstructionColumn(TransportType::LimitedQuantity), QStringLiteral("LtdQtyPI"));
        QCOMPARE(MaxQtyColumn(TransportType::LimitedQuantity), QStringLiteral("LtdQtyMaxQty"));
        QCOMPARE(PackingInstructionColumn(TransportType::PassengerAndCargo), QStringLiteral("PAX_PI"));
        QCOMPARE(MaxQtyColumn(TransportType::CargoOnly), QStringLiteral("CAO_MaxQty"));
    }
};

VANTREL_TEST(TestTransportTabs)
#include "tst_transport_tabs.moc"
