// dg search and dg show: the UN number lookup and the texts of its detail
// panes for one entry and packing group.

#include "cli/commands/json_values.h"
#include "cli/support/cli_args.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "cli/commands/command.h"
#include "core/data/main_dm.h"
#include "core/declaration/inhalation_hazard.h"
#include "core/declaration/psn_choice.h"
#include "core/hub/dg_lookup.h"
#include "core/base/errors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

namespace vantrel::cli {

namespace {

TransportMode dgModeOption(const CliContext& context)
{
    // Any text transportModeFromText does not accept is a usage error naming the three modes.
    const auto mode = transportModeFromText(context.args().option(QStringLiteral("mode")));
    if (!mode)
        throw UsageError(QStringLiteral("--mode takes air, ocean or road."));
    return *mode;
}

QJsonObject dgRowObject(const hub::DgRow& row)
{
    // Packing group and ER info are converted by jsonValue; the other fields are written as they
    // are.
    return QJsonObject{{QStringLiteral("ID"), row.id},
                       {QStringLiteral("UN_Number"), row.unNumber},
                       {QStringLiteral("PSN"), row.psn},
                       {QStringLiteral("Description"), row.description},
                       {QStringLiteral("DGClass"), row.dgClass},
                       {QStringLiteral("PackingGroup"), jsonValue(row.packingGroup)},
                       {QStringLiteral("ERInfo"), jsonValue(row.erInfo)}};
}

void printPane(QTextStream& out, const QString& title, const QString& text)
{
    // The title is always printed in brackets and followed by a blank line, so an empty pane still
    // shows its heading; the text appears only when non-empty.
    out << "[" << title << "]\n";
    if (!text.isEmpty())
        out << text << '\n';
    out << '\n';
}

} // namespace

int runDgSearch(CliContext& context)
{
    requireKnownOptions(context, "dg search", {QStringLiteral("mode"), QStringLiteral("un"), QStringLiteral("psn")});
    context.user();
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("dg search takes its values as --un DIGITS and --psn TEXT."));
    const TransportMode mode = dgModeOption(context);
    const QString number = context.args().option(QStringLiteral("un")).trimmed();
    // Each character must be an ASCII digit and at most four are allowed. " 1993 " passes after
    // trimming, while "1993a" and "19930" fail; an empty --un passes both checks.
    for (const QChar c : number)
        if (c < u'0' || c > u'9')
            throw UsageError(QStringLiteral("--un takes only the digits 0 to 9."));
    if (number.size() > 4)
        throw UsageError(QStringLiteral("--un takes at most 4 digits."));
    const QString psn = context.args().option(QStringLiteral("psn"));

    // The lookup runs on the main database, not the customer one.
    const hub::DgLookup lookup(context.dataModule().MainDB());
    const hub::DgSearchResult result = lookup.search(mode, number, psn);
    // emptyText explains an empty result. In JSON it sits beside the empty results array; in text
    // it goes to the error stream as info, leaving standard output empty.
    if (context.args().json) {
        QJsonArray rows;
        for (const hub::DgRow& row : result.rows)
            rows.append(dgRowObject(row));
        QJsonObject document{{QStringLiteral("results"), rows}};
        if (result.rows.empty())
            document.insert(QStringLiteral("emptyText"), result.emptyText);
        context.printJson(document);
        return 0;
    }
    for (const hub::DgRow& row : result.rows)
        context.out() << QStringList{QString::number(row.id), row.unNumber, row.psn, row.description, row.dgClass,
                                     row.packingGroup.toString(), row.erInfo.toString()}
                             .join(QLatin1Char('\t'))
                      << '\n';
    if (result.rows.empty())
        context.err() << "info: " << result.emptyText << '\n';
    return 0;
}

