// Label printing: the separate run of a shipment of 99 lines, the address
// label and 99 proper shipping name labels, each beside the hazard picture of
// its line's class as a real run prints them, rendered at the printer's 300
// dpi into a folder of PNG files (goal: 2 s of processor time at most).
//
// Beside it the same run with every label painted anew (its picture read and
// drawn for it alone) and written as a full-colour PNG at the default
// compression; then the parts of ours: painting alone, and the PDF page a
// CUPS queue gets for each label.

#include "bench_support.h"

#include "core/base/prompter.h"
#include "core/data/output_file.h"
#include "core/declaration/label_job.h"
#include "core/labels/label_runs.h"
#include "label_output/cups_label_output.h"
#include "label_output/label_picture_cache.h"
#include "label_output/label_renderer.h"
#include "label_output/label_station.h"
#include "label_output/png_label_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <stdexcept>

using namespace vantrel;
using namespace vantrel::labels;

namespace {

class SilentPrompter : public Prompter {
public:
    MessageButton prompt(const Message&) override { return MessageButton::Ok; }
};

const QString kShipper = QStringLiteral("Acme Chemicals Inc.\r\n1200 W Fulton St\r\nChicago IL 60607");
const QString kConsignee = QStringLiteral("Rhein Labor GmbH\r\nIndustriepark 4\r\n65926 Frankfurt am Main");

// The lines of the shipment: classes with their shipped pictures, one text
// too long for 4 inches (it takes the 7-inch label, its picture drawn at that
// label's size).
struct ShipmentLine {
    const char* psn;
    const char* un;
    const char* authorization;
    const char* dgClass;
    const char* quantity;   // none for class 9, as the air label pieces have it
};

const ShipmentLine kLines[] = {
    {"Gasoline", "UN1203", "353", "3", "5 L"},
    {"Hydrochloric acid", "UN1789", "851", "8", "1 L"},
    {"Environmentally hazardous substance, liquid, n.o.s.  (cypermethrin)", "UN3082", "964", "9", nullptr},
    {"Sodium cyanide, solid", "UN1689", "672", "6.1", "25 kg"},
    {"Aerosols, flammable", "UN1950", "203", "2.1", "10 kg"},
    {"Hydrogen peroxide, aqueous solution  (with not less than 20 % but not more than 40 % hydrogen peroxide)",
     "UN2014", "550", "5.1 (8)", "2.5 L"},
    {"Flammable liquid, toxic, corrosive, n.o.s.  (methanol, acetic acid, formaldehyde)", "UN3286", "364",
     "3 (6.1, 8)", "4 x 2.5 L"},
    {"Sulphur", "UN1350", "956", "4.1", "25 kg"},
    {"Lithium ion batteries", "UN3480", "965", "9", nullptr},
    {"Nitrogen, compressed", "UN1066", "200", "2.2", "50 L"},
    {"Calcium carbide", "UN1402", "487", "4.3", "15 kg"},
};

// 99 items as the air label pieces are made: the shipping name, the UN
// number and authorization, the quantity line; the hazard label of the
// line's class as every mode chooses it.
std::vector<LabelItem> shipmentItems()
{
    std::vector<LabelItem> items;
    const int lineCount = static_cast<int>(std::size(kLines));
    for (int i = 0; i < 99; ++i) {
        const ShipmentLine& line = kLines[i % lineCount];
        LabelItem item;
        item.text = QString::fromUtf8(line.psn) + declaration::kLabelLineBreak + QString::fromLatin1(line.un)
                    + QStringLiteral("     ") + QString::fromLatin1(line.authorization) + declaration::kLabelLineBreak
                    + (line.quantity ? QStringLiteral("QTY: ") + QString::fromLatin1(line.quantity) : QString());
        item.props.SetLabelCount(1);
        item.hazardLabel = declaration::HazardLabelOfClass(QString::fromLatin1(line.dgClass));
        items.push_back(item);
    }
    return items;
}

// The literal side: a PNG folder written as ours is (each file, then the
// index written anew), every label painted anew with nothing kept from the
// one before, and written in full colour (RGB) at the default compression.
class LiteralPngOutput : public LabelOutput {
public:
    LiteralPngOutput(QString folder, LabelPictures pictures) : m_folder(std::move(folder)), m_pictures(std::move(pictures)) {}

