// Segregation at sea: reading the vessel tables once (the shipped general
// class table and explosives table, with an acids group standing in for
// licensed data), and building the issues of a declaration of 10, 50 and 200
// lines from them, as the window does after opening a declaration; then the
// recalculation after one line's limited-quantity tick changes.

#include "silent_prompter.h"
#include "core/data/installation.h"
#include "core/data/main_dm.h"
#include "core/ocean/imo_segregation.h"
#include "core/refdata/import_steps.h"
#include "core/shell/app_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vantrel;

struct Reference {
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    std::unique_ptr<data::TMainDM> module;

    Reference()
    {
        module = makeDataModule(data::Installation(dir.filePath(QStringLiteral("data"))), prompter, false);
        module->create();
        data::Connection& reference = module->MainDB();
        const QString folder = QStringLiteral(VANTREL_REFERENCE_DIR "/");
        refdata::ImportContext context(reference, {}, 0);
        refdata::importVesselSegregation(context, refdata::readCsvFile(folder + QStringLiteral("segregation-vessel.csv")));
        refdata::importExplosivesSegregation(context,
                                             refdata::readCsvFile(folder + QStringLiteral("explosives-vessel.csv")),
                                             refdata::readCsvFile(folder + QStringLiteral("explosives-vessel-notes.csv")));
        reference.exec(QStringLiteral("INSERT INTO IMO_SegregationGroups (ID, GroupName) VALUES (1, 'Acids')"));
        for (int i = 0; i < 40; ++i)
            reference.exec(QStringLiteral("INSERT INTO IMO_SegregationGroupItems (SegregationGroupsID, UN_Number) VALUES (1, ?)"),
                           {QStringLiteral("UN%1").arg(1700 + i)});
        reference.exec(QStringLiteral("INSERT INTO DGRegsIMO_SegregationGroups (SegregationGroupID, DGRegID) VALUES (1, 7)"));
    }
};

Reference& reference()
{
    static Reference r;
    return r;
}

// Lines of every class of the table, a few explosives, a few corrosive acids.
std::vector<ocean::SegregationLine> linesOf(int count)
{
    static const char* classes[] = {"3", "8", "5.1", "6.1", "2.1", "4.1", "4.3", "9", "1.1D", "1.4S", "5.2", "4.2"};
    std::vector<ocean::SegregationLine> lines;
    for (int i = 0; i < count; ++i) {
        ocean::SegregationLine line;
        line.sortOrder = i + 1;
        line.dgRegID = i % 10;
        line.unNumber = QStringLiteral("UN%1").arg(1700 + i);
        line.packingGroup = QStringLiteral("II");
        line.dgClass = QLatin1String(classes[i % 12]);
        line.subrisk = i % 5 == 0 ? QStringLiteral("6.1") : QString();
        line.explosivesSuffix = line.dgClass.startsWith(QLatin1Char('1')) ? line.dgClass.right(1) : QString();
        line.corrosiveType = i % 7 == 0 ? QStringLiteral("ACID") : QStringLiteral("N/A");
        lines.push_back(line);
    }
    return lines;
}

void BM_LoadSegregationTables(benchmark::State& state)
{
    Reference& r = reference();
    for (auto _ : state) {
        const ocean::SegregationTables tables = ocean::SegregationTables::Load(r.module->MainDB());
        benchmark::DoNotOptimize(tables.classPairs.size());
    }
}
BENCHMARK(BM_LoadSegregationTables)->Unit(benchmark::kMillisecond);

void BM_RebuildSegregation(benchmark::State& state)
{
    const ocean::SegregationTables tables = ocean::SegregationTables::Load(reference().module->MainDB());
    const std::vector<ocean::SegregationLine> lines = linesOf(int(state.range(0)));
    bench::SilentPrompter prompter;
    qsizetype issues = 0;
    for (auto _ : state) {
        ocean::ImoSegregationList list(tables);
        issues = ocean::RebuildSegregation(list, lines, prompter).issues.size();
        benchmark::DoNotOptimize(issues);
    }
    state.counters["issue lines"] = double(issues);
}
BENCHMARK(BM_RebuildSegregation)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RecalculateAfterTick(benchmark::State& state)
{
    const ocean::SegregationTables tables = ocean::SegregationTables::Load(reference().module->MainDB());
    std::vector<ocean::SegregationLine> lines = linesOf(int(state.range(0)));
    lines.front().ltdQtyType = 1;
    bench::SilentPrompter prompter;
    ocean::ImoSegregationList list(tables);
    ocean::RebuildSegregation(list, lines, prompter);
    bool ticked = false;
    for (auto _ : state) {
        ticked = !ticked;
        list.ItemAt(0)->ApplyLtdQty(ticked);   // the list recalculates
        benchmark::DoNotOptimize(list.ItemAt(1)->Conflicts().size());
    }
}
BENCHMARK(BM_RecalculateAfterTick)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
