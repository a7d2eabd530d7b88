// air add-dg and air pack: goods lines of an air declaration, through the
// rules of the "Sear&ch DGs" page and the packing tabs.

#include "core/air/air_line_view.h"
#include "core/air/clerk_entries.h"
#include "core/air/iata_dm.h"
#include "core/air/line_from_dg.h"
#include "core/air/line_packing.h"
#include "core/air/packaging_lists.h"
#include "core/air/packing_details.h"
#include "core/declaration/psn_choice.h"
#include "core/air/transport_tabs.h"
#include "core/air/units.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "cli/commands/dg_entry_option.h"
#include "core/data/record_set.h"
#include "core/base/errors.h"
#include "core/base/number_reading.h"

#include <QStringList>

namespace vantrel::cli {

namespace {

namespace AirLineColumn = air::AirLineColumn;

// Picks the dangerous good for air add-dg. --dg wins over --un. A UN number must match exactly one
// air entry; otherwise the error lists each candidate so the user can rerun with --dg. The packing
// group is then settled, and the entry is read with that group.
air::DgChoice chosenDg(CliContext& context)
{
    const data::Connection& reference = context.dataModule().MainDB();
    int id = 0;
    if (context.args().has(QStringLiteral("dg"))) {
        id = positiveOption(context, QStringLiteral("dg"));
    } else if (context.args().has(QStringLiteral("un"))) {
        const QString un = context.args().option(QStringLiteral("un"));
        // Every air entry carrying the given UN number. The list is empty when none does, and
        // holds more than one when the number covers several entries.
        const QList<int> ids = air::AirEntriesWithUnNumber(reference, un);
        if (ids.isEmpty())
            throw RuleError(QStringLiteral("The air list holds no dangerous good with the UN number %1.").arg(un));
        // Each candidate is named by its ID and its proper shipping name, read with an empty
        // packing group. The result looks like "12 (name), 13 (name)", so the user can choose one
        // with --dg.
        if (ids.size() > 1) {
            QStringList entries;
            for (const int entry : ids)
                entries << QString::number(entry) + QStringLiteral(" (")
                               + air::DgChoiceOf(reference, entry, {})->psn + QLatin1Char(')');
            throw severalEntriesError(un, int(ids.size()), entries);
        }
        id = ids.first();
    } else {
        throw UsageError(QStringLiteral("air add-dg needs --dg ID or --un NUMBER."));
    }
    // Without --pg, an entry that lists exactly one group takes that group. Otherwise the given
    // text, which may be empty, must match a listed group, ignoring case. An entry that lists no
    // groups accepts any --pg, or none.
    const QStringList groups = air::AirPackingGroupsOf(reference, id);
    QString group = context.args().option(QStringLiteral("pg")).trimmed();
    if (!context.args().has(QStringLiteral("pg")) && groups.size() == 1)
        group = groups.first();
    // Example: the groups are II and III and --pg is absent. The group stays empty, matches
    // neither, and the error shows both names through packingGroupName.
    if (!groups.isEmpty() && !groups.contains(group, Qt::CaseInsensitive)) {
        QStringList shown;
        for (const QString& g : groups)
            shown << packingGroupName(g);
        throw UsageError(QStringLiteral("The dangerous good %1 travels by air in packing group %2; give it with --pg.")
                             .arg(id)
                             .arg(shown.join(QStringLiteral(", "))));
    }
    // This is reached from both the --dg and --un branches. A nullopt means the ID or its group
    // has no entry, and that is reported as an unknown ID.
    const std::optional<air::DgChoice> choice = air::DgChoiceOf(reference, id, group);
    if (!choice)
        throw RuleError(QStringLiteral("The air list holds no dangerous good with the ID %1.").arg(id));
    return *choice;
}

// The text is trimmed and lowercased, so "PAX", " pax" and "2" all give passenger and cargo. Any
// other text, empty included, ends in the usage error.
air::TransportType transportTypeOption(const CliContext& context)
{
    const QString type = context.args().option(QStringLiteral("type")).trimmed().toLower();
    if (type == QLatin1String("ltd") || type == QLatin1String("1"))
        return air::TransportType::LimitedQuantity;
    if (type == QLatin1String("pax") || type == QLatin1String("2"))
        return air::TransportType::PassengerAndCargo;
    if (type == QLatin1String("cao") || type == QLatin1String("3"))
        return air::TransportType::CargoOnly;
    throw UsageError(QStringLiteral("--type takes ltd, pax or cao."));
}

// A quantity: a number above zero that can exist, read as every typed number is.
double numberOption(const CliContext& context, const QString& name)
{
    // Every option read this way is labelled "quantity" for ReadNumber. The refusal text it
    // returns explains why the number was not taken, and it is passed on after the option name.
    const NumberReading reading =
        ReadNumber(QStringLiteral("quantity"), context.args().option(name), NumberKind::Amount);
    if (!reading.value)
        throw UsageError(QStringLiteral("--%1 needs a number: %2").arg(name, reading.refusal));
    return *reading.value;
}

// An absent option gives nullopt, so each caller chooses its own default through value_or. A
// present value must parse with QString::toInt. Its sign is not checked here, so 0 or -3 pass
// through.
std::optional<int> countOption(const CliContext& context, const QString& name)
{
    if (!context.args().has(name))
        return std::nullopt;
    bool ok = false;
    const int value = context.args().option(name).toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("Invalid number.  Only an integer value is allowed. (--%1)").arg(name));
    return value;
}

// A database null becomes nullopt rather than 0, so a line with no maximum stays distinct from a
// line whose maximum is zero.
std::optional<double> columnNumber(const air::AirLineView& line, const QString& column)
{
    const QVariant value = line.value(column);
    return data::isNullValue(value) ? std::nullopt : std::optional<double>(value.toDouble());
}

// An absent option gives nullopt. A given identifier that FindPackaging cannot match in the list
// is refused, and the refusal names every offered identifier. The "(offered: ...)" part is left
// out when the list is empty.
std::optional<air::ChosenPackaging> chosenPackaging(const CliContext& context, const QString& option,
                                                    const std::vector<air::PackagingRow>& list, const QString& what)
{
    if (!context.args().has(option))
        return std::nullopt;
    std::optional<air::ChosenPackaging> found = air::FindPackaging(list, context.args().option(option));
    if (!found) {
        QStringList offered;
        for (const air::PackagingRow& row : list)
            offered << row.identifier;
        throw RuleError(QStringLiteral("The %1 packaging %2 is not offered for this line and type%3.")
                            .arg(what, context.args().option(option),
                                 offered.isEmpty() ? QString()
                                                   : QStringLiteral(" (offered: ") + offered.join(QStringLiteral(", "))
                                                         + QLatin1Char(')')));
    }
    return found;
}

} // namespace

