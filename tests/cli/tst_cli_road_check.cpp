// vantrel-cli road check and road search on bills of lading built from the
// shipped 49 CFR data: what printing would refuse or ask about (emergency
// number, quantities, technical names, lines that may not ride together,
// placards not offered), and the search of stored road declarations.

#include "cli_runner.h"
#include "test_registry.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

// Each test drives vantrel-cli through test::runCli against one temporary installation made in
// initTestCase, so declarations made by earlier tests stay in it and later searches must use bill
// numbers no other test uses.
class TestCliRoadCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Company ID printed by "company add" in initTestCase; billOfLading passes it as --shipper on
    // every declaration it makes.
    QString m_shipper;
    QString m_consignee;

    // Prepends --data with the temporary directory and --user ADMIN so every call reaches the same
    // installation, and passes the "shipment" literal to runCli as its second argument.
    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("ADMIN")}
                                + arguments,
                            QStringLiteral("shipment"));
    }

    // A failing call is only logged, not failed, so callers that must check the exit code call
    // admin instead; the result is stdout with its trailing newline trimmed, which is how IDs and
    // line numbers are read.
    QString run(const QStringList& arguments)
    {
        const CliResult result = admin(arguments);
        if (result.code != 0)
            qWarning() << arguments << result.err;
        return result.out.trimmed();
    }

    // A bill of lading whose lines are (UN number, units, weight[, technical name[, packing group]]);
    // header options as given.
    QString billOfLading(const QStringList& headerOptions, const QList<QStringList>& lines)
    {
        // "road new" prints the new declaration's ID, which every following add-dg and set-line
        // takes as --dec.
        const QString id = run(QStringList{"road", "new", "--bill-of-lading", "BOL-CK", "--shipper", m_shipper,
                                           "--consignee", m_consignee}
                               + headerOptions);
        for (const QStringList& line : lines) {
            // Each line needs at least three entries because line[1] and line[2] are always read;
            // a packing group sits at index 4, so giving one needs a technical name at index 3.
            QStringList add{"road", "add-dg", "--dec", id, "--un", line[0]};
            if (line.size() > 3)
                add << "--technical-name" << line[3];
            if (line.size() > 4)
                add << "--pg" << line[4];
            // The line number comes from add-dg's own output rather than a local counter, so
            // set-line reaches the line that was just added.
            const QString lineNo = run(add);
            QStringList set{"road", "set-line", "--dec", id, "--line", lineNo, "--weight", line[2]};
            // An empty units entry leaves --units off; the "a line without quantity" row relies on
            // this to leave the line without any quantity.
            if (!line[1].isEmpty())
                set << "--units" << line[1];
            run(set);
        }
        return id;
    }

