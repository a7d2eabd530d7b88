// What the grouping dialogs accept: counts of packages, the outer packaging
// choice and the overpack's net quantity.

#include "core/air/group_dialog_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;

// Qt data-driven test: each *_data slot fills a table of named columns and rows, and the slot of
// the same name runs once per row, reading the columns back with QFETCH.
class TestGroupDialogRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The count text is parsed only when the multiple-packages box is ticked, so "abc" with the
    // box clear still gives one package.
    void outerPackaging_data()
    {
        QTest::addColumn<QString>("outer");
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QString>("howMany");
        QTest::addColumn<int>("count");   // 0: refused
        QTest::newRow("one package") << "Fibreboard box" << false << "" << 1;
        QTest::newRow("count ignored when not ticked") << "Fibreboard box" << false << "abc" << 1;
        // Blanks around the count are allowed: " 3 " gives 3.
        QTest::newRow("three packages") << "Fibreboard box" << true << " 3 " << 3;
        QTest::newRow("no outer") << "  " << false << "" << 0;
        QTest::newRow("ticked without count") << "Fibreboard box" << true << "" << 0;
        QTest::newRow("count not a number") << "Fibreboard box" << true << "two" << 0;
        // Only whole counts above zero are taken, so "2.5", "0" and "-2" are all refused.
        QTest::newRow("count not whole") << "Fibreboard box" << true << "2.5" << 0;
        QTest::newRow("count zero") << "Fibreboard box" << true << "0" << 0;
        QTest::newRow("count negative") << "Fibreboard box" << true << "-2" << 0;
    }

    void outerPackaging()
    {
        QFETCH(QString, outer);
        QFETCH(bool, multiple);
        QFETCH(QString, howMany);
        QFETCH(int, count);
        const std::optional<OuterPackagingChoice> choice = OuterPackagingChoiceOf(outer, multiple, howMany);
        // An expected count of 0 stands for a refusal, so a choice must come back exactly when
        // count is positive.
        QCOMPARE(choice.has_value(), count > 0);
        if (!choice)
            return;
        // The outer packaging comes back trimmed, so it is compared with the trimmed input.
        QCOMPARE(choice->outerPackaging, outer.trimmed());
        QCOMPARE(choice->multiplePackages, multiple);
        QCOMPARE(choice->howMany, count);
    }

    // Both fields must be filled, and the quantity must parse to a number above zero.
    void netQuantity_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("value");   // 0: refused
        QTest::newRow("litres") << "2.5" << "L" << 2.5;
        // Both fields are trimmed: " 12 " and " kg " give 12.0 and "kg".
        QTest::newRow("blanks around") << " 12 " << " kg " << 12.0;
        QTest::newRow("no unit") << "2.5" << "" << 0.0;
        QTest::newRow("no quantity") << "" << "L" << 0.0;
        QTest::newRow("not a number") << "some" << "L" << 0.0;
        QTest::newRow("zero") << "0" << "L" << 0.0;
        QTest::newRow("negative") << "-1" << "L" << 0.0;
    }

    void netQuantity()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(double, value);
        const std::optional<NetQuantity> net = NetQuantityOf(quantity, unit);
        // As above, an expected 0.0 means NetQuantityOf must return nothing.
        QCOMPARE(net.has_value(), value > 0);
        if (!net)
            return;
        QCOMPARE(net->quantity, value);
        QCOMPARE(net->unit, unit.trimmed());
    }
};

VANTREL_TEST(TestGroupDialogRules)
#include "tst_group_dialog_rules.moc"
