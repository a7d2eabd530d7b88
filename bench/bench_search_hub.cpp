// The declaration search hub at the size of a busy shipping office: 100,000
// declarations (a third of each mode) with 500,000 goods lines.
//
//   bench_search_hub [--data DIR] [Google Benchmark options]
//
// Builds the database in DIR (or a temporary folder) unless DIR holds it
// already, and on the PostgreSQL test server when VANTREL_TEST_PG names one.
// For each search it times, with the same rows and lines on every side:
//  - hub_first_screen: the hub's search, its first page of 200 rows and the
//    lines of the first, what the clerk sees first;
//  - hub_whole: the hub reading every row of the result with its lines, page
//    after page, as the command line does;
//  - plain_whole: the same rows with their lines read by one plain
//    statement (the found headers joined with their lines, in the hub's
//    order, unpaged): the floor the hub's paging is held to (at most twice);
//  - hub_rows and plain_rows: the same without the lines, as the command
//    line's text output reads them;
//  - literal_whole: the window's statements as first written, with their
//    values bound: the union of the three header statements under the
//    condition, unordered, and every goods line of the mode(s) with no
//    condition, all read; that window showed nothing before both were read.
// Before timing, each side's rows are counted: they must agree.
// Then, in a process of its own on the SQLite database: start-up to the
// logon window, the resident memory with the hub and five declaration
// windows open, and the command line's search over all 100,000 declarations
// (text and --json): its first row, its end and its peak memory.

#include "hub_database.h"
#include "bench_options.h"
#include "process_probe.h"
#include "bench_support.h"
#include "silent_prompter.h"
#include "core/data/connection.h"
#include "core/data/main_dm.h"
#include "core/hub/declaration_hub.h"
#include "core/security/user_accounts.h"
#include "ui/hub/hub_models.h"
#include "ui/hub/startup_form.h"
#include "ui/main/main_form.h"
#include "ui/main/startup.h"
#include "ui/security/logon_form.h"
#include "ui/shell/vantrel_application.h"

#ifdef VANTREL_BENCH_POSTGRES
#include "postgres_fixture.h"
#include "test_fixture.h"
#endif

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <time.h>

using namespace vantrel;

namespace {

constexpr int kFirstScreen = 200;

// Says Yes where a question offers it (a new installation is wanted here).
class YesPrompter : public Prompter {
public:
    MessageButton prompt(const Message& message) override
    {
        for (const MessageButton button : message.buttons)
            if (button == MessageButton::Yes)
                return button;
        return message.defaultButton;
    }
};

// What one side read.
struct Read {
    qsizetype rows = 0;
    qsizetype lines = 0;
    bool operator==(const Read&) const = default;
};

const std::vector<TransportMode> kAllModes{TransportMode::Air, TransportMode::Ocean, TransportMode::Road};

std::vector<TransportMode> modesOf(hub::HubMode mode)
{
    if (const std::optional<TransportMode> one = hub::transportModeOf(mode))
        return {*one};
    return kAllModes;
}

// Every value of the statement's rows read as the window reads it.
qsizetype readAll(QSqlQuery& query)
{
    qsizetype rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c).toString());
    }
    return rows;
}

Read hubFirstScreen(const data::Connection& customer, const hub::DecSearchFilters& filters)
{
    hub::DeclarationHub hub(customer, kAllModes);
    hub.search(filters);
    Read read;
    const std::vector<hub::HubRow> rows = hub.fetch(kFirstScreen);
    read.rows = qsizetype(rows.size());
    if (!rows.empty())
        read.lines = qsizetype(hub.lines({rows.front().mode, rows.front().id}).size());
    return read;
}

Read hubWhole(const data::Connection& customer, const hub::DecSearchFilters& filters)
{
    hub::DeclarationHub hub(customer, kAllModes);
    hub.search(filters);
    Read read;
    hub.forEachRow([&](const hub::HubRow& row, const std::vector<hub::HubLine>& lines) {
        ++read.rows;
        read.lines += qsizetype(lines.size());
        benchmark::DoNotOptimize(row.refNumber.size());
    });
    return read;
}

const bench::ModeTables& tablesOf(TransportMode mode) { return bench::kModes[int(mode) - 1]; }

