// refdata import DIR: replaces the reference data by the folder's (Full
// Access); refdata info: the edition and the rows of every reference table;
// refdata import-marine-pollutants FILE: the list of marine pollutants
// (Full Access).

#include "cli/support/cli_args.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"
#include "core/refdata/marine_pollutants.h"
#include "core/refdata/prebuilt_reference.h"
#include "core/refdata/reference_importer.h"
#include "core/security/permissions.h"
#include "core/base/errors.h"

#include <QJsonArray>
#include <QFileInfo>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

namespace vantrel::cli {

namespace {

// Keys are the table names and values their row counts; because QJsonObject::insert replaces an
// existing key, a table named twice keeps only its last count, so {("T", 3), ("T", 5)} gives {"T":
// 5}.
QJsonObject countsObject(const std::vector<std::pair<QString, int>>& counts)
{
    QJsonObject object;
    for (const auto& [table, rows] : counts)
        object.insert(table, rows);
    return object;
}

// One "table rows" line per pair, in the vector's order and with duplicates kept, so ("T", 120)
// prints "T 120"; it is the text form of what countsObject gives as JSON.
void printCounts(QTextStream& out, const std::vector<std::pair<QString, int>>& counts)
{
    for (const auto& [table, rows] : counts)
        out << table << ' ' << rows << '\n';
}

} // namespace

// Usage comes before the right: an unknown option or a word count other than one throws a
// UsageError before ImportReferenceData is required or the main database is opened.
int runRefdataImport(CliContext& context)
{
    requireKnownOptions(context, "refdata import", {});
    const QStringList values = context.args().words;
    if (values.size() != 1)
        throw UsageError(QStringLiteral("refdata import needs one folder: refdata import DIR."));
    context.require(security::Operation::ImportReferenceData);
    data::Connection& reference = context.dataModule().MainDB();
    const refdata::ImportSummary summary = refdata::importReferenceData(reference, values.first());
    if (context.args().json) {
        // The JSON form carries the same four facts as the text form, with the replaced names as
        // an array instead of one joined string.
        context.printJson(QJsonObject{{QStringLiteral("edition"), summary.edition},
                                      {QStringLiteral("milliseconds"), summary.milliseconds},
                                      {QStringLiteral("replaced"), QJsonArray::fromStringList(summary.replaced)},
                                      {QStringLiteral("counts"), countsObject(summary.counts)}});
    } else {
        // An empty replaced list leaves the line as "replaced " with nothing after it.
        context.out() << "reference data " << summary.edition << '\n'
                      << "imported in " << summary.milliseconds << " ms\n"
                      << "replaced " << summary.replaced.join(QStringLiteral(", ")) << '\n';
        printCounts(context.out(), summary.counts);
    }
    return 0;
}

// Only the usage checks come first; no right is required before the edition and counts are read
// from the main database, and any word at all is a UsageError.
int runRefdataInfo(CliContext& context)
{
    requireKnownOptions(context, "refdata info", {});
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("refdata info takes no value."));
    data::Connection& reference = context.dataModule().MainDB();
    const QString edition = refdata::referenceEdition(reference);
    const auto counts = refdata::referenceCounts(reference);
    if (context.args().json) {
        context.printJson(QJsonObject{{QStringLiteral("edition"), edition},
                                      {QStringLiteral("counts"), countsObject(counts)}});
    } else {
        context.out() << "reference data " << edition << '\n';
        printCounts(context.out(), counts);
    }
    return 0;
}

int runRefdataImportMarinePollutants(CliContext& context)
{
    requireKnownOptions(context, "refdata import-marine-pollutants", {});
    const QStringList values = context.args().words;
    if (values.size() != 1)
        throw UsageError(QStringLiteral("refdata import-marine-pollutants needs one file: "
                                        "refdata import-marine-pollutants FILE."));
    context.require(security::Operation::ImportReferenceData);
    data::Connection& reference = context.dataModule().MainDB();
    // The file is imported before anything is printed, and the JSON output then reads the stored
    // list back from the database, so it shows what the database holds after the import.
    const refdata::MarinePollutantImport result = refdata::ImportMarinePollutantList(reference, values.first());
    if (context.args().json) {
        context.printJson(QJsonObject{{QStringLiteral("numbers"), result.numbers},
                                      {QStringLiteral("entries"), result.entries},
                                      {QStringLiteral("oceanRows"), result.oceanRows},
                                      {QStringLiteral("list"), QJsonArray::fromStringList(
                                                                   refdata::StoredMarinePollutantList(reference))}});
    } else {
        // The names of AlwaysMarinePollutants are joined with " and ", so a two-item list prints
        // as "A and B" inside the parentheses.
        context.out() << "marine pollutant list " << result.numbers << " ID numbers\n"
                      << "marine pollutants " << result.entries << " entries (with "
                      << refdata::AlwaysMarinePollutants().join(QStringLiteral(" and ")) << ")\n"
                      << "ocean rows marked " << result.oceanRows << '\n';
    }
    return 0;
}

// Takes the target file and at most one data folder, with overwrite as its only known option; no
// right is required here and the result is printed as text only.
int runRefdataBuildDb(CliContext& context)
{
    requireKnownOptions(context, "refdata build-db", {QStringLiteral("overwrite")});
    const QStringList values = context.args().words;
    if (values.isEmpty() || values.size() > 2)
        throw UsageError(QStringLiteral("refdata build-db needs a file and may name the data folder: refdata build-db FILE [DIR]."));
    // With one word the shipped folder is used: "build-db ref.db" builds from
    // shippedReferenceFolder(), while "build-db ref.db data" builds from "data"; an empty folder
    // means no shipped data was found.
    const QString folder = values.size() == 2 ? values.at(1) : refdata::shippedReferenceFolder();
    if (folder.isEmpty())
        throw DatabaseError(QStringLiteral("The reference data shipped with the program cannot be found."));
    // requireOutsideInstallations runs for every target, but the output-target check below is
    // skipped when the parent folder does not exist yet, e.g. for out/ref.db with no out folder.
    refdata::requireOutsideInstallations(values.first());
    // A missing folder is made by the build (a build folder's first run).
    if (QFileInfo(QFileInfo(values.first()).absolutePath()).isDir())
        requireOutputTarget(context, values.first());
    refdata::buildReferenceDatabase(values.first(), folder);
    context.out() << "reference database " << values.first() << '\n';
    return 0;
}

} // namespace vantrel::cli
