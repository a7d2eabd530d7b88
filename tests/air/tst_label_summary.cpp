// The labels summary's list: the classes and subrisks of the lines concerned,
// "CAO" for a cargo-aircraft-only shipment, nine places at most.

#include "core/air/air_declaration.h"
#include "core/air/label_summary.h"
#include "air_declaration_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;
using vantrel::test::AirDeclarationFixture;

using ClassRows = std::vector<std::pair<QString, QString>>;
// Lets the QTest data table hold a ClassRows column for addColumn and QFETCH.
Q_DECLARE_METATYPE(ClassRows)

class TestLabelSummary : public QObject {
    Q_OBJECT

    // A line with a class, a subrisk, a transport type and its groups.
    static void addLine(AirDeclarationFixture& f, const QString& dgClass, const QString& subrisk, int type,
                        int allPackedInOne = NoGroup, int overpack = NoGroup)
    {
        // f.addLine returns the line's SortOrder, which the update then uses to write the group
        // columns; with NoGroup left as the default, the line is in no group.
        const int sortOrder = f.addLine({{QStringLiteral("DGClass"), dgClass},
                                         {QStringLiteral("Subrisk"), subrisk},
                                         {QStringLiteral("IATA_TransportTypeID"), type}});
        f.customer().exec(QStringLiteral("UPDATE ShipDecIATA_Detail SET AllPackedInOne = ?, Overpack = ? "
                                         "WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                          {allPackedInOne, overpack, f.declaration().id(), sortOrder});
    }

private Q_SLOTS:
    void labelsOfClassesAndSubrisks_data()
    {
        QTest::addColumn<ClassRows>("rows");
        QTest::addColumn<bool>("cao");
        QTest::addColumn<QStringList>("labels");
        // Each row is a class and a subrisk text split on commas; the labels are sorted, and the
        // two 8s are both kept.
        QTest::newRow("sorted, duplicates kept")
            << ClassRows{{"8", ""}, {"3", "6.1, 8"}} << false << QStringList{"3", "6.1", "8", "8"};
        // "CAO" comes after the sorted classes.
        QTest::newRow("CAO last") << ClassRows{{"9", ""}, {"2.1", ""}} << true << QStringList{"2.1", "9", "CAO"};
        QTest::newRow("blanks removed, empty pieces left out")
            << ClassRows{{" 5.1 ", " 8 ,, 6.1 "}, {"", ""}} << false << QStringList{"5.1", "6.1", "8"};
        QTest::newRow("nothing") << ClassRows{} << false << QStringList{};
        // With no class at all, CAO still gives one label.
        QTest::newRow("only CAO") << ClassRows{{"", ""}} << true << QStringList{"CAO"};
    }
    void labelsOfClassesAndSubrisks()
    {
        QFETCH(ClassRows, rows);
        QFETCH(bool, cao);
        QFETCH(QStringList, labels);
        QCOMPARE(SummaryLabelsOf(rows, cao), labels);
    }

    void placesAndWarning()
    {
        // The index is the label count: 0–3 keep their own value, 4–6 give 6 and 7 or more give 9.
        const QList<int> places{0, 1, 2, 3, 6, 6, 6, 9, 9, 9, 9, 9};
        for (int count = 0; count < places.size(); ++count)
            QCOMPARE(SummaryPlaces(count), places[count]);
        QStringList nine;
        for (int i = 1; i <= 9; ++i)
            nine << QString::number(i);
        // Nine labels fit, so there is no warning and all nine are shown.
        QVERIFY(!SummaryWarning(nine));
        QCOMPARE(ShownSummaryLabels(nine), nine);
        const QStringList ten = nine + QStringList{QStringLiteral("CAO")};
        const std::optional<Message> warning = SummaryWarning(ten);
        QVERIFY(warning);
        QCOMPARE(warning->text, QStringLiteral("Unable to display all the labels applicable to this shipment."));
        QCOMPARE(warning->caption, QStringLiteral("Warning"));
        QCOMPARE(warning->kind, MessageKind::Warning);
        // With ten, only the first nine are shown, so the "CAO" at the end is dropped.
        QCOMPARE(ShownSummaryLabels(ten), nine);
    }

    void labelsOfTheLinesConcerned()
    {
        AirDeclarationFixture f;
        f.declaration().NewDeclaration();
        // All four lines have type 2: two in package 1, one in overpack 4 and one in no group.
        addLine(f, QStringLiteral("3"), QStringLiteral("8"), 2, 1);
        addLine(f, QStringLiteral("6.1"), QString(), 2, 1);
        addLine(f, QStringLiteral("5.1"), QStringLiteral("8"), 2, NoGroup, 4);
        addLine(f, QStringLiteral("2.2"), QString(), 2);
        const int id = f.declaration().id();
        data::Connection& db = f.customer();

        // The whole declaration: each line's class plus each subrisk, so the 8 appears twice, once
        // from each line that has it as a subrisk.
        QCOMPARE(SummaryLabels(db, id), (QStringList{"2.2", "3", "5.1", "6.1", "8", "8"}));
        QCOMPARE(SummaryLabels(db, id, LabelScope::AllPackedInOne, 1), (QStringList{"3", "6.1", "8"}));
        QCOMPARE(SummaryLabels(db, id, LabelScope::Overpack, 4), (QStringList{"5.1", "8"}));
        // An overpack with no lines, or a declaration that does not exist, gives an empty list.
        QCOMPARE(SummaryLabels(db, id, LabelScope::Overpack, 5), QStringList{});
        QCOMPARE(SummaryLabels(db, id + 1), QStringList{});

        // A cargo-aircraft-only line anywhere in the declaration adds "CAO", to a group's summary too.
        addLine(f, QStringLiteral("9"), QString(), 3);
        // The type 3 line adds class 9 and "CAO".
        QCOMPARE(SummaryLabels(db, id), (QStringList{"2.2", "3", "5.1", "6.1", "8", "8", "9", "CAO"}));
        // "CAO" comes from the whole declaration even when the group's own lines are not type 3.
        QCOMPARE(SummaryLabels(db, id, LabelScope::Overpack, 4), (QStringList{"5.1", "8", "CAO"}));
    }
};

VANTREL_TEST(TestLabelSummary)
#include "tst_label_summary.moc"
