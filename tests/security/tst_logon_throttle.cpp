// Wrong passwords in a row slow down the logons of that logon ID: after
// five, the answer to each attempt waits 1 s, 2 s, 4 s ... at most 30 s
// after the last wrong one. The count lives in the customer database, so a
// restart or another workstation does not start it again; a successful
// logon clears it. The clock here is a test's: nothing sleeps for real.

#include "core/data/connection.h"
#include "core/security/logon.h"
#include "core/security/password_hash.h"
#include "core/base/errors.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QMutex>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace vantrel;
using namespace vantrel::security;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// A clock that stands still until a logon waits, and then moves on by the wait.
class TestClock {
public:
    LogonClock clock()
    {
        return {[this] { return m_now; },
                [this](milliseconds delay) {
                    m_waits.push_back(delay);
                    m_now = m_now.addMSecs(delay.count());
                }};
    }
    void pass(milliseconds time) { m_now = m_now.addMSecs(time.count()); }
    // The waits since the last call.
    std::vector<milliseconds> takeWaits() { return std::exchange(m_waits, {}); }

private:
    QDateTime m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    std::vector<milliseconds> m_waits;
};

// A clock that attempts on several threads share. It stands still until one
// of them waits; the wait moves it on to the moment that thread would wake
// (the time it last read plus the wait), unless another wait took it further.
// Nothing sleeps for real, and no attempt can gain time by running first.
class SharedTestClock {
public:
    LogonClock clock()
    {
        return {[this] {
                    QMutexLocker lock(&m_mutex);
                    lastRead() = m_now;
                    return m_now;
                },
                [this](milliseconds delay) {
                    {
                        QMutexLocker lock(&m_mutex);
                        m_now = std::max(m_now, lastRead().addMSecs(delay.count()));
                    }
                    QThread::yieldCurrentThread();
                }};
    }
    QDateTime now()
    {
        QMutexLocker lock(&m_mutex);
        return m_now;
    }

private:
    static QDateTime& lastRead()
    {
        thread_local QDateTime read;
        return read;
    }

    QMutex m_mutex;
    QDateTime m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
};

const QString kPassword = QStringLiteral("Right-0ne");

// One wrong password; true when it was refused as one.
bool wrongPassword(data::Connection& customer, TestClock& clock, const QString& logon = QStringLiteral("jsmith"))
{
    try {
        logOn(customer, logon, QStringLiteral("wrong"), clock.clock());
    } catch (const AccessError& error) {
        return error.message() == kInvalidPassword;
    }
    return false;
}

} // namespace

