#pragma once
// The program's help pages, opened in the platform's browser.

#include <QString>

namespace vantrel::ui {

// The folder of the help pages: beside the installed program, or the source
// tree's data/help for a program run from its build folder. Empty when none.
QString helpFolder();

// Opens a page ("index.html", "using-help.html", with an optional "#anchor").
// Returns false when there are no help pages or no browser could open them.
bool openHelpPage(const QString& page);

} // namespace vantrel::ui
