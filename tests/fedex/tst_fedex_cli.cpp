// vantrel-cli fedex start|set|show|print: the waybill of an air declaration
// filled, shown and printed from the command line through the wizard's rules.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

// Named, not anonymous: the test class's lambdas capture it.
namespace fedex_cli_test {

// An installation with an air declaration (shipper, consignee, waybill and reference).
struct CliWaybill {
    // The installation every command runs in. run returns a command's output as text. admin
    // returns a CliResult with its exit code, out and err.
    AdminInstallation admin;
    // The identifier that air new prints. fedex start prints the same identifier back, and
    // --waybill takes it, so it also names the waybill.
    QString dec;

    // Adds a shipper and a consignee company, then creates an air declaration between them with
    // the given air waybill number and reference PO-9. The company identifiers are taken from the
    // add commands' output. Returns false if the installation fails to start or air new prints
    // nothing, so each test stops at QVERIFY(w.init()).
    bool init(const QString& waybill = QStringLiteral("014-12345675"))
    {
        if (!admin.init())
            return false;
        const QString shipper = admin.run({"company", "add", "--name", "Acme Chemicals", "--city", "Toronto"});
        const QString consignee = admin.run({"company", "add", "--name", "Dublin Labs", "--city", "Dublin", "--country",
                                             "Ireland", "--type", "consignee"});
        dec = admin.run({"air", "new", "--shipper", shipper, "--consignee", consignee, "--waybill", waybill, "--ref", "PO-9"});
        return !dec.isEmpty();
    }
    QJsonObject show()
    {
        // Reads the waybill through the global --json option. Output that does not parse gives an
        // empty object, which later comparisons catch.
        return QJsonDocument::fromJson(admin.run({"--json", "fedex", "show", "--waybill", dec}).toUtf8()).object();
    }
};

} // namespace fedex_cli_test

using fedex_cli_test::CliWaybill;

class TestFedExCli : public QObject {
    Q_OBJECT

private slots:
    // Fills an international waybill field by field, then reads back the stored result: the summed
    // total, the tick boxes, a value cut to its length, a party copied from the register and the
    // six commodity lines.
    void fillAndShowAnInternationalWaybill()
    {
        CliWaybill w;
        QVERIFY(w.init());
        QCOMPARE(w.admin.run({"fedex", "start", "--dec", w.dec, "--form", "international"}), w.dec);
        QCOMPARE(w.admin.admin({"fedex", "set", "--waybill", w.dec, "--line", "1", "--field", "ValueForCustoms", "--value", "10.5"}).code, 0);
        QCOMPARE(w.admin.admin({"fedex", "set", "--waybill", w.dec, "--line", "2", "--field", "ValueForCustoms", "--value", "2"}).code, 0);
        // "yes" ticks the box, which shows as 1. The other service box, FedExIntlPriority, stays
        // at 0.
        QCOMPARE(w.admin.admin({"fedex", "set", "--waybill", w.dec, "--field", "FedExIntlEconomy", "--value", "yes"}).code, 0);
        // A 60-character broker address is not refused: the set exits with 0, stores the value cut
        // to 54 characters, and says so on stderr as a warning.
        const CliResult cut = w.admin.admin({"fedex", "set", "--waybill", w.dec, "--field", "BrokerAddress", "--value", QString(60, 'a')});
        QCOMPARE(cut.code, 0);
        QVERIFY(cut.err.startsWith(QStringLiteral("warning: ")));
        const QJsonObject waybill = w.show();
        QCOMPARE(waybill.value("TotalDeclaredValue").toString(), QStringLiteral("12.50"));
        QCOMPARE(waybill.value("FedExIntlEconomy").toInt(), 1);
        QCOMPARE(waybill.value("FedExIntlPriority").toInt(), 0);
        QCOMPARE(waybill.value("BrokerAddress").toString().size(), 54);
        // The consignee company was not set through fedex; it comes from the register company the
        // declaration was created with.
        QCOMPARE(waybill.value("ConsigneeCompany").toString(), QStringLiteral("Dublin Labs"));
        QCOMPARE(waybill.value("Lines").toArray().size(), 6);
    }

