// The air window's print commands: the shipper's documents, the emergency
// response forms and the TSCA certification, run by the print runs of the
// core with the window's dialogs. The shipper's documents go through the
// acceptance check first, as "air print" does.

#include "core/air/acceptance_check.h"
#include "core/air/air_declaration.h"
#include "ui/air/acceptance_dialog.h"
#include "ui/air/ship_dec_iata.h"
#include "core/data/documents_folder.h"
#include "ui/printing/gui_print_dialogs.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

namespace vantrel::ui {

namespace {

// Keeps the window from closing while a run is in progress.
class PrintingGuard {
public:
    explicit PrintingGuard(TBaseMDIChildForm& form) : m_form(form) { m_form.SetPrintInProgress(true); }
    ~PrintingGuard() { m_form.SetPrintInProgress(false); }
    PrintingGuard(const PrintingGuard&) = delete;
    PrintingGuard& operator=(const PrintingGuard&) = delete;

private:
    TBaseMDIChildForm& m_form;
};


using Run = printing::PrintResult (*)(air::AirDeclaration&, const printing::PrintServices&);

// Runs a print of the window's declaration with the window's dialogs (or the
// scripted ones) and keeps its result; an error stops it with its message.
// With acceptanceCheck the findings are shown first and "Go Back" stops it.
void runPrint(TShipDecIATA& window, air::AirDeclaration& declaration, printing::PrintDialogs* scripted,
              printing::PrintResult& last, Run run, bool acceptanceCheck = false)
{
    if (window.PrintInProgress())
        return;
    if (!window.reports().createEngine) {
        window.prompter().ShowWarning(QStringLiteral("The report project \"ShipDec.rav\" was not found; nothing can be printed."));
        return;
    }
    if (acceptanceCheck && !declaration.lines().isEmpty() && !acceptFindings(air::acceptanceFindings(declaration), &window)) {
        last = {};
        last.stopped = true;
        return;
    }
    PrintingGuard guard(window);
    const QString documents = data::DocumentsFolder();
    GuiPrintDialogs gui(&window, window.settings(), window.prompter(), documents);
    const printing::PrintServices services{scripted ? *scripted : gui, window.reports().createEngine,
                                         window.reports().pictureFolder, documents, QDate::currentDate()};
    try {
        last = run(declaration, services);
    } catch (const Error& error) {
        last = {};
        window.prompter().ShowWarning(error.message());
    }
}

} // namespace

void TShipDecIATA::DoPrint()
{
    for (data::RecordSet* set : {&m_declaration->header(), &m_declaration->lines()})
        if (set->isActive() && set->isEditing())
            set->post();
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
