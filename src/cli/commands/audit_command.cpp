// audit and unsign of every mode: the history of a declaration, and taking a
// signature back so that a locked declaration can be changed again.

#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "cli/commands/declaration_cli.h"
#include "cli/commands/ocean_cli.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/air/air_declaration.h"
#include "core/base/errors.h"
#include "core/data/main_dm.h"
#include "core/declaration/audit_trail.h"
#include "core/ocean/ocean_declaration.h"
#include "core/road/road_declaration.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

// Without --mode the history is that of an air declaration. An unknown mode text is refused with
// the list of choices, before any database work.
TransportMode auditModeOption(const CliContext& context)
{
    if (!context.args().has(QStringLiteral("mode")))
        return TransportMode::Air;
    const auto mode = transportModeFromText(context.args().option(QStringLiteral("mode")));
    if (!mode)
        throw UsageError(QStringLiteral("--mode takes %1.").arg(transportModeChoices()));
    return *mode;
}

// "<mode> unsign": a signing officer of the mode takes the signature off the
// declaration open() opens, and its ID is printed; RuleError when it was not
// signed.
template <typename Open>
int unsignCommand(CliContext& context, TransportMode mode, const char* command, Open open)
{
    // The unsign commands take no bare words and only --dec; anything else is refused before the
    // permission check.
    requireNoWords(context, command);
    requireKnownOptions(context, command, {QStringLiteral("dec")});
    // The permission is checked before the declaration is opened, so a user without sign rights
    // learns nothing about the ID.
    context.require(security::Operation::SignDeclarations, mode);
    const auto declaration = open(context);
    // Unsign returns false when there was no signature to take off. Nothing is printed then, and
    // the refusal becomes exit code 1.
    if (!declaration->Unsign())
        throw RuleError(QStringLiteral("The declaration %1 is not signed.").arg(declaration->id()));
    context.out() << declaration->id() << '\n';
    return 0;
}

} // namespace

// Checks the options, the mode (default air), a positive --dec and the open permission for that
// mode, in that order. It then reads the stored entries. An empty history is not an error: the
// text form prints nothing and the JSON form gives an empty "entries" array, both with exit code
// 0.
int runAudit(CliContext& context)
{
    requireNoWords(context, "audit");
    requireKnownOptions(context, "audit", {QStringLiteral("dec"), QStringLiteral("mode")});
    const TransportMode mode = auditModeOption(context);
    const int declarationID = positiveOption(context, QStringLiteral("dec"));
    // The rights asked for are those of opening declarations of the chosen mode, not of signing
    // them.
    context.require(security::Operation::OpenDeclarations, mode);
    // The history outlives the declaration: a deleted one still shows it.
    const std::vector<declaration::AuditEntry> entries =
        declaration::readAuditTrail(context.dataModule().CustDB(), mode, declarationID);
    if (context.args().json) {
        QJsonArray rows;
        for (const declaration::AuditEntry& entry : entries) {
            QJsonObject row{{QStringLiteral("at"), entry.atTime.toString(Qt::ISODate)},
                            {QStringLiteral("user"), entry.logonID},
                            {QStringLiteral("action"), entry.action},
                            {QStringLiteral("detail"), entry.detail}};
            // "findings" appears only on entries that have any. Its newline-separated text becomes
            // an array with blank lines dropped: "a\n\nb" gives ["a", "b"].
            if (!entry.findings.isEmpty())
                row.insert(QStringLiteral("findings"),
                           QJsonArray::fromStringList(entry.findings.split(QLatin1Char('\n'), Qt::SkipEmptyParts)));
            rows.append(row);
        }
        // The mode name is lowercased, as --mode takes it, so the output can be fed back to audit.
        context.printJson(QJsonObject{{QStringLiteral("mode"), transportModeName(mode).toLower()},
                                      {QStringLiteral("dec"), declarationID},
                                      {QStringLiteral("entries"), rows}});
        return 0;
    }
    // Without --json, one line per entry as auditLine formats it, oldest or newest first as
    // readAuditTrail returns them.
    for (const declaration::AuditEntry& entry : entries)
        context.out() << declaration::auditLine(entry) << '\n';
    return 0;
}

int runAirUnsign(CliContext& context)
{
    // Each mode passes its own opener, which reads --dec and opens that mode's declaration type.
    return unsignCommand(context, TransportMode::Air, "air unsign",
                         [](CliContext& c) { return openDeclaration(c); });
}

int runOceanUnsign(CliContext& context)
{
    return unsignCommand(context, TransportMode::Ocean, "ocean unsign",
                         [](CliContext& c) { return openOceanDeclaration(c); });
}

int runRoadUnsign(CliContext& context)
{
    return unsignCommand(context, TransportMode::Road, "road unsign",
                         [](CliContext& c) { return openRoadDeclaration(c); });
}

} // namespace vantrel::cli
