// Opening a stored air declaration of 50 goods lines: the header, its lines
// and the check of both parties against the register, as the window and the
// command line open it.

#include "bench_parties.h"
#include "bench_support.h"
#include "silent_prompter.h"
#include "core/air/air_declaration.h"
#include "core/companies/company_store.h"
#include "core/data/record_set.h"
#include "core/shell/app_services.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vantrel;

struct StoredDeclaration {
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    std::unique_ptr<data::TMainDM> module;
    security::TDGUser user;
    int id = 0;

    explicit StoredDeclaration(int lines)
    {
        module = makeDataModule(data::Installation(dir.filePath(QStringLiteral("data"))), prompter, false);
        module->create();
        user = bench::airClerk();
        companies::CompanyFields shipper;
        shipper.EntityName = QStringLiteral("Northern Chemicals");
        shipper.City = QStringLiteral("Montreal");
        companies::CompanyFields consignee;
        consignee.entityTypeID = 2;
        consignee.EntityName = QStringLiteral("O'Brien Labs");
        const bench::RegisterParty from = bench::addParty(module->CustDB(), shipper, user.ID);
        const bench::RegisterParty to = bench::addParty(module->CustDB(), consignee, user.ID);
        air::AirDeclaration declaration(module->CustDB(), module->MainDB(), user, prompter, {});
        declaration.NewDeclaration();
        declaration.CopyPartyFromRegister(air::Party::Shipper, from.entityID, from.contactID);
        declaration.CopyPartyFromRegister(air::Party::Consignee, to.entityID, to.contactID);
        for (int i = 0; i < lines; ++i) {
            data::RecordSet& set = declaration.lines();
            set.append();
            set.setValue(QStringLiteral("UN_Number"), QStringLiteral("UN%1").arg(1000 + i));
            set.setValue(QStringLiteral("PSN"), QStringLiteral("Flammable liquid, n.o.s."));
            set.setValue(QStringLiteral("DGClass"), QStringLiteral("3"));
            set.setValue(QStringLiteral("PackingGroup"), QStringLiteral("II"));
            set.setValue(QStringLiteral("IATA_TransportTypeID"), 2);
            set.setValue(QStringLiteral("QtyAndPackingType"), QStringLiteral("2 Fibreboard boxes x 2 L"));
            set.post();
        }
        id = declaration.id();
    }
};

void BM_OpenAirDeclaration50Lines(benchmark::State& state)
{
    StoredDeclaration stored(50);
    air::AirDeclaration declaration(stored.module->CustDB(), stored.module->MainDB(), stored.user, stored.prompter, {});
    for (auto _ : state) {
        declaration.LoadDeclaration(stored.id);
        if (declaration.lines().recordCount() != 50)
            state.SkipWithError("the declaration did not open with its 50 lines");
        benchmark::DoNotOptimize(declaration.lines().recordCount());
    }
}
BENCHMARK(BM_OpenAirDeclaration50Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vantrel::bench::runBenchmarks(argc, argv);
}