int runDgShow(CliContext& context)
{
    requireKnownOptions(context, "dg show", {QStringLiteral("mode"), QStringLiteral("id"), QStringLiteral("pg")});
    context.user();
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("dg show takes its values as --mode, --id and --pg."));
    const TransportMode mode = dgModeOption(context);
    bool ok = false;
    // --id must parse as an integer above 0; text that is missing or not a number fails toInt and
    // is refused.
    const int id = context.args().option(QStringLiteral("id")).toInt(&ok);
    if (!ok || id <= 0)
        throw UsageError(QStringLiteral("--id needs a positive number."));
    const QString group = context.args().option(QStringLiteral("pg")).trimmed();

    const hub::DgLookup lookup(context.dataModule().MainDB());
    // The entry is found by mode, id and the trimmed --pg text. The error names the group only
    // when one was given.
    const std::optional<hub::DgRow> row = lookup.entry(mode, id, group);
    if (!row) {
        if (group.isEmpty())
            throw RuleError(QStringLiteral("Under %1 there is no Dangerous Good with the ID %2.")
                                .arg(transportModeName(mode))
                                .arg(id));
        throw RuleError(QStringLiteral("Under %1 there is no Dangerous Good with the ID %2 and Packing Group %3.")
                            .arg(transportModeName(mode))
                            .arg(id)
                            .arg(group));
    }
    // Details use the packing group of the row found, not the --pg text as typed.
    const hub::DgDetails details = lookup.details(mode, id, row->packingGroup.toString());
    // The names the table text offers for printing, and (road and ocean) the
    // inhalation hazard wording a line of the entry prints.
    const QStringList names = declaration::psnChoiceNeeded(row->psn) ? declaration::psnProposals(row->psn) : QStringList();
    // The choice rests on details.mode rather than on the parsed mode. For ocean and road, the
    // hazard is looked up by id, the row's packing group and its PSN, and the lookup may still
    // find none.
    const std::optional<declaration::InhalationHazard> inhalation =
        details.mode == TransportMode::Air ? std::nullopt
                                   : declaration::InhalationHazardOfEntry(context.dataModule().MainDB(), id,
                                                                         row->packingGroup.toString(), row->psn);

    if (context.args().json) {
        QJsonObject panes;
        // The panes object holds different keys per mode: air lists its visible transport-type
        // pages and its special provisions, ocean its three texts, and road its two.
        switch (details.mode) {
        case TransportMode::Air: {
            QJsonArray pages;
            for (const hub::AirTypePane& pane : details.air)
                if (pane.visible())
                    pages.append(QJsonObject{{QStringLiteral("TransportTypeID"), pane.transportType},
                                             {QStringLiteral("page"), pane.pageTitle},
                                             {QStringLiteral("title"), pane.title},
                                             {QStringLiteral("instructions"), pane.instructions}});
            panes.insert(QStringLiteral("pages"), pages);
            // An activeAirPage below 0 means no active page and gives null; otherwise it indexes
            // details.air and gives that page's title.
            panes.insert(QStringLiteral("activePage"),
                         details.activeAirPage < 0 ? QJsonValue(QJsonValue::Null)
                                                   : QJsonValue(details.air[size_t(details.activeAirPage)].pageTitle));
            panes.insert(QStringLiteral("specialProvisions"), details.airSpecialProvisions);
            break;
        }
        case TransportMode::Ocean:
            panes.insert(QStringLiteral("packingInstructions"), details.oceanInstructions);
            panes.insert(QStringLiteral("specialProvisions"), details.oceanSpecialProvisions);
            panes.insert(QStringLiteral("packingProvisions"), details.oceanPackingProvisions);
            break;
        case TransportMode::Road:
            panes.insert(QStringLiteral("packingInstructions"), details.roadInstructions);
            panes.insert(QStringLiteral("specialProvisions"), details.roadSpecialProvisions);
            break;
        }
        // The row's own fields form the top level, and mode, names to print, inhalation hazard and
        // panes are added beside them.
        QJsonObject document = dgRowObject(*row);
        document.insert(QStringLiteral("mode"), transportModeName(mode));
        document.insert(QStringLiteral("namesToPrint"), QJsonArray::fromStringList(names));
        document.insert(QStringLiteral("inhalationHazard"),
                        inhalation ? QJsonValue(inhalation->text()) : QJsonValue(QJsonValue::Null));
        document.insert(QStringLiteral("panes"), panes);
        context.printJson(document);
        return 0;
    }

    QTextStream& out = context.out();
    // Heading line: UN 1993, class 3 and group II give "1993 <psn>, class 3, PG II (<mode name>)".
    // The PG part is left out when the group is empty.
    out << row->unNumber << ' ' << row->psn << ", class " << row->dgClass;
    if (!row->packingGroup.toString().isEmpty())
        out << ", PG " << row->packingGroup.toString();
    out << " (" << transportModeName(mode) << ")\n";
    if (!names.isEmpty()) {
        QStringList quoted;
        // Each name is quoted so that names holding commas stay apart in the comma-joined list.
        for (const QString& name : names)
            quoted << QLatin1Char('"') + name + QLatin1Char('"');
        out << "Names to print (--psn): " << quoted.join(QStringLiteral(", ")) << '\n';
    }
    if (inhalation)
        out << "Inhalation hazard: " << inhalation->text() << '\n';
    out << '\n';
    switch (details.mode) {
    case TransportMode::Air:
        for (const hub::AirTypePane& pane : details.air)
            if (pane.visible())
                printPane(out, pane.pageTitle + QStringLiteral("] [") + pane.title, pane.instructions);
        printPane(out, QStringLiteral("Special Provisions"), details.airSpecialProvisions);
        break;
    case TransportMode::Ocean:
        printPane(out, QStringLiteral("Packing Instructions"), details.oceanInstructions);
        printPane(out, QStringLiteral("Special Provisions"), details.oceanSpecialProvisions);
        printPane(out, QStringLiteral("Packing Provisions"), details.oceanPackingProvisions);
        break;
    case TransportMode::Road:
        printPane(out, QStringLiteral("Packing Instructions"), details.roadInstructions);
        printPane(out, QStringLiteral("Special Provisions and Exceptions"), details.roadSpecialProvisions);
        break;
    }
    return 0;
}

} // namespace vantrel::cli
