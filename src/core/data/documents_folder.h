#pragma once
// Where the user keeps documents: the start folder of the PDF and export dialogs.

#include <QString>

namespace vantrel::data {

// The documents folder the system reports (XDG_DOCUMENTS_DIR, usually
// ~/Documents) when it exists; otherwise the home folder.
QString DocumentsFolder();

} // namespace vantrel::data
