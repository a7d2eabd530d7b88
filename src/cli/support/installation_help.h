#pragma once
// The --data line of the help: the folder the configuration names and where
// it is set.

#include <QString>

namespace vantrel::cli {

// "  --data DIR      the installation folder (default: ...)" and its second line.
QString dataOptionHelp();

} // namespace vantrel::cli
