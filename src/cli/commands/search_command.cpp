// search: the "Search Existing Declarations" page of the search hub.

#include "cli/commands/search_command.h"

#include "cli/commands/declaration_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/json_list_writer.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/declaration/header_columns.h"
#include "core/hub/declaration_hub.h"
#include "core/security/access.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

namespace {

namespace H = declaration::HeaderColumn;
namespace L = declaration::LineColumn;

// Returns the option's text as CliArgs::option gives it when no fallback is passed.
QString given(const CliContext& context, const QString& name) { return context.args().option(name); }

// Trims and lowercases the option's text, or the fallback when the option is absent, and returns
// the value of the first name that matches. With no match it throws a UsageError listing every
// name. For example, "--ref-match  Contains " gives TextMatch::Contains, and "--ref-match ends"
// gives "--ref-match takes range, contains, starts."
template <typename T>
T filterChoice(const CliContext& context, const QString& option, const QString& fallback,
               std::initializer_list<std::pair<const char*, T>> values)
{
    const QString word = context.args().option(option, fallback).trimmed().toLower();
    QStringList words;
    for (const auto& [name, value] : values) {
        if (word == QLatin1String(name))
            return value;
        words << QLatin1String(name);
    }
    throw UsageError(QStringLiteral("--%1 takes %2.").arg(option, words.join(QStringLiteral(", "))));
}

// --NAME TEXT [--NAME-to TEXT] [--NAME-match range|contains|starts]
hub::TextFilter textFilter(const CliContext& context, const QString& name)
{
    hub::TextFilter filter;
    filter.from = given(context, name);
    // With no --NAME-match, the match kind falls back to range.
    filter.match = filterChoice<hub::TextMatch>(context, name + QStringLiteral("-match"), QStringLiteral("range"),
                                                {{"range", hub::TextMatch::Range},
                                                 {"contains", hub::TextMatch::Contains},
                                                 {"starts", hub::TextMatch::StartsWith}});
    const QString toOption = name + QStringLiteral("-to");
    // An upper bound only makes sense for a range. For example, "--ref A --ref-to B --ref-match
    // starts" is refused.
    if (context.args().has(toOption) && filter.match != hub::TextMatch::Range)
        throw UsageError(QStringLiteral("--%1 goes with --%2-match range.").arg(toOption, name));
    // The -to and -match options refine --NAME, so either one given without --NAME is refused.
    if ((context.args().has(toOption) || context.args().has(name + QStringLiteral("-match")))
        && !context.args().has(name))
        throw UsageError(QStringLiteral("--%1-to and --%1-match go with --%1.").arg(name));
    // The upper bound is read whether or not --NAME-to was given.
    filter.to = given(context, toOption);
    return filter;
}

// --NAME-in shipper|consignee|both (both when not given, as typing into the
// window's field ticks both boxes).
std::pair<bool, bool> parties(const CliContext& context, const QString& name)
{
    // Returns the pair (shipper, consignee) that tells which party fields the text is matched
    // against.
    const QString option = name + QStringLiteral("-in");
    if (context.args().has(option) && !context.args().has(name))
        throw UsageError(QStringLiteral("--%1 goes with --%2.").arg(option, name));
    return filterChoice<std::pair<bool, bool>>(context, option, QStringLiteral("both"),
                                               {{"shipper", {true, false}},
                                                {"consignee", {false, true}},
                                                {"both", {true, true}}});
}

// An absent option gives nullopt, which keeps "no bound" apart from a bad value. Only ISO
// YYYY-MM-DD text is accepted after trimming.
std::optional<QDate> dateOption(const CliContext& context, const QString& name)
{
    if (!context.args().has(name))
        return std::nullopt;
    const QDate date = QDate::fromString(given(context, name).trimmed(), Qt::ISODate);
    if (!date.isValid())
        throw UsageError(QStringLiteral("--%1 takes a date as YYYY-MM-DD.").arg(name));
    return date;
}

hub::DecSearchFilters filtersOf(const CliContext& context)
{
    hub::DecSearchFilters filters;
    // --mode is required with no default. It is parsed first because the --doc check below depends
    // on it.
    if (!context.args().has(QStringLiteral("mode")))
        throw UsageError(QStringLiteral("search needs --mode %1|all.").arg(transportModeChoices()));
    const QString modeText = context.args().option(QStringLiteral("mode")).trimmed();
    // "all" is matched without regard to case; any other word must name a transport mode.
    if (modeText.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        filters.mode = hub::HubMode::All;
    else if (const std::optional<TransportMode> mode = transportModeFromText(modeText))
        filters.mode = hub::hubModeOf(*mode);
    else
        throw UsageError(QStringLiteral("--mode takes %1 or all.").arg(transportModeChoices().replace(QLatin1Char('|'), QLatin1String(", "))));
    filters.signedFrom = dateOption(context, QStringLiteral("signed-from"));
    filters.signedTo = dateOption(context, QStringLiteral("signed-to"));
    // --signed-from alone is allowed, but an upper bound with no lower bound is refused.
    if (filters.signedTo && !filters.signedFrom)
        throw UsageError(QStringLiteral("--signed-to goes with --signed-from."));
    filters.ref = textFilter(context, QStringLiteral("ref"));
    filters.docNo = textFilter(context, QStringLiteral("doc"));
    // A document number only narrows a search within one mode, so --doc is refused together with
    // --mode all.
    if (context.args().has(QStringLiteral("doc")) && filters.mode == hub::HubMode::All)
        throw UsageError(QStringLiteral("--doc needs a single mode: --mode %1.").arg(transportModeChoices()));
    filters.company = textFilter(context, QStringLiteral("company"));
    std::tie(filters.shipper, filters.consignee) = parties(context, QStringLiteral("company"));
    filters.contact = textFilter(context, QStringLiteral("contact"));
    std::tie(filters.shipperContact, filters.consigneeContact) = parties(context, QStringLiteral("contact"));
    return filters;
}

// Builds the option list for requireKnownOptions: three fixed names, then each of the four text
// filters with its -to and -match forms, then the two -in options, 17 names in all.
QStringList searchOptions()
{
    QStringList known{QStringLiteral("mode"), QStringLiteral("signed-from"), QStringLiteral("signed-to")};
    for (const char* name : {"ref", "doc", "company", "contact"}) {
        const QString option = QLatin1String(name);
        known << option << option + QStringLiteral("-to") << option + QStringLiteral("-match");
    }
    known << QStringLiteral("company-in") << QStringLiteral("contact-in");
    return known;
}

// Empty text becomes JSON null, so a blank field reads as absent rather than as "".
QJsonValue jsonNonEmptyText(const QString& value)
{
    return value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
}

QJsonObject rowJson(const hub::HubRow& row, const std::vector<hub::HubLine>& hubLines)
{
    QJsonArray lines;
    for (const hub::HubLine& line : hubLines)
        lines.append(QJsonObject{{L::UN_Number, jsonNonEmptyText(line.unNumber)},
                                 {L::PackingGroup, jsonNonEmptyText(line.packingGroup)},
                                 {L::DGClass, jsonNonEmptyText(line.dgClass)},
                                 {L::Subrisk, jsonNonEmptyText(line.subrisk)},
                                 {L::PSN, jsonNonEmptyText(line.psn)},
                                 {QStringLiteral("Qty"), jsonNonEmptyText(line.qty)}});
    // DecType is the integer value of the mode, and SignedOn is ISO text or null when the date is
    // invalid.
    return QJsonObject{{QStringLiteral("DecType"), int(row.mode)},
                       {QStringLiteral("ModeName"), row.modeName()},
                       {H::ID, row.id},
                       {H::RefNumber, jsonNonEmptyText(row.refNumber)},
                       {H::SignedOn, row.signedOn.isValid() ? QJsonValue(row.signedOn.toString(Qt::ISODate))
                                                            : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("DocNo"), jsonNonEmptyText(row.docNo)},
                       {H::Shipper, jsonNonEmptyText(row.shipper)},
                       {QStringLiteral("ShipperContact"), jsonNonEmptyText(row.shipperContact)},
                       {H::Consignee, jsonNonEmptyText(row.consignee)},
                       {QStringLiteral("ConsigneeContact"), jsonNonEmptyText(row.consigneeContact)},
                       {QStringLiteral("Lines"), lines}};
}

// Mode, ID, reference, date signed, document, shipper and consignee (their
// first lines) with their contacts, tab-separated.
QString rowText(const hub::HubRow& row)
{
    // Always nine fields, with blanks for empty values, so the columns line up from row to row.
    // Shipper and consignee are cut to their first line so that a multi-line address cannot split
    // the row.
    return QStringList{row.modeName(),
                       QString::number(row.id),
                       row.refNumber,
                       row.signedOn.isValid() ? row.signedOn.date().toString(Qt::ISODate) : QString(),
                       row.docNo,
                       hub::HubRow::firstLine(row.shipper),
                       row.shipperContact,
                       hub::HubRow::firstLine(row.consignee),
                       row.consigneeContact}
        .join(QLatin1Char('\t'));
}

} // namespace

int runSearch(CliContext& context)
{
    requireNoWords(context, "search");
    requireKnownOptions(context, "search", searchOptions());
    const hub::DecSearchFilters filters = filtersOf(context);
    // A single mode needs its right; all modes search those the user may open.
    std::vector<TransportMode> modes;
    // A single mode calls require for that mode's right, and only that mode is searched.
    if (const std::optional<TransportMode> mode = hub::transportModeOf(filters.mode)) {
        context.require(security::Operation::OpenDeclarations, *mode);
        modes.push_back(*mode);
    } else {
        // With all modes, only the modes the user may open are searched.
        for (const TransportModeFacts* mode : transportModes())
            if (security::allows(context.user().Permissions, security::Operation::OpenDeclarations, mode->mode))
                modes.push_back(mode->mode);
        // When no mode is allowed, require is called for Air rather than searching an empty list
        // of modes.
        if (modes.empty())
            context.require(security::Operation::OpenDeclarations, TransportMode::Air);
    }
    // The hub is limited to the allowed modes, and search must run before forEachRow.
    hub::DeclarationHub hub(context.dataModule().CustDB(), modes);
    hub.search(filters);
    // Each row is written as it is read.
    if (context.args().json) {
        // Each result is written as soon as it arrives, and finish closes the list.
        JsonListWriter results(context.out(), QStringLiteral("results"));
        hub.forEachRow([&](const hub::HubRow& row, const std::vector<hub::HubLine>& lines) {
            results.add(rowJson(row, lines));
        });
        results.finish();
        return 0;
    }
    // Text output has no use for the DG lines, so the hub is told it does not need to read them.
    hub.forEachRow([&](const hub::HubRow& row, const std::vector<hub::HubLine>&) { context.out() << rowText(row) << '\n'; },
                   hub::DeclarationHub::Lines::NotWanted);
    return 0;
}

} // namespace vantrel::cli
