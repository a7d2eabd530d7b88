// ocean segregation and ocean check: the segregation issues of an ocean
// declaration as the window lists them, and the check before printing. The
// corrosive question of a line never asked is answered by --corrosive.

#include "cli/commands/check_findings.h"
#include "cli/commands/command.h"
#include "cli/commands/ocean_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_declaration.h"

#include <QJsonArray>
#include <QJsonObject>

#include <deque>
#include <set>

namespace vantrel::cli {

namespace {

// Answers the corrosive questions in the order they are asked (the lines'
// order) and hands every other message to the command's prompter.
class CorrosiveAnswerer : public Prompter {
public:
    // The codes are kept in the order the questions will come, one per line still to be asked.
    CorrosiveAnswerer(Prompter& next, std::deque<int> codes) : m_next(next), m_codes(std::move(codes)) {}

    // A message with the corrosive caption takes the next code: base answers Yes and any other
    // code No. Other messages, and corrosive ones once the codes run out, go to the next prompter.
    // With codes {base, acid}, the first question gets Yes, the second No, and a third is passed
    // on.
    MessageButton prompt(const Message& message) override
    {
        if (message.caption != ocean::kCorrosiveCaption || m_codes.empty())
            return m_next.prompt(message);
        const int code = m_codes.front();
        m_codes.pop_front();
        return code == ocean::kCorrosiveBase ? MessageButton::Yes : MessageButton::No;
    }

private:
    Prompter& m_next;
    std::deque<int> m_codes;
};

// UsageError unless every --corrosive answer names a line of the declaration.
void requireAnsweredLinesExist(const ocean::OceanDeclaration& declaration, const std::vector<ocean::SegregationLine>& lines,
                               const std::map<int, int>& answers)
{
    // The sort orders of the declaration's segregation lines. Every --corrosive key must be one of
    // them, or the command stops with a RuleError naming the declaration.
    std::set<int> sortOrders;
    for (const ocean::SegregationLine& line : lines)
        sortOrders.insert(line.sortOrder);
    for (const auto& [sortOrder, code] : answers)
        if (!sortOrders.count(sortOrder))
            throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(declaration.id()).arg(sortOrder));
}

// The UN number, plus ", PG" and the group when there is one. For example, "1993" with " II "
// gives "1993, PG II", and a blank group gives "1993".
QString lineName(const ocean::SegregationLine& line)
{
    const QString group = line.packingGroup.trimmed();
    return line.unNumber.trimmed() + (group.isEmpty() ? QString() : QStringLiteral(", PG ") + group);
}

} // namespace

// Reads the --corrosive answers and checks that they name existing lines. It lines up one code for
// each line that will be asked, then rebuilds the segregation list with those answers. The issues,
// the lines with conflicts and the notes are printed as JSON or text.
int runOceanSegregation(CliContext& context)
{
    requireNoWords(context, "ocean segregation");
    requireKnownOptions(context, "ocean segregation", {QStringLiteral("dec"), ocean::kCorrosiveOption});
    requireOceanRights(context, false);
    // Maps each answered line's sort order to its corrosive code.
    const std::map<int, int> answers = corrosiveAnswersOption(context);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    const std::vector<ocean::SegregationLine> lines = ocean::SegregationLinesOf(declaration->lines());
    requireAnsweredLinesExist(*declaration, lines, answers);

    // Every line the question would be put to needs its answer before anything is checked.
    std::deque<int> codes;
    QStringList unanswered;
    // Lines that already have a corrosive type, or whose UN number is not asked, are skipped. The
    // rest take their answer in line order, which must match the order RebuildSegregation asks in,
    // since the answerer hands out codes by position.
    for (const ocean::SegregationLine& line : lines) {
        if (line.corrosiveType || !ocean::IsCorrosiveQuestionAsked(line.unNumber))
            continue;
        if (const auto answer = answers.find(line.sortOrder); answer != answers.end())
            codes.push_back(answer->second);
        else
            unanswered << QStringLiteral("%1 (%2)").arg(line.sortOrder).arg(lineName(line));
    }
    // Every unanswered line is named in one error, as in "3 (1760, PG II), 5 (1719)", so one rerun
    // can answer them all.
    if (!unanswered.isEmpty())
        throw UsageError(QStringLiteral("Line %1 is a generic corrosive entry: say whether it is a base (pH greater "
                                        "than 7) or an acid (pH less than 7) with --corrosive LINE=base or LINE=acid.")
                             .arg(unanswered.join(QStringLiteral(", "))));

    // Only the rebuild gets the answerer; the list itself keeps the plain prompter.
    CorrosiveAnswerer asker(context.prompter(), codes);
    ocean::ImoSegregationList list(context.dataModule().MainDB(), context.prompter());
    const ocean::SegregationRebuild rebuild = ocean::RebuildSegregation(list, *declaration, &asker);

    if (context.args().json) {
        QJsonArray items;
        // Only items with at least one conflict are written, each with its sort order as a number.
        for (int i = 0; i < list.Count(); ++i) {
            const ocean::ImoSegregationItem& item = *list.ItemAt(i);
            QJsonArray conflicts;
            for (const ocean::SegregationConflict& conflict : item.Conflicts())
                conflicts.append(conflict.text);
            if (!conflicts.isEmpty())
                items.append(QJsonObject{{QStringLiteral("line"), item.SortOrder().toInt()},
                                         {QStringLiteral("name"), item.DisplayName()},
                                         {QStringLiteral("conflicts"), conflicts}});
        }
        context.printJson(QJsonObject{{QStringLiteral("issues"), QJsonArray::fromStringList(rebuild.issues)},
                                      {QStringLiteral("lines"), items},
                                      {QStringLiteral("notes"), QJsonArray::fromStringList(rebuild.notes)}});
        return 0;
    }
    // Issues go to standard output. The "none" message and the notes go to standard error, so
    // standard output holds only issues.
    for (const QString& issue : rebuild.issues)
        context.out() << issue << '\n';
    if (rebuild.issues.isEmpty())
        context.err() << "no segregation issues\n";
    for (const QString& note : rebuild.notes)
        context.err() << "note: " << note << '\n';
    return 0;
}

// The --corrosive answers reach CheckBeforePrinting through its options rather than a prompter.
// The exit code is the one printFindings returns for the findings.
int runOceanCheck(CliContext& context)
{
    requireNoWords(context, "ocean check");
    requireKnownOptions(context, "ocean check", {QStringLiteral("dec"), ocean::kCorrosiveOption});
    requireOceanRights(context, false);
    const std::map<int, int> answers = corrosiveAnswersOption(context);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    // An answer for a line the declaration does not have is refused before the check runs.
    requireAnsweredLinesExist(*declaration, ocean::SegregationLinesOf(declaration->lines()), answers);
    declaration::CheckOptions options;
    options.corrosiveAnswers = answers;
    return printFindings(context, declaration->CheckBeforePrinting(options));
}

} // namespace vantrel::cli