// One mode's found headers as the hub reads them, under the hub's condition.
QString headerPart(TransportMode mode, const QString& where)
{
    const bench::ModeTables& m = tablesOf(mode);
    return QStringLiteral("SELECT %1 AS DecType, ID, RefNumber, SignedOn, %2 AS DocNo, LTRIM(Shipper) AS Shipper,"
                          " LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee,"
                          " LTRIM(ConsigneeName) AS ConsigneeContact FROM %3")
               .arg(int(mode))
               .arg(QLatin1String(m.document), QLatin1String(m.header))
           + where;
}

QString hubOrder(const data::Connection& customer, const QString& last = {})
{
    return (customer.dialect() == data::Dialect::SQLite ? QStringLiteral(" ORDER BY SignedOn DESC, ID DESC, DecType")
                                                        : QStringLiteral(" ORDER BY SignedOn DESC NULLS LAST, ID DESC, DecType"))
           + last;
}

// The found headers in the hub's order, unpaged, in one statement.
Read plainRows(const data::Connection& customer, const hub::DecSearchFilters& filters)
{
    const data::SqlCondition where = hub::BuildDecSearchWhere(customer.dialect(), filters);
    QStringList parts;
    QVariantList values;
    for (const TransportMode mode : modesOf(filters.mode)) {
        parts << headerPart(mode, where.sql);
        values += where.values;
    }
    QSqlQuery headers = customer.exec(parts.join(QStringLiteral(" UNION ALL ")) + hubOrder(customer), values);
    return {readAll(headers), 0};
}

// The found headers, each followed by its lines, in the hub's order, unpaged,
// in one statement.
Read plainWhole(const data::Connection& customer, const hub::DecSearchFilters& filters)
{
    const data::SqlCondition where = hub::BuildDecSearchWhere(customer.dialect(), filters);
    QStringList parts;
    QVariantList values;
    for (const TransportMode mode : modesOf(filters.mode)) {
        const bench::ModeTables& m = tablesOf(mode);
        parts << QStringLiteral("SELECT h.*, d.SortOrder, d.UN_Number, d.PackingGroup, d.DGClass, d.Subrisk, d.PSN,"
                                " d.%1 AS Qty FROM (%2) AS h LEFT JOIN %3 AS d ON d.%4 = h.ID")
                     .arg(QLatin1String(m.quantity), headerPart(mode, where.sql), QLatin1String(m.lines),
                          QLatin1String(m.key));
        values += where.values;
    }
    QSqlQuery query = customer.exec(parts.join(QStringLiteral(" UNION ALL ")) + hubOrder(customer, QStringLiteral(", SortOrder")),
                                    values);
    Read read;
    const int columns = query.record().count();
    int lastMode = 0, lastID = 0;
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c).toString());
        const int mode = query.value(0).toInt(), id = query.value(1).toInt();
        if (mode != lastMode || id != lastID) {
            ++read.rows;
            lastMode = mode;
            lastID = id;
        }
        if (!query.value(9).isNull())
            ++read.lines;
    }
    return read;
}

Read hubRows(const data::Connection& customer, const hub::DecSearchFilters& filters)
{
    hub::DeclarationHub hub(customer, kAllModes);
    hub.search(filters);
    Read read;
    hub.forEachRow([&](const hub::HubRow& row, const std::vector<hub::HubLine>&) {
        ++read.rows;
        benchmark::DoNotOptimize(row.refNumber.size());
    }, hub::DeclarationHub::Lines::NotWanted);
    return read;
}

