// The UN number lookup ("Search for UN Numbers") over the whole shipped
// reference data, both sides on the same database with the same indexes,
// each warmed up and giving the same rows (checked before timing):
// - ours: the entries of the mode read once, then each search a scan of
//   them in memory;
// - literal: the page's statement for every search, as the page composed
//   it, with the conditions' values bound instead of quoted.
// Reading a mode's entries, which the first search of a mode pays, is timed
// on its own (BM_IndexLoad).

#include "bench_support.h"
#include "core/hub/dg_lookup.h"

#include <QSqlQuery>

#include <algorithm>
#include <string>
#include <tuple>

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

// The page's statement, read into rows as the grid would hold them.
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

// Both sides give the same rows. The statement orders by UN number alone,
// ours by UN number, entry and packing group: compared in ours' order.
bool sameRows(const hub::DgRows& found, std::vector<hub::DgRow> literal)
{
    std::vector<hub::DgRow> ours(found.begin(), found.end());
    const auto key = [](const hub::DgRow& r) { return std::make_tuple(r.unNumber, r.id, r.packingGroup.toString()); };
    const auto byKey = [&](const hub::DgRow& a, const hub::DgRow& b) { return key(a) < key(b); };
    std::sort(ours.begin(), ours.end(), byKey);
    std::sort(literal.begin(), literal.end(), byKey);
    return std::equal(ours.begin(), ours.end(), literal.begin(), literal.end(), [](const hub::DgRow& a, const hub::DgRow& b) {
        return a.id == b.id && a.unNumber == b.unNumber && a.psn == b.psn && a.description == b.description
               && a.dgClass == b.dgClass && a.packingGroup.toString() == b.packingGroup.toString()
               && a.packingGroup.isNull() == b.packingGroup.isNull() && a.erInfo == b.erInfo;
    });
}

void BM_LookupIndexed(benchmark::State& state)
{
    Fixture& f = fixture();
    const Query& q = kQueries[state.range(0)];
    size_t rows = f.lookup->search(q.mode, QLatin1String(q.un), QLatin1String(q.psn)).rows.size();   // the first search reads the mode
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = f.lookup->search(q.mode, QLatin1String(q.un), QLatin1String(q.psn)).rows.size());
    state.counters["rows"] = double(rows);
    state.SetLabel(std::string("ours: scan of the mode's entries read once; ") + q.label);
}

void BM_LookupSql(benchmark::State& state)
{
    Fixture& f = fixture();
    const Query& q = kQueries[state.range(0)];
    if (!sameRows(f.lookup->search(q.mode, QLatin1String(q.un), QLatin1String(q.psn)).rows, sqlSearch(*f.db, q))) {
        state.SkipWithError("the statement and our lookup give different rows");
        return;
    }
    size_t rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = sqlSearch(*f.db, q).size());
    state.counters["rows"] = double(rows);
    state.SetLabel(std::string("literal: the page's statement, values bound; ") + q.label);
}

// Reading the mode and the first search: what the first search of a mode costs.
void BM_IndexLoad(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        hub::DgLookup fresh(*f.db);
        benchmark::DoNotOptimize(fresh.search(TransportMode::Air, QStringLiteral("1090"), {}));
    }
    state.SetLabel("ours: reading the air entries, then the search air un 1090");
}

constexpr int kQueryCount = int(sizeof(kQueries) / sizeof(kQueries[0]));
BENCHMARK(BM_LookupIndexed)->DenseRange(0, kQueryCount - 1)->MinWarmUpTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupSql)->DenseRange(0, kQueryCount - 1)->MinWarmUpTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexLoad)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runComparisons(argc, argv, {{"BM_LookupIndexed", "BM_LookupSql"}});
}
