#pragma once
// Files that ship with the program (the report project, the reference data and
// database, the help pages): found among the installed files beside the
// program (<program dir>/../share/vantrel/...), or, for a program run from
// the build folder it was built in, in that build folder and in the source
// tree it was built from, wherever the two are.

#include <QString>

namespace vantrel {

// Where a program looks for its files.
struct ProgramFolders {
    QString program;   // the folder of the running program
    QString build;     // the build folder the program was built in
    QString source;    // the source tree it was built from
};

// The folders of the running program, with the build and source folders
// its build named.
ProgramFolders runningProgramFolders();

// The first existing path of: <program>/../share/vantrel/<installed>; then,
// when the program lies inside the build folder, <build>/<inTree> and
// <source>/<inTree>. Empty when none exists. An installed program never
// looks into a source or build tree.
QString findProgramFileIn(const ProgramFolders& folders, const QString& installed, const QString& inTree);

// findProgramFileIn for the running program: the one lookup the windows and
// the command line use.
QString findProgramFile(const QString& installed, const QString& inTree);

} // namespace vantrel
