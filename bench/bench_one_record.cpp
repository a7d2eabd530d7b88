// The digital air declaration and the shipper's archive beside the print
// run itself, on one signed air declaration of 50 lines (gasoline, each
// line chosen from the shipped reference list as a typed line is):
// - the print run: the declaration and its emergency response form to PDF
//   through the shipped report project, noted in the history and archived
//   (what a shipper does today);
// - export: the declaration read and written as a ONE Record JSON-LD document;
// - import: that document read back into a new unsigned declaration through
//   the rules of a typed line and the check before printing, in one transaction;
// - archiving: the files one print run wrote kept in the archive (read,
//   hashed, written read-only under their hash, one entry each), without the
//   run itself;
// - verify: the archive of those copies hashed again.

#include "bench_parties.h"
#include "bench_support.h"
#include "silent_prompter.h"
#include "core/air/air_columns.h"
#include "core/air/air_declaration.h"
#include "core/air/air_print_run.h"
#include "core/air/line_from_dg.h"
#include "core/air/one_record.h"
#include "core/data/print_archive.h"
#include "core/data/record_set.h"
#include "core/printing/print_choices.h"
#include "core/printing/print_run.h"
#include "core/printing/printed_copies.h"
#include "core/shell/app_services.h"
#include "output/report_system.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vantrel;

// Answers every print dialog without asking anyone. The output options come back as the fixture's
// set choices, the signing date is always today, and no emergency contact or simple output is
// chosen.
class FixedDialogs : public printing::PrintDialogs {
public:
    printing::PrintChoices choices;
    std::optional<printing::PrintChoices> AskOutputOptions(const QString&, const printing::PrintChoices&) override
    {
        return choices;
    }
    declaration::SigningDateChoice AskSigningDate(const QDate&, const QDate&) override
    {
        return declaration::SigningDateChoice::UseToday;
    }
    std::optional<QString> AskEmergencyContact(const QString&) override { return std::nullopt; }
    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString&) override { return std::nullopt; }
};

// One signed air declaration of 50 gasoline lines in a temporary data folder. Every benchmark
// shares it, and a non-empty problem marks a fixture that could not be built.
struct Fixture {
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    std::unique_ptr<data::DataModule> module;
    security::LogonUser user;
    std::unique_ptr<air::AirDeclaration> declaration;
    // Initialised before the constructor body runs. A missing report project leaves createEngine
    // empty, which ready() checks.
    printing::ReportSetup reports = output::MakeReportSetup(output::FindReportProject());
    FixedDialogs dialogs;
    // The saved declaration's key, kept so each benchmark can load the signed declaration again.
    int id = 0;
    QString problem;

    Fixture()
    {
        module = makeDataModule(data::Installation(dir.filePath(QStringLiteral("data"))), prompter, true);
        module->create();
        const bench::AirParties parties = bench::addAirParties(module->CustDB());
        user = parties.user;
        const bench::RegisterParty from = parties.shipper;
        const bench::RegisterParty to = parties.consignee;
        declaration = std::make_unique<air::AirDeclaration>(module->CustDB(), module->MainDB(), user, prompter,
                                                            air::AirSettings{});
        // The header is saved once with its parties, waybill and emergency contact before any line
        // is added.
        declaration->NewDeclaration();
        declaration->CopyPartyFromRegister(air::Party::Shipper, from.entityID, from.contactID);
        declaration->CopyPartyFromRegister(air::Party::Consignee, to.entityID, to.contactID);
        declaration->header().setValue(air::AirHeaderColumn::Waybill, QStringLiteral("014-12345675"));
        declaration->header().setValue(air::AirHeaderColumn::EmergencyContactInfo,
                                       QStringLiteral("24h: CANUTEC 1-888-226-8832"));
        declaration->Save();
        const QList<int> entries = air::AirEntriesWithUnNumber(module->MainDB(), QStringLiteral("1203"));
        // The first entry with UN1203 is taken in packing group II. With no entry, or no choice
        // for that group, the constructor stops early and records the problem instead of throwing.
        const std::optional<air::DgChoice> gasoline =
            entries.isEmpty() ? std::nullopt : air::DgChoiceOf(module->MainDB(), entries.first(), QStringLiteral("II"));
        if (!gasoline) {
            problem = QStringLiteral("the reference data holds no UN1203 in packing group II");
            return;
        }
        for (int i = 0; i < 50; ++i) {
            // Added as a typed line is. The first callback declines to answer, and the second
            // always answers "Gasoline".
            const air::AddLineResult added = air::AddLineFromDG(
                *declaration, *gasoline, {}, [](const QString&) { return std::optional<QString>(); },
                [](const QString&, const QStringList&) { return std::optional<QString>(QStringLiteral("Gasoline")); });
            data::RecordSet& lines = declaration->lines();
            // The new line is found by the sort order the add returned. Only then are its packing
            // instruction, quantity, unit and packing text filled in and posted.
            if (!lines.locate(air::AirLineColumn::SortOrder, added.sortOrder)) {
                problem = QStringLiteral("a line was not added");
                return;
            }
            lines.edit();
            lines.setValue(air::AirLineColumn::IATA_TransportTypeID, 2);
            lines.setValue(air::AirLineColumn::PackingInstruction, QStringLiteral("353"));
            lines.setValue(air::AirLineColumn::QtyPerInner, 5.0);
            lines.setValue(air::AirLineColumn::UnitOfMeasure, QStringLiteral("L"));
            lines.setValue(air::AirLineColumn::QtyAndPackingType, QStringLiteral("1 Fibreboard box x 5 L"));
            lines.setValue(air::AirLineColumn::QtyAndPackingTypeHolder, QStringLiteral("1 Fibreboard box x 5 L"));
            lines.post();
        }
        // The signing place is set and saved before Sign(), which needs the declaration stored
        // with every line.
        declaration->header().edit();
        declaration->header().setValue(air::AirHeaderColumn::SignedAt, QStringLiteral("Montreal"));
        declaration->Save();
        declaration->Sign();
        id = declaration->id();
        // Read by FixedDialogs: a PDF named Dec01 together with the emergency response form.
        dialogs.choices.destination = printing::Destination::Pdf;
        dialogs.choices.fileName = QStringLiteral("Dec01");
        dialogs.choices.erf = true;
    }

