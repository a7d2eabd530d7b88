// The air window's print runs: the shipper's documents, the emergency
// response forms and the TSCA certification, run by the print runs of the
// core with the window's dialogs. The shipper's documents go through the
// check before printing of every declaration window first.

#include "core/air/air_declaration.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/printing/window_print_run.h"

namespace vantrel::ui {

namespace {

using Run = printing::PrintResult (*)(air::AirDeclaration&, const printing::PrintServices&);

DeclarationPrint printOf(air::AirDeclaration& declaration, Run run)
{
    DeclarationPrint print;
    print.run = [&declaration, run](const printing::PrintServices& services) { return run(declaration, services); };
    print.shown = printing::PrintOptionsShownFor(TransportMode::Air);
    return print;
}

} // namespace

void AirDeclarationWindow::runPrint(PrintedDocument document)
{
    if (document == PrintedDocument::EmergencyForms) {
        runDeclarationPrint(*this, m_printDialogs, m_lastPrint,
                            printOf(*m_declaration, &printing::PrintAirEmergencyForms));
        return;
    }
    runDeclarationPrint(*this, m_printDialogs, m_lastPrint, printOf(*m_declaration, &printing::PrintAirDeclaration));
}

void AirDeclarationWindow::PrintToxicSubstanceDeclaration()
{
    runDeclarationPrint(*this, m_printDialogs, m_lastPrint,
                        printOf(*m_declaration, &printing::PrintAirTscaDeclaration));
}

} // namespace vantrel::ui
