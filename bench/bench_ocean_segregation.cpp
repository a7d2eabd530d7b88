// Segregation at sea: reading the vessel tables once (the shipped general
// class table and explosives table, with an acids group standing in for
// licensed data), and building the issues of a declaration of 10, 50 and 200
// lines from them, as the window does after opening a declaration; then the
// recalculation after one line's limited-quantity tick changes. The last
// benchmark sets the in-memory recalculation of 100 lines beside the same
// checks run as one database query per pair, the way the list once worked,
// and reports how many times faster the in-memory way is.

#include "bench_support.h"
#include "silent_prompter.h"
#include "core/base/program_files.h"
#include "core/data/installation.h"
#include "core/data/main_dm.h"
#include "core/ocean/imo_segregation.h"
#include "core/refdata/import_steps.h"
#include "core/shell/app_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <set>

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
        const QString folder = findProgramFile(QStringLiteral("reference"), QStringLiteral("data/reference")) + QLatin1Char('/');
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
BENCHMARK(BM_RebuildSegregation)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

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

// The checks of the list asked of the database pair by pair: the groups of
// each line, the members of those groups for every other line, the class
// table for every later line and the explosives table for every later line.
// Returns the number of issue texts, counted as the list counts them (each
// text once under its line).
qsizetype PerPairQueries(const data::Connection& db, const ocean::ImoSegregationList& list)
{
    std::vector<std::set<QString>> conflicts(size_t(list.Count()));
    auto record = [&](int a, int b) {
        if (list.ItemAt(a)->SameEntryAs(*list.ItemAt(b)))
            return;   // one material is never kept apart from itself
        const QString nameA = list.ItemAt(a)->DisplayName();
        const QString nameB = list.ItemAt(b)->DisplayName();
        conflicts[size_t(a)].insert(nameA + QStringLiteral(" and ") + nameB);
        conflicts[size_t(b)].insert(nameB + QStringLiteral(" and ") + nameA);
    };
    auto hasRow = [&](const QString& sql, const QVariantList& values) {
        QSqlQuery query = db.exec(sql, values);
        return query.next();
    };
    const int count = list.Count();
    if (count < 2)
        return 0;
    for (int i = 0; i < count; ++i) {
        const ocean::ImoSegregationItem& a = *list.ItemAt(i);
        if (a.Excluded())
            continue;
        QSqlQuery groups = db.exec(QStringLiteral("SELECT SegregationGroupID FROM DGRegsIMO_SegregationGroups "
                                                  "WHERE DGRegID = ?"),
                                   {a.DGRegID()});
        QList<int> ids;
        bool inAcids = a.InAcidsGroup();
        while (groups.next()) {
            ids.append(groups.value(0).toInt());
            inAcids = inAcids || ids.back() == 1;
        }
        if (ids.isEmpty())
            continue;
        for (int j = 0; j < count; ++j) {
            const ocean::ImoSegregationItem& b = *list.ItemAt(j);
            if (j == i || b.Excluded())
                continue;
            bool member = false;
            for (int id : ids)
                member = member || hasRow(QStringLiteral("SELECT 1 FROM IMO_SegregationGroupItems "
                                                         "WHERE SegregationGroupsID = ? AND UN_Number = ?"),
                                          {id, b.UN_Number()});
            if (member || (inAcids && b.CorrosiveType() == ocean::kCorrosiveAcid))
                record(i, j);
        }
    }
    for (int i = 0; i + 1 < count; ++i) {
        const ocean::ImoSegregationItem& a = *list.ItemAt(i);
        if (a.Excluded())
            continue;
        if (!a.CheckedClasses().isEmpty()) {
            const int table = hasRow(QStringLiteral("SELECT 1 FROM IMO_Segregation WHERE ID = ?"),
                                     {a.IMO_SegregationID()})
                                  ? a.IMO_SegregationID()
                                  : 0;
            for (int c = i + 1; c < count; ++c) {
                const ocean::ImoSegregationItem& b = *list.ItemAt(c);
                if (b.Excluded() || b.CheckedClasses().isEmpty())
                    continue;
                bool found = false;
                for (const QString& class1 : a.CheckedClasses().split(QLatin1Char(',')))
                    for (const QString& class2 : b.CheckedClasses().split(QLatin1Char(',')))
                        found = found || hasRow(QStringLiteral("SELECT 1 FROM IMO_Segregation WHERE ID = ? AND "
                                                               "SegregationNo > 0 AND RTRIM(Class1) = ? AND "
                                                               "RTRIM(Class2) = ?"),
                                                {table, class1, class2});
                if (found)
                    record(i, c);
            }
        }
        for (int c = i + 1; c < count; ++c) {
            const ocean::ImoSegregationItem& b = *list.ItemAt(c);
            if (b.Excluded())
                continue;
            if (hasRow(QStringLiteral("SELECT 1 FROM IMO_ExplosivesSegregation WHERE SegregationNo > 0 AND "
                                      "CompatibilityGroup1 = ? AND CompatibilityGroup2 = ?"),
                       {a.ExplosivesSuffix(), b.ExplosivesSuffix()})) {
                record(i, c);
                continue;
            }
            // The notes that decide a pair: 2 (group L), 1 with fireworks of group G.
            QSqlQuery note = db.exec(QStringLiteral("SELECT Note FROM IMO_ExplosivesSegregation WHERE SegregationNo = 0 "
                                                    "AND Note > 0 AND CompatibilityGroup1 = ? AND CompatibilityGroup2 = ?"),
                                     {a.ExplosivesSuffix(), b.ExplosivesSuffix()});
            const auto fireworks = [](const ocean::ImoSegregationItem& item) {
                return item.ExplosivesSuffix() == u"G" && item.ShippingName().contains(QLatin1String("firework"), Qt::CaseInsensitive);
            };
            if (note.next() && (note.value(0).toInt() == 2 || (note.value(0).toInt() == 1 && (fireworks(a) || fireworks(b)))))
                record(i, c);
            // Cyanides never with acids (read from the names, no table).
            if ((a.IsCyanide() && b.IsAcid()) || (a.IsAcid() && b.IsCyanide()))
                record(i, c);
        }
    }
    qsizetype texts = 0;
    for (const std::set<QString>& item : conflicts)
        texts += qsizetype(item.size());
    return texts;
}

