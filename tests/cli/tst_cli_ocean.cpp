// The ocean commands of vantrel-cli against a temporary installation with the
// shipped reference data.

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

// Tests the ocean commands end to end against one temporary installation made in initTestCase,
// which also stores a shipper and a consignee company that newDeclaration refers to. Each slot
// makes its own declaration and adds dangerous goods lines with add-dg, or with add-empty and
// set-line. It reads them back through show, which parses ocean show --json into an object whose
// "Lines" array holds one object per line in order. A refusal is checked by its exit code and
// error text, and by comparing the declaration's JSON listing taken before the command with the
// one taken after. as runs a command under any logon and password, admin runs it under ADMIN, and
// oceanEntry finds entry IDs to pass as --dg.
class TestCliOcean : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The company ID printed by company add in initTestCase; every declaration from newDeclaration
    // uses it as the shipper.
    QString m_shipper;
    QString m_consignee;

    CliResult as(const QString& logon, const QString& password, QStringList arguments, const QByteArray& input = {})
    {
        // --data with the shared folder and --user with the logon go ahead of the caller's
        // arguments; the input, when given, goes to runCli along with the password, as user add
        // below uses it.
        arguments = QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), logon} + arguments;
        return test::runCli(arguments, password, input);
    }
    CliResult admin(const QStringList& arguments, const QByteArray& input = {})
    {
        return as(QStringLiteral("ADMIN"), QStringLiteral("shipment"), arguments, input);
    }

    QString newDeclaration()
    {
        // Every declaration gets the same booking number, ship, voyage, port and packer date, so
        // any of them, or a copy, can be checked for these fields.
        const CliResult created = admin({"ocean", "new", "--shipper", m_shipper, "--consignee", m_consignee, "--booking",
                                         "BK-4711", "--ships-name", "MV Baltic Star", "--voyage", "12E",
                                         "--port-of-loading", "Halifax", "--packer-date", "2026-12-01", "--ref", "PO 9"});
        // On failure the error is only logged and an empty ID is returned; callers catch this
        // through id.toInt() > 0 or through a later command failing.
        if (created.code != 0)
            qWarning() << created.err;
        return created.out.trimmed();
    }

    QJsonObject show(const QString& id)
    {
        // An unknown ID or a failed command gives output that does not parse, so the result is an
        // empty object.
        return QJsonDocument::fromJson(admin({"--json", "ocean", "show", "--dec", id}).out.toUtf8()).object();
    }

    // The ID of the ocean entry with that UN number whose name starts with psn.
    QString oceanEntry(const QString& un, const QString& psn)
    {
        // Searches the ocean list by UN number, where one number can match several entries; the
        // first whose PSN starts with psn is taken, so "1263" with "Paint (including" picks the
        // paint entry.
        const QJsonArray found = QJsonDocument::fromJson(admin({"--json", "dg", "search", "--mode", "ocean", "--un", un}).out.toUtf8())
                                     .object()
                                     .value("results")
                                     .toArray();
        for (const QJsonValue& row : found)
            if (row.toObject().value("PSN").toString().startsWith(psn))
                return QString::number(row.toObject().value("ID").toInt());
        // No match gives an empty string.
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The companies stored below are shared; each slot makes its own declarations on top of
        // them.
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        const CliResult shipper = admin({"company", "add", "--name", "Northern Chemicals", "--type", "shipper",
                                         "--address1", "12 Quai Street", "--city", "Montreal", "--country", "Canada"});
        QCOMPARE(shipper.code, 0);
        // company add prints the new company's ID.
        m_shipper = shipper.out.trimmed();
        const CliResult consignee = admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee",
                                           "--city", "Dublin", "--country", "Ireland"});
        QCOMPARE(consignee.code, 0);
        m_consignee = consignee.out.trimmed();
    }

    void declarationWithItsLines()
    {
        const QString id = newDeclaration();
        QVERIFY(id.toInt() > 0);
        // A flammable liquid needs its flash point on add-dg, which prints the new line's number,
        // here 1.
        CliResult added = admin({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-20"});
        QVERIFY2(added.code == 0, qPrintable(added.err));
        QCOMPARE(added.out, QStringLiteral("1\n"));
        // The UN number is accepted with or without the "UN" prefix.
        added = admin({"ocean", "add-dg", "--dec", id, "--un", "UN1092"});
        QCOMPARE(added.out, QStringLiteral("2\n"));
        QCOMPARE(admin({"ocean", "add-empty", "--dec", id}).out, QStringLiteral("3\n"));
        QCOMPARE(admin({"ocean", "add-empty", "--dec", id, "--before", "3"}).out, QStringLiteral("3\n"));
        // --user-detail is appended to the name, so "Acetone" becomes "Acetone 99 %" in PSN_NOS
        // and in the description.
        const CliResult set = admin({"ocean", "set-line", "--dec", id, "--line", "1", "--qty", "4 Boxes", "--flash-point",
                                     "-18", "--gross-weight", "25 kg", "--user-detail", "99 %"});
        QVERIFY2(set.code == 0, qPrintable(set.err));
        QCOMPARE(admin({"ocean", "edit", "--dec", id, "--container-no", "MSCU 1234565"}).code, 0);

        const QJsonObject document = show(id);
        QCOMPARE(document.value("BookingNo").toString(), QStringLiteral("BK-4711"));
        QCOMPARE(document.value("ShipsName").toString(), QStringLiteral("MV Baltic Star"));
        QCOMPARE(document.value("ContainerNo").toString(), QStringLiteral("MSCU 1234565"));
        QVERIFY(document.value("PackerSignedOn").toString().startsWith(QStringLiteral("2026-12-01")));
        // The shipper field holds the company's text with lines separated by CR LF, starting with
        // the name.
        QVERIFY(document.value("Shipper").toString().startsWith(QStringLiteral("Northern Chemicals\r\n")));
        const QJsonArray lines = document.value("Lines").toArray();
        QCOMPARE(lines.size(), 4);
        const QJsonObject acetone = lines[0].toObject();
        // Code columns such as this one are trimmed before comparing.
        QCOMPARE(acetone.value("UN_Number").toString().trimmed(), QStringLiteral("UN1090"));
        QCOMPARE(acetone.value("PSN_NOS").toString(), QStringLiteral("Acetone 99 %"));
        QCOMPARE(acetone.value("DisplayLtdQty").toString(), QString());
        // The description is the quantity line, then the UN number, name, class, packing group and
        // flash point, followed by the degree sign and C. The flash point is the -18 from
        // set-line, not the -20 given to add-dg.
        QCOMPARE(acetone.value("DGDesc").toString(),
                 QStringLiteral("4 Boxes\r\nUN1090,  Acetone 99 %, Class 3, PG II, FP -18") + QChar(0x00B0) + QLatin1Char('C'));
        // The 49 CFR vessel stowage code; no EmS in the public data.
        QCOMPARE(acetone.value("Stowage").toString(), QStringLiteral("B"));
        // For this entry EmS is null, not an empty string.
        QVERIFY(acetone.value("EmS").isNull());
        QCOMPARE(acetone.value("MarPol").toString().trimmed(), QStringLiteral("N"));
        const QJsonObject acrolein = lines[1].toObject();
        QCOMPARE(acrolein.value("ClassSubrisk").toString().trimmed(), QStringLiteral("6.1 (3)"));
        QCOMPARE(acrolein.value("Segregation").toString(), QStringLiteral("25, 40"));
        // Poisonous by inhalation in Hazard Zone A (49 CFR special provision 1).
        QCOMPARE(acrolein.value("DGDesc").toString(),
                 QStringLiteral("\r\nUN1092,  Acrolein, stabilized, Class 6.1 (3), PG I, Poison-Inhalation Hazard Zone A"));
        // The empty line refers to no dangerous goods entry, which reads as 0.
        QCOMPARE(lines[2].toObject().value("DGRegID").toInt(), 0);

        const CliResult text = admin({"ocean", "show", "--dec", id});
        QCOMPARE(text.code, 0);
        QVERIFY(text.out.contains(QStringLiteral("Booking No.: BK-4711\n")));
        // In the text form a line row is tab-separated: the number indented by two spaces, empty
        // columns, the UN number, name, class, packing group, quantity and flash point.
        QVERIFY2(text.out.contains(QStringLiteral("  1\t\t\tUN1090\tAcetone 99 %\t3\tII\t4 Boxes\t-18\t\n")), qPrintable(text.out));
        QVERIFY(text.out.contains(QStringLiteral("    UN1090,  Acetone 99 %, Class 3, PG II, FP -18")));

        // Limited quantity where the data says nothing about it.
        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "2", "--ltd-qty", "yes"}).code, 0);
        const QJsonObject marked = show(id).value("Lines").toArray()[1].toObject();
        QCOMPARE(marked.value("DisplayLtdQty").toString(), QStringLiteral("LTD QTY"));
        QVERIFY(marked.value("DGDesc").toString().endsWith(QStringLiteral(", LIMITED QUANTITY")));
    }

    // The boxes of the multimodal form the declaration feeds: set with
    // ocean new or edit, shown by ocean show, and the cube of a line.
    void theFormsOtherBoxes()
    {
        const QString id = newDeclaration();
        // All these boxes are set in one edit; masses are stored as the text given, commas
        // included.
        const CliResult edited =
            admin({"ocean", "edit", "--dec", id, "--forwarder-ref", "FWD-20931", "--carrier", "Atlantic Container Line",
                   "--sailing-date", "2026-12-16", "--destination", "Rouen, France", "--shipping-marks", "NC/OBL 1-12",
                   "--tare-mass", "2,230", "--total-gross-mass", "7,481.5", "--haulier", "Maritime Haulage", "--vehicle-reg",
                   "NS 4471 TR"});
        QVERIFY2(edited.code == 0, qPrintable(edited.err));
        const QJsonObject document = show(id);
        for (const auto& [column, value] : {std::pair{"ForwarderRef", "FWD-20931"}, std::pair{"Carrier", "Atlantic Container Line"},
                                            std::pair{"Destination", "Rouen, France"}, std::pair{"ShippingMarks", "NC/OBL 1-12"},
                                            std::pair{"TareMass", "2,230"}, std::pair{"TotalGrossMass", "7,481.5"},
                                            std::pair{"HaulierName", "Maritime Haulage"}, std::pair{"VehicleRegNo", "NS 4471 TR"}})
            QCOMPARE(document.value(QLatin1String(column)).toString(), QString::fromUtf8(value));
        // Only the date at the start is compared, since the stored value may carry more after it.
        QVERIFY(document.value("SailingOn").toString().startsWith(QStringLiteral("2026-12-16")));
        const CliResult text = admin({"ocean", "show", "--dec", id});
        for (const char* line : {"Sailing Date: 2026-12-16\n", "Destination: Rouen, France\n", "Carrier: Atlantic Container Line\n",
                                 "Forwarder's Ref.: FWD-20931\n", "Shipping Marks: NC/OBL 1-12\n", "Tare Mass: 2,230\n",
                                 "Total Gross Mass: 7,481.5\n", "Haulier: Maritime Haulage\n", "Vehicle Reg. No.: NS 4471 TR\n"})
            QVERIFY2(text.out.contains(QString::fromUtf8(line)), line);
        // A date not in YYYY-MM-DD form is a usage error, exit 2.
        QCOMPARE(admin({"ocean", "edit", "--dec", id, "--sailing-date", "16.12.2026"}).code, 2);

        QCOMPARE(admin({"ocean", "add-empty", "--dec", id}).code, 0);
        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "1", "--cube", "2.75 m3"}).code, 0);
        QCOMPARE(show(id).value("Lines").toArray()[0].toObject().value("Cube").toString(), QStringLiteral("2.75 m3"));
        // A negative cube is refused and the earlier 2.75 m3 stays.
        const CliResult refused = admin({"ocean", "set-line", "--dec", id, "--line", "1", "--cube", "-1 m3"});
        QVERIFY(refused.code != 0);
        QCOMPARE(show(id).value("Lines").toArray()[0].toObject().value("Cube").toString(), QStringLiteral("2.75 m3"));
    }

    // Each row gives the arguments after "ocean", the expected exit code, and a piece of the error
    // that stderr must contain. Rows with exit 2 are usage errors, such as a missing --confirm or
    // a bad option value; rows with exit 1 are values that the command refuses.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");   // after "ocean"; {dec} stands for a new declaration with acetone
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("flash point no number") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--flash-point", "-18C"}
                                               << 1 << "'-18C' is not a valid number.  Please reenter the flash point";
        QTest::newRow("weight too long") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--net-weight", "1000.00 kg net"}
                                         << 1 << "The net weight takes at most 10 characters";
        QTest::newRow("no such line") << QStringList{"set-line", "--dec", "{dec}", "--line", "7", "--qty", "1 Box"}
                                      << 1 << "has no line 7";
        QTest::newRow("marine pollutant neither yes nor no")
            << QStringList{"add-dg", "--dec", "{dec}", "--un", "1090", "--flash-point", "-20", "--marine-pollutant", "banana"}
            << 2 << "--marine-pollutant takes yes or no.";
        // Values that cannot exist are refused, nothing is stored.
        QTest::newRow("flash point nan") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--flash-point", "nan"}
                                         << 1 << "The flash point \"nan\" is not a finite number.";
        // 1e308 is finite but above the upper bound of 1000.
        QTest::newRow("flash point 1e308") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--flash-point", "1e308"}
                                           << 1 << "The flash point \"1e308\" is above 1000";
        // -273.16 is just under -273.15, absolute zero in degrees Celsius.
        QTest::newRow("flash point of a new line below absolute zero")
            << QStringList{"add-dg", "--dec", "{dec}", "--un", "1090", "--flash-point", "-273.16"} << 1
            << "The flash point \"-273.16\" is below absolute zero (-273.15";
        QTest::newRow("flash point of a new line inf")
            << QStringList{"add-dg", "--dec", "{dec}", "--un", "1090", "--flash-point", "inf"} << 1
            << "The flash point \"inf\" is not a finite number.";
        QTest::newRow("gross weight below zero") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--gross-weight", "-5 kg"}
                                                 << 1 << "The gross weight \"-5 kg\" must be above zero.";
        QTest::newRow("net quantity NaN") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--net-quantity", "NaN L"}
                                          << 1 << "The net quantity \"NaN L\" is not a finite number.";
        QTest::newRow("the goods of a line from the list")
            << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--un", "UN1993"} << 1
            << "come from its dangerous goods entry and cannot be changed";
        // Diesel fuel, Gas oil, Heating oil, light (NA1993 names none of the ocean list's entries).
        QTest::newRow("UN number of several entries") << QStringList{"add-dg", "--dec", "{dec}", "--un", "1202"} << 2
                                                      << "choose one with --dg";
        // {paint} and {nos} are replaced in refusals() by entry IDs looked up with oceanEntry.
        QTest::newRow("several packing groups") << QStringList{"add-dg", "--dec", "{dec}", "--dg", "{paint}"} << 2
                                                << "in packing group I, II, III; give it with --pg";
        // A missing --technical-name is exit 2, while the blank one in the next row reaches the
        // command and gives exit 1.
        QTest::newRow("n.o.s. without its technical name") << QStringList{"add-dg", "--dec", "{dec}", "--dg", "{nos}", "--pg", "II"}
                                                           << 2 << "give it with --technical-name TEXT";
        QTest::newRow("n.o.s. with a blank technical name")
            << QStringList{"add-dg", "--dec", "{dec}", "--dg", "{nos}", "--pg", "II", "--technical-name", " "} << 1
            << "is an n.o.s. entry: a technical name is required";
        QTest::newRow("flammable liquid without its flash point") << QStringList{"add-dg", "--dec", "{dec}", "--un", "1090"}
                                                                  << 2 << "The flash point for UN1090 must be specified.";
        QTest::newRow("flash point of a new line no number")
            << QStringList{"add-dg", "--dec", "{dec}", "--un", "1090", "--flash-point", "minus 20"} << 1
            << "'minus 20' is not a valid number.  Please reenter the flash point";
        QTest::newRow("not in the ocean list") << QStringList{"add-dg", "--dec", "{dec}", "--un", "9999"} << 1
                                               << "The ocean list holds no dangerous good with the UN number 9999.";
        // delete-lines without --confirm is exit 2; delete with --confirm no is exit 1 and keeps
        // the declaration.
        QTest::newRow("delete lines unanswered") << QStringList{"delete-lines", "--dec", "{dec}", "--lines", "1"} << 2
                                                 << "--confirm";
        QTest::newRow("delete answered no") << QStringList{"delete", "--dec", "{dec}", "--confirm", "no"} << 1 << "was not deleted";
        QTest::newRow("misspelt option") << QStringList{"set-line", "--dec", "{dec}", "--line", "1", "--flash-piont", "-18"}
                                         << 2 << "ocean set-line does not know the option --flash-piont";
        QTest::newRow("packer date") << QStringList{"edit", "--dec", "{dec}", "--packer-date", "1.12.2026"} << 2
                                     << "--packer-date takes a date as YYYY-MM-DD.";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString id = newDeclaration();
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-20"}).code, 0);
        // The full JSON listing is kept as text, so any stored change to the declaration or its
        // lines makes it differ.
        const QString before = admin({"--json", "ocean", "show", "--dec", id}).out;
        // The placeholders are replaced inside each argument; rows without them stay as they are.
        arguments.replaceInStrings(QStringLiteral("{dec}"), id);
        // Both lookups run on every row, whether or not the row uses them.
        arguments.replaceInStrings(QStringLiteral("{paint}"), oceanEntry(QStringLiteral("1263"), QStringLiteral("Paint (including")));
        arguments.replaceInStrings(QStringLiteral("{nos}"), oceanEntry(QStringLiteral("1993"), QStringLiteral("Flammable liquids, n.o.s.")));
        const CliResult result = admin(QStringList{"ocean"} + arguments);
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // A refused command changes nothing that is stored.
        QCOMPARE(admin({"--json", "ocean", "show", "--dec", id}).out, before);
    }

    // The shipper answers whether a line is a marine pollutant: on adding it
    // or later; UN3077 and UN3082 always are; a copy keeps the answers.
    void marinePollutantAnswers()
    {
        const QString id = newDeclaration();
        // UN3082 is added with no answer, and the answers checked below show it stored as 1.
        const CliResult hazardous = admin({"ocean", "add-dg", "--dec", id, "--un", "3082", "--technical-name", "cyproconazole"});
        QVERIFY2(hazardous.code == 0, qPrintable(hazardous.err));
        // Acetone with no answer is stored as null, shown as "-".
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-20"}).code, 0);
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-20", "--marine-pollutant", "yes",
                        "--pollutant-component", "xylene"}).code, 0);
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", "1092", "--marine-pollutant", "no"}).code, 0);
        // Joins each line's IsMarPol with spaces, writing "-" for null; the four lines added above
        // give "1 - 1 0".
        const auto answers = [&](const QString& dec) {
            QStringList found;
            for (const QJsonValue& line : show(dec).value("Lines").toArray())
                found << (line.toObject().value("IsMarPol").isNull() ? QStringLiteral("-")
                                                                     : QString::number(line.toObject().value("IsMarPol").toInt()));
            return found.join(QLatin1Char(' '));
        };
        // The public data does not know acetone: its answer is still to come.
        QCOMPARE(answers(id), QStringLiteral("1 - 1 0"));
        const QJsonArray lines = show(id).value("Lines").toArray();
        QVERIFY2(lines[0].toObject().value("DGDesc").toString().contains(QStringLiteral(", MARINE POLLUTANT")),
                 qPrintable(lines[0].toObject().value("DGDesc").toString()));
        QCOMPARE(lines[2].toObject().value("TechnicalName").toString(), QStringLiteral("(xylene)"));

        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "2", "--marine-pollutant", "no"}).code, 0);
        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "4", "--marine-pollutant", "yes"}).code, 0);
        QCOMPARE(answers(id), QStringLiteral("1 0 1 1"));
        const QString before = admin({"--json", "ocean", "show", "--dec", id}).out;
        for (const QStringList& refused :
             {QStringList{"set-line", "--dec", id, "--line", "1", "--marine-pollutant", "no"},
              QStringList{"add-dg", "--dec", id, "--un", "3082", "--technical-name", "cyproconazole", "--marine-pollutant", "no"}}) {
            const CliResult result = admin(QStringList{"ocean"} + refused);
            QCOMPARE(result.code, 1);
            QVERIFY2(result.err.contains(QStringLiteral("UN3082 is always a marine pollutant")), qPrintable(result.err));
        }
        QCOMPARE(admin({"--json", "ocean", "show", "--dec", id}).out, before);

        // clone prints the copy's ID, which must be larger than the original's.
        const QString copy = admin({"ocean", "clone", "--dec", id}).out.trimmed();
        QVERIFY(copy.toInt() > id.toInt());
        QCOMPARE(answers(copy), QStringLiteral("1 0 1 1"));
    }

    // A row added empty is typed from the command line as in the window: its
    // goods and its fields in one command, refused whole when one is wrong.
    void anEmptyRowIsTypedIn()
    {
        const QString id = newDeclaration();
        // A new declaration has no lines, so add-empty prints 1.
        QCOMPARE(admin({"ocean", "add-empty", "--dec", id}).out, QStringLiteral("1\n"));
        const QString before = admin({"--json", "ocean", "show", "--dec", id}).out;
        // The UN number and name are valid but the weight is not; the whole command is refused, so
        // the goods are not stored either.
        const CliResult refused = admin({"ocean", "set-line", "--dec", id, "--line", "1", "--un", "UN1993", "--psn",
                                         "Flammable liquid, n.o.s.", "--gross-weight", "-5 kg"});
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("The gross weight \"-5 kg\" must be above zero.")), qPrintable(refused.err));
        QCOMPARE(admin({"--json", "ocean", "show", "--dec", id}).out, before);

        // Goods, class, packing group given in lowercase, technical name, quantity and weight all
        // go in one set-line.
        const CliResult typed = admin({"ocean", "set-line", "--dec", id, "--line", "1", "--un", "UN3082", "--psn",
                                       "Environmentally hazardous substance, liquid, n.o.s.", "--class", "9", "--pg", "iii",
                                       "--technical-name", "cyproconazole", "--qty", "4 Drums", "--gross-weight", "250 kg"});
        QVERIFY2(typed.code == 0, qPrintable(typed.err));
        const QJsonObject line = show(id).value("Lines").toArray()[0].toObject();
        // A typed row refers to no list entry, so DGRegID stays 0.
        QCOMPARE(line.value("DGRegID").toInt(), 0);
        QCOMPARE(line.value("UN_Number").toString().trimmed(), QStringLiteral("UN3082"));
        QCOMPARE(line.value("PSN").toString(), QStringLiteral("Environmentally hazardous substance, liquid, n.o.s."));
        QCOMPARE(line.value("ClassSubrisk").toString().trimmed(), QStringLiteral("9"));
        QCOMPARE(line.value("PackingGroup").toString().trimmed(), QStringLiteral("III"));
        QCOMPARE(line.value("GrossWeight").toString().trimmed(), QStringLiteral("250 kg"));
        // UN3082 is marked a marine pollutant even though no --marine-pollutant was given.
        QCOMPARE(line.value("IsMarPol").toInt(), 1);
        QCOMPARE(line.value("DGDesc").toString(),
                 QStringLiteral("4 Drums\r\nUN3082,  Environmentally hazardous substance, liquid, n.o.s. (cyproconazole), "
                                "Class 9, PG III, MARINE POLLUTANT"));
    }

    void packingGroupAndTechnicalName()
    {
        const QString id = newDeclaration();
        // The paint entry lists several packing groups, so --pg picks one ("iii" is stored as
        // "III"), and --psn "Paint" replaces the printed name.
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--dg", oceanEntry(QStringLiteral("1263"), QStringLiteral("Paint (including")),
                        "--pg", "iii", "--flash-point", "21", "--psn", "Paint"}).code, 0);
        // For the n.o.s. entry, --technical-name xylene is stored as "(xylene)" and appended to
        // PSN_NOS.
        const CliResult nos = admin({"ocean", "add-dg", "--dec", id, "--dg",
                                     oceanEntry(QStringLiteral("1993"), QStringLiteral("Flammable liquids, n.o.s.")), "--pg",
                                     "II", "--technical-name", "xylene", "--flash-point", "27"});
        QVERIFY2(nos.code == 0, qPrintable(nos.err));
        const QJsonArray lines = show(id).value("Lines").toArray();
        QCOMPARE(lines[0].toObject().value("PackingGroup").toString(), QStringLiteral("III"));
        QCOMPARE(lines[0].toObject().value("PSN").toString(), QStringLiteral("Paint"));
        QCOMPARE(lines[1].toObject().value("TechnicalName").toString(), QStringLiteral("(xylene)"));
        QCOMPARE(lines[1].toObject().value("PSN_NOS").toString(), QStringLiteral("Flammable liquids, n.o.s. (xylene)"));
    }

    void cloneAndDelete()
    {
        const QString id = newDeclaration();
        for (const char* un : {"1090", "1092", "1090"})
            QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", un, "--flash-point", "-20"}).code, 0);
        // The corrosive question's answers go with the copy.
        test::execOnCustomer(m_dir.path(), QStringLiteral("UPDATE ShipDecIMO_Detail SET CorrosiveType = 'ACID', "
                                                          "AcidSegText = 'Away from bases' WHERE ShipDecIMO_ID = ?"),
                             {id.toInt()});
        const CliResult cloned = admin({"ocean", "clone", "--dec", id});
        QVERIFY2(cloned.code == 0, qPrintable(cloned.err));
        const QString copy = cloned.out.trimmed();
        QVERIFY(copy.toInt() > id.toInt());
        const QJsonObject document = show(copy);
        // The copy's booking number is replaced by text naming the logon that cloned it and its
        // reference is left empty or null, while the ship's name is copied.
        QCOMPARE(document.value("BookingNo").toString(), QStringLiteral("CLONED BY ADMIN"));
        QVERIFY(document.value("RefNumber").isNull() || document.value("RefNumber").toString().isEmpty());
        QCOMPARE(document.value("ShipsName").toString(), QStringLiteral("MV Baltic Star"));
        const QJsonArray lines = document.value("Lines").toArray();
        QCOMPARE(lines.size(), 3);
        const QStringList order{"UN1090", "UN1092", "UN1090"};
        for (int i = 0; i < 3; ++i) {
            const QJsonObject line = lines[i].toObject();
            // The lines keep their order, with SortOrder 1 to 3.
            QCOMPARE(line.value("SortOrder").toInt(), i + 1);
            QCOMPARE(line.value("UN_Number").toString().trimmed(), order[i]);
            QCOMPARE(line.value("CorrosiveType").toString().trimmed(), QStringLiteral("ACID"));
            QCOMPARE(line.value("AcidSegText").toString(), QStringLiteral("Away from bases"));
        }
        // The original keeps its answers.
        QCOMPARE(show(id).value("Lines").toArray()[0].toObject().value("CorrosiveType").toString(), QStringLiteral("ACID"));

        // delete-lines prints each deleted line number on its own line.
        const CliResult deletedLines = admin({"ocean", "delete-lines", "--dec", copy, "--lines", "1,3", "--confirm", "yes"});
        QCOMPARE(deletedLines.out, QStringLiteral("1\n3\n"));
        QCOMPARE(show(copy).value("Lines").toArray().size(), 1);
        // delete prints the deleted ID.
        QCOMPARE(admin({"ocean", "delete", "--dec", copy, "--confirm", "yes"}).out, copy + QLatin1Char('\n'));
        const CliResult gone = admin({"ocean", "show", "--dec", copy});
        QCOMPARE(gone.code, 1);
        QVERIFY(gone.err.contains(QStringLiteral("There is no ocean shipper's declaration with the ID ") + copy));
        // Deleting the copy leaves the original's three lines.
        QCOMPARE(show(id).value("Lines").toArray().size(), 3);
    }

    void rightsAreChecked()
    {
        const QString id = newDeclaration();
        // The input line is the new user's password; each user gets its own role.
        QCOMPARE(admin({"user", "add", "reader", "--role", "Read Only"}, "reader-harbour-pw\n").code, 0);
        QCOMPARE(admin({"user", "add", "airclerk", "--role", "Air Shipper"}, "airclerk-harbour-pw\n").code, 0);
        test::markUserPasswordChanged(m_dir.path(), QStringLiteral("reader"));
        test::markUserPasswordChanged(m_dir.path(), QStringLiteral("airclerk"));
        // Read Only may show (exit 0) but may not add a line or make a declaration (exit 3); Air
        // Shipper may not even show an ocean declaration.
        QCOMPARE(as(QStringLiteral("reader"), QStringLiteral("reader-harbour-pw"), {"ocean", "show", "--dec", id}).code, 0);
        QCOMPARE(as(QStringLiteral("reader"), QStringLiteral("reader-harbour-pw"), {"ocean", "add-empty", "--dec", id}).code, 3);
        QCOMPARE(as(QStringLiteral("reader"), QStringLiteral("reader-harbour-pw"), {"ocean", "new"}).code, 3);
        QCOMPARE(as(QStringLiteral("airclerk"), QStringLiteral("airclerk-harbour-pw"), {"ocean", "show", "--dec", id}).code, 3);
        // The refused add-empty stored no line.
        QCOMPARE(show(id).value("Lines").toArray().size(), 0);
    }

    // The multimodal form through the command line, read back from its PDF.
    void printedFormAndLabels()
    {
        const QString id = newDeclaration();
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-20"}).code, 0);
        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "1", "--qty", "4 Boxes", "--flash-point", "-18",
                        "--gross-weight", "25 kg", "--net-weight", "20 kg", "--net-quantity", "24 L"})
                     .code,
                 0);
        // labels --json gives an Items array, here with one item whose text starts with the name,
        // then #13#10, then the UN number.
        const QJsonObject labels = QJsonDocument::fromJson(admin({"--json", "ocean", "labels", "--dec", id}).out.toUtf8()).object();
        QCOMPARE(labels.value("Items").toArray().size(), 1);
        QVERIFY(labels.value("Items").toArray()[0].toObject().value("Text").toString().startsWith(QStringLiteral("Acetone#13#10UN1090")));
        QTemporaryDir out;
        // Not signed: the question about the missing signatory is an option.
        QCOMPARE(admin({"ocean", "print", "--dec", id, "--pdf", out.filePath("Dec")}).code, 2);
        const CliResult printed =
            admin({"ocean", "print", "--dec", id, "--pdf", out.filePath("Dec"), "--missing-signatory", "yes", "--erf", "no"});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        // print lists each PDF it wrote, one per line; here there is exactly one.
        const QStringList files = printed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(files.size(), 1);
        // simplified() collapses whitespace, so phrases broken across lines in the PDF text still
        // match.
        const QString text = test::pdfText(files.first()).simplified();
        for (const char* words : {"MULTIMODAL DANGEROUS GOODS FORM", "BK-4711", "MV Baltic Star, 12E", "Halifax",
                                  "UN1090, Acetone, Class 3, PG II, FP -18", "G. W. 25 kg", "N. W. 20 kg", "N. Q. 24 L",
                                  "DANGEROUS GOODS DECLARATION", "CONTAINER / VEHICLE PACKING CERTIFICATE"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);

        // Signed, the question about the missing signatory does not come up,
        // yet its answer must still be yes or no: nothing is printed.
        QCOMPARE(admin({"ocean", "sign", "--dec", id, "--company", "Northern Chemicals"}).code, 0);
        QTemporaryDir again;
        // After signing, an answer that is neither yes nor no is still refused with exit 2, and
        // the folder stays empty.
        const CliResult banana = admin({"ocean", "print", "--dec", id, "--pdf", again.filePath("Dec"), "--missing-signatory",
                                        "banana", "--erf", "no"});
        QCOMPARE(banana.code, 2);
        QVERIFY2(banana.err.contains(QStringLiteral("--missing-signatory takes yes or no.")), qPrintable(banana.err));
        QVERIFY(QDir(again.path()).isEmpty());
    }

    // The name to print where the table text offers a choice: --psn, or the
    // choices named and nothing stored; changed later with set-line --psn.
    // Chlorine prints its inhalation hazard wording and zone.
    void namesChosenFromTheTableText()
    {
        const QString id = newDeclaration();
        // Isopropanol's entry offers several names in its table text; without --psn, add-dg exits
        // 1, quotes the choices and stores nothing.
        const CliResult none = admin({"ocean", "add-dg", "--dec", id, "--un", "1219", "--flash-point", "12",
                                      "--marine-pollutant", "no"});
        QCOMPARE(none.code, 1);
        QVERIFY2(none.err.contains(QStringLiteral("\"Isopropanol\", \"Isopropyl alcohol\"")), qPrintable(none.err));
        QVERIFY(none.err.contains(QStringLiteral("--psn TEXT")));
        QCOMPARE(show(id).value("Lines").toArray().size(), 0);
        const CliResult chosen = admin({"ocean", "add-dg", "--dec", id, "--un", "1219", "--flash-point", "12",
                                        "--marine-pollutant", "no", "--psn", "Isopropyl alcohol"});
        QVERIFY2(chosen.code == 0, qPrintable(chosen.err));
        // Chlorine is added with no flash point and succeeds.
        QCOMPARE(admin({"ocean", "add-dg", "--dec", id, "--un", "1017", "--marine-pollutant", "no"}).code, 0);

        // set-line --psn may switch to another name from the table text, but not to a name outside
        // it.
        QCOMPARE(admin({"ocean", "set-line", "--dec", id, "--line", "1", "--psn", "Isopropanol"}).code, 0);
        const CliResult other = admin({"ocean", "set-line", "--dec", id, "--line", "1", "--psn", "Ethanol"});
        QCOMPARE(other.code, 1);
        QVERIFY2(other.err.contains(QStringLiteral("\"Ethanol\" is not in the table text")), qPrintable(other.err));
        const QJsonArray lines = show(id).value("Lines").toArray();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].toObject().value("PSN").toString(), QStringLiteral("Isopropanol"));
        QCOMPARE(lines[0].toObject().value("DGDesc").toString(), QStringLiteral("\r\nUN1219,  Isopropanol, Class 3, PG II, FP 12")
                                                                     + QChar(0x00B0) + QLatin1Char('C'));
        // Chlorine's description carries its subsidiary classes and inhalation hazard zone, and no
        // flash point.
        QCOMPARE(lines[1].toObject().value("DGDesc").toString(),
                 QStringLiteral("\r\nUN1017,  Chlorine, Class 2.3 (5.1, 8), Poison-Inhalation Hazard Zone B"));
    }
};

VANTREL_TEST(TestCliOcean)
#include "tst_cli_ocean.moc"