private Q_SLOTS:
    // Runs once before every test: both companies are created here and shared by all bills of
    // lading built later.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // The trimmed stdout of "company add" is the new company's ID.
        m_shipper = admin({"company", "add", "--name", "Northern Chemicals", "--type", "shipper", "--city", "Buffalo",
                        "--country", "USA"}).out.trimmed();
        m_consignee = admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee", "--city", "Albany",
                        "--country", "USA"}).out.trimmed();
    }

    // Each row gives a header, the lines, and the exit code expected from "road check"; found
    // entries must equal whole output lines, while notFound entries are prefixes that no line may
    // start with.
    void check_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("found");      // lines of the output that must be there
        QTest::addColumn<QStringList>("notFound");   // beginnings that must not

        // The two header options that make a bill complete; the rows below leave one out to bring
        // up a single finding.
        const QStringList complete{"--emergency-contact", "CHEMTREC 800-424-9300", "--placarded", "yes"};
        const QStringList acetone{"1090", "4 drums", "1200 lb"};
        // Warnings leave the exit code at 0, so a complete but unsigned bill still passes, and
        // only the "error:" prefix is forbidden.
        QTest::newRow("a complete bill of lading has no error")
            << complete << QList<QStringList>{acetone} << 0 << QStringList{"warning: The declaration is not signed."}
            << QStringList{"error:"};
        // Dropping the emergency contact is an error, and an error makes the exit code 1.
        QTest::newRow("no emergency response number")
            << QStringList{"--placarded", "yes"} << QList<QStringList>{acetone} << 1
            << QStringList{"error: There is no 24-hour emergency response telephone number: type it in the emergency "
                           "contact information. A shipping paper of hazardous materials must show one."}
            << QStringList{};
        QTest::newRow("a line without quantity")
            << complete << QList<QStringList>{{"1090", "", "1200 lb"}} << 1
            << QStringList{"error: line 1: no number of units and no total quantity: a bill of lading gives the "
                           "quantity of each hazardous material."}
            << QStringList{};
        // The message names both lines with their UN numbers and classes and ends with the class
        // pair and the table cell that forbids them together.
        QTest::newRow("lines that may not ride together")
            << complete << QList<QStringList>{acetone, {"1051", "1 cylinder", "10 kg"}} << 1
            << QStringList{"error: line 1 (UN1090, 3) and line 2 (UN1051, 6.1): may not be loaded, transported or "
                           "stored together on one vehicle (3 / 6.1L: X)."}
            << QStringList{};
        // This pair may only ride separated, which is reported as a warning, so the exit code
        // stays 0.
        QTest::newRow("lines only to be separated")
            << complete << QList<QStringList>{acetone, {"1017", "1 cylinder", "50 kg"}} << 0
            << QStringList{"warning: line 1 (UN1090, 3) and line 2 (UN1017, 2.3): may ride together only separated so "
                           "that leaking contents cannot mix (3 / 2.3B: O)."}
            << QStringList{"error:"};
        // With --placarded left out, the placards the lines call for are only a warning, never an
        // error.
        QTest::newRow("placards called for and not offered")
            << QStringList{"--emergency-contact", "CHEMTREC 800-424-9300"} << QList<QStringList>{acetone} << 0
            << QStringList{"warning: The lines call for placards (FLAMMABLE (172.504(c) Table 2)) but \"Placarded\" is not ticked."}
            << QStringList{"error:"};
        // The same entry as above at 20 lb calls for no placard, so neither the placard warning
        // nor any error may appear.
        QTest::newRow("20 lb need no placard")
            << QStringList{"--emergency-contact", "CHEMTREC 800-424-9300"} << QList<QStringList>{{"1090", "1 can", "20 lb"}}
            << 0 << QStringList{} << QStringList{"warning: The lines call for placards", "error:"};
    }

    // Builds the row's bill, checks it, and compares the exit code first; stdout and stderr are
    // both shown on failure because findings go to stdout.
    void check()
    {
        QFETCH(QStringList, header);
        QFETCH(QList<QStringList>, lines);
        QFETCH(int, code);
        QFETCH(QStringList, found);
        QFETCH(QStringList, notFound);
        const QString id = billOfLading(header, lines);
        const CliResult result = admin({"road", "check", "--dec", id});
        QVERIFY2(result.code == code, qPrintable(result.out + result.err));
        // Empty lines are dropped so that found entries can be compared with whole lines.
        const QStringList output = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : found)
            QVERIFY2(output.contains(line), qPrintable(result.out));
        // Every output line is tested against every forbidden prefix.
        for (const QString& start : notFound)
            for (const QString& line : output)
                QVERIFY2(!line.startsWith(start), qPrintable(result.out));
    }

    // 177.848(d): Class 8 liquids only. Soda lime is a solid by its entry's packaging
    // sections (173.213); batteries filled with acid say neither, and the clerk answers.
    void aStateTheEntryDoesNotSayIsAnswered()
    {
        const QStringList complete{"--emergency-contact", "CHEMTREC 800-424-9300", "--placarded", "yes"};
        // The first bill is expected to pass with no finding that names UN1907, because its entry
        // settles that it is a solid.
        const QString sodaLime = billOfLading(complete, {{"1907", "1 drum", "50 kg"}, {"1362", "1 drum", "50 kg"}});
        const CliResult solid = admin({"road", "check", "--dec", sodaLime});
        QVERIFY2(solid.code == 0 && !solid.out.contains(QStringLiteral("UN1907")), qPrintable(solid.out + solid.err));

        const QString id = billOfLading(complete, {{"2794", "1 battery", "50 kg"}, {"1362", "1 drum", "50 kg"}});
        const CliResult asked = admin({"road", "check", "--dec", id});
        QCOMPARE(asked.code, 1);
        QVERIFY2(asked.out.contains(QStringLiteral("error: line 1 (UN2794, 8) and line 2 (UN1362, 4.2): may not be "
                                                   "loaded, transported or stored together on one vehicle"))
                     && asked.out.contains(QStringLiteral("if line 1 is a liquid")),
                 qPrintable(asked.out));
        // The question about the state goes to stderr as a note, holding the exact set-line
        // command with this declaration's ID.
        QVERIFY2(asked.err.contains(QStringLiteral("note: say whether line 1 is a liquid or a solid with road set-line "
                                                   "--dec %1 --line 1 --state liquid|solid")
                                        .arg(id)),
                 qPrintable(asked.err));
        // --state accepts only liquid or solid; "gas" is a usage error with exit code 2.
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "1", "--state", "gas"}).code, 2);
        // Answering "solid" removes the finding about UN1362 and brings the exit code back to 0.
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "1", "--state", "solid"}).code, 0);
        const CliResult answered = admin({"road", "check", "--dec", id});
        QVERIFY2(answered.code == 0 && !answered.out.contains(QStringLiteral("UN1362")), qPrintable(answered.out));
        // The answer goes with the line into a copy.
        const QString copy = run({"road", "clone", "--dec", id});
        QVERIFY(!copy.isEmpty());
        QVERIFY2(!admin({"road", "check", "--dec", copy}).out.contains(QStringLiteral("UN1362")), qPrintable(copy));
        // Answering "liquid" keeps the error, but its message no longer carries the conditional
        // wording because the state is now known.
        QCOMPARE(admin({"road", "set-line", "--dec", id, "--line", "1", "--state", "liquid"}).code, 0);
        const CliResult liquid = admin({"road", "check", "--dec", id});
        QCOMPARE(liquid.code, 1);
        QVERIFY2(!liquid.out.contains(QStringLiteral("if line 1 is a liquid")), qPrintable(liquid.out));
    }

    void anNosEntryWithoutItsTechnicalName()
    {
        // The header has no --placarded, yet the exit code must be 0 because the placard finding
        // is only a warning.
        const QString id = billOfLading({"--emergency-contact", "CHEMTREC"}, {{"2920", "2 drums", "100 kg", "ethanolamine", "II"}});
        QCOMPARE(admin({"road", "check", "--dec", id}).code, 0);
        // The technical name given to add-dg appears in parentheses in the description that "road
        // show --json" prints.
        const QString description = run({"--json", "road", "show", "--dec", id});
        QVERIFY2(description.contains(QStringLiteral("(ethanolamine)")), qPrintable(description));
        // Overwriting the description with text that lacks the parenthesised name is what brings
        // up the n.o.s. error, even though the technical name was given when the line was added.
        run({"road", "set-line", "--dec", id, "--line", "1", "--description", "UN2920 Corrosive liquids, flammable, n.o.s.  Class 8 (3)  PG II"});
        const CliResult result = admin({"--json", "road", "check", "--dec", id});
        QCOMPARE(result.code, 1);
        // With --json, findings come as objects carrying level, line and message; the test expects
        // the first of them to be this error.
        const QJsonArray findings = QJsonDocument::fromJson(result.out.toUtf8()).object().value("findings").toArray();
        QVERIFY(!findings.isEmpty());
        const QJsonObject first = findings.first().toObject();
        QCOMPARE(first.value("level").toString(), QStringLiteral("error"));
        QCOMPARE(first.value("line").toInt(), 1);
        QVERIFY2(first.value("message").toString().startsWith(QStringLiteral("The entry is n.o.s. and has no technical name")),
                 qPrintable(result.out));
    }

    void checkRefusals()
    {
        // A declaration that does not exist gives exit code 1, while a missing --dec is a usage
        // error with exit code 2.
        QCOMPARE(admin({"road", "check", "--dec", "999999"}).code, 1);
        QCOMPARE(admin({"road", "check"}).code, 2);
        // A declaration needs only a bill number to be created; checking it with no lines is
        // refused and the message comes first on stdout.
        const QString id = run({"road", "new", "--bill-of-lading", "BOL-EMPTY"});
        const CliResult empty = admin({"road", "check", "--dec", id});
        QCOMPARE(empty.code, 1);
        QVERIFY2(empty.out.startsWith(QStringLiteral("error: The declaration has no lines; there is nothing to print.\n")),
                 qPrintable(empty.out));
    }

    void printRefusesAnErrorUnlessForced()
    {
        // The header lacks the emergency contact, so this bill has an error.
        const QString id = billOfLading({"--placarded", "yes"}, {{"1090", "4 drums", "1200 lb"}});
        QTemporaryDir out;
        // Print runs the same check but reports on stderr, names the options that pass the error,
        // and writes no file.
        const CliResult refused = admin({"road", "print", "--dec", id, "--pdf", out.filePath("BOL")});
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("error: There is no 24-hour emergency response telephone number")),
                 qPrintable(refused.err));
        QVERIFY2(refused.err.contains(QStringLiteral("--force yes --reason TEXT")), qPrintable(refused.err));
        QVERIFY(QDir(out.path()).isEmpty());
        // The emergency response forms alone are not checked.
        QCOMPARE(admin({"road", "print", "--dec", id, "--pdf", out.filePath("ERF"), "--only", "erf"}).code, 0);
        // Passing an error needs its reason, which the history keeps with the findings.
        const CliResult noReason = admin({"road", "print", "--dec", id, "--pdf", out.filePath("BOL"), "--force", "yes"});
        // --force yes without --reason is a usage error, exit code 2.
        QCOMPARE(noReason.code, 2);
        QVERIFY2(noReason.err.contains(QStringLiteral("--reason TEXT")), qPrintable(noReason.err));
        // --reason without --force is also a usage error.
        QCOMPARE(admin({"road", "print", "--dec", id, "--pdf", out.filePath("BOL"), "--reason", "x"}).code, 2);
        // With both options the declaration is printed; the PDF name is the --pdf path with " -
        // DEC.pdf" appended.
        const CliResult forced = admin({"road", "print", "--dec", id, "--pdf", out.filePath("BOL"), "--force", "yes",
                                        "--reason", "Number on the driver's sheet"});
        QVERIFY2(forced.code == 0, qPrintable(forced.err));
        QVERIFY(forced.out.contains(QStringLiteral("BOL - DEC.pdf")));
        // The audit history records "print forced" with the reason and, on the indented line below
        // it, the error that was passed.
        const CliResult history = admin({"audit", "--mode", "road", "--dec", id});
        QVERIFY2(history.out.contains(QStringLiteral("print forced  Number on the driver's sheet\n    error: There is no "
                                                     "24-hour emergency response telephone number")),
                 qPrintable(history.out));
    }

    void theRegistrantPrintsBesideTheNumber()
    {
        // The registrant is a header option of its own, stored beside the emergency contact.
        const QString id = billOfLading({"--placarded", "yes", "--emergency-contact", "CHEMTREC 800-424-9300",
                                         "--emergency-registrant", "CCN 998877"},
                                        {{"1090", "4 drums", "1200 lb"}});
        // With a registrant given, check reports nothing about it.
        const CliResult checked = admin({"road", "check", "--dec", id});
        QVERIFY2(!checked.out.contains(QStringLiteral("registrant")), qPrintable(checked.out));
        QTemporaryDir out;
        // --erf no prints only the declaration; simplified() folds the line breaks and spacing in
        // the extracted PDF text so the registrant can be matched on the same line as the number.
        const CliResult printed = admin({"road", "print", "--dec", id, "--pdf", out.filePath("BOL"), "--erf", "no"});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        const QString text = test::pdfText(out.filePath("BOL - DEC.pdf")).simplified();
        QVERIFY2(text.contains(QStringLiteral("CHEMTREC 800-424-9300 Registrant: CCN 998877")), qPrintable(text));
        // Without it the check asks for it.
        run({"road", "edit", "--dec", id, "--emergency-registrant", ""});
        // Clearing the registrant with an empty value brings up the warning.
        QVERIFY(admin({"road", "check", "--dec", id}).out.contains(QStringLiteral("warning: No emergency response registrant")));
    }

    void search()
    {
        // These bill numbers appear nowhere else in the shared installation, so each search below
        // can expect an exact count.
        const QString first = run({"road", "new", "--bill-of-lading", "BOL-SEARCH-1", "--ref", "PO 77", "--ship-date", "2026-03-02"});
        run({"road", "add-dg", "--dec", first, "--un", "1090"});
        const QString second = run({"road", "new", "--bill-of-lading", "BOL-SEARCH-2", "--ship-date", "2026-03-09"});
        run({"road", "add-dg", "--dec", second, "--un", "1789", "--pg", "II"});

        // --text with no --field searches the bill of lading number and ignores case, since the
        // lowercase text finds the uppercase bill.
        const CliResult byBill = admin({"road", "search", "--text", "bol-search-1"});
        QVERIFY2(byBill.code == 0, qPrintable(byBill.err));
        QCOMPARE(byBill.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 1);
        // A text row starts with the ID, bill number, reference and ship date, separated by tabs.
        QVERIFY2(byBill.out.startsWith(first + QStringLiteral("\tBOL-SEARCH-1\tPO 77\t2026-03-02")), qPrintable(byBill.out));

        // --field takes a field's display name; with --json the results come as objects keyed by
        // column name.
        const CliResult byUn = admin({"--json", "road", "search", "--field", "UN Number", "--text", "1789"});
        QVERIFY2(byUn.code == 0, qPrintable(byUn.err));
        const QJsonArray results = QJsonDocument::fromJson(byUn.out.toUtf8()).object().value("results").toArray();
        QCOMPARE(results.size(), 1);
        const QJsonObject found = results.first().toObject();
        QCOMPARE(found.value("ID").toInt(), second.toInt());
        QCOMPARE(found.value("BillOfLadingNo").toString(), QStringLiteral("BOL-SEARCH-2"));
        QCOMPARE(found.value("ShipDate").toString(), QStringLiteral("2026-03-09"));
        // The stored UN number carries the "UN" prefix and padding, hence the trimmed() before
        // comparing.
        QCOMPARE(found.value("Lines").toArray().first().toObject().value("UN_Number").toString().trimmed(),
                 QStringLiteral("UN1789"));

        // The date criterion compares the shipping date.
        const CliResult after = admin({"road", "search", "--date", "2026-03-05", "--when", "after"});
        // The cut-off falls between the two ship dates, so "after" keeps only the later bill.
        QVERIFY2(after.out.contains(QStringLiteral("BOL-SEARCH-2")) && !after.out.contains(QStringLiteral("BOL-SEARCH-1")),
                 qPrintable(after.out));
    }

    // Each row's arguments must end in exit code 2 with the message somewhere on stderr.
    void searchRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Search with no criterion at all is refused, and the message names --text.
        QTest::newRow("no criterion") << QStringList{"road", "search"} << QStringLiteral("--text");
        QTest::newRow("an unknown field") << QStringList{"road", "search", "--field", "Colour", "--text", "red"}
                                          << QStringLiteral("There is no search field Colour");
        // A date not written as YYYY-MM-DD is refused, and the message shows the format.
        QTest::newRow("a bad date") << QStringList{"road", "search", "--date", "3/9/2026"} << QStringLiteral("YYYY-MM-DD");
        // --all does not make up for the text that --field needs.
        QTest::newRow("a field without text") << QStringList{"road", "search", "--field", "PSN", "--all"}
                                              << QStringLiteral("--field goes with --text");
    }

    void searchRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliResult result = admin(arguments);
        QCOMPARE(result.code, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }
};

VANTREL_TEST(TestCliRoadCheck)
#include "tst_cli_road_check.moc"
