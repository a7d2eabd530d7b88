// The rules a group of air lines is checked against, and the texts of an
// overpack, as plain functions.

#include "core/air/group_checks.h"
#include "core/air/overpack_description.h"
#include "test_registry.h"

#include <QTest>

#include <map>

using namespace vantrel::air;


namespace {

// Puts the maximum into the field for the line's transport type: 1 fills ltdQtyMaxQty, 2 fills
// paxMaxQty and any other value fills caoMaxQty. The other two maxima keep their defaults.
QValueLine qLine(const QString& un, const QString& group, double inners, double qty, int type, double maximum)
{
    QValueLine line;
    line.unNumber = un;
    line.packingGroup = group;
    line.innersPerOuter = inners;
    line.qtyPerInner = qty;
    line.transportType = type;
    (type == 1 ? line.ltdQtyMaxQty : type == 2 ? line.paxMaxQty : line.caoMaxQty) = maximum;
    return line;
}

// Stands for the segregation lookup: it returns a class's text, or an empty QString for a class
// that is not listed.
std::function<QString(const QString&)> table(std::map<QString, QString> rows)
{
    return [rows](const QString& cls) {
        const auto it = rows.find(cls);
        return it == rows.end() ? QString() : it->second;
    };
}

} // namespace

class TestGroupChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A class is disallowed only when the text lists it as a whole token, whether separated by
    // underscores or by commas and blanks. "5" does not match "5.1" and "5.1" does not match "5".
    // An empty text or an empty class is never disallowed.
    void classDisallowed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("disallowed");
        QTest::newRow("underscores") << "_5.1__5.2_" << "5.2" << true;
        QTest::newRow("commas") << "5.1, 5.2 " << "5.1" << true;
        QTest::newRow("division is not its class") << "_5.1_" << "5" << false;
        QTest::newRow("class is not its division") << "_5_" << "5.1" << false;
        QTest::newRow("not listed") << "_5.1__5.2_" << "8" << false;
        QTest::newRow("empty text") << "" << "3" << false;
        QTest::newRow("empty class") << "_3_" << "" << false;
    }
    void classDisallowed()
    {
        QFETCH(QString, text);
        QFETCH(QString, cls);
        QFETCH(bool, disallowed);
        QCOMPARE(ClassDisallowed(text, cls), disallowed);
    }

    void segregationFindsTheFirstConflictInClassOrder()
    {
        // Each line is class, subrisk and an ID. The classes " 5.1 " (trimmed) and "3" are checked
        // in class order. Class 3 comes first, and its text "_5.1_" lists 5.1, so the conflict
        // found is first "3" and second "5.1".
        const auto segregation = table({{"3", "_5.1_"}, {"5.1", "_3_"}, {"8", "_4.3_"}});
        // The subrisk 3 of the second good conflicts with class 5.1 too; class
        // 3 of the first good comes first in order.
        const std::vector<SegregationLine> lines{{" 5.1 ", "8", 104}, {"3", "", 101}};
        const std::optional<SegregationConflict> conflict = FindSegregationConflict(lines, segregation);
        QVERIFY(conflict);
        QCOMPARE(conflict->first, QStringLiteral("3"));
        QCOMPARE(conflict->second, QStringLiteral("5.1"));
        // The message is the prefix followed by the two classes, with the class list starting
        // after "\r\n".
        QCOMPARE(SegregationMessage(kAllPackedInOnePrefix, *conflict),
                 QStringLiteral("This All packed in one is disallowed because it mixes dangerous goods of classes "
                                "\r\n3 and 5.1 which must be segregated from each other."));
    }

    void segregationReadsSubrisksAndSkipsTheSameGood()
    {
        // Lines with the same ID count as the same good, so a class and a subrisk within one good,
        // even when the line is repeated, never conflict.
        const auto segregation = table({{"4.3", "_8_"}});
        // A good's own subrisk never conflicts with its class.
        QVERIFY(!FindSegregationConflict({{"4.3", "8", 7}}, segregation));
        QVERIFY(!FindSegregationConflict({{"4.3", "8", 7}, {"4.3", "8", 7}}, segregation));
        // Another good's subrisk does, blanks and parentheses aside.
        const auto conflict = FindSegregationConflict({{"4.3", "", 7}, {"3", "(6.1, 8)", 9}}, segregation);
        QVERIFY(conflict);
        QCOMPARE(conflict->second, QStringLiteral("8"));
        QVERIFY(!FindSegregationConflict({{"3", "", 1}, {"9", "", 2}}, segregation));
    }

    void transportTypes_data()
    {
        // A single known type is Fine. No lines, only untyped lines, or type 4 are refused without
        // a caption. An untyped line among typed ones is refused with a caption, and two different
        // types give a CAUTION warning.
        QTest::addColumn<QList<int>>("types");   // 0 stands for a line without type
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("caption");
        const int fine = int(TransportTypeCheck::Outcome::Fine);
        const int refused = int(TransportTypeCheck::Outcome::Refused);
        const int mixed = int(TransportTypeCheck::Outcome::MixedWarning);
        QTest::newRow("one type") << QList<int>{2} << fine << "";
        QTest::newRow("only lines without type") << QList<int>{0} << refused << "";
        QTest::newRow("unknown type") << QList<int>{4} << refused << "";
        QTest::newRow("no line") << QList<int>{} << refused << "";
        QTest::newRow("a line without type among others") << QList<int>{0, 2} << refused
                                                          << "Cannot Close All packed in one";
        QTest::newRow("mixed types") << QList<int>{2, 3} << mixed << "CAUTION";
    }
    void transportTypes()
    {
        QFETCH(QList<int>, types);
        QFETCH(int, outcome);
        QFETCH(QString, caption);
        std::vector<std::optional<int>> distinct;
        for (const int type : types)
            distinct.push_back(type == 0 ? std::nullopt : std::optional<int>(type));
        const TransportTypeCheck check = CheckAllPackedInOneTransportTypes(distinct);
        QCOMPARE(int(check.outcome), outcome);
        QCOMPARE(check.caption, caption);
        // The text is empty exactly when the outcome is Fine.
        QCOMPARE(check.text.isEmpty(), outcome == int(TransportTypeCheck::Outcome::Fine));
    }

    void roundUpToTenth_data()
    {
        // Values round up to the next tenth, except that values within floating-point error of a
        // tenth stay at it. For example, 0.1 + 0.2 + 0.1 is a little above 0.4 and 0.39999999 is a
        // little below, yet both give 0.4, while 1.0001 gives 1.1.
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.4333 up") << 0.4 + 2.0 / 60.0 << 0.5;
        QTest::newRow("1.2333 up") << 1.2 + 2.0 / 60.0 << 1.3;
        QTest::newRow("0.4 stays") << 0.4 << 0.4;
        QTest::newRow("0.4 a little below") << 0.39999999 << 0.4;
        QTest::newRow("0.1 + 0.2 + 0.1 is 0.4") << 0.1 + 0.2 + 0.1 << 0.4;
        QTest::newRow("1 stays") << 1.0 << 1.0;
        QTest::newRow("a little above 1") << 1.0001 << 1.1;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void roundUpToTenth()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(RoundUpToTenth(value), expected);
    }

    void qValue()
    {
        // Per line, the ratio is inners × quantity ÷ maximum. Thinner gives 4 × 0.5 ÷ 5 = 0.4 and
        // fuel gives 2 × 1 ÷ 60 ≈ 0.033, so the sum 0.433 rounds up to 0.5. With 1.5 per inner,
        // thinner gives 1.2 and the sum 1.233 rounds to 1.3.
        const QValueLine thinner = qLine("UN1263", "II", 4, 0.5, 2, 5);
        const QValueLine fuel = qLine("UN1993", "III", 2, 1, 2, 60);
        QCOMPARE(QValue({thinner, fuel}), 0.5);
        QCOMPARE(QValueText(QValue({thinner, fuel})), QStringLiteral("Q=0.5"));
        QCOMPARE(QValue({qLine("UN1263", "II", 4, 1.5, 2, 5), fuel}), 1.3);
        // Each line counts by the maximum of its own transport type.
        QCOMPARE(QValue({qLine("UN1263", "II", 1, 0.5, 1, 1), qLine("UN1993", "III", 1, 30, 3, 60)}), 1.0);
        QCOMPARE(QValueText(1.0), QStringLiteral("Q=1"));
        // Dry ice, a line without limit and one with a maximum of 0 add nothing.
        QCOMPARE(QValue({thinner, qLine("UN1845", "", 1, 200, 2, 200)}), 0.4);
        QCOMPARE(QValue({thinner, qLine("UN2794", "", 1, 500, 3, -1)}), 0.4);
        QCOMPARE(QValue({thinner, qLine("UN1170", "III", 1, 5, 2, 0)}), 0.4);
        QValueLine untyped = fuel;
        untyped.transportType.reset();
        QCOMPARE(QValue({thinner, untyped}), 0.4);
    }

    // The Q value is printed only when at least two different UN number and group combinations
    // remain besides dry ice. Blanks are ignored, so " UN1263/II " counts as the same combination
    // as "UN1263/II".
    void qTextNeedsTwoCombinationsBesidesDryIce_data()
    {
        QTest::addColumn<QStringList>("lines");   // "UN number/packing group"
        QTest::addColumn<bool>("prints");
        QTest::newRow("two goods") << QStringList{"UN1263/II", "UN1993/III"} << true;
        QTest::newRow("one good and dry ice") << QStringList{"UN1263/II", "UN1845/"} << false;
        QTest::newRow("one good twice") << QStringList{"UN1263/II", " UN1263/II "} << false;
        QTest::newRow("one good in two groups") << QStringList{"UN1263/II", "UN1263/III"} << true;
    }
    void qTextNeedsTwoCombinationsBesidesDryIce()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, prints);
        std::vector<QValueLine> values;
        for (const QString& line : lines)
            values.push_back(qLine(line.section('/', 0, 0), line.section('/', 1), 1, 1, 2, 5));
        QCOMPARE(PrintsQValue(values), prints);
    }

    // Names are trimmed, each appears once and the result is sorted. Lines with an empty list are
    // skipped. When nothing is common, or there are no lists at all, the result is empty.
    void outerPackagingIntersection_data()
    {
        QTest::addColumn<QList<QStringList>>("perLine");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("common ones, sorted") << QList<QStringList>{{"Wooden box", "Fibreboard box", "Steel drum"},
                                                                   {"Steel drum", " Fibreboard box "}}
                                             << QStringList{"Fibreboard box", "Steel drum"};
        QTest::newRow("a line without list does not count")
            << QList<QStringList>{{"Fibreboard box"}, {}, {"Fibreboard box", "Plastic box"}} << QStringList{"Fibreboard box"};
        QTest::newRow("nothing in common: typed freely") << QList<QStringList>{{"Fibreboard box"}, {"Plastic box"}}
                                                         << QStringList{};
        QTest::newRow("no lists") << QList<QStringList>{{}, {}} << QStringList{};
        QTest::newRow("duplicates once") << QList<QStringList>{{"Steel drum", "Steel drum"}} << QStringList{"Steel drum"};
    }
    void outerPackagingIntersection()
    {
        QFETCH(QList<QStringList>, perLine);
        QFETCH(QStringList, expected);
        QCOMPARE(IntersectOuterPackagings(std::vector<QStringList>(perLine.begin(), perLine.end())), expected);
    }

    void caoOverpackRestriction_data()
    {
        // Each line: "sort order/package/type/class/subrisk/group/outers/packages" (empty: none).
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("restricted");
        // One CAO package alone is not restricted. Several packages of one line, or a CAO package
        // alongside other lines, are restricted. Class 9 and class 3 group III without subrisk are
        // exempt. Within all packed in ones, a single one with a CAO line is not restricted, while
        // two identical ones, or ones where not every line is exempt, are.
        QTest::newRow("one CAO package alone") << QStringList{"1//3/8///1/"} << false;
        QTest::newRow("CAO package among others") << QStringList{"1//3/8///1/", "2//2/3//II/1/"} << true;
        QTest::newRow("several CAO packages of one line") << QStringList{"1//3/8///3/"} << true;
        QTest::newRow("no CAO package") << QStringList{"1//2/8///4/", "2//2/3//II/1/"} << false;
        QTest::newRow("CAO class 9 need not be accessible") << QStringList{"1//3/9///1/", "2//2/3//II/1/"} << false;
        QTest::newRow("CAO class 3 group III") << QStringList{"1//3/3//III/2/"} << false;
        QTest::newRow("CAO class 3 group III with subrisk 8") << QStringList{"1//3/3/8/III/2/"} << true;
        QTest::newRow("CAO class 3 group II") << QStringList{"1//3/3//II/2/"} << true;
        QTest::newRow("one all packed in one with a CAO line") << QStringList{"1/1/3/8///4/1", "2/1/2/3//II/3/1"}
                                                               << false;
        QTest::newRow("two identical all packed in ones") << QStringList{"1/1/3/8////2", "2/1/2/3//II//2"} << true;
        QTest::newRow("exempt only when every line is") << QStringList{"1/1/3/6.1////2", "2/1/2/8////2"} << true;
    }
    void caoOverpackRestriction()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, restricted);
        std::vector<CaoOverpackLine> values;
        // An empty field becomes nullopt, so "no value" stays apart from 0.
        const auto number = [](const QString& text) {
            return text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
        };
        for (const QString& text : lines) {
            const QStringList f = text.split('/');
            CaoOverpackLine line;
            line.sortOrder = f[0].toInt();
            line.allPackedInOne = number(f[1]);
            line.transportType = number(f[2]);
            line.dgClass = f[3];
            line.subrisk = f[4];
            line.packingGroup = f[5];
            line.noOfOuters = number(f[6]);
            line.noOfAllPackedInOnes = number(f[7]);
            values.push_back(line);
        }
        QCOMPARE(CaoOverpackRestricted(values), restricted);
    }

    void numberingText_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("expected");
        // Up to 16 numbers are listed one by one; from 17 on, a "first to last" range is shown.
        // Without an abbreviation no leading blank is added, and first > last gives an empty text.
        QTest::newRow("twenty from 5: a range") << "No." << 5 << 24 << "No. 5 to 24";
        QTest::newRow("three: listed") << "No." << 5 << 7 << "No. 5, 6, 7";
        QTest::newRow("sixteen: listed") << "No." << 1 << 16
                                         << "No. 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16";
        QTest::newRow("seventeen: a range") << "No." << 1 << 17 << "No. 1 to 17";
        QTest::newRow("one") << "No." << 9 << 9 << "No. 9";
        QTest::newRow("no abbreviation") << "" << 5 << 7 << "5, 6, 7";
        QTest::newRow("no numbers") << "No." << 0 << -1 << "";
    }
    void numberingText()
    {
        QFETCH(QString, abbreviation);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, expected);
        QCOMPARE(OverpackNumberingText(abbreviation, first, last), expected);
    }

    void overpackTexts()
    {
        // The header gets " x n" only when more than one overpack is used.
        QCOMPARE(OverpackHeader(1), QStringLiteral("Overpack used"));
        QCOMPARE(OverpackHeader(20), QStringLiteral("Overpack used x 20"));
        QCOMPARE(OverpackQuantityLabel(true, 1), QStringLiteral("Total net quantity "));
        QCOMPARE(OverpackQuantityLabel(false, 2), QStringLiteral("Total quantity per overpack "));
        // Marks join the abbreviation and the number with no blank between them, and an empty
        // range gives no marks.
        QCOMPARE(OverpackMarks(QStringLiteral("No."), 5, 7), (QStringList{"No.5", "No.6", "No.7"}));
        QVERIFY(OverpackMarks(QStringLiteral("No."), 1, 0).isEmpty());
        // The parts are joined with "\r\n", and an empty numbering part is left out together with
        // its line break.
        QCOMPARE(ComposeOverpackDescription("Overpack used x 3", "No. 5, 6, 7", "Total net quantity per overpack 2 L"),
                 QStringLiteral("Overpack used x 3\r\nNo. 5, 6, 7\r\nTotal net quantity per overpack 2 L"));
        QCOMPARE(ComposeOverpackDescription("Overpack used", "", "Total net quantity 2 L"),
                 QStringLiteral("Overpack used\r\nTotal net quantity 2 L"));
        // Units are trimmed ("L " becomes "L"), quantities use at most 2 decimals, so 1/3 shows as
        // 0.33, and the entries are joined with ", ".
        QCOMPARE(FormatOverpackNetQuantity({{2.5, "L "}, {1.0 / 3.0, "kg"}}, 2), QStringLiteral("2.5 L, 0.33 kg"));
    }

    void rangesOverlap_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Both ranges include their ends, so sharing just the number 10 or 20 counts as an
        // overlap.
        QTest::addColumn<bool>("overlap");   // with 10..20
        QTest::newRow("before") << 1 << 9 << false;
        QTest::newRow("touching the first") << 5 << 10 << true;
        QTest::newRow("touching the last") << 20 << 25 << true;
        QTest::newRow("inside") << 12 << 14 << true;
        QTest::newRow("around") << 5 << 25 << true;
        QTest::newRow("after") << 21 << 30 << false;
    }
    void rangesOverlap()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, overlap);
        QCOMPARE(OverpackRangesOverlap(first, last, 10, 20), overlap);
    }

    void removeOverpackText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("own");
        // Everything from the line break before "Overpack used" onward is removed. An all packed
        // in one's own text and its Q value stay.
        QTest::newRow("description after a line break")
            << "2 Fibreboard boxes x 2 L\r\nOverpack used\r\nTotal net quantity 4 L" << "2 Fibreboard boxes x 2 L";
        QTest::newRow("after an all packed in one")
            << "2 L\r\nAll packed in one Fibreboard box\r\nQ=0.5\r\nOverpack used x 2\r\nNo. 1, 2"
            << "2 L\r\nAll packed in one Fibreboard box\r\nQ=0.5";
        QTest::newRow("none") << "1 Steel drum x 5 L" << "1 Steel drum x 5 L";
    }
    void removeOverpackText()
    {
        QFETCH(QString, text);
        QFETCH(QString, own);
        QCOMPARE(RemoveOverpackText(text), own);
    }

    void descriptionIsCutButNeverTheLinesOwnText()
    {
        const QString description = QStringLiteral("Overpack used\r\nTotal net quantity 4 L");
        DescribedLine fits = AppendOverpackDescription(QStringLiteral("4 L"), description);
        QCOMPARE(fits.text, QStringLiteral("4 L\r\n") + description);
        QVERIFY(!fits.descriptionCut);

        // 290 characters plus "\r\n" plus the 37-character description would exceed the
        // 300-character limit. The result is cut to 300, keeps the line's whole own text followed
        // by the start of the description, and reports descriptionCut with ownTextFits still true.
        const QString own(290, QLatin1Char('x'));
        DescribedLine cut = AppendOverpackDescription(own, description);
        QCOMPARE(cut.text.size(), 300);
        QVERIFY(cut.text.startsWith(own + QStringLiteral("\r\nOverpack")));
        QVERIFY(cut.descriptionCut);
        QVERIFY(cut.ownTextFits);

        // With 299 characters of own text, ownTextFits is already false, although the own text
        // alone is shorter than 300.
        DescribedLine full = AppendOverpackDescription(QString(299, QLatin1Char('x')), description);
        QVERIFY(!full.ownTextFits);
    }
};

VANTREL_TEST(TestGroupChecks)
#include "tst_group_checks.moc"
