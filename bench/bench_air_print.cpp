// Printing a signed air declaration of 20 lines with its three emergency
// response forms to PDF files through the shipped report project, from the
// database to the files. Both sides use the same databases, the same report
// engine and project and the same output choices, are warmed up, and write
// the same four files (checked before timing); counters give their sizes.
// - ours: the whole print run (PrintAirDeclaration): its checks and
//   statements, the report "ShipDecIATA", the forms, the note in the
//   declaration's history;
// - literal: the print run's steps as the original ran them, with its
//   statements as written and values bound: the class 7 and cargo aircraft
//   questions of the lines, the missing quantity question, the data set
//   ShipDec, the remembered output options, then the report; the lines of
//   the emergency response forms by one statement over both databases (the
//   reference database attached under its name), and each form's sections
//   with its subheading looked up per row through the key of ERF_Detail, as
//   the database function did. The same engine paints the same reports; the
//   parameters our report project prints beyond the original's (waybill,
//   guide, emergency contact on each form) are set alike, so that both sides
//   paint the same pages. Painting is most of the work on both sides; the
//   engine and the layout have no literal (the original's were a report
//   product of their own: see bench_report_pdf).

#include "bench_parties.h"
#include "bench_support.h"
#include "silent_prompter.h"
#include "core/air/air_declaration.h"
#include "core/companies/company_store.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/air/air_print_run.h"
#include "core/printing/print_choices.h"
#include "core/printing/print_run.h"
#include "core/printing/report_data.h"
#include "output/report_system.h"
#include "core/shell/app_services.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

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
    std::unique_ptr<data::DataModule> module;
    security::LogonUser user;
    std::unique_ptr<air::AirDeclaration> declaration;

    explicit SignedDeclaration(int lines)
    {
        module = makeDataModule(data::Installation(dir.filePath(QStringLiteral("data"))), prompter, true);
        module->create();
        const bench::AirParties parties = bench::addAirParties(module->CustDB());
        user = parties.user;
        const bench::RegisterParty from = parties.shipper;
        const bench::RegisterParty to = parties.consignee;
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

// The declaration, the report set-up and the output choices both sides use.
struct PrintFixture {
    SignedDeclaration signedDec{20};
    printing::ReportSetup reports = output::MakeReportSetup(output::FindReportProject());
    FixedDialogs dialogs;
    // The customer database with the reference database attached under its
    // name, for the statement that reads both.
    std::unique_ptr<data::Connection> bothDatabases;

    PrintFixture()
    {
        dialogs.choices.destination = printing::Destination::Pdf;
        dialogs.choices.fileName = QStringLiteral("Dec01");
        dialogs.choices.erf = true;
        const data::Connection& customer = signedDec.module->CustDB();
        bothDatabases = std::make_unique<data::Connection>(QStringLiteral("bench_print_both"), customer.settings());
        bothDatabases->exec(QStringLiteral("ATTACH DATABASE ? AS Vantrel"),
                            {signedDec.module->MainDB().settings().databaseName});
    }
};

PrintFixture& fixture()
{
    static PrintFixture* f = new PrintFixture;
    return *f;
}

printing::PrintResult printOurs(PrintFixture& f, const QString& folder)
{
    f.dialogs.choices.folder = folder + QLatin1Char('/');
    const printing::PrintServices services{f.dialogs, f.reports.createEngine, f.reports.pictureFolder, folder,
                                         QDate::currentDate()};
    return printing::PrintAirDeclaration(*f.signedDec.declaration, services);
}

// --- Literal -----------------------------------------------------------------------------------

QString headerText(const air::AirDeclaration& declaration, const char* column)
{
    return declaration.header().value(QString::fromLatin1(column)).toString().trimmed();
}

struct FormEntry {
    QString title;
    QString erInfo;
    QString unNumber;
    bool operator==(const FormEntry&) const = default;
};

// The statements of the original's run, the same engine and choices.
QStringList printLiteral(PrintFixture& f, const QString& folder)
{
    using namespace printing;
    air::AirDeclaration& declaration = *f.signedDec.declaration;
    data::Connection& customer = f.signedDec.module->CustDB();
    const data::Connection& reference = f.signedDec.module->MainDB();
    const data::Settings settings(customer, declaration.user().ID);
    const int id = declaration.id();
    QStringList files;

    std::unique_ptr<ReportEngine> engine = f.reports.createEngine();
    engine->SetTitle(QStringLiteral("IATA Shipper's Declaration"));
    engine->SetPaper(InstallationPaper(settings));   // the paper ours prints on, so that both paint alike
    // 1. and 2.: the signatory is the user's, signed today: no question.
    const QDate signedOn = declaration.header().value(QStringLiteral("SignedOn")).toDate();
    // 3. Page elements.
    const bool radioactive = customer.exec(QStringLiteral("SELECT DGClass FROM ShipDecIATA_Detail  WHERE ShipDecIATA_ID = ? "
                                                          "AND DGClass = '7'"),
                                           {id})
                                 .next();
    const bool cargoOnly = customer.exec(QStringLiteral("SELECT IATA_TransportTypeID FROM ShipDecIATA_Detail  WHERE "
                                                        "ShipDecIATA_ID = ? AND IATA_TransportTypeID = 3"),
                                         {id})
                               .next();
    engine->SetElementVisible(QStringLiteral("RefCopy"), false);
    engine->SetElementBold(QStringLiteral("Radio"), radioactive);
    engine->SetElementBold(QStringLiteral("NonRadio"), !radioactive);
    engine->SetElementFill(QStringLiteral("NonRadioRect"), radioactive ? Fill::Black : Fill::White);
    engine->SetElementFill(QStringLiteral("RadioRect"), radioactive ? Fill::White : Fill::Black);
    engine->SetElementBold(QStringLiteral("CaoOnly"), cargoOnly);
    engine->SetElementBold(QStringLiteral("PaxCao"), !cargoOnly);
    engine->SetElementFill(QStringLiteral("PaxCaoRect"), cargoOnly ? Fill::Black : Fill::White);
    engine->SetElementFill(QStringLiteral("CaoOnlyRect"), cargoOnly ? Fill::White : Fill::Black);
    // 4. Parameters.
    engine->SetParameter(QStringLiteral("SignatoryAndTitle"),
                         SignatoryAndTitle(headerText(declaration, "Signatory"), headerText(declaration, "SignatoryTitle")));
    QString disclaimer = headerText(declaration, "EmergencyContactInfo");
    benchmark::DoNotOptimize(settings.GetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactPopup"), false));
    disclaimer = DisclaimerText(disclaimer, headerText(declaration, "ConsigneeContactInfo"),
                                settings.GetDomainBool(QStringLiteral("IATA_AdditionalHandlingDisclaimer"), true));
    engine->SetParameter(QStringLiteral("Disclaimer"), disclaimer);
    engine->SetParameter(QStringLiteral("PlaceAndDate"), PlaceAndDate(headerText(declaration, "SignedAt"), signedOn));
    engine->SetParameter(QStringLiteral("Waybill"), headerText(declaration, "Waybill"));
    // 5. Missing data.
    if (customer.exec(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT * FROM ShipDecIATA, ShipDecIATA_Detail WHERE ID = ? "
                                     "AND  ID = ShipDecIATA_ID AND QtyAndPackingType IS NULL)"),
                      {id})
            .next())
        return files;
    // 6. The data set.
    engine->SetData(QStringLiteral("ShipDec"),
                    QueryReportData(customer,
                                    QStringLiteral("SELECT * FROM ShipDecIATA, ShipDecIATA_Detail  WHERE ID = ? AND  "
                                                   "ID = ShipDecIATA_ID ORDER BY OverPack, AllPackedInOne, SortOrder"),
                                    {id}));
    // 7. The output options as remembered, and the dialog's answer.
    benchmark::DoNotOptimize(RememberedPrintChoices(settings, folder));
    PrintChoices choices = f.dialogs.choices;
    choices.folder = folder + QLatin1Char('/');
    // 8. Marks and pictures.
    engine->SetElementVisible(QStringLiteral("BookCopy"), choices.bookingCopy);
    ShowPicture(*engine, QStringLiteral("Logo"), PictureFile(f.reports.pictureFolder, QStringLiteral("ICAO_CorpLogo.bmp")));
    ShowPicture(*engine, QStringLiteral("Signature"),
                PictureFile(f.reports.pictureFolder, declaration.user().LogonID.toUpper() + QStringLiteral("Signature.bmp")));
    engine->SetElementVisible(QStringLiteral("HatchLeft"), choices.hatching);
    engine->SetElementVisible(QStringLiteral("HatchRight"), choices.hatching);
    // 9. and 10. The declaration.
    const QString base = PdfBaseName(OutputPath(choices.folder, choices.fileName));
    engine->SetDestination(Destination::Pdf, DeclarationPdfName(base));
    engine->Run(QStringLiteral("ShipDecIATA"));
    files << DeclarationPdfName(base);
    // 11. The emergency response forms: their lines over both databases.
    QSqlQuery lines = f.bothDatabases->exec(
        QStringLiteral("SELECT A.UN_NUMBER || ' ' || A.PSN || IFNULL(A.TechnicalName, '') AS PSNTitle, B.ERINFO, "
                       "A.UN_NUMBER AS UNNumber, A.PackingGroup, A.DGClass, A.Subrisk FROM main.ShipDecIATA_Detail A "
                       "INNER JOIN Vantrel.DGRegs B ON A.DGRegID = B.ID WHERE ShipDecIATA_ID = ? GROUP BY A.UN_NUMBER, "
                       "A.PSN, A.TechnicalName, B.ERINFO, Overpack, AllPackedInOne, SortOrder, A.PackingGroup, A.DGClass, "
                       "A.Subrisk ORDER BY Overpack, AllPackedInOne, SortOrder"),
        {id});
    std::vector<FormEntry> entries;
    while (lines.next()) {
        if (lines.value(1).toString().trimmed().isEmpty())
            continue;
        QString title = lines.value(0).toString() + QStringLiteral(" Class ") + lines.value(4).toString().trimmed();
        if (!lines.value(5).toString().trimmed().isEmpty())
            title += QStringLiteral(" (") + lines.value(5).toString().trimmed() + QLatin1Char(')');
        if (!lines.value(3).toString().trimmed().isEmpty())
            title += QStringLiteral("  PG ") + lines.value(3).toString().trimmed();
        FormEntry entry{title, lines.value(1).toString(), lines.value(2).toString()};
        if (std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
    }
    engine->SetCopies(1);
    const QString waybill = headerText(declaration, "Waybill");
    engine->SetParameter(QStringLiteral("TransportDocument"), waybill.isEmpty() ? QString() : QStringLiteral("Air Waybill ") + waybill);
    engine->SetParameter(QStringLiteral("EmergencyContact"), headerText(declaration, "EmergencyContactInfo"));
    int number = 0;
    for (const FormEntry& entry : entries) {
        engine->SetParameter(QStringLiteral("PSNTitle"), entry.title);
        engine->SetParameter(QStringLiteral("Guide"), entry.erInfo);
        ReportData form = QueryReportData(
            reference,
            QStringLiteral("SELECT E.ID, E.Title AS DGTitle, D.HeadingOrder, (SELECT Subheading FROM ERF_Detail S "
                           "WHERE S.ID = D.ID AND S.HeadingOrder = D.HeadingOrder) AS Subtitle, D.BodyText FROM ERF E "
                           "INNER JOIN ERF_Detail D ON E.ID = D.ID WHERE E.ID = ? ORDER BY E.ID, D.HeadingOrder"),
            {entry.erInfo.toInt()});
        if (form.rows.empty())
            continue;
        engine->SetParameter(QStringLiteral("DGTitle"), form.rows.front().at(1).toString());
        engine->SetData(QStringLiteral("ERF"), std::move(form));
        const QString file = ErfPdfName(base, ++number, entry.unNumber);
        engine->SetDestination(Destination::Pdf, file);
        engine->Run(QStringLiteral("ERF"));
        files << file;
    }
    return files;
}

QStringList names(const QStringList& files)
{
    QStringList result;
    for (const QString& file : files)
        result << QFileInfo(file).fileName();
    return result;
}

void sizes(benchmark::State& state, const QStringList& files)
{
    qint64 all = 0;
    for (const QString& file : files)
        all += QFileInfo(file).size();
    state.counters["declaration_pdf_bytes"] = files.isEmpty() ? 0.0 : double(QFileInfo(files.front()).size());
    state.counters["all_pdf_bytes"] = double(all);
}

void BM_PrintAirDeclaration20LinesWithThreeForms(benchmark::State& state)
{
    PrintFixture& f = fixture();
    if (!f.reports.createEngine) {
        state.SkipWithError("the report project ShipDec.rav was not found");
        return;
    }
    QTemporaryDir out;
    printing::PrintResult result;
    for (auto _ : state) {
        result = printOurs(f, out.path());
        if (result.files.size() != 4) {
            state.SkipWithError("the run did not write the declaration and its three forms");
            break;
        }
    }
    sizes(state, result.files);
    state.SetLabel("ours: the print run, declaration and 3 forms to PDF, noted in the history");
}

void BM_PrintAirDeclaration20LinesWithThreeFormsLiteral(benchmark::State& state)
{
    PrintFixture& f = fixture();
    if (!f.reports.createEngine) {
        state.SkipWithError("the report project ShipDec.rav was not found");
        return;
    }
    QTemporaryDir out;
    {
        QTemporaryDir ours;
        if (names(printLiteral(f, out.path())) != names(printOurs(f, ours.path()).files)) {
            state.SkipWithError("the statements and our run do not write the same files");
            return;
        }
    }
    QStringList files;
    for (auto _ : state)
        files = printLiteral(f, out.path());
    sizes(state, files);
    state.SetLabel("literal: the original's statements (forms over both databases), the same engine and pages");
}

BENCHMARK(BM_PrintAirDeclaration20LinesWithThreeForms)->MinWarmUpTime(0.5)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintAirDeclaration20LinesWithThreeFormsLiteral)->MinWarmUpTime(0.5)->MinTime(1.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return vantrel::bench::runComparisons<QGuiApplication>(
        argc, argv, {{"BM_PrintAirDeclaration20LinesWithThreeForms", "BM_PrintAirDeclaration20LinesWithThreeFormsLiteral"}});
}
