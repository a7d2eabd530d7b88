// Overpacks: creating, adding, removing, opening, clearing and closing an
// overpack of air lines with its description and marks, on a stored declaration.

#include "core/air/all_packed_in_one.h"
#include "core/air/overpack.h"
#include "core/air/overpack_composer.h"
#include "core/air/overpack_description.h"
#include "core/data/settings.h"
#include "group_fixture.h"
#include "postgres_fixture.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;
using test::GroupFixture;
using test::ScriptedGroupDialogs;

namespace {

// A line in a single packaging: quantity per single x singles in the unit.
QVariantMap single(double quantity, int singles, const QString& unit, QVariantMap more = {})
{
    // Fills the packaging columns that the close reads for net quantities. The single identifier
    // is fixed, so only quantity, count and unit vary. Extra columns passed in more are kept, but
    // a key with one of these four names is overwritten. Example: single(2, 1, "L") gives
    // QtyPerInner 2, NoOfOuters 1 and UnitOfMeasure "L", which the tests count as 2 L.
    more.insert(QStringLiteral("SingleIdentifier"), QStringLiteral("1A1"));
    more.insert(QStringLiteral("QtyPerInner"), quantity);
    more.insert(QStringLiteral("NoOfOuters"), singles);
    more.insert(QStringLiteral("UnitOfMeasure"), unit);
    return more;
}

// Returns a changed copy, so a map built by single can be put into an overpack in the same call.
// An existing key of that name is replaced.
QVariantMap withValue(QVariantMap values, const QString& column, const QVariant& value)
{
    values.insert(column, value);
    return values;
}

} // namespace

// Each slot builds its own GroupFixture, so no test depends on rows, marks or an open overpack
// left by another test. ScriptedGroupDialogs supplies the answers the close dialogs read and
// records what they were shown.
class TestOverpack : public QObject {
    Q_OBJECT

    // Three packed lines in overpack 1 (open): 2 L, 2 L and 5 kg.
    static std::vector<int> threeLines(GroupFixture& t)
    {
        // A combination packaging of 4 inners x 0.5 L in 1 outer makes 2 L. With b's 2 L and c's 5
        // kg, the closes expect the totals "4 L, 5 kg": each unit is summed on its own.
        const int a = t.line("UN1263", "II", "1 Fibreboard box x 2 L",
                             {{"Overpack", 1}, {"InnerIdentifier", "IP.1"}, {"OuterIdentifier", "4G"},
                              {"NoOfInnersPerOuter", 4}, {"QtyPerInner", 0.5}, {"NoOfOuters", 1}, {"UnitOfMeasure", "L"}});
        const int b = t.line("UN1993", "III", "1 Steel drum x 2 L", withValue(single(2, 1, "L"), "Overpack", 1));
        const int c = t.line("UN1170", "III", "1 Steel drum x 5 kg", withValue(single(5, 1, "kg"), "Overpack", 1));
        // Sets the declaration's open overpack to 1 after the lines exist, so the closing tests
        // have an overpack to close.
        t.d().setOpenOverpack(1);
        // Returns the SortOrder ids in insertion order. The tests rely on lines[0] being the
        // combination line and lines[2] the 5 kg drum, which is the line that receives the
        // appended description.
        return {a, b, c};
    }

private Q_SLOTS:
    void newTakesLinesAndWholePackages()
    {
        GroupFixture t;
        const int a = t.line("UN1263", "II", "1 L");
        // b and c share AllPackedInOne 1, so naming only b must still pull c into the new
        // overpack.
        const int b = t.line("UN1993", "III", "1 L", {{"AllPackedInOne", 1}});
        const int c = t.line("UN1170", "III", "1 L", {{"AllPackedInOne", 1}});
        // d already sits in overpack 4, so the new number has to pass it.
        const int d = t.line("UN1090", "II", "1 L", {{"Overpack", 4}});
        const int other = t.line("UN1090", "II", "1 L");
        // The new overpack takes 5, one past the 4 already held, and becomes the open overpack.
        QCOMPARE(NewOverpack(t.d(), {a, b}), 5);   // after the 4 the lines hold
        QCOMPARE(t.d().openOverpack(), 5);
        for (const int line : {a, b, c})
            QCOMPARE(t.value(line, "Overpack").toInt(), 5);
        // other was never named, so it stays outside any overpack.
        QCOMPARE(t.value(other, "Overpack").toInt(), NoGroup);

        // A line of another overpack is refused before anything changes.
        const QList<QVariantList> before = t.rows();
        // d belongs to overpack 4, so the whole call throws RuleError. Comparing every row before
        // and after shows that other, listed first, was not added.
        QVERIFY_THROWS_EXCEPTION(RuleError, AddToOverpack(t.d(), {other, d}));
        QCOMPARE(t.rows(), before);
        // On its own, other joins the open overpack 5.
        AddToOverpack(t.d(), {other});
        QCOMPARE(t.value(other, "Overpack").toInt(), 5);
    }

