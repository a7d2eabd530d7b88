// The placards proposed from the lines of a bill of lading.

#include "core/road/road_placards.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::road;

namespace {

// Builds a PlacardLine from text fields. The weight stays as unparsed text, so the code under test
// must read it (KilogramsOf is checked in kilograms below). The static counter gives each line
// built in the process the next lineNo, 1, 2, 3 and so on, and keeps counting across data rows and
// test functions, so no two lines share a number.
PlacardLine lineOf(const QString& id, const QString& dgClass, const QString& weight, const QString& subsidiary = {},
                   const QStringList& provisions = {})
{
    static int next = 0;
    PlacardLine result;
    result.lineNo = ++next;
    result.idNumber = id;
    result.dgClass = dgClass;
    result.weight = weight;
    result.subsidiaryHazards = subsidiary;
    result.specialProvisions = provisions;
    return result;
}

// Like lineOf, but also sets a description. The class 7 rows need this because the RADIOACTIVE
// decision reads the label category from the description.
PlacardLine describedLine(const QString& id, const QString& dgClass, const QString& weight, const QString& description)
{
    PlacardLine result = lineOf(id, dgClass, weight);
    result.description = description;
    return result;
}

} // namespace

class TestRoadPlacards : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the lines, the placards expected, the placards expected when DANGEROUS is
    // used, and how many lines have a weight that cannot be read. QCOMPARE on a QStringList checks
    // order as well, so the expected lists follow the order in which the proposal gives them.
    void proposal_data()
    {
        QTest::addColumn<std::vector<PlacardLine>>("lines");
        QTest::addColumn<QStringList>("placards");
        QTest::addColumn<QStringList>("withDangerous");   // empty: DANGEROUS not allowed
        QTest::addColumn<int>("unreadable");

        // Together these two lines weigh 1200 lb + 300 lb = 1500 lb of Table 2 in two categories.
        // Several rows reuse them.
        const PlacardLine acetone = lineOf("UN1090", "3", "1200 lb");
        const PlacardLine sulphuric = lineOf("UN1789", "8", "300 lb");
        // 1500 lb reaches the 1,001 lb limit, so both categories are placarded. Neither category
        // reaches 2,205 lb on its own, so with DANGEROUS allowed, DANGEROUS replaces both.
        QTest::newRow("flammable and corrosive over 1,001 lb")
            << std::vector{acetone, sulphuric} << QStringList{"FLAMMABLE", "CORROSIVE"} << QStringList{"DANGEROUS"} << 0;
        QTest::newRow("20 lb of a Table 2 material") << std::vector{lineOf("UN1090", "3", "20 lb")} << QStringList{}
                                                     << QStringList{} << 0;
        QTest::newRow("chlorine in any amount")
            << std::vector{lineOf("UN1017", "2.3", "2 lb", "5.1, 8", {"2", "B9", "B14"})} << QStringList{"POISON GAS"}
            << QStringList{} << 0;
        // The limit applies to the sum over all Table 2 lines: 700 + 300 = 1000 lb draws nothing,
        // while the next row's 701 + 300 = 1001 lb draws both placards.
        QTest::newRow("1,000 lb is under the limit")
            << std::vector{lineOf("UN1090", "3", "700 lb"), lineOf("UN1789", "8", "300 lb")} << QStringList{} << QStringList{}
            << 0;
        QTest::newRow("1,001 lb reaches it")
            << std::vector{lineOf("UN1090", "3", "701 lb"), lineOf("UN1789", "8", "300 lb")}
            << QStringList{"FLAMMABLE", "CORROSIVE"} << QStringList{"DANGEROUS"} << 0;
        // With DANGEROUS, a category weighing 2205 lb keeps its own placard beside DANGEROUS. In
        // the next row, 2204 lb loses it.
        QTest::newRow("2,205 lb of one category keeps its placard")
            << std::vector{lineOf("UN1090", "3", "2205 lb"), lineOf("UN1789", "8", "300 lb")}
            << QStringList{"FLAMMABLE", "CORROSIVE"} << QStringList{"FLAMMABLE", "DANGEROUS"} << 0;
        QTest::newRow("2,204 lb does not")
            << std::vector{lineOf("UN1090", "3", "2204 lb"), lineOf("UN1789", "8", "300 lb")}
            << QStringList{"FLAMMABLE", "CORROSIVE"} << QStringList{"DANGEROUS"} << 0;
        // 600 kg on its own is over the limit. DANGEROUS is not offered when there is only one
        // category.
        QTest::newRow("one category: no DANGEROUS") << std::vector{lineOf("UN1090", "3", "600 kg")} << QStringList{"FLAMMABLE"}
                                                    << QStringList{} << 0;
        // 454 kg in total is placarded and 453 kg is not, so the kilogram sum meets the limit
        // between these two whole-kilogram values.
        QTest::newRow("kilograms converted: 454 kg")
            << std::vector{lineOf("UN1090", "3", "400 kg"), lineOf("UN1789", "8", "54 kg")}
            << QStringList{"FLAMMABLE", "CORROSIVE"} << QStringList{"DANGEROUS"} << 0;
        QTest::newRow("kilograms converted: 453 kg") << std::vector{lineOf("UN1090", "3", "453 kg")} << QStringList{}
                                                     << QStringList{} << 0;
        // Weights given in different units are converted and then summed: 300 kg plus 400 lb,
        // about 181 kg, together reach the limit. There is only one category, so DANGEROUS is not
        // offered.
        QTest::newRow("kilograms and pounds added")
            << std::vector{lineOf("UN1090", "3", "300 kg"), lineOf("UN1090", "3", "400 lb")} << QStringList{"FLAMMABLE"}
            << QStringList{} << 0;
        // "three drums" gives no weight, so that line is counted in unreadable and left out of the
        // sum. 900 lb alone stays under the limit, so nothing is proposed.
        QTest::newRow("unreadable weight is reported, not counted")
            << std::vector{lineOf("UN1090", "3", "900 lb"), lineOf("UN1789", "8", "three drums")} << QStringList{}
            << QStringList{} << 1;
        // 1200 lb reaches the limit without the unreadable line. The corrosive line's category is
        // then placarded even though its weight is unknown.
        QTest::newRow("an unreadable category is placarded once the limit is reached")
            << std::vector{lineOf("UN1090", "3", "1200 lb"), lineOf("UN1789", "8", "three drums")}
            << QStringList{"FLAMMABLE", "CORROSIVE"} << QStringList{"DANGEROUS"} << 1;
        // A bare number is read neither as pounds nor as kilograms. The line counts as unreadable
        // and adds nothing to the sum.
        QTest::newRow("a weight without its unit is unreadable")
            << std::vector{lineOf("UN1090", "3", "1200")} << QStringList{} << QStringList{} << 1;
        // The 2.3 line is placarded at any weight. The 100 lb of Table 2 is far below the limit,
        // so FLAMMABLE is not added.
        QTest::newRow("Table 1 with Table 2 under the limit")
            << std::vector{lineOf("UN1017", "2.3", "100 lb", "5.1, 8", {"2"}), lineOf("UN1090", "3", "100 lb")}
            << QStringList{"POISON GAS"} << QStringList{} << 0;
        // The 10 kg class 4.3 line falls under Table 1 and keeps its placard in both lists.
        // DANGEROUS replaces only the Table 2 placards.
        QTest::newRow("Table 1 stays beside DANGEROUS")
            << std::vector{lineOf("UN1428", "4.3", "10 kg"), acetone, sulphuric}
            << QStringList{"DANGEROUS WHEN WET", "FLAMMABLE", "CORROSIVE"} << QStringList{"DANGEROUS WHEN WET", "DANGEROUS"}
            << 0;
        // The two 6.1 rows differ in their special provisions. With {"2", "B9"}, 5 kg is placarded
        // POISON INHALATION HAZARD; with {"IB3"}, 100 kg is Table 2 under the limit and draws
        // nothing.
        QTest::newRow("poisonous by inhalation 6.1")
            << std::vector{lineOf("UN1541", "6.1", "5 kg", {}, {"2", "B9"})} << QStringList{"POISON INHALATION HAZARD"}
            << QStringList{} << 0;
        QTest::newRow("6.1 not by inhalation under the limit")
            << std::vector{lineOf("UN1593", "6.1", "100 kg", {}, {"IB3"})} << QStringList{} << QStringList{} << 0;
        // Four 5 kg lines carry 6.1 as their class or as a subsidiary. POISON INHALATION HAZARD
        // appears once, so a placard called for by several lines is not repeated. FLAMMABLE is
        // proposed at 5 kg for the class 3 lines.
        QTest::newRow("inhalation hazard of a class 3 liquid at any weight")
            << std::vector{lineOf("UN1092", "6.1", "5 kg", "3", {"1"}), lineOf("UN1251", "6.1", "5 kg", "3, 8", {"1"}),
                           lineOf("UN2478", "3", "5 kg", "6.1", {"5"}), lineOf("UN3079", "3", "5 kg", "6.1", {"2"})}
            << QStringList{"POISON INHALATION HAZARD", "FLAMMABLE"} << QStringList{} << 0;
        // POISON GAS is already shown, so the corrosive line's inhalation hazard adds no placard
        // of its own, while that line's CORROSIVE is still proposed at 5 kg.
        QTest::newRow("inhalation hazard beside POISON GAS is not repeated")
            << std::vector{lineOf("UN1017", "2.3", "5 kg", "5.1, 8", {"2"}), lineOf("UN1809", "8", "5 kg", "6.1", {"1"})}
            << QStringList{"POISON GAS", "CORROSIVE"} << QStringList{} << 0;
        // Three 4.3 lines from 10 kg to 500 kg give a single DANGEROUS WHEN WET. Their
        // subsidiaries 3 and 8 add no placard.
        QTest::newRow("dangerous when wet in Table 1 at any weight")
            << std::vector{lineOf("UN1295", "4.3", "10 kg", "3, 8"), lineOf("UN3399", "4.3", "10 kg", "3"),
                           lineOf("UN2988", "4.3", "500 kg", "3, 8")}
            << QStringList{"DANGEROUS WHEN WET"} << QStringList{} << 0;
        QTest::newRow("dangerous when wet as subsidiary of a class 3 liquid")
            << std::vector{lineOf("UN3399", "3", "1100 lb", "4.3")} << QStringList{"FLAMMABLE", "DANGEROUS WHEN WET"}
            << QStringList{} << 0;
        // Materials of 172.505 are placarded whatever the weight, their primary placard too.
        QTest::newRow("dangerous when wet subsidiary at any weight")
            << std::vector{lineOf("UN3399", "3", "20 lb", "4.3")} << QStringList{"FLAMMABLE", "DANGEROUS WHEN WET"}
            << QStringList{} << 0;
        // UN2978 is class 7 with subsidiaries 6.1 and 8. From 1001 lb it draws POISON and
        // CORROSIVE and no RADIOACTIVE; at 1000 lb it draws none. Because RADIOACTIVE is absent,
        // proposal() requires the YELLOW-III note for these lines.
        QTest::newRow("uranium hexafluoride from 1,001 lb: CORROSIVE and POISON")
            << std::vector{lineOf("UN2978", "7", "1001 lb", "6.1, 8")} << QStringList{"POISON", "CORROSIVE"}
            << QStringList{} << 0;
        QTest::newRow("uranium hexafluoride under 1,001 lb: none")
            << std::vector{lineOf("UN2978", "7", "1000 lb", "6.1, 8")} << QStringList{} << QStringList{} << 0;
        // 172.504(e) Table 1: RADIOACTIVE for the RADIOACTIVE YELLOW-III label only, read from the
        // label category the description names (172.203(d)).
        QTest::newRow("172.504(e) Table 1 Yellow-III declared: RADIOACTIVE at any weight")
            << std::vector{describedLine("UN2915", "7", "20 lb",
                                         "UN2915, Radioactive material, Type A package, 7, RADIOACTIVE YELLOW-III")}
            << QStringList{"RADIOACTIVE"} << QStringList{} << 0;
        // A Yellow-II label, written in mixed case, draws no placard even at 2000 lb. The note
        // check in proposal() still applies.
        QTest::newRow("172.504(e) Table 1 Yellow-II declared: none")
            << std::vector{describedLine("UN2915", "7", "2000 lb",
                                         "UN2915, Radioactive material, Type A package, 7, Radioactive Yellow-II")}
            << QStringList{} << QStringList{} << 0;
        QTest::newRow("172.504(e) Table 1 no label named: none proposed, noted")
            << std::vector{describedLine("UN2915", "7", "20 lb", "UN2915, Radioactive material, Type A package, 7")}
            << QStringList{} << QStringList{} << 0;
        // Class 9 and 6.2 draw no placard of their own, even at 5000 kg and 500 kg.
        QTest::newRow("class 9 and 6.2 need none")
            << std::vector{lineOf("UN3082", "9", "5000 kg"), lineOf("UN3373", "6.2", "500 kg")} << QStringList{}
            << QStringList{} << 0;
        // 172.504(c): every Table 2 material counts toward the 1,001 lb, also
        // those whose own placard is not required (class 9) or does not exist (6.2).
        QTest::newRow("class 9 counts toward 1,001 lb (172.504(c))")
            << std::vector{lineOf("UN3082", "9", "600 lb"), lineOf("UN1203", "3", "600 lb")} << QStringList{"FLAMMABLE"}
            << QStringList{} << 0;
        // Each line is 400 lb, under the limit on its own, but the class 9 line brings the sum to
        // 1200 lb. FLAMMABLE and CORROSIVE are proposed; the class 9 line gets no placard.
        QTest::newRow("class 9, gasoline and an acid, 400 lb each (172.504(c))")
            << std::vector{lineOf("UN3082", "9", "400 lb"), lineOf("UN1203", "3", "400 lb"), lineOf("UN1789", "8", "400 lb")}
            << QStringList{"FLAMMABLE", "CORROSIVE"} << QStringList{"DANGEROUS"} << 0;
        QTest::newRow("6.2 counts toward 1,001 lb (172.504(c))")
            << std::vector{lineOf("UN3373", "6.2", "600 lb"), lineOf("UN1203", "3", "500 lb")} << QStringList{"FLAMMABLE"}
            << QStringList{} << 0;
        // The lambda is called at once to build a line with limitedQuantity set. 2000 kg of it
        // draws nothing.
        QTest::newRow("limited quantity needs none") << std::vector{[] {
            PlacardLine l = lineOf("UN1090", "3", "2000 kg");
            l.limitedQuantity = true;
            return l;
        }()} << QStringList{}
                                                     << QStringList{} << 0;
        // 1.1D at 10 kg and 1.4S at 600 kg give only EXPLOSIVES 1.1, the lowest division number.
        QTest::newRow("lowest explosives division only")
            << std::vector{lineOf("UN0004", "1.1D", "10 kg"), lineOf("UN0012", "1.4S", "600 kg")}
            << QStringList{"EXPLOSIVES 1.1"} << QStringList{} << 0;
        // 600 kg of gas in total gives FLAMMABLE GAS alone, with no separate placard for the 2.2
        // line.
        QTest::newRow("flammable gas covers non-flammable gas")
            << std::vector{lineOf("UN1075", "2.1", "300 kg"), lineOf("UN1066", "2.2", "300 kg")} << QStringList{"FLAMMABLE GAS"}
            << QStringList{} << 0;
    }

    // noneRequired must agree with an empty placard list, and dangerousAllowed must be true
    // exactly when the row gives placards for the DANGEROUS case. Any class 7 line on a bill
    // without RADIOACTIVE must be explained by a note naming RADIOACTIVE YELLOW-III. On failure,
    // QVERIFY2 prints all the notes.
    void proposal()
    {
        QFETCH(std::vector<PlacardLine>, lines);
        QFETCH(QStringList, placards);
        QFETCH(QStringList, withDangerous);
        QFETCH(int, unreadable);
        const PlacardProposal proposal = ProposePlacards(lines);
        QCOMPARE(proposal.placards(), placards);
        QCOMPARE(proposal.noneRequired(), placards.isEmpty());
        QCOMPARE(proposal.dangerousAllowed, !withDangerous.isEmpty());
        QCOMPARE(proposal.placardsWithDangerous(), withDangerous);
        QCOMPARE(proposal.unreadable.size(), unreadable);
        for (const PlacardLine& line : lines)
            if (line.dgClass == "7" && !proposal.placards().contains("RADIOACTIVE"))
                QVERIFY2(proposal.notes.join('\n').contains("RADIOACTIVE YELLOW-III"), qPrintable(proposal.notes.join('\n')));
    }

    // Table 1 and Table 2 placards are listed apart. table2Kilograms holds only the Table 2 sum:
    // 500.0 is the acetone line alone, without the 1 kg of the 2.3 line.
    void tableOneAndTwoKeptApart()
    {
        const PlacardProposal proposal =
            ProposePlacards({lineOf("UN1017", "2.3", "1 kg", "5.1, 8", {"2"}), lineOf("UN1090", "3", "500 kg")});
        QCOMPARE(proposal.table1, QStringList{"POISON GAS"});
        QCOMPARE(proposal.table2, QStringList{"FLAMMABLE"});
        QCOMPARE(proposal.table2Kilograms, 500.0);
    }

    // Explosives of several divisions on one vehicle: only the lowest
    // division is displayed (172.504(f)(1)); 1.5D with 1.2D in one freight
    // container travels as 1.1D (177.848(i)), which the clerk answers.
    void explosivesOnOneVehicle_data()
    {
        QTest::addColumn<std::vector<PlacardLine>>("lines");
        QTest::addColumn<int>("container");   // -1 not answered, 0 no, 1 yes
        QTest::addColumn<QStringList>("placards");
        QTest::addColumn<int>("questions");

        // Both lines are in compatibility group D, which is the condition for the 177.848(i)
        // question.
        const PlacardLine blasting = lineOf("UN0332", "1.5D", "1500 lb");
        const PlacardLine charges = lineOf("UN0283", "1.2D", "500 lb");
        // When the question is unanswered, the lowest division, 1.2, is used and exactly one
        // question is added. With the answer "yes" the placard is 1.1 and no question is asked.
        // The "no" row lists the lines in reverse order and still gives 1.2.
        QTest::newRow("177.848(i) 1.5D with 1.2D, not answered: 1.2 and the question")
            << std::vector{blasting, charges} << -1 << QStringList{"EXPLOSIVES 1.2"} << 1;
        QTest::newRow("177.848(i) 1.5D with 1.2D in one freight container: 1.1")
            << std::vector{blasting, charges} << 1 << QStringList{"EXPLOSIVES 1.1"} << 0;
        QTest::newRow("177.848(i) 1.5D with 1.2D loose on the vehicle: 1.2 (172.504(f)(1))")
            << std::vector{charges, blasting} << 0 << QStringList{"EXPLOSIVES 1.2"} << 0;
        QTest::newRow("177.848(i) needs group D of both: 1.5D with 1.2F asks nothing")
            << std::vector{blasting, lineOf("UN0291", "1.2F", "50 lb")} << -1 << QStringList{"EXPLOSIVES 1.2"} << 0;
        // The 1.2D line is a limited quantity, so it is dropped. Only the 1.5D line is left,
        // giving EXPLOSIVES 1.5 and no question.
        QTest::newRow("177.848(i) a limited quantity is no part of the load")
            << std::vector{blasting, [] {
                   PlacardLine l = lineOf("UN0283", "1.2D", "5 lb");
                   l.limitedQuantity = true;
                   return l;
               }()} << -1 << QStringList{"EXPLOSIVES 1.5"} << 0;
        // 1.4G at 1200 lb is over the limit on its own, but only the lowest division, 1.3, is
        // displayed.
        QTest::newRow("172.504(f)(1) 1.3C with 1.4G: lowest division only")
            << std::vector{lineOf("UN0161", "1.3C", "20 lb"), lineOf("UN0336", "1.4G", "1200 lb")} << -1
            << QStringList{"EXPLOSIVES 1.3"} << 0;
        QTest::newRow("172.504(c) 1.4G under 1,001 lb beside 1.2D: 1.2 only")
            << std::vector{charges, lineOf("UN0336", "1.4G", "400 lb")} << -1 << QStringList{"EXPLOSIVES 1.2"} << 0;
    }

    // A container value of -1 leaves explosivesInOneFreightContainer as PlacardAnswers sets it by
    // default, which stands for no answer. 0 and 1 assign false and true.
    void explosivesOnOneVehicle()
    {
        QFETCH(std::vector<PlacardLine>, lines);
        QFETCH(int, container);
        QFETCH(QStringList, placards);
        QFETCH(int, questions);
        PlacardAnswers answers;
        if (container >= 0)
            answers.explosivesInOneFreightContainer = container == 1;
        const PlacardProposal proposal = ProposePlacards(lines, answers);
        QCOMPARE(proposal.placards(), placards);
        // questions.size() returns qsizetype, and QCOMPARE needs both arguments of one type, so
        // the expected count is cast. Each question must cite 177.848(i) and the placard it would
        // lead to.
        QCOMPARE(proposal.questions.size(), qsizetype(questions));
        for (const QString& question : proposal.questions) {
            QVERIFY2(question.contains("177.848(i)"), qPrintable(question));
            QVERIFY2(question.contains("EXPLOSIVES 1.1"), qPrintable(question));
        }
    }

    // Every placard proposed names the paragraph that decided it.
    void paragraphs_data()
    {
        QTest::addColumn<std::vector<PlacardLine>>("lines");
        QTest::addColumn<QStringList>("decided");   // "PLACARD|paragraph" of every placard, DANGEROUS included

        // When two paragraphs decide a placard, paragraphOf joins them with ", ", as in FLAMMABLE
        // from 172.504(c) and 172.505(a).
        QTest::newRow("172.504(e) Table 1 any quantity")
            << std::vector{lineOf("UN1017", "2.3", "2 lb", "5.1, 8", {"2"})}
            << QStringList{"POISON GAS|172.504(e) Table 1"};
        QTest::newRow("172.504(c) Table 2 from 1,001 lb, 172.504(b) DANGEROUS")
            << std::vector{lineOf("UN1090", "3", "1200 lb"), lineOf("UN1789", "8", "300 lb")}
            << QStringList{"FLAMMABLE|172.504(c) Table 2", "CORROSIVE|172.504(c) Table 2", "DANGEROUS|172.504(b)"};
        QTest::newRow("172.505(a) inhalation: the class 3 placard at any weight and the subsidiary")
            << std::vector{lineOf("UN3079", "3", "5 kg", "6.1", {"2"})}
            << QStringList{"FLAMMABLE|172.504(c), 172.505(a)", "POISON INHALATION HAZARD|172.505(a)"};
        QTest::newRow("172.505(c) dangerous when wet subsidiary")
            << std::vector{lineOf("UN3399", "3", "20 lb", "4.3")}
            << QStringList{"FLAMMABLE|172.504(c), 172.505(c)", "DANGEROUS WHEN WET|172.505(c)"};
        QTest::newRow("172.505(b) uranium hexafluoride")
            << std::vector{lineOf("UN2978", "7", "1001 lb", "6.1, 8")}
            << QStringList{"POISON|172.505(b)", "CORROSIVE|172.505(b)"};
        QTest::newRow("172.504(f)(1) the lowest division")
            << std::vector{lineOf("UN0004", "1.1D", "10 kg"), lineOf("UN0012", "1.4S", "600 kg")}
            << QStringList{"EXPLOSIVES 1.1|172.504(e) Table 1, 172.504(f)(1)"};
        QTest::newRow("172.504(e) Table 1 RADIOACTIVE YELLOW-III")
            << std::vector{describedLine("UN2915", "7", "5 kg", "UN2915, Radioactive material, Type A package, 7, "
                                                                 "RADIOACTIVE YELLOW-III")}
            << QStringList{"RADIOACTIVE|172.504(e) Table 1"};
    }

    // The placards appear in both proposal.placards() and placardsWithDangerous(), so each pair is
    // added only once, in first-seen order, and DANGEROUS joins from the second list. In the
    // 172.504(b) row this gives three pairs. paragraphs.size() must equal that count, so a placard
    // that was dropped, such as the 1.4 in the lowest-division row, leaves no entry behind.
    void paragraphs()
    {
        QFETCH(std::vector<PlacardLine>, lines);
        QFETCH(QStringList, decided);
        const PlacardProposal proposal = ProposePlacards(lines);
        QStringList found;
        for (const QString& placard : proposal.placards() + proposal.placardsWithDangerous())
            if (!found.contains(placard + '|' + proposal.paragraphOf(placard)))
                found << placard + '|' + proposal.paragraphOf(placard);
        QCOMPARE(found, decided);
        QCOMPARE(proposal.paragraphs.size(), decided.size());   // none left for a placard not proposed
    }

    // Each row gives a weight text and the kilograms it must read as, or -1 when it gives none.
    void kilograms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("kilograms");   // -1: cannot be read
        QTest::newRow("kg") << "720 kg" << 720.0;
        // 1200 lb × 0.45359237 kg/lb = 544.310844 kg.
        QTest::newRow("lb") << "1200 lb" << 544.310844;
        // A thousands comma and the unit "lbs." are accepted: 1,000 lbs. reads as 1000 ×
        // 0.45359237 kg.
        QTest::newRow("lbs. with thousands") << "1,000 lbs." << 453.59237;
        QTest::newRow("KG upper case") << "12 KG" << 12.0;
        // L is a unit of volume, so no weight is read from it.
        QTest::newRow("litres are no weight") << "200 L" << -1.0;
        QTest::newRow("no number") << "heavy" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }

    // A read value must exist exactly when the expected value is not negative, and must match it
    // within 1e-4 kg. On failure, the value that was read is printed.
    void kilograms()
    {
        QFETCH(QString, text);
        QFETCH(double, kilograms);
        const std::optional<double> read = KilogramsOf(text);
        QCOMPARE(read.has_value(), kilograms >= 0);
        if (read)
            QVERIFY2(qAbs(*read - kilograms) < 1e-4, qPrintable(QString::number(*read)));
    }
};

VANTREL_TEST(TestRoadPlacards)
#include "tst_road_placards.moc"
