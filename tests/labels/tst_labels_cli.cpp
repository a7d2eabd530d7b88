// labels print: the automatic runs of a real air declaration, with an
// all-packed-in-one package and an overpack made by the air commands,
// printed as PNG files and on the label printer's CUPS queue.

#include "cli_runner.h"
#include "test_registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

namespace {

// The job texts and the first field texts of a PNG folder's index.
QStringList indexRows(const QString& folder, int cells = 3)
{
    // The folder's labels.txt is the index; when it can't be opened the result is an empty list,
    // so the comparisons fail instead of crashing.
    QFile index(QDir(folder).filePath(QStringLiteral("labels.txt")));
    if (!index.open(QIODevice::ReadOnly))
        return {};
    QStringList rows;
    // The first two tab cells of each row are skipped and cells − 2 are kept from the third on.
    // The default 3 keeps only the job text; 4 keeps the job plus its first field text, joined by
    // a tab.
    for (const QString& row : QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts))
        rows << row.split('\t').mid(2, cells - 2).join('\t');
    return rows;
}

// The words of each page of a PDF file with their boxes (pdftotext -bbox), in points.
struct PdfWord {
    // The word as pdftotext prints it between the tags, unescaped.
    QString text;
    // Built from (xMin, yMin) to (xMax, yMax), so top() is yMin and bottom() is yMax; the checks
    // below treat y as growing downward.
    QRectF box;
};
// Runs pdftotext with -bbox and "-" so the XHTML goes to standard output. If it does not finish
// within 30 s, an empty list is returned.
QList<QList<PdfWord>> pdfWords(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    QList<QList<PdfWord>> pages;
    // A single pattern matches either a page start or a word; each page start opens a new list,
    // and every word goes into the latest page.
    static const QRegularExpression word(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromUtf8(process.readAllStandardOutput()))) {
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.append(QList<PdfWord>{});
            continue;
        }
        const QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
        // Capture 5 is the text between the tags; captures 1 to 4 are the corners read above.
        pages.last().append({match.captured(5), QRectF(from, to)});
    }
    return pages;
}

// The match is exact and case sensitive on whole words, so "Gasoline," would not count as
// "Gasoline".
QList<PdfWord> wordsNamed(const QList<PdfWord>& page, const QString& text)
{
    QList<PdfWord> found;
    for (const PdfWord& word : page)
        if (word.text == text)
            found << word;
    return found;
}

} // namespace

// All slots share one temporary data folder and the air declaration m_air built in initTestCase;
// the later slots print labels for it in several ways.
class TestLabelsCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_air;

    // Every command runs against the temporary data folder as ADMIN, with the given arguments
    // after those options.
    CliResult admin(const QStringList& arguments)
    {
        return test::runCli(QStringList{"--data", m_dir.path(), "--user", "ADMIN"} + arguments, QStringLiteral("shipment"));
    }

    // Returns true on exit code 0; otherwise it logs the command and its stderr so a failed setup
    // step shows why.
    bool ok(const QStringList& arguments)
    {
        const CliResult result = admin(arguments);
        if (result.code != 0)
            qWarning("%s: %s", qPrintable(arguments.join(' ')), qPrintable(result.err));
        return result.code == 0;
    }