    // Each row enters a count of overpacks starting at mark 5. Twenty give the range "5 to 24" and
    // three give the list "5, 6, 7". For one overpack, the header loses "x N" and the quantity
    // line loses "per overpack". last is start + count - 1.
    void closeStoresTheDescriptionAndTheMarks_data()
    {
        QTest::addColumn<QString>("overpacks");
        QTest::addColumn<QString>("numbering");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("quantityLine");
        QTest::addColumn<int>("last");
        QTest::newRow("20 from 5: a range") << "20" << "No. 5 to 24" << "Overpack used x 20"
                                            << "Total net quantity per overpack 4 L, 5 kg" << 24;
        QTest::newRow("3 from 5: listed") << "3" << "No. 5, 6, 7" << "Overpack used x 3"
                                          << "Total net quantity per overpack 4 L, 5 kg" << 7;
        QTest::newRow("one") << "1" << "No. 5" << "Overpack used" << "Total net quantity 4 L, 5 kg" << 5;
    }
    void closeStoresTheDescriptionAndTheMarks()
    {
        QFETCH(QString, overpacks);
        QFETCH(QString, numbering);
        QFETCH(QString, header);
        QFETCH(QString, quantityLine);
        QFETCH(int, last);
        GroupFixture t;
        // Sets the mark abbreviation to "No.", so numbering text and stored marks begin with it.
        data::Settings(t.customer()).SetDomainString(kNumberAbbrSettingKey, QStringLiteral("No."));
        const std::vector<int> lines = threeLines(t);
        ScriptedGroupDialogs dialogs;
        // The first entry text is the number of overpacks and the second is the first mark.
        dialogs.entries = {ScriptedGroupDialogs::entry(overpacks, QStringLiteral("5"))};
        QVERIFY(CloseOverpack(t.d(), dialogs));

        // start keeps what the dialog was opened with. With no marks yet, the proposal is mark 1
        // and one overpack with total net quantity chosen; the entered 5 then replaces the
        // proposed start.
        QCOMPARE(dialogs.start->autonumberStart, 1);
        QCOMPARE(dialogs.start->numberOfOverpacks, 1);
        QVERIFY(dialogs.start->useTotalNetQuantity);
        // The stored description joins header, numbering and quantity line with CRLF.
        const QString description = header + QStringLiteral("\r\n") + numbering + QStringLiteral("\r\n") + quantityLine;
        // Only the last line gets the description after its own text; the first line keeps its own
        // text unchanged.
        QCOMPARE(t.value(lines[2], "QtyAndPackingType").toString(),
                 QStringLiteral("1 Steel drum x 5 kg\r\n") + description);
        QCOMPARE(t.value(lines[0], "QtyAndPackingType").toString(), QStringLiteral("1 Fibreboard box x 2 L"));
        for (const int line : lines) {
            QCOMPARE(t.value(line, "OverpackDesc").toString(), header);
            QCOMPARE(t.value(line, "OverpackNumbering").toString(), numbering);
            QCOMPARE(t.value(line, "OverpackNetQty").toString(), quantityLine);
            // The label column holds only the totals: 2 L + 2 L = 4 L, then 5 kg.
            QCOMPARE(t.value(line, "OverpackNetQtyForLabel").toString(), QStringLiteral("4 L, 5 kg"));
            QCOMPARE(t.value(line, "OverpackQty").toInt(), overpacks.toInt());
            QCOMPARE(t.value(line, "OverpackFirstNumber").toInt(), 5);
            QCOMPARE(t.value(line, "OverpackLastNumber").toInt(), last);
        }
        // One mark is stored per overpack number. With a start of 5, last - 4 is the count, e.g.
        // 24 - 4 = 20.
        QCOMPARE(t.marks(), last - 4);
        // The newest stored mark, found by descending SortOrder, is the last number joined to the
        // abbreviation without a space, unlike the numbering text "No. 5".
        QCOMPARE(t.customer()
                     .scalar(QStringLiteral("SELECT OverpackNo FROM OverpackNumbers ORDER BY SortOrder DESC"))
                     .toString(),
                 QStringLiteral("No.%1").arg(last));
        QCOMPARE(t.d().openOverpack(), NoGroup);
        // After closing, the declaration's current line row rests on lines[0], the first line of
        // the overpack.
        QCOMPARE(t.d().lines().value(QStringLiteral("SortOrder")).toInt(), lines[0]);
        // A close with nothing to report shows no message.
        QVERIFY(t.prompter().messages().empty());
    }

