// road placards: the placards the lines of a bill of lading call for, each
// with the paragraph that decided it, with the DANGEROUS option, the subsidiary placards and what the clerk is left
// to check. Lines whose gross weight cannot be read are warned about on
// standard error.

#include "cli/commands/command.h"
#include "cli/commands/road_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/road/road_check.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vantrel::cli {

int runRoadPlacards(CliContext& context)
{
    requireNoWords(context, "road placards");
    requireKnownOptions(context, "road placards", {QStringLiteral("dec"), QStringLiteral("freight-container")});
    requireRoadRights(context, false);
    // --freight-container yes|no answers whether the explosives of 177.848(i) share one freight container.
    road::PlacardAnswers answers;
    answers.explosivesInOneFreightContainer = flagOption(context, "freight-container");
    std::unique_ptr<road::RoadDeclaration> declaration = openRoadDeclaration(context);
    const road::PlacardProposal proposal = road::ProposePlacards(road::PlacardLinesOf(*declaration), answers);

    for (const QString& line : proposal.unreadable)
        context.err() << "warning: the gross weight of " << line << " cannot be read as kg or lb; it is not counted\n";
    if (context.args().json) {
        QJsonArray categories;
        for (const road::PlacardCategory& category : proposal.table2Categories)
            categories.append(QJsonObject{{QStringLiteral("placard"), category.placard},
                                          {QStringLiteral("kg"), category.kilograms}});
        // The paragraph that decided each placard proposed.
        QJsonObject paragraphs;
        for (auto it = proposal.paragraphs.cbegin(); it != proposal.paragraphs.cend(); ++it)
            paragraphs.insert(it.key(), it.value());
        context.printJson(QJsonObject{
            {QStringLiteral("placards"), QJsonArray::fromStringList(proposal.placards())},
            {QStringLiteral("table1"), QJsonArray::fromStringList(proposal.table1)},
            {QStringLiteral("table2"), QJsonArray::fromStringList(proposal.table2)},
            {QStringLiteral("table2Kg"), proposal.table2Kilograms},
            {QStringLiteral("table2Categories"), categories},
            {QStringLiteral("dangerousAllowed"), proposal.dangerousAllowed},
            {QStringLiteral("withDangerous"), QJsonArray::fromStringList(proposal.placardsWithDangerous())},
            {QStringLiteral("subsidiary"), QJsonArray::fromStringList(proposal.subsidiary)},
            {QStringLiteral("unreadable"), QJsonArray::fromStringList(proposal.unreadable)},
            {QStringLiteral("notes"), QJsonArray::fromStringList(proposal.notes)},
            {QStringLiteral("questions"), QJsonArray::fromStringList(proposal.questions)},
            {QStringLiteral("paragraphs"), paragraphs}});
        return 0;
    }
    context.out() << "Placards: "
                  << (proposal.noneRequired() ? QStringLiteral("none required") : proposal.withParagraphs(proposal.placards()))
                  << '\n';
    if (proposal.dangerousAllowed)
        context.out() << "Or with DANGEROUS: " << proposal.withParagraphs(proposal.placardsWithDangerous()) << '\n';
    for (const QString& note : proposal.notes)
        context.out() << "Note: " << note << '\n';
    for (const QString& question : proposal.questions)
        context.out() << "Question: " << question << " (answer with --freight-container yes|no)\n";
    return 0;
}

} // namespace vantrel::cli
