#pragma once
// Files that ship with the program: found beside the installed program
// (<program dir>/../share/vantrel/...) or, for a program run from its build
// folder, in a folder a few levels above it (the source or build tree).

#include <QString>

namespace vantrel {

// The first existing path of: <program dir>/../share/vantrel/<installed>,
// then <folder>/<inTree> for the program's folder and up to five folders above
// it. Empty when none exists.
QString findProgramFile(const QString& installed, const QString& inTree);

} // namespace vantrel
