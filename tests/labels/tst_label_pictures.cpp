// The hazard pictures of a label run: drawn once per class and size and
// reused, each label showing its own line's class; the palette labels the PNG
// folder writes, looking as the full-colour painting does.

#include "label_fixture.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include "label_output/label_picture_cache.h"
#include "label_output/label_station.h"
#include "label_output/png_label_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace vantrel;
using namespace vantrel::labels;

namespace {

LabelTemplate shippedTemplate(const QString& file)
{
    return *loadLabelTemplate(test::shippedLabelFolder() + QLatin1Char('/') + file);
}

QRect dotsOfBox(const LabelBox& box)
{
    const double k = kLabelDpi / 25.4;
    return QRect(qRound(box.x * k), qRound(box.y * k), qRound(box.width * k), qRound(box.height * k));
}

LabelItem itemOfClass(const QString& text, const QString& dgClass)
{
    LabelItem item = test::labelItem(text, 1);
    item.hazardLabel = declaration::HazardLabelOfClass(dgClass);
    return item;
}

// The ground a hazard label is known by, as seen in an area of a label.
enum class Ground { Red, Green, Yellow, Blue, BlackAndWhite };

// The colour (not grey, not near white) most pixels of the area have; the
// ground of the picture in it.
Ground groundIn(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 60)
                ++counts[c];
        }
    if (counts.empty())
        return Ground::BlackAndWhite;
    const QRgb c = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    if (qRed(c) > 180 && qGreen(c) > 180)
        return Ground::Yellow;
    if (qRed(c) > 150)
        return Ground::Red;
    if (qGreen(c) > qRed(c) + 50 && qGreen(c) > qBlue(c))
        return Ground::Green;
    return Ground::Blue;
}

// The pixels two images of one size show differently (-1: sizes differ),
// beyond one step of the palette's greys: the font engine's glyph cache may
// smooth a letter's edge a step differently from one painting to the next
// in a long-running process; what a file read back carries besides (its
// colour space) does not count either.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage one = a.convertToFormat(QImage::Format_RGB32), other = b.convertToFormat(QImage::Format_RGB32);
    const int step = 256 / kPaletteGreys + 1;
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb p = one.pixel(x, y), q = other.pixel(x, y);
            differing += std::abs(qRed(p) - qRed(q)) > step || std::abs(qGreen(p) - qGreen(q)) > step
                         || std::abs(qBlue(p) - qBlue(q)) > step;
        }
    return differing;
}

// The rows and columns of an area that hold a pixel other than white.
QRect inkExtent(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The largest difference of a colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b, double& mean)
{
    int largest = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            largest = std::max(largest, d);
            sum += d;
        }
    mean = sum / (double(a.width()) * a.height());
    return largest;
}

// Too long for the 4-inch label's 94 x 58 mm at 18 points: it takes 7 inches.
const QString kLong = QStringLiteral(
    "Flammable liquid, toxic, corrosive, n.o.s.  (methanol, acetic acid, formaldehyde, dichloromethane, hydrogen "
    "fluoride solution, phenol)#13#10UN3286     364#13#10QTY: 4 x 2.5 L");

} // namespace

class TestLabelPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A run of several classes, each more than once and one of them on a
    // 7-inch label too: every label written shows the picture of its own
    // line's class, at its label's size, as the label painted alone shows it.
    void everyLabelShowsItsOwnClass()
    {
        QTemporaryDir dir;
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::pngFolder(dir.path()), test::shippedLabelFolder(),
                                   test::shippedPictures());
        const std::vector<std::pair<LabelItem, Ground>> table{
            {itemOfClass(QStringLiteral("Gasoline#13#10UN1203"), QStringLiteral("3")), Ground::Red},
            {itemOfClass(QStringLiteral("Nitrogen, compressed#13#10UN1066"), QStringLiteral("2.2")), Ground::Green},
            {itemOfClass(QStringLiteral("Hydrochloric acid#13#10UN1789"), QStringLiteral("8")), Ground::BlackAndWhite},
            {itemOfClass(QStringLiteral("Calcium carbide#13#10UN1402"), QStringLiteral("4.3")), Ground::Blue},
            {itemOfClass(kLong, QStringLiteral("3 (6.1, 8)")), Ground::Red},
            {itemOfClass(QStringLiteral("Nitrogen, compressed#13#10UN1066"), QStringLiteral("2.2")), Ground::Green},
            {itemOfClass(QStringLiteral("Calcium hypochlorite#13#10UN1748"), QStringLiteral("5.1")), Ground::Yellow},
            {itemOfClass(QStringLiteral("Gasoline#13#10UN1203"), QStringLiteral("3")), Ground::Red},
            {itemOfClass(QStringLiteral("Hydrochloric acid#13#10UN1789"), QStringLiteral("8")), Ground::BlackAndWhite},
        };
        std::vector<LabelItem> items;
        for (const auto& [item, ground] : table)
            items.push_back(item);
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), {}, {}, 0, LabelRunKind::Separate, items);
        QVERIFY2(report.completed, qPrintable(prompter.texts().join('\n')));
        QCOMPARE(report.printed.size(), table.size());

        const LabelPictures pictures(test::shippedPictures());
        for (std::size_t i = 0; i < table.size(); ++i) {
            const PrintedLabel& printed = report.printed[i];
            const QString file = QStringLiteral("%1_%2_x1.png").arg(i + 1, 4, 10, QLatin1Char('0')).arg(QFileInfo(printed.templateFile).completeBaseName());
            const QImage written(dir.filePath(file));
            QVERIFY2(!written.isNull(), qPrintable(file));
            const LabelTemplate label = shippedTemplate(printed.templateFile);
            const QRect box = dotsOfBox(label.pictures.at(0).box);
            QVERIFY2(groundIn(written, box) == table[i].second, qPrintable(file));
            // The picture fills its template's box across its narrower side (the
            // 7-inch one is larger).
            const QRect ink = inkExtent(written, box);
            const int side = std::min(box.width(), box.height());
            QVERIFY2(ink.height() >= side * 0.95 && ink.height() <= side + 1,
                     qPrintable(QStringLiteral("%1: picture %2x%3 in a box of %4x%5").arg(file).arg(ink.width()).arg(ink.height())
                                    .arg(box.width()).arg(box.height())));
            // The same as the label painted alone, its picture drawn for it.
            LabelPrint alone;
            alone.label = &label;
            alone.texts[QStringLiteral("PSN")] = printed.texts.at(QStringLiteral("PSN"));
            alone.pictures[kHazardPictureField] = printed.hazardLabel;
            const int differing = differingPixels(written, RenderLabel(alone, pictures));
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(file).arg(differing)));
        }
        QCOMPARE(report.printed[4].templateFile, kOverpack7Inch);
    }

    // Each picture is drawn once for its file and size: two classes on the
    // 4-inch label and one of them on the 7-inch label too are three drawings
    // however many labels show them.
    void picturesAreDrawnOncePerClassAndSize()
    {
        const LabelTemplate four = shippedTemplate(kPsn4Inch);
        const LabelTemplate seven = shippedTemplate(kOverpack7Inch);
        LabelPictureCache cache{LabelPictures(test::shippedPictures())};
        const std::vector<std::pair<const LabelTemplate*, QString>> labels{
            {&four, QStringLiteral("3")}, {&four, QStringLiteral("8")}, {&seven, QStringLiteral("3")},
            {&four, QStringLiteral("3")}, {&four, QStringLiteral("8")}, {&seven, QStringLiteral("3")},
            {&four, QStringLiteral("none such")}};
        for (const auto& [label, code] : labels) {
            LabelPrint print;
            print.label = label;
            print.texts[QStringLiteral("PSN")] = QStringLiteral("Some name\r\nUN0000");
            print.pictures[kHazardPictureField] = code;
            RenderLabel(print, cache);
        }
        QCOMPARE(cache.drawnCount(), 3);
    }

    // The palette label looks as the full-colour painting of the same label:
    // no channel of any pixel more than a shade apart, the grounds and the
    // black text the same; greys only without a coloured picture.
    void paletteLabelLooksAsPainted_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("tolerance");   // the largest difference of a channel
        QTest::addColumn<double>("meanTolerance");
        QTest::addColumn<bool>("coloured");
        const QString psn = QStringLiteral("size tape=62 length=101.6\ntext PSN x=3.8 y=2 w=94 h=58 size=24 min=8 bold=yes "
                                           "valign=center beside=Hazard\npicture field=Hazard x=65 y=12.2 w=35 h=35\n");
        QTest::newRow("text only") << psn << QStringList{} << 2 << 0.1 << false;
        QTest::newRow("flame on red") << psn << QStringList{"3"} << 24 << 0.1 << true;
        QTest::newRow("stripes") << psn << QStringList{"4.1"} << 24 << 0.1 << true;
        QTest::newRow("black and white picture") << psn << QStringList{"8"} << 2 << 0.1 << false;
        // A frame crossing the picture: its colours over the rule are not the
        // picture's own and take the nearest of the palette.
        QTest::newRow("picture over a frame")
            << psn + QStringLiteral("frame x=70 y=20 w=25 h=20 weight=1\n") << QStringList{"5.1"} << 40 << 0.1 << true;
        // Four pictures fill the palette.
        QTest::newRow("four pictures")
            << QStringLiteral("size tape=62 length=177.8\ntext PSN x=2 y=2 w=30 h=58\npicture code=3 x=35 y=2 w=35 h=35\n"
                              "picture code=2.2 x=71 y=2 w=35 h=35\npicture code=5.1 x=107 y=2 w=35 h=35\n"
                              "picture code=4.3 x=142 y=2 w=35 h=35\n")
            << QStringList{} << 24 << 0.1 << true;
        // A fifth has no entries of its own left: its colours take the
        // nearest of the others' (a red for its red, a yellow for its yellow).
        QTest::newRow("five pictures")
            << QStringLiteral("size tape=62 length=177.8\ntext PSN x=2 y=2 w=30 h=58\npicture code=3 x=33 y=2 w=28 h=28\n"
                              "picture code=2.2 x=62 y=2 w=28 h=28\npicture code=5.1 x=91 y=2 w=28 h=28\n"
                              "picture code=4.3 x=120 y=2 w=28 h=28\npicture code=5.2 x=149 y=2 w=28 h=28\n")
            << QStringList{} << 64 << 0.5 << true;
    }

    void paletteLabelLooksAsPainted()
    {
        QFETCH(QString, templateText);
        QFETCH(QStringList, codes);
        QFETCH(int, tolerance);
        QFETCH(double, meanTolerance);
        QFETCH(bool, coloured);
        const LabelTemplate label = parseLabelTemplate(templateText);
        LabelPrint print;
        print.label = &label;
        print.texts[QStringLiteral("PSN")] = QStringLiteral("Calcium hypochlorite, dry\r\nUN1748     558\r\nQTY: 25 kg");
        if (!codes.isEmpty())
            print.pictures[kHazardPictureField] = codes.first();
        LabelPictureCache cache{LabelPictures(test::shippedPictures())};
        const QImage painted = PaintLabel(print, cache);
        const QImage palette = RenderLabel(print, cache);
        QCOMPARE(palette.format(), QImage::Format_Indexed8);
        QCOMPARE(palette.size(), painted.size());
        QCOMPARE(palette.dotsPerMeterX(), painted.dotsPerMeterX());
        double mean = 0;
        const int largest = largestDifference(palette.convertToFormat(QImage::Format_RGB32), painted, mean);
        QVERIFY2(largest <= tolerance, qPrintable(QString::number(largest)));
        QVERIFY2(mean < meanTolerance, qPrintable(QString::number(mean)));
        QCOMPARE(std::any_of(palette.colorTable().cbegin(), palette.colorTable().cend(), [](QRgb c) { return !qIsGray(c); }),
                 coloured);
        // The text is black on white in both.
        const QRect text = dotsOfBox(label.textBox(label.fields.at(0), !codes.isEmpty()));
        const QRect ink = inkExtent(palette, text);
        QVERIFY(!ink.isEmpty());
        QCOMPARE(QColor(palette.pixel(text.topLeft())), QColor(Qt::white));
        bool black = false;
        for (int x = ink.left(); x <= ink.right() && !black; ++x)
            for (int y = ink.top(); y <= ink.bottom() && !black; ++y)
                black = palette.pixel(x, y) == qRgb(0, 0, 0);
        QVERIFY(black);
    }

    // The folder's files are 8-bit palette PNGs of a sane size: the colour
    // ground of the picture and the black text read back as rendered.
    void pngFolderWritesPaletteFiles()
    {
        QTemporaryDir dir;
        test::ScriptedPrompter prompter;
        const LabelStation station(LabelDestination::pngFolder(dir.path()), test::shippedLabelFolder(), test::shippedPictures());
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), QStringLiteral("Acme\r\nChicago"),
                                                    QStringLiteral("Rhein Labor\r\nFrankfurt"), 1, LabelRunKind::Separate,
                                                    {itemOfClass(QStringLiteral("Gasoline#13#10UN1203#13#10QTY: 5 L"), QStringLiteral("3")),
                                                     itemOfClass(kLong, QStringLiteral("3"))});
        QVERIFY(report.completed);
        const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 3);
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // IHDR: bit depth 8, colour type 3 (palette).
            QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
            QCOMPARE(int(uchar(bytes.at(24))), 8);
            QCOMPARE(int(uchar(bytes.at(25))), 3);
            QVERIFY2(bytes.size() > 5000 && bytes.size() < 150000, qPrintable(QStringLiteral("%1: %2 bytes").arg(name).arg(bytes.size())));
            const QImage image = QImage::fromData(bytes);
            QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), kLabelDpi);
        }
        const QImage psn(dir.filePath(files.at(1)));
        const LabelTemplate label = shippedTemplate(kPsn4Inch);
        QCOMPARE(groundIn(psn, dotsOfBox(label.pictures.at(0).box)), Ground::Red);
        QVERIFY(!inkExtent(psn, dotsOfBox(label.textBox(label.fields.at(0), true))).isEmpty());
        QCOMPARE(psn.pixel(2, 2), qRgb(255, 255, 255));
    }
};

VANTREL_TEST(TestLabelPictures)
#include "tst_label_pictures.moc"
