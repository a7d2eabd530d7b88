// Segregation at sea: reading the vessel tables once (the shipped general
// class table and explosives table, with an acids group standing in for
// licensed data), and building the issues of a declaration of 10 to 200
// lines from them, as the window does after opening a declaration; then the
// recalculation after one line's limited-quantity tick changes. The last
// pair of benchmarks sets the in-memory recalculation beside the same checks
// run as one prepared statement per pair of lines, the way the list once
// worked, on the same tables and lines; both give the same issue lines, and
// the report ends with the medians of both sides and how many times longer
// the statements take. Every benchmark says in its label what it does. The
// lines are nearly all in conflict with each other, so the issue texts, and
// the time, grow with the square of the lines.

#include "bench_support.h"
#include "silent_prompter.h"
#include "core/base/program_files.h"
#include "core/data/installation.h"
#include "core/data/main_dm.h"
#include "core/ocean/imo_segregation.h"
#include "core/refdata/import_steps.h"
#include "core/shell/app_services.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

namespace {

using namespace vantrel;

struct Reference {
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    std::unique_ptr<data::DataModule> module;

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
    state.SetLabel("reads the five vessel segregation tables into memory");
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
    state.SetLabel("a new list: the tables indexed, an item per line, every pair checked in memory, the issue lines");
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
    state.SetLabel("the first line's limited-quantity tick flips; the list recalculates every pair in memory");
}
BENCHMARK(BM_RecalculateAfterTick)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// --- The recalculation against the statements per pair --------------------

// The checks asked of the database the way the list once asked them, one
// statement per pair of lines, with bound values:
//   - for every line with segregation groups: its groups, then for every other
//     line one statement on IMO_SegregationGroupItems
//     (SegregationGroupsID IN (?,..) AND UN_Number = ?);
//   - for every line with classes: whether its entry has a class table of its
//     own, then for every later line one statement on IMO_Segregation
//     (ID = ? AND SegregationNo > 0 AND Class1 IN (?,..) AND Class2 IN (?,..));
//   - for every later line, one statement for the explosives table's cell of
//     the two compatibility groups (a mark or a numbered note).
// The key columns are compared as stored, so that the primary key
// (ID, Class1, Class2) finds the row; the benchmark checks first that no
// stored class has trailing blanks and that the statement searches the key.
// Each statement is prepared once and kept, as the list kept its query
// objects, and is bound again for every pair. Cyanides with acids, one entry
// on two lines and a limited quantity of 1.4S read the lines alone, as in
// the list.
class PerPairStatements {
public:
    explicit PerPairStatements(const data::Connection& db) : m_db(db.database()) {}

    // The issue lines of the list's items, built as the list builds them:
    // each item's texts sorted without regard to case, each once, an empty
    // line after an item with texts.
    QStringList issueLines(const ocean::ImoSegregationList& list);
    // The statements the last issueLines() ran.
    qint64 statements() const { return m_statements; }

    // The columns trimmed as the list read them; the key compared as stored.
    static QString classPairStatement(qsizetype classes1, qsizetype classes2)
    {
        return QStringLiteral("SELECT RTRIM(Class1) AS Class1, RTRIM(Class2) AS Class2, ID, SegregationNo "
                              "FROM IMO_Segregation WHERE ID = ? AND SegregationNo > 0 AND Class1 IN (%1) "
                              "AND Class2 IN (%2)")
            .arg(placeholders(classes1), placeholders(classes2));
    }

private:
    static QString placeholders(qsizetype count)
    {
        QString text;
        for (qsizetype i = 0; i < count; ++i)
            text += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
        return text;
    }
    // The statement prepared once.
    QSqlQuery& prepared(const QString& sql)
    {
        std::unique_ptr<QSqlQuery>& query = m_queries[sql];
        if (!query) {
            query = std::make_unique<QSqlQuery>(m_db);
            query->setForwardOnly(true);
            if (!query->prepare(sql))
                throw std::runtime_error(query->lastError().text().toStdString());
        }
        return *query;
    }
    // Binds the values and runs the statement, positioned before its first row.
    QSqlQuery& run(QSqlQuery& query, const QVariantList& values)
    {
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values[i]);
        if (!query.exec())
            throw std::runtime_error(query.lastError().text().toStdString());
        ++m_statements;
        return query;
    }
    bool hasRow(QSqlQuery& query, const QVariantList& values)
    {
        const bool found = run(query, values).next();
        query.finish();
        return found;
    }

    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
    qint64 m_statements = 0;
};

