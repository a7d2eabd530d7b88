/*
 * Checks how ComposeQtyAndPackingType turns a packing input into a quantity-and-type text, its
 * unit and its authorization column, or refuses it with a message. Each test starts from the
 * fibreboardBoxes fixture and overrides only the fields it varies, so the package names, tab unit
 * and "ERG 128" authorization always come from the fixture. The data-driven rows cover per-package
 * totals, the receptacle and package limits, the special unit "1" and rounding. Further slots
 * cover the all-packed-in-one mode and Special Provision A51, which yields a question until
 * answered and, once accepted, raises the package maximum.
 */
#include "core/air/qty_and_packing.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace vantrel;
using namespace vantrel::air;


namespace {

// Four inners of 0.5 L in fibreboard boxes, maximum 5 L per package.
QtyAndPackingInput fibreboardBoxes()
{
    QtyAndPackingInput in;
    in.noOfInnersPerOuter = 4;
    in.innerMaxQty = 1.0;
    in.noOfOuters = 2;
    in.qtyPerInner = 0.5;
    // The package names and packaging unit carry leading or trailing blanks, and no expected text
    // has them, so every composed case also checks that they are trimmed.
    in.packageTypeSingular = QStringLiteral("Fibreboard box ");
    in.packageTypePlural = QStringLiteral(" Fibreboard boxes");
    in.maxQtyPerPackage = 5;
    in.packagingUnit = QStringLiteral(" L ");
    in.tabUnit = QStringLiteral("kg");
    in.authorizationColumn = QStringLiteral("ERG 128");
    return in;
}

// Each refusal text is one of these prefixes followed by the limit and its unit. The inner one
// holds a CR-LF break and ends with a full stop after the unit; the package one ends with "has
// been exceeded.".
const QString innerMessage = QStringLiteral(
    "Cannot create Quantity and Type identifier because the value \r\nentered in \"Quantity per Receptacle\" exceeds ");
const QString packageMessage = QStringLiteral(
    "Cannot create Quantity and Type identifier because the \"Maximum Quantity per Package\" value of ");

} // namespace

