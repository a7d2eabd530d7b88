// The command line as a script leans on it: the same commands as processes of
// their own and as the lines of one batch, an order system's file imported,
// and the streaming search over 100,000 declarations.
//
//   bench_cli_batch [--data DIR] [--search-data DIR]
//
// Makes an installation with vantrel-cli init in DIR (or a temporary
// folder) and an air declaration, then times:
//  - 40 and 100 "air add-dg" as processes, one after the other, each with
//    its own logon, beside the same lines in one batch (one logon);
//  - importing 100 declarations of 5 goods lines (JSON), stored and as a dry run;
//  - on a database of 100,000 declarations (made in --search-data DIR once,
//    or a temporary folder): "search --mode all" as a process (first row,
//    end, peak resident memory) and as a line of a batch whose logon is done
//    (first row after the line is written, end, peak resident memory).

#include "hub_database.h"
#include "bench_options.h"
#include "process_probe.h"

#include "core/data/connection.h"
#include "core/security/user_accounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>

using namespace vantrel;

namespace {

// The CLI program every step starts, its path fixed at build time by VANTREL_BENCH_CLI.
const QString kCli = QStringLiteral(VANTREL_BENCH_CLI);

// The system environment plus VANTREL_PASSWORD; streamingSearch passes the same value to
// runAndDrain, so every CLI start here sees the same password variable.
QProcessEnvironment environment()
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("VANTREL_PASSWORD"), QStringLiteral("shipment"));
    return variables;
}

// One finished CLI process. code stays -1 if it is never filled in, and ms is wall time from
// before the start to the end, so process start and logon are counted.
struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
    double ms = 0;
};

