// A password typed on a terminal is not shown: vantrel-cli runs on a
// pseudo-terminal here, as in a shell window, and what the terminal shows
// is read back from its other end.

#include "cli_runner.h"
#include "test_registry.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace vantrel;

namespace {

// vantrel-cli on a new pseudo-terminal: its standard input, output and error.
class TerminalRun {
public:
    explicit TerminalRun(const QStringList& arguments)
    {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
            return;
        // Everything the child needs is made before the fork.
        std::vector<QByteArray> texts{test::cliProgram().toLocal8Bit()};
        for (const QString& argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** entry = environ; *entry; ++entry)
            if (qstrncmp(*entry, "VANTREL_PASSWORD=", 17) != 0)
                envp.push_back(*entry);
        envp.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            // The signals the tests send end it, whatever this process ignores.
            for (int signal : {SIGINT, SIGTERM, SIGHUP})
                ::signal(signal, SIG_DFL);
            ::setsid();
            ::ioctl(m_slave, TIOCSCTTY, 0);
            ::dup2(m_slave, 0);
            ::dup2(m_slave, 1);
            ::dup2(m_slave, 2);
            ::close(m_master);
            ::close(m_slave);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~TerminalRun()
    {
        if (m_pid > 0 && !m_finished) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    const QByteArray& shown() const { return m_shown; }

    // Reads what the terminal shows until it holds the text; false after 30 s.
    bool waitFor(const QByteArray& text)
    {
        const QDeadlineTimer deadline(30000);
        while (!m_shown.contains(text)) {
            if (deadline.hasExpired() || !readSome(int(deadline.remainingTime())))
                return false;
        }
        return true;
    }

    void type(const QByteArray& text) { QCOMPARE(::write(m_master, text.constData(), size_t(text.size())), text.size()); }

    // Waits for the program to end, reading what it shows meanwhile; its
    // wait status, or -1 after 60 s.
    int finish()
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_finished = true;
                while (readSome(0)) {
                }
                return status;
            }
            readSome(50);
        }
        return -1;
    }

    // True while the terminal shows what is typed.
    bool echoes() const
    {
        struct termios settings {};
        return ::tcgetattr(m_slave, &settings) == 0 && (settings.c_lflag & ECHO);
    }

private:
    bool readSome(int milliseconds)
    {
        pollfd wanted{m_master, POLLIN, 0};
        if (::poll(&wanted, 1, milliseconds) <= 0 || !(wanted.revents & POLLIN))
            return false;
        char buffer[4096];
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        m_shown.append(buffer, got);
        return true;
    }

    int m_master = -1;
    int m_slave = -1;
    pid_t m_pid = -1;
    bool m_finished = false;
    QByteArray m_shown;
};

} // namespace

class TestCliTerminal : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { QCOMPARE(test::initInstallation(m_dir.path()).code, 0); }

    void typedPasswordIsNotShown()
    {
        TerminalRun run({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("admin"),
                         QStringLiteral("whoami")});
        QVERIFY(run.started());
        QVERIFY(run.echoes());
        QVERIFY2(run.waitFor("Password for ADMIN: "), run.shown().constData());
        QVERIFY(!run.echoes());
        run.type("shipment\n");
        const int status = run.finish();
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, run.shown().constData());
        QVERIFY2(run.shown().contains("ADMIN\r\n"), run.shown().constData());
        QVERIFY2(!run.shown().contains("shipment"), run.shown().constData());
        // The terminal shows typing again.
        QVERIFY(run.echoes());
    }

    void endingSignalsGiveTheTerminalBack_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl+C") << int(SIGINT);
        QTest::newRow("kill") << int(SIGTERM);
        QTest::newRow("terminal closed") << int(SIGHUP);
    }
    void endingSignalsGiveTheTerminalBack()
    {
        QFETCH(int, signal);
        TerminalRun run({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("ADMIN"),
                         QStringLiteral("whoami")});
        QVERIFY(run.started());
        QVERIFY2(run.waitFor("Password for ADMIN: "), run.shown().constData());
        QVERIFY(!run.echoes());
        QCOMPARE(::kill(run.pid(), signal), 0);
        const int status = run.finish();
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signal, run.shown().constData());
        QVERIFY(run.echoes());
    }
};

VANTREL_TEST(TestCliTerminal)
#include "tst_cli_terminal.moc"
