#pragma once
// The values of options every mode's commands read the same way.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantrel::cli {

class CliContext;

// A positive integer option; UsageError naming it otherwise.
int positiveOption(const CliContext& context, const QString& name);

// A yes/no option; fallback when it is not given, UsageError for another value.
bool yesNoOption(const CliContext& context, const QString& name, bool fallback = false);

// The option's text, or nullopt when it is not given (an empty text is given).
std::optional<QString> textOption(const CliContext& context, const char* name);
// A yes/no option, or nullopt when it is not given.
std::optional<bool> flagOption(const CliContext& context, const char* name);

// UsageError naming the first option the command does not know: a misspelt
// option never runs the command without it.
void requireKnownOptions(const CliContext& context, const char* command, const QStringList& known);

// A file the command is about to write: refused (RuleError) when a link, a
// FIFO, a device or a folder stands at the path; where a file stands there,
// --overwrite yes|no answers whether to replace it, and "no" ends the
// command (RuleError) before anything is written.
void requireOutputTarget(CliContext& context, const QString& path);

// --lines: the lines' sort orders separated by commas, each a positive
// number; UsageError for anything else or for none.
std::vector<int> linesOption(const CliContext& context);

} // namespace vantrel::cli
