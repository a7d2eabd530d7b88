/*
 * Runs clone, delete and delete-lines on a declaration its caller has already opened, and shares
 * no state with the caller. Each function prints the affected IDs or sort orders, one per line,
 * when it succeeds, and throws RuleError when the declaration reports failure.
 */
#include "cli/commands/declaration_commands.h"

#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration.h"
#include "core/declaration/header_columns.h"

namespace vantrel::cli {

void cloneDeclaration(CliContext& context, declaration::Declaration& declaration)
{
    // A returned ID of zero or less is treated as a failed clone.
    const int copy = declaration.CloneCurrentDeclaration();
    if (copy <= 0)
        throw RuleError(QStringLiteral("The declaration was not cloned."));
    context.out() << copy << '\n';
}

void deleteDeclaration(CliContext& context, declaration::Declaration& declaration)
{
    // The ID is read before DeleteCurrentDeclaration runs, and that value is used for both the
    // error message and the output.
    const int id = declaration.id();
    if (!declaration.DeleteCurrentDeclaration())
        throw RuleError(QStringLiteral("The declaration %1 was not deleted.").arg(id));
    context.out() << id << '\n';
}

void deleteDeclarationLines(CliContext& context, declaration::Declaration& declaration)
{
    const std::vector<int> sortOrders = linesOption(context);
    for (const int sortOrder : sortOrders)
        if (!declaration.lines().locate(declaration::LineColumn::SortOrder, sortOrder))
            throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declaration.id()).arg(sortOrder));
    if (!declaration.DeleteLines(sortOrders))
        throw RuleError(QStringLiteral("No line was deleted."));
    for (const int sortOrder : sortOrders)
        context.out() << sortOrder << '\n';
}

} // namespace vantrel::cli
