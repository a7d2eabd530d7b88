#pragma once

// The print run every declaration window starts the same way: the report
// engine looked for, the window kept open while it runs, its dialogs (or
// scripted ones) given to the run of the core, an error shown as a warning.

#include "core/printing/print_choices.h"
#include "core/printing/print_run.h"

#include <functional>

namespace vantrel::ui {

class ChildWindow;

struct DeclarationPrint {
    // The run of the core to use with the services made here.
    std::function<printing::PrintResult(const printing::PrintServices&)> run;
    // The choices of "Output Options" the mode offers.
    printing::PrintOptionsShown shown;
};

// Runs a print with the window's dialogs (or the scripted ones) and keeps its
// result in last; the window stays open while it runs, an error stops it with
// its message, and a run already going is not started again.
void runDeclarationPrint(ChildWindow& window, printing::PrintDialogs* scripted, printing::PrintResult& last,
                         const DeclarationPrint& print);

} // namespace vantrel::ui
