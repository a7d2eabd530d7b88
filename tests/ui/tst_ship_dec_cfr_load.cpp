// The road window beside its lines (the placards the lines call for and the
// pairs of lines that may not ride together, following every change of the
// lines) and closing a new declaration: one nobody changed goes without a
// question, one with anything typed or picked asks.

#include "core/declaration/header_columns.h"
#include "core/road/road_columns.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "ui/road/road_lines_model.h"

#include <QLabel>
#include <QListWidget>

#include <array>

using namespace vantrel;
using namespace vantrel::ui;
using test::RoadWindowFixture;

namespace {

// Counts only the messages of kind Question, so warnings and notes never count as a question on
// closing. The count covers everything recorded since the prompter was last cleared.
int questions(RoadWindowFixture& f)
{
    int count = 0;
    for (const Message& message : f.prompter().messages())
        if (message.kind == MessageKind::Question)
            ++count;
    return count;
}

// Copies the item texts in list order into one QStringList, so a whole list can be compared in a
// single QCOMPARE. An empty widget gives an empty list.
QStringList listItems(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Writes the weight through the model's Weight column and then saves the declaration. The placard
// label and segregation list are therefore checked against saved lines. The fixture argument goes
// unused.
void setWeight(RoadDeclarationWindow* form, RoadWindowFixture& f, int row, const QString& weight)
{
    RoadLinesModel* model = form->linesModel();
    QVERIFY(model->setData(model->index(row, model->columnOf(road::RoadLineColumn::Weight)), weight));
    QVERIFY(form->SaveChanges());
    Q_UNUSED(f);
}

} // namespace

// Checks two things: when closing a new declaration asks, and how the placards label and
// segregation list follow each added, reweighed or deleted line.
class TestShipDecCFRLoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the text typed into the bill of lading box, the text left there afterwards,
    // whether a shipper is picked, and whether closing must ask. For example, "typed and erased"
    // types BOL-1 and then an empty string, which leaves the window as untouched.
    void closingANewDeclaration_data()
    {
        QTest::addColumn<QString>("billOfLading");     // typed, then the text left in the box
        QTest::addColumn<QString>("leftInBox");
        QTest::addColumn<bool>("pickShipper");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing typed") << QString() << QString() << false << false;
        QTest::newRow("a bill of lading typed and erased") << QStringLiteral("BOL-1") << QString() << false << false;
        // Anything typed or picked is worth the question, bill of lading number or not.
        QTest::newRow("a shipper picked, no bill of lading") << QString() << QString() << true << true;
        QTest::newRow("a bill of lading typed") << QStringLiteral("BOL-1") << QStringLiteral("BOL-1") << false << true;
    }