    // Exit code 2 marks a command line the tool cannot accept as written: an unknown option, a
    // field that does not exist, a tick box given other than yes or no, no output chosen,
    // --outline with a printer, or an unknown form. Exit code 1 marks a well-formed request that a
    // waybill rule refuses. The message is a piece of the text stderr must contain.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"fedex", "show", "--waybill", "DEC", "--colour", "red"} << 2 << "--colour";
        QTest::newRow("no such field") << QStringList{"fedex", "set", "--waybill", "DEC", "--field", "Nope", "--value", "1"} << 2
                                       << "no field Nope";
        QTest::newRow("tick box takes yes or no") << QStringList{"fedex", "set", "--waybill", "DEC", "--field", "SH_CAO", "--value", "maybe"}
                                                  << 2 << "yes or no";
        // The options are all valid, but the other-description text needs its SH_Other box ticked.
        // That makes it a rule refusal with code 1, not a usage error.
        QTest::newRow("other text without its box")
            << QStringList{"fedex", "set", "--waybill", "DEC", "--field", "SH_OtherDesc", "--value", "Fragile"} << 1 << "SH_Other";
        QTest::newRow("pdf or printer") << QStringList{"fedex", "print", "--waybill", "DEC"} << 2 << "--pdf";
        QTest::newRow("outline on the form") << QStringList{"fedex", "print", "--waybill", "DEC", "--printer", "x", "--outline", "yes"}
                                             << 2 << "--outline";
        QTest::newRow("bad form") << QStringList{"fedex", "start", "--dec", "DEC", "--form", "local"} << 2 << "--form";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        CliWaybill w;
        QVERIFY(w.init());
        // Every row runs against a freshly started domestic waybill.
        QCOMPARE(w.admin.run({"fedex", "start", "--dec", w.dec, "--form", "domestic"}), w.dec);
        // The declaration's identifier exists only after init, so it is written into the row's
        // arguments here.
        arguments.replaceInStrings(QStringLiteral("DEC"), w.dec);
        const CliResult result = w.admin.admin(arguments);
        QCOMPARE(result.code, code);
        // On failure the whole of stderr is shown, which makes a changed message easy to see.
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    }

    // A set that is refused stores nothing of what it was given: not the
    // line, not the sum, not the settings that came with it.
    void aRefusedSetStoresNothing_data()
    {
        // Each row is appended to "fedex set --waybill <dec>" and must fail as a whole. A valid
        // part that came with a refused part, such as a setting, must not be stored either.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("line value the declared value cannot hold")
            << QStringList{"--line", "1", "--field", "ValueForCustoms", "--value", "2147483648"};
        // Twenty-one characters; waybill numbers are limited to 20, as
        // tooLongWaybillNumberIsRefused shows. The block-shipper-address domain setting given with
        // it must stay as it was.
        QTest::newRow("shipper address setting with a refused field")
            << QStringList{"--field", "WaybillNo", "--value", QString(21, '9'), "--block-shipper-address", "yes"};
        QTest::newRow("currency with a refused field")
            << QStringList{"--field", "WaybillNo", "--value", QString(21, '9'), "--currency-country", "Canada"};
        // The AuthID value is acceptable by itself. The country has no currency, so the field is
        // not stored either.
        QTest::newRow("field with a country without a currency")
            << QStringList{"--field", "AuthID", "--value", "A-1", "--currency-country", "Atlantis"};
    }
    void aRefusedSetStoresNothing()
    {
        QFETCH(QStringList, arguments);
        CliWaybill w;
        QVERIFY(w.init());
        QCOMPARE(w.admin.run({"fedex", "start", "--dec", w.dec, "--form", "international"}), w.dec);
        QCOMPARE(w.admin.admin({"fedex", "set", "--waybill", w.dec, "--line", "2", "--field", "ValueForCustoms", "--value", "5"}).code, 0);
        const QJsonObject before = w.show();
        // One domain setting and one user setting, the ones the set options write. Both are read
        // through the CLI before and after the refused set.
        const QStringList settings{"FedEx International Block Shipper Address", "FedEx Last Country Currency Chosen"};
        const auto settingValues = [&] {
            return QStringList{w.admin.run({"setting", "get", "--domain", settings[0]}),
                               w.admin.run({"setting", "get", "--user", settings[1]})};
        };
        const QStringList settingsBefore = settingValues();
        const CliResult result = w.admin.admin(QStringList{"fedex", "set", "--waybill", w.dec} + arguments);
        // A rule refusal exits with 1, and its message on stderr starts with "error: ", unlike the
        // "warning: " of a value that was cut.
        QCOMPARE(result.code, 1);
        QVERIFY(result.err.startsWith(QStringLiteral("error: ")));
        // The whole JSON object is compared, so any stored field, line or total that changed fails
        // the test.
        QCOMPARE(w.show(), before);
        QCOMPARE(before.value("TotalDeclaredValue").toString(), QStringLiteral("5.00"));
        QCOMPARE(settingValues(), settingsBefore);
        // The refused waybill number must not reach the declaration either; air show would print
        // it if it had.
        QCOMPARE(w.admin.run({"air", "show", "--dec", w.dec}).contains(QString(21, '9')), false);
    }

    // A Read Only user prints the waybill as he prints every declaration,
    // and changes nothing of it; an air shipper prints it and records its number.
    void readOnlyUsersPrintTheWaybill()
    {
        CliWaybill w;
        QVERIFY(w.init());
        QCOMPARE(w.admin.run({"fedex", "start", "--dec", w.dec, "--form", "domestic"}), w.dec);
        // The admin adds a user with the Read Only role and the password the reader then signs on
        // with. Exit code 0 means the user was created.
        QCOMPARE(runCli({"--data", w.admin.path(), "--user", "ADMIN", "user", "add", "reader", "--role", "Read Only"},
                        QStringLiteral("shipment"), "reader-harbour-pw\n")
                     .code,
                 0);
        markUserPasswordChanged(w.admin.path(), QStringLiteral("reader"));
        // Runs a command as that reader against the same installation.
        const auto reader = [&w](const QStringList& arguments) {
            return runCli(QStringList{"--data", w.admin.path(), "--user", "reader"} + arguments, QStringLiteral("reader-harbour-pw"));
        };
        const QJsonObject before = w.show();
        const QString pdf = w.admin.path() + QStringLiteral("/read.pdf");
        // A print without --waybill-no changes nothing stored, so a Read Only user may run it. It
        // must succeed and put the consignee on the PDF.
        const CliResult printed = reader({"fedex", "print", "--waybill", w.dec, "--pdf", pdf, "--tsca", "no", "--left-margin", "0.3"});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Dublin Labs")));
        QCOMPARE(reader({"fedex", "show", "--waybill", w.dec}).code, 0);
        // Changing the waybill keeps needing the right to change declarations.
        QCOMPARE(reader({"fedex", "print", "--waybill", w.dec, "--pdf", pdf, "--overwrite", "yes", "--tsca", "no",
                         "--waybill-no", "7946 0001"}).code,
                 3);
        QCOMPARE(reader({"fedex", "set", "--waybill", w.dec, "--field", "SH_CAO", "--value", "yes"}).code, 3);
        QCOMPARE(reader({"fedex", "start", "--dec", w.dec, "--form", "domestic"}).code, 3);
        // Nothing of the waybill or of the form's settings was stored by the reader.
        QCOMPARE(w.show(), before);
        // The reader's --left-margin 0.3 was not saved. printWritesTheFormPdf shows that a print
        // by a user with full rights does save it.
        QCOMPARE(w.admin.run({"setting", "get", "--domain", "FedEx Domestic Printer Left Margin"}), QString());
        // The air shipper's print records the number.
        const CliResult recorded = w.admin.admin({"fedex", "print", "--waybill", w.dec, "--pdf", pdf, "--overwrite", "yes",
                                                  "--tsca", "no", "--waybill-no", "7946 0001"});
        QVERIFY2(recorded.code == 0, qPrintable(recorded.err));
        // The number given on the admin's print is stored in place of the one the waybill started
        // with.
        QCOMPARE(w.show().value("WaybillNo").toString(), QStringLiteral("7946 0001"));
    }

    // air new accepts a 23-character air waybill number, but fedex start refuses to build a
    // waybill from it.
    void tooLongWaybillNumberIsRefused()
    {
        CliWaybill w;
        QVERIFY(w.init(QStringLiteral("014-1234567890123456789")));
        const CliResult result = w.admin.admin({"fedex", "start", "--dec", w.dec, "--form", "domestic"});
        QCOMPARE(result.code, 1);
        // The message breaks its line before "exceed", with either a CRLF or an LF line ending,
        // and the test accepts both.
        QVERIFY(result.err.contains(QStringLiteral("cannot\r\nexceed 20 characters")) || result.err.contains(QStringLiteral("cannot\nexceed 20 characters")));
        // The refused start left no waybill behind, so show fails with code 1.
        QCOMPARE(w.admin.admin({"fedex", "show", "--waybill", w.dec}).code, 1);
    }

    // With the shipper address blocked, the shipper's name (Acme) and city (Toronto) are left off
    // the printed domestic form. The consignee and the reference still print.
    void blockedShipperIsLeftOffTheDomesticForm()
    {
        CliWaybill w;
        QVERIFY(w.init());
        QCOMPARE(w.admin.run({"fedex", "start", "--dec", w.dec, "--form", "domestic"}), w.dec);
        // A set may carry only a setting option and no --field.
        QCOMPARE(w.admin.admin({"fedex", "set", "--waybill", w.dec, "--block-shipper-address", "yes"}).code, 0);
        const QString pdf = w.admin.path() + QStringLiteral("/blocked.pdf");
        QCOMPARE(w.admin.admin({"fedex", "print", "--waybill", w.dec, "--pdf", pdf, "--outline", "no", "--tsca", "no"}).code, 0);
        const QString text = pdfText(pdf);
        QVERIFY2(!text.contains(QStringLiteral("Acme")) && !text.contains(QStringLiteral("Toronto")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Dublin Labs")) && text.contains(QStringLiteral("PO-9")), qPrintable(text));
    }

    // Prints to a PDF with a negative left margin, which is accepted. The path of the PDF is the
    // only thing written to stdout.
    void printWritesTheFormPdf()
    {
        CliWaybill w;
        QVERIFY(w.init());
        QCOMPARE(w.admin.run({"fedex", "start", "--dec", w.dec, "--form", "domestic"}), w.dec);
        QCOMPARE(w.admin.admin({"fedex", "set", "--waybill", w.dec, "--field", "Freight", "--value", "41.10"}).code, 0);
        const QString pdf = w.admin.path() + QStringLiteral("/waybill.pdf");
        // No --tsca option is given, so whether the TSCA declaration prints is decided by whether
        // the waybill is signed.
        const CliResult result = w.admin.admin({"fedex", "print", "--waybill", w.dec, "--pdf", pdf, "--left-margin", "-0.25"});
        QCOMPARE(result.code, 0);
        QCOMPARE(result.out.trimmed(), pdf);
        // Not signed: the TSCA declaration is left out, and the user is told why.
        QVERIFY(result.err.contains(QStringLiteral("info: The Shipper's Declaration has not been signed.")));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("41.10")));
        QVERIFY(text.contains(QStringLiteral("Dublin Labs")));
        // The print recorded the number the print page filled in.
        QCOMPARE(w.show().value("WaybillNo").toString(), QStringLiteral("014-12345675"));
        // The left margin of the print is saved as a domain setting, the one a Read Only print
        // must not write.
        QCOMPARE(w.admin.run({"setting", "get", "--domain", "FedEx Domestic Printer Left Margin"}), QStringLiteral("-0.25"));
    }

    // The command line refuses a value its box on the form cannot hold, and
    // says what fits; a print warns of characters no installed font has and
    // prints the rest.
    void valuesAreHeldToTheirBoxes()
    {
        CliWaybill w;
        QVERIFY(w.init());
        QCOMPARE(w.admin.run({"fedex", "start", "--dec", w.dec, "--form", "international"}), w.dec);
        // The region is measured against its box on the international form. The refusal gives the
        // field's label and column, and says how much of the value fits.
        const CliResult refused = w.admin.admin({"fedex", "set", "--waybill", w.dec, "--field", "ConsigneeRegion", "--value",
                                                 "Provence-Alpes-Côte d'Azur, région Sud, France"});
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("State/Province (ConsigneeRegion) does not fit its box"))
                     && refused.err.contains(QStringLiteral("is the most that fits")),
                 qPrintable(refused.err));
        // Nothing of the refused region was stored, not even the part that fits.
        QVERIFY(w.show().value("ConsigneeRegion").toString().isEmpty());
        const CliResult code = w.admin.admin({"fedex", "set", "--waybill", w.dec, "--line", "3", "--field", "HarmonizedCode",
                                              "--value", "3814.00.5090.1234.5678.90"});
        QCOMPARE(code.code, 1);
        QVERIFY2(code.err.contains(QStringLiteral("Harmonized Code (HarmonizedCode)")), qPrintable(code.err));

        // U+10600 has no installed font, while the Japanese name does. The set accepts the name,
        // because coverage is checked only when printing.
        const QString name = QStringLiteral("Labs ") + QString::fromUcs4(U"\U00010600") + QStringLiteral(" 山田");
        QCOMPARE(w.admin.admin({"fedex", "set", "--waybill", w.dec, "--field", "ConsigneeName", "--value", name}).code, 0);
        const QString pdf = w.admin.path() + QStringLiteral("/waybill.pdf");
        const CliResult printed = w.admin.admin({"fedex", "print", "--waybill", w.dec, "--pdf", pdf, "--tsca", "no"});
        QCOMPARE(printed.code, 0);
        // The print still succeeds, and warns on stderr naming the uncovered code point.
        QVERIFY2(printed.err.contains(QStringLiteral("warning: No installed font prints these characters"))
                     && printed.err.contains(QStringLiteral("U+10600")),
                 qPrintable(printed.err));
        // The rest of the name, including the Japanese characters, still reaches the PDF.
        QVERIFY(pdfText(pdf).contains(QStringLiteral("山田")));
    }
};

VANTREL_TEST(TestFedExCli)
#include "tst_fedex_cli.moc"
