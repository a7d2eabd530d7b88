// The UN number lookup over the whole shipped reference data: the in-memory
// search against the same search as one SQL statement per keystroke (the
// statement the lookup page used to run, with the conditions bound), and the
// ratio of their medians.

#include "bench_support.h"
#include "core/hub/dg_lookup.h"

#include <QSqlQuery>

#include <cstdio>

using namespace vantrel;

namespace {

struct Query {
    const char* label;
    TransportMode mode;
    const char* un;
    const char* psn;
};

const Query kQueries[] = {
    {"air un 1090", TransportMode::Air, "1090", ""},
    {"air un 1203", TransportMode::Air, "1203", ""},
    {"air un 12", TransportMode::Air, "12", ""},
    {"ocean psn acid", TransportMode::Ocean, "", "acid"},
    {"road un 1 psn solution", TransportMode::Road, "1", "solution"},
    {"road psn n.o.s.", TransportMode::Road, "", "n.o.s."},
};

struct Fixture {
    bench::ShippedReference reference{QStringLiteral("bench_dg")};
    data::Connection* db = reference.db.get();
    std::unique_ptr<hub::DgLookup> lookup = std::make_unique<hub::DgLookup>(*db);
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

const char* prefix(TransportMode mode)
{
    return mode == TransportMode::Air ? "IATA" : mode == TransportMode::Ocean ? "IMO" : "CFR";
}

// The one-statement search, read into rows as the grid would hold them.
std::vector<hub::DgRow> sqlSearch(const data::Connection& db, const Query& q)
{
    QString conditions;
    QVariantList values{int(q.mode)};
    if (*q.un) {
        conditions += QStringLiteral(" AND UN_Number LIKE ? ");
        values << QStringLiteral("%") + QLatin1String(q.un) + QStringLiteral("%");
    }
    if (*q.psn) {
        conditions += QStringLiteral(" AND PSN LIKE ? ");
        values << QStringLiteral("%") + QLatin1String(q.psn) + QStringLiteral("%");
    }
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT A.ID, A.UN_Number, A.PSN AS PSN, A.Description, LTrim(A.DGClass) AS DGClass, "
                       "LTRIM(C.PackingGroup) AS PackingGroup, A.ERInfo FROM (DGRegs A LEFT JOIN DGRegTransportMode B "
                       "ON A.ID = B.DGRegID) LEFT JOIN %1_PackingGroup C ON A.ID = C.DGRegID WHERE TransportModeID = ?")
                .arg(QLatin1String(prefix(q.mode)))
            + conditions
            + QStringLiteral(" GROUP BY A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, C.PackingGroup, A.ERInfo "
                             "ORDER BY UN_Number"),
        values);
    std::vector<hub::DgRow> rows;
    while (query.next())
        rows.push_back(hub::readDgRow(query));
    return rows;
}

void BM_LookupIndexed(benchmark::State& state)
{
    Fixture& f = fixture();
    const Query& q = kQueries[state.range(0)];
    f.lookup->search(q.mode, QLatin1String(q.un), QLatin1String(q.psn));   // the first search reads the mode
    for (auto _ : state)
        benchmark::DoNotOptimize(f.lookup->search(q.mode, QLatin1String(q.un), QLatin1String(q.psn)));
    state.SetLabel(q.label);
}

void BM_LookupSql(benchmark::State& state)
{
    Fixture& f = fixture();
    const Query& q = kQueries[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(sqlSearch(*f.db, q));
    state.SetLabel(q.label);
}

void BM_IndexLoad(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        hub::DgLookup fresh(*f.db);
        benchmark::DoNotOptimize(fresh.search(TransportMode::Air, QStringLiteral("1090"), {}));
    }
}

constexpr int kQueryCount = int(sizeof(kQueries) / sizeof(kQueries[0]));
BENCHMARK(BM_LookupIndexed)->DenseRange(0, kQueryCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupSql)->DenseRange(0, kQueryCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexLoad)->Unit(benchmark::kMillisecond);

// The medians of every query in turn, and their ratio.
void reportMedians()
{
    Fixture& f = fixture();
    std::vector<double> indexed, sql;
    std::printf("\n%-24s %12s %12s %8s\n", "query (rows)", "lookup us", "SQL us", "ratio");
    for (const Query& q : kQueries) {
        const auto rows = f.lookup->search(q.mode, QLatin1String(q.un), QLatin1String(q.psn)).rows.size();
        const double a = bench::medianMicroseconds(
            [&] { benchmark::DoNotOptimize(f.lookup->search(q.mode, QLatin1String(q.un), QLatin1String(q.psn))); }, 301);
        const double b = bench::medianMicroseconds([&] { benchmark::DoNotOptimize(sqlSearch(*f.db, q)); }, 101);
        indexed.push_back(a);
        sql.push_back(b);
        std::printf("%-18s (%3zu) %12.1f %12.1f %8.1f\n", q.label, rows, a, b, b / a);
    }
    std::sort(indexed.begin(), indexed.end());
    std::sort(sql.begin(), sql.end());
    const double mi = indexed[indexed.size() / 2];
    const double ms = sql[sql.size() / 2];
    std::printf("median over the queries: lookup %.1f us, SQL %.1f us, ratio %.1f\n", mi, ms, ms / mi);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, reportMedians);
}