// Starts the CLI, writes all of input at once and closes its standard input, so a batch script
// reads to end of input and ends. Both output streams are read only after the process has
// finished.
Run runCli(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.setProcessEnvironment(environment());
    QElapsedTimer timer;
    timer.start();
    process.start(kCli, arguments);
    process.write(input);
    process.closeWriteChannel();
    // -1 waits without a timeout, so a CLI that hangs stops the benchmark here.
    process.waitForFinished(-1);
    Run run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.code = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The logon options put before every command. A batch takes them once for all its lines.
QStringList logon(const QString& data)
{
    return {QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("ADMIN")};
}

// A new installation whose ADMIN logs on with the delivered password.
bool makeInstallation(const QString& data)
{
    // An existing database means the installation is reused as it stands, so a second run with the
    // same --data skips init and the password step.
    if (QFile::exists(QDir(data).filePath(QStringLiteral("VantrelCustomer.sqlite"))))
        return true;
    const Run init = runCli({QStringLiteral("init"), QStringLiteral("--data"), data});
    if (init.code != 0) {
        std::printf("init failed: %s\n", init.err.constData());
        return false;
    }
    // Opens the new customer database directly to change ADMIN's account without going through the
    // CLI.
    data::Connection customer(QStringLiteral("bench-cli"),
                              data::ConnectionSettings{data::Dialect::SQLite,
                                                       QDir(data).filePath(QStringLiteral("VantrelCustomer.sqlite"))});
    const QVariant admin = customer.scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = 'ADMIN'"));
    // Clears ADMIN's password-change flag. If no ADMIN row is found, the empty QVariant gives an
    // id of 0.
    security::setPasswordChangeRequired(customer, admin.toInt(), false);
    return true;
}

void processesBesideBatch(const QString& data)
{
    // The new declaration's id is read from standard output. If creation fails, the id is empty,
    // every add-dg fails and is counted in failed.
    const Run created = runCli(logon(data) + QStringList{QStringLiteral("air"), QStringLiteral("new"),
                                                           QStringLiteral("--ref"), QStringLiteral("BENCH")});
    const QString id = QString::fromUtf8(created.out).trimmed();
    const QStringList command{QStringLiteral("air"), QStringLiteral("add-dg"), QStringLiteral("--dec"), id,
                              QStringLiteral("--un"), QStringLiteral("1203"), QStringLiteral("--psn"), QStringLiteral("Gasoline")};
    // Both counts run against the same declaration, processes first and then the batch, so it ends
    // with 40+40+100+100 = 280 goods lines.
    for (const int count : {40, 100}) {
        double processes = 0;
        int failed = 0;
        for (int i = 0; i < count; ++i) {
            const Run run = runCli(logon(data) + command);
            processes += run.ms;
            // A true comparison adds 1, so failed counts the nonzero exits.
            failed += run.code != 0;
        }
        QByteArray script;
        for (int i = 0; i < count; ++i)
            script += command.join(QLatin1Char(' ')).toUtf8() + '\n';
        const Run batch = runCli(logon(data) + QStringList{QStringLiteral("batch")}, script);
        // The speed-up is the processes' total over the batch time. For example, 40 processes
        // taking 2000 ms against a 200 ms batch print 10.0.
        std::printf("%d commands (air add-dg): %d processes %.0f ms (%.0f ms each, %d failed); one batch %.0f ms "
                    "(exit %d, %.1f ms a command, its logon included): %.1f times faster\n",
                    count, count, processes, processes / count, failed, batch.ms, batch.code, batch.ms / count,
                    processes / batch.ms);
        // Flushed so each line shows before the next, long step begins.
        std::fflush(stdout);
    }
}

// 100 air declarations of 5 goods lines each, as an order system writes them.
QByteArray importFile(int declarations, int lines)
{
    // Every declaration carries the same goods lines. The reference is d+1 padded to five digits
    // (d=41 gives PO-00042), and consignee names cycle through ten values (d % 10).
    QJsonArray documents;
    for (int d = 0; d < declarations; ++d) {
        QJsonArray goods;
        for (int l = 0; l < lines; ++l)
            goods.append(QJsonObject{{QStringLiteral("un"), QStringLiteral("1203")},
                                     {QStringLiteral("psn"), QStringLiteral("Gasoline")},
                                     {QStringLiteral("class"), QStringLiteral("3")},
                                     {QStringLiteral("pack"),
                                      QJsonObject{{QStringLiteral("type"), QStringLiteral("pax")},
                                                  {QStringLiteral("free-form"), QStringLiteral("1 Fibreboard box x 5 L")},
                                                  {QStringLiteral("total"), 5},
                                                  {QStringLiteral("packing-instruction"), QStringLiteral("353")}}}});
        documents.append(QJsonObject{
            {QStringLiteral("mode"), QStringLiteral("air")},
            {QStringLiteral("reference"), QStringLiteral("PO-%1").arg(d + 1, 5, 10, QLatin1Char('0'))},
            {QStringLiteral("shipper"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Bench Shipper")},
                                                    {QStringLiteral("city"), QStringLiteral("Toronto")}}},
            {QStringLiteral("consignee"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Bench Consignee %1").arg(d % 10)},
                                                      {QStringLiteral("city"), QStringLiteral("Lyon")}}},
            {QStringLiteral("header"), QJsonObject{{QStringLiteral("emergency-contact"), QStringLiteral("CHEMTREC +1 703 527 3887")}}},
            {QStringLiteral("lines"), goods}});
    }
    return QJsonDocument(documents).toJson(QJsonDocument::Compact);
}

void importing(const QString& data, const QString& folder)
{
    // The file goes in the folder that holds data, not in the installation itself.
    const QString file = QDir(folder).filePath(QStringLiteral("orders.json"));
    QFile out(file);
    // If the file cannot be written, the import timing is skipped without a message.
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(importFile(100, 5));
    out.close();
    const QStringList import{QStringLiteral("import"), QStringLiteral("declarations"), file,
                             QStringLiteral("--create-parties"), QStringLiteral("yes")};
    // The dry run comes before the stored import. With a reused --data, each run stores another
    // 100 declarations.
    const Run dry = runCli(logon(data) + import + QStringList{QStringLiteral("--dry-run"), QStringLiteral("yes")});
    const Run stored = runCli(logon(data) + import);
    std::printf("import of 100 declarations of 5 lines: dry run %.0f ms (exit %d), stored %.0f ms (exit %d, %lld "
                "created), %.1f ms a declaration\n",
                dry.ms, dry.code, stored.ms, stored.code, stored.out.count(": created "), stored.ms / 100.0);
    if (stored.code != 0)
        std::printf("%s\n%s\n", stored.out.left(2000).constData(), stored.err.left(2000).constData());
    std::fflush(stdout);
}

long peakKilobytes(qint64 pid)
{
    // Converts the Qt process id to the platform's pid_t for the probe.
    return bench::peakResidentKilobytes(pid_t(pid));
}

// A batch logged on already: the search's line written, its first row, its end.
void searchInBatch(const QString& data)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(kCli, logon(data) + QStringList{QStringLiteral("batch")});
    // whoami runs first, and the loop reads until its "exit 0" line, so the logon is done before
    // timing starts. The loop also stops after 30 s with no output.
    process.write("whoami\n");
    QByteArray seen;
    while (!seen.contains("exit 0\n") && process.waitForReadyRead(30000))
        seen += process.readAllStandardOutput();
    QElapsedTimer timer;
    timer.start();
    process.write("search --mode all\n");
    double firstRow = 0;
    qint64 bytes = 0;
    QByteArray tail;
    // Each chunk adds to bytes, which therefore includes the closing "exit 0" line. The first
    // chunk also sets firstRow. The loop ends on the marker or after 30 s of silence.
    while (process.waitForReadyRead(30000)) {
        const QByteArray chunk = process.readAllStandardOutput();
        if (bytes == 0)
            firstRow = double(timer.nsecsElapsed()) / 1e6;
        bytes += chunk.size();
        // Only the last 16 bytes are kept, enough for the 7-byte marker even when it is split
        // across two chunks.
        tail = (tail + chunk).right(16);
        if (tail.endsWith("exit 0\n"))
            break;
    }
    const double total = double(timer.nsecsElapsed()) / 1e6;
    // Peak memory is read while the batch is still alive, before its input is closed.
    const long peak = peakKilobytes(process.processId());
    // Closing standard input ends the batch, which is then awaited without a timeout.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    std::printf("search --mode all as a line of a batch (logged on): first row after %.1f ms, end after %.0f ms, "
                "%.1f MB written, peak resident memory %.1f MB\n",
                firstRow, total, double(bytes) / 1048576.0, double(peak) / 1024.0);
}

