// The "Sear&ch DGs" search of the air window over the whole shipped reference
// data: our search (the air entries read once, then scanned in memory)
// against the page's own statement run on the same database for every search
// (the subsidiary risks looked up per row through the view, the typed text
// quoted into the statement), and the ratio of their medians.

#include "bench_support.h"
#include "core/air/dg_search.h"

#include <QSqlQuery>

#include <cstdio>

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
    {"UN 1, any part (1000)", 0, "1", data::MatchMode::AnyPart},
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

QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// The page's statement as the window composes it, with SQLite's LIMIT for
// TOP and the view for the subrisk function, read into the grid's rows.
std::vector<air::DgSearchRow> literalSearch(const data::Connection& db, const Search& s)
{
    const QString text = QString::fromLatin1(s.text).toLower();
    const QString column = s.field == 0 ? QStringLiteral("UN_Number") : QStringLiteral("PSN");
    const QString comparison = s.match == data::MatchMode::AnyPart
                                   ? QStringLiteral(" LIKE ") + quoted(QLatin1Char('%') + text + QLatin1Char('%'))
                                   : QStringLiteral(" LIKE ") + quoted(text + QLatin1Char('%'));
    const QString condition = QStringLiteral(" (") + QStringLiteral(" Lower(") + column + QStringLiteral(") ")
                              + comparison + QStringLiteral(") ");
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT A.ID, A.PSN,  A.DGClass, A.UN_Number, B.PackingGroup,  "
                       "(SELECT Subrisks FROM IATA_SubrisksCSV WHERE DGRegID = A.ID) AS Subrisks, A.Description, "
                       "A.ERInfo, A.NOS  FROM IATADG A LEFT JOIN IATA_PackingGroup B ON A.ID = B.DGRegID  WHERE ")
        + condition
        + QStringLiteral(" GROUP BY A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, B.PackingGroup, A.ERInfo, A.NOS ")
        + QStringLiteral(" ORDER BY A.UN_Number LIMIT 1000"));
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

void BM_DgSearch(benchmark::State& state)
{
    Fixture& f = fixture();
    const Search& s = kSearches[state.range(0)];
    const air::DgSearchCriteria criteria = criteriaOf(s);
    size_t rows = f.search->search(criteria).rows.size();   // the first search reads the list
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = f.search->search(criteria).rows.size());
    state.counters["rows"] = double(rows);
    state.SetLabel(s.label);
}

void BM_DgSearchLiteral(benchmark::State& state)
{
    Fixture& f = fixture();
    const Search& s = kSearches[state.range(0)];
    size_t rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = literalSearch(*f.db, s).size());
    state.counters["rows"] = double(rows);
    state.SetLabel(s.label);
}

// Reading the list: what the first search of a window (or after an import) costs.
void BM_DgSearchFirst(benchmark::State& state)
{
    Fixture& f = fixture();
    const air::DgSearchCriteria criteria = criteriaOf(kSearches[0]);
    for (auto _ : state) {
        air::DgSearch fresh(*f.db);
        benchmark::DoNotOptimize(fresh.search(criteria));
    }
}

BENCHMARK(BM_DgSearch)->DenseRange(0, kSearchCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DgSearchLiteral)->DenseRange(0, kSearchCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DgSearchFirst)->Unit(benchmark::kMillisecond);

// The median of each search in turn, both ways, and their ratio.
void reportMedians()
{
    Fixture& f = fixture();
    std::printf("\n%-26s %6s %12s %14s %10s\n", "search", "rows", "ours us", "statement us", "ratio");
    for (const Search& s : kSearches) {
        const air::DgSearchCriteria criteria = criteriaOf(s);
        const size_t rows = f.search->search(criteria).rows.size();
        const bool same = rows == literalSearch(*f.db, s).size();
        const double ours = bench::medianMicroseconds([&] { benchmark::DoNotOptimize(f.search->search(criteria)); }, 301);
        // The statement takes up to a second per run: as many runs as fit in about two seconds.
        const auto start = std::chrono::steady_clock::now();
        literalSearch(*f.db, s);
        const double once = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int times = std::clamp(int(2.0 / std::max(once, 1e-6)), 3, 101) | 1;
        const double statement = bench::medianMicroseconds([&] { benchmark::DoNotOptimize(literalSearch(*f.db, s)); }, times);
        std::printf("%-26s %6zu %12.1f %14.1f %10.0f%s\n", s.label, rows, ours, statement, statement / ours,
                    same ? "" : "  (row counts differ)");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, reportMedians);
}
