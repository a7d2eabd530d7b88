// Printing a signed air declaration of 20 lines with its three emergency
// response forms to PDF files, through the whole print run and the shipped
// report project; counters give the sizes of the files.

#include "bench_parties.h"
#include "bench_support.h"
#include "silent_prompter.h"
#include "core/air/air_declaration.h"
#include "core/companies/company_store.h"
#include "core/data/record_set.h"
#include "core/printing/air_print_run.h"
#include "output/report_system.h"
#include "core/shell/app_services.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vantrel;

class FixedDialogs : public printing::PrintDialogs {
public:
    printing::PrintChoices choices;
    std::optional<printing::PrintChoices> AskOutputOptions(const QString&, const printing::PrintChoices&) override
    {
        return choices;
    }
    declaration::SigningDateChoice AskSigningDate(const QDate&, const QDate&) override { return declaration::SigningDateChoice::UseToday; }
    std::optional<QString> AskEmergencyContact(const QString&) override { return std::nullopt; }
    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString&) override { return std::nullopt; }
};

struct SignedDeclaration {
    QTemporaryDir dir;
    bench::SilentPrompter prompter;
    std::unique_ptr<data::TMainDM> module;
    security::TDGUser user;
    std::unique_ptr<air::AirDeclaration> declaration;

    explicit SignedDeclaration(int lines)
    {
        module = makeDataModule(data::Installation(dir.filePath(QStringLiteral("data"))), prompter, true);
        module->create();
        user = bench::airClerk();
        user.SignatoryName = QStringLiteral("Mary Keller");
        user.SignatoryTitle = QStringLiteral("DG Officer");
        companies::CompanyFields shipper;
        shipper.EntityName = QStringLiteral("Northern Chemicals");
        shipper.Address1 = QStringLiteral("12 Quai Street");
        shipper.City = QStringLiteral("Montreal");
        companies::CompanyFields consignee;
        consignee.entityTypeID = 2;
        consignee.EntityName = QStringLiteral("O'Brien Labs");
        consignee.City = QStringLiteral("Dublin");
        const bench::RegisterParty from = bench::addParty(module->CustDB(), shipper, user.ID);
        const bench::RegisterParty to = bench::addParty(module->CustDB(), consignee, user.ID);
        // Three entries with three different guides.
        std::vector<std::pair<int, QString>> entries;
        for (const char* un : {"1203", "1993", "2794"}) {
            const QVariant id = module->MainDB().scalar(
                QStringLiteral("SELECT MIN(ID) FROM DGRegs WHERE UN_Number = ? AND ERInfo IS NOT NULL"), {QString::fromLatin1(un)});
            entries.emplace_back(id.toInt(), QStringLiteral("UN") + QString::fromLatin1(un));
        }
        declaration = std::make_unique<air::AirDeclaration>(module->CustDB(), module->MainDB(), user, prompter,
                                                            air::AirSettings{});
        declaration->NewDeclaration();
        declaration->CopyPartyFromRegister(air::Party::Shipper, from.entityID, from.contactID);
        declaration->CopyPartyFromRegister(air::Party::Consignee, to.entityID, to.contactID);
        for (int i = 0; i < lines; ++i) {
            const auto& [dgRegID, un] = entries[i % entries.size()];
            data::RecordSet& set = declaration->lines();
            set.append();
            set.setValue(QStringLiteral("DGRegID"), dgRegID);
            set.setValue(QStringLiteral("UN_Number"), un);
            set.setValue(QStringLiteral("PSN"), QStringLiteral("Flammable liquid, n.o.s."));
            set.setValue(QStringLiteral("TechnicalName"), QStringLiteral("(xylene)"));
            set.setValue(QStringLiteral("DGClass"), QStringLiteral("3"));
            set.setValue(QStringLiteral("PackingGroup"), QStringLiteral("II"));
            set.setValue(QStringLiteral("IATA_TransportTypeID"), 2);
            set.setValue(QStringLiteral("PackingInstruction"), QStringLiteral("353"));
            set.setValue(QStringLiteral("QtyAndPackingType"), QStringLiteral("2 Fibreboard boxes x 2 L"));
            set.post();
        }
        declaration->header().edit();
        declaration->header().setValue(QStringLiteral("Signatory"), user.SignatoryName);
        declaration->header().setValue(QStringLiteral("SignatoryTitle"), user.SignatoryTitle);
        declaration->header().setValue(QStringLiteral("SignedAt"), QStringLiteral("Montreal"));
        declaration->header().setValue(QStringLiteral("SignedOn"), QDate::currentDate());
        declaration->Save();
    }
};

void BM_PrintAirDeclaration20LinesWithThreeForms(benchmark::State& state)
{
    SignedDeclaration signedDec(20);
    const printing::ReportSetup reports = output::MakeReportSetup(output::FindReportProject());
    if (!reports.createEngine) {
        state.SkipWithError("the report project ShipDec.rav was not found");
        return;
    }
    QTemporaryDir out;
    FixedDialogs dialogs;
    dialogs.choices.destination = printing::Destination::Pdf;
    dialogs.choices.folder = out.path() + QLatin1Char('/');
    dialogs.choices.fileName = QStringLiteral("Dec01");
    dialogs.choices.erf = true;
    const printing::PrintServices services{dialogs, reports.createEngine, reports.pictureFolder, out.path(),
                                         QDate::currentDate()};
    printing::PrintResult result;
    for (auto _ : state) {
        result = printing::PrintAirDeclaration(*signedDec.declaration, services);
        if (result.files.size() != 4)
            state.SkipWithError("the run did not write the declaration and its three forms");
    }
    qint64 all = 0;
    for (const QString& file : result.files)
        all += QFileInfo(file).size();
    state.counters["declaration_pdf_bytes"] = double(QFileInfo(out.filePath(QStringLiteral("Dec01 - DEC.pdf"))).size());
    state.counters["all_pdf_bytes"] = double(all);
}
BENCHMARK(BM_PrintAirDeclaration20LinesWithThreeForms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return vantrel::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
