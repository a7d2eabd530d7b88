// Where a window opens and how its splitters are shared: the setting keys,
// the defaults, and the limits that keep a window on a smaller screen.

#include "core/data/connection.h"
#include "core/data/settings.h"
#include "core/shell/window_layout.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace vantrel;

using OptionalInt = std::optional<int>;
// Registering std::optional<int> with the meta-type system lets QTest data columns carry it, so a
// row can expect no value at all.
Q_DECLARE_METATYPE(OptionalInt)
using OptionalGeometry = std::optional<WindowGeometry>;
// The same registration for the optional and the plain window geometry used by the geometry rows.
Q_DECLARE_METATYPE(OptionalGeometry)
Q_DECLARE_METATYPE(WindowGeometry)

namespace {

// Every test stores its values under this user id, and kUser + 1 then stands for another user of
// the same installation.
constexpr int kUser = 7;
// The window name from which every setting key below is built.
const QString kWindow = QStringLiteral("ShipConForm");

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT

private:
    // A fresh installation and settings for kUser, created by init before each test and dropped by
    // cleanup after it, so no stored value carries over between tests.
    std::unique_ptr<test::TestInstallation> m_installation;
    std::unique_ptr<data::Settings> m_settings;

    // Reads the stored text of a user key straight from the SettingUser table, bypassing
    // data::Settings, to check the exact form that was written.
    QString rawUser(const QString& key)
    {
        return m_installation->customer()
            .scalar(QStringLiteral("SELECT KeyValue FROM SettingUser WHERE UserID = ? AND KeyName = ?"),
                    {kUser, key})
            .toString();
    }

private slots:
    void init()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        m_settings = std::make_unique<data::Settings>(m_installation->customer(), kUser);
    }

    void cleanup()
    {
        // The settings go first because they were built from the installation's customer database.
        m_settings.reset();
        m_installation.reset();
    }

    void keys()
    {
        // Each key is the window name followed by the part's name, and a splitter key ends in
        // Percent.
        QCOMPARE(windowTopKey(kWindow), QStringLiteral("ShipConFormTop"));
        QCOMPARE(windowLeftKey(kWindow), QStringLiteral("ShipConFormLeft"));
        QCOMPARE(windowWidthKey(kWindow), QStringLiteral("ShipConFormWidth"));
        QCOMPARE(windowHeightKey(kWindow), QStringLiteral("ShipConFormHeight"));
        QCOMPARE(splitterPercentKey(kWindow, QStringLiteral("DetailSplitter")),
                 QStringLiteral("ShipConFormDetailSplitterPercent"));
    }

    void clampToScreen_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("expectedTop");
        QTest::addColumn<int>("expectedLeft");

        // With a 1280 x 1024 screen, the expected limits are 1024 - 40 = 984 for top and 1280 - 40
        // = 1240 for left, and negative values go to 0. The 650 x 450 size is never changed.
        const QSize screen(1280, 1024);
        QTest::newRow("inside") << 20 << 30 << screen << 20 << 30;
        QTest::newRow("top beyond the screen") << 5000 << 30 << screen << 984 << 30;
        QTest::newRow("left beyond the screen") << 20 << 1900 << screen << 20 << 1240;
        QTest::newRow("exactly at the limit") << 984 << 1240 << screen << 984 << 1240;
        QTest::newRow("one past the limit") << 985 << 1241 << screen << 984 << 1240;
        QTest::newRow("negative") << -300 << -1 << screen << 0 << 0;
        // When the screen is smaller than the 40 kept free at its edge, the limit would be
        // negative, and 0 is expected for both.
        QTest::newRow("screen smaller than the margin") << 10 << 10 << QSize(30, 20) << 0 << 0;
    }

    void clampToScreen()
    {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QSize, screen);
        QFETCH(int, expectedTop);
        QFETCH(int, expectedLeft);
        const WindowGeometry clamped = vantrel::clampToScreen({top, left, 650, 450}, screen);
        QCOMPARE(clamped, (WindowGeometry{expectedTop, expectedLeft, 650, 450}));
    }

    // Where and how large a window opens: what it asks for, what the user
    // left it at, and the area it opens in (1024 x 768 less the main
    // window's menus and tool bars is about 1020 x 660).
    void chooseWindowGeometry_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<OptionalGeometry>("remembered");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<WindowGeometry>("expected");

        const QSize small(1020, 660);
        const QSize large(1900, 1000);
        const QSize none(0, 0);
        // A window that fits the area opens at the default place 20, 20, and one cut to the full
        // 1020 x 660 area is moved to 0, 0.
        QTest::newRow("asked size in a large area") << QSize(1240, 800) << QSize() << OptionalGeometry() << large
                                                    << WindowGeometry{20, 20, 1240, 800};
        QTest::newRow("asked size cut to a small area, moved into it")
            << QSize(1240, 800) << QSize() << OptionalGeometry() << small << WindowGeometry{0, 0, 1020, 660};
        QTest::newRow("a small window keeps the default place") << QSize(560, 460) << QSize() << OptionalGeometry() << small
                                                                << WindowGeometry{20, 20, 560, 460};
        // The size is at least the minimum, unless the area is smaller, in which case the area
        // wins over the minimum.
        QTest::newRow("the minimum beats a smaller asked size") << QSize(300, 200) << QSize(640, 480) << OptionalGeometry()
                                                                << small << WindowGeometry{20, 20, 640, 480};
        QTest::newRow("the area beats the minimum") << QSize(300, 200) << QSize(1100, 700) << OptionalGeometry() << small
                                                    << WindowGeometry{0, 0, 1020, 660};
        QTest::newRow("a remembered size that fits stays") << QSize(1240, 800) << QSize()
                                                           << OptionalGeometry(WindowGeometry{50, 60, 900, 600}) << small
                                                           << WindowGeometry{50, 60, 900, 600};
        // The window is moved back so that it ends at the area's edge: top 660 - 600 = 60 and left
        // 1020 - 900 = 120.
        QTest::newRow("a remembered size, moved back inside")
            << QSize(1240, 800) << QSize() << OptionalGeometry(WindowGeometry{300, 400, 900, 600}) << small
            << WindowGeometry{60, 120, 900, 600};
        // A remembered size that does not fit is dropped in favour of the asked size, yet the
        // remembered place 10, 10 is kept when the asked size fits there. When the asked size too
        // must be cut to the whole area, the place becomes 0, 0.
        QTest::newRow("a remembered size too tall is forgotten")
            << QSize(800, 500) << QSize() << OptionalGeometry(WindowGeometry{10, 10, 1000, 900}) << small
            << WindowGeometry{10, 10, 800, 500};
        QTest::newRow("a remembered size too wide is forgotten, the asked one cut")
            << QSize(1240, 800) << QSize() << OptionalGeometry(WindowGeometry{10, 10, 1240, 600}) << small
            << WindowGeometry{0, 0, 1020, 660};
        // A remembered size below the minimum is raised to the minimum and keeps its place.
        QTest::newRow("a remembered size below the minimum grows")
            << QSize(1240, 800) << QSize(640, 480) << OptionalGeometry(WindowGeometry{10, 10, 300, 200}) << small
            << WindowGeometry{10, 10, 640, 480};
        // A place off the area is pulled in: top -50 becomes 0 and left 5000 becomes 1020 - 400 =
        // 620.
        QTest::newRow("a remembered place off the area") << QSize(400, 300) << QSize()
                                                         << OptionalGeometry(WindowGeometry{-50, 5000, 400, 300}) << small
                                                         << WindowGeometry{0, 620, 400, 300};
        // An empty area, before one is known, limits nothing.
        QTest::newRow("no area yet: as asked") << QSize(1240, 800) << QSize() << OptionalGeometry() << none
                                               << WindowGeometry{20, 20, 1240, 800};
    }

    void chooseWindowGeometry()
    {
        QFETCH(QSize, wanted);
        QFETCH(QSize, minimum);
        QFETCH(OptionalGeometry, remembered);
        QFETCH(QSize, available);
        QFETCH(WindowGeometry, expected);
        QCOMPARE(vantrel::chooseWindowGeometry(wanted, minimum, remembered, available), expected);
    }

    void storedGeometryOnlyWhenAllFourAreStored()
    {
        // A geometry is read only when all four keys are stored, so three of them still give none.
        QVERIFY(!readStoredWindowGeometry(*m_settings, kWindow));
        m_settings->SetUserInt(QStringLiteral("ShipConFormWidth"), 900);
        m_settings->SetUserInt(QStringLiteral("ShipConFormHeight"), 600);
        m_settings->SetUserInt(QStringLiteral("ShipConFormTop"), 5);
        QVERIFY(!readStoredWindowGeometry(*m_settings, kWindow));
        m_settings->SetUserInt(QStringLiteral("ShipConFormLeft"), 7);
        QCOMPARE(readStoredWindowGeometry(*m_settings, kWindow), (OptionalGeometry(WindowGeometry{5, 7, 900, 600})));
    }

    void geometryDefaultsWhenNothingIsStored()
    {
        // Nothing stored gives the default place 20, 20 and the default size 700 x 500.
        QCOMPARE(readWindowGeometry(*m_settings, kWindow, QSize(1280, 1024)), (WindowGeometry{20, 20, 700, 500}));
    }

    void geometryIsStoredPerWindowAndUser()
    {
        writeWindowGeometry(*m_settings, kWindow, {100, 200, 640, 480});
        // The values are written as plain decimal text under the user's window keys.
        QCOMPARE(rawUser(QStringLiteral("ShipConFormTop")), QStringLiteral("100"));
        QCOMPARE(rawUser(QStringLiteral("ShipConFormLeft")), QStringLiteral("200"));
        QCOMPARE(rawUser(QStringLiteral("ShipConFormWidth")), QStringLiteral("640"));
        QCOMPARE(rawUser(QStringLiteral("ShipConFormHeight")), QStringLiteral("480"));
        QCOMPARE(readWindowGeometry(*m_settings, kWindow, QSize(1280, 1024)), (WindowGeometry{100, 200, 640, 480}));

        const data::Settings otherUser(m_installation->customer(), kUser + 1);
        // Another user and another window read nothing of this, so both get what a
        // default-constructed WindowGeometry holds.
        QCOMPARE(readWindowGeometry(otherUser, kWindow, QSize(1280, 1024)), WindowGeometry{});
        QCOMPARE(readWindowGeometry(*m_settings, QStringLiteral("RoleForm"), QSize(1280, 1024)), WindowGeometry{});
    }

    void storedGeometryIsClampedAndUnreadableValuesDefault()
    {
        m_settings->SetUserInt(QStringLiteral("ShipConFormTop"), 5000);
        m_settings->SetUserString(QStringLiteral("ShipConFormLeft"), QStringLiteral("wide"));
        m_settings->SetUserInt(QStringLiteral("ShipConFormWidth"), 900);
        // On an 800 x 600 screen, top 5000 is clamped to 600 - 40 = 560, the unreadable left falls
        // back to 20 and the missing height to 500. The stored width of 900 is kept even though it
        // is wider than the screen.
        QCOMPARE(readWindowGeometry(*m_settings, kWindow, QSize(800, 600)), (WindowGeometry{560, 20, 900, 500}));
    }

    void splitterPercent_data()
    {
        QTest::addColumn<QString>("stored");   // empty: nothing stored
        QTest::addColumn<OptionalInt>("current");
        QTest::addColumn<OptionalInt>("expected");

        // A stored share is clamped to 10 through 100. With nothing stored, or an unreadable
        // value, the current share is used, clamped the same way, and with neither there is no
        // share.
        QTest::newRow("stored") << "35" << OptionalInt(60) << OptionalInt(35);
        QTest::newRow("stored below the minimum") << "5" << OptionalInt(60) << OptionalInt(10);
        QTest::newRow("stored exactly 10") << "10" << OptionalInt() << OptionalInt(10);
        QTest::newRow("stored negative") << "-20" << OptionalInt(60) << OptionalInt(10);
        QTest::newRow("stored above 100") << "150" << OptionalInt(60) << OptionalInt(100);
        QTest::newRow("nothing stored: the current share") << "" << OptionalInt(42) << OptionalInt(42);
        QTest::newRow("nothing stored, current below the minimum") << "" << OptionalInt(3) << OptionalInt(10);
        QTest::newRow("unreadable: the current share") << "half" << OptionalInt(42) << OptionalInt(42);
        QTest::newRow("neither") << "" << OptionalInt() << OptionalInt();
    }

    void splitterPercent()
    {
        QFETCH(QString, stored);
        QFETCH(OptionalInt, current);
        QFETCH(OptionalInt, expected);
        if (!stored.isEmpty())
            m_settings->SetUserString(QStringLiteral("ShipConFormDetailSplitterPercent"), stored);
        QCOMPARE(readSplitterPercent(*m_settings, kWindow, QStringLiteral("DetailSplitter"), current), expected);
    }

    void splitterShare_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<OptionalInt>("expected");
        // The share is the first pane's length as a rounded percent of all panes: 100 of 400 is
        // 25, and 38 of 376 is 10.1, so 10. With no length laid out, or with a single pane, there
        // is none.
        QTest::newRow("two panes") << QList<int>{100, 300} << OptionalInt(25);
        QTest::newRow("rounded to the nearest") << QList<int>{38, 338} << OptionalInt(10);
        QTest::newRow("three panes") << QList<int>{50, 100, 50} << OptionalInt(25);
        QTest::newRow("not laid out") << QList<int>{0, 0} << OptionalInt();
        QTest::newRow("one pane") << QList<int>{400} << OptionalInt();
    }
    void splitterShare()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(OptionalInt, expected);
        QCOMPARE(vantrel::splitterShare(lengths), expected);
    }

    void splitterLengthsForShare_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QList<int>>("expected");
        // The first pane gets the total times the percent divided by 100, cut down to a whole
        // number, and the rest goes to the others. For a total of 376, 15 percent gives 56 and
        // 320, and 10 percent gives 37 and 339.
        QTest::newRow("a share above the minimum") << QList<int>{188, 188} << 15 << QList<int>{56, 320};
        QTest::newRow("exactly the minimum") << QList<int>{188, 188} << 10 << QList<int>{37, 339};
        // A share below 10 is raised to 10 first.
        QTest::newRow("below the minimum: the minimum") << QList<int>{188, 188} << 5 << QList<int>{37, 339};
        QTest::newRow("the second pane small") << QList<int>{188, 188} << 90 << QList<int>{338, 38};
        // The other panes split what is left in their old proportion. 100 and 300 share 400 as 100
        // and 300 again, and in the 0, 100, 300 row the 320 left after 80 is split into 80 and
        // 240.
        QTest::newRow("others keep their proportion") << QList<int>{100, 100, 300} << 20 << QList<int>{100, 100, 300};
        QTest::newRow("others keep their proportion, share moved") << QList<int>{250, 50, 200} << 50 << QList<int>{250, 50, 200};
        QTest::newRow("others resized in proportion") << QList<int>{0, 100, 300} << 20 << QList<int>{80, 80, 240};
        // Panes not yet laid out are given weights out of 10000: 12 percent gives 1200 and 8800,
        // and the 7000 left over two empty panes is split evenly into 3500 each.
        QTest::newRow("not laid out: weights") << QList<int>{0, 0} << 12 << QList<int>{1200, 8800};
        QTest::newRow("not laid out, three panes") << QList<int>{0, 0, 0} << 30 << QList<int>{3000, 3500, 3500};
        QTest::newRow("one pane: unchanged") << QList<int>{400} << 30 << QList<int>{400};
    }
    void splitterLengthsForShare()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, percent);
        QFETCH(QList<int>, expected);
        const QList<int> result = vantrel::splitterLengthsForShare(lengths, percent);
        QCOMPARE(result, expected);
        // Reading the share back from the result must land within 1 of the clamped percent,
        // because the first length is cut down; for example, 37 of 376 reads back as 10.
        if (lengths.size() >= 2)
            QVERIFY(qAbs(*vantrel::splitterShare(result) - clampSplitterPercent(percent)) <= 1);
    }

    void splitterPercentRoundTrip()
    {
        // A written share is stored as its number in text and read back as written, while a
        // splitter with nothing stored falls back to the current share passed in.
        writeSplitterPercent(*m_settings, kWindow, QStringLiteral("DetailSplitter"), 27);
        QCOMPARE(rawUser(QStringLiteral("ShipConFormDetailSplitterPercent")), QStringLiteral("27"));
        QCOMPARE(readSplitterPercent(*m_settings, kWindow, QStringLiteral("DetailSplitter"), 80), OptionalInt(27));
        QCOMPARE(readSplitterPercent(*m_settings, kWindow, QStringLiteral("OtherSplitter"), 80), OptionalInt(80));
    }
};

VANTREL_TEST(TestWindowLayout)
#include "tst_window_layout.moc"
