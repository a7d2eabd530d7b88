// backup export FILE and backup import FILE: the customer data to and from a backup file.

#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"
#include "core/data/customer_backup.h"
#include "core/security/permissions.h"
#include "core/base/errors.h"

namespace vantrel::cli {

namespace {

// Exactly one bare word is required: none or two or more words are refused as a usage error.
QString fileArgument(const CliContext& context)
{
    if (context.args().words.size() != 1)
        throw UsageError(QStringLiteral("Name one backup file."));
    return context.args().words.first();
}

} // namespace

int runBackupExport(CliContext& context)
{
    // --overwrite is allowed here so that requireOutputTarget can consult it; the permission is
    // checked before the file name is even looked at.
    requireKnownOptions(context, "backup export", {QStringLiteral("overwrite")});
    context.require(security::Operation::ExportData);
    const QString file = fileArgument(context);
    requireOutputTarget(context, file);
    try {
        data::exportCustomerData(context.dataModule().CustDB(), file, data::backupTemplateTables());
    } catch (const Error& error) {
        // Any Error from the export is rethrown as a DatabaseError whose first line is the
        // standard failure text and whose second is the cause.
        throw DatabaseError(data::kExportFailed + QLatin1Char('\n') + error.message());
    }
    // The success note goes to standard error, leaving standard output empty.
    context.err() << "info: " << data::kExportDone << '\n';
    return 0;
}

int runBackupImport(CliContext& context)
{
    requireKnownOptions(context, "backup import", {QStringLiteral("confirm")});
    context.require(security::Operation::ImportData);
    const QString file = fileArgument(context);
    // The question defaults to no and can be answered ahead by --confirm. A no ends the command
    // with 0 and leaves the data untouched.
    if (!context.prompter().AskYesNo(data::kImportQuestion, data::kImportQuestionCaption, false,
                                     QStringLiteral("confirm")))
        return 0;
    try {
        data::importCustomerData(context.dataModule().CustDB(), file, data::backupTemplateTables());
    } catch (const RuleError& error) {
        // The file's rows are refused: bad input, not a failing database.
        throw RuleError(data::kImportFailed + QLatin1Char('\n') + error.message());
    } catch (const Error& error) {
        // Other failures are reported as database errors, with the cause on a second line.
        throw DatabaseError(data::kImportFailed + QLatin1Char('\n') + error.message());
    }
    context.err() << "info: " << data::kImportDone << '\n';
    return 0;
}

} // namespace vantrel::cli