class TestLogonThrottle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void delayGrowsAfterFiveFailures_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("four") << 4 << 0;
        QTest::newRow("five") << 5 << 1000;
        QTest::newRow("six") << 6 << 2000;
        QTest::newRow("seven") << 7 << 4000;
        QTest::newRow("nine") << 9 << 16000;
        QTest::newRow("ten: the longest") << 10 << 30000;
        QTest::newRow("forty") << 40 << 30000;
        QTest::newRow("a count beyond any shift") << 2000000000 << 30000;
    }
    void delayGrowsAfterFiveFailures()
    {
        QFETCH(int, failures);
        QFETCH(int, delayMs);
        QCOMPARE(logonDelay(failures).count(), delayMs);
    }

    void sixthAttemptWaitsAndEveryFurtherOneLonger()
    {
        test::TestInstallation installation;
        installation.addUser(QStringLiteral("JSMITH"), hashPassword(kPassword), 2);
        TestClock clock;
        for (int i = 0; i < 5; ++i)
            QVERIFY(wrongPassword(installation.customer(), clock));
        QVERIFY(clock.takeWaits().empty());
        QCOMPARE(logonFailures(installation.customer(), QStringLiteral("JSMITH")).inARow, 5);

        QVERIFY(wrongPassword(installation.customer(), clock));
        QCOMPARE(clock.takeWaits(), (std::vector<milliseconds>{seconds(1)}));
        QVERIFY(wrongPassword(installation.customer(), clock));
        QCOMPARE(clock.takeWaits(), (std::vector<milliseconds>{seconds(2)}));

        // Time that has passed since the last wrong password counts.
        clock.pass(milliseconds(2500));
        QVERIFY(wrongPassword(installation.customer(), clock));
        QCOMPARE(clock.takeWaits(), (std::vector<milliseconds>{milliseconds(1500)}));
        clock.pass(seconds(60));
        QVERIFY(wrongPassword(installation.customer(), clock));
        QVERIFY(clock.takeWaits().empty());
        const LogonFailures failures = logonFailures(installation.customer(), QStringLiteral("jsmith"));
        QCOMPARE(failures.inARow, 9);
        QCOMPARE(failures.last, QDateTime(QDate(2026, 3, 2), QTime(9, 1, 7)));

        // The right password waits as long as a wrong one would: the time of
        // the answer tells nothing.
        QCOMPARE(logOn(installation.customer(), QStringLiteral("jsmith"), kPassword, clock.clock()).LogonID,
                 QStringLiteral("JSMITH"));
        QCOMPARE(clock.takeWaits(), (std::vector<milliseconds>{seconds(16)}));
    }

    void successClearsTheCount()
    {
        test::TestInstallation installation;
        installation.addUser(QStringLiteral("JSMITH"), hashPassword(kPassword), 2);
        TestClock clock;
        for (int i = 0; i < 6; ++i)
            QVERIFY(wrongPassword(installation.customer(), clock));
        clock.takeWaits();
        logOn(installation.customer(), QStringLiteral("JSMITH"), kPassword, clock.clock());
        const LogonFailures failures = logonFailures(installation.customer(), QStringLiteral("JSMITH"));
        QCOMPARE(failures.inARow, 0);
        QVERIFY(!failures.last.isValid());
        clock.takeWaits();
        // Five more wrong ones are free again.
        for (int i = 0; i < 5; ++i)
            QVERIFY(wrongPassword(installation.customer(), clock));
        QVERIFY(clock.takeWaits().empty());
    }

    void countIsPerLogonID()
    {
        test::TestInstallation installation;
        installation.addUser(QStringLiteral("JSMITH"), hashPassword(kPassword), 2);
        installation.addUser(QStringLiteral("MJONES"), hashPassword(kPassword), 2);
        TestClock clock;
        for (int i = 0; i < 7; ++i)
            QVERIFY(wrongPassword(installation.customer(), clock));
        clock.takeWaits();
        QVERIFY(wrongPassword(installation.customer(), clock, QStringLiteral("MJONES")));
        QVERIFY(clock.takeWaits().empty());
        QCOMPARE(logonFailures(installation.customer(), QStringLiteral("MJONES")).inARow, 1);
        // An unknown logon ID has no count.
        QVERIFY_THROWS_EXCEPTION(AccessError, logOn(installation.customer(), QStringLiteral("NOBODY"), QStringLiteral("x"),
                                                   clock.clock()));
        QCOMPARE(logonFailures(installation.customer(), QStringLiteral("NOBODY")).inARow, 0);
    }

    void countSurvivesARestart()
    {
        test::TestInstallation installation;
        installation.addUser(QStringLiteral("JSMITH"), hashPassword(kPassword), 2);
        TestClock clock;
        for (int i = 0; i < 6; ++i)
            QVERIFY(wrongPassword(installation.customer(), clock));
        installation.reopen();
        clock.takeWaits();
        QVERIFY(wrongPassword(installation.customer(), clock));
        QCOMPARE(clock.takeWaits(), (std::vector<milliseconds>{seconds(2)}));
        QCOMPARE(logonFailures(installation.customer(), QStringLiteral("JSMITH")).inARow, 7);
    }

    // Two workstations on one database (a SQLite file, a PostgreSQL
    // server): the wrong passwords of one slow down the other.
    void workstationsShareTheCount_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("SQLite file") << false;
        QTest::newRow("PostgreSQL server") << true;
    }
    void workstationsShareTheCount()
    {
        QFETCH(bool, onServer);
        std::unique_ptr<test::PostgresDatabase> server;
        std::unique_ptr<test::TestInstallation> installation;
        if (onServer) {
            server = std::make_unique<test::PostgresDatabase>();
            VANTREL_REQUIRE_POSTGRES(*server);
            installation = std::make_unique<test::TestInstallation>(*server);
        } else {
            installation = std::make_unique<test::TestInstallation>();
        }
        data::Connection& first = installation->customer();
        installation->addUser(QStringLiteral("JSMITH"), hashPassword(kPassword), 2);
        data::Connection second(QStringLiteral("second-workstation"), first.settings());
        TestClock firstClock;
        TestClock secondClock;
        for (int i = 0; i < 3; ++i)
            QVERIFY(wrongPassword(first, firstClock));
        for (int i = 0; i < 3; ++i)
            QVERIFY(wrongPassword(second, secondClock));
        QCOMPARE(logonFailures(first, QStringLiteral("JSMITH")).inARow, 6);
        QCOMPARE(secondClock.takeWaits(), (std::vector<milliseconds>{seconds(1)}));
        QVERIFY(wrongPassword(first, firstClock));
        QCOMPARE(firstClock.takeWaits(), (std::vector<milliseconds>{seconds(2)}));
        QCOMPARE(logonFailures(second, QStringLiteral("JSMITH")).last, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 2)));
        logOn(second, QStringLiteral("JSMITH"), kPassword, secondClock.clock());
        QCOMPARE(logonFailures(first, QStringLiteral("JSMITH")).inARow, 0);
    }

    // Wrong passwords typed side by side (threads, each with a connection of
    // its own, as separate processes or workstations would be) take turns:
    // each attempt after the fifth waits for the delay the one before it
    // earned, so twelve of them take as long as twelve in a row.
    void attemptsSideBySideTakeTurns_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("SQLite file") << false;
        QTest::newRow("PostgreSQL server") << true;
    }
    void attemptsSideBySideTakeTurns()
    {
        QFETCH(bool, onServer);
        std::unique_ptr<test::PostgresDatabase> server;
        std::unique_ptr<test::TestInstallation> installation;
        if (onServer) {
            server = std::make_unique<test::PostgresDatabase>();
            VANTREL_REQUIRE_POSTGRES(*server);
            installation = std::make_unique<test::TestInstallation>(*server);
        } else {
            installation = std::make_unique<test::TestInstallation>();
        }
        installation->addUser(QStringLiteral("JSMITH"), hashPassword(kPassword), 2);
        const data::ConnectionSettings settings = installation->customer().settings();
        SharedTestClock clock;
        const QDateTime start = clock.now();
        constexpr int kAttempts = 4;
        constexpr int kEach = 3;
        std::atomic<int> refused{0};
        QMutex problemsMutex;
        QStringList problems;
        const LogonClock shared = clock.clock();
        std::vector<std::thread> attempts;
        for (int a = 0; a < kAttempts; ++a)
            attempts.emplace_back([&, a] {
                try {
                    data::Connection connection(QStringLiteral("side-by-side-%1").arg(a), settings);
                    for (int i = 0; i < kEach; ++i) {
                        try {
                            logOn(connection, QStringLiteral("jsmith"), QStringLiteral("wrong"), shared);
                        } catch (const AccessError& error) {
                            if (error.message() == kInvalidPassword)
                                ++refused;
                        }
                    }
                } catch (const Error& error) {
                    QMutexLocker lock(&problemsMutex);
                    problems.append(error.message());
                }
            });
        for (std::thread& attempt : attempts)
            attempt.join();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(refused.load(), kAttempts * kEach);
        QCOMPARE(logonFailures(installation->customer(), QStringLiteral("JSMITH")).inARow, kAttempts * kEach);
        milliseconds earned{0};
        for (int failures = 0; failures < kAttempts * kEach; ++failures)
            earned += logonDelay(failures);
        QCOMPARE(earned, milliseconds(91000));   // 1 + 2 + 4 + 8 + 16 + 30 + 30 s
        QCOMPARE(start.msecsTo(clock.now()), qint64(earned.count()));
    }
};

VANTREL_TEST(TestLogonThrottle)
#include "tst_logon_throttle.moc"