    void print(const LabelPrint& label) override
    {
        LabelPictureCache anew(m_pictures);
        const QImage image = PaintLabel(label, anew);
        const QString file = QStringLiteral("%1_%2_x%3.png")
                                 .arg(m_next++, 4, 10, QLatin1Char('0'))
                                 .arg(QFileInfo(label.templateFile).completeBaseName())
                                 .arg(label.copies);
        QStringList cells{file, QString::number(label.copies), escapeIndexText(label.jobText)};
        for (const auto& [name, text] : label.texts)
            cells << name + QLatin1Char('=') + escapeIndexText(text);
        const std::optional<QByteArray> before = data::readExistingOutput(QDir(m_folder).filePath(kPngIndexFile));
        data::OutputFile png(QDir(m_folder).filePath(file));
        if (!image.save(&png.device(), "PNG"))
            throw LabelPrinterError(QStringLiteral("The label %1 cannot be written").arg(file));
        png.commit();
        data::OutputFile index(QDir(m_folder).filePath(kPngIndexFile));
        index.device().write(before.value_or(QByteArray()) + cells.join(QLatin1Char('\t')).toUtf8() + '\n');
        index.commit();
    }

private:
    QString m_folder;
    LabelPictures m_pictures;
    int m_next = 1;
};

class LiteralPrinter : public LabelPrinter {
public:
    explicit LiteralPrinter(std::unique_ptr<LabelOutput> output) : m_output(std::move(output)), m_printer(*m_output) {}
    bool Open(const QString& path) override { return m_printer.Open(path); }
    int GetTextIndex(const QString& fieldName) override { return m_printer.GetTextIndex(fieldName); }
    void SetText(int index, const QString& text) override { m_printer.SetText(index, text); }
    void SetPicture(const QString& fieldName, const QString& code) override { m_printer.SetPicture(fieldName, code); }
    void DoPrint(int option, const QString& jobText) override { m_printer.DoPrint(option, jobText); }

private:
    std::unique_ptr<LabelOutput> m_output;
    TemplateLabelPrinter m_printer;
};

enum class Side { Ours, Literal };

// The run on one side into a new folder; the report it gives.
LabelRunReport runInto(Side side, const QString& folder, Prompter& prompter, const std::vector<LabelItem>& items)
{
    if (side == Side::Ours) {
        const LabelStation station(LabelDestination::pngFolder(folder));
        return PrintLabelRun(station.environment(prompter), kShipper, kConsignee, 1, LabelRunKind::Separate, items);
    }
    const RenderTextMeasurer measurer{LabelPictures(shippedPictureFolder())};
    LabelEnvironment env;
    env.templateFolder = shippedTemplateFolder();
    env.measurer = &measurer;
    env.prompter = &prompter;
    env.createPrinter = [folder] {
        return std::make_unique<LiteralPrinter>(std::make_unique<LiteralPngOutput>(folder, LabelPictures(shippedPictureFolder())));
    };
    return PrintLabelRun(env, kShipper, kConsignee, 1, LabelRunKind::Separate, items);
}

void labelRunToPng(benchmark::State& state, Side side)
{
    state.SetLabel(side == Side::Ours
                       ? "ours: separate run, 100 labels (99 with their class's hazard picture) to PNG files, each picture "
                         "drawn once per class and size, palette PNG at zlib level 1"
                       : "literal: the same run and files, every label painted anew (its picture read and drawn for it), "
                         "full-colour PNG at the default compression");
    const std::vector<LabelItem> items = shipmentItems();
    SilentPrompter prompter;
    qint64 bytes = 0;
    int pictures = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const LabelRunReport report = runInto(side, dir.path(), prompter, items);
        if (!report.completed || report.printed.size() != 100) {
            state.SkipWithError("the run did not print 100 labels");
            break;
        }
        state.PauseTiming();
        bytes = 0;
        pictures = 0;
        for (const QFileInfo& file : QDir(dir.path()).entryInfoList({QStringLiteral("*.png")}, QDir::Files))
            bytes += file.size();
        for (const PrintedLabel& label : report.printed)
            pictures += label.hazardLabel.isEmpty() ? 0 : 1;
        state.ResumeTiming();
    }
    state.counters["png_kB"] = double(bytes) / 1000;
    state.counters["with_picture"] = pictures;
}
void BM_LabelRunToPng(benchmark::State& state)
{
    labelRunToPng(state, Side::Ours);
}
BENCHMARK(BM_LabelRunToPng)->Unit(benchmark::kMillisecond);

