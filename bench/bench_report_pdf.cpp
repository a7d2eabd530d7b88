// Printing to PDF with the shipped report project: a 20-line shipper's
// declaration followed by three emergency response forms, as one print run
// of an air shipment produces them (goal: 150 ms at most), and the size of
// the declaration's PDF with its fonts embedded (goal: under 300 KB). The
// report layer alone: the data are given, nothing is read from a database.
//
// There is no literal side. The original handed its data to a report
// product of its own (a report engine and a report project file) and left
// the layout and the painting to it; nothing of how that engine laid out
// and painted a page can be written down and timed on the same data. What
// the original's print run itself did (its statements) is timed beside ours
// in bench_air_print, through this same engine.

#include "bench_support.h"
#include "core/base/program_files.h"
#include "output/painting_report_engine.h"
#include "output/report_parser.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vantrel::output;
using namespace vantrel::printing;

namespace {

ReportData declarationData(int lines)
{
    ReportData data;
    data.columns = QStringList{"ID", "Waybill", "RefNumber", "AddRefInfo", "DepartureAirport", "DestinationAirport", "Shipper",
                               "Consignee", "CAO", "AddHandlingInfo", "EmergencyContactInfo", "CustRef", "SortOrder", "UN_Number",
                               "PSN", "TechnicalName", "UserDetail", "DGClass", "Subrisk", "PackingGroup", "PackingInstruction",
                               "QtyAndPackingType", "AuthorizationColumn", "AllPackedInOne", "Overpack", "OverpackDesc"};
    const char* goods[][7] = {
        {"UN1203", "Gasoline", "", "3", "", "II", "364"},
        {"UN1230", "Methanol", "", "3", "6.1", "II", "364"},
        {"UN1993", "Flammable liquid, n.o.s.", "(ethanol, toluene)", "3", "", "III", "366"},
        {"UN1789", "Hydrochloric acid", "", "8", "", "II", "855"},
        {"UN3082", "Environmentally hazardous substance, liquid, n.o.s.", "cypermethrin", "9", "", "III", "964"},
    };
    for (int i = 0; i < lines; ++i) {
        const auto& g = goods[i % 5];
        data.rows.push_back(QVariantList{
            1, "020-12345675", "REF-778", "", "ORD", "FRA", "Acme Chemicals Inc.\r\n100 Industrial Way\r\nChicago IL 60601\r\nUSA",
            "Rhein Labor GmbH\r\n5 Hafenstrasse\r\n60311 Frankfurt\r\nGermany", false,
            "Emergency contact 24h: CHEMTREC +1 800 424 9300, contract CCN12345", "+1 800 424 9300", "PO 4711", i + 1,
            g[0], g[1], g[2], "", g[3], g[4], g[5], g[6],
            QStringLiteral("%1 Fibreboard box x 4 L\r\nTotal net quantity %2 L").arg(i % 3 + 1).arg((i % 3 + 1) * 4), "", false, false, ""});
    }
    return data;
}

ReportData erfData()
{
    static const char* sentences[] = {
        "HIGHLY FLAMMABLE: Will be easily ignited by heat, sparks or flames.",
        "Vapors may form explosive mixtures with air.",
        "Vapors may travel to source of ignition and flash back.",
        "Most vapors are heavier than air; they will spread along ground and collect in low or confined areas (sewers, basements, tanks).",
        "Vapor explosion hazard indoors, outdoors or in sewers.",
        "Runoff to sewer may create fire or explosion hazard.",
        "Containers may explode when heated.",
        "Many liquids will float on water.",
        "Inhalation or contact with material may irritate or burn skin and eyes.",
        "Fire may produce irritating, corrosive and/or toxic gases.",
        "Vapors may cause dizziness or suffocation.",
        "Runoff from fire control or dilution water may cause environmental contamination."};
    static const char* subtitles[] = {"POTENTIAL HAZARDS - FIRE OR EXPLOSION", "POTENTIAL HAZARDS - HEALTH", "PUBLIC SAFETY",
                                      "PROTECTIVE CLOTHING", "EVACUATION", "EMERGENCY RESPONSE - FIRE",
                                      "EMERGENCY RESPONSE - SPILL OR LEAK", "FIRST AID"};
    ReportData data;
    data.columns = QStringList{"ID", "DGTitle", "HeadingOrder", "Subtitle", "BodyText"};
    for (int s = 0; s < 8; ++s) {
        QStringList body;
        for (int i = 0; i < 4 + (s * 5) % 20; ++i)   // a few hundred to about 2,000 characters
            body << QString::fromLatin1(sentences[(s + i) % 12]);
        data.rows.push_back(QVariantList{128, "Flammable Liquids (Non-Polar/Water-Immiscible)", s + 1, subtitles[s], body.join(QLatin1Char(' '))});
    }
    return data;
}

void BM_DeclarationAndThreeForms(benchmark::State& state)
{
    QTemporaryDir dir;
    PaintingReportEngine engine(LoadReportProject(
        vantrel::findProgramFile(QStringLiteral("reports/ShipDec.rav"), QStringLiteral("data/reports/ShipDec.rav"))));
    engine.SetTitle(QStringLiteral("Shipper's Declaration 020-12345675"));
    engine.SetParameter(QStringLiteral("SignatoryAndTitle"), QStringLiteral("Jane Doe, DG Manager"));
    engine.SetParameter(QStringLiteral("PlaceAndDate"), QStringLiteral("Chicago, 13 Dec 2026"));
    engine.SetElementFill(QStringLiteral("PaxCaoRect"), Fill::Black);
    engine.SetElementFill(QStringLiteral("RadioRect"), Fill::Black);
    const ReportData declaration = declarationData(20);
    const ReportData forms = erfData();
    const QString declarationFile = dir.filePath(QStringLiteral("declaration.pdf"));
    for (auto _ : state) {
        engine.SetData(QStringLiteral("ShipDec"), declaration);
        engine.SetDestination(Destination::Pdf, declarationFile);
        engine.Run(QStringLiteral("ShipDecIATA"));
        for (int form = 0; form < 3; ++form) {
            engine.SetParameter(QStringLiteral("PSNTitle"), QStringLiteral("UN1203 Gasoline Class 3  PG II"));
            engine.SetParameter(QStringLiteral("DGTitle"), QStringLiteral("GUIDE 128 Flammable Liquids (Non-Polar/Water-Immiscible)"));
            engine.SetData(QStringLiteral("ERF"), forms);
            engine.SetDestination(Destination::Pdf, dir.filePath(QStringLiteral("erf%1.pdf").arg(form)));
            engine.Run(QStringLiteral("ERF"));
        }
    }
    state.counters["declaration_pdf_bytes"] = double(QFileInfo(declarationFile).size());
    state.counters["declaration_pages"] = 0;
    engine.SetDestination(Destination::Pdf, declarationFile);
    engine.Run(QStringLiteral("ShipDecIATA"));
    state.counters["declaration_pages"] = engine.LastPageCount();
    state.SetLabel("ours only (no literal): the report engine painting 1 declaration and 3 forms to PDF");
}
BENCHMARK(BM_DeclarationAndThreeForms)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return vantrel::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