    void reopen() { declaration->LoadDeclaration(id, false); }

    // Reloads the declaration before every run so each print starts from the stored signed state.
    // The dialogs get the folder with a trailing slash, while the services get the bare path.
    printing::PrintResult print(const QString& folder)
    {
        reopen();
        dialogs.choices.folder = folder + QLatin1Char('/');
        const printing::PrintServices services{dialogs, reports.createEngine, reports.pictureFolder, folder,
                                               QDate::currentDate()};
        return printing::PrintAirDeclaration(*declaration, services);
    }
};

Fixture& fixture()
{
    // Built on the first call only, so the database setup and line additions stay outside every
    // timed loop.
    static Fixture* f = new Fixture;
    return *f;
}

// Skips the benchmark with the fixture's problem, or when no report engine can be made. Callers
// must return at once when this is false.
bool ready(benchmark::State& state, Fixture& f)
{
    if (!f.problem.isEmpty()) {
        state.SkipWithError(f.problem.toStdString().c_str());
        return false;
    }
    if (!f.reports.createEngine) {
        state.SkipWithError("the report project ShipDec.rav was not found");
        return false;
    }
    return true;
}

void BM_PrintRun50Lines(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
    QTemporaryDir out;
    // Every iteration prints into the same temporary folder. An iteration that writes no file ends
    // the loop with an error rather than timing empty runs.
    for (auto _ : state) {
        const printing::PrintResult result = f.print(out.path());
        if (result.files.isEmpty()) {
            state.SkipWithError("the run wrote no file");
            break;
        }
    }
    state.SetLabel("the print run: declaration and form to PDF, history, archive");
}

void BM_ExportOneRecord50Lines(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
    // Loaded once outside the loop, so only ExportOneRecord is timed. The counter shows the size
    // of the last document written.
    f.reopen();
    QByteArray document;
    for (auto _ : state)
        document = air::ExportOneRecord(*f.declaration);
    state.counters["document_bytes"] = double(document.size());
    state.SetLabel("read the declaration, write its JSON-LD");
}

void BM_ImportOneRecord50Lines(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
    f.reopen();
    // Exported once so that the timed loop imports the same document each time. An Error from the
    // import checks skips the benchmark with its message.
    const QByteArray document = air::ExportOneRecord(*f.declaration);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(air::ImportOneRecord(*f.declaration, document));
        } catch (const Error& error) {
            state.SkipWithError(error.message().toStdString().c_str());
            break;
        }
    }
    state.SetLabel("a new declaration through the typed line's rules and the check");
}

void BM_ArchivePrintedCopies(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
    QTemporaryDir out;
    // One untimed print supplies the files. The declaration is then loaded again so that archiving
    // starts from the stored record, and the byte count sums those files' sizes on disk.
    const printing::PrintResult printed = f.print(out.path());
    f.reopen();
    qint64 bytes = 0;
    for (const QString& file : printed.files)
        bytes += QFileInfo(file).size();
    // The same files are archived again on each iteration, with both remaining arguments left
    // empty.
    for (auto _ : state)
        printing::ArchivePrinted(*f.declaration, printed.files, {}, {});
    state.counters["files"] = double(printed.files.size());
    state.counters["bytes"] = double(bytes);
    state.SetLabel("the files of one run kept: read, hashed, one entry each");
}

void BM_VerifyArchive(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
    // Checks whatever the shared database's archive holds when it runs. Entries written by the
    // print-run and archiving benchmarks in the same process are therefore counted too.
    data::PrintArchive archive(f.module->CustDB());
    data::ArchiveCheck check;
    for (auto _ : state)
        check = archive.verify();
    state.counters["entries"] = double(check.checked);
    state.SetLabel("every archived copy hashed again");
}

// The print run gets a longer warm-up and minimum time than the others, and import is given a full
// second.
BENCHMARK(BM_PrintRun50Lines)->MinWarmUpTime(0.5)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportOneRecord50Lines)->MinWarmUpTime(0.2)->MinTime(0.5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOneRecord50Lines)->MinWarmUpTime(0.2)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchivePrintedCopies)->MinWarmUpTime(0.2)->MinTime(0.5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyArchive)->MinWarmUpTime(0.2)->MinTime(0.5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Without a display, the offscreen platform lets QGuiApplication start for the report engine.
    // A platform set in the environment is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return vantrel::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
