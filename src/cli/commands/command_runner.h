#pragma once
// Runs one command of the command table from its parsed arguments, as a
// process of its own does and as each line of a batch does: the same lookup,
// the same checks of the options, the same context and the same exit codes
// for each refusal.

#include "cli/support/cli_args.h"

#include <QTextStream>

namespace vantrel::cli {

class CliContext;

enum ExitCode { Done = 0, Refused = 1, Usage = 2, AccessRefused = 3, StoreFailure = 4 };

// Runs the command the words of args name, writing to out and err (an error
// as "error: " and its text), and returns its exit code. With a session (the
// context of a batch, logged on already) the command works in the session's
// installation as its user; such a command may not name --data or --user,
// nor start another batch.
int runCommandLine(CliArgs args, QTextStream& out, QTextStream& err, QTextStream& in, CliContext* session = nullptr);

} // namespace vantrel::cli