// Checks the options and rights, then opens the declaration, picks the DG and checks --psn.
// AddLineFromDG then builds the line and calls back for a technical name or a printed name when it
// needs one. The new line's sort order is printed, and air pack --line takes that value.
int runAirAddDg(CliContext& context)
{
    requireKnownOptions(context, "air add-dg",
                        {QStringLiteral("dec"), QStringLiteral("dg"), QStringLiteral("un"), QStringLiteral("pg"),
                         QStringLiteral("technical-name"), QStringLiteral("psn")});
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("air add-dg takes its values as options; see --help."));
    requireAirRights(context, true);
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    const air::DgChoice choice = chosenDg(context);
    const bool nameGiven = context.args().has(QStringLiteral("technical-name"));
    // The name to print, where the table text offers a choice.
    const bool psnGiven = context.args().has(QStringLiteral("psn"));
    const QString psn = context.args().option(QStringLiteral("psn"));
    // When the table text offers no choice, --psn is allowed only if it matches the table text,
    // ignoring case and surrounding spaces. QString::compare returns nonzero on a mismatch, which
    // triggers the refusal.
    if (psnGiven && !declaration::psnChoiceNeeded(choice.psn)
        && psn.trimmed().compare(choice.psn.trimmed(), Qt::CaseInsensitive))
        throw UsageError(QStringLiteral("The table text \"%1\" offers no other name to print; leave out --psn.")
                             .arg(choice.psn.trimmed()));
    // AddLineFromDG calls this when the table text leaves the printed name open. Without --psn,
    // the command stops with the table text and the proposals. A given --psn is returned as typed
    // and is not checked against the proposals here.
    const auto askPsn = [&](const QString& tableText, const QStringList& proposals) -> std::optional<QString> {
        if (!psnGiven)
            throw RuleError(declaration::psnChoiceRequired(tableText, proposals));
        return psn;
    };
    const air::AddLineResult result = air::AddLineFromDG(
        *declaration, choice, {},
        [&](const QString&) -> std::optional<QString> {
            // The text offered by the callback is ignored. An n.o.s. entry needs --technical-name,
            // and its value is returned unchecked.
            if (!nameGiven)
                throw UsageError(QStringLiteral("UN%1 %2 is an n.o.s. entry: a technical name is required to ship it "
                                                "by air; give it with --technical-name TEXT.")
                                     .arg(choice.unNumber, choice.psn));
            return context.args().option(QStringLiteral("technical-name"));
        },
        askPsn);
    // A refusal from AddLineFromDG stops the command after the declaration was opened.
    if (result.refusal)
        throw RuleError(result.refusal->text);
    context.out() << result.sortOrder << '\n';
    return 0;
}