    void reopeningKeepsTheRangeAndClosesAgain()
    {
        GroupFixture t;
        const std::vector<int> lines = threeLines(t);
        ScriptedGroupDialogs dialogs;
        dialogs.entries = {ScriptedGroupDialogs::entry(QStringLiteral("3"), QStringLiteral("5"))};
        QVERIFY(CloseOverpack(t.d(), dialogs));
        const QString closed = t.value(lines[2], "QtyAndPackingType").toString();

        // Opening through any member line, here the middle one, reopens overpack 1 and strips the
        // appended description from the last line.
        QVERIFY(OpenOverpack(t.d(), lines[1]));
        QCOMPARE(t.d().openOverpack(), 1);
        QCOMPARE(t.value(lines[2], "QtyAndPackingType").toString(), QStringLiteral("1 Steel drum x 5 kg"));

        ScriptedGroupDialogs again;
        // Only the count is entered this time; the start is not typed again.
        again.entries = {ScriptedGroupDialogs::entry(QStringLiteral("3"))};
        QVERIFY(CloseOverpack(t.d(), again));
        QCOMPARE(again.start->numberOfOverpacks, 3);
        // The dialog is now proposed the stored first number 5 and last number 7 rather than a
        // fresh start.
        QCOMPARE(again.start->autonumberStart, 5);
        QCOMPARE(again.start->storedLast, std::optional<int>(7));
        QCOMPARE(again.start->description, QStringLiteral("Overpack used x 3\r\nNo. 5, 6, 7\r\n"
                                                          "Total net quantity per overpack 4 L, 5 kg"));
        // The same count and start reproduce the text of the first close exactly.
        QCOMPARE(t.value(lines[2], "QtyAndPackingType").toString(), closed);
        QCOMPARE(t.marks(), 3);   // the marks were stored again, not reported as taken
        QVERIFY(t.prompter().messages().empty());
    }