private Q_SLOTS:
    // Installs the data folder, then builds the declaration step by step: companies, declaration,
    // dangerous goods lines, packing.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // The "No." abbreviation shows up later in the overpack texts "OVERPACK No. 1".
        QVERIFY(ok({"setting", "set", "--domain", "NumberAbbr", "No."}));
        // company add prints the new company's id; trimmed, it becomes the --shipper and
        // --consignee value.
        const QString shipper = admin({"company", "add", "--name", "Northern Chemicals Ltd.", "--type", "shipper",
                                       "--address1", "12 Quai Street", "--city", "Montreal", "--country", "Canada"})
                                    .out.trimmed();
        const QString consignee = admin({"company", "add", "--name", "O'Brien Laboratories", "--type", "consignee",
                                         "--city", "Dublin", "--country", "Ireland"})
                                      .out.trimmed();
        m_air = admin({"air", "new", "--shipper", shipper, "--consignee", consignee}).out.trimmed();
        QVERIFY(!m_air.isEmpty());
        // Line 1 in two overpacks (No.1 and No.2); lines 2 and 3 all packed in
        // one, two packages; line 4 three jerricans.
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--un", "1203", "--psn", "Gasoline"}));
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--dg", "1741", "--pg", "II", "--psn", "Paint"}));
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--dg", "1745", "--pg", "II", "--psn", "Paint related material"}));
        QVERIFY(ok({"air", "add-dg", "--dec", m_air, "--un", "1170", "--pg", "II", "--psn", "Ethanol"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "1", "--type", "pax", "--free-form", "1 Steel drum x 5 L", "--total", "5"}));
        QVERIFY(ok({"air", "overpack", "new", "--dec", m_air, "--lines", "1"}));
        QVERIFY(ok({"air", "overpack", "close", "--dec", m_air, "--group", "1", "--overpacks", "2", "--start", "1",
                    "--net-qty", "5", "--unit", "L", "--total-net", "yes"}));
        QVERIFY(ok({"air", "apio", "new", "--dec", m_air, "--lines", "2,3"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "2", "--type", "pax", "--apio", "1", "--free-form", "1 L", "--total", "1"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "3", "--type", "pax", "--apio", "1", "--free-form", "2 L", "--total", "2"}));
        QVERIFY(ok({"air", "apio", "close", "--dec", m_air, "--group", "1", "--outer", "Fibreboard box", "--packages", "2"}));
        QVERIFY(ok({"air", "pack", "--dec", m_air, "--line", "4", "--type", "pax", "--free-form", "1 Plastic jerrican x 5 L",
                    "--total", "5", "--packages", "3"}));
    }

    // A separate run with PNG output prints one job per line of stdout and writes the same jobs to
    // the folder's index.
    void separateRunWithOverpacks()
    {
        QTemporaryDir png;
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        // The 7 on the first address label matches 2 overpacks + 2 all-packed-in-one packages + 3
        // jerricans; the space in "Overpack Label, 1" is part of the expected job text.
        const QStringList jobs{"4\" Shipping Label,7", "4\" PSN Label,2", "4\" PSN Label,2", "4\" PSN Label,2",
                               "4\" PSN Label,3",      // the lines, the all-packed-in-one's two as labels of their own
                               "4\" Shipping Label,1", "4\" Overpack Label, 1", "4\" Overpack Label, 1",
                               "4\" Shipping Label,1", "4\" Overpack Label, 1", "4\" Overpack Label, 1"};
        QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts), jobs);
        QCOMPARE(indexRows(png.path()), jobs);
        // With 4 cells each row also holds the first field text, where line breaks appear as the
        // two characters \n.
        const QStringList texts = indexRows(png.path(), 4);
        QVERIFY2(texts[2].endsWith(QStringLiteral("PSN=Paint\\nUN1263     \\nQTY: 1 L")), qPrintable(texts[2]));
        QVERIFY2(texts[3].endsWith(QStringLiteral("PSN=Paint related material\\nUN1263     \\nQTY: 2 L")), qPrintable(texts[3]));
        QVERIFY2(texts[6].endsWith(QStringLiteral("PSN=OVERPACK No. 1\\nQTY. 5 L")), qPrintable(texts[6]));
        QVERIFY2(texts[9].endsWith(QStringLiteral("PSN=OVERPACK No. 2\\nQTY. 5 L")), qPrintable(texts[9]));
        // One PNG per job, 11 in all, not one per copy.
        QCOMPARE(QDir(png.path()).entryList({"*.png"}).size(), 11);
    }

    void combinedRunWithOverpacks()
    {
        QTemporaryDir png;
        // With --json the output is one report object: Completed, Labels, and Printed with Job,
        // HazardLabel and Template for each job.
        const CliResult result =
            admin({"--json", "labels", "print", "--dec", m_air, "--mode", "air", "--run", "combined", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        const QJsonObject report = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QVERIFY(report.value("Completed").toBool());
        QStringList jobs;
        for (const QJsonValue& printed : report.value("Printed").toArray())
            jobs << printed.toObject().value("Job").toString();
        // The all-packed-in-one is put aside and comes out as 4-inch labels
        // after the combined labels, preceded by its address label.
        QCOMPARE(jobs, (QStringList{"7\" Shipping Label,2", "7\" Shipping Label,3", "4\" Shipping Label,2",
                                    "4\" PSN Label,2", "4\" PSN Label,2", "7\" Shipping Label,1",
                                    "7\" Overpack Label, 1", "7\" Shipping Label,1", "7\" Overpack Label, 1"}));
        // Labels sums the copies of all jobs: 2 + 3 + 2 + 2 + 2 + 1 + 1 + 1 + 1 = 15.
        QCOMPARE(report.value("Labels").toInt(), 15);
        // The 4-inch shipping name labels of the all-packed-in-one show the
        // hazard label of their lines' class (both class 3), as does the 7-inch combined label.
        const QJsonArray printedLabels = report.value("Printed").toArray();
        // Jobs 3 and 4 are the two 4-inch PSN labels of the all-packed-in-one.
        QCOMPARE(printedLabels[3].toObject().value("HazardLabel").toString(), QStringLiteral("3"));
        QCOMPARE(printedLabels[4].toObject().value("HazardLabel").toString(), QStringLiteral("3"));
        QCOMPARE(printedLabels[0].toObject().value("HazardLabel").toString(), QStringLiteral("3"));
        // The first combined job uses the 7-inch composite template.
        QCOMPARE(report.value("Printed").toArray()[0].toObject().value("Template").toString(),
                 QStringLiteral("QL550_Composite_7Inch.lbl"));
    }

    void overpacksOnly()
    {
        QTemporaryDir png;
        // Only the overpack part is printed: six jobs on stdout.
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--run", "overpacks", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts).size(), 6);
    }

    // The labels printed for a signed declaration go to the shipper's archive,
    // each PNG file written as it lies in the folder; an unsigned one's do not.
    void theLabelsOfASignedDeclarationAreArchived()
    {
        // A clone is signed so that m_air stays unsigned for the slots that follow.
        const QString dec = admin({"air", "clone", "--dec", m_air}).out.trimmed();
        QVERIFY2(!dec.isEmpty(), "clone");
        // Reads the clone's archive entries through archive list --json each time it is called, so
        // later calls see new entries.
        const auto archived = [&] {
            const CliResult list = admin({"--json", "archive", "list", "--mode", "air", "--dec", dec});
            return QJsonDocument::fromJson(list.out.toUtf8()).object().value("entries").toArray();
        };
        QTemporaryDir unsignedPng;
        QVERIFY(ok({"labels", "print", "--dec", dec, "--mode", "air", "--png", unsignedPng.path()}));
        // Printing an unsigned declaration adds no archive entry.
        QVERIFY(archived().isEmpty());

        QVERIFY(ok({"air", "sign", "--dec", dec}));
        QTemporaryDir png;
        QVERIFY(ok({"labels", "print", "--dec", dec, "--mode", "air", "--png", png.path()}));
        // Files sorted by name are matched by position to the entries, so the archive must list
        // them in file-name order.
        const QStringList files = QDir(png.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        const QJsonArray entries = archived();
        QCOMPARE(entries.size(), files.size());
        for (qsizetype i = 0; i < files.size(); ++i) {
            QFile file(QDir(png.path()).filePath(files.at(i)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The SHA-256 of the file as it lies in the folder, in lowercase hex, must equal the
            // entry's sha256.
            const QString hash =
                QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
            const QJsonObject entry = entries.at(i).toObject();
            QCOMPARE(entry.value("document").toString(), QStringLiteral("Label"));
            QCOMPARE(entry.value("file").toString(), files.at(i));
            QCOMPARE(entry.value("sha256").toString(), hash);
            // The destination is "file " followed by the native absolute path of the PNG.
            QCOMPARE(entry.value("destination").toString(),
                     QStringLiteral("file ") + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
        }
        // archive verify must pass with the new entries in place.
        QCOMPARE(admin({"archive", "verify"}).code, 0);

        // On a print queue the PDF of each label sent is kept.
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        // Returns instead of skipping, so the file checks above still count when no queue is set.
        if (queue.isEmpty())
            return;
        QVERIFY(ok({"labels", "print", "--dec", dec, "--mode", "air", "--printer", queue}));
        const QJsonArray all = archived();
        // Printing to the queue adds one entry per label, the same count as the PNG files, so the
        // total doubles.
        QCOMPARE(all.size(), 2 * files.size());
        for (qsizetype i = files.size(); i < all.size(); ++i) {
            const QJsonObject entry = all.at(i).toObject();
            QCOMPARE(entry.value("destination").toString(), QStringLiteral("printer ") + queue);
            QVERIFY2(entry.value("file").toString().endsWith(QStringLiteral(".pdf")), qPrintable(entry.value("file").toString()));
        }
        // The last entry's id is passed to archive show, which writes the kept file; its first
        // five bytes must be the PDF header.
        const CliResult show = admin({"archive", "show", "--id", QString::number(all.last().toObject().value("id").toInt()),
                                      "--out", png.filePath("sent.pdf")});
        QCOMPARE(show.code, 0);
        QFile sent(png.filePath("sent.pdf"));
        QVERIFY(sent.open(QIODevice::ReadOnly));
        QVERIFY(sent.read(5) == "%PDF-");
    }

    // Needs a queue name in VANTREL_TEST_CUPS_QUEUE; without it the slot is skipped.
    void cupsQueue()
    {
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        if (queue.isEmpty())
            QSKIP("no CUPS server for the tests (tools/test-cups.sh start)");
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--printer", queue});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        // The same 11 jobs as the separate PNG run.
        QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts).size(), 11);
        // An unknown queue fails with exit code 4, says that no label was printed, and writes
        // nothing to stdout.
        const CliResult missing = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--printer", "NoSuchQueue"});
        QCOMPARE(missing.code, 4);
        QVERIFY2(missing.err.startsWith(QStringLiteral("error: The labels could not be printed.")), qPrintable(missing.err));
        QVERIFY(missing.err.contains(QStringLiteral("No label was printed.")));
        QVERIFY(missing.out.isEmpty());
    }

    void theSettingNamesThePrinter()
    {
        // With neither --png nor --printer and no setting, the command exits with 2 and names the
        // "Label Printer" setting.
        const CliResult none = admin({"labels", "print", "--dec", m_air, "--mode", "air"});
        QCOMPARE(none.code, 2);
        QVERIFY2(none.err.contains(QStringLiteral("\"Label Printer\"")), qPrintable(none.err));
        QTemporaryDir png;
        // A folder path as the setting makes the run write PNG files and an index there.
        QVERIFY(ok({"setting", "set", "--domain", "Label Printer", png.filePath("from-setting")}));
        const CliResult result = admin({"labels", "print", "--dec", m_air, "--mode", "air", "--run", "overpacks"});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QCOMPARE(indexRows(png.filePath("from-setting")).size(), 6);
        // The setting is cleared so later slots, which share the data folder, see no default
        // printer.
        QVERIFY(ok({"setting", "set", "--domain", "Label Printer", ""}));
    }

    void oceanDeclaration()
    {
        // ocean new prints the new declaration's id.
        const QString id = admin({"ocean", "new"}).out.trimmed();
        QVERIFY(ok({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-18"}));
        // Four packages (the window's packing dialog writes the number of outers).
        test::execOnCustomer(m_dir.path(), QStringLiteral("UPDATE ShipDecIMO_Detail SET NoOfOuters = 4 WHERE ShipDecIMO_ID = ?"),
                             {id.toInt()});
        QTemporaryDir png;
        // No addresses: the separate run prints the PSN labels only.
        const CliResult result = admin({"labels", "print", "--dec", id, "--mode", "ocean", "--png", png.path()});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        const QStringList jobs = result.out.split('\n', Qt::SkipEmptyParts);
        // A single PSN job with 4 copies, one per outer.
        QCOMPARE(jobs, QStringList{"4\" PSN Label,4"});
        // The fourth cell holds the field text, which must carry the UN number.
        QVERIFY(indexRows(png.path(), 4).value(0).contains(QStringLiteral("UN1090")));
        // Acetone's class 3 chooses the hazard label of its shipping name label.
        const CliResult json = admin({"--json", "labels", "print", "--dec", id, "--mode", "ocean", "--png", png.path()});
        QVERIFY2(json.code == 0, qPrintable(json.err));
        const QJsonArray printed = QJsonDocument::fromJson(json.out.toUtf8()).object().value("Printed").toArray();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed[0].toObject().value("HazardLabel").toString(), QStringLiteral("3"));
    }

    // Without the packing page's number of outers the ocean labels count
    // the packages typed in "Quantity and Type of Packing"; a line with
    // neither stops the run with an error naming it, not a silent success.
    void oceanCountsFromThePackagesTyped()
    {
        const QString id = admin({"ocean", "new"}).out.trimmed();
        QVERIFY(ok({"ocean", "add-dg", "--dec", id, "--un", "1090", "--flash-point", "-18"}));
        QTemporaryDir png;
        // With neither outers nor a typed quantity the run fails, names the line's shipping name
        // and writes no PNG.
        const CliResult none = admin({"labels", "print", "--dec", id, "--mode", "ocean", "--png", png.path()});
        QVERIFY(none.code != 0);
        QVERIFY2(none.err.contains(QStringLiteral("No labels were printed")) && none.err.contains(QStringLiteral("ACETONE"), Qt::CaseInsensitive),
                 qPrintable(none.err));
        QVERIFY(QDir(png.path()).entryList({"*.png"}).isEmpty());

        // The quantity text "3 Steel drums" gives a count of 3 packages.
        QVERIFY(ok({"ocean", "set-line", "--dec", id, "--line", "1", "--qty", "3 Steel drums"}));
        const CliResult typed = admin({"labels", "print", "--dec", id, "--mode", "ocean", "--png", png.path()});
        QVERIFY2(typed.code == 0, qPrintable(typed.err));
        QCOMPARE(typed.out.split('\n', Qt::SkipEmptyParts), QStringList{"4\" PSN Label,3"});
    }

    // Each row is a misuse of labels print: exit code 2, a message on stderr and nothing on
    // stdout.
    void badUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("mode") << QStringList{"--mode", "rail", "--png", "/tmp/x"} << 2 << "--mode takes air, ocean or road.";
        QTest::newRow("run") << QStringList{"--mode", "air", "--run", "all", "--png", "/tmp/x"} << 2
                             << "--run takes separate, combined or overpacks.";
        QTest::newRow("both outputs") << QStringList{"--mode", "air", "--printer", "Q", "--png", "/tmp/x"} << 2
                                      << "Give --printer QUEUE or --png DIR, not both.";
        QTest::newRow("overpacks of a road declaration") << QStringList{"--mode", "road", "--run", "overpacks", "--png", "/tmp/x"}
                                                         << 2 << "--run overpacks is for air declarations";
        // For a misspelt option only the option's name is required in the message.
        QTest::newRow("misspelt option") << QStringList{"--mode", "air", "--pgn", "/tmp/x"} << 2 << "--pgn";
    }

    void badUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        // Each row's arguments follow the fixed "labels print --dec m_air".
        const CliResult result = admin(QStringList{"labels", "print", "--dec", m_air} + arguments);
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(result.out.isEmpty());
    }

    // 21 labels on the 10-per-sheet layout from position 4 of a partly used
    // sheet: 7 on the first sheet, 10 on the second, 4 on the third.
    void sheetOfOneText()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("sheets.pdf");
        // Layout 4 holds 10 labels per sheet; 21 labels from position 4 fill positions 4 to 10
        // (7), then 10, then 4.
        const CliResult result = admin({"labels", "sheet", "--text", "Gasoline#13#10UN1203|QTY: 5 L", "--shipper",
                                        "Northern Chemicals Ltd.", "--consignee", "O'Brien Laboratories", "--count", "21",
                                        "--start", "4", "--layout", "4", "--font", "DejaVu Sans", "--pdf", pdf});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        // The command reports the number of sheets used.
        QCOMPARE(result.out, QStringLiteral("3 Sheets Used\n"));
        const QList<QList<PdfWord>> pages = pdfWords(pdf);
        QCOMPARE(pages.size(), 3);
        QCOMPARE(wordsNamed(pages[0], "Gasoline").size(), 7);
        QCOMPARE(wordsNamed(pages[1], "Gasoline").size(), 10);
        QCOMPARE(wordsNamed(pages[2], "Gasoline").size(), 4);
        // The consignee's name appears on each label, once per label on the first page.
        QCOMPARE(wordsNamed(pages[0], "Laboratories").size(), 7);
        // The first label of the first sheet is its fourth position: the right
        // label of the second row (4.25 in = 306 pt across, 2.2 to 4.4 in = 158.4 to 316.8 pt down),
        // within its borders; the "|" and "#13#10" marks are line breaks.
        const QRectF fourth(306 + 18, 158.4 + 7.2, 306 - 36, 158.4 - 14.4);
        const PdfWord first = wordsNamed(pages[0], "Gasoline").first();
        QVERIFY2(fourth.contains(first.box), qPrintable(QStringLiteral("%1,%2").arg(first.box.x()).arg(first.box.y())));
        const PdfWord un = wordsNamed(pages[0], "UN1203").first();
        const PdfWord qty = wordsNamed(pages[0], "QTY:").first();
        // 1 pt of slack allows touching boxes; each line must start at or below the one above.
        QVERIFY(un.box.top() >= first.box.bottom() - 1 && qty.box.top() >= un.box.bottom() - 1);
        QVERIFY(fourth.contains(wordsNamed(pages[0], "Northern").first().box));
        // The third sheet fills its first four positions: the last one is the right label of the second row.
        const PdfWord last = wordsNamed(pages[2], "Gasoline").last();
        // The last label of page 3 lies in the fourth cell, 306 to 612 pt across and 158.4 to
        // 316.8 pt down.
        QVERIFY(QRectF(306, 158.4, 306, 158.4).contains(last.box));
        // The first label of page 3 stays above 316.8 pt, that is in the top two rows.
        QVERIFY(!wordsNamed(pages[2], "Gasoline").first().box.intersects(QRectF(0, 316.8, 612, 475)));
    }

    // The layout's sizes scale with the chosen size, as in the window.
    void sheetFontSize()
    {
        QTemporaryDir dir;
        // Returns the height of the first "Gasoline" box, or 0 when the PDF or the word is
        // missing, so that a failed run fails the checks below.
        auto heightAt = [&](const QString& size) {
            const QString pdf = dir.filePath(QStringLiteral("size-%1.pdf").arg(size));
            QStringList arguments{"labels", "sheet", "--text", "Gasoline", "--type", "psn", "--layout", "4",
                                  "--font", "DejaVu Sans", "--pdf", pdf};
            if (!size.isEmpty())
                arguments << "--font-size" << size;
            const CliResult result = admin(arguments);
            if (result.code != 0)
                qWarning() << result.err;
            const QList<QList<PdfWord>> pages = pdfWords(pdf);
            return pages.isEmpty() || wordsNamed(pages[0], "Gasoline").isEmpty()
                ? 0.0 : wordsNamed(pages[0], "Gasoline").first().box.height();
        };
        const double standard = heightAt(QString());
        QVERIFY(standard > 0);
        // Giving 12 is the same as giving no size, so 12 is the reference size.
        QCOMPARE(heightAt(QStringLiteral("12")), standard);
        // 18/12 = 1.5 leaves room above 1.3; 8/12 ≈ 0.67 is below 0.8.
        QVERIFY2(heightAt(QStringLiteral("18")) > standard * 1.3, qPrintable(QString::number(standard)));
        QVERIFY(heightAt(QStringLiteral("8")) < standard * 0.8);
    }

    void sheetOfADeclaration()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("declaration.pdf");
        // Each line's labels as many times as it has packages: 2 + 2 + 3.
        CliResult result = admin({"--json", "labels", "sheet", "--dec", m_air, "--mode", "air", "--type", "psn",
                                  "--layout", "6 Labels per Sheet (Portrait)", "--pdf", pdf});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        QJsonObject report = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(report.value("Labels").toInt(), 7);
        QCOMPARE(report.value("Sheets").toInt(), 2);
        QList<QList<PdfWord>> pages = pdfWords(pdf);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(wordsNamed(pages[1], "Ethanol").size(), 1);
        // PSN only: no addresses on the labels.
        QVERIFY(wordsNamed(pages[0], "Northern").isEmpty());

        // The overpack labels, the shipping name only whatever the type, into the same file.
        result = admin({"--json", "labels", "sheet", "--dec", m_air, "--mode", "air", "--overpacks", "yes", "--pdf", pdf,
                        "--overwrite", "yes"});
        QVERIFY2(result.code == 0, qPrintable(result.err));
        report = QJsonDocument::fromJson(result.out.toUtf8()).object();
        // Each overpack's number label and the label of its line.
        QCOMPARE(report.value("Labels").toInt(), 4);
        pages = pdfWords(pdf);
        QCOMPARE(wordsNamed(pages[0], "OVERPACK").size(), 2);
        QVERIFY(wordsNamed(pages[0], "Northern").isEmpty());
    }

    // "x.pdf" and "latin1.txt" are replaced in sheetBadUse with paths in a temporary folder, so
    // the Latin-1 message names a file under the temporary path.
    void sheetBadUse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no PDF") << QStringList{"--text", "A"} << 2 << "labels sheet needs --pdf FILE.";
        QTest::newRow("two sources") << QStringList{"--text", "A", "--dec", "1", "--mode", "air", "--pdf", "x.pdf"} << 2
                                     << "Give one of --text TEXT, --texts FILE or --dec ID --mode MODE.";
        QTest::newRow("start beyond the sheet") << QStringList{"--text", "A", "--layout", "4", "--start", "11", "--pdf", "x.pdf"}
                                                << 2 << "--start takes 1 to 10";
        QTest::newRow("layout") << QStringList{"--text", "A", "--layout", "12 per sheet", "--pdf", "x.pdf"} << 2
                                << "--layout takes 0 to 4";
        QTest::newRow("font size") << QStringList{"--text", "A", "--font-size", "0", "--pdf", "x.pdf"} << 2
                                   << "--font-size needs a positive number.";
        QTest::newRow("font size too large") << QStringList{"--text", "A", "--font-size", "401", "--pdf", "x.pdf"} << 2
                                             << "--font-size takes 1 to 400 points.";
        QTest::newRow("type") << QStringList{"--text", "A", "--type", "both", "--pdf", "x.pdf"} << 2
                              << "--type takes combined, address or psn.";
        // An empty texts file fails with exit code 1, not with the 2 of the option errors.
        QTest::newRow("empty texts file") << QStringList{"--texts", "/dev/null", "--pdf", "x.pdf"} << 1
                                          << "holds no label text";
        QTest::newRow("texts file in Latin-1") << QStringList{"--texts", "latin1.txt", "--pdf", "x.pdf"} << 2
                                               << "Line 2 of the file " + QDir::tempPath();
    }

    void sheetBadUse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // A text file of another character set: "légère" in Latin-1 on its second line.
        QFile latin1(dir.filePath("latin1.txt"));
        QVERIFY(latin1.open(QIODevice::WriteOnly));
        // Bytes 0xE9 and 0xE8 on their own are not valid UTF-8, so only the second line is
        // refused.
        latin1.write("Gasoline\nEssence l\xe9g\xe8re\n");
        latin1.close();
        // replaceInStrings changes the list in place, and the x.pdf replacement below does the
        // same.
        arguments.replaceInStrings("latin1.txt", latin1.fileName());
        const CliResult result = test::runCli(QStringList{"--data", m_dir.path(), "--user", "ADMIN", "labels", "sheet"}
                                                  + arguments.replaceInStrings("x.pdf", dir.filePath("x.pdf")),
                                              QStringLiteral("shipment"));
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // None of these failures may leave a PDF behind.
        QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
    }

    void unknownDeclaration()
    {
        QTemporaryDir png;
        // No declaration has id 999: the command exits with 1 and writes no index file.
        const CliResult result = admin({"labels", "print", "--dec", "999", "--mode", "air", "--png", png.path()});
        QCOMPARE(result.code, 1);
        QVERIFY(!QFile::exists(QDir(png.path()).filePath("labels.txt")));
    }
};

VANTREL_TEST(TestLabelsCli)
#include "tst_labels_cli.moc"
