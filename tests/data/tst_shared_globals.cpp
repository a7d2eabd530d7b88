// The small shared types: label item properties, company/contact pairs, tag
// objects and the search-tag walk, the locale lists and the documents folder.

#include "core/data/documents_folder.h"
#include "core/data/entity_id.h"
#include "core/data/label_props.h"
#include "core/data/locale_lists.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>

using namespace vantrel;
using data::LabelProperties;
using data::TagObject;

namespace {

// Sets an environment variable for the scope of a test and puts the old value back.
class EnvironmentOverride {
public:
    // Both members are initialised from the current environment before qputenv runs, so the old
    // value is captured first. The initialiser order matches the declaration order, which is what
    // guarantees this.
    EnvironmentOverride(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Restoring needs both the flag and the old value. qgetenv returns an empty array both for an
    // unset variable and for one set to empty, so m_had decides between putting the value back and
    // removing the variable.
    ~EnvironmentOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is stored, so the name string must outlive the override; the tests pass
    // string literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// Each private slot runs as one QTest test function, and a slot with the _data suffix supplies the
// rows for its namesake.
class TestSharedGlobals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every constructor form leaves the group at NoGroup and all overpack figures at zero or
    // empty. The flag reads as an all-packed-in-one group without a third argument and as an
    // overpack header with one: group(2, true) is a group, while overpack(1, true, 3) is a header
    // with sequence 3.
    void labelPropsConstructors()
    {
        const LabelProperties empty;
        const LabelProperties counted(4);
        const LabelProperties group(2, true);
        const LabelProperties overpack(1, true, 3);
        for (const LabelProperties& props : {empty, counted, group, overpack}) {
            QCOMPARE(props.AllPackedInOne(), data::NoGroup);
            QCOMPARE(props.Overpack(), 0);
            QCOMPARE(props.OverpackQty(), 0);
            QVERIFY(props.OverpackNetQtyForLabel().isEmpty());
        }
        // The exact value of NoGroup is pinned so that any change to it fails here.
        QCOMPARE(data::NoGroup, 32767);
        QCOMPARE(empty.LabelCount(), 0);
        QVERIFY(!empty.IsAllPackedInOne() && !empty.IsOverpackHeader());
        QCOMPARE(counted.LabelCount(), 4);
        QVERIFY(!counted.IsAllPackedInOne() && !counted.IsOverpackHeader());
        QCOMPARE(group.LabelCount(), 2);
        QVERIFY(group.IsAllPackedInOne() && !group.IsOverpackHeader());
        QCOMPARE(overpack.LabelCount(), 1);
        QVERIFY(overpack.IsOverpackHeader() && !overpack.IsAllPackedInOne());
        QCOMPARE(overpack.OverpackSeq(), 3);
    }

    // Items carry the records by value: a copy taken out of the item data is
    // the same record, and changing it leaves the item's own unchanged.
    void recordsTravelInItemData()
    {
        // Every setter is called so that the equality check after the round trip through QVariant
        // covers all the fields, not only the constructor's.
        LabelProperties props(3, true, 2);
        props.SetOverpackFirstNumber(1);
        props.SetOverpackLastNumber(3);
        props.SetOverpackNetQtyForLabel(QStringLiteral("Total net qty 5 L"));
        props.SetAllPackedInOne(7);
        const QVariant item = QVariant::fromValue(props);
        LabelProperties copy = item.value<LabelProperties>();
        QCOMPARE(copy, props);
        // Changing the copy to 9 while the item still yields 3 shows that value() hands out an
        // independent copy.
        copy.SetLabelCount(9);
        QCOMPARE(item.value<LabelProperties>().LabelCount(), 3);

        // The first constructor argument becomes EntityID and the second becomes ContactID.
        const QVariant entity = QVariant::fromValue(data::EntityKey(12, 40));
        QCOMPARE(entity.value<data::EntityKey>().EntityID, 12);
        QCOMPARE(entity.value<data::EntityKey>().ContactID, 40);
    }

    // The first value goes to the constructor and the rest go through SetValue in order. The
    // previous value moves only when the value actually changes and never becomes zero or
    // negative. The effective value is the previous one when that is set, otherwise the current
    // one. For example {5, 7, 9} gives value 9, previous 7 and effective 7, while {0, 4} gives
    // effective 4.
    void tagValueKeepsThePreviousOne_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("effective");
        QTest::newRow("first value") << QList<int>{5} << 5 << 0 << 5;
        QTest::newRow("second value") << QList<int>{5, 7} << 7 << 5 << 5;
        QTest::newRow("same value again") << QList<int>{5, 7, 7} << 7 << 5 << 5;
        QTest::newRow("third value") << QList<int>{5, 7, 9} << 9 << 7 << 7;
        QTest::newRow("zero is never kept") << QList<int>{0, 4} << 4 << 0 << 4;
        QTest::newRow("negative is never kept") << QList<int>{-2, 4} << 4 << 0 << 4;
        QTest::newRow("back to zero") << QList<int>{6, 0} << 0 << 6 << 6;
    }
    void tagValueKeepsThePreviousOne()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, value);
        QFETCH(int, previous);
        QFETCH(int, effective);
        // The loop starts at 1 because the first entry was already used by the constructor.
        TagObject tag(values.first());
        for (qsizetype i = 1; i < values.size(); ++i)
            tag.SetValue(values.at(i));
        QCOMPARE(tag.GetValue(), value);
        QCOMPARE(tag.PreviousValue(), previous);
        QCOMPARE(tag.GetEffectiveValue(), effective);
    }

    void tagKinds()
    {
        // A tag built from a name starts with value 0.
        const TagObject named(QStringLiteral("ShipperPanel"));
        QCOMPARE(named.GetName(), QStringLiteral("ShipperPanel"));
        QCOMPARE(named.GetValue(), 0);
        const data::TagError error(QStringLiteral("Enter the UN number."));
        QCOMPARE(error.GetMessage(), QStringLiteral("Enter the UN number."));
        const data::TagSearch search(true, QStringLiteral("Search Shippers"));
        QVERIFY(search.SearchEnabled);
        QCOMPARE(search.Caption, QStringLiteral("Search Shippers"));

        // The dataset tag forgets a record set that is gone instead of pointing at freed memory.
        test::TestInstallation installation;
        // A real record set is built on the installation's customer database and held by
        // unique_ptr. This lets the test destroy it while the tag still refers to it.
        auto records = std::make_unique<data::RecordSet>(installation.customer(),
                                                         QStringLiteral("SELECT * FROM Users"));
        data::TagDataset datasetTag(QStringLiteral("Users"), records.get());
        QCOMPARE(datasetTag.GetName(), QStringLiteral("Users"));
        QCOMPARE(datasetTag.GetDataset(), records.get());
        // Once the record set is destroyed, the tag reports null instead of the stale address it
        // was given.
        records.reset();
        QCOMPARE(datasetTag.GetDataset(), nullptr);
    }

    // The weak_ptr never keeps a tag alive, so expired() shows exactly when the control released
    // its tag.
    void tagsGoWithTheirControl()
    {
        std::weak_ptr<TagObject> watch;
        {
            QObject control;
            auto tag = std::make_shared<data::TagError>(QStringLiteral("Required"));
            watch = tag;
            data::setTag(&control, std::move(tag));
            auto* found = dynamic_cast<data::TagError*>(data::tagOf(&control));
            QVERIFY(found);
            QCOMPARE(found->GetMessage(), QStringLiteral("Required"));
            // A new tag frees the one it replaces.
            data::setTag(&control, std::make_shared<TagObject>(3));
            QVERIFY(watch.expired());
            auto replacement = std::make_shared<TagObject>(4);
            watch = replacement;
            data::setTag(&control, std::move(replacement));
            QVERIFY(!watch.expired());
        }
        // Destroying the control at the end of the scope releases the tag it still held.
        QVERIFY(watch.expired());
        // tagOf tolerates a null object and an object that never received a tag, returning null
        // for both.
        QCOMPARE(data::tagOf(nullptr), nullptr);
        QObject bare;
        QCOMPARE(data::tagOf(&bare), nullptr);
    }

    // The tree is window, shipperPanel, innerPanel, edit on one branch and window, goodsPanel,
    // grid on the other. The search climbs parents from the start object, so grid never reaches
    // the shipper panel's tag.
    void searchWalksUpToTheFirstEnabledSearchTag()
    {
        QObject window;
        auto* shipperPanel = new QObject(&window);
        auto* innerPanel = new QObject(shipperPanel);
        auto* edit = new QObject(innerPanel);
        auto* goodsPanel = new QObject(&window);
        auto* grid = new QObject(goodsPanel);

        // With no tags anywhere the walk reaches the top and reports not enabled.
        QVERIFY(!data::FindSearchTarget(edit).enabled);
        data::setTag(shipperPanel, std::make_shared<data::TagSearch>(true, QStringLiteral("Search Shippers")));
        const data::SearchTarget fromEdit = data::FindSearchTarget(edit);
        QVERIFY(fromEdit.enabled);
        QCOMPARE(fromEdit.caption, QStringLiteral("Search Shippers"));
        // The start object's own tag counts, not only those of its ancestors.
        QCOMPARE(data::FindSearchTarget(shipperPanel).caption, QStringLiteral("Search Shippers"));
        QVERIFY(!data::FindSearchTarget(grid).enabled);

        // Tags of other kinds and disabled search tags are passed over.
        data::setTag(innerPanel, std::make_shared<data::TagSearch>(false, QStringLiteral("Disabled")));
        // The walk from edit skips its plain tag and innerPanel's disabled search tag, then stops
        // at shipperPanel.
        data::setTag(edit, std::make_shared<TagObject>(QStringLiteral("edit")));
        QCOMPARE(data::FindSearchTarget(edit).caption, QStringLiteral("Search Shippers"));
        // The nearest enabled tag wins, the focused control's own first.
        data::setTag(edit, std::make_shared<data::TagSearch>(true, QStringLiteral("Search Contacts")));
        QCOMPARE(data::FindSearchTarget(edit).caption, QStringLiteral("Search Contacts"));
        // Starting at innerPanel only looks upward, so the tag on its child edit is not seen.
        QCOMPARE(data::FindSearchTarget(innerPanel).caption, QStringLiteral("Search Shippers"));

        // A null start gives a disabled target with an empty caption.
        QVERIFY(!data::FindSearchTarget(nullptr).enabled);
        QVERIFY(data::FindSearchTarget(nullptr).caption.isEmpty());
    }

    // true keeps one entry per locale, duplicates included; false keeps each country once.
    void countryNames()
    {
        const QStringList all = data::GetCountryNames(true);
        const QStringList unique = data::GetCountryNames(false);
        QVERIFY(all.contains(QStringLiteral("United States")));
        QVERIFY(all.contains(QStringLiteral("Germany")));
        // Entries are matched without regard to case, so no spelling of "world" may appear.
        QVERIFY(!all.contains(QStringLiteral("world"), Qt::CaseInsensitive));
        // Several languages are spoken in the United States: one entry each, kept only with duplicates.
        QVERIFY(all.count(QStringLiteral("United States")) > 1);
        QCOMPARE(unique.count(QStringLiteral("United States")), 1);
        // The unique list has no repeats and holds exactly the distinct names of the full list.
        QCOMPARE(QSet<QString>(unique.begin(), unique.end()).size(), unique.size());
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), unique.size());
        // Neighbouring names must be in case-insensitive order, and the message names the pair
        // that breaks it.
        for (qsizetype i = 1; i < all.size(); ++i)
            QVERIFY2(QString::compare(all.at(i - 1), all.at(i), Qt::CaseInsensitive) <= 0,
                     qPrintable(all.at(i - 1) + QStringLiteral(" before ") + all.at(i)));
        // The country and language lists run in parallel with one entry per locale, the same count
        // as the list with duplicates.
        QCOMPARE(data::LocaleCountryNames().size(), size_t(all.size()));
        QCOMPARE(data::LocaleLanguageNames().size(), data::LocaleCountryNames().size());
    }

    void currencySymbols()
    {
        // The result is the three-letter currency code, not a printed sign.
        QCOMPARE(data::GetCurrencySymbol(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("USD"));
        QCOMPARE(data::GetCurrencySymbol(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("EUR"));
        QCOMPARE(data::GetCurrencySymbol(QLocale(QLocale::Japanese, QLocale::Japan)), QStringLiteral("JPY"));
        // The C locale has no currency and yields an empty string.
        QCOMPARE(data::GetCurrencySymbol(QLocale::c()), QString());
        // Every item of the list is found through its own locale, the first and the last as well.
        const data::LocaleList& list = data::LocaleCurrencySymbols();
        QVERIFY(list.size() > 100);
        for (const data::LocaleItem& item : list) {
            QCOMPARE(item.text.size(), 3);
            QCOMPARE(data::GetCurrencySymbol(item.locale), item.text);
        }
        QCOMPARE(data::GetCurrencySymbol(list.back().locale), list.back().text);
    }

    // HOME and XDG_CONFIG_HOME point into a temporary folder so the platform's standard paths
    // resolve there. The overrides are declared after home, so they are destroyed first, restoring
    // the environment before the folder is removed.
    void documentsFolder()
    {
        QTemporaryDir home;
        const EnvironmentOverride homeVariable("HOME", QFile::encodeName(home.path()));
        const EnvironmentOverride configVariable("XDG_CONFIG_HOME",
                                                 QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        // Without a documents folder the dialogs start in the home folder.
        QCOMPARE(QDir(data::DocumentsFolder()), QDir(home.path()));
        // The second call sees the new folder, so the documents folder is looked up again on each
        // call rather than kept from the first.
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        QCOMPARE(QDir(data::DocumentsFolder()), QDir(home.filePath(QStringLiteral("Documents"))));
    }
};

VANTREL_TEST(TestSharedGlobals)
#include "tst_shared_globals.moc"