class TestQtyAndPacking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compose_data()
    {
        QTest::addColumn<std::optional<int>>("inners");
        QTest::addColumn<std::optional<double>>("innerMax");
        QTest::addColumn<std::optional<int>>("packages");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("packageMax");
        QTest::addColumn<QString>("packagingUnit");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedUnit");

        const std::optional<int> none;
        const std::optional<double> noMax;
        // Per package this is 4 inners × 0.5 L = 2 L, within the 1 L inner limit and the 5 L
        // package limit; two packages select the plural name.
        QTest::newRow("plural package type") << std::optional<int>(4) << std::optional<double>(1.0)
                                             << std::optional<int>(2) << 0.5 << 5.0 << "L" << 5
                                             << "2 Fibreboard boxes x 2 L" << "L";
        // A count of one package selects the singular name, while the per-package total is still 4
        // × 0.5 = 2 L.
        QTest::newRow("singular for one package") << std::optional<int>(4) << std::optional<double>(1.0)
                                                  << std::optional<int>(1) << 0.5 << 5.0 << "L" << 5
                                                  << "1 Fibreboard box x 2 L" << "L";
        // With no inner count and no package count, each counts as one, so 2.5 L is both the inner
        // quantity and the package total.
        QTest::newRow("disabled boxes count as one") << none << noMax << none << 2.5 << 5.0 << "L" << 5
                                                     << "1 Fibreboard box x 2.5 L" << "L";
        // A quantity of 1.0 equal to the inner maximum of 1.0 is accepted, so the limit is
        // inclusive; the total is 2 × 1 = 2 L.
        QTest::newRow("quantity at the inner maximum") << std::optional<int>(2) << std::optional<double>(1.0)
                                                       << std::optional<int>(3) << 1.0 << 5.0 << "L" << 5
                                                       << "3 Fibreboard boxes x 2 L" << "L";
        // An inner maximum of -1 means no inner limit, so 2 L per inner passes and the total is 2
        // × 2 = 4 L, under 5.
        QTest::newRow("no inner limit") << std::optional<int>(2) << std::optional<double>(-1.0)
                                        << std::optional<int>(3) << 2.0 << 5.0 << "L" << 5
                                        << "3 Fibreboard boxes x 4 L" << "L";
        // 10 × 0.5 = 5 L equals the package maximum and is accepted.
        QTest::newRow("package at its maximum") << std::optional<int>(10) << noMax << std::optional<int>(2) << 0.5
                                                << 5.0 << "L" << 5 << "2 Fibreboard boxes x 5 L" << "L";
        // In doubles 3 × 0.1 comes out slightly above 0.3, so this row passes only if the package
        // check allows for that error; the text still prints 0.3.
        QTest::newRow("binary fractions at the maximum") << std::optional<int>(3) << noMax << std::optional<int>(2)
                                                         << 0.1 << 0.3 << "L" << 5
                                                         << "2 Fibreboard boxes x 0.3 L" << "L";
        // A package maximum of 0 means no limit, so 5000 kg passes and prints with a thousands
        // separator.
        QTest::newRow("no package maximum") << std::optional<int>(1) << noMax << std::optional<int>(1) << 5000.0
                                            << 0.0 << "kg" << 5 << "1 Fibreboard box x 5,000 kg" << "kg";
        // A negative package maximum also means no limit.
        QTest::newRow("negative package maximum") << std::optional<int>(1) << noMax << std::optional<int>(1)
                                                  << 50.0 << -1.0 << "kg" << 5 << "1 Fibreboard box x 50 kg" << "kg";
        // A packaging unit of "1" is replaced by the fixture's tab unit "kg", in the text and in
        // unitOfMeasure alike.
        QTest::newRow("unit 1 is the tab's unit") << std::optional<int>(1) << noMax << std::optional<int>(2) << 3.0
                                                  << 5.0 << "1" << 5 << "2 Fibreboard boxes x 3 kg" << "kg";
        // The rounding column sets the decimals shown: 1/3 prints as 0.33333 at 5 and as 0.33 at
        // 2.
        QTest::newRow("third rounded to five") << std::optional<int>(1) << noMax << std::optional<int>(1)
                                               << 1.0 / 3.0 << 5.0 << "L" << 5 << "1 Fibreboard box x 0.33333 L"
                                               << "L";
        QTest::newRow("third rounded to two") << std::optional<int>(1) << noMax << std::optional<int>(1) << 1.0 / 3.0
                                              << 5.0 << "L" << 2 << "1 Fibreboard box x 0.33 L" << "L";
    }
    void compose()
    {
        QFETCH(std::optional<int>, inners);
        QFETCH(std::optional<double>, innerMax);
        QFETCH(std::optional<int>, packages);
        QFETCH(double, quantity);
        QFETCH(double, packageMax);
        QFETCH(QString, packagingUnit);
        QFETCH(int, rounding);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedUnit);

        // The fixture supplies package names, tab unit and authorization; every field the table
        // varies is overwritten, including the rounding.
        QtyAndPackingInput in = fibreboardBoxes();
        in.noOfInnersPerOuter = inners;
        in.innerMaxQty = innerMax;
        in.noOfOuters = packages;
        in.qtyPerInner = quantity;
        in.maxQtyPerPackage = packageMax;
        in.packagingUnit = packagingUnit;
        in.rounding = rounding;
        const QtyAndPackingResult result = ComposeQtyAndPackingType(in);
        // A composed result carries no message, passes the authorization column through unchanged
        // and, without A51, has no battery count.
        QCOMPARE(result.status, QtyAndPackingResult::Status::Composed);
        QVERIFY(!result.message);
        QCOMPARE(result.text, expectedText);
        QCOMPARE(result.unitOfMeasure, expectedUnit);
        QCOMPARE(result.authorizationColumn, QStringLiteral("ERG 128"));
        QVERIFY(!result.noOfAcBatteries);
    }

    // The fixture's inner maximum is 1.0 with unit " L ", which is why the inner refusals end in
    // "1 L.".
    void refused_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("inners");
        QTest::addColumn<double>("packageMax");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inner maximum exceeded") << 1.5 << 4 << 5.0 << innerMessage + "1 L.";
        // 1.0 equals the inner maximum, so only the package total fails: 6 × 1.0 = 6 L over 5 L.
        QTest::newRow("package maximum exceeded") << 1.0 << 6 << 5.0 << packageMessage + "5 L has been exceeded.";
        // 4 × 0.5 = 2 L exceeds 1.5 L, and the maximum prints as "1.5", not with two fixed
        // decimals.
        QTest::newRow("fractional package maximum") << 0.5 << 4 << 1.5
                                                    << packageMessage + "1.5 L has been exceeded.";
        // 2.0 is over the 1 L inner limit and 4 × 2.0 = 8 L is over the 5 L package limit; the
        // inner message is expected, so the inner check comes first.
        QTest::newRow("inner checked before package") << 2.0 << 4 << 5.0 << innerMessage + "1 L.";
        // Zero or negative quantities and a zero inner count all share the non-positive text.
        QTest::newRow("zero quantity") << 0.0 << 4 << 5.0 << NonPositiveQuantityText();
        QTest::newRow("negative quantity") << -0.5 << 4 << 5.0 << NonPositiveQuantityText();
        QTest::newRow("zero inners") << 0.5 << 0 << 5.0 << NonPositiveQuantityText();
        // No finite number is over every maximum.
        QTest::newRow("infinite quantity") << std::numeric_limits<double>::infinity() << 4 << 5.0 << innerMessage + "1 L.";
        // NaN is reported with the non-positive text, not with a limit message.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 4 << 5.0 << NonPositiveQuantityText();
    }
    void refused()
    {
        QFETCH(double, quantity);
        QFETCH(int, inners);
        QFETCH(double, packageMax);
        QFETCH(QString, expected);
        QtyAndPackingInput in = fibreboardBoxes();
        in.qtyPerInner = quantity;
        in.noOfInnersPerOuter = inners;
        in.maxQtyPerPackage = packageMax;
        const QtyAndPackingResult result = ComposeQtyAndPackingType(in);
        // A refusal offers only an Ok button and leaves the text, unit and authorization empty.
        QCOMPARE(result.status, QtyAndPackingResult::Status::Refused);
        QVERIFY(result.message);
        QCOMPARE(result.message->text, expected);
        QCOMPARE(result.message->buttons, std::vector<MessageButton>{MessageButton::Ok});
        QVERIFY(result.text.isEmpty());
        QVERIFY(result.unitOfMeasure.isEmpty());
        QVERIFY(result.authorizationColumn.isEmpty());
    }

    void openAllPackedInOne()
    {
        // The package maximum does not apply and the tab's unit is used; no package text.
        QtyAndPackingInput in = fibreboardBoxes();
        in.inOpenAllPackedInOne = true;
        in.noOfInnersPerOuter.reset();
        in.noOfOuters.reset();
        in.qtyPerInner = 1;
        in.innerMaxQty = 1.0;
        // The 0.5 package maximum is below the quantity of 1, yet the result is composed; the
        // inner maximum of 1.0 equals the quantity and passes.
        in.maxQtyPerPackage = 0.5;
        // The padded tab unit comes back trimmed in both the text and the unit.
        in.tabUnit = QStringLiteral(" kg ");
        const QtyAndPackingResult result = ComposeQtyAndPackingType(in);
        QCOMPARE(result.status, QtyAndPackingResult::Status::Composed);
        QCOMPARE(result.text, QStringLiteral("1 kg"));
        QCOMPARE(result.unitOfMeasure, QStringLiteral("kg"));

        // With the inner limit removed, 1250.5 passes and prints with a thousands separator and
        // its one decimal.
        in.qtyPerInner = 1250.5;
        in.innerMaxQty.reset();
        QCOMPARE(ComposeQtyAndPackingType(in).text, QStringLiteral("1,250.5 kg"));
    }

    void a51_data()
    {
        QTest::addColumn<QStringList>("provisions");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("authorization");
        QTest::addColumn<std::optional<int>>("batteries");
        using S = QtyAndPackingResult::Status;
        const std::optional<bool> notAsked;
        const std::optional<int> noBatteries;
        // " A51 " is recognised after trimming, even after another provision; with no answer yet
        // the status is NeedsAnswer and no authorization is filled.
        QTest::newRow("A51 asks first") << QStringList{"A99", " A51 "} << notAsked << 80.0 << int(S::NeedsAnswer)
                                        << "" << noBatteries;
        // Accepting A51 lets 80 kg pass the 30 kg reference maximum, prefixes "A51 " to the
        // authorization and yields a battery count of 2.
        QTest::newRow("A51 accepted raises the maximum to 100")
            << QStringList{"A51"} << std::optional<bool>(true) << 80.0 << int(S::Composed) << "A51 ERG 128"
            << std::optional<int>(2);
        // Exactly 100 kg is accepted, so the raised limit is inclusive.
        QTest::newRow("A51 accepted at exactly 100") << QStringList{"A51"} << std::optional<bool>(true) << 100.0
                                                     << int(S::Composed) << "A51 ERG 128" << std::optional<int>(2);
        // 100.5 kg exceeds even the raised limit and is refused, with 100 named in the message.
        QTest::newRow("A51 accepted above 100") << QStringList{"A51"} << std::optional<bool>(true) << 100.5
                                                << int(S::Refused) << "" << noBatteries;
        // Declining keeps the 30 kg maximum, so 80 kg is refused.
        QTest::newRow("A51 declined keeps the maximum") << QStringList{"A51"} << std::optional<bool>(false) << 80.0
                                                        << int(S::Refused) << "" << noBatteries;
        QTest::newRow("A51 declined within the maximum") << QStringList{"A51"} << std::optional<bool>(false) << 20.0
                                                         << int(S::Composed) << "ERG 128" << noBatteries;
        // A81 needs no answer and is only prefixed to the authorization.
        QTest::newRow("A81 alone") << QStringList{"A81"} << notAsked << 20.0 << int(S::Composed) << "A81 ERG 128"
                                   << noBatteries;
        // The expected authorization lists A51 before A81 even though the provisions name A81
        // first.
        QTest::newRow("A51 and A81") << QStringList{"A81", "A51"} << std::optional<bool>(true) << 80.0
                                     << int(S::Composed) << "A51 A81 ERG 128" << std::optional<int>(2);
        QTest::newRow("A51 declined with A81") << QStringList{"A51", "A81"} << std::optional<bool>(false) << 20.0
                                               << int(S::Composed) << "A81 ERG 128" << noBatteries;
    }
    void a51()
    {
        QFETCH(QStringList, provisions);
        QFETCH(std::optional<bool>, answer);
        QFETCH(double, quantity);
        QFETCH(int, status);
        QFETCH(QString, authorization);
        QFETCH(std::optional<int>, batteries);

        // A battery of the given weight per package, reference maximum 30 kg.
        QtyAndPackingInput in = fibreboardBoxes();
        // With no inner count or inner limit, the quantity is the package weight, so only the
        // package maximum applies.
        in.noOfInnersPerOuter.reset();
        in.innerMaxQty.reset();
        in.qtyPerInner = quantity;
        in.maxQtyPerPackage = 30;
        // This unit appears in the refusal text checked below as "kg G".
        in.packagingUnit = QStringLiteral("kg G");
        in.specialProvisions = provisions;
        in.applyA51 = answer;
        const QtyAndPackingResult result = ComposeQtyAndPackingType(in);
        QCOMPARE(int(result.status), status);
        QCOMPARE(result.authorizationColumn, authorization);
        QCOMPARE(result.noOfAcBatteries, batteries);
        // A NeedsAnswer result carries the A51 question as its message.
        if (result.status == QtyAndPackingResult::Status::NeedsAnswer) {
            QVERIFY(result.message);
            QCOMPARE(result.message->text, A51Question().text);
        }
        // The refusal names the maximum in force: 100 when A51 was accepted, 30 when it was
        // declined.
        if (result.status == QtyAndPackingResult::Status::Refused)
            QCOMPARE(result.message->text,
                     packageMessage + (answer.value_or(false) ? "100" : "30") + " kg G has been exceeded.");
    }

    void a51QuestionIsNotAskedWhenTheInnerIsRefused()
    {
        QtyAndPackingInput in = fibreboardBoxes();
        // 3 exceeds the fixture's 1 L inner maximum while A51 is listed but unanswered; the result
        // is the inner refusal, not NeedsAnswer, so the inner check precedes the question.
        in.qtyPerInner = 3;
        in.specialProvisions = {QStringLiteral("A51")};
        const QtyAndPackingResult result = ComposeQtyAndPackingType(in);
        QCOMPARE(result.status, QtyAndPackingResult::Status::Refused);
        QVERIFY(result.message->text.startsWith(innerMessage));
    }

    void a51Question()
    {
        const Message q = A51Question();
        // The question's lines are separated by CR-LF, with an empty line before the final
        // question.
        QCOMPARE(q.text, QStringLiteral("If you are shipping an aircraft battery (or batteries)\r\nwith a gross weight "
                                        "in excess of 30 kg, you are allowed\r\nto have a maximum gross weight per "
                                        "package of 100 kg\r\nunder Special Provision A51.\r\n\r\nDo you wish to "
                                        "apply this Special Provision?"));
        // Only Yes and No are offered, and Yes is the default.
        QCOMPARE(q.buttons, (std::vector<MessageButton>{MessageButton::Yes, MessageButton::No}));
        QCOMPARE(q.defaultButton, MessageButton::Yes);
    }
};

VANTREL_TEST(TestQtyAndPacking)
#include "tst_qty_and_packing.moc"
