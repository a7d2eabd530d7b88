// Label printing: 100 labels of a shipment rendered at the printer's 300 dpi
// (goal: 2 s at most for the whole run into PNG files), and the parts of it:
// painting alone, and the PDF page the CUPS queue gets for each label.

#include "core/base/program_files.h"
#include "core/base/prompter.h"
#include "core/labels/label_runs.h"
#include "label_output/cups_label_output.h"
#include "label_output/label_renderer.h"
#include "label_output/label_station.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vantrel;
using namespace vantrel::labels;

namespace {

// The shipped label templates, where the program finds them.
QString labelsFolder()
{
    return findProgramFile(QStringLiteral("labels"), QStringLiteral("data/labels"));
}

class SilentPrompter : public Prompter {
public:
    MessageButton prompt(const Message&) override { return MessageButton::Ok; }
};

// 99 proper shipping name labels and the address label: 100 prints of one copy each.
std::vector<declaration::LabelItem> hundredItems()
{
    const char* names[] = {"Gasoline", "Methanol", "Flammable liquid, n.o.s.  (ethanol, toluene)", "Hydrochloric acid",
                           "Environmentally hazardous substance, liquid, n.o.s.  (cypermethrin)"};
    std::vector<declaration::LabelItem> items;
    for (int i = 0; i < 99; ++i) {
        declaration::LabelItem item;
        item.text = QStringLiteral("%1#13#10UN%2#13#10QTY: %3 L").arg(QString::fromLatin1(names[i % 5])).arg(1200 + i).arg(i % 7 + 1);
        item.props.SetLabelCount(1);
        items.push_back(item);
    }
    return items;
}

void BM_HundredLabelsToPng(benchmark::State& state)
{
    const std::vector<declaration::LabelItem> items = hundredItems();
    SilentPrompter prompter;
    for (auto _ : state) {
        QTemporaryDir dir;
        const LabelStation station(LabelDestination::pngFolder(dir.path()), labelsFolder());
        const LabelRunReport report = PrintLabelRun(station.environment(prompter), QStringLiteral("Acme Chemicals Inc.\r\nChicago"),
                                                    QStringLiteral("Rhein Labor GmbH\r\nFrankfurt"), 1,
                                                    LabelRunKind::Separate, items);
        if (!report.completed || report.printed.size() != 100)
            state.SkipWithError("the run did not print 100 labels");
    }
}
BENCHMARK(BM_HundredLabelsToPng)->Unit(benchmark::kMillisecond);

void BM_HundredLabelsPainted(benchmark::State& state)
{
    const LabelTemplate label = *loadLabelTemplate(QDir(labelsFolder()).filePath(kPsn4Inch));
    const std::vector<declaration::LabelItem> items = hundredItems();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            LabelPrint print;
            print.label = &label;
            print.texts[QStringLiteral("PSN")] = QString(items[std::size_t(i % 99)].text).replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
            benchmark::DoNotOptimize(RenderLabel(print, {}));
        }
    }
}
BENCHMARK(BM_HundredLabelsPainted)->Unit(benchmark::kMillisecond);

void BM_HundredLabelPdfs(benchmark::State& state)
{
    const LabelTemplate label = *loadLabelTemplate(QDir(labelsFolder()).filePath(kPsn4Inch));
    LabelPrint print;
    print.label = &label;
    print.texts[QStringLiteral("PSN")] = QStringLiteral("Gasoline\r\nUN1203\r\nQTY: 5 L");
    const QImage image = RenderLabel(print, {});
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            bytes = CupsLabelOutput::labelPdf(print, image).size();
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_HundredLabelPdfs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