    // The window goes through typing or picking, then a round trip to SearchDecs and back, then a
    // close answered No. Nothing new may be stored by that close.
    void closingANewDeclaration()
    {
        QFETCH(QString, billOfLading);
        QFETCH(QString, leftInBox);
        QFETCH(bool, pickShipper);
        QFETCH(bool, asks);
        RoadWindowFixture f;
        RoadDeclarationWindow* form = f.open();
        if (!billOfLading.isEmpty())
            RoadWindowFixture::type(form->BillOfLadingEdit(), billOfLading);
        // The box is typed over only when a row leaves different text. For the erased row, an
        // empty string goes over BOL-1.
        if (billOfLading != leftInBox)
            RoadWindowFixture::type(form->BillOfLadingEdit(), leftInBox);
        if (pickShipper)
            f.pick(1, f.shipperID);
        // A page change stores nothing of a declaration nobody changed.
        QVERIFY(form->ChangePage(road::RoadPage::SearchDecs));
        QVERIFY(form->ChangePage(road::RoadPage::Declaration));
        // Counted after the round trip: rows that ask must have been stored by the page change,
        // and the others must have left the table empty.
        const int storedBefore = f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR")).toInt();
        QCOMPARE(storedBefore, asks ? 1 : 0);   // what was typed was saved by the page change
        // Clearing here keeps any question asked during the page change out of the count taken
        // after closing.
        f.prompter().clear();

        // Typed after the page change: closing asks about it.
        if (asks)
            RoadWindowFixture::type(form->headerEdit(QStringLiteral("AddRefInfo")), QStringLiteral("second pallet"));
        // No is queued before close, so a question is answered without saving. The stored count
        // must stay at storedBefore either way.
        f.prompter().answer(MessageButton::No);
        QVERIFY(form->close());
        QCOMPARE(questions(f), asks ? 1 : 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR")).toInt(), storedBefore);
    }

    void closingWithoutAPageChange_data()
    {
        QTest::addColumn<QString>("billOfLading");   // typed into the box (empty: nothing)
        QTest::addColumn<bool>("pickShipper");
        QTest::addColumn<bool>("asks");
        QTest::newRow("untouched") << QString() << false << false;
        QTest::newRow("a shipper picked") << QString() << true << true;
        QTest::newRow("a bill of lading typed") << QStringLiteral("BOL-9") << false << true;
    }

    // Unlike the test above, nothing is stored before closing. Whether ShipDecCFR gains a row
    // depends only on the question and the Yes queued for it.
    void closingWithoutAPageChange()
    {
        QFETCH(QString, billOfLading);
        QFETCH(bool, pickShipper);
        QFETCH(bool, asks);
        RoadWindowFixture f;
        RoadDeclarationWindow* form = f.open();
        if (pickShipper)
            f.pick(1, f.shipperID);
        if (!billOfLading.isEmpty())
            RoadWindowFixture::type(form->BillOfLadingEdit(), billOfLading);
        // Yes is queued ahead of time. When nothing was typed or picked, no question comes, the
        // queued answer goes unused and the table stays empty.
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(form->close());
        QCOMPARE(questions(f), asks ? 1 : 0);
        // Yes to the question stores the declaration with what was typed or picked.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR")).toInt(), asks ? 1 : 0);
        if (pickShipper)
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT ShipperCompany FROM ShipDecCFR")).toString(),
                     QStringLiteral("Northern Chemicals"));
        if (!billOfLading.isEmpty())
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT BillOfLadingNo FROM ShipDecCFR")).toString(), billOfLading);
    }

