// air export and air import: the air declaration as a ONE Record document,
// through the same export and import the window uses.

#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "cli/support/cli_context.h"
#include "core/air/one_record.h"
#include "core/base/errors.h"
#include "core/data/output_file.h"

#include <QFile>

namespace vantrel::cli {

// Only the one-record format is accepted, and it is also the default. Without --out, the document
// goes to standard output as UTF-8 text. With --out, it is written to an OutputFile, and the path
// is printed once commit returns.
int runAirExport(CliContext& context)
{
    requireKnownOptions(context, "air export", {QStringLiteral("dec"), QStringLiteral("format"), QStringLiteral("out")});
    requireNoWords(context, "air export");
    const QString format = context.args().option(QStringLiteral("format"), QStringLiteral("one-record"));
    if (format != QLatin1String("one-record"))
        throw UsageError(QStringLiteral("--format takes one-record."));
    requireAirRights(context, false);
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    const QByteArray document = air::ExportOneRecord(*declaration);
    if (!context.args().has(QStringLiteral("out"))) {
        context.out() << QString::fromUtf8(document);
        return 0;
    }
    const QString path = context.args().option(QStringLiteral("out"));
    // The bytes are written to the file's device first, and commit follows.
    data::OutputFile file(path);
    file.device().write(document);
    file.commit();
    context.out() << path << '\n';
    return 0;
}

// Takes exactly one word, the file to read, and no options. The rights check comes before the file
// is opened. The contents go into a declaration from airSession rather than one opened by --dec,
// and whatever ImportOneRecord returns is printed.
int runAirImport(CliContext& context)
{
    requireKnownOptions(context, "air import", {});
    if (context.args().words.size() != 1)
        throw UsageError(QStringLiteral("air import takes the file to read: air import FILE."));
    requireAirRights(context, true);
    const QString path = context.args().words.first();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuleError(QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    std::unique_ptr<air::AirDeclaration> declaration = airSession(context);
    context.out() << air::ImportOneRecord(*declaration, file.readAll()) << '\n';
    return 0;
}

} // namespace vantrel::cli
