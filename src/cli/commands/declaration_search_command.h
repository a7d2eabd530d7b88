#pragma once
// The search command every mode shares ("air search", "ocean search", "road
// search"): the same options, criteria and output, through the declaration
// search service the windows' search pages use. The kind gives the document
// number, the date --date compares and whether the signer is shown; a mode
// states only its rights and the few columns its rows show besides.

#include <QString>

namespace vantrel::declaration {
struct DeclarationKind;
}

namespace vantrel::cli {

class CliContext;

struct DeclarationSearchCommand {
    const char* name;                                   // "air search"
    const declaration::DeclarationKind& kind;
    void (*requireRights)(CliContext& context, bool changes);
    bool signedAtInText = false;                        // the place of signing in the plain-text rows
    QString quantityColumn;                             // the lines' quantity text in --json; empty: not shown
};

// Runs the search the options ask for and prints the declarations found, one
// tab-separated row each or, with --json, with their lines.
int runDeclarationSearch(CliContext& context, const DeclarationSearchCommand& command);

} // namespace vantrel::cli
