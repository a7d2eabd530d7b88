/*
 * Tests the packing tab's helpers that work only on values and touch no database. They build a
 * packaging row's text and the packing instruction caption, derive a PackagingMode and its
 * captions from which lists are chosen, and detect and preselect units. CheckFreeFormTotal's
 * warnings and refusals are checked too. Each helper takes plain values and returns text, a mode,
 * captions or an optional Message, so each row checks one input against one expected output.
 */
#include "core/air/free_form_close.h"
#include "core/air/packaging_texts.h"
#include "core/air/units.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;

// The packing tab's texts, its units and the free-form close.
class TestPackingTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void packagingRowText()
    {
        // The row text reads: identifier, " - ", description, three blanks, then the maximum to
        // two decimals with the trimmed unit in parentheses.
        QCOMPARE(PackagingRowText(QStringLiteral("IP.1"), QStringLiteral("Glass"), 1.0, QStringLiteral("L ")),
                 QStringLiteral("IP.1 - Glass   (1.00 L)"));
        // A maximum of -1 prints "No Limit" and drops the unit.
        QCOMPARE(PackagingRowText(QStringLiteral("4G"), QStringLiteral("Fibreboard box"), -1, QStringLiteral("kg")),
                 QStringLiteral("4G - Fibreboard box   (No Limit)"));
        // 2500 is printed with a comma thousands separator as "2,500.00".
        QCOMPARE(PackagingRowText(QStringLiteral("1A2"), QStringLiteral("Steel drum"), 2500, QStringLiteral("kg G")),
                 QStringLiteral("1A2 - Steel drum   (2,500.00 kg G)"));
    }

    void packingInstructionCaption_data()
    {
        QTest::addColumn<QString>("pi");
        QTest::addColumn<std::optional<double>>("maximum");
        QTest::addColumn<QString>("expected");
        using D = std::optional<double>;
        // The instruction is trimmed, and the maximum follows after "; Max. Qty. per Package:" to
        // two decimals with the unit.
        QTest::newRow("with maximum") << " 355 " << D(5) << "Packing Instruction 355; Max. Qty. per Package: 5.00 L";
        QTest::newRow("no limit") << "366" << D(-1) << "Packing Instruction 366; Max. Qty. per Package: No Limit";
        QTest::newRow("no maximum") << "366" << D() << "Packing Instruction 366";
        // With an empty instruction, only the fixed prefix with its trailing blank remains, even
        // though a maximum of 5 is given.
        QTest::newRow("no PI") << "" << D(5) << "Packing Instruction ";
    }
    void packingInstructionCaption()
    {
        QFETCH(QString, pi);
        QFETCH(std::optional<double>, maximum);
        QFETCH(QString, expected);
        QCOMPARE(PackingInstructionCaption(pi, maximum, QStringLiteral("L")), expected);
    }

    void packagingMode_data()
    {
        QTest::addColumn<bool>("listsEmpty");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<bool>("outer");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("innerList");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("quantityCaption");
        QTest::addColumn<QString>("packagesCaption");
        using M = PackagingMode;
        // Empty lists give FreeForm whatever else is chosen. Only that mode asks for a total and
        // shows the quantity caption in red.
        QTest::newRow("free form") << true << false << false << false << false << int(M::FreeForm)
                                   << "Enter Total Quantity:" << "No. of Packages";
        QTest::newRow("nothing chosen") << false << false << false << false << true << int(M::None)
                                        << "Quantity per Receptacle:" << "No. of Packages";
        QTest::newRow("inner chosen") << false << true << false << false << true << int(M::Inner)
                                      << "Quantity per Inner:" << "No. of Outers:";
        // Choosing an outer after an inner keeps the Inner mode. Without an inner list, the outer
        // gives OuterOnly instead.
        QTest::newRow("outer after inner") << false << true << true << false << true << int(M::Inner)
                                           << "Quantity per Inner:" << "No. of Outers:";
        QTest::newRow("outer without inner list") << false << false << true << false << false << int(M::OuterOnly)
                                                  << "Quantity per Outer:" << "No. of Outers:";
        QTest::newRow("single") << false << false << false << true << true << int(M::Single)
                                << "Quantity per Single:" << "No. of Singles:";
    }
    void packagingMode()
    {
        QFETCH(bool, listsEmpty);
        QFETCH(bool, inner);
        QFETCH(bool, outer);
        QFETCH(bool, single);
        QFETCH(bool, innerList);
        QFETCH(int, mode);
        QFETCH(QString, quantityCaption);
        QFETCH(QString, packagesCaption);
        const PackagingMode m = PackagingModeOf(listsEmpty, inner, outer, single, innerList);
        QCOMPARE(int(m), mode);
        const QuantityCaptions captions = QuantityCaptionsOf(m);
        QCOMPARE(captions.quantity, quantityCaption);
        QCOMPARE(captions.packages, packagesCaption);
        QCOMPARE(captions.quantityInRed, m == PackagingMode::FreeForm);
    }

    void units_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("applicable");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<QString>("preselected");
        // After trimming, a unit made only of digits counts as a placeholder when units apply. The
        // preselected unit is "kg G" if present, else "kg", else the first unit in the list.
        QTest::newRow("kg G preferred") << "12" << QStringList{"L", "kg", "kg G"} << true << "kg G";
        QTest::newRow("kg next") << "12" << QStringList{"L", "kg"} << true << "kg";
        QTest::newRow("else the first") << "3" << QStringList{"L", "mL"} << true << "L";
        // A number with no applicable units is not a placeholder, and nothing is preselected.
        QTest::newRow("number without units") << "12" << QStringList{} << false << "";
        QTest::newRow("plain unit") << "L" << QStringList{"L"} << false << "L";
        QTest::newRow("blanks around the number") << " 7 " << QStringList{"kg"} << true << "kg";
    }
    void units()
    {
        QFETCH(QString, unit);
        QFETCH(QStringList, applicable);
        QFETCH(bool, placeholder);
        QFETCH(QString, preselected);
        QCOMPARE(IsUnitPlaceholder(unit, applicable), placeholder);
        QCOMPARE(PreselectedUnit(applicable), preselected);
    }

    void effectivePackagingUnit()
    {
        // A plain unit is returned trimmed. For "1" the trimmed second argument is returned, while
        // "10" is returned unchanged.
        QCOMPARE(EffectivePackagingUnit(QStringLiteral(" L "), QStringLiteral("kg")), QStringLiteral("L"));
        QCOMPARE(EffectivePackagingUnit(QStringLiteral("1"), QStringLiteral(" kg G")), QStringLiteral("kg G"));
        QCOMPARE(EffectivePackagingUnit(QStringLiteral("10"), QStringLiteral("kg")), QStringLiteral("10"));
    }

    void freeFormTotal_data()
    {
        QTest::addColumn<std::optional<double>>("maximum");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("refused");
        using D = std::optional<double>;
        // A total is refused only when it exceeds a positive maximum. A maximum of 0 or -1, or no
        // maximum at all, accepts any total.
        QTest::newRow("within the maximum") << D(5) << 5.0 << false;
        QTest::newRow("over the maximum") << D(5) << 5.5 << true;
        QTest::newRow("maximum 0 accepts any") << D(0) << 1e6 << false;
        QTest::newRow("no limit accepts any") << D(-1) << 1e6 << false;
        QTest::newRow("no maximum") << D() << 1e6 << false;
        // In double arithmetic 0.1 + 0.2 is slightly above 0.3, yet it is not refused, so the
        // comparison must allow for rounding.
        QTest::newRow("sum of fractions at the maximum") << D(0.3) << 0.1 + 0.2 << false;
    }

    // Qt pairs a test with its _data by name, so this test may sit between freeFormTotal_data and
    // freeFormTotal.
    void freeFormTotalMustBePositive()
    {
        // Zero and negative totals get their own message even though they are under the maximum of
        // 5.
        for (const double total : {0.0, -2.0}) {
            const std::optional<Message> message = CheckFreeFormTotal(5.0, total);
            QVERIFY(message);
            QCOMPARE(message->text, QStringLiteral("Enter the total quantity of this DG: it must be greater than 0."));
        }
        // A total of 0 is refused even when no maximum is set.
        QVERIFY(CheckFreeFormTotal(std::nullopt, 0.0));
    }
    void freeFormTotal()
    {
        QFETCH(std::optional<double>, maximum);
        QFETCH(double, total);
        QFETCH(bool, refused);
        const std::optional<Message> message = CheckFreeFormTotal(maximum, total);
        QCOMPARE(bool(message), refused);
        if (message) {
            // The refusal comes as a "Warning" with the exceeded-maximum text.
            QCOMPARE(message->text, QStringLiteral("You have exceeded the maximum quantity allowed for this DG."));
            QCOMPARE(message->caption, QStringLiteral("Warning"));
        }
    }
};

VANTREL_TEST(TestPackingTexts)
#include "tst_packing_texts.moc"
