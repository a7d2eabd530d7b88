// The declaration search hub at the size of a busy shipping office: 100,000
// declarations (a third of each mode) with 500,000 goods lines on SQLite.
//
//   bench_search_hub [--data DIR]
//
// Builds the database (one transaction, prepared statements) in DIR, or in a
// temporary folder, unless DIR already holds it; then times, as the median
// of several runs:
//  - filtered searches of the hub (first screen: a page of rows and their lines),
//  - "All Modes" without a filter (the first screen),
//  - the same searches as literal statements that read every found header and
//    every goods line of every declaration, as a window reading its whole
//    result would, and the ratio between the two;
// and in a process of its own, start-up to the logon window on that database
// (splash excluded) and the resident memory with the hub and five
// declaration windows open.

#include "silent_prompter.h"
#include "core/data/connection.h"
#include "core/data/main_dm.h"
#include "core/data/transaction.h"
#include "core/hub/declaration_hub.h"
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
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include <time.h>

using namespace vantrel;

namespace {

constexpr int kDeclarations = 100000;
constexpr int kLinesPerDeclaration = 5;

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

struct ModeTables {
    TransportMode mode;
    const char* header;
    const char* document;
    const char* lines;
    const char* key;
    const char* quantity;
    const char* extraLineColumns;   // with their values
};

const ModeTables kModes[] = {
    {TransportMode::Air, "ShipDecIATA", "Waybill", "ShipDecIATA_Detail", "ShipDecIATA_ID", "QtyAndPackingType",
     ", AllPackedInOne, Overpack"},
    {TransportMode::Ocean, "ShipDecIMO", "BookingNo", "ShipDecIMO_Detail", "ShipDecIMO_ID", "QtyAndPackingType", ""},
    {TransportMode::Road, "ShipDecCFR", "BillOfLadingNo", "ShipDecCFR_Detail", "ShipDecCFR_ID", "NoOfUnits", ""},
};

const char* const kCompanies[] = {"ACME Chemicals", "Müller GmbH", "Northern Resins Ltd", "Zeta Logistics",
                                  "O'Neil & Sons", "Ångström AB", "Beta Labs", "Kappa Paints", "Delta Gases",
                                  "Omega Batteries"};
const char* const kNames[] = {"Anne Ohara", "Bob Lee", "Zoë Çelik", "Dana Whitfield", "Eve Martin", "Fay Wong"};
const char* const kUn[] = {"UN1993", "UN1170", "UN2794", "UN1203", "UN3286", "UN1263", "UN3480", "UN1090"};

// Fills the customer database with the declarations and their lines.
void generate(data::Connection& customer)
{
    std::mt19937 random(20261213);
    QElapsedTimer timer;
    timer.start();
    data::Transaction transaction(customer);
    const QDate first(2022, 1, 1);
    int perMode = kDeclarations / 3;
    for (const ModeTables& m : kModes) {
        const int count = m.mode == TransportMode::Air ? kDeclarations - 2 * perMode : perMode;
        QSqlQuery header(customer.database());
        header.prepare(QStringLiteral("INSERT INTO %1 (ID, RefNumber, %2, SignedOn, Signatory, Shipper, ShipperName,"
                                      " Consignee, ConsigneeName, UpdatedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(QLatin1String(m.header), QLatin1String(m.document)));
        QSqlQuery line(customer.database());
        const bool air = m.mode == TransportMode::Air;
        line.prepare(QStringLiteral("INSERT INTO %1 (%2, SortOrder, UN_Number, PackingGroup, DGClass, PSN, %3%4)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?%5)")
                         .arg(QLatin1String(m.lines), QLatin1String(m.key), QLatin1String(m.quantity),
                              QLatin1String(m.extraLineColumns),
                              air ? QStringLiteral(", 32767, 32767") : QString()));
        for (int id = 1; id <= count; ++id) {
            const int shipper = int(random() % std::size(kCompanies));
            const int consignee = int(random() % std::size(kCompanies));
            const bool signedDeclaration = random() % 10 != 0;
            const QDateTime signedOn(first.addDays(int(random() % 1095)), QTime(8 + int(random() % 10), 0));
            header.addBindValue(id);
            header.addBindValue(QStringLiteral("R%1").arg(random() % 1000000, 6, 10, QLatin1Char('0')));
            header.addBindValue(QStringLiteral("%1-%2").arg(QString::fromLatin1(m.document).left(3).toUpper()).arg(id));
            header.addBindValue(signedDeclaration ? QVariant(signedOn) : QVariant());
            header.addBindValue(signedDeclaration ? QVariant(QStringLiteral("Pat Signer")) : QVariant());
            header.addBindValue(QStringLiteral("%1 %2\r\n%3 Harbour Road\r\nHamburg")
                                    .arg(QString::fromUtf8(kCompanies[shipper]))
                                    .arg(random() % 500)
                                    .arg(random() % 200));
            header.addBindValue(QString::fromUtf8(kNames[random() % std::size(kNames)]));
            header.addBindValue(QStringLiteral("%1 %2\r\nMain Street 1\r\nToronto")
                                    .arg(QString::fromUtf8(kCompanies[consignee]))
                                    .arg(random() % 500));
            header.addBindValue(QString::fromUtf8(kNames[random() % std::size(kNames)]));
            header.addBindValue(signedOn);
            if (!header.exec())
                throw std::runtime_error("header insert failed");
            for (int sort = 1; sort <= kLinesPerDeclaration; ++sort) {
                line.addBindValue(id);
                line.addBindValue(sort);
                line.addBindValue(QString::fromLatin1(kUn[random() % std::size(kUn)]));
                line.addBindValue(QStringLiteral("II"));
                line.addBindValue(QStringLiteral("3"));
                line.addBindValue(QStringLiteral("Flammable liquid, n.o.s."));
                line.addBindValue(QStringLiteral("%1 Fibreboard boxes x 10 L").arg(sort));
                if (!line.exec())
                    throw std::runtime_error("line insert failed");
            }
        }
    }
    transaction.commit();
    customer.exec(QStringLiteral("ANALYZE"));
    std::fflush(stdout);
    std::printf("generated %d declarations with %d lines in %.1f s\n", kDeclarations,
                kDeclarations * kLinesPerDeclaration, double(timer.elapsed()) / 1000.0);
}

struct Timing {
    double wall = 0;   // ms on the clock
    double cpu = 0;    // ms of the process's processor time (what a busy machine does not inflate)
};

double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The medians of the runs.
Timing median(const std::function<void()>& run, int runs = 7)
{
    run();   // warm the cache
    std::vector<double> walls, cpus;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuNow();
        run();
        cpus.push_back(cpuNow() - cpu);
        walls.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

// The hub's first screen: the search and its first page with the lines.
void hubFirstScreen(const data::Connection& customer, const hub::DecSearchFilters& filters)
{
    hub::DeclarationHub hub(customer, {TransportMode::Air, TransportMode::Ocean, TransportMode::Road});
    hub.search(filters);
    std::vector<hub::HubRow> rows = hub.fetch(200);
    volatile std::size_t lines = 0;
    for (const hub::HubRow& row : rows)
        lines = lines + hub.lines({row.mode, row.id}).size();
}

// The literal statements: the union of the three headers under the
// condition (one mode's part for a single mode), and every goods line of
// that mode or every mode, all read.
void literalSearch(const data::Connection& customer, const QString& condition, hub::HubMode mode)
{
    const QStringList headers{
        QStringLiteral("SELECT 1 AS DecType, ID, RefNumber, SignedOn, WayBill as DocNo, LTRIM(Shipper) AS Shipper, "
                       "LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee, LTRIM(ConsigneeName) AS "
                       "ConsigneeContact, 'Air' AS ModeName FROM ShipDecIATA "),
        QStringLiteral("SELECT 2 AS DecType, ID, RefNumber, SignedOn, BookingNo as DocNo, LTRIM(Shipper) AS Shipper, "
                       "LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee, LTRIM(ConsigneeName) AS "
                       "ConsigneeContact, 'Ocean' AS ModeName FROM ShipDecIMO "),
        QStringLiteral("SELECT 3 AS DecType, ID, RefNumber, SignedOn, BillOfLadingNo as DocNo, LTRIM(Shipper) AS "
                       "Shipper, LTRIM(ShipperName) AS ShipperContact, LTRIM(Consignee) AS Consignee, "
                       "LTRIM(ConsigneeName) AS ConsigneeContact, 'Road' AS ModeName FROM ShipDecCFR ")};
    const QStringList lines{
        QStringLiteral("SELECT 1 AS DecType, ShipDecIATA_ID AS ID, UN_Number, PackingGroup, DGClass, SubRisk, PSN, "
                       "QtyAndPackingType AS Qty FROM ShipDecIATA_Detail "),
        QStringLiteral("SELECT 2 AS DecType, ShipDecIMO_ID AS ID, UN_Number, PackingGroup, DGClass, SubRisk, PSN, "
                       "QtyAndPackingType AS Qty FROM ShipDecIMO_Detail "),
        QStringLiteral("SELECT 3 AS DecType, ShipDecCFR_ID AS ID, UN_Number, PackingGroup, DGClass, SubRisk, PSN, "
                       "NoOfUnits AS Qty FROM ShipDecCFR_Detail ")};
    QString headerSql;
    QString lineSql;
    if (mode == hub::HubMode::All) {
        QStringList parts;
        for (const QString& part : headers)
            parts << part + condition;
        headerSql = parts.join(QStringLiteral(" UNION "));
        lineSql = lines.join(QStringLiteral(" UNION "));
    } else {
        headerSql = headers.at(int(mode) - 1) + condition;
        lineSql = lines.at(int(mode) - 1);
    }
    volatile qsizetype bytes = 0;
    for (const QString& sql : {headerSql, lineSql}) {
        QSqlQuery query = customer.exec(sql);
        const int columns = query.record().count();
        while (query.next())
            for (int c = 0; c < columns; ++c)
                bytes = bytes + query.value(c).toString().size();
    }
}

struct Case {
    const char* name;
    hub::DecSearchFilters filters;
    QString literalCondition;   // the statement's condition text
};

std::vector<Case> cases()
{
    std::vector<Case> list;
    hub::DecSearchFilters f;
    list.push_back({"All Modes, no filter (first screen)", f, QString()});
    f.ref = {QStringLiteral("R12340"), QStringLiteral("R12349"), hub::TextMatch::Range};
    list.push_back({"reference range R12340-R12349", f,
                    QStringLiteral(" WHERE ((RefNumber >= 'R12340' AND RefNumber <= 'R12349') OR (RefNumber LIKE "
                                   "'R12349%'))")});
    f = {};
    f.company = {QStringLiteral("müller gmbh 42"), {}, hub::TextMatch::StartsWith};
    f.shipper = f.consignee = true;
    list.push_back({"company starts with, both boxes", f,
                    QStringLiteral(" WHERE (Shipper LIKE 'Müller GmbH 42%' OR Consignee LIKE 'Müller GmbH 42%') ")});
    f = {};
    f.signedFrom = QDate(2023, 5, 1);
    f.signedTo = QDate(2023, 5, 3);
    list.push_back({"signature dates, three days", f,
                    QStringLiteral(" WHERE SignedOn >= '2023-05-01' AND SignedOn <= '2023-05-03'")});
    f = {};
    f.mode = hub::HubMode::Ocean;
    f.docNo = {QStringLiteral("BOO-4242"), QStringLiteral("BOO-4242"), hub::TextMatch::Range};
    list.push_back({"ocean booking number", f,
                    QStringLiteral(" WHERE ((BookingNo >= 'BOO-4242' AND BookingNo <= 'BOO-4242') OR (BookingNo LIKE "
                                   "'BOO-4242%'))")});
    f = {};
    f.contact = {QStringLiteral("zoë"), {}, hub::TextMatch::Contains};
    f.shipperContact = true;
    f.ref = {QStringLiteral("R0001"), {}, hub::TextMatch::StartsWith};
    list.push_back({"reference starts with and contact contains", f,
                    QStringLiteral(" WHERE RefNumber LIKE 'R0001%' AND ShipperName LIKE '%Zoë%'")});
    return list;
}

int runSearches(data::Connection& customer)
{
    // VANTREL_BENCH_PROFILE=N: the N-th search only, run many times (for a profiler).
    if (const int only = qEnvironmentVariableIntValue("VANTREL_BENCH_PROFILE"); only > 0) {
        const Case c = cases().at(size_t(only - 1));
        for (int i = 0; i < 300; ++i)
            hubFirstScreen(customer, c.filters);
        return 0;
    }
    // The ratio of processor times leaves out the work of a database server
    // (PostgreSQL); the ratio of wall-clock times includes it.
    std::printf("\n%-44s %20s %22s %18s\n", "search (median ms)", "hub wall / cpu", "literal wall / cpu",
                "ratio wall / cpu");
    for (const Case& c : cases()) {
        const Timing hubMs = median([&] { hubFirstScreen(customer, c.filters); });
        const Timing literalMs = median([&] { literalSearch(customer, c.literalCondition, c.filters.mode); }, 3);
        std::printf("%-44s %10.2f / %7.2f %11.1f / %8.1f %8.0fx / %6.0fx\n", c.name, hubMs.wall, hubMs.cpu,
                    literalMs.wall, literalMs.cpu, literalMs.wall / hubMs.wall, literalMs.cpu / hubMs.cpu);
    }
    std::fflush(stdout);
    return 0;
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

// In a process of its own: start-up to the logon window on the database, then
// the main window with the hub (searched over all modes) and five
// declaration windows, and the resident memory.
int startupAndMemory(const QString& folder)
{
    bench::SilentPrompter prompter;
    QSettings settings(QDir(folder).filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    QElapsedTimer timer;
    timer.start();
    ui::ProgramStartup startup(prompter, settings, {0, QDir(folder).filePath(QStringLiteral("data"))});
    if (!startup.createDataModule())
        return 1;
    auto logon = startup.createLogonForm();
    logon->show();
    QCoreApplication::processEvents();
    std::printf("start-up to the logon window: %lld ms\n", timer.elapsed());
    std::fflush(stdout);
    logon.reset();

    security::TDGUser admin;
    admin.ID = 1;
    admin.LogonID = QStringLiteral("ADMIN");
    admin.Permissions = security::PermissionSet{security::upFullAccess};
    ui::TMainForm* main = startup.createMainForm(admin);
    main->resize(1400, 900);
    main->show();
    ui::TStartupForm* hub = main->showStartupForm();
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
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::VantrelApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype child = arguments.indexOf(QStringLiteral("--startup-and-memory"));
    if (child > 0 && child + 1 < arguments.size())
        return startupAndMemory(arguments.at(child + 1));

    QTemporaryDir temporary;
    const qsizetype dataOption = arguments.indexOf(QStringLiteral("--data"));
    const QString folder = dataOption > 0 && dataOption + 1 < arguments.size() ? arguments.at(dataOption + 1)
                                                                               : temporary.path();
    QDir().mkpath(folder);
    {
        YesPrompter prompter;
        QSettings settings(QDir(folder).filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        ui::ProgramStartup startup(prompter, settings, {0, QDir(folder).filePath(QStringLiteral("data"))});
        if (!startup.createDataModule())
            return 1;
        data::Connection& customer = startup.dataModule().CustDB();
        if (customer.scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt() == 0)
            generate(customer);
        runSearches(customer);
    }
#ifdef VANTREL_BENCH_POSTGRES
    // The same on the test PostgreSQL server named by VANTREL_TEST_PG, when there is one.
    if (!qEnvironmentVariableIsEmpty("VANTREL_TEST_PG")) {
        test::PostgresDatabase server;
        if (server.isAvailable()) {
            std::printf("\nPostgreSQL:\n");
            test::TestInstallation installation(server);
            generate(installation.customer());
            runSearches(installation.customer());
        } else {
            std::printf("no PostgreSQL database: %s\n", qPrintable(server.whyUnavailable()));
        }
    }
#endif
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-and-memory"), folder});
    process.waitForFinished(-1);
    return process.exitCode();
}
