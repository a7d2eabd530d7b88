// ocean add-dg, add-empty and set-line: the goods lines of an ocean
// declaration, through the rules of the window's "Sear&ch DGs" page and its
// lines grid.

#include "cli/commands/command.h"
#include "cli/commands/dg_entry_option.h"
#include "cli/commands/line_edit_options.h"
#include "cli/commands/ocean_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/declaration/psn_choice.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_dg_search.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "core/refdata/id_numbers.h"

#include <QStringList>

namespace vantrel::cli {

namespace {

// The entry and packing group named by --dg or --un and --pg. An NA number,
// or an entry of US transport only, is refused with the reason (never
// another entry with the same digits).
ocean::OceanDgEntry chosenOceanEntry(CliContext& context)
{
    // Every lookup below reads this reference connection. The lambdas capture it and the context
    // by reference, so they live only for this call.
    const data::Connection& reference = context.dataModule().MainDB();
    // Gives the rows for one UN number. OceanIdNumberRefusal is consulted before any lookup, and a
    // refused number throws RuleError with its reason, so the caller never gets another entry with
    // the same digits.
    const auto entriesOf = [&](const QString& un) {
        if (const std::optional<QString> refusal = ocean::OceanIdNumberRefusal(un))
            throw RuleError(*refusal);
        const QList<ocean::OceanDgEntry> rows = ocean::OceanEntriesWithUnNumber(reference, un);
        // The QList from the lookup is turned into the std::vector that chosenDgEntry's callbacks
        // return.
        return std::vector<ocean::OceanDgEntry>(rows.begin(), rows.end());
    };
    // chosenDgEntry takes the command's name and wording, a lookup by entry id for --dg, and
    // entriesOf for --un with --pg. It returns the one entry those options pick.
    return chosenDgEntry<ocean::OceanDgEntry>(
        context, {"ocean add-dg", QStringLiteral("ocean"), QStringLiteral("travels by sea in")},
        [&](int id) {
            // A refused id throws its reason before anything is read.
            if (const std::optional<QString> refusal = ocean::OceanEntryRefusal(reference, id))
                throw RuleError(*refusal);
            std::vector<ocean::OceanDgEntry> rows;
            // The id's own row only supplies its UN number. All rows for that number are then
            // fetched through entriesOf and filtered back to this id, so a --dg entry also passes
            // the UN-number refusal. An id with no row gives an empty vector.
            if (const std::optional<ocean::OceanDgEntry> first = ocean::OceanEntryOf(reference, id, {}))
                for (const ocean::OceanDgEntry& row : entriesOf(first->unNumber))
                    if (row.id == id)
                        rows.push_back(row);
            return rows;
        },
        entriesOf);
}

} // namespace

// Checks the words, options and rights, then opens the declaration and picks the entry. It settles
// the corrosive answer and wires each question the line builder may ask to an option or an error.
// It adds the line, stores the corrosive answer under the new line's sort order and prints that
// sort order.
int runOceanAddDg(CliContext& context)
{
    // Options are validated and rights required before the declaration is opened or any entry is
    // looked up. A mistyped option therefore fails without touching the data.
    requireNoWords(context, "ocean add-dg");
    requireKnownOptions(context, "ocean add-dg",
                        {"dec", "dg", "un", "pg", "technical-name", "flash-point", "marine-pollutant",
                         "pollutant-component", "sp76-authorization", "corrosive", "psn"});
    // The second argument is true for the commands that change the declaration; ocean pack passes
    // it only when --packages is given.
    requireOceanRights(context, true);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    // The entry is chosen before any question is asked, so a refused entry stops the command with
    // nothing stored.
    const ocean::OceanDgEntry entry = chosenOceanEntry(context);

    // The corrosive question of a generic corrosive entry, answered before anything is stored.
    int corrosive = ocean::kCorrosiveNone;
    // Whether the corrosive question applies is decided from the UN number of the entry's id.
    const QString unNumber = refdata::IdNumberOf(context.dataModule().MainDB(), entry.id);
    // The option is trimmed and lowercased, so " Base " answers as base.
    const QString answer = context.args().option(ocean::kCorrosiveOption).trimmed().toLower();
    // When the question applies, only base or acid is accepted; a missing or other answer throws
    // with the question's text and a hint. When it does not apply, giving --corrosive at all is a
    // usage error, and corrosive stays kCorrosiveNone.
    if (ocean::IsCorrosiveQuestionAsked(unNumber)) {
        if (answer == QLatin1String("base"))
            corrosive = ocean::kCorrosiveBase;
        else if (answer == QLatin1String("acid"))
            corrosive = ocean::kCorrosiveAcid;
        else
            throw UsageError(ocean::CorrosiveQuestion(unNumber, entry.packingGroup, entry.psn.trimmed())
                             + QStringLiteral("\nGive the answer with --corrosive base|acid."));
    } else if (context.args().has(ocean::kCorrosiveOption)) {
        throw UsageError(QStringLiteral("%1 is not a generic corrosive entry: --corrosive is not asked.").arg(unNumber));
    }

    // The callbacks AddOceanLineFromDG calls when the entry needs an answer. Each one answers from
    // an option or throws, so no question waits for typed input except the marine pollutant one,
    // which goes to the prompter.
    ocean::OceanLineQuestions questions;
    // The name to print, where the table text offers a choice.
    const std::optional<QString> psn = textOption(context, "psn");
    // For an entry whose table text offers no choice, --psn is still allowed if it matches that
    // text after trimming, ignoring case. For example, "acetone" passes for "ACETONE " and
    // anything else is refused. compare returns nonzero on a mismatch.
    if (psn && !declaration::psnChoiceNeeded(entry.psn) && psn->trimmed().compare(entry.psn.trimmed(), Qt::CaseInsensitive))
        throw UsageError(QStringLiteral("The table text \"%1\" offers no other name to print; leave out --psn.")
                             .arg(entry.psn.trimmed()));
    // Called with the table text and its proposed names when a choice is needed. A missing or
    // blank --psn throws RuleError built from those choices. Otherwise the option is returned as
    // given.
    questions.psn = [&](const QString& tableText, const QStringList& proposals) -> std::optional<QString> {
        if (!psn || psn->trimmed().isEmpty())
            throw RuleError(declaration::psnChoiceRequired(tableText, proposals));
        return psn;
    };
    // Asked for the special provision 76 text; without --sp76-authorization the command stops with
    // a usage error naming the UN number.
    questions.sp76Authorization = [&]() -> std::optional<QString> {
        if (const std::optional<QString> text = textOption(context, "sp76-authorization"))
            return text;
        throw UsageError(QStringLiteral("UN%1 has special provision 76: give the competent authority's information "
                                        "with --sp76-authorization TEXT.")
                             .arg(entry.unNumber));
    };
    // Asked for a technical name; without --technical-name the usage error names the UN number and
    // the trimmed table text.
    questions.technicalName = [&]() -> std::optional<QString> {
        if (const std::optional<QString> text = textOption(context, "technical-name"))
            return text;
        throw UsageError(QStringLiteral("UN%1 %2 is an n.o.s. entry: a technical name is required; give it with "
                                        "--technical-name TEXT.")
                             .arg(entry.unNumber, entry.psn.trimmed()));
    };
    // A non-empty refusal from the builder throws before the option is read, so --flash-point
    // cannot get past it. Otherwise the option answers, or the builder's question is shown with a
    // hint.
    questions.flashPoint = [&](const QString& question, const QString& refusal) -> std::optional<QString> {
        if (!refusal.isEmpty())
            throw RuleError(refusal);
        if (const std::optional<QString> text = textOption(context, "flash-point"))
            return text;
        throw UsageError(question + QStringLiteral("\r\nGive it with --flash-point NUMBER."));
    };
    // The flag's value is handed over as it stands. The callback below puts the question to the
    // context's prompter with the potential marine pollutant caption, true and the option's name.
    questions.marinePollutantAnswer = flagOption(context, "marine-pollutant");
    questions.marinePollutant = [&](const QString& question) {
        return context.prompter().AskYesNo(question, ocean::kPotentialMarpolCaption, true,
                                           QStringLiteral("marine-pollutant"));
    };
    // Without --pollutant-component the component question is shown, with a hint that an empty
    // text answers none.
    questions.pollutantComponent = [&]() -> std::optional<QString> {
        if (const std::optional<QString> text = textOption(context, "pollutant-component"))
            return text;
        throw UsageError(ocean::kComponentQuestion
                         + QStringLiteral(" Give it with --pollutant-component TEXT (empty for none)."));
    };
    // Either a refusal, thrown as RuleError before the corrosive answer is stored, or the new
    // line's sort order.
    const ocean::OceanAddResult result = ocean::AddOceanLineFromDG(*declaration, entry, questions);
    if (result.refusal)
        throw RuleError(*result.refusal);
    // The answer is keyed by the sort order just created. kCorrosiveNone is stored too when the
    // question did not apply.
    ocean::StoreCorrosiveAnswers(declaration->customer(), declaration->id(), {{result.sortOrder, corrosive}});
    // The sort order is the line number that --line takes in the other line commands.
    context.out() << result.sortOrder << '\n';
    return 0;
}

// With --before N, which must be positive, an empty line is inserted there; otherwise one is
// appended. The value the declaration returns is printed in both cases.
int runOceanAddEmpty(CliContext& context)
{
    requireNoWords(context, "ocean add-empty");
    requireKnownOptions(context, "ocean add-empty", {QStringLiteral("dec"), QStringLiteral("before")});
    requireOceanRights(context, true);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    if (context.args().has(QStringLiteral("before")))
        context.out() << declaration->InsertEmptyLine(positiveOption(context, QStringLiteral("before"))) << '\n';
    else
        context.out() << declaration->AppendEmptyLine() << '\n';
    return 0;
}

int runOceanSetLine(CliContext& context)
{
    using E = ocean::LineEdits;
    // Maps each option name to the LineEdits member it fills: text values in the first list, flags
    // in the second. Being static, it is built once and shared by every run.
    static const LineEditOptions<E> options{{{"qty", &E::qtyAndPackingType},
                                             {"gross-weight", &E::grossWeight},
                                             {"net-quantity", &E::netQuantity},
                                             {"net-weight", &E::netWeight},
                                             {"cube", &E::cube},
                                             {"flash-point", &E::flashPoint},
                                             {"technical-name", &E::technicalName},
                                             {"user-detail", &E::userDetail},
                                             {"sp76-authorization", &E::sp76Authorization}},
                                            {{"ltd-qty", &E::isLtdQty}, {"marine-pollutant", &E::isMarPol}}};
    // What an empty row is typed with: its UN number, name, class and packing group.
    using R = ocean::EmptyRowEdits;
    // The fields that type the goods of an empty row; the empty second list means there are no
    // flags.
    static const LineEditOptions<R> rowOptions{{{"un", &R::unNumber}, {"psn", &R::psn}, {"class", &R::dgClass}, {"pg", &R::packingGroup}}, {}};
    requireNoWords(context, "ocean set-line");
    // Both option sets are accepted by one command, so a single call can retype a row and edit its
    // quantities.
    requireKnownOptions(context, "ocean set-line", options.names() + rowOptions.names());
    requireOceanRights(context, true);
    // --line must be a positive sort order.
    const int sortOrder = positiveOption(context, QStringLiteral("line"));
    // The edits and the row are read from the options before the declaration is opened, so a bad
    // value fails first.
    const E edits = options.read(context);
    R row = rowOptions.read(context);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    // A line made from an entry prints a name chosen from its table text; an
    // empty row takes the name typed. The choice is checked before anything is stored.
    std::optional<QString> chosenName;
    // On a line made from an entry, --psn chooses the name to print instead of typing the row. It
    // is moved out of the row and checked with LinePsnWithName before any edit. For example, --psn
    // on such a line alone leaves every row field empty, so only EditLine runs, and then
    // ChooseLineName.
    if (row.psn && ocean::LineFromEntry(*declaration, sortOrder)) {
        chosenName = row.psn;
        row.psn.reset();
        if (const ocean::LineNameChoice choice = ocean::LinePsnWithName(*declaration, sortOrder, *chosenName); choice.refusal)
            throw RuleError(*choice.refusal);
    }
    // The row's goods first, so that the typed fields are checked against them
    // (UN3082 is a marine pollutant); nothing is stored when either is refused.
    if (row.unNumber || row.psn || row.dgClass || row.packingGroup) {
        // Row and line edits go through one call, so the typed fields are checked against the new
        // goods and a refusal of either stores nothing.
        if (const std::optional<QString> refusal = ocean::EditEmptyRowAndLine(*declaration, sortOrder, row, edits))
            throw RuleError(*refusal);
    } else if (const std::optional<QString> refusal = declaration->EditLine(sortOrder, edits)) {
        // Without row fields, only the line edits are applied, and any refusal throws.
        throw RuleError(*refusal);
    }
    // The name is stored last, only after the edits were accepted.
    if (chosenName)
        if (const std::optional<QString> refusal = ocean::ChooseLineName(*declaration, sortOrder, *chosenName))
            throw RuleError(*refusal);
    // Prints the line's sort order whichever path was taken.
    context.out() << sortOrder << '\n';
    return 0;
}

} // namespace vantrel::cli
