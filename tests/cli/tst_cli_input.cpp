// Bad input on the command line: options a command does not know or that are
// given twice are usage errors that change nothing.

#include "cli_runner.h"
#include "test_registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

// Runs the command-line program as the ADMIN logon against one temporary installation, made once
// in initTestCase and shared by every slot, and checks how it treats bad arguments: unknown,
// misspelt or repeated options, flags given a value, over-long texts, and bytes that are not
// UTF-8. Each refusal is checked by its exit code and error text. Each is then checked against a
// count of air declarations or the company listing taken before the command, to show that nothing
// was stored. Data-driven slots pair a _data method that fills rows with a test method that QTest
// runs once per row.
class TestCliInput : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    CliResult admin(const QStringList& arguments)
    {
        // Every call puts --data with the shared folder and --user ADMIN ahead of the caller's
        // arguments, and passes "shipment" to runCli. Options the caller adds after a command word
        // therefore land in that command's part of the line.
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"),
                                        QStringLiteral("ADMIN")}
                                + arguments,
                            QStringLiteral("shipment"));
    }

    int airDeclarationCount()
    {
        // Counts through the JSON output of air search --all rather than through the database.
        const CliResult all = admin({"--json", "air", "search", "--all"});
        const QJsonObject document = QJsonDocument::fromJson(all.out.toUtf8()).object();
        // Returns -1 when the search fails or prints no JSON object, so a failed listing is told
        // apart from an empty one.
        if (all.code != 0 || document.isEmpty())
            return -1;
        // Takes the array under the object's first key, whatever its name; an object holding one
        // key whose array has two rows gives 2.
        return int(document.value(document.keys().value(0)).toArray().size());
    }

    // The command names as --help lists them.
    static QStringList commandNames()
    {
        // Reads the plain help text rather than a fixed list, so a command is tested as soon as
        // --help lists it.
        const CliResult help = test::runCli({QStringLiteral("--help")});
        QStringList names;
        // Lines before the "Commands:" heading are ignored; once set, the flag is never cleared,
        // so every later line indented by exactly two spaces is read as a command.
        bool inCommands = false;
        // A command word is lowercase letters, digits and hyphens, starting with a letter; option
        // names start with "--" and values are in capitals, so neither matches.
        static const QRegularExpression word(QStringLiteral("^[a-z][a-z0-9-]*$"));
        for (const QString& line : help.out.split(QLatin1Char('\n'))) {
            if (line == QLatin1String("Commands:")) {
                inCommands = true;
                continue;
            }
            // Exactly two leading spaces are required; lines indented by three or more are
            // skipped.
            if (!inCommands || !line.startsWith(QLatin1String("  ")) || line.startsWith(QLatin1String("   ")))
                continue;
            // The name, then its synopsis (options, values in capitals) or the summary after a gap.
            const QString head = line.mid(2).section(QStringLiteral("  "), 0, 0);
            QStringList name;
            // Words are taken up to the first token that is not a command word, so "air search
            // --text TEXT" yields "air search".
            for (const QString& token : head.split(QLatin1Char(' '))) {
                if (!word.match(token).hasMatch())
                    break;
                name << token;
            }
            // A line whose first token is not a command word adds nothing.
            if (!name.isEmpty())
                names << name.join(QLatin1Char(' '));
        }
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every slot works in this one installation, so later slots see what earlier ones stored;
        // that is why they compare counts taken before and after rather than fixed numbers.
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
    }

    // Every command refuses an option it does not know, before it does anything.
    void everyCommandRefusesAnUnknownOption()
    {
        const QStringList names = commandNames();
        // Requiring more than 40 names guards against the help parse finding few or none, which
        // would let the loop below pass without testing anything; the message lists what was
        // found.
        QVERIFY2(names.size() > 40, qPrintable(names.join(QLatin1Char(','))));
        QStringList accepted;
        for (const QString& name : names) {
            // A multi-word name is split back into separate arguments. The "1" after the option
            // makes it look like an option with a value, so a parser that skipped unknown
            // option-value pairs would still be caught.
            const CliResult result = admin(name.split(QLatin1Char(' ')) + QStringList{"--no-such-option", "1"});
            // Passing needs exit 2 and the option named in stderr; any other outcome, exit 0
            // included, is collected with its code and message.
            if (result.code != 2 || !result.err.contains(QLatin1String("--no-such-option")))
                accepted << QStringLiteral("%1 (exit %2: %3)").arg(name).arg(result.code).arg(result.err.trimmed());
        }
        // Failures are gathered over all commands first, so one run reports every command that
        // accepted the option.
        QVERIFY2(accepted.isEmpty(), qPrintable(accepted.join(QLatin1Char('\n'))));
    }

    // A misspelt option never runs the command without it.
    void misspeltOptionsChangeNothing()
    {
        // The company's printed ID is used below as the value of the misspelt --shiper.
        const CliResult shipper = admin({"company", "add", "--name", "Acme Chemicals"});
        QCOMPARE(shipper.code, 0);
        // air new prints the new declaration's ID on stdout.
        const CliResult created = admin({"air", "new", "--ref", "KEEP"});
        QCOMPARE(created.code, 0);
        const QString id = created.out.trimmed();
        // Counted after the creation, so at least that declaration is listed.
        const int before = airDeclarationCount();
        QVERIFY(before >= 1);

        // --dry-run is not an option of air delete; if it were ignored, the --confirm yes before
        // it would delete the declaration.
        CliResult result = admin({"air", "delete", "--dec", id, "--confirm", "yes", "--dry-run", "yes"});
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains("--dry-run"), qPrintable(result.err));
        // show still succeeding proves that the declaration survived the refused delete.
        QCOMPARE(admin({"air", "show", "--dec", id}).code, 0);

        // A misspelt --shipper must not make a declaration without a shipper; the unchanged count
        // shows that none was made.
        result = admin({"air", "new", "--shiper", shipper.out.trimmed()});
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains("--shiper"), qPrintable(result.err));
        QCOMPARE(airDeclarationCount(), before);
    }

    // A search text longer than a pattern may be is refused as bad input (exit 1),
    // not as a database error, also where rows are there to compare with.
    void searchTextsTooLong_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // 60000 characters; the rows cover a free-text search, a prefix search on one field, and a
        // company search.
        const QString text(60000, QLatin1Char('a'));
        QTest::newRow("air search") << QStringList{"air", "search", "--text", text};
        QTest::newRow("air search, from start") << QStringList{"air", "search", "--field", "RefNumber", "--text", text,
                                                               "--match", "start"};
        QTest::newRow("company search") << QStringList{"company", "search", text};
    }

    void searchTextsTooLong()
    {
        QFETCH(QStringList, arguments);
        // Adds a company and a declaration on every row, so each search has rows to compare with
        // rather than an empty table.
        QCOMPARE(admin({"company", "add", "--name", "Searchable Ltd"}).code, 0);
        QCOMPARE(admin({"air", "new", "--ref", "SEARCHABLE"}).code, 0);
        const CliResult result = admin(arguments);
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains("too long"), qPrintable(result.err));
    }

    // A text longer than its column is refused with the field's name and
    // nothing is stored, whatever command brings it.
    void textsLongerThanTheirFields_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("field");
        QTest::newRow("air waybill") << QStringList{"air", "new", "--waybill", QString(5000, QLatin1Char('w'))} << "Waybill";
        QTest::newRow("air handling information")
            << QStringList{"air", "new", "--handling-info", QString(20000, QLatin1Char('h'))} << "AddHandlingInfo";
        QTest::newRow("company name") << QStringList{"company", "add", "--name", QString(131000, QLatin1Char('n'))}
                                      << "EntityName";
        // The name here is short, so only the 21-character postal code is over its limit and must
        // be the field named.
        QTest::newRow("company postal code")
            << QStringList{"company", "add", "--name", "Fits", "--postal-code", QString(21, QLatin1Char('9'))}
            << "PostalCode";
    }

    void textsLongerThanTheirFields()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, field);
        // Both are taken before the command: air declarations by count, and companies by their
        // full JSON listing, so any stored company shows up as a difference.
        const int declarations = airDeclarationCount();
        const CliResult companies = admin({"--json", "company", "list"});
        const CliResult result = admin(arguments);
        QCOMPARE(result.code, 1);
        // left(300) keeps the failure message short, since the error may echo the long value.
        QVERIFY2(result.err.contains(QStringLiteral("field %1 takes at most").arg(field)), qPrintable(result.err.left(300)));
        QCOMPARE(airDeclarationCount(), declarations);
        QCOMPARE(admin({"--json", "company", "list"}).out, companies.out);
    }

    // A flag is on by being there; a value after "=" is refused, never read as "on".
    void flagsTakeNoValue_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("option");
        // The rows put a flag before and after the command, give it an empty value after "=", try
        // --help alone and before a command, and use a command's own flag --all with and without
        // --json.
        QTest::newRow("json=no") << QStringList{"--json=no", "air", "search", "--all"} << "--json";
        QTest::newRow("json=yes after the command") << QStringList{"air", "search", "--all", "--json=yes"} << "--json";
        QTest::newRow("json, empty value") << QStringList{"--json=", "whoami"} << "--json";
        QTest::newRow("help=x") << QStringList{"--help=x"} << "--help";
        // If --help=no were read as off, air new would store a declaration and the count check
        // would fail.
        QTest::newRow("help=no before a command") << QStringList{"--help=no", "air", "new", "--ref", "HELPED"}
                                                  << "--help";
        QTest::newRow("all=no") << QStringList{"air", "search", "--all=no"} << "--all";
        QTest::newRow("all=, json") << QStringList{"--json", "air", "search", "--all="} << "--all";
    }

    void flagsTakeNoValue()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, option);
        const int before = airDeclarationCount();
        const CliResult result = admin(arguments);
        QCOMPARE(result.code, 2);
        // stderr must start with "error: " and stdout must stay empty, so neither help text nor
        // JSON is printed before the refusal.
        QVERIFY2(result.err.startsWith(QLatin1String("error: ")), qPrintable(result.err));
        QVERIFY2(result.err.contains(option + QLatin1String(" takes no value")), qPrintable(result.err));
        QVERIFY2(result.out.isEmpty(), qPrintable(result.out.left(300)));
        QCOMPARE(airDeclarationCount(), before);
    }

    void optionsGivenTwice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("option");
        QTest::newRow("command option") << QStringList{"air", "new", "--ref", "A", "--ref", "B"} << "--ref";
        QTest::newRow("with =") << QStringList{"air", "new", "--ref=A", "--ref", "B"} << "--ref";
        QTest::newRow("flag") << QStringList{"air", "search", "--all", "--all"} << "--all";
        QTest::newRow("json") << QStringList{"--json", "whoami", "--json"} << "--json";
        QTest::newRow("ocean") << QStringList{"ocean", "new", "--booking", "A", "--booking", "B"} << "--booking";
        QTest::newRow("road") << QStringList{"road", "new", "--ref", "A", "--carrier", "C", "--ref", "B"} << "--ref";
        // admin already passes --data and --user before the command, so these rows give a global
        // option a second time; the duplicate must be reported even for a folder that does not
        // exist.
        QTest::newRow("data folder") << QStringList{"--data", "/nonexistent", "whoami"} << "--data";
        QTest::newRow("logon before and after the command") << QStringList{"whoami", "--user", "ADMIN"} << "--user";
        // --user appears three times here: once from admin and twice after setting get.
        QTest::newRow("setting key") << QStringList{"setting", "get", "--user", "a", "--user", "b"} << "--user";
    }

    void optionsGivenTwice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, option);
        const int before = airDeclarationCount();
        const CliResult result = admin(arguments);
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(option + QLatin1String(" is given twice")), qPrintable(result.err));
        QCOMPARE(airDeclarationCount(), before);
    }

    // Bytes that are not UTF-8 (a script in another character set) are refused
    // with the option they were given for, never stored as replacement characters.
    void argumentsThatAreNotUtf8_data()
    {
        // The arguments are raw bytes, so that bytes which are not UTF-8 can be passed at all.
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QString>("message");
        // The rows cover single-byte accented letters, a lead byte with no continuation, an
        // encoded surrogate, and bad bytes in a command word and in an option name, whose messages
        // start with "The argument" and "The option".
        QTest::newRow("company name in Latin-1")
            << QList<QByteArray>{"company", "add", "--name", "Soci\xe9t\xe9 G\xe9n\xe9rale"} << "The value of --name is not UTF-8 text";
        // The two adjacent literals are joined by the compiler; splitting them keeps "al" from
        // being read as more hex digits of the escape before it.
        QTest::newRow("with =") << QList<QByteArray>{"company", "add", "--name=Acme", "--city=Montr\xe9" "al"}
                                << "The value of --city is not UTF-8 text";
        QTest::newRow("cut in the middle of a character")
            << QList<QByteArray>{"company", "add", "--name", "Acme \xc3"} << "The value of --name is not UTF-8 text";
        QTest::newRow("an encoded surrogate")
            << QList<QByteArray>{"company", "add", "--name", "Acme \xed\xa0\x80"} << "The value of --name is not UTF-8 text";
        QTest::newRow("command word") << QList<QByteArray>{"company", "\xff"} << "The argument";
        QTest::newRow("option name") << QList<QByteArray>{"company", "add", "--n\xe4me", "Acme"} << "The option";
    }

    void argumentsThatAreNotUtf8()
    {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QString, message);
        // The arguments go through a script: a process started from Qt gets its arguments as text.
        QTemporaryDir scriptDir;
        // Each argument is wrapped in single quotes so the shell passes its bytes on unchanged;
        // this quoting holds only because none of the rows contains a single quote.
        QByteArray script = "exec '" + QFile::encodeName(test::cliProgram()) + "' --data '" + QFile::encodeName(m_dir.path())
                            + "' --user ADMIN";
        for (const QByteArray& argument : arguments)
            script += " '" + argument + "'";
        QFile file(scriptDir.filePath(QStringLiteral("run.sh")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written as bytes, so the bytes that are not UTF-8 reach the script untouched.
        file.write(script + "\n");
        file.close();
        // The company listing before the run; it is compared afterwards to show that nothing was
        // stored.
        const QString before = admin({"company", "list"}).out;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script runs outside runCli, so the password is handed over in the environment.
        environment.insert(QStringLiteral("VANTREL_PASSWORD"), QStringLiteral("shipment"));
        process.setProcessEnvironment(environment);
        // Started through /bin/sh, so this slot needs a POSIX shell.
        process.start(QStringLiteral("/bin/sh"), {file.fileName()});
        QVERIFY(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.startsWith(QStringLiteral("error: ") + message), qPrintable(err));
        QCOMPARE(admin({"company", "list"}).out, before);
        // Text that is UTF-8 goes through whole.
        const CliResult stored = admin({"company", "add", "--name", QStringLiteral("Soci\u00e9t\u00e9 G\u00e9n\u00e9rale \u2013 Montr\u00e9al")});
        QCOMPARE(stored.code, 0);
        QVERIFY(admin({"company", "show", "--id", stored.out.trimmed()}).out.contains(QStringLiteral("Soci\u00e9t\u00e9 G\u00e9n\u00e9rale \u2013 Montr\u00e9al")));
        // Deleted again so the shared company listing is as before for the next row; the result is
        // not checked.
        admin({"company", "delete", "--id", stored.out.trimmed(), "--confirm", "yes"});
    }
};

VANTREL_TEST(TestCliInput)
#include "tst_cli_input.moc"