qsizetype ConflictTexts(const ocean::ImoSegregationList& list)
{
    qsizetype texts = 0;
    for (int i = 0; i < list.Count(); ++i)
        texts += qsizetype(list.ItemAt(i)->Conflicts().size());
    return texts;
}

// Both ways on the same 100 lines; the benchmark's own time is the in-memory
// recalculation, the counters give the database way's time and the ratio.
void BM_RecalculateAgainstPerPairQueries(benchmark::State& state)
{
    Reference& r = reference();
    const ocean::SegregationTables tables = ocean::SegregationTables::Load(r.module->MainDB());
    const std::vector<ocean::SegregationLine> lines = linesOf(int(state.range(0)));
    bench::SilentPrompter prompter;
    ocean::ImoSegregationList list(tables);
    ocean::RebuildSegregation(list, lines, prompter);

    QElapsedTimer clock;
    clock.start();
    const qsizetype queried = PerPairQueries(r.module->MainDB(), list);
    const double queriedMs = double(clock.nsecsElapsed()) / 1e6;
    if (queried != ConflictTexts(list)) {
        state.SkipWithError("the per-pair queries and the in-memory list disagree");
        return;
    }

    qint64 inMemoryNs = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        clock.restart();
        list.Recalculate();
        inMemoryNs += clock.nsecsElapsed();
        ++rounds;
        benchmark::DoNotOptimize(list.ItemAt(0)->Conflicts().size());
    }
    const double inMemoryMs = double(inMemoryNs) / 1e6 / double(rounds);
    state.counters["issue texts"] = double(queried);
    state.counters["per-pair queries ms"] = queriedMs;
    state.counters["in-memory ms"] = inMemoryMs;
    state.counters["times faster"] = queriedMs / inMemoryMs;
}
BENCHMARK(BM_RecalculateAgainstPerPairQueries)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vantrel::bench::runBenchmarks(argc, argv);
}
