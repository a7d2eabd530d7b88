// ocean pack: the packing page of the ocean window. Without --packages it
// lists the packagings of the line's packing instruction; with it, "App&ly"
// writes the number and type of packages as the line's quantity and type of
// packing.

#include "cli/commands/command.h"
#include "cli/commands/ocean_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_panels.h"
#include "core/ocean/ocean_line_view.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

namespace C = ocean::OceanLineColumn;

// The singular names, in list order, used for listings and error texts.
QStringList names(const std::vector<ocean::OceanPackaging>& packagings)
{
    QStringList result;
    for (const ocean::OceanPackaging& p : packagings)
        result << p.singular;
    return result;
}

// The packaging of the list named by its singular or plural name.
const ocean::OceanPackaging& packagingNamed(const std::vector<ocean::OceanPackaging>& list, const QString& name,
                                           const char* option)
{
    // Trimmed and compared without case against both the singular and the plural name; the first
    // match in list order is returned.
    const QString wanted = name.trimmed();
    for (const ocean::OceanPackaging& p : list)
        if (p.singular.compare(wanted, Qt::CaseInsensitive) == 0 || p.plural.compare(wanted, Qt::CaseInsensitive) == 0)
            return p;
    // With no match, the error names the option and lists the singular names, or "(none)" for an
    // empty list.
    throw RuleError(QStringLiteral("--%1 \"%2\" is not one of the line's packagings: %3.")
                        .arg(QLatin1String(option), wanted,
                             list.empty() ? QStringLiteral("(none)") : names(list).join(QStringLiteral(", "))));
}

} // namespace

// Without --packages, lists the packagings of the line's packing instruction as JSON or text and
// changes nothing. With it, checks the packaging options against the lists and calls
// ApplyPackages. It then prints the line's new quantity and type of packing.
int runOceanPack(CliContext& context)
{
    requireNoWords(context, "ocean pack");
    requireKnownOptions(context, "ocean pack", {"dec", "line", "packages", "outer", "single", "inner"});
    // The presence of --packages alone decides between listing and applying, and so which rights
    // are required.
    const bool apply = context.args().has(QStringLiteral("packages"));
    requireOceanRights(context, apply);
    const int sortOrder = positiveOption(context, QStringLiteral("line"));
    const std::optional<QString> outer = textOption(context, "outer");
    const std::optional<QString> single = textOption(context, "single");
    const std::optional<QString> inner = textOption(context, "inner");
    // Applying takes exactly one of --outer and --single. Both or neither make has_value() equal
    // and throw.
    if (apply && outer.has_value() == single.has_value())
        throw UsageError(QStringLiteral("ocean pack takes either --outer or --single with --packages."));
    // When only listing, none of the packaging options may be given.
    if (!apply && (outer || single || inner))
        throw UsageError(QStringLiteral("--outer, --single and --inner go with --packages."));
    // Reached with both set only when applying, since the listing case has already thrown.
    if (single && inner)
        throw UsageError(QStringLiteral("A single packaging has no inner packaging: --inner goes with --outer."));
    // The count is read only when applying; 0 is a placeholder when listing.
    const int count = apply ? positiveOption(context, QStringLiteral("packages")) : 0;

    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    data::RecordSet& lines = declaration->lines();
    // locate makes the line the record set's current row, which the view below reads; an unknown
    // sort order is refused.
    if (!lines.locate(C::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declaration->id()).arg(sortOrder));
    const ocean::OceanLineView line(lines);
    // A line without an entry id asks for entry 0, together with the line's packing group.
    const ocean::OceanPackagings packagings =
        ocean::OceanPackagingsOf(context.dataModule().MainDB(), line.dgRegID().value_or(0), line.packingGroup());

    if (!apply) {
        // The JSON listing is printed even when the packing instruction is empty, with whatever
        // lists came back.
        if (context.args().json) {
            context.printJson(QJsonObject{{QStringLiteral("packingInstruction"), packagings.packingInstruction},
                                          {QStringLiteral("inners"), QJsonArray::fromStringList(packagings.inners)},
                                          {QStringLiteral("outers"), QJsonArray::fromStringList(names(packagings.outers))},
                                          {QStringLiteral("singles"), QJsonArray::fromStringList(names(packagings.singles))}});
            return 0;
        }
        // The text listing explains an empty instruction on standard error and still ends with 0.
        if (packagings.packingInstruction.isEmpty()) {
            context.err() << "The line's entry has no packing instruction in the reference data: there are no "
                             "packagings to choose from.\n";
            return 0;
        }
        QTextStream& out = context.out();
        out << "Packing instruction: " << packagings.packingInstruction << '\n';
        out << "Inner: " << packagings.inners.join(QStringLiteral(", ")) << '\n';
        out << "Outer: " << names(packagings.outers).join(QStringLiteral(", ")) << '\n';
        out << "Single: " << names(packagings.singles).join(QStringLiteral(", ")) << '\n';
        return 0;
    }

    // Applying needs a packing instruction; otherwise the error points to set-line --qty for
    // typing the text.
    if (packagings.packingInstruction.isEmpty())
        throw RuleError(QStringLiteral("Line %1 has no packing instruction in the reference data: there are no "
                                       "packagings to choose from (ocean set-line --qty types the text instead).")
                            .arg(sortOrder));
    // --inner must name one of the inner packagings after trimming, ignoring case, or it is
    // refused with the list.
    if (inner)
        if (!packagings.inners.contains(inner->trimmed(), Qt::CaseInsensitive))
            throw RuleError(QStringLiteral("--inner \"%1\" is not one of the line's inner packagings: %2.")
                                .arg(inner->trimmed(), packagings.inners.isEmpty() ? QStringLiteral("(none)")
                                                                                    : packagings.inners.join(QStringLiteral(", "))));
    // Exactly one of outer and single is set at this point, so the other branch's option is never
    // dereferenced.
    const ocean::OceanPackaging& package =
        outer ? packagingNamed(packagings.outers, *outer, "outer") : packagingNamed(packagings.singles, *single, "single");
    // ApplyPackages writes the count and packaging into the line, or returns the reason it
    // refused.
    if (const std::optional<QString> refusal = ocean::ApplyPackages(*declaration, sortOrder, count, package))
        throw RuleError(*refusal);
    // The line is located again so that the view reads line sortOrder, whatever row the write left
    // current.
    lines.locate(C::SortOrder, sortOrder);
    context.out() << line.qtyAndPackingType() << '\n';
    return 0;
}

} // namespace vantrel::cli