// Finds the line by sort order and refuses a line already packed. It then opens the line's groups,
// refreshes allowances, checks the tab and reads the packaging lists. From there it takes either
// the free-form path or the listed-packaging path, and both print the composed quantity and
// packing text.
int runAirPack(CliContext& context)
{
    requireKnownOptions(context, "air pack",
                        {QStringLiteral("dec"), QStringLiteral("line"), QStringLiteral("type"), QStringLiteral("inner"),
                         QStringLiteral("inners"), QStringLiteral("outer"), QStringLiteral("single"),
                         QStringLiteral("qty"), QStringLiteral("packages"), QStringLiteral("unit"),
                         QStringLiteral("rounding"), QStringLiteral("a51"), QStringLiteral("free-form"),
                         QStringLiteral("total"), QStringLiteral("packing-instruction"), QStringLiteral("limit"),
                         QStringLiteral("apio"), QStringLiteral("overpack")});
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("air pack takes its values as options; see --help."));
    requireAirRights(context, true);
    std::unique_ptr<air::AirDeclaration> declaration = openDeclaration(context);
    const int sortOrder = positiveOption(context, QStringLiteral("line"));
    data::RecordSet& lines = declaration->lines();
    // locate finds the line whose SortOrder equals --line; a false result means the declaration
    // has no such line.
    if (!lines.locate(AirLineColumn::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declaration->id()).arg(sortOrder));
    const air::AirLineView line(lines);
    // A non-null quantity-and-packing value marks the line as packed, so a line cannot be packed
    // twice through this command.
    if (!data::isNullValue(line.value(AirLineColumn::QtyAndPackingType)))
        throw RuleError(QStringLiteral("The line %1 is packed already: %2").arg(sortOrder).arg(line.qtyAndPackingType()));
    // A line of a group is packed while its group is open: --apio N / --overpack N
    // open it for this command, as the window has it open.
    const auto openGroup = [&](const QString& column, const QString& option, const QString& what) {
        // NoGroup means the line is outside that kind of group. Otherwise the option must name the
        // same group number. Example: a line in overpack 3 needs --overpack 3, while --overpack 4
        // or no option is refused.
        const int group = line.value(column).toInt();
        if (group == air::NoGroup)
            return false;
        if (!context.args().has(option) || context.args().option(option).toInt() != group)
            throw UsageError(QStringLiteral("The line %1 belongs to %2 %3: pack it with --%4 %3 while it is open.")
                                 .arg(sortOrder)
                                 .arg(what)
                                 .arg(group)
                                 .arg(option));
        return true;
    };
    // Both groups are checked before either is opened. A refusal for the overpack therefore leaves
    // no all-packed-in-one group opened by this command.
    const bool inPackage = openGroup(AirLineColumn::AllPackedInOne, QStringLiteral("apio"),
                                     QStringLiteral("all packed in one"));
    const bool inOverpack = openGroup(AirLineColumn::Overpack, QStringLiteral("overpack"), QStringLiteral("overpack"));
    // inPackage is also passed on when the packaging lists are read, and it stops the free-form
    // path from setting a package count.
    if (inPackage)
        declaration->setOpenAllPackedInOne(line.value(AirLineColumn::AllPackedInOne).toInt());
    if (inOverpack)
        declaration->setOpenOverpack(line.value(AirLineColumn::Overpack).toInt());

    // A line added before licensed tables were loaded takes their allowances.
    air::RefreshAllowances(*declaration);
    const air::TransportType type = transportTypeOption(context);
    const data::Connection& reference = declaration->reference();
    const int dgID = line.dgRegID();
    // The clerk's packing instruction is trimmed. It goes both to the clerk limited quantity and
    // to the printed instruction below.
    const QString clerkPI = context.args().option(QStringLiteral("packing-instruction")).trimmed();
    // The clerk's own limited quantity, from the manual, where the data has none.
    if (type == air::TransportType::LimitedQuantity && context.args().has(QStringLiteral("limit"))) {
        // --limit is read only for the limited-quantity type. With pax or cao, the known-options
        // check lets it through, but it has no effect.
        const std::optional<air::QuantityWithUnit> limit =
            air::ParseQuantityWithUnit(context.args().option(QStringLiteral("limit")));
        if (!limit)
            throw UsageError(QStringLiteral("--limit takes the limit per package and its unit (1 L, 30 kg G)."));
        // A message returned by SetClerkLimitedQuantity is a refusal and ends the command.
        if (const std::optional<Message> refusal =
                air::SetClerkLimitedQuantity(*declaration, clerkPI, limit->value, limit->unit))
            throw RuleError(refusal->text);
    }
    // The allowances come from the line's three instruction and maximum columns.
    // VisibleTransportTabs works out which tabs they allow, and the chosen --type must be one of
    // them.
    air::LineAllowances allowances;
    allowances.ltdQtyPI = line.ltdQtyPI();
    allowances.ltdQtyMaxQty = columnNumber(line, AirLineColumn::LtdQtyMaxQty);
    allowances.paxPI = line.paxPI();
    allowances.paxMaxQty = columnNumber(line, AirLineColumn::PAX_MaxQty);
    allowances.caoPI = line.caoPI();
    allowances.caoMaxQty = columnNumber(line, AirLineColumn::CAO_MaxQty);
    // The '&' marks the window's accelerator and is removed from the caption in the message.
    if (!air::VisibleTransportTabs(allowances).isVisible(type))
        throw RuleError(QStringLiteral("The line %1 offers no %2 tab.")
                            .arg(sortOrder)
                            .arg(air::TransportTabCaption(type).remove(QLatin1Char('&'))));
    // The tab's instruction is printed only when it is an air packing
    // instruction (licensed data); a 49 CFR section never is.
    const air::TabPacking tab = air::TabPackingOf(reference, dgID, line.packingGroup(), type,
                                                  line.trimmed(air::PackingInstructionColumn(type)), line.unitOfMeasure());
    // The instruction to print is derived from the tab's packing and the clerk's instruction.
    const QString pi = air::PrintedPackingInstruction(tab, clerkPI);
    // The maximum for the chosen type, or nullopt when that column is null.
    const std::optional<double> tabMaximum = columnNumber(line, air::MaxQtyColumn(type));
    // The lists depend on the DG, the type, the packing group and whether the line is all packed
    // in one.
    const air::PackagingLists lists = air::ReadPackagingLists(reference, dgID, int(type), line.packingGroup(), inPackage);
    // Errors met while reading the lists are shown through the prompter but do not stop the
    // command.
    for (const Message& error : lists.errors)
        context.prompter().prompt(error);

    // Free-form path, taken when no packagings are listed. It needs both --free-form and --total.
    // The unit defaults to the first unit FreeFormUnits offers for the tab's unit, and it must be
    // one of them.
    if (lists.allEmpty()) {
        if (!context.args().has(QStringLiteral("free-form")) || !context.args().has(QStringLiteral("total")))
            throw UsageError(QStringLiteral("No packagings are listed for this line and type: give the quantity and "
                                            "type of packing with --free-form TEXT and the total with --total Q."));
        air::FreeFormEntry entry;
        entry.type = type;
        entry.packingInstruction = pi;
        entry.tabMaximum = tabMaximum;
        entry.maximumUnit = tab.unit;
        entry.text = context.args().option(QStringLiteral("free-form"));
        entry.total = numberOption(context, QStringLiteral("total"));
        const QStringList units = air::FreeFormUnits(tab.unit);
        entry.unit = context.args().option(QStringLiteral("unit"), units.value(0));
        if (!units.contains(entry.unit))
            throw UsageError(QStringLiteral("--unit takes one of %1.").arg(units.join(QStringLiteral(", "))));
        // Inside an all-packed-in-one group, packages keeps FreeFormEntry's default and --packages
        // is ignored. Outside one, it defaults to 1.
        if (!inPackage)
            entry.packages = countOption(context, QStringLiteral("packages")).value_or(1);
        // A message from CloseFreeForm is a refusal.
        if (const std::optional<Message> refusal = air::CloseFreeForm(*declaration, entry))
            throw RuleError(refusal->text);
        context.out() << line.qtyAndPackingType() << '\n';
        return 0;
    }
    // Packagings are listed, so free text is refused and the packagings must be chosen by
    // identifier.
    if (context.args().has(QStringLiteral("free-form")))
        throw UsageError(QStringLiteral("Packagings are listed for this line and type: choose them with --inner, "
                                        "--outer or --single."));

    air::PackingEntry entry;
    entry.type = type;
    entry.packingInstruction = pi;
    entry.inner = chosenPackaging(context, QStringLiteral("inner"), lists.inners, QStringLiteral("inner"));
    entry.outer = chosenPackaging(context, QStringLiteral("outer"), lists.outers, QStringLiteral("outer"));
    entry.single = chosenPackaging(context, QStringLiteral("single"), lists.singles, QStringLiteral("single"));
    // A single packaging excludes inner and outer. Giving none of the three is not refused here.
    if (entry.single && (entry.inner || entry.outer))
        throw UsageError(QStringLiteral("A single packaging goes without --inner and --outer."));
    // --inner needs --inners. --inners without --inner is still read into the entry.
    if (entry.inner && !context.args().has(QStringLiteral("inners")))
        throw UsageError(QStringLiteral("With --inner give the number of inners per outer with --inners N."));
    entry.innersPerOuter = countOption(context, QStringLiteral("inners"));
    // Unlike the free-form path, the package count defaults to 1 here, even inside a group.
    entry.packages = countOption(context, QStringLiteral("packages")).value_or(1);
    entry.quantity = numberOption(context, QStringLiteral("qty"));
    // An explicit rounding is clamped into 1..7, so 9 becomes 7. Without the option, the
    // declaration's own setting is used.
    if (context.args().has(QStringLiteral("rounding")))
        entry.rounding = std::clamp(positiveOption(context, QStringLiteral("rounding")), 1, 7);
    else
        entry.rounding = declaration->settings().rounding;

    // The unit: the line's, or the choice a placeholder stands for.
    const QString lineUnit = line.unitOfMeasure();
    // The units that apply come from the reference lists for the declaration's customer.
    const air::AirReferenceLists iata(reference, declaration->customer());
    const QStringList applicable = iata.applicableUnitList(lineUnit);
    // When the line's unit is a placeholder, --unit chooses the actual unit, defaulting to the
    // preselected one, and it must be in the applicable list. Otherwise the line's unit is used
    // and --unit is ignored.
    if (air::IsUnitPlaceholder(lineUnit, applicable)) {
        entry.tabUnit = context.args().option(QStringLiteral("unit"), air::PreselectedUnit(applicable));
        if (!applicable.contains(entry.tabUnit))
            throw UsageError(QStringLiteral("--unit takes one of %1.").arg(applicable.join(QStringLiteral(", "))));
    } else {
        entry.tabUnit = lineUnit;
    }

    // ClosePacking also receives the special provision identifiers for this DG and packing group.
    const air::QtyAndPackingResult result =
        air::ClosePacking(*declaration, entry,
                          air::ReadSpecialProvisions(reference, dgID, line.packingGroup()).identifiers);
    // Any status other than Composed stops the command. Its message is shown if there is one, and
    // otherwise a generic text.
    if (result.status != air::QtyAndPackingResult::Status::Composed)
        throw RuleError(result.message ? result.message->text : QStringLiteral("The packing was not closed."));
    context.out() << result.text << '\n';
    return 0;
}

} // namespace vantrel::cli
