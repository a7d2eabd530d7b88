// vantrel-cli batch: one logon, then a command a line from standard input,
// each ending with its exit status; run as the real program.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vantrel;
using test::CliResult;

namespace {

// Password given to reader2 when initTestCase creates the user, and used for every later logon as
// that user. refusalsAsSingleCommands logs on with it both singly and in a batch, so the command
// is the only thing that differs between the two runs.
const QString kReaderPassword = QStringLiteral("reader-Lantern-8-pw");

// Drops empty pieces, so blank lines and the trailing newline are never counted. The fixed indexes
// used in failureInTheMiddle depend on this.
QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The exit status lines of a batch's output, in order.
QStringList statusLines(const QString& out)
{
    // Filters by prefix and keeps the order. For output "12\nexit 0\nexit 1", the result is {"exit
    // 0", "exit 1"}.
    QStringList statuses;
    for (const QString& line : linesOf(out))
        if (line.startsWith(QLatin1String("exit ")))
            statuses << line;
    return statuses;
}

} // namespace

// Every slot runs the program as a separate process against one installation, which initTestCase
// sets up once. Whatever one slot stores, such as the companies added by failureInTheMiddle, is
// still there for the later slots.
class TestCliBatch : public QObject {
    Q_OBJECT

    test::AdminInstallation m_installation;

    // Builds "--data <path> --user <logon>" followed by options, whose first word is the batch
    // subcommand. The script reaches the process as its standard input. The defaults log on as
    // ADMIN.
    CliResult batch(const QByteArray& script, const QStringList& options = {}, const QString& logon = QStringLiteral("ADMIN"),
                    const QString& password = QStringLiteral("shipment"))
    {
        return test::runCli(QStringList{"--data", m_installation.path(), "--user", logon} + options, password, script);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every other slot depends on this installation and on reader2, so a failure here ends the
        // whole test case.
        QVERIFY(m_installation.init());
        // Adds a Read Only user as ADMIN. The new user's password is read from standard input, one
        // line ending in a newline.
        const CliResult reader = test::runCli({"--data", m_installation.path(), "--user", "ADMIN", "user", "add", "reader2",
                                               "--role", "Read Only"},
                                              QStringLiteral("shipment"), kReaderPassword.toUtf8() + "\n");
        QVERIFY2(reader.code == 0, qPrintable(reader.err));
        // Runs only after the add has been verified, because it needs reader2 to exist in the
        // installation.
        test::markUserPasswordChanged(m_installation.path(), QStringLiteral("reader2"));
    }