// The window's statements as first written: the headers' union (UNION, no
// order) under the condition, and every line of the mode(s) with none. The
// rows counted are the headers; the lines, every line read.
Read literalWhole(const data::Connection& customer, hub::HubMode mode, const QString& condition,
                  const QVariantList& values)
{
    static const QString headers[] = {
        QStringLiteral("SELECT 1 AS DecType, ID, RefNumber, SignedOn, WayBill as DocNo, LTRIM(Shipper) AS Shipper, "
                       "LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee, LTRIM(ConsigneeName) AS "
                       "ConsigneeContact, 'Air' AS ModeName FROM ShipDecIATA "),
        QStringLiteral("SELECT 2 AS DecType, ID, RefNumber, SignedOn, BookingNo as DocNo, LTRIM(Shipper) AS Shipper, "
                       "LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee, LTRIM(ConsigneeName) AS "
                       "ConsigneeContact, 'Ocean' AS ModeName FROM ShipDecIMO "),
        QStringLiteral("SELECT 3 AS DecType, ID, RefNumber, SignedOn, BillOfLadingNo as DocNo, LTRIM(Shipper) AS "
                       "Shipper, LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee, "
                       "LTRIM(ConsigneeName) AS ConsigneeContact, 'Road' AS ModeName FROM ShipDecCFR ")};
    static const QString lines[] = {
        QStringLiteral("SELECT 1 AS DecType, ShipDecIATA_ID AS ID, UN_Number, PackingGroup, DGClass, SubRisk, PSN, "
                       "QtyAndPackingType AS Qty FROM ShipDecIATA_Detail "),
        QStringLiteral("SELECT 2 AS DecType, ShipDecIMO_ID AS ID, UN_Number, PackingGroup, DGClass, SubRisk, PSN, "
                       "QtyAndPackingType AS Qty FROM ShipDecIMO_Detail "),
        QStringLiteral("SELECT 3 AS DecType, ShipDecCFR_ID AS ID, UN_Number, PackingGroup, DGClass, SubRisk, PSN, "
                       "NoOfUnits AS Qty FROM ShipDecCFR_Detail ")};
    QStringList headerParts, lineParts;
    QVariantList headerValues;
    for (const TransportMode m : modesOf(mode)) {
        headerParts << headers[int(m) - 1] + condition;
        headerValues += values;
        lineParts << lines[int(m) - 1];
    }
    Read read;
    QSqlQuery headerQuery = customer.exec(headerParts.join(QStringLiteral(" UNION ")), headerValues);
    read.rows = readAll(headerQuery);
    QSqlQuery lineQuery = customer.exec(lineParts.join(QStringLiteral(" UNION ")));
    read.lines = readAll(lineQuery);
    return read;
}

struct Case {
    const char* name;
    hub::DecSearchFilters filters;
    QString literalCondition;    // the window's condition as first written, its values bound
    QVariantList literalValues;
};

std::vector<Case> cases()
{
    std::vector<Case> list;
    hub::DecSearchFilters f;
    list.push_back({"all_modes", f, {}, {}});
    f.ref = {QStringLiteral("R12340"), QStringLiteral("R12349"), hub::TextMatch::Range};
    list.push_back({"reference_range", f,
                    QStringLiteral(" WHERE ((RefNumber >= ? AND RefNumber <= ?) OR (RefNumber LIKE ?))"),
                    {"R12340", "R12349", "R12349%"}});
    f = {};
    f.company = {QStringLiteral("müller gmbh 42"), {}, hub::TextMatch::StartsWith};
    f.shipper = f.consignee = true;
    list.push_back({"company_starts_with", f, QStringLiteral(" WHERE (Shipper LIKE ? OR Consignee LIKE ?) "),
                    {"Müller GmbH 42%", "Müller GmbH 42%"}});
    // The first writing compared "SignedOn <= 'to'", which leaves out the
    // last day's signatures after midnight; both sides take the whole day.
    f = {};
    f.signedFrom = QDate(2023, 5, 1);
    f.signedTo = QDate(2023, 5, 3);
    list.push_back({"three_days", f, QStringLiteral(" WHERE SignedOn >= ? AND SignedOn < ?"),
                    {QDate(2023, 5, 1), QDate(2023, 5, 4)}});
    f = {};
    f.mode = hub::HubMode::Ocean;
    f.docNo = {QStringLiteral("BOO-4242"), QStringLiteral("BOO-4242"), hub::TextMatch::Range};
    list.push_back({"ocean_booking", f,
                    QStringLiteral(" WHERE ((BookingNo >= ? AND BookingNo <= ?) OR (BookingNo LIKE ?))"),
                    {"BOO-4242", "BOO-4242", "BOO-4242%"}});
    f = {};
    f.contact = {QStringLiteral("zoë"), {}, hub::TextMatch::Contains};
    f.shipperContact = true;
    f.ref = {QStringLiteral("R0001"), {}, hub::TextMatch::StartsWith};
    list.push_back({"reference_and_contact", f, QStringLiteral(" WHERE RefNumber LIKE ? AND ShipperName LIKE ?"),
                    {"R0001%", "%Zoë%"}});
    return list;
}

QString describe(const Read& read) { return QStringLiteral("%1 rows, %2 lines").arg(read.rows).arg(read.lines); }