QStringList PerPairStatements::issueLines(const ocean::ImoSegregationList& list)
{
    m_statements = 0;
    const int count = list.Count();
    std::vector<QStringList> texts(static_cast<size_t>(count));
    const auto item = [&](int position) -> const ocean::ImoSegregationItem& { return *list.ItemAt(position); };
    const auto record = [&](int a, int b) {
        if (item(a).SameEntryAs(item(b)))
            return;   // one material is never kept apart from itself
        const QString nameA = item(a).DisplayName();
        const QString nameB = item(b).DisplayName();
        texts[size_t(a)] << nameA + QStringLiteral(" and ") + nameB;
        texts[size_t(b)] << nameB + QStringLiteral(" and ") + nameA;
    };
    const auto inGroup = [](const ocean::ImoSegregationItem& i, const char* group) {
        return i.ExplosivesSuffix().compare(QLatin1String(group), Qt::CaseInsensitive) == 0;
    };
    if (count >= 2) {
        // The class lists as bound values (split at the commas, not trimmed).
        std::vector<QVariantList> classes(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (!item(i).CheckedClasses().isEmpty())
                for (const QString& piece : item(i).CheckedClasses().split(QLatin1Char(',')))
                    classes[size_t(i)] << piece;

        QSqlQuery& groupsOf = prepared(QStringLiteral("SELECT SegregationGroupID, DGRegID FROM DGRegsIMO_SegregationGroups "
                                                      "WHERE DGRegID = ?"));
        for (int i = 0; i < count; ++i) {
            if (item(i).Excluded())
                continue;
            QVariantList values;
            bool acids = false;
            for (QSqlQuery& rows = run(groupsOf, {item(i).DGRegID()}); rows.next();) {
                values << rows.value(0);
                acids = acids || rows.value(0).toInt() == 1;
            }
            groupsOf.finish();
            if (values.isEmpty())
                continue;
            QSqlQuery& members = prepared(QStringLiteral("SELECT SegregationGroupsID, UN_Number, Description FROM "
                                                         "IMO_SegregationGroupItems WHERE (SegregationGroupsID IN (%1)) "
                                                         "AND (UN_Number = ?)")
                                              .arg(placeholders(values.size())));
            values << QVariant();
            for (int j = 0; j < count; ++j) {
                if (j == i || item(j).Excluded())
                    continue;
                values.back() = item(j).UN_Number();
                if (hasRow(members, values) || (acids && item(j).CorrosiveType() == ocean::kCorrosiveAcid))
                    record(i, j);
            }
        }

        QSqlQuery& ownTable = prepared(QStringLiteral("SELECT RTRIM(Class1) AS Class1, RTRIM(Class2) AS Class2, ID, "
                                                      "SegregationNo FROM IMO_Segregation WHERE ID = ?"));
        QSqlQuery& explosives = prepared(QStringLiteral("SELECT CompatibilityGroup1, CompatibilityGroup2, SegregationNo, "
                                                        "Note FROM IMO_ExplosivesSegregation WHERE CompatibilityGroup1 = ? "
                                                        "AND CompatibilityGroup2 = ? AND (SegregationNo > 0 OR Note > 0)"));
        const auto fireworks = [&](const ocean::ImoSegregationItem& i) {
            return inGroup(i, "G") && i.ShippingName().contains(QLatin1String("firework"), Qt::CaseInsensitive);
        };
        for (int a = 0; a + 1 < count; ++a) {
            if (item(a).Excluded())
                continue;
            if (!classes[size_t(a)].isEmpty()) {
                const int table = hasRow(ownTable, {item(a).IMO_SegregationID()}) ? item(a).IMO_SegregationID() : 0;
                for (int c = a + 1; c < count; ++c) {
                    if (item(c).Excluded() || classes[size_t(c)].isEmpty())
                        continue;
                    QVariantList values{table};
                    values << classes[size_t(a)] << classes[size_t(c)];
                    if (hasRow(prepared(classPairStatement(classes[size_t(a)].size(), classes[size_t(c)].size())), values))
                        record(a, c);
                }
            }
            for (int b = a + 1; b < count; ++b) {
                if (item(b).Excluded())
                    continue;
                QSqlQuery& cell = run(explosives, {item(a).ExplosivesSuffix(), item(b).ExplosivesSuffix()});
                if (cell.next()) {
                    const int note = cell.value(3).toInt();
                    // A mark; note 2 (group L) and note 1 with fireworks of group G decide the pair.
                    if (cell.value(2).toInt() > 0 || note == 2 || (note == 1 && (fireworks(item(a)) || fireworks(item(b)))))
                        record(a, b);
                }
                explosives.finish();
                if ((item(a).IsCyanide() && item(b).IsAcid()) || (item(a).IsAcid() && item(b).IsCyanide()))
                    record(a, b);
            }
        }
        for (int a = 0; a < count; ++a) {
            if (!item(a).IsLtdQty() || !inGroup(item(a), "S") || !item(a).DGClass().startsWith(QLatin1String("1.4")))
                continue;
            for (int b = 0; b < count; ++b)
                if (b != a && (inGroup(item(b), "A") || inGroup(item(b), "L")))
                    record(a, b);
        }
    }
    QStringList lines;
    for (QStringList& own : texts) {
        std::sort(own.begin(), own.end(),
                  [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
        own.erase(std::unique(own.begin(), own.end(),
                              [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) == 0; }),
                  own.end());
        lines << own;
        if (!own.isEmpty())
            lines << QString();
    }
    return lines;
}

qsizetype ConflictTexts(const ocean::ImoSegregationList& list)
{
    qsizetype texts = 0;
    for (int i = 0; i < list.Count(); ++i)
        texts += qsizetype(list.ItemAt(i)->Conflicts().size());
    return texts;
}

// The search the statement makes, as SQLite plans it.
QString QueryPlan(const data::Connection& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery plan = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    return steps.join(QStringLiteral("; "));
}

enum class Side { InMemory, PerPairStatements };

// One side of the comparison on the same lines: the in-memory recalculation
// or the statements per pair, each giving the issue lines. Before timing,
// both sides are run once and must give the same lines.
void BM_RecalculateAgainstPerPairQueries(benchmark::State& state, Side side)
{
    Reference& r = reference();
    const data::Connection& db = r.module->MainDB();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM IMO_Segregation WHERE Class1 <> RTRIM(Class1) "
                                 "OR Class2 <> RTRIM(Class2)"))
            .toInt()
        > 0) {
        state.SkipWithError("a stored class has trailing blanks: the statements per pair would miss its rows");
        return;
    }
    const QString plan = QueryPlan(db, PerPairStatements::classPairStatement(2, 1),
                                   {0, QStringLiteral("3"), QStringLiteral("6.1"), QStringLiteral("5.1")});
    if (!plan.contains(QLatin1String("USING")) || plan.contains(QLatin1String("SCAN"))) {
        state.SkipWithError(("the class statement does not search the key: " + plan).toStdString().c_str());
        return;
    }
    const ocean::SegregationTables tables = ocean::SegregationTables::Load(db);
    const std::vector<ocean::SegregationLine> lines = linesOf(int(state.range(0)));
    bench::SilentPrompter prompter;
    ocean::ImoSegregationList list(tables);
    ocean::RebuildSegregation(list, lines, prompter);
    PerPairStatements statements(db);
    if (statements.issueLines(list) != list.IssueLines()) {
        state.SkipWithError("the statements per pair and the in-memory list give different issue lines");
        return;
    }
    for (auto _ : state) {
        if (side == Side::InMemory) {
            list.Recalculate();
            benchmark::DoNotOptimize(list.IssueLines().size());
        } else {
            benchmark::DoNotOptimize(statements.issueLines(list).size());
        }
    }
    state.counters["issue texts"] = double(ConflictTexts(list));
    if (side == Side::InMemory) {
        state.SetLabel("in memory: every pair looked up in the tables indexed once, the issue lines built");
    } else {
        state.counters["statements"] = double(statements.statements());
        state.SetLabel("one prepared statement per pair (IMO_Segregation: ID = ? AND SegregationNo > 0 AND Class1 "
                       "IN (?,..) AND Class2 IN (?,..); explosives cell; group members), the same issue lines");
    }
}
BENCHMARK_CAPTURE(BM_RecalculateAgainstPerPairQueries, in_memory, Side::InMemory)
    ->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecalculateAgainstPerPairQueries, per_pair_statements, Side::PerPairStatements)
    ->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vantrel::bench::runComparisons(argc, argv,
                                          {{"BM_RecalculateAgainstPerPairQueries/in_memory",
                                            "BM_RecalculateAgainstPerPairQueries/per_pair_statements"}});
}