    // A failing command in the middle: the rest still run, each block ends
    // with its status, and the batch ends with the highest; with
    // --stop-on-error yes nothing after the failure runs.
    void failureInTheMiddle_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("lastRan");
        // "lastRan" says whether the fourth command, the second company add, ran at all.
        QTest::newRow("runs on") << "no" << QStringList{"exit 0", "exit 1", "exit 2", "exit 0"} << true;
        // The null QString means no --stop-on-error is passed, and the expected statuses equal
        // those of "no".
        QTest::newRow("not given") << QString() << QStringList{"exit 0", "exit 1", "exit 2", "exit 0"} << true;
        QTest::newRow("stops") << "yes" << QStringList{"exit 0", "exit 1"} << false;
    }

    void failureInTheMiddle()
    {
        QFETCH(QString, stop);
        QFETCH(QStringList, statuses);
        QFETCH(bool, lastRan);
        // The data tag makes this name differ per row, e.g. "Batch Shipper Two stops". Without it,
        // the shared installation would let one row's search find a company added by an earlier
        // row.
        const QByteArray last = "Batch Shipper Two " + QByteArray(QTest::currentDataTag());
        // The comment line and the blank line give no status. Of the four commands, the first air
        // show gives exit 1 and the one with --dek gives exit 2, as the expected statuses show.
        const QByteArray script = "# a comment and a blank line are skipped\n"
                                  "\n"
                                  "company add --name 'Batch Shipper One' --type shipper\n"
                                  "air show --dec 987654\n"
                                  "air show --dek 1\n"
                                  "company add --name \"" + last + "\" --type shipper\n";
        QStringList options{"batch"};
        // isNull, not isEmpty, picks out the "not given" row, so that row passes no option at all.
        if (!stop.isNull())
            options << "--stop-on-error" << stop;
        const CliResult run = batch(script, options);
        QCOMPARE(statusLines(run.out), statuses);
        // The batch returns its highest status. When all four run, the --dek line's 2 is highest.
        // When it stops after the first failure, only 0 and 1 were seen.
        QCOMPARE(run.code, lastRan ? 2 : 1);
        QVERIFY2(run.err.contains(QLatin1String("error: ")), qPrintable(run.err));
        // Each command's output comes before its status line.
        const QStringList lines = linesOf(run.out);
        // The first company add prints the new company's ID and then its "exit 0". This shows that
        // a command's output comes ahead of its status line.
        QVERIFY(lines.size() >= 3);
        bool number = false;
        lines.at(0).toInt(&number);
        QVERIFY2(number, qPrintable(run.out));
        QCOMPARE(lines.at(1), QStringLiteral("exit 0"));
        // Checked with a separate single command after the batch, so the stored data, not the
        // batch's output, proves whether the last line ran.
        const CliResult search = m_installation.admin({"company", "search", QString::fromUtf8(last)});
        QCOMPARE(search.out.contains(QString::fromUtf8(last)), lastRan);
    }

    // A refusal inside a batch is the refusal of the single command: the
    // same message and the same exit status.
    void refusalsAsSingleCommands_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("arguments");
        // Fails because reader2 has the Read Only role, not because of the line's syntax.
        QTest::newRow("permission") << "company add --name Nope" << QStringList{"company", "add", "--name", "Nope"};
        QTest::newRow("unknown option") << "whoami --nonsense 1" << QStringList{"whoami", "--nonsense", "1"};
        QTest::newRow("question without its option") << "company delete --id 1" << QStringList{"company", "delete", "--id", "1"};
        QTest::newRow("yes or no") << "company delete --id 1 --confirm maybe"
                                   << QStringList{"company", "delete", "--id", "1", "--confirm", "maybe"};
        QTest::newRow("unknown command") << "air fly" << QStringList{"air", "fly"};
    }

    void refusalsAsSingleCommands()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, arguments);
        // Runs as reader2 so that the permission row is refused too. Every row must fail singly,
        // or the comparison below would prove nothing.
        const CliResult single = test::runCli(QStringList{"--data", m_installation.path(), "--user", "reader2"} + arguments,
                                              kReaderPassword);
        QVERIFY(single.code != 0);
        // The same words given as one batch line. The exit code, the single status line and all of
        // standard error must match the single run exactly.
        const CliResult run = batch(line.toUtf8() + "\n", {"batch"}, QStringLiteral("reader2"), kReaderPassword);
        QCOMPARE(run.code, single.code);
        QCOMPARE(statusLines(run.out), QStringList{QStringLiteral("exit %1").arg(single.code)});
        QCOMPARE(run.err, single.err);
    }

    // The words of a line are split as a shell splits them.
    void quoting_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("stored");
        // Inside single quotes nothing is special: the double quotes, the two spaces and
        // backslash-n are stored as written.
        QTest::newRow("single quotes") << QByteArray("'Acme  \"Chem\" \\n'") << QStringLiteral("Acme  \"Chem\" \\n");
        // Inside double quotes a backslash escapes only a double quote, a backslash and $. Before
        // n it stays, so backslash-n is kept as two characters.
        QTest::newRow("double quotes") << QByteArray("\"O'Brien \\\"Labs\\\" \\\\ \\$x \\n\"")
                                       << QStringLiteral("O'Brien \"Labs\" \\ $x \\n");
        // Outside quotes a backslash makes the next character literal, joining "Two words" and
        // keeping the apostrophe.
        QTest::newRow("backslashes") << QByteArray("Two\\ words\\'s") << QStringLiteral("Two words's");
        // Quoted and unquoted parts with no space between them form one word: a + "b c" + "d e" +
        // f gives "ab cd ef".
        QTest::newRow("joined parts") << QByteArray("a'b c'\"d e\"f") << QStringLiteral("ab cd ef");
        QTest::newRow("no expansion") << QByteArray("$HOME*`x`") << QStringLiteral("$HOME*`x`");
        // A # starts a comment only at the start of a word, so "No#1" stays whole and the rest of
        // the line is dropped.
        QTest::newRow("hash inside a word") << QByteArray("No#1 # the rest is a comment") << QStringLiteral("No#1");
        QTest::newRow("unicode") << QByteArray("'Müller – Ærø'") << QStringLiteral("Müller – Ærø");
    }

    void quoting()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, stored);
        // The set prints nothing, so the expected output is its status, then the value the get
        // prints, then its status.
        const CliResult run = batch("setting set --user Batch-Quote " + value + "\nsetting get --user Batch-Quote\n", {"batch"});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(linesOf(run.out), (QStringList{"exit 0", stored, "exit 0"}));
    }

    // A line that cannot be split, a second logon or a batch in a batch is a usage error of that line alone.
    void refusedLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("open quote") << QByteArray("company add --name 'Acme") << "single quote is not closed";
        QTest::newRow("open double quote") << QByteArray("company add --name \"Acme") << "double quote is not closed";
        QTest::newRow("another logon") << QByteArray("--user reader2 whoami") << "cannot log on";
        QTest::newRow("logon after the command") << QByteArray("whoami --user reader2") << "cannot log on";
        QTest::newRow("another installation") << QByteArray("--data /tmp whoami") << "cannot name --data";
        QTest::newRow("nested batch") << QByteArray("batch") << "cannot start another batch";
    }

    void refusedLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, message);
        // A whoami line follows so the test shows that only the refused line fails. The batch's
        // code is 2, the refused line's usage error.
        const CliResult run = batch(line + "\nwhoami\n", {"batch"});
        QCOMPARE(run.code, 2);
        QCOMPARE(statusLines(run.out), (QStringList{"exit 2", "exit 0"}));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The whoami still reports ADMIN, so a refused logon line leaves the batch's own logon in
        // place.
        QVERIFY(run.out.contains(QLatin1String("ADMIN")));
    }

    // --json: one JSON document a line, the command's own JSON as its output.
    void jsonDocuments()
    {
        const CliResult run = batch("whoami\n\ncompany list\nair show --dec 987654\n", {"--json", "batch"});
        // The failing air show is the only non-zero status, so the batch ends with 1.
        QCOMPARE(run.code, 1);
        const QStringList lines = linesOf(run.out);
        QCOMPARE(lines.size(), 3);
        QList<QJsonObject> documents;
        for (const QString& line : lines) {
            QJsonParseError error{};
            // Each output line must be a complete JSON document by itself.
            documents << QJsonDocument::fromJson(line.toUtf8(), &error).object();
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
        QCOMPARE(documents[0].value("line").toInt(), 1);
        QCOMPARE(documents[0].value("command").toString(), QStringLiteral("whoami"));
        QCOMPARE(documents[0].value("status").toInt(), 0);
        QCOMPARE(documents[1].value("line").toInt(), 3);
        QVERIFY(documents[1].value("output").isObject());
        QCOMPARE(documents[2].value("status").toInt(), 1);
        QVERIFY(documents[2].value("messages").toString().startsWith(QLatin1String("error: ")));
    }

    // The logon is the batch's: refused, no line runs.
    void logonRefused()
    {
        // The logon happens before any line is read. A refused password exits 3 and prints no
        // status line at all.
        const CliResult run = batch("whoami\n", {"batch"}, QStringLiteral("ADMIN"), QStringLiteral("wrong password"));
        QCOMPARE(run.code, 3);
        QVERIFY(statusLines(run.out).isEmpty());
    }
};

VANTREL_TEST(TestCliBatch)
#include "tst_cli_batch.moc"
