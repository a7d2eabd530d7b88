// The label renderer and its two outputs: a folder of PNG files, and a CUPS
// queue of the label printer (the private server of tools/test-cups.sh, whose
// queue writes the printer stream into a capture file).

#include "label_fixture.h"
#include "mounted_folder.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include "core/labels/label_text.h"
#include "label_output/cups_label_output.h"
#include "label_output/label_page.h"
#include "label_output/label_station.h"
#include "label_output/png_label_output.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

using namespace vantrel;
using namespace vantrel::labels;
using test::labelItem;

namespace {

// The rows (top, bottom) that hold dark pixels within a rectangle; -1 when none.
std::pair<int, int> inkRows(const QImage& image, const QRect& rect)
{
    int top = -1, bottom = -1;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

// The bands of rows with ink (the lines of a text) within a rectangle.
int inkBandsIn(const QImage& image, const QRect& rect)
{
    int bands = 0;
    bool inBand = false;
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

QRect dotsOf(const LabelBox& box)
{
    const double k = kLabelDpi / 25.4;
    return QRect(qRound(box.x * k), qRound(box.y * k), qRound(box.width * k), qRound(box.height * k));
}

LabelTemplate shipped(const QString& file)
{
    return *loadLabelTemplate(test::shippedLabelFolder() + "/" + file);
}

// One job of a QL-550 printer stream: its media width (mm) and the raster
// lines of each page.
struct StreamJob {
    int mediaWidth = 0;
    std::vector<int> pages;
};

// Reads the printer's command stream (invalidate, initialize, the ESC i
// commands, raster lines "g", blank lines "Z", page ends FF and ^Z).
std::vector<StreamJob> readPrinterStream(const QByteArray& d, QString& error)
{
    std::vector<StreamJob> jobs;
    int lines = 0;
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return k < d.size() ? static_cast<unsigned char>(d[k]) : 0; };
    while (i < d.size()) {
        const unsigned char b = at(i);
        if (b == 0x00) {
            ++i;
        } else if (b == 0x1b && at(i + 1) == '@') {
            jobs.push_back({});
            i += 2;
        } else if (b == 0x1b && at(i + 1) == 'i' && !jobs.empty()) {
            const unsigned char c = at(i + 2);
            if (c == 'z') {
                jobs.back().mediaWidth = at(i + 5);
                i += 13;
            } else if (c == 'd') {
                i += 5;
            } else if (c == 'M' || c == 'K' || c == 'a' || c == 'A' || c == 'R') {
                i += 4;
            } else if (c == 'S') {
                i += 3;
            } else {
                error = QStringLiteral("unknown command ESC i %1 at %2").arg(QChar(c)).arg(i);
                return jobs;
            }
        } else if (b == 'M') {
            i += 2;
        } else if (b == 'g') {
            i += 3 + at(i + 2);
            ++lines;
        } else if (b == 'Z') {
            ++i;
            ++lines;
        } else if ((b == 0x0c || b == 0x1a) && !jobs.empty()) {
            jobs.back().pages.push_back(lines);
            lines = 0;
            ++i;
        } else {
            error = QStringLiteral("unknown byte %1 at %2").arg(b, 2, 16, QLatin1Char('0')).arg(i);
            return jobs;
        }
    }
    return jobs;
}

// The raster rows of the first page of the first job of a printer stream,
// each true when it holds a black dot (the rows "g" in TIFF PackBits after
// "M" 0x02, or raw; "Z" a blank row); within them, the black dots of a band
// of columns (left, width in bytes) for the ink share of an area.
struct StreamPage {
    std::vector<QByteArray> rows;
    bool ink(std::size_t row) const { return rows[row].count('\0') != rows[row].size(); }
};

StreamPage firstPageOfStream(const QByteArray& d)
{
    StreamPage page;
    bool packBits = false;
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return k < d.size() ? static_cast<unsigned char>(d[k]) : 0; };
    while (i < d.size()) {
        const unsigned char b = at(i);
        if (b == 0x00) {
            ++i;
        } else if (b == 0x1b && at(i + 1) == '@') {
            i += 2;
        } else if (b == 0x1b && at(i + 1) == 'i') {
            const unsigned char c = at(i + 2);
            i += c == 'z' ? 13 : c == 'd' ? 5 : c == 'S' ? 3 : 4;
        } else if (b == 'M') {
            packBits = at(i + 1) == 0x02;
            i += 2;
        } else if (b == 'g') {
            const int n = at(i + 2);
            const QByteArray data = d.mid(i + 3, n);
            QByteArray row;
            if (packBits) {
                for (qsizetype k = 0; k < data.size();) {
                    const int count = static_cast<signed char>(data[k++]);
                    if (count >= 0) {
                        row += data.mid(k, count + 1);
                        k += count + 1;
                    } else if (count != -128 && k < data.size()) {
                        row += QByteArray(1 - count, data[k++]);
                    }
                }
            } else {
                row = data;
            }
            page.rows.push_back(row);
            i += 3 + n;
        } else if (b == 'Z') {
            page.rows.push_back(QByteArray(90, '\0'));
            ++i;
        } else {
            break;   // the page's end (FF or ^Z) or anything else
        }
    }
    return page;
}

// Waits until the queue has no job left to do.
bool queueDone(const QString& queue)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 120000) {
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            return true;
        QThread::msleep(200);
    }
    return false;
}

