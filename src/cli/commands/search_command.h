#pragma once
// search: the declaration search hub on the command line.

namespace vantrel::cli {

class CliContext;

// search --mode air|ocean|road|all [filters] [--json]: the declarations of
// the mode(s) that pass the hub's filters, newest signature first.
int runSearch(CliContext& context);

} // namespace vantrel::cli
