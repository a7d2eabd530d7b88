/*
 * Checks SignatoryList: building it from stored slot values with FromSlots, adding a name with
 * Add, and writing it back to the settings slots keyed by air kind with StoreSignatoryList. Every
 * list is built through FromSlots, so Add and storing are tested on lists already cleaned of
 * blanks. The rows pin the rules: values are trimmed and blanks dropped, at most eight slots are
 * read, a known name is not added twice, and a full list loses its oldest entry.
 */
#include "core/declaration/declaration_kind.h"
#include "core/air/air_kind.h"
#include "core/declaration/signatory_list.h"
#include "core/data/settings.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::declaration;

class TestSignatoryList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs the raw slot values with the items FromSlots keeps. In the first row the
    // blank between Ann and Bob is dropped, not kept as an empty item, so Bob becomes the second
    // item.
    void slotsToList_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("blank values are skipped, values trimmed")
            << QStringList{" Ann/Chief ", "", "  ", "Bob/Clerk", "", "", "", ""} << QStringList{"Ann/Chief", "Bob/Clerk"};
        // QStringList(8) holds eight empty strings, so a list built from all-blank slots has no
        // items at all.
        QTest::newRow("all empty") << QStringList(8) << QStringList{};
        // Nine values are given, but only the first eight are read as slots, so "9" never becomes
        // an item.
        QTest::newRow("a ninth value is not a slot")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
    }
    void slotsToList()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, items);
        QCOMPARE(SignatoryList::FromSlots(values).items(), items);
    }

    // Each row starts from a list built with FromSlots and gives the text to add, whether Add
    // reports a change, and the items afterwards.
    void add_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("appended at the end") << QStringList{"A", "B"} << "C" << true << QStringList{"A", "B", "C"};
        // " A " is trimmed before it is compared, so it matches the existing "A". Add returns
        // false and the order stays as it was.
        QTest::newRow("known text not repeated") << QStringList{"A", "B"} << " A " << false << QStringList{"A", "B"};
        QTest::newRow("blank ignored") << QStringList{"A"} << "  " << false << QStringList{"A"};
        // With eight items, adding "9" removes "1" from the front and appends "9" at the end, and
        // Add still returns true.
        QTest::newRow("a full list drops its oldest")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << "9" << true
            << QStringList{"2", "3", "4", "5", "6", "7", "8", "9"};
    }
    void add()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(bool, added);
        QFETCH(QStringList, after);
        SignatoryList list = SignatoryList::FromSlots(before);
        QCOMPARE(list.Add(text), added);
        QCOMPARE(list.items(), after);
        // Slots() must give exactly kSignatorySlots entries in every row. Even the one-item list
        // after "blank ignored" must be padded out to that count.
        QCOMPARE(list.Slots().size(), kSignatorySlots);
    }

    // Every slot is first filled with "old n". A two-name list is then stored, and the slots are
    // read back in order.
    void storedInOrderWithTheRestCleared()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer());
        for (int slot = 1; slot <= kSignatorySlots; ++slot)
            settings.SetDomainString(SignatorySlotKey(air::airKind(), slot), QStringLiteral("old %1").arg(slot));
        // FromSlots drops the blank middle value, so Bob is stored in slot 2, not slot 3.
        SignatoryList list = SignatoryList::FromSlots({QStringLiteral("Ann/Chief"), {}, QStringLiteral("Bob")});
        StoreSignatoryList(settings, air::airKind(), list);
        QStringList stored;
        for (int slot = 1; slot <= kSignatorySlots; ++slot)
            stored << settings.GetDomainString(SignatorySlotKey(air::airKind(), slot));
        // Slots past the last name hold empty strings, not the earlier "old n" values, so storing
        // clears the slots it does not fill.
        QCOMPARE(stored, (QStringList{"Ann/Chief", "Bob", "", "", "", "", "", ""}));
        // Slots are numbered from 1. The key for the air kind's first slot is pinned to this exact
        // name, so any change to the key format fails here.
        QCOMPARE(SignatorySlotKey(air::airKind(), 1), QStringLiteral("IATA_SignatoryName1"));
    }
};

VANTREL_TEST(TestSignatoryList)
#include "tst_signatory_list.moc"