    void marksOfAnotherOverpack()
    {
        GroupFixture t;
        const std::vector<int> lines = threeLines(t);
        ScriptedGroupDialogs first;
        first.entries = {ScriptedGroupDialogs::entry(QStringLiteral("3"))};
        // With no start entered, the first overpack takes marks 1, 2 and 3.
        QVERIFY(CloseOverpack(t.d(), first));   // 1, 2, 3
        const int other = t.line("UN1090", "II", "1 Steel drum x 1 L", single(1, 1, "L"));
        // The new overpack is number 2 because 1 is taken.
        QCOMPARE(NewOverpack(t.d(), {other}), 2);
        ScriptedGroupDialogs second;
        second.entries = {ScriptedGroupDialogs::entry(QStringLiteral("2"), QStringLiteral("2"))};
        QVERIFY(CloseOverpack(t.d(), second));
        // The proposal is 4, one past mark 3, which overpack 1 holds. The entered 2 is lower, and
        // the next check shows it is not used.
        QCOMPARE(second.start->autonumberStart, 4);
        QVERIFY(second.start->multipleOverpacks);   // several overpacks now
        QVERIFY(!second.start->multipleEnabled);
        QCOMPARE(t.value(other, "OverpackFirstNumber").toInt(), 4);   // an entered start below the proposal is not taken

        // The first overpack grows into the second's numbers: the question,
        // then the marks the second holds are reported and not stored again.
        QVERIFY(OpenOverpack(t.d(), lines[0]));
        // Growing overpack 1 from 3 to 5 overpacks would need marks 4 and 5, which overpack 2
        // already holds.
        ScriptedGroupDialogs grow;
        grow.entries = {ScriptedGroupDialogs::entry(QStringLiteral("5"))};
        // Answering No to the overlap question makes the close return false and leaves overpack 1
        // open.
        t.prompter().answer(MessageButton::No);
        QVERIFY(!CloseOverpack(t.d(), grow));
        QCOMPARE(t.prompter().last().text, kAutonumberOverlapQuestion);
        QCOMPARE(t.prompter().last().option, QStringLiteral("overlap"));
        QCOMPARE(t.d().openOverpack(), 1);

        t.prompter().clear();
        t.prompter().answer(MessageButton::Yes);   // Apply
        t.prompter().answer(MessageButton::Yes);   // Commit asks again
        // texts holds the two overlap questions first, then one report for each taken mark, in
        // mark order.
        QVERIFY(CloseOverpack(t.d(), grow));
        const QStringList texts = t.prompter().texts();
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts[2], MarkAlreadyAssignedMessage(QStringLiteral("No.4")));
        QCOMPARE(texts[3], MarkAlreadyAssignedMessage(QStringLiteral("No.5")));
        QVERIFY(texts[2].startsWith(QStringLiteral("The overpack number, \"No.4\", has already been assigned\r\nto another")));
        // Overpack 1 still owns only its first three marks, although its lines now record a last
        // number of 5.
        QCOMPARE(t.count(QStringLiteral("SELECT COUNT(*) FROM OverpackNumbers WHERE OverPack = 1")), 3);
        QCOMPARE(t.value(lines[0], "OverpackLastNumber").toInt(), 5);
    }

    void netQuantityOfFreeFormLinesIsAsked()
    {
        GroupFixture t;
        // This line has a quantity but no packaging columns, so its net quantity cannot be summed
        // and the close must ask for it.
        t.line("UN1263", "II", "1 can x 2 L", {{"Overpack", 1}, {"QtyPerInner", 2}});   // free form: no packaging
        const int b = t.line("UN1993", "III", "1 Steel drum x 2 L", withValue(single(2, 1, "L"), "Overpack", 1));
        t.d().setOpenOverpack(1);
        ScriptedGroupDialogs cancelled;
        // Nothing is entered in the net quantity dialog, so it is asked once and the close returns
        // false. The units are offered in this order, and no message is shown.
        QVERIFY(!CloseOverpack(t.d(), cancelled));
        QCOMPARE(cancelled.netAsked, 1);
        QCOMPARE(cancelled.units, (QStringList{"L", "kg", "kg G", "mL"}));
        QVERIFY(t.prompter().messages().empty());

        ScriptedGroupDialogs dialogs;
        // Given 4.5 L with total net quantity turned off, the quantity line reads "Total quantity
        // 4.5 L" without "net". With one overpack, it has no "x N" and no "per overpack".
        dialogs.net = NetQuantity{4.5, QStringLiteral("L")};
        // entries already holds one default entry, so its flag can be set directly.
        dialogs.entries[0].useTotalNetQuantity = false;
        QVERIFY(CloseOverpack(t.d(), dialogs));
        QCOMPARE(t.value(b, "QtyAndPackingType").toString(),
                 QStringLiteral("1 Steel drum x 2 L\r\nOverpack used\r\nNo. 1\r\nTotal quantity 4.5 L"));
    }

    // Each row adds a line or a dialog input that makes the close refuse, with the single message
    // text and caption it must show. An empty caption is compared as it is.
    void closeRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("segregation") << "segregation"
                                     << "This Overpack is disallowed because it mixes dangerous goods of classes "
                                        "\r\n3 and 5.1 which must be segregated from each other."
                                     << "";
        // Two outers of 20 kg G on a line with IATA_TransportTypeID 3 give the refusal shown in
        // the caption.
        QTest::newRow("cargo aircraft only packages")
            << "cao"
            << "This overpack contains CAO packages that do not conform to IATA requirements\r\n5.0.1.5.1 TO 5.0.1.5.3 "
               "and is therefore disallowed."
            << "Overpack Disallowed";
        QTest::newRow("a line without quantity")
            << "unpacked" << "Overpack cannot be closed until all dangerous goods are assigned a quantity and packing "
                             "type." << "";
        QTest::newRow("number of overpacks not a number") << "count" << kInvalidNumberOfOverpacks << "";
        QTest::newRow("hand-made description without its header")
            << "manual" << "An overpack description edited by hand must begin with \"Overpack used\"." << "";
    }
    void closeRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        GroupFixture t;
        // Every row starts from one packed 2 L line in overpack 1; the branches below add what
        // causes the refusal.
        t.line("UN1993", "III", "1 Steel drum x 2 L", withValue(single(2, 1, "L"), "Overpack", 1));
        if (kind == QLatin1String("segregation"))
            t.line("UN3149", "II", "1 Steel drum x 1 L", withValue(single(1, 1, "L", {{"DGClass", "5.1"}}), "Overpack", 1));
        else if (kind == QLatin1String("cao"))
            t.line("UN2794", "", "2 Plastic boxes x 20 kg G",
                   withValue(single(20, 2, "kg G", {{"DGClass", "8"}, {"IATA_TransportTypeID", 3}}), "Overpack", 1));
        else if (kind == QLatin1String("unpacked"))
            t.f.addLine({{"UN_Number", "UN1263"}, {"DGClass", "3"}, {"Overpack", 1}});
        t.d().setOpenOverpack(1);
        const QList<QVariantList> before = t.rows();
        ScriptedGroupDialogs dialogs;
        if (kind == QLatin1String("count"))
            dialogs.entries = {ScriptedGroupDialogs::entry(QStringLiteral("two"))};
        if (kind == QLatin1String("manual")) {
            dialogs.entries[0].manualDescription = true;
            // The text begins with "Overpack" but not with "Overpack used", so it is refused.
            dialogs.entries[0].manualText = QStringLiteral("Overpack\r\nTotal net quantity 2 L");
        }
        QVERIFY(!CloseOverpack(t.d(), dialogs));
        // Every refusal comes before any write: all rows, marks and the open overpack are
        // unchanged, and exactly one message is shown.
        QCOMPARE(t.rows(), before);
        QCOMPARE(t.marks(), 0);
        QCOMPARE(t.d().openOverpack(), 1);
        QCOMPARE(t.prompter().messages().size(), size_t(1));
        QCOMPARE(t.prompter().last().text, text);
        QCOMPARE(t.prompter().last().caption, caption);
    }

    void handMadeDescription()
    {
        GroupFixture t;
        const int a = t.line("UN1993", "III", "1 Steel drum x 2 L", withValue(single(2, 1, "L"), "Overpack", 1));
        t.d().setOpenOverpack(1);
        ScriptedGroupDialogs dialogs;
        dialogs.entries[0].manualDescription = true;
        dialogs.entries[0].manualText = QStringLiteral("Overpack used\r\nTotal net quantity 2 L (drums)");
        // The hand-made text is appended as entered after the line's own text, with no numbering
        // added.
        QVERIFY(CloseOverpack(t.d(), dialogs));
        QCOMPARE(t.value(a, "QtyAndPackingType").toString(),
                 QStringLiteral("1 Steel drum x 2 L\r\nOverpack used\r\nTotal net quantity 2 L (drums)"));
        // Opening strips hand-made text in the same way as a built description.
        QVERIFY(OpenOverpack(t.d(), a));
        QCOMPARE(t.value(a, "QtyAndPackingType").toString(), QStringLiteral("1 Steel drum x 2 L"));
    }

    void aLongLineKeepsItsOwnTextAndWarns()
    {
        GroupFixture t;
        // The own text is 19 + 260 = 279 characters.
        const QString own = QStringLiteral("1 Steel drum x 2 L ") + QString(260, QLatin1Char('.'));
        const int a = t.line("UN1993", "III", own, withValue(single(2, 1, "L"), "Overpack", 1));
        t.d().setOpenOverpack(1);
        ScriptedGroupDialogs dialogs;
        QVERIFY(CloseOverpack(t.d(), dialogs));
        QCOMPARE(t.prompter().last().caption, QStringLiteral("Warning"));
        const QString stored = t.value(a, "QtyAndPackingType").toString();
        // The own text is kept whole, and the appended description is cut so the stored text is
        // exactly 300 characters. The close still succeeds, with a warning.
        QCOMPARE(stored.size(), 300);
        QVERIFY(stored.startsWith(own + QStringLiteral("\r\nOverpack used")));
    }

    void deletingALineTakesTheOverpackApart()
    {
        GroupFixture t;
        const std::vector<int> lines = threeLines(t);
        ScriptedGroupDialogs dialogs;
        dialogs.entries = {ScriptedGroupDialogs::entry(QStringLiteral("2"), QStringLiteral("5"))};
        QVERIFY(CloseOverpack(t.d(), dialogs));
        // Two overpacks from mark 5 take marks 5 and 6.
        QCOMPARE(t.marks(), 2);

        // The declaration keeps no "Overpack used" text, columns or marks of an overpack that is gone.
        t.prompter().answer(MessageButton::Yes);
        // The delete asks for confirmation, which is answered Yes. Removing the combination line
        // takes the overpack apart for the two lines left.
        QVERIFY(t.d().DeleteLines({lines[0]}));
        QCOMPARE(t.value(lines[2], "QtyAndPackingType").toString(), QStringLiteral("1 Steel drum x 5 kg"));
        for (const int line : {lines[1], lines[2]}) {
            QCOMPARE(t.value(line, "Overpack").toInt(), NoGroup);
            QVERIFY(t.value(line, "OverpackDesc").isNull());
            // The overpack count goes back to 0 along with the cleared description and number.
            QCOMPARE(t.value(line, "OverpackQty").toInt(), 0);
        }
        QCOMPARE(t.marks(), 0);
    }

    void removingTheLastLineClosesWithoutDescription()
    {
        GroupFixture t;
        const std::vector<int> lines = threeLines(t);
        // packed and packedToo form package 2 inside overpack 1.
        const int packed = t.line("UN1090", "II", "1 L", {{"Overpack", 1}, {"AllPackedInOne", 2}, {"InnerIdentifier", "IP.1"}});
        const int packedToo = t.line("UN1091", "II", "1 L", {{"Overpack", 1}, {"AllPackedInOne", 2}, {"InnerIdentifier", "IP.1"}});
        ScriptedGroupDialogs dialogs;
        // With the default entry, one overpack is closed, which takes one mark.
        QVERIFY(CloseOverpack(t.d(), dialogs));
        QCOMPARE(t.marks(), 1);
        QVERIFY(OpenOverpack(t.d(), lines[0]));

        // A line of a package leaves with its whole package.
        RemoveFromOverpack(t.d(), {packed});
        // Removing packed also takes out packedToo. The overpack stays open because the three
        // original lines remain.
        QCOMPARE(t.value(packedToo, "Overpack").toInt(), NoGroup);
        QCOMPARE(t.d().openOverpack(), 1);

        // Removing every remaining line ends the overpack: nothing stays open, each line's
        // overpack columns are cleared, and the mark is released.
        RemoveFromOverpack(t.d(), lines);
        QCOMPARE(t.d().openOverpack(), NoGroup);
        for (const int line : lines) {
            QCOMPARE(t.value(line, "Overpack").toInt(), NoGroup);
            QVERIFY(!t.value(line, "QtyAndPackingType").toString().contains(kOverpackUsed));
            QVERIFY(t.value(line, "OverpackDesc").isNull());
            QCOMPARE(t.value(line, "OverpackFirstNumber").toInt(), 0);
        }
        QCOMPARE(t.value(lines[2], "QtyAndPackingType").toString(), QStringLiteral("1 Steel drum x 5 kg"));
        QCOMPARE(t.marks(), 0);
    }

    void clearReleasesAllOrNothing()
    {
        GroupFixture t;
        const std::vector<int> lines = threeLines(t);
        ScriptedGroupDialogs dialogs;
        dialogs.entries = {ScriptedGroupDialogs::entry(QStringLiteral("2"))};
        QVERIFY(CloseOverpack(t.d(), dialogs));
        t.d().setOpenOverpack(1);   // as the window closes with the overpack open
        const QList<QVariantList> before = t.rows();
        // Deleting from OverpackNumbers is made to fail, so ClearOverpack throws DatabaseError.
        // The checks below show that no line update, mark or open state survives the failed clear.
        t.failOn(QStringLiteral("DELETE"), QStringLiteral("OverpackNumbers"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ClearOverpack(t.d()));
        t.stopFailing();
        QCOMPARE(t.rows(), before);
        QCOMPARE(t.marks(), 2);
        QCOMPARE(t.d().openOverpack(), 1);

        // After stopFailing, the same clear succeeds.
        ClearOverpack(t.d());
        QCOMPARE(t.d().openOverpack(), NoGroup);
        QCOMPARE(t.marks(), 0);
        // This check covers the whole detail table, not only these lines: no row may keep an
        // overpack number other than the one compared here, a description, or the "Overpack used"
        // text.
        QCOMPARE(t.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE Overpack <> 32767 OR "
                                        "OverpackDesc IS NOT NULL OR QtyAndPackingType LIKE '%Overpack used%'")),
                 0);
        QCOMPARE(t.value(lines[2], "QtyAndPackingType").toString(), QStringLiteral("1 Steel drum x 5 kg"));
    }

    void aFailedCloseStoresNothing()
    {
        GroupFixture t;
        threeLines(t);
        const QList<QVariantList> before = t.rows();
        // Storing a mark fails during the close, which throws. Rows, marks and the open overpack
        // must all stay as they were before.
        t.failOn(QStringLiteral("INSERT"), QStringLiteral("OverpackNumbers"));
        ScriptedGroupDialogs dialogs;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, CloseOverpack(t.d(), dialogs));
        t.stopFailing();
        QCOMPARE(t.rows(), before);
        QCOMPARE(t.marks(), 0);
        QCOMPARE(t.d().openOverpack(), 1);
    }

    void anEarlierOverpackWithoutNetQuantityIsOpened()
    {
        GroupFixture t;
        const int first = t.line("UN1263", "II", "1 Steel drum x 1 L", withValue(single(1, 1, "L"), "Overpack", 1));
        const int second = t.line("UN1993", "III", "1 Steel drum x 2 L", withValue(single(2, 1, "L"), "Overpack", 2));
        t.d().setOpenOverpack(2);
        ScriptedGroupDialogs dialogs;
        // Closing overpack 2 succeeds. Overpack 1 has no net quantity, so it is reopened with the
        // message below, and only overpack 2 gets a description.
        QVERIFY(CloseOverpack(t.d(), dialogs));
        QCOMPARE(t.prompter().last().text,
                 QStringLiteral("Because there are now two overpacks on this shipper's declaration,\r\nthe first one "
                                "must specify the \"Net Quantity\".  It will now be opened.\r\nBefore proceeding, you "
                                "will have to close the first overpack."));
        QCOMPARE(t.d().openOverpack(), 1);
        QVERIFY(t.value(second, "QtyAndPackingType").toString().contains(kOverpackUsed));
        QVERIFY(!t.value(first, "QtyAndPackingType").toString().contains(kOverpackUsed));
    }

    void mixedTransportTypesWarn()
    {
        GroupFixture t;
        t.line("UN1993", "III", "1 Steel drum x 2 L", withValue(single(2, 1, "L"), "Overpack", 1));
        t.line("UN3077", "III", "1 Steel drum x 5 kg",
               withValue(single(5, 1, "kg", {{"DGClass", "9"}, {"IATA_TransportTypeID", 3}}), "Overpack", 1));
        t.d().setOpenOverpack(1);
        ScriptedGroupDialogs dialogs;
        QVERIFY(CloseOverpack(t.d(), dialogs));   // class 9 need not be accessible
        // The caution is only a warning and does not stop the close.
        QVERIFY(t.prompter().last().text.startsWith(QStringLiteral("CAUTION You are closing an Overpack in which")));
    }

    void caoRestrictionOfTheStoredLines()
    {
        GroupFixture t;
        const QVariantMap cao{{"DGClass", "8"}, {"IATA_TransportTypeID", 3}, {"Overpack", 1}};
        const int a = t.line("UN2794", "", "1 Plastic box x 20 kg G", single(20, 1, "kg G", cao));
        // CAO_OverPackRestriction returns 0 while the line has one outer and 1 once it has two. It
        // returns 0 for overpack 2, which has no lines.
        QCOMPARE(CAO_OverPackRestriction(t.customer(), t.d().id(), 1), 0);   // one package
        t.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET NoOfOuters = 2 WHERE SortOrder = ?"), {a});
        QCOMPARE(CAO_OverPackRestriction(t.customer(), t.d().id(), 1), 1);
        QCOMPARE(CAO_OverPackRestriction(t.customer(), t.d().id(), 2), 0);   // no such overpack
    }

    void postgresWalk()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        GroupFixture t(server);
        data::Settings(t.customer()).SetDomainString(kNumberAbbrSettingKey, QStringLiteral("No."));
        const int a = t.line("UN1263", "II", "1 Steel drum x 2 L", single(2, 1, "L", {{"PAX_MaxQty", 5}}));
        const int b = t.line("UN1993", "III", "1 Steel drum x 1 L", single(1, 1, "L", {{"PAX_MaxQty", 60}}));
        const int c = t.line("UN1170", "III", "1 Steel drum x 5 L", single(5, 1, "L"));

        // a and b form package 1, which takes number 1 because no package exists yet.
        QCOMPARE(NewAllPackedInOne(t.d(), {a, b}), 1);
        // Packed in the package: one inner each.
        t.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET QtyAndPackingType = QtyPerInner || ' L', "
                                         "QtyAndPackingTypeHolder = QtyPerInner || ' L', InnerIdentifier = 'IP.1', "
                                         "NoOfInnersPerOuter = 1 WHERE AllPackedInOne = 1"));
        ScriptedGroupDialogs dialogs;
        QVERIFY(CloseAllPackedInOne(t.d(), dialogs));
        // Closing the package appends its description to b, the later of its two lines.
        QVERIFY(t.value(b, "QtyAndPackingType").toString().endsWith(QStringLiteral("All packed in one Fibreboard box\r\nQ=0.5")));

        // Naming a and c brings in b through a's package, and the overpack takes number 1.
        QCOMPARE(NewOverpack(t.d(), {a, c}), 1);
        QCOMPARE(t.value(b, "Overpack").toInt(), 1);
        dialogs.entries = {ScriptedGroupDialogs::entry(QStringLiteral("20"), QStringLiteral("5"))};
        QVERIFY(CloseOverpack(t.d(), dialogs));
        // Twenty overpacks from mark 5 give "No. 5 to 24" and twenty stored marks.
        QCOMPARE(t.value(c, "OverpackNumbering").toString(), QStringLiteral("No. 5 to 24"));
        QCOMPARE(t.marks(), 20);
        // The total is 2 L + 1 L + 5 L = 8 L, since all three lines are measured in L.
        QVERIFY(t.value(c, "QtyAndPackingType").toString().endsWith(QStringLiteral("No. 5 to 24\r\n"
                                                                                   "Total net quantity per overpack 8 L")));
        QVERIFY(OpenOverpack(t.d(), c));
        // Clearing the reopened overpack releases all 20 marks and restores c's own text.
        ClearOverpack(t.d());
        QCOMPARE(t.marks(), 0);
        QCOMPARE(t.value(c, "QtyAndPackingType").toString(), QStringLiteral("1 Steel drum x 5 L"));
    }
};

// VANTREL_TEST registers the class with the test runner. The .moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp.
VANTREL_TEST(TestOverpack)
#include "tst_overpack.moc"
