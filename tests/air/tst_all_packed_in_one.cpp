// All packed in one: creating, adding, removing, opening, clearing and
// closing a package of air lines, on a stored declaration.

#include "core/air/all_packed_in_one.h"
#include "core/air/line_from_dg.h"
#include "core/air/line_packing.h"
#include "core/air/packaging_lists.h"
#include "core/air/packing_details.h"
#include "group_fixture.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;
using test::GroupFixture;
using test::ScriptedGroupDialogs;

namespace {

// Exact refusal text expected when a package holding a single line is closed. The two sentences
// are joined by CRLF, as the prompter receives them. The "one item" row of closeRefusals uses it,
// and that row adds no second line.
const QString kOneItem = QStringLiteral("This All packed in one cannot be closed because it contains only one item.\r\n"
                                        "You may either choose to clear it, or add a second item before closing it.");

// Returns the extra column map with AllPackedInOne set to package, overriding any value already
// there. For example, in(1, {{"QtyPerInner", 2}}) yields {QtyPerInner: 2, AllPackedInOne: 1}.
QVariantMap in(int package, QVariantMap more = {})
{
    more.insert(QStringLiteral("AllPackedInOne"), package);
    return more;
}

} // namespace

// Qt Test slots for the All packed in one group. Each slot builds its own GroupFixture, so no
// state carries over between tests. Each _data slot supplies the rows that its matching slot
// fetches.
class TestAllPackedInOne : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lines a and b are in no package, while c is already in package 1. NewAllPackedInOne is given
    // all three, takes the next free number and puts only a and b in it. It then opens that
    // package.
    void newTakesTheLinesInNoPackage()
    {
        GroupFixture t;
        // Packing columns of a that joining a package must clear. Of these, only InnerIdentifier
        // is expected to survive.
        const QVariantMap packed{{"OuterIdentifier", "4G"}, {"NoOfOuters", 2}, {"InnerIdentifier", "IP.1"}};
        const int a = t.line("UN1993", "II", "2 Fibreboard boxes x 2 L", packed);
        const int b = t.line("UN1263", "II", "1 Steel drum x 5 L", {{"SingleIdentifier", "1A1"}});
        const int c = t.line("UN1170", "III", "1 L", in(1));
        // The returned number is the new package's number. Package 1 is in use, so it is 2.
        const int number = NewAllPackedInOne(t.d(), {a, b, c});
        QCOMPARE(number, 2);   // 1 is taken by c's package
        QCOMPARE(t.d().openAllPackedInOne(), 2);
        for (const int line : {a, b}) {
            QCOMPARE(t.value(line, "AllPackedInOne").toInt(), 2);
            QCOMPARE(t.value(line, "Overpack").toInt(), NoGroup);
            for (const char* column : {"QtyAndPackingType", "QtyAndPackingTypeHolder", "OuterIdentifier",
                                       "SingleIdentifier", "NoOfOuters"})
                QVERIFY2(t.value(line, column).isNull(), column);
        }
        // Compared trimmed, so any padding in the stored column does not matter.
        QCOMPARE(t.value(a, "InnerIdentifier").toString().trimmed(), QStringLiteral("IP.1"));
        QCOMPARE(t.value(c, "AllPackedInOne").toInt(), 1);   // a line of another package stays there
        QCOMPARE(t.value(c, "QtyAndPackingType").toString(), QStringLiteral("1 L"));
        // The declaration's line cursor is expected to rest on a, the first line taken into the
        // package.
        QCOMPARE(t.d().lines().value(QStringLiteral("SortOrder")).toInt(), a);
        // c is passed over without any message.
        QVERIFY(t.prompter().messages().empty());
    }

    // Both the All packed in one and the overpack are refused with RuleError while the declaration
    // has no stored ID.
    void groupsNeedAStoredDeclaration()
    {
        GroupFixture t;
        const int a = t.line("UN1993", "II", "1 L");
        t.d().NewDeclaration();   // not saved: no ID
        QVERIFY_THROWS_EXCEPTION(RuleError, NewAllPackedInOne(t.d(), {a}));
        QVERIFY_THROWS_EXCEPTION(RuleError, NewOverpack(t.d(), {a}));
    }

    // firstQty sets the first line's quantity per inner, and secondUn picks the second dangerous
    // good. ending is either the last line's closed text or the refusal text.
    void closeComputesTheQValue_data()
    {
        QTest::addColumn<double>("firstQty");
        QTest::addColumn<QString>("secondUn");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("ending");   // of the last line, or the refusal
        // The expected Q matches the sum of quantity over maximum, rounded up to a tenth: 4×0.5/5
        // = 0.4 plus 2×1/60 ≈ 0.033 gives 0.433, which becomes 0.5.
        QTest::newRow("Q 0.5 closes") << 0.5 << "UN1993" << true
                                      << "1 L\r\nAll packed in one Fibreboard box\r\nQ=0.5";
        // 4×1.5/5 = 1.2 plus 2×1/60 ≈ 0.033 gives 1.233, which rounds up to 1.3. That is over 1,
        // so the close is refused.
        QTest::newRow("Q 1.3 refused") << 1.5 << "UN1993" << false
                                       << "Cannot close this All packed in one because the Q-Value computes to "
                                          "Q=1.3\r\nThe Q-Value cannot exceed 1.";
        // With UN1845 as the second line, the expected text has no Q line at all.
        QTest::newRow("dry ice left out: no Q text") << 0.5 << "UN1845" << true
                                                     << "1 L\r\nAll packed in one Fibreboard box";
    }
    void closeComputesTheQValue()
    {
        QFETCH(double, firstQty);
        QFETCH(QString, secondUn);
        QFETCH(bool, closes);
        QFETCH(QString, ending);
        // Two lines in package 1 with per-line maximums. When a close is refused, the rows, the
        // open package number and the offered list must all be unchanged.
        GroupFixture t;
        // UN1263 II: 4 x 0.5 L under a PAX maximum of 5 L; UN1993 III: 2 x 1 L under 60 L.
        const int first = t.line("UN1263", "II", "2 L",
                                 in(1, {{"NoOfInnersPerOuter", 4}, {"QtyPerInner", firstQty}, {"PAX_MaxQty", 5}}));
        // The dry-ice line gets no packing group, class 9 and 100 per inner.
        const bool dryIce = secondUn == QLatin1String("UN1845");
        const int second =
            t.line(secondUn, dryIce ? "" : "III", "1 L",
                   in(1, {{"NoOfInnersPerOuter", 2}, {"QtyPerInner", dryIce ? 100.0 : 1.0}, {"PAX_MaxQty", 60},
                          {"DGClass", dryIce ? "9" : "3"}}));
        // CloseAllPackedInOne works on the package that is open, so package 1 is opened first.
        t.d().setOpenAllPackedInOne(1);
        // Snapshot of every row, compared after a refusal to prove that nothing was written.
        const QList<QVariantList> before = t.rows();
        ScriptedGroupDialogs dialogs;
        QCOMPARE(CloseAllPackedInOne(t.d(), dialogs), closes);
        if (!closes) {
            QCOMPARE(t.prompter().last().text, ending);
            QCOMPARE(t.rows(), before);
            QCOMPARE(t.d().openAllPackedInOne(), 1);
            // The Q refusal comes before the outer packaging dialog, so no packaging is offered.
            QVERIFY(!dialogs.offered);
            return;
        }
        // The package text is appended only to the last line of the package. The first line keeps
        // its own quantity.
        QCOMPARE(t.value(second, "QtyAndPackingType").toString(), ending);
        QCOMPARE(t.value(first, "QtyAndPackingType").toString(), QStringLiteral("2 L"));
        // With the scripted dialogs left at their defaults, every line records one package.
        QCOMPARE(t.value(first, "NoOfAllPackedInOnes").toInt(), 1);
        QCOMPARE(t.value(second, "NoOfAllPackedInOnes").toInt(), 1);
        QCOMPARE(t.value(second, "AllPackedInOne").toInt(), 1);   // the number stays on the lines
        QCOMPARE(t.d().openAllPackedInOne(), NoGroup);
        QVERIFY(t.prompter().messages().empty());
        QCOMPARE(dialogs.offered, QStringList());   // the lines allow no common outer: typed freely
    }

    // If each line counts one inner, Q is 2/5 + 1/60 ≈ 0.417, which rounds up to 0.5.
    void severalIdenticalPackages()
    {
        GroupFixture t;
        const int a = t.line("UN1263", "II", "2 L", in(1, {{"QtyPerInner", 2}, {"PAX_MaxQty", 5}}));
        const int b = t.line("UN1993", "III", "1 L", in(1, {{"QtyPerInner", 1}, {"PAX_MaxQty", 60}}));
        t.d().setOpenAllPackedInOne(1);
        ScriptedGroupDialogs dialogs;
        // The chosen count of 3 appears as "X 3" in the text and as NoOfAllPackedInOnes on both
        // lines. Q stays per package.
        dialogs.outer = OuterPackagingChoice{QStringLiteral("Wooden box"), true, 3};
        QVERIFY(CloseAllPackedInOne(t.d(), dialogs));
        QCOMPARE(t.value(b, "QtyAndPackingType").toString(),
                 QStringLiteral("1 L\r\nAll packed in one Wooden box X 3\r\nQ=0.5"));
        QCOMPARE(t.value(a, "NoOfAllPackedInOnes").toInt(), 3);
        QCOMPARE(t.value(b, "NoOfAllPackedInOnes").toInt(), 3);
    }

    // kind picks the defect that the second line brings. An empty text means no message is
    // expected, and an empty caption expects an empty caption.
    void closeRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one item") << "one item" << kOneItem << "";
        QTest::newRow("segregation") << "segregation"
                                     << "This All packed in one is disallowed because it mixes dangerous goods of "
                                        "classes \r\n3 and 5.1 which must be segregated from each other."
                                     << "";
        QTest::newRow("a line without quantity") << "no quantity"
                                                 << "All DG's in an All packed in one must have a value\r\nin the "
                                                    "'Quantity and Type of Packing' column."
                                                 << "Cannot Close All packed in one";
        QTest::newRow("a line without transport type")
            << "no type"
            << "One or more of they DG's in this All packed in one\r\nhave not been assigned to a mode of transport.  "
               "This\r\nis likely because the \"Quantity and Type of Packing\"\r\ncolumn has not been filled in.\r\n\r\n"
               "The All packed in one cannot be closed until this has\r\nbeen corrected."
            << "Cannot Close All packed in one";
        QTest::newRow("only lines without transport type")
            << "no types"
            << "The All Packed in one cannot be closed until the \"Quantity \r\nand type of packing\" has been "
               "assigned to all rows"
            << "";
        QTest::newRow("dialog cancelled") << "cancel" << "" << "";
    }
    void closeRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        // Every kind starts with the UN1993 line. "one item" adds nothing more. Each other kind
        // adds a second line carrying its defect, and "cancel" adds a sound second line.
        GroupFixture t;
        const QVariantMap limits{{"QtyPerInner", 1}, {"PAX_MaxQty", 60}, {"CAO_MaxQty", 60}};
        t.line("UN1993", "II", "1 L", in(1, limits));
        // Class 5.1 with subsidiary risk 8 is set against the class 3 of the first line.
        if (kind == QLatin1String("segregation"))
            t.line("UN3149", "II", "1 L",
                   in(1, {{"DGClass", "5.1"}, {"Subrisk", "8"}, {"DGRegID", test::airref::kPeroxideID}}));
        else if (kind == QLatin1String("no quantity"))
            t.line("UN1263", "II", "", in(1, limits));
        else if (kind == QLatin1String("no type"))
            t.line("UN1263", "II", "1 L", in(1, {{"IATA_TransportTypeID", QVariant()}}));
        else if (kind == QLatin1String("no types"))
            t.f.addLine(in(1, {{"UN_Number", "UN1263"}, {"QtyAndPackingType", "1 L"}}));
        else if (kind != QLatin1String("one item"))
            t.line("UN1263", "II", "1 L", in(1, limits));
        // This update has no WHERE clause, so both lines lose their transport type. That gives a
        // different message than when only one line lacks it.
        if (kind == QLatin1String("no types"))
            t.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET IATA_TransportTypeID = NULL"));
        t.d().setOpenAllPackedInOne(1);
        const QList<QVariantList> before = t.rows();
        ScriptedGroupDialogs dialogs;
        // Emptying the optional makes the scripted dialog return no choice, so the close fails
        // without a message.
        if (kind == QLatin1String("cancel"))
            dialogs.outer.reset();
        // Whatever the refusal, no row changes and the package stays open.
        QVERIFY(!CloseAllPackedInOne(t.d(), dialogs));
        QCOMPARE(t.rows(), before);
        QCOMPARE(t.d().openAllPackedInOne(), 1);
        if (text.isEmpty()) {
            QVERIFY(t.prompter().messages().empty());
            return;
        }
        QCOMPARE(t.prompter().messages().size(), size_t(1));
        QCOMPARE(t.prompter().last().text, text);
        QCOMPARE(t.prompter().last().caption, caption);
    }

    // Lines of different transport types still close, but with one CAUTION message.
    void mixedTransportTypesWarnAndClose()
    {
        GroupFixture t;
        t.line("UN1263", "II", "2 L", in(1, {{"QtyPerInner", 2}, {"PAX_MaxQty", 5}}));
        // At 6 L, b is over its PAX maximum of 5 L but within the CAO 60 L. It carries transport
        // type 3.
        const int b = t.line("UN1993", "III", "6 L",
                             in(1, {{"QtyPerInner", 6}, {"IATA_TransportTypeID", 3}, {"PAX_MaxQty", 5}, {"CAO_MaxQty", 60}}));
        t.d().setOpenAllPackedInOne(1);
        ScriptedGroupDialogs dialogs;
        QVERIFY(CloseAllPackedInOne(t.d(), dialogs));
        QCOMPARE(t.prompter().messages().size(), size_t(1));
        QCOMPARE(t.prompter().last().caption, QStringLiteral("CAUTION"));
        QVERIFY(t.prompter().last().text.startsWith(QStringLiteral("CAUTION - You are closing an All packed in one")));
        // The CAO line counts against its CAO maximum: 0.4 + 0.1.
        QVERIFY(t.value(b, "QtyAndPackingType").toString().endsWith(QStringLiteral("\r\nQ=0.5")));
    }

    // The first line is always the flammable liquid entry. These columns set the second line's
    // entry, group and type, and offered is the list of outer packagings that every line allows.
    void outerPackagingsEveryLineAllows_data()
    {
        QTest::addColumn<int>("secondID");
        QTest::addColumn<QString>("secondGroup");
        QTest::addColumn<int>("secondType");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("PAX 355 and CAO 366 share the fibreboard box")
            << test::airref::kFlammableLiquidID << "II" << 3 << QStringList{"Fibreboard box"};
        QTest::newRow("a line without packagings does not narrow")
            << test::airref::kEthanolSolutionID << "III" << 2 << QStringList{"Fibreboard box", "Wooden box"};
        QTest::newRow("nothing in common: typed freely") << test::airref::kWetBatteryID << "" << 2 << QStringList{};
    }
    void outerPackagingsEveryLineAllows()
    {
        QFETCH(int, secondID);
        QFETCH(QString, secondGroup);
        QFETCH(int, secondType);
        QFETCH(QStringList, offered);
        GroupFixture t;
        t.line("UN1993", "II", "1 L", in(1, {{"DGRegID", test::airref::kFlammableLiquidID}}));
        const int b = t.line("UN0000", secondGroup, "1 L",
                             in(1, {{"DGRegID", secondID}, {"IATA_TransportTypeID", secondType}}));
        t.d().setOpenAllPackedInOne(1);
        ScriptedGroupDialogs dialogs;
        // The scripted dialog picks the last offered packaging. When nothing is offered it types
        // "Crate" freely.
        dialogs.outer = OuterPackagingChoice{offered.isEmpty() ? QStringLiteral("Crate") : offered.last()};
        QVERIFY(CloseAllPackedInOne(t.d(), dialogs));
        QCOMPARE(dialogs.offered, offered);
        // The chosen packaging shows up in the text of the last line.
        QVERIFY(t.value(b, "QtyAndPackingType").toString().contains(dialogs.outer->outerPackaging));
    }

    // Steel drum is not among the packagings the lines allow. The close throws RuleError and
    // leaves the rows and the open package untouched.
    void anOuterPackagingNotOfferedIsRefused()
    {
        GroupFixture t;
        t.line("UN1993", "II", "1 L", in(1, {{"DGRegID", test::airref::kFlammableLiquidID}}));
        t.line("UN1993", "II", "1 L", in(1, {{"DGRegID", test::airref::kFlammableLiquidID}}));
        t.d().setOpenAllPackedInOne(1);
        const QList<QVariantList> before = t.rows();
        ScriptedGroupDialogs dialogs;
        dialogs.outer = OuterPackagingChoice{QStringLiteral("Steel drum")};
        QVERIFY_THROWS_EXCEPTION(RuleError, CloseAllPackedInOne(t.d(), dialogs));
        QCOMPARE(t.rows(), before);
        QCOMPARE(t.d().openAllPackedInOne(), 1);
    }

    void openRestoresTheLinesOwnTexts()
    {
        GroupFixture t;
        const int a = t.line("UN1263", "II", "2 L", in(1));
        const int b = t.line("UN1993", "III", "1 L", in(1));
        const int c = t.line("UN1170", "III", "1 Steel drum x 5 L");
        // Gives b the text that a closed package leaves on its last line.
        t.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = ? WHERE SortOrder = ?"),
                          {QStringLiteral("1 L\r\nAll packed in one Fibreboard box\r\nQ=0.5"), b});
        // c is in no package, so a and c are not all in the same package. The package stays
        // closed.
        QVERIFY(!OpenAllPackedInOne(t.d(), {a, c}));
        QCOMPARE(t.prompter().last().text, QStringLiteral("The selected line items are not all part of the\r\n"
                                                          "same All packed in one.  Process is aborted."));
        QCOMPARE(t.d().openAllPackedInOne(), NoGroup);
        // The order of the selection does not matter. b gets its own "1 L" back, without the
        // package text.
        QVERIFY(OpenAllPackedInOne(t.d(), {b, a}));
        QCOMPARE(t.d().openAllPackedInOne(), 1);
        QCOMPARE(t.value(b, "QtyAndPackingType").toString(), QStringLiteral("1 L"));
        QCOMPARE(t.value(a, "QtyAndPackingType").toString(), QStringLiteral("2 L"));
    }

    void addSkipsLinesOfAnotherOverpack_data()
    {
        // goOn is the answer given to the continue question.
        QTest::addColumn<bool>("goOn");
        QTest::newRow("continue") << true;
        QTest::newRow("stop") << false;
    }
    void addSkipsLinesOfAnotherOverpack()
    {
        QFETCH(bool, goOn);
        GroupFixture t;
        t.line("UN1263", "II", "2 L", in(1));
        const int inOverpack = t.line("UN1993", "III", "1 Fibreboard box x 1 L", {{"Overpack", 3}});
        const int free = t.line("UN1170", "III", "1 Steel drum x 5 L", {{"OuterIdentifier", "1A1"}, {"NoOfOuters", 1}});
        t.d().setOpenAllPackedInOne(1);
        // This answer is scripted for the next question that the prompter asks.
        t.prompter().answer(goOn ? MessageButton::Yes : MessageButton::No);
        // Package 1 is open. inOverpack is refused with a message, and the user is then asked
        // whether to go on with the rest.
        AddToAllPackedInOne(t.d(), {inOverpack, free});
        const auto& messages = t.prompter().messages();
        QCOMPARE(messages.size(), size_t(2));
        QCOMPARE(messages[0].text, QStringLiteral("Cannot add this dangerous good to the All packed in one, because it "
                                                  "belongs to another Overpack."));
        // The second message is the continue question, which defaults to Yes.
        QCOMPARE(messages[1].option, QStringLiteral("continue"));
        QCOMPARE(messages[1].defaultButton, MessageButton::Yes);
        QCOMPARE(t.value(inOverpack, "AllPackedInOne").toInt(), NoGroup);
        // Only on Yes does free join, and its packing text and outer identifier are then cleared.
        QCOMPARE(t.value(free, "AllPackedInOne").toInt(), goOn ? 1 : NoGroup);
        QCOMPARE(t.value(free, "QtyAndPackingType").isNull(), goOn);
        QCOMPARE(t.value(free, "OuterIdentifier").isNull(), goOn);
    }

    void removingTheLastLinesClosesThePackage()
    {
        GroupFixture t;
        const int a = t.line("UN1263", "II", "2 L", in(1));
        const int b = t.line("UN1993", "III", "1 L", in(1));
        t.d().setOpenAllPackedInOne(1);
        // Removing one line leaves the package open. The removed line's text is cleared, but its
        // holder keeps "2 L".
        RemoveFromAllPackedInOne(t.d(), {a});
        QCOMPARE(t.d().openAllPackedInOne(), 1);
        QCOMPARE(t.value(a, "AllPackedInOne").toInt(), NoGroup);
        QVERIFY(t.value(a, "QtyAndPackingType").isNull());
        QCOMPARE(t.value(a, "QtyAndPackingTypeHolder").toString(), QStringLiteral("2 L"));
        // Removing the last line also closes the package.
        RemoveFromAllPackedInOne(t.d(), {b});
        QCOMPARE(t.d().openAllPackedInOne(), NoGroup);
    }

    // a belongs to overpack 1 and carries an overpack's closed text. Creating a package with it
    // first asks whether to open that overpack.
    void linesOfAnOverpackAskToOpenIt()
    {
        GroupFixture t;
        const int a = t.line("UN1263", "II", "2 L\r\nOverpack used\r\nTotal net quantity 2 L",
                             {{"Overpack", 1}, {"QtyAndPackingTypeHolder", "2 L"}});
        const int b = t.line("UN1993", "III", "1 L");
        const QList<QVariantList> before = t.rows();
        t.prompter().answer(MessageButton::No);
        // On No, the call returns 0 and writes nothing.
        QCOMPARE(NewAllPackedInOne(t.d(), {a, b}), 0);
        QCOMPARE(t.prompter().last().option, QStringLiteral("open-overpack"));
        QCOMPARE(t.rows(), before);

        // Yes opens the overpack; the package is created when asked again.
        t.prompter().answer(MessageButton::Yes);
        // Yes opens the overpack and puts back a's own text from its holder, but the call still
        // returns 0 without creating a package.
        QCOMPARE(NewAllPackedInOne(t.d(), {a, b}), 0);
        QCOMPARE(t.d().openOverpack(), 1);
        QCOMPARE(t.d().openAllPackedInOne(), NoGroup);
        QCOMPARE(t.value(a, "QtyAndPackingType").toString(), QStringLiteral("2 L"));
        QCOMPARE(t.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE AllPackedInOne <> 32767")), 0);

        // The third call, with overpack 1 now open, creates the package.
        const int number = NewAllPackedInOne(t.d(), {a, b});
        QVERIFY(number > 0);
        QCOMPARE(t.value(b, "AllPackedInOne").toInt(), number);
        QCOMPARE(t.value(b, "Overpack").toInt(), 1);   // it joins the open overpack with the package

        // A line of yet another overpack cannot join while one is open.
        ClearAllPackedInOne(t.d());
        const int c = t.line("UN1170", "III", "1 L", {{"Overpack", 2}});
        // Emptied so that last() returns this call's message.
        t.prompter().clear();
        QCOMPARE(NewAllPackedInOne(t.d(), {b, c}), 0);
        QCOMPARE(t.prompter().last().text, QStringLiteral("You cannot include dangerous goods from two distinct\r\n"
                                                          "Overpacks into the same All Packed In One."));
    }

    // Only lines of the open package 1 are released. Their text is cleared while their holder is
    // kept, and package 2 is untouched.
    void clearReleasesEveryLine()
    {
        GroupFixture t;
        const int a = t.line("UN1263", "II", "2 L", in(1));
        const int b = t.line("UN1993", "III", "1 L", in(1));
        const int other = t.line("UN1170", "III", "1 L", in(2));
        t.d().setOpenAllPackedInOne(1);
        ClearAllPackedInOne(t.d());
        QCOMPARE(t.d().openAllPackedInOne(), NoGroup);
        for (const int line : {a, b}) {
            QCOMPARE(t.value(line, "AllPackedInOne").toInt(), NoGroup);
            QVERIFY(t.value(line, "QtyAndPackingType").isNull());
            QVERIFY(!t.value(line, "QtyAndPackingTypeHolder").isNull());
        }
        QCOMPARE(t.value(other, "AllPackedInOne").toInt(), 2);
    }

    // Two lines ready to close with Q well under 1.
    void aFailedCloseLeavesThePackageAsItWas()
    {
        GroupFixture t;
        t.line("UN1263", "II", "2 L", in(1, {{"QtyPerInner", 2}, {"PAX_MaxQty", 5}}));
        t.line("UN1993", "III", "1 L", in(1, {{"QtyPerInner", 1}, {"PAX_MaxQty", 60}}));
        t.d().setOpenAllPackedInOne(1);
        const QList<QVariantList> before = t.rows();
        // The package count is written first; the last line's text then fails.
        t.failOn(QStringLiteral("UPDATE OF QtyAndPackingType"), QStringLiteral("ShipDecIATA_Detail"));
        ScriptedGroupDialogs dialogs;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, CloseAllPackedInOne(t.d(), dialogs));
        t.stopFailing();
        // Rows equal to the snapshot show that the writes made before the failure were undone as
        // well.
        QCOMPARE(t.rows(), before);
        QCOMPARE(t.d().openAllPackedInOne(), 1);
        // Once the failure is lifted, the same close succeeds.
        QVERIFY(CloseAllPackedInOne(t.d(), dialogs));
    }

    // a and b share package 1, and b holds the package text. Deleting a must release b, or change
    // nothing at all.
    void deletingALineReleasesItsPackageAllOrNothing()
    {
        GroupFixture t;
        const int a = t.line("UN1263", "II", "2 L", in(1));
        const int b = t.line("UN1993", "III", "1 L\r\nAll packed in one Fibreboard box", in(1, {{"QtyAndPackingTypeHolder", "1 L"}}));
        const QList<QVariantList> before = t.rows();
        // Every update of the table fails, so releasing b fails after the user answers Yes.
        t.failOn(QStringLiteral("UPDATE"), QStringLiteral("ShipDecIATA_Detail"));
        t.prompter().answer(MessageButton::Yes);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.d().DeleteLines({a}));
        t.stopFailing();
        QCOMPARE(t.rows(), before);   // the line is still there, its package whole

        // On success, b leaves the package, its text is cleared and its holder keeps "1 L".
        t.prompter().answer(MessageButton::Yes);
        QVERIFY(t.d().DeleteLines({a}));
        QCOMPARE(t.value(b, "AllPackedInOne").toInt(), NoGroup);
        QVERIFY(t.value(b, "QtyAndPackingType").isNull());
        QCOMPARE(t.value(b, "QtyAndPackingTypeHolder").toString(), QStringLiteral("1 L"));
    }

    void packingInsideTheOpenPackage()
    {
        GroupFixture t;
        // The module's main database holds the reference data.
        data::Connection& reference = t.f.installation().module().MainDB();
        const std::optional<DgChoice> choice = DgChoiceOf(reference, test::airref::kFlammableLiquidID, QStringLiteral("II"));
        QVERIFY(choice);
        const auto named = [](const QString&) { return std::optional<QString>(QStringLiteral("xylene")); };
        // Two lines added from the same reference entry, named "xylene" by the supplied callback.
        const int a = AddLineFromDG(t.d(), *choice, {}, named, {}).sortOrder;
        const int b = AddLineFromDG(t.d(), *choice, {}, named, {}).sortOrder;
        // No package exists yet, so the new one takes number 1.
        QCOMPARE(NewAllPackedInOne(t.d(), {a, b}), 1);
        const PackagingLists lists = ReadPackagingLists(reference, test::airref::kFlammableLiquidID, 2, "II", true);
        for (const int line : {a, b}) {
            // ClosePacking takes no line, so the cursor is moved to each line before it is called.
            QVERIFY(t.d().lines().locate(QStringLiteral("SortOrder"), line));
            PackingEntry entry;
            entry.type = TransportType::PassengerAndCargo;
            entry.packingInstruction = QStringLiteral("355");
            entry.inner = FindPackaging(lists.inners, QStringLiteral("IP.1"));
            entry.innersPerOuter = 4;
            entry.quantity = 0.25;
            entry.tabUnit = QStringLiteral("L");
            const QtyAndPackingResult packed =
                ClosePacking(t.d(), entry, ReadSpecialProvisions(reference, test::airref::kFlammableLiquidID).identifiers);
            // Inside an open package, ClosePacking returns only the quantity: 4 × 0.25 L gives "1
            // L".
            QCOMPARE(packed.text, QStringLiteral("1 L"));
        }
        ScriptedGroupDialogs dialogs;
        dialogs.outer = OuterPackagingChoice{QStringLiteral("Wooden box")};
        QVERIFY(CloseAllPackedInOne(t.d(), dialogs));
        // Both packagings are offered, and Wooden box is chosen.
        QCOMPARE(dialogs.offered, (QStringList{"Fibreboard box", "Wooden box"}));
        // One dangerous good in one packing group: no Q text.
        QCOMPARE(t.value(b, "QtyAndPackingType").toString(), QStringLiteral("1 L\r\nAll packed in one Wooden box"));
        // The first line keeps only its quantity, and the package text goes on the last line.
        QCOMPARE(t.value(a, "QtyAndPackingType").toString(), QStringLiteral("1 L"));
    }
};

// Registers the test class with the project's test registry.
VANTREL_TEST(TestAllPackedInOne)
#include "tst_all_packed_in_one.moc"
