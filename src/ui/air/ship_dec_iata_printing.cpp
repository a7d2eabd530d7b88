// The air window's print commands: the shipper's documents, the emergency
// response forms and the TSCA certification, run by the print runs of the
// core with the window's dialogs. The shipper's documents go through the
// acceptance check first, as "air print" does.

#include "core/air/acceptance_check.h"
#include "core/air/air_declaration.h"
#include "ui/air/acceptance_dialog.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/declaration_window.h"
#include "ui/printing/window_print_run.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

namespace vantrel::ui {

namespace {

using Run = printing::PrintResult (*)(air::AirDeclaration&, const printing::PrintServices&);

// Runs a print of the window's declaration with the window's dialogs (or the
// scripted ones) and keeps its result; an error stops it with its message.
// With acceptanceCheck the findings are shown first and "Go Back" stops it.
void runPrint(TShipDecIATA& window, air::AirDeclaration& declaration, printing::PrintDialogs* scripted,
              printing::PrintResult& last, Run run, bool acceptanceCheck = false)
{
    DeclarationPrint print;
    print.run = [&declaration, run](const printing::PrintServices& services) { return run(declaration, services); };
    if (acceptanceCheck)
        print.goAhead = [&declaration, &window] {
            return declaration.lines().isEmpty() || acceptFindings(air::acceptanceFindings(declaration), &window);
        };
    runDeclarationPrint(window, scripted, last, print);
}

} // namespace

void TShipDecIATA::DoPrint()
{
    postPendingEdits(*m_declaration);
}

void TShipDecIATA::Print()
{
    try {
        TBaseMDIChildForm::Print();
    } catch (const Error& error) {
        prompter().ShowWarning(error.message());
        return;
    }
    runPrint(*this, *m_declaration, m_printDialogs, m_lastPrint, &printing::PrintAirDeclaration, true);
}

void TShipDecIATA::PrintDocument(int kind)
{
    if (kind != 1)
        return;
    try {
        DoPrint();
    } catch (const Error& error) {
        prompter().ShowWarning(error.message());
        return;
    }
    runPrint(*this, *m_declaration, m_printDialogs, m_lastPrint, &printing::PrintAirEmergencyForms);
}

void TShipDecIATA::PrintToxicSubstanceDeclaration()
{
    runPrint(*this, *m_declaration, m_printDialogs, m_lastPrint, &printing::PrintAirTscaDeclaration);
}

} // namespace vantrel::ui