// Registers the four sides of every search on the database, after checking
// that they read the same rows. False when they do not.
bool registerSearches(const char* backend, const data::Connection& customer, std::vector<bench::Comparison>& comparisons)
{
    bool agree = true;
    for (const Case& c : cases()) {
        const Read hub = hubWhole(customer, c.filters);
        const Read plain = plainWhole(customer, c.filters);
        const Read rows = hubRows(customer, c.filters);
        const Read plainRowsRead = plainRows(customer, c.filters);
        const Read literal = literalWhole(customer, c.filters.mode, c.literalCondition, c.literalValues);
        if (hub != plain || hub.rows != literal.rows || rows != plainRowsRead || rows.rows != hub.rows) {
            std::fprintf(stderr, "%s %s: the sides read different rows: hub %s, plain %s, literal %s\n", backend,
                         c.name, qPrintable(describe(hub)), qPrintable(describe(plain)), qPrintable(describe(literal)));
            agree = false;
            continue;
        }
        const Read first = hubFirstScreen(customer, c.filters);
        const std::string prefix = std::string(backend) + "/" + c.name + "/";
        for (const auto& [ours, other] : {std::pair{"hub_whole", "plain_whole"}, std::pair{"hub_rows", "plain_rows"},
                                          std::pair{"hub_whole", "literal_whole"}, std::pair{"hub_first_screen", "literal_whole"}})
            comparisons.push_back({prefix + ours, prefix + other});
        const auto side = [&](const char* name, const QString& label, auto run) {
            benchmark::RegisterBenchmark((prefix + name).c_str(),
                                         [label, run](benchmark::State& state) {
                                             for (auto _ : state)
                                                 benchmark::DoNotOptimize(run());
                                             state.SetLabel(label.toStdString());
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        };
        const data::Connection* db = &customer;
        const hub::DecSearchFilters filters = c.filters;
        side("hub_first_screen",
             QStringLiteral("the search, its first page and the first row's lines: %1").arg(describe(first)),
             [db, filters] { return hubFirstScreen(*db, filters); });
        side("hub_whole", QStringLiteral("every page of the result: %1").arg(describe(hub)),
             [db, filters] { return hubWhole(*db, filters); });
        side("plain_whole", QStringLiteral("one unpaged statement, headers joined with their lines, in order: %1").arg(describe(plain)),
             [db, filters] { return plainWhole(*db, filters); });
        side("hub_rows", QStringLiteral("every page of the result without lines (the command line's text): %1 rows").arg(rows.rows),
             [db, filters] { return hubRows(*db, filters); });
        side("plain_rows", QStringLiteral("one unpaged statement of the headers, in order: %1 rows").arg(plainRowsRead.rows),
             [db, filters] { return plainRows(*db, filters); });
        const Case literalCase = c;
        side("literal_whole",
             QStringLiteral("the window's union, unordered, and every line with no condition: %1 rows, %2 lines")
                 .arg(literal.rows)
                 .arg(literal.lines),
             [db, literalCase] {
                 return literalWhole(*db, literalCase.filters.mode, literalCase.literalCondition, literalCase.literalValues);
             });
    }
    return agree;
}

double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The command line's search over all declarations: first row, end, peak memory.
void commandLineSearch(const QString& dataFolder)
{
#ifdef VANTREL_BENCH_CLI
    const QString cli = QStringLiteral(VANTREL_BENCH_CLI);
    for (const bool json : {false, true}) {
        QStringList arguments{QStringLiteral("--data"), dataFolder, QStringLiteral("--user"), QStringLiteral("ADMIN")};
        if (json)
            arguments << QStringLiteral("--json");
        arguments << QStringLiteral("search") << QStringLiteral("--mode") << QStringLiteral("all");
        const bench::ProcessRun run = bench::runAndDrain(cli, arguments, {{"VANTREL_PASSWORD", "shipment"}});
        std::printf("command line search --mode all%s: exit %d, first row after %.0f ms, end after %.0f ms, "
                    "%.1f MB written, peak resident memory %.1f MB\n",
                    json ? " --json" : "", run.exitCode, run.firstByteMs, run.totalMs,
                    double(run.bytes) / 1048576.0, double(run.peakKilobytes) / 1024.0);
    }
#else
    Q_UNUSED(dataFolder)
    std::printf("command line search: not measured (built without vantrel-cli)\n");
#endif
}

// In a process of its own: start-up to the logon window on the database, then
// the main window with the hub (searched over all modes) and five
// declaration windows, and the resident memory; then the command line.
int startupAndMemory(const QString& folder)
{
    const QString dataFolder = QDir(folder).filePath(QStringLiteral("data"));
    bench::SilentPrompter prompter;
    QSettings settings(QDir(folder).filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    QElapsedTimer timer;
    timer.start();
    ui::ProgramStartup startup(prompter, settings, {0, dataFolder});
    if (!startup.createDataModule())
        return 1;
    auto logon = startup.createLogonForm();
    logon->show();
    QCoreApplication::processEvents();
    std::printf("start-up to the logon window: %lld ms\n", timer.elapsed());
    std::fflush(stdout);
    logon.reset();

    security::LogonUser admin;
    admin.ID = 1;
    admin.LogonID = QStringLiteral("ADMIN");
    admin.Permissions = security::PermissionSet{security::upFullAccess};
    ui::MainWindow* main = startup.createMainForm(admin);
    main->resize(1400, 900);
    main->show();
    ui::SearchHubWindow* hub = main->showStartupForm();
    hub->search();
    const std::pair<TransportMode, int> opened[] = {{TransportMode::Air, 1},   {TransportMode::Air, 2},
                                                    {TransportMode::Ocean, 1}, {TransportMode::Ocean, 2},
                                                    {TransportMode::Road, 1}};
    for (const auto& [mode, id] : opened)
        if (!main->OpenDeclaration(mode, id))
            std::printf("could not open %s declaration %d\n", qPrintable(transportModeName(mode)), id);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    std::printf("resident memory with the hub and five declaration windows: %.1f MB\n",
                double(residentKilobytes()) / 1024.0);
    std::fflush(stdout);

    // The clerk scrolls the hub's grid to its last row: every page loaded,
    // as the grid asks for them.
    ui::HubResultModel* results = hub->resultModel();
    int pages = 0;
    QElapsedTimer scrolling;
    scrolling.start();
    const double cpu = processorMilliseconds();
    while (results->canFetchMore({})) {
        results->fetchMore({});
        QCoreApplication::processEvents();
        ++pages;
    }
    std::printf("scrolling the hub to its last row (%d rows): %d pages loaded, %.0f ms of processor time (%lld ms),"
                " resident memory then %.1f MB\n",
                results->rowCount(), pages, processorMilliseconds() - cpu, scrolling.elapsed(),
                double(residentKilobytes()) / 1024.0);
    std::fflush(stdout);
    commandLineSearch(dataFolder);
    return 0;
}

} // namespace

using vantrel::bench::takeOption;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString child = takeOption(argc, argv, "--startup-and-memory");
    const QString dataOption = takeOption(argc, argv, "--data");
    ui::VantrelApplication app(argc, argv);
    if (!child.isEmpty())
        return startupAndMemory(child);

    QTemporaryDir temporary;
    const QString folder = dataOption.isEmpty() ? temporary.path() : dataOption;
    QDir().mkpath(folder);
    YesPrompter prompter;
    QSettings settings(QDir(folder).filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    ui::ProgramStartup startup(prompter, settings, {0, QDir(folder).filePath(QStringLiteral("data"))});
    if (!startup.createDataModule())
        return 1;
    data::Connection& customer = startup.dataModule().CustDB();
    if (customer.scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt() == 0)
        bench::generate(customer);
    // The command line logs on as ADMIN with the delivered password.
    const QVariant admin = customer.scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = 'ADMIN'"));
    if (admin.isValid())
        security::setPasswordChangeRequired(customer, admin.toInt(), false);
    std::vector<bench::Comparison> comparisons;
    bool agree = registerSearches("sqlite", customer, comparisons);

#ifdef VANTREL_BENCH_POSTGRES
    std::unique_ptr<test::PostgresDatabase> server;
    std::unique_ptr<test::TestInstallation> installation;
    if (!qEnvironmentVariableIsEmpty("VANTREL_TEST_PG")) {
        server = std::make_unique<test::PostgresDatabase>();
        if (server->isAvailable()) {
            installation = std::make_unique<test::TestInstallation>(*server);
            bench::generate(installation->customer());
            agree = registerSearches("postgres", installation->customer(), comparisons) && agree;
        } else {
            std::printf("no PostgreSQL database: %s\n", qPrintable(server->whyUnavailable()));
        }
    }
#endif
    if (!agree)
        return 1;

    const bool console = bench::consoleReportAsked(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    bench::runWithComparisons(std::move(comparisons), console);
    benchmark::Shutdown();

    if (qEnvironmentVariableIntValue("VANTREL_BENCH_NO_PROCESS") == 1)
        return 0;
    bench::ProcessRun run = bench::runAndDrain(QCoreApplication::applicationFilePath(),
                                               {QStringLiteral("--startup-and-memory"), folder}, {}, true);
    return run.exitCode;
}
