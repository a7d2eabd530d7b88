/*
 * Tests RefreshHandlingInfo, which keeps standard sentences in a handling-information text in step
 * with the facts given to it: a class 6.2 line brings the prior-arrangements sentence, A20 the
 * sunlight sentence, and aircraft batteries the A51 sentence in singular or plural. The sentence
 * helpers are read once into namespace constants, which serve both as row input and in the
 * expected text. Rows cover adding with a separating blank, removing every copy in any case, and
 * keeping the order prior, sun, battery. Each refresh is also run a second time to show it changes
 * nothing more.
 */
#include "core/air/handling_info.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::air;

namespace {
// Computed once when the test program starts; the rows below are built from these constants, so
// the sentences' wording appears only in the sentences slot.
const QString prior = PriorArrangementsSentence();
const QString sun = ProtectFromSunlightSentence();
const QString one = A51BatterySentence();
const QString many = A51BatteriesSentence();
} // namespace

class TestHandlingInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sentences()
    {
        // Of the four sentences, only this one ends in two trailing blanks.
        QCOMPARE(prior, QStringLiteral("Prior arrangements as required by the IATA Dangerous Goods Regulations "
                                       "1.3.3.1 have been made.  "));
        QCOMPARE(sun, QStringLiteral("During the course of transport, this substance must be protected from direct "
                                     "sunlight and stored in a cool and well ventilated place, away from all sources "
                                     "of heat."));
        QCOMPARE(one, QStringLiteral("Per Special Provision A51, this aircraft battery is allowed on a passenger "
                                     "aircraft despite being greater than 30 kg G."));
        QCOMPARE(many, QStringLiteral("Per Special Provision A51, these aircraft batteries are allowed on a "
                                      "passenger aircraft despite being greater than 30 kg G."));
    }

    void refresh_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("class62");
        QTest::addColumn<bool>("a20");
        QTest::addColumn<int>("batteries");
        QTest::addColumn<QString>("after");

        QTest::newRow("nothing required, nothing there") << "Keep upright." << false << false << 0 << "Keep upright.";
        QTest::newRow("empty stays empty") << "" << false << false << 0 << "";
        // A non-empty text gets a single blank before the added sentence, while an empty text
        // receives the sentence alone.
        QTest::newRow("class 6.2 added after a blank") << "Keep upright." << true << false << 0
                                                       << "Keep upright. " + prior;
        QTest::newRow("class 6.2 into an empty text") << "" << true << false << 0 << prior;
        QTest::newRow("class 6.2 added only once") << "Keep upright. " + prior << true << false << 0
                                                   << "Keep upright. " + prior;
        QTest::newRow("class 6.2 line gone") << "Keep upright. " + prior + "Fragile." << false << false << 0
                                             << "Keep upright. Fragile.";
        // Removal ignores case and takes every copy: prior + "X " + the upper-cased prior comes
        // back as just "X".
        QTest::newRow("every occurrence removed, any case")
            << prior + "X " + prior.toUpper() << false << false << 0 << "X";
        // A copy without its trailing blanks is still recognised, so nothing is added, and it is
        // removed when no longer required.
        QTest::newRow("trimmed sentence still counts as present")
            << "Keep upright. " + prior.trimmed() << true << false << 0 << "Keep upright. " + prior.trimmed();
        QTest::newRow("trimmed sentence removed") << "A. " + prior.trimmed() << false << false << 0 << "A.";
        QTest::newRow("A20 added") << "Keep upright." << false << true << 0 << "Keep upright. " + sun;
        // Removing a sentence at the start keeps the blank that followed it, giving " Keep
        // upright.".
        QTest::newRow("A20 removed") << sun + " Keep upright." << false << false << 0 << " Keep upright.";
        QTest::newRow("class 6.2 and A20 in order") << "" << true << true << 0 << prior + " " + sun;
        QTest::newRow("one battery") << "Keep upright." << false << false << 1 << "Keep upright. " + one;
        QTest::newRow("several batteries") << "" << false << false << 3 << many;
        // A battery sentence of either number is left as it is while batteries remain, even if its
        // wording no longer fits the count; with no batteries both forms are removed.
        QTest::newRow("one becomes several: kept") << "A. " + one << false << false << 2 << "A. " + one;
        QTest::newRow("several become one: kept") << "A. " + many << false << false << 1 << "A. " + many;
        QTest::newRow("no batteries: both removed") << one + " B " + many << false << false << 0 << " B";
        QTest::newRow("all three together") << "Fragile." << true << true << 1
                                            << "Fragile. " + prior + " " + sun + " " + one;
        QTest::newRow("all three removed") << "Fragile. " + prior + " " + sun + " " + one << false << false << 0
                                           << "Fragile.";
    }
    // Besides the expected text, each row checks that a second refresh with the same facts changes
    // nothing.
    void refresh()
    {
        QFETCH(QString, before);
        QFETCH(bool, class62);
        QFETCH(bool, a20);
        QFETCH(int, batteries);
        QFETCH(QString, after);
        HandlingInfoFacts facts;
        facts.hasClass62 = class62;
        facts.hasA20 = a20;
        facts.acBatteries = batteries;
        const QString refreshed = RefreshHandlingInfo(before, facts);
        QCOMPARE(refreshed, after);
        // A second refresh with the same lines changes nothing.
        QCOMPARE(RefreshHandlingInfo(refreshed, facts), refreshed);
    }

    // The facts are given positionally in braces; true in the first place brings in one
    // prior-arrangements sentence, as the count check shows, and clearing it again restores the
    // starting text exactly.
    void lineAddedThenDeleted()
    {
        const QString start = QStringLiteral("Keep upright.");
        const QString withLine = RefreshHandlingInfo(start, {true, false, 0});
        QCOMPARE(withLine.count(QStringLiteral("Prior arrangements")), 1);
        // Adding and removing leaves the text as it was.
        QCOMPARE(RefreshHandlingInfo(withLine, {false, false, 0}), start);
    }
};

VANTREL_TEST(TestHandlingInfo)
#include "tst_handling_info.moc"