void BM_LabelRunToPngLiteral(benchmark::State& state)
{
    labelRunToPng(state, Side::Literal);
}
BENCHMARK(BM_LabelRunToPngLiteral)->Unit(benchmark::kMillisecond);

// The prints of the run (templates, texts, pictures) as the output gets them.
class KeepingOutput : public LabelOutput {
public:
    struct Kept {
        std::shared_ptr<LabelTemplate> label;
        LabelPrint print;
    };
    std::vector<Kept> prints;
    void print(const LabelPrint& label) override
    {
        Kept kept{std::make_shared<LabelTemplate>(*label.label), label};
        kept.print.label = kept.label.get();
        prints.push_back(std::move(kept));
    }
};

std::vector<KeepingOutput::Kept> keptPrints()
{
    KeepingOutput output;
    SilentPrompter prompter;
    const RenderTextMeasurer measurer{LabelPictures(shippedPictureFolder())};
    LabelEnvironment env;
    env.templateFolder = shippedTemplateFolder();
    env.measurer = &measurer;
    env.prompter = &prompter;
    env.createPrinter = [&output] { return std::make_unique<TemplateLabelPrinter>(output); };
    PrintLabelRun(env, kShipper, kConsignee, 1, LabelRunKind::Separate, shipmentItems());
    return output.prints;
}

void BM_LabelsPainted(benchmark::State& state)
{
    state.SetLabel("ours: the run's 100 labels painted and made palette images, pictures from the run's cache (no files)");
    const auto prints = keptPrints();
    for (auto _ : state) {
        LabelPictureCache cache{LabelPictures(shippedPictureFolder())};
        for (const auto& kept : prints)
            benchmark::DoNotOptimize(RenderLabel(kept.print, cache));
    }
}
BENCHMARK(BM_LabelsPainted)->Unit(benchmark::kMillisecond);

void BM_LabelPdfs(benchmark::State& state)
{
    state.SetLabel("ours: the PDF page a CUPS queue gets for each of the run's 100 labels (labels painted beforehand)");
    const auto prints = keptPrints();
    LabelPictureCache cache{LabelPictures(shippedPictureFolder())};
    std::vector<QImage> images;
    for (const auto& kept : prints)
        images.push_back(PaintLabel(kept.print, cache));
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (std::size_t i = 0; i < prints.size(); ++i)
            bytes += CupsLabelOutput::labelPdf(prints[i].print, images[i]).size();
    }
    state.counters["pdf_kB"] = double(bytes) / 1000;
}
BENCHMARK(BM_LabelPdfs)->Unit(benchmark::kMillisecond);

// Both sides print the same labels: the same files with the same index.
void checkSidesAlike()
{
    SilentPrompter prompter;
    const std::vector<LabelItem> items = shipmentItems();
    QTemporaryDir ours, literal;
    runInto(Side::Ours, ours.path(), prompter, items);
    runInto(Side::Literal, literal.path(), prompter, items);
    QFile a(QDir(ours.path()).filePath(kPngIndexFile)), b(QDir(literal.path()).filePath(kPngIndexFile));
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
        throw std::runtime_error("the two sides did not print the same labels");
    if (const QString keep = qEnvironmentVariable("VANTREL_BENCH_LABELS_KEEP"); !keep.isEmpty()) {
        for (const auto& [from, to] : {std::pair{ours.path(), QStringLiteral("ours")}, std::pair{literal.path(), QStringLiteral("literal")}}) {
            QDir().mkpath(QDir(keep).filePath(to));
            for (const QString& file : QDir(from).entryList(QDir::Files))
                QFile::copy(QDir(from).filePath(file), QDir(keep).filePath(to + QLatin1Char('/') + file));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const bool console = bench::consoleReportAsked(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Also the warming up of both sides: fonts, the SVG reader, the templates.
    checkSidesAlike();
    bench::runWithComparisons({{"BM_LabelRunToPng", "BM_LabelRunToPngLiteral"}}, console);
    benchmark::Shutdown();
    return 0;
}