// The titles and states of the queue's last `count` jobs, oldest first.
QStringList lastJobTitles(const QString& queue, int count)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, QString>> list;
    for (int i = 0; i < n; ++i)
        list.emplace_back(jobs[i].id, QString::fromUtf8(jobs[i].title)
                                          + (jobs[i].state == IPP_JSTATE_COMPLETED ? QString() : QStringLiteral(" (not completed)")));
    cupsFreeJobs(n, jobs);
    std::sort(list.begin(), list.end());
    QStringList titles;
    for (std::size_t i = list.size() > std::size_t(count) ? list.size() - count : 0; i < list.size(); ++i)
        titles << list[i].second;
    return titles;
}

} // namespace

class TestLabelOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void renderedAtThreeHundredDpi()
    {
        const LabelTemplate four = shipped(kAddress4Inch);
        const LabelTemplate seven = shipped(kComposite7Inch);
        LabelPrint print;
        print.label = &four;
        QCOMPARE(RenderLabel(print, {}).size(), QSize(1200, 732));
        print.label = &seven;
        QCOMPARE(RenderLabel(print, {}).size(), QSize(2100, 732));
    }

    void textStaysInItsBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("O'Brien Labs\r\nDublin");
        QTest::newRow("shrunk to fit") << QStringLiteral("O'Brien Laboratories International\r\n").repeated(6);
        QTest::newRow("cut at the box even at the smallest size") << QStringLiteral("Line\r\n").repeated(80);
        QTest::newRow("a word longer than the box") << QStringLiteral("X").repeated(200);
    }

    void textStaysInItsBox()
    {
        QFETCH(QString, text);
        const LabelTemplate label = shipped(kAddress4Inch);
        LabelPrint print;
        print.label = &label;
        print.texts[QStringLiteral("ConsigneeAddr")] = text;
        const QImage image = RenderLabel(print, {});
        const QRect box = dotsOf(label.fields[1].box);
        const auto [top, bottom] = inkRows(image, box);
        QVERIFY(top >= box.top());
        QVERIFY(bottom >= 0 && bottom <= box.bottom());
        // Nothing of the text beyond the box: right of it, and below it.
        QCOMPARE(inkRows(image, QRect(box.right() + 2, box.top(), image.width(), box.height())).first, -1);
        QCOMPARE(inkRows(image, QRect(box.left(), box.bottom() + 2, box.width(), image.height())).first, -1);
    }

    void shrinkingKeepsEveryLine()
    {
        // A text too tall at 24 pt prints smaller, all of it: its last line is ink.
        const LabelTemplate label = shipped(kPsn4Inch);
        LabelPrint print;
        print.label = &label;
        print.texts[QStringLiteral("PSN")] = lines();
        const QImage image = RenderLabel(print, {});
        const QRect box = dotsOf(label.fields[0].box);
        const auto [top, bottom] = inkRows(image, box);
        QVERIFY(top >= 0);
        QCOMPARE(inkBandsIn(image, box), 7);
        // Centred: about as much room above the text as below it.
        QVERIFY(std::abs((top - box.top()) - (box.bottom() - bottom)) < 40);
    }

    void pictures()
    {
        const LabelTemplate label = parseLabelTemplate(QStringLiteral(
            "size tape=62 length=101.6\ntext PSN x=1 y=1 w=40 h=60\npicture field=Hazard x=50 y=10 w=40 h=40\n"));
        const LabelPictures pictures(test::sourcePath(QStringLiteral("data/reference/labels")));
        QVERIFY(pictures.fileOf(QStringLiteral("3")).endsWith(QStringLiteral("adr/adr-3.svg")));
        QVERIFY(pictures.fileOf(QStringLiteral("nothing")).isEmpty());
        LabelPrint print;
        print.label = &label;
        const QRect area = dotsOf(label.pictures[0].box);
        QCOMPARE(inkRows(RenderLabel(print, pictures), area).first, -1);
        print.pictures[QStringLiteral("Hazard")] = QStringLiteral("3");
        const QImage image = RenderLabel(print, pictures);
        QVERIFY(inkRows(image, area).first >= area.top());
        // The diamond's red ground.
        const QColor centre = image.pixelColor(area.center() + QPoint(0, area.height() / 5));
        QVERIFY2(centre.red() > 180 && centre.green() < 100, qPrintable(centre.name()));
    }

    // The shipping name gives way to the hazard picture beside it, and has the
    // label's whole width when there is none.
    void textGivesWayToThePicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("4-inch PSN") << kPsn4Inch;
        QTest::newRow("7-inch PSN") << kOverpack7Inch;
    }

    void textGivesWayToThePicture()
    {
        QFETCH(QString, file);
        const LabelTemplate label = shipped(file);
        const LabelPictures pictures(test::shippedPictures());
        LabelPrint print;
        print.label = &label;
        print.texts[QStringLiteral("PSN")] = file == kPsn4Inch
            ? QStringLiteral("FLAMMABLE LIQUID, N.O.S.\r\nUN1993")
            : QStringLiteral("FLAMMABLE LIQUID, TOXIC, CORROSIVE, N.O.S.\r\n(METHANOL, ACETIC ACID)\r\nUN3286     Y341\r\nQTY: 4 x 2.5 L");
        const LabelTextField& field = label.fields.at(0);
        const LabelBox beside = label.textBox(field, true);
        const QRect picture = dotsOf(label.pictures.at(0).box);
        // The strip between the text's box and the picture, over the text's height.
        const QRect gap(dotsOf(beside).right() + 2, dotsOf(field.box).top(), picture.left() - dotsOf(beside).right() - 4,
                        dotsOf(field.box).height());
        const QRect right(picture.left(), dotsOf(field.box).top(), dotsOf(field.box).right() - picture.left(),
                          dotsOf(field.box).height());

        const QImage alone = RenderLabel(print, pictures);
        QVERIFY(inkRows(alone, right).first >= 0);   // the text reaches across where a picture would be

        print.pictures[QStringLiteral("Hazard")] = QStringLiteral("3");
        const QImage withPicture = RenderLabel(print, pictures);
        QCOMPARE(inkRows(withPicture, gap).first, -1);
        QVERIFY(inkRows(withPicture, dotsOf(beside)).first >= 0);
        if (const QString folder = qEnvironmentVariable("VANTREL_LABEL_PICTURES"); !folder.isEmpty()) {
            alone.save(folder + QStringLiteral("/%1-alone.png").arg(label.name));
            withPicture.save(folder + QStringLiteral("/%1-picture.png").arg(label.name));
        }
    }

    // A word wider than its box at the field's size prints smaller, whole on one line.
    void wordsAreNotBroken()
    {
        const LabelTemplate label = shipped(kPsn4Inch);
        const LabelPictures pictures(test::shippedPictures());
        LabelPrint print;
        print.label = &label;
        print.texts[QStringLiteral("PSN")] = QStringLiteral("1,1,1-TRICHLOROETHANE");
        print.pictures[QStringLiteral("Hazard")] = QStringLiteral("6.1");
        const QImage image = RenderLabel(print, pictures);
        if (const QString folder = qEnvironmentVariable("VANTREL_LABEL_PICTURES"); !folder.isEmpty())
            image.save(folder + QStringLiteral("/psn-long-word.png"));
        QCOMPARE(inkBandsIn(image, dotsOf(label.textBox(label.fields.at(0), true))), 1);
    }

    void pngFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("labels/run"));
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::pngFolder(folder), test::shippedLabelFolder());
        const std::vector<LabelItem> items{labelItem(QStringLiteral("Acetone#13#10UN1090\tx\\y"), 2)};
        QVERIFY(PrintLabelRun(station.environment(prompter), "S", "C", 0, LabelRunKind::Separate, items).completed);
        QVERIFY(PrintLabelRun(station.environment(prompter), {}, {}, 0, LabelRunKind::Separate, items).completed);
        QFile index(QDir(folder).filePath(kPngIndexFile));
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], QStringLiteral("0001_QL550_Address_4Inch_x2.png\t2\t4\" Shipping Label,2\tConsigneeAddr=C\tShipperAddr=S"));
        const QStringList psn = rows[2].split('\t');
        QCOMPARE(psn[0], QStringLiteral("0003_QL550_PSN_4Inch_x2.png"));
        QCOMPARE(unescapeIndexText(psn[3].mid(4)), QStringLiteral("Acetone\r\nUN1090\tx\\y"));
        const QImage png(QDir(folder).filePath(psn[0]));
        QCOMPARE(png.size(), QSize(1200, 732));
        QCOMPARE(qRound(png.dotsPerMeterX() * 0.0254), 300);
    }

    void pngFolderThatCannotBeMade()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("taken")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::pngFolder(dir.filePath(QStringLiteral("taken/labels"))), test::shippedLabelFolder());
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), "S", "C", 1, LabelRunKind::Separate, {});
        QVERIFY(!report.completed);
        QVERIFY(prompter.last().text.startsWith(kLabelsNotPrinted));
        QVERIFY(prompter.last().text.contains(QStringLiteral("cannot be created")));
    }

    // A label folder on a full disk: the run says that the label could not be
    // written and why, in this system's words (no other platform's library).
    void pngFolderOnAFullDisk()
    {
        QTemporaryDir dir;
        const test::MountedFolder disk(dir.filePath(QStringLiteral("disk")), QStringLiteral("size=64k"));
        if (!disk.isMounted())
            QSKIP("no file system can be mounted here (root only)");
        {
            QFile filler(QDir(disk.folder()).filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::pngFolder(disk.folder()), test::shippedLabelFolder());
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), "S", "C", 1, LabelRunKind::Separate,
                                                    {labelItem(QStringLiteral("Acetone#13#10UN1090"), 1)});
        QVERIFY(!report.completed);
        const QString text = prompter.last().text;
        QVERIFY2(text.startsWith(kLabelsNotPrinted), qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(text));
        QVERIFY2(text.contains(disk.folder()), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("OLE")) && !text.contains(QStringLiteral("BrssCom")), qPrintable(text));
    }

    // A label folder others may write (named by a setting an office
    // shares): a link planted under the index's name is refused, and the
    // file it points at stays as it was.
    void aLinkInPlaceOfTheIndexIsRefused()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("labels"));
        QVERIFY(QDir().mkpath(folder));
        const QString victim = dir.filePath(QStringLiteral(".profile"));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("PATH=/usr/bin\n");
        }
        QVERIFY(QFile::link(victim, QDir(folder).filePath(kPngIndexFile)));
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::pngFolder(folder), test::shippedLabelFolder());
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), "S", "C", 1, LabelRunKind::Separate,
                                                    {labelItem(QStringLiteral("Acetone#13#10UN1090"), 1)});
        QVERIFY(!report.completed);
        QVERIFY2(prompter.last().text.contains(QStringLiteral("is a symbolic link")), qPrintable(prompter.last().text));
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("PATH=/usr/bin\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{kPngIndexFile});
    }

    void cupsQueue()
    {
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        const QString capture = qEnvironmentVariable("VANTREL_TEST_CUPS_CAPTURE");
        if (queue.isEmpty() || capture.isEmpty())
            QSKIP("no CUPS server for the tests (tools/test-cups.sh start)");
        QVERIFY(queueDone(queue));
        const qint64 before = QFileInfo(capture).size();

        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::queue(queue), test::shippedLabelFolder());
        const std::vector<LabelItem> items{labelItem(QStringLiteral("Acetone#13#10UN1090"), 2),
                                           labelItem(QStringLiteral("Line#13#10").repeated(12), 1)};
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), QStringLiteral("Shipper"),
                                                    QStringLiteral("Consignee"), 0, LabelRunKind::Separate, items);
        QVERIFY2(report.completed, qPrintable(prompter.texts().join('\n')));
        QVERIFY(queueDone(queue));
        QCOMPARE(lastJobTitles(queue, 3), (QStringList{"4\" Shipping Label,3", "4\" PSN Label,2", "7\" PSN Label,1"}));

        // The stream reaches the device after the job is done: wait for all three.
        QString error;
        std::vector<StreamJob> jobs;
        QElapsedTimer timer;
        timer.start();
        do {
            QFile file(capture);
            QVERIFY(file.open(QIODevice::ReadOnly));
            file.seek(before);
            jobs = readPrinterStream(file.readAll(), error);
            if (jobs.size() == 3 && jobs.back().pages.size() == 1)
                break;
            QThread::msleep(200);
        } while (timer.elapsed() < 30000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(jobs.size(), std::size_t(3));
        // Copies are pages of the job; 62 mm tape; 4-inch and 7-inch lengths at 300 dpi.
        QCOMPARE(jobs[0].pages.size(), std::size_t(3));
        QCOMPARE(jobs[1].pages.size(), std::size_t(2));
        QCOMPARE(jobs[2].pages.size(), std::size_t(1));
        for (const StreamJob& job : jobs)
            QCOMPARE(job.mediaWidth, 62);
        // The whole label and the queue's unprinted ends (which the page adds).
        QVERIFY2(jobs[1].pages[0] >= 1200 && jobs[1].pages[0] <= 1300, qPrintable(QString::number(jobs[1].pages[0])));
        QVERIFY2(jobs[2].pages[0] >= 2100 && jobs[2].pages[0] <= 2200, qPrintable(QString::number(jobs[2].pages[0])));
    }

    // A label whose frame runs along its whole length, from end to end,
    // decodes from the queue's raster with both ends of the frame: 101.6 mm
    // of ink (1,200 lines at 300 dpi), where the label's own page lost 3.7 mm
    // at each end (1,113 lines). The 7-inch label the same.
    void cupsQueuePrintsTheWholeLength_data()
    {
        QTest::addColumn<double>("length");
        QTest::newRow("4 inches") << 101.6;
        QTest::newRow("7 inches") << 177.8;
    }

    void cupsQueuePrintsTheWholeLength()
    {
        QFETCH(double, length);
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        const QString capture = qEnvironmentVariable("VANTREL_TEST_CUPS_CAPTURE");
        if (queue.isEmpty() || capture.isEmpty())
            QSKIP("no CUPS server for the tests (tools/test-cups.sh start)");
        QVERIFY(queueDone(queue));
        const qint64 before = QFileInfo(capture).size();
        QTemporaryDir dir;
        {
            QFile file(dir.filePath("Ends.lbl"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("label Ends\nsize tape=62 length=%1\nframe x=0.3 y=8 w=%2 h=46 weight=0.6\ntext PSN x=5 y=20 w=20 h=10\n")
                           .arg(length).arg(length - 0.6).toUtf8());
        }
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::queue(queue), dir.path());
        const std::unique_ptr<LabelPrinter> printer = station.environment(prompter).createPrinter();
        try {
            QVERIFY(printer->Open(dir.filePath("Ends.lbl")));
            printer->DoPrint(0, QStringLiteral("Ends,1"));
        } catch (const Error& error) {
            QFAIL(qPrintable(error.message()));
        }
        QVERIFY(queueDone(queue));
        StreamPage page;
        QElapsedTimer timer;
        timer.start();
        do {
            QFile file(capture);
            QVERIFY(file.open(QIODevice::ReadOnly));
            file.seek(before);
            const QByteArray stream = file.readAll();
            if (stream.contains('\x1a')) {
                page = firstPageOfStream(stream);
                break;
            }
            QThread::msleep(200);
        } while (timer.elapsed() < 30000);
        QVERIFY(!page.rows.empty());
        std::size_t first = page.rows.size(), last = 0;
        for (std::size_t row = 0; row < page.rows.size(); ++row)
            if (page.ink(row)) {
                first = std::min(first, row);
                last = row;
            }
        const double inkMm = (last - first + 1) * 25.4 / 300;
        // The frame's line, 0.6 mm wide on its edges at 0.3 mm from each end,
        // inks the label from end to end.
        QVERIFY2(qAbs(inkMm - length) <= 0.3,
                 qPrintable(QStringLiteral("%1 mm of ink in %2 lines").arg(inkMm).arg(page.rows.size())));
        // The ends of the frame are whole lines across the tape, not cut.
        QVERIFY(page.rows[first].count('\0') < page.rows[first].size() / 2);
        QVERIFY(page.rows[last].count('\0') < page.rows[last].size() / 2);
        QVERIFY(prompter.texts().isEmpty());
    }

    // The monochrome printer gets black and white: the red ground of a class
    // 3 label comes out blank on the tape, not a halftone hatch, while its
    // flame and number print.
    void cupsQueueMonochrome()
    {
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        const QString capture = qEnvironmentVariable("VANTREL_TEST_CUPS_CAPTURE");
        if (queue.isEmpty() || capture.isEmpty())
            QSKIP("no CUPS server for the tests (tools/test-cups.sh start)");
        QVERIFY(queueDone(queue));
        test::ScriptedPrompter prompter;
        CupsLabelOutput output(queue, LabelPictures(test::shippedPictures()));
        QVERIFY(!output.colour());
        QVERIFY2(qAbs(output.geometry().endMarginMm - 2.96) < 0.01, qPrintable(QString::number(output.geometry().endMarginMm)));
        const qint64 before = QFileInfo(capture).size();
        const LabelTemplate label = shipped(kPsn4Inch);
        LabelPrint print;
        print.label = &label;
        print.templateFile = kPsn4Inch;
        print.texts[QStringLiteral("PSN")] = QStringLiteral("Gasoline");
        print.pictures[kHazardPictureField] = QStringLiteral("3");
        print.jobText = QStringLiteral("Class 3,1");
        output.print(print);
        QVERIFY(queueDone(queue));
        StreamPage page;
        QElapsedTimer timer;
        timer.start();
        do {
            QFile file(capture);
            QVERIFY(file.open(QIODevice::ReadOnly));
            file.seek(before);
            const QByteArray stream = file.readAll();
            if (stream.contains('\x1a')) {
                page = firstPageOfStream(stream);
                break;
            }
            QThread::msleep(200);
        } while (timer.elapsed() < 30000);
        QVERIFY(!page.rows.empty());
        // The diamond's left half, between its edge and its flame: the raster
        // rows run across the tape; the picture box lies 62 to 99.8 mm along
        // it. The red ground at a quarter of the diamond's width holds little ink.
        const LabelPage plan = PlanLabelPage(62, 101.6, output.geometry());
        const double dotsPerMm = 300 / 25.4;
        const LabelBox& box = label.pictures.at(0).box;
        const double side = std::min(box.width, box.height);
        const double left = box.x + (box.width - side) / 2;
        const int rowFrom = int((plan.offsetMm + left + side * 0.2) * dotsPerMm) - int(2.96 * dotsPerMm);
        const int rowTo = int((plan.offsetMm + left + side * 0.3) * dotsPerMm) - int(2.96 * dotsPerMm);
        QVERIFY(rowTo < int(page.rows.size()));
        int ink = 0, dots = 0;
        for (int row = rowFrom; row <= rowTo; ++row) {
            // The middle third across the tape.
            const QByteArray& bytes = page.rows[std::size_t(row)];
            for (qsizetype k = bytes.size() / 3; k < 2 * bytes.size() / 3; ++k) {
                ink += qPopulationCount(quint8(bytes[k]));
                dots += 8;
            }
        }
        // (The diamond's inner line crosses it; a halftone of the red would ink most of it.)
        QVERIFY2(ink < dots / 6, qPrintable(QStringLiteral("%1 of %2 dots inked").arg(ink).arg(dots)));
        // The flame and the number print: the diamond's middle holds ink.
        int middleInk = 0;
        for (int row = rowTo; row < rowTo + int(side * 0.4 * dotsPerMm) && row < int(page.rows.size()); ++row)
            middleInk += page.ink(std::size_t(row));
        QVERIFY(middleInk > 100);
    }

    void unknownQueue()
    {
        if (qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE").isEmpty())
            QSKIP("no CUPS server for the tests (tools/test-cups.sh start)");
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::queue(QStringLiteral("NoSuchQueue")), test::shippedLabelFolder());
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), "S", "C", 1, LabelRunKind::Separate,
                                                    {labelItem(QStringLiteral("A"), 1)});
        QVERIFY(!report.completed);
        QVERIFY(prompter.last().text.startsWith(kLabelsNotPrinted));
        QVERIFY2(prompter.last().text.contains(QStringLiteral("\"NoSuchQueue\"")), qPrintable(prompter.last().text));
    }

private:
    static QString lines()
    {
        QStringList list;
        for (int i = 1; i <= 7; ++i)
            list << QStringLiteral("Line %1").arg(i);
        return list.join(QStringLiteral("\r\n"));
    }
};

VANTREL_TEST(TestLabelOutput)
#include "tst_label_output.moc"