    // Adds a special provision to one fixture entry and an X rule between categories 3 and 6.1I-A.
    // It then watches the placards label and segregation list as acetone is reweighed, the cyanide
    // line is added, and that line is deleted.
    void theLoadPanelFollowsTheLines()
    {
        RoadWindowFixture f;
        data::Connection& reference = f.installation.module().MainDB();
        // Hydrogen cyanide of hazard zone A may not ride with a flammable liquid.
        reference.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) VALUES (?, 'I', '1')"),
                       {test::roadref::kNoExceptions});
        // The rule is written both ways round, 3 with 6.1I-A and 6.1I-A with 3, so the pair
        // matches whichever line comes first.
        for (const auto& [a, b] : {std::pair{"3", "6.1I-A"}, std::pair{"6.1I-A", "3"}})
            reference.exec(QStringLiteral("INSERT INTO CFR_Segregation (Category1, Category2, Code) VALUES (?, ?, 'X')"),
                           {QString::fromLatin1(a), QString::fromLatin1(b)});
        RoadDeclarationWindow* form = f.open();
        QLabel* placards = form->PlacardsRequiredLabel();
        QListWidget* segregation = form->SegregationList();
        QCOMPARE(placards->text(), QStringLiteral("None required"));

        // The declaration is saved first, so the lines added below belong to a stored record.
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II")));
        const int acetoneRow = f.lines().currentIndex();
        // At 20 lb acetone calls for no placard. After resaving at 1200 lb, the label reads
        // FLAMMABLE under Table 2. The label follows each saved weight.
        setWeight(form, f, acetoneRow, QStringLiteral("20 lb"));
        QCOMPARE(placards->text(), QStringLiteral("None required"));
        setWeight(form, f, acetoneRow, QStringLiteral("1200 lb"));
        QCOMPARE(placards->text(), QStringLiteral("FLAMMABLE (172.504(c) Table 2)"));
        QCOMPARE(listItems(segregation), QStringList{QStringLiteral("None: the lines may ride together.")});

        QVERIFY(f.addDG(QStringLiteral("1051"), test::roadref::kNoExceptions, QStringLiteral("I")));
        const int cyanideRow = f.lines().currentIndex();
        setWeight(form, f, cyanideRow, QStringLiteral("10 kg"));
        QCOMPARE(placards->text(),
                 QStringLiteral("POISON INHALATION HAZARD (172.504(e) Table 1), FLAMMABLE (172.504(c) Table 2)"));
        QCOMPARE(segregation->count(), 1);
        QVERIFY2(segregation->item(0)->text().startsWith(QStringLiteral("X  line 1 (UN1090, 3) and line 2 (UN1051, 6.1)")),
                 qPrintable(segregation->item(0)->text()));

        // Deleting the line takes its placard and its issue away.
        f.lines().moveTo(cyanideRow);
        // DeleteLines takes sort orders, not grid rows. The cursor is moved to the cyanide row
        // first so its SortOrder can be read.
        form->declaration().DeleteLines({f.lines().value(QStringLiteral("SortOrder")).toInt()});
        QCOMPARE(placards->text(), QStringLiteral("FLAMMABLE (172.504(c) Table 2)"));
        QCOMPARE(listItems(segregation), QStringList{QStringLiteral("None: the lines may ride together.")});
    }

    // A numbered note of the compatibility table of explosives is listed as a note, never as nothing.
    void aNoteOfTheExplosivesTableIsListed()
    {
        // The segregation table gives '*' for two 1.1-1.2 explosives, and the explosives table
        // gives code 2 for groups C and D both ways, with rule 2's text stored. The list must show
        // one Note item carrying that rule's wording, not the "None" item.
        RoadWindowFixture f;
        data::Connection& reference = f.installation.module().MainDB();
        for (const auto& [a, b] : {std::pair{"C", "D"}, std::pair{"D", "C"}})
            reference.exec(QStringLiteral("INSERT INTO CFR_ExplosivesCompatibility (Group1, Group2, Code) VALUES (?, ?, '2')"),
                           {QString::fromLatin1(a), QString::fromLatin1(b)});
        reference.exec(QStringLiteral("INSERT INTO CFR_Segregation (Category1, Category2, Code) VALUES ('1.1-1.2', '1.1-1.2', '*')"));
        reference.exec(QStringLiteral("INSERT INTO CFR_ExplosivesRules (RuleNo, RuleText) VALUES (2, ?)"),
                       {QStringLiteral("any combination of explosives from compatibility groups C, D, or E is assigned "
                                       "to compatibility group E.")});
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // Two explosives made from the fixture's entry: smokeless powder (1.1C) and a 1.1D.
        for (const auto& [id, dgClass] : {std::pair{"UN0160", "1.1C"}, std::pair{"UN0081", "1.1D"}}) {
            // Each explosive starts as an acetone line found by UN1090. Its UN number and class
            // are then overwritten and posted, so the window judges the edited values rather than
            // the reference entry.
            QVERIFY(f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II")));
            f.lines().edit();
            f.lines().setValue(declaration::LineColumn::UN_Number, QString::fromLatin1(id));
            f.lines().setValue(declaration::LineColumn::DGClass, QString::fromLatin1(dgClass));
            f.lines().post();
        }
        QListWidget* segregation = form->SegregationList();
        QCOMPARE(segregation->count(), 1);
        QVERIFY2(segregation->item(0)->text().startsWith(QStringLiteral("Note  line 1 (UN0160, 1.1C) and line 2 (UN0081, 1.1D): "
                                                                        "compatibility groups C and D ride together as "
                                                                        "compatibility group E")),
                 qPrintable(segregation->item(0)->text()));
        // All of a note taller than the list can be scrolled to.
        QCOMPARE(segregation->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        // When ROADSHOT names a file, the whole window is saved there with the list scrolled to
        // its end, so a long note can be checked by eye. Otherwise nothing is written.
        if (!qEnvironmentVariableIsEmpty("ROADSHOT")) {
            segregation->scrollToBottom();
            form->window()->grab().save(qEnvironmentVariable("ROADSHOT"));
        }
    }

    // 177.848(d): where the state of a corrosive decides a pair and neither its entry nor its
    // name says it, the window asks once; the answer is stored on the line.
    void theStateOfACorrosiveIsAskedOnce()
    {
        RoadWindowFixture f;
        data::Connection& reference = f.installation.module().MainDB();
        // An X rule between category 8L and class 4.2, written both ways round, makes the
        // corrosive line's state decide whether the two lines may ride together.
        for (const auto& [a, b] : {std::pair{"8L", "4.2"}, std::pair{"4.2", "8L"}})
            reference.exec(QStringLiteral("INSERT INTO CFR_Segregation (Category1, Category2, Code) VALUES (?, ?, 'X')"),
                           {QString::fromLatin1(a), QString::fromLatin1(b)});
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // Soda lime and activated carbon, made from the fixture's entry.
        const QList<std::array<const char*, 3>> made = {{"UN1907", "8", "UN1907 Soda lime  8  PG III"},
                                                       {"UN1362", "4.2", "UN1362 Carbon, activated  4.2  PG III"}};
        // No is queued before any line is added; the comment marks it as the answer "a solid". The
        // stored PhysicalState must then be kSolidState, and no X item may remain.
        f.prompter().answer(MessageButton::No);   // a solid
        for (const auto& [id, dgClass, description] : made) {
            QVERIFY(f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II")));
            f.lines().edit();
            f.lines().setValue(declaration::LineColumn::UN_Number, QString::fromLatin1(id));
            f.lines().setValue(declaration::LineColumn::DGClass, QString::fromLatin1(dgClass));
            f.lines().setValue(declaration::LineColumn::PSN, QString::fromLatin1(description));
            f.lines().post();
        }
        // QTRY_COMPARE retries until its timeout, since the question can come after the posts
        // return. Exactly one message means the second line raised none.
        QTRY_COMPARE(f.prompter().messages().size(), std::size_t(1));
        // The question quotes the description with its double spaces collapsed. "UN1907 Soda lime
        // 8  PG III" appears as "UN1907 Soda lime 8 PG III".
        QVERIFY2(f.prompter().last().text.startsWith(QStringLiteral("Line 1 (UN1907 Soda lime 8 PG III): neither")),
                 qPrintable(f.prompter().last().text));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT PhysicalState FROM ShipDecCFR_Detail WHERE SortOrder = 1")).toInt(),
                 road::kSolidState);
        QTRY_COMPARE(listItems(form->SegregationList()), QStringList{QStringLiteral("None: the lines may ride together.")});
        // Changing the line again asks nothing more.
        f.lines().moveTo(1);
        f.lines().edit();
        f.lines().setValue(road::RoadLineColumn::Weight, QStringLiteral("50 kg"));
        f.lines().post();
        QTest::qWait(20);
        QCOMPARE(f.prompter().messages().size(), std::size_t(1));
    }

    // With CFR_Segregation emptied, even a single line gives one item telling the user to import
    // the reference data again.
    void withoutTheSegregationTableThePanelSaysSo()
    {
        RoadWindowFixture f;
        f.installation.module().MainDB().exec(QStringLiteral("DELETE FROM CFR_Segregation"));
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II")));
        QCOMPARE(form->SegregationList()->count(), 1);
        QVERIFY(form->SegregationList()->item(0)->text().contains(QLatin1String("import the reference data again")));
    }
};

// Registers the test class with the suite's runner.
VANTREL_TEST(TestShipDecCFRLoad)
#include "tst_ship_dec_cfr_load.moc"
