#pragma once
// The values of options every mode's commands read the same way.

#include <QString>

#include <vector>

namespace vantrel::cli {

class CliContext;

// A positive integer option; UsageError naming it otherwise.
int positiveOption(const CliContext& context, const QString& name);

// A yes/no option; fallback when it is not given, UsageError for another value.
bool yesNoOption(const CliContext& context, const QString& name, bool fallback = false);

// --lines: the lines' sort orders separated by commas, each a positive
// number; UsageError for anything else or for none.
std::vector<int> linesOption(const CliContext& context);

} // namespace vantrel::cli
