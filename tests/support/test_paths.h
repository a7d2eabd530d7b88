#pragma once
// Where a test finds the source tree and the programs it runs. The folders are
// named in one file (test_paths.cpp), so that the flags of every other test
// file are the same in every clone of the tree and the compiler cache serves
// a second clone.

#include <QString>

namespace vantrel::test {

// A path inside the source tree ("data/reports/ShipDec.rav").
QString sourcePath(const QString& relative);

// A path inside the tests folder of the source tree ("cli/licensed-air").
QString testsPath(const QString& relative);

// The vantrel-cli program of this build.
QString cliProgram();

} // namespace vantrel::test