// Uses a separate installation, filled with generated declarations if it has fewer than 1000 air
// ones. A folder filled once is reused on later runs.
void streamingSearch(const QString& data)
{
    if (!makeInstallation(data))
        return;
    {
        // The connection lives only inside this block, so it is destroyed before the CLI is
        // started.
        data::Connection customer(QStringLiteral("bench-hub"),
                                  data::ConnectionSettings{data::Dialect::SQLite,
                                                           QDir(data).filePath(QStringLiteral("VantrelCustomer.sqlite"))});
        if (customer.scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt() < 1000)
            bench::generate(customer);
    }
    // runAndDrain reports first-byte time, total time, bytes written and peak memory of a single
    // search process, logon included.
    const bench::ProcessRun run = bench::runAndDrain(
        kCli, logon(data) + QStringList{QStringLiteral("search"), QStringLiteral("--mode"), QStringLiteral("all")},
        {{"VANTREL_PASSWORD", "shipment"}});
    std::printf("search --mode all as a process (logon included): exit %d, first row after %.0f ms, end after %.0f ms, "
                "%.1f MB written, peak resident memory %.1f MB\n",
                run.exitCode, run.firstByteMs, run.totalMs, double(run.bytes) / 1048576.0,
                double(run.peakKilobytes) / 1024.0);
    std::fflush(stdout);
    searchInBatch(data);
}

} // namespace

using vantrel::bench::takeOption;

int main(int argc, char** argv)
{
    // Both options are read before QCoreApplication is built from argc and argv.
    const QString dataOption = takeOption(argc, argv, "--data");
    const QString searchOption = takeOption(argc, argv, "--search-data");
    QCoreApplication app(argc, argv);
    // Used only when --data is absent. It and everything under it are removed when main returns.
    QTemporaryDir temporary;
    const QString folder = dataOption.isEmpty() ? temporary.path() : dataOption;
    // The installation sits in a data subfolder, so orders.json and the default search folder sit
    // beside it.
    const QString data = QDir(folder).filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    if (!makeInstallation(data))
        return 1;
    processesBesideBatch(data);
    importing(data, folder);
    // Without --search-data, the search folder lies in the temporary folder or under --data. A
    // temporary one means the database is generated again on every run.
    const QString searchData = searchOption.isEmpty() ? QDir(folder).filePath(QStringLiteral("search")) : searchOption;
    QDir().mkpath(searchData);
    streamingSearch(searchData);
    return 0;
}
