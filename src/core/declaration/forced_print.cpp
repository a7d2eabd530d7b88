/*
 * Decides whether a declaration with errors may still be printed and, when printing is forced,
 * records it. passCheckBeforePrinting checks in a fixed order (force, permission, reason, then the
 * audit record) and throws at the first check that fails.
 */
#include "core/declaration/forced_print.h"

#include "core/base/errors.h"
#include "core/declaration/audit_trail.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/security/dg_user.h"

#include <QStringList>

namespace vantrel::declaration {

bool mayPrintDespiteErrors(const DeclarationKind& kind, const security::LogonUser& user)
{
    // Only a user holding the kind's signer right may force a print.
    return user.has(kind.signer());
}

QString printDespiteErrorsRefusal(const DeclarationKind& kind, const security::LogonUser& user)
{
    if (mayPrintDespiteErrors(kind, user))
        return {};
    return QStringLiteral("The user %1 may not print a declaration with errors: only a user who may sign %2 "
                          "declarations may print one anyway. Correct the errors first.")
        .arg(user.LogonID, kind.name.toLower());
}

void passCheckBeforePrinting(Declaration& declaration, const std::vector<Finding>& findings, bool force,
                             const QString& reason, const QString& refusal)
{
    // Warnings alone never stop printing.
    if (!hasErrors(findings))
        return;
    // An unforced print with errors throws the caller's own refusal text.
    if (!force)
        throw RuleError(refusal);
    const QString notAllowed = printDespiteErrorsRefusal(declaration.kind(), declaration.user());
    if (!notAllowed.isEmpty())
        throw AccessError(notAllowed);
    // A reason of only blanks counts as none.
    if (reason.trimmed().isEmpty())
        throw RuleError(QStringLiteral("Printing a declaration with errors needs a reason: say why it is printed "
                                       "anyway."));
    QStringList texts;
    // Every finding is recorded, warnings included, together with the reason with its whitespace
    // simplified.
    for (const Finding& finding : findings)
        texts << findingText(finding);
    recordForcedPrint(declaration.customer(), declaration.kind().mode, declaration.id(), declaration.user(),
                      reason.simplified(), texts.join(QLatin1Char('\n')));
}

} // namespace vantrel::declaration
