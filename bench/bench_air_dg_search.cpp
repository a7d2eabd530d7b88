// The "Sear&ch DGs" search of the air window over the whole shipped reference
// data, both sides on the same database with the same indexes, each warmed up
// and returning the same rows (checked before timing):
// - ours: the air entries read once (with their packing groups and subsidiary
//   risks), then each search a scan of that list in memory;
// - literal: the page's own statement for every search, as the window
//   composed it, with the typed text bound instead of quoted, LIMIT for TOP,
//   and the per-row function that gives the subsidiary risks of an entry as
//   the lookup a database function does: a subquery per row that SQLite
//   answers through the key of DGRegSubrisk (DGRegID first).
// Reading the list, which the first search of a window pays, is timed on its
// own (BM_DgSearchFirst).

#include "bench_support.h"
#include "core/air/dg_search.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>

using namespace vantrel;

namespace {

struct Search {
    const char* label;
    int field;                  // 0 UN Number, 1 PSN
    const char* text;
    data::MatchMode match;
};

const Search kSearches[] = {
    {"UN 1203, any part", 0, "1203", data::MatchMode::AnyPart},
    {"PSN acid, any part", 1, "acid", data::MatchMode::AnyPart},
    {"PSN sodium, from start", 1, "sodium", data::MatchMode::FromStart},
    {"UN 1, any part (1000 rows, the limit)", 0, "1", data::MatchMode::AnyPart},
};
constexpr int kSearchCount = int(sizeof(kSearches) / sizeof(kSearches[0]));

struct Fixture {
    bench::ShippedReference reference{QStringLiteral("bench_air_dg")};
    data::Connection* db = reference.db.get();
    std::unique_ptr<air::DgSearch> search = std::make_unique<air::DgSearch>(*db);
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

air::DgSearchCriteria criteriaOf(const Search& s)
{
    air::DgSearchCriteria criteria;
    criteria.rows[0] = {s.field, QString::fromLatin1(s.text)};
    criteria.rows[1] = {s.field == 0 ? 1 : 0, {}};
    criteria.match = s.match;
    return criteria;
}

// The page's statement: one criterion row, " Lower(column) LIKE " the
// lower-cased text with its "%", wrapped in " (" and ") "; the subsidiary
// risks of each row by the per-row lookup; read into the grid's rows.
std::vector<air::DgSearchRow> literalSearch(const data::Connection& db, const Search& s)
{
    const QString text = QString::fromLatin1(s.text).toLower();
    const QString column = s.field == 0 ? QStringLiteral("UN_Number") : QStringLiteral("PSN");
    const QString pattern = s.match == data::MatchMode::AnyPart ? QLatin1Char('%') + text + QLatin1Char('%')
                                                                : text + QLatin1Char('%');
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT A.ID, A.PSN,  A.DGClass, A.UN_Number, B.PackingGroup,  "
                       "(SELECT group_concat(Subrisk, ', ') FROM (SELECT Subrisk, MIN(SortOrder) AS SortOrder "
                       "FROM DGRegSubrisk WHERE DGRegID = A.ID GROUP BY Subrisk ORDER BY SortOrder)) AS Subrisks, "
                       "A.Description, A.ERInfo, A.NOS  FROM IATADG A LEFT JOIN IATA_PackingGroup B ON A.ID = B.DGRegID  "
                       "WHERE  ( Lower(")
            + column
            + QStringLiteral(")  LIKE ? )  GROUP BY A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, B.PackingGroup, "
                             "A.ERInfo, A.NOS  ORDER BY A.UN_Number LIMIT 1000"),
        {pattern});
    std::vector<air::DgSearchRow> rows;
    while (query.next()) {
        air::DgSearchRow row;
        row.id = query.value(0).toInt();
        row.psn = query.value(1).toString();
        row.dgClass = query.value(2).toString();
        row.unNumber = query.value(3).toString();
        row.packingGroup = query.value(4).toString();
        row.subrisks = query.value(5).toString();
        row.description = query.value(6).toString();
        row.erInfo = query.value(7);
        row.nos = query.value(8).toInt();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both sides give the same rows. The statement orders by UN number alone,
// ours by UN number, entry and packing group: compared in ours' order.
bool sameRows(std::vector<air::DgSearchRow> ours, std::vector<air::DgSearchRow> literal)
{
    const auto key = [](const air::DgSearchRow& r) { return std::tie(r.unNumber, r.id, r.packingGroup); };
    const auto byKey = [&](const air::DgSearchRow& a, const air::DgSearchRow& b) { return key(a) < key(b); };
    std::sort(ours.begin(), ours.end(), byKey);
    std::sort(literal.begin(), literal.end(), byKey);
    return std::equal(ours.begin(), ours.end(), literal.begin(), literal.end(),
                      [](const air::DgSearchRow& a, const air::DgSearchRow& b) {
                          return a.id == b.id && a.psn == b.psn && a.dgClass == b.dgClass && a.unNumber == b.unNumber
                                 && a.packingGroup == b.packingGroup && a.subrisks == b.subrisks
                                 && a.description == b.description && a.erInfo == b.erInfo && a.nos == b.nos;
                      });
}

void BM_DgSearch(benchmark::State& state)
{
    Fixture& f = fixture();
    const Search& s = kSearches[state.range(0)];
    const air::DgSearchCriteria criteria = criteriaOf(s);
    size_t rows = f.search->search(criteria).rows.size();   // the first search reads the list
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = f.search->search(criteria).rows.size());
    state.counters["rows"] = double(rows);
    state.SetLabel(std::string("ours: scan of the air list read once; ") + s.label);
}

void BM_DgSearchLiteral(benchmark::State& state)
{
    Fixture& f = fixture();
    const Search& s = kSearches[state.range(0)];
    if (!sameRows(f.search->search(criteriaOf(s)).rows, literalSearch(*f.db, s))) {
        state.SkipWithError("the statement and our search give different rows");
        return;
    }
    size_t rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = literalSearch(*f.db, s).size());
    state.counters["rows"] = double(rows);
    state.SetLabel(std::string("literal: the page's statement, text bound, subrisks by indexed lookup per row; ")
                   + s.label);
}

// Reading the list and the first search: what the first search of a window
// (or the first after an import) costs.
void BM_DgSearchFirst(benchmark::State& state)
{
    Fixture& f = fixture();
    const air::DgSearchCriteria criteria = criteriaOf(kSearches[0]);
    for (auto _ : state) {
        air::DgSearch fresh(*f.db);
        benchmark::DoNotOptimize(fresh.search(criteria));
    }
    state.SetLabel(std::string("ours: reading the air list, then the search ") + kSearches[0].label);
}

BENCHMARK(BM_DgSearch)->DenseRange(0, kSearchCount - 1)->MinWarmUpTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DgSearchLiteral)->DenseRange(0, kSearchCount - 1)->MinWarmUpTime(0.2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DgSearchFirst)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runComparisons(argc, argv, {{"BM_DgSearch", "BM_DgSearchLiteral"}});
}
