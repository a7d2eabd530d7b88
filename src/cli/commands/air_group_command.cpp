// air apio … and air overpack …: the all-packed-in-one and overpack
// commands of the air window's lines grid. The command line has no open
// window, so --group names the package or overpack a command acts on: it is
// the session's open group when the operation runs. The dialogs are answered
// by options, the questions by the options their messages name.

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/all_packed_in_one.h"
#include "core/air/group_dialog_rules.h"
#include "core/air/group_dialogs.h"
#include "core/air/overpack.h"
#include "core/air/overpack_composer.h"
#include "cli/support/cli_context.h"
#include "cli/commands/air_cli.h"
#include "cli/commands/command.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/base/errors.h"

#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace vantrel::cli {

namespace {

// Kind selects, throughout this file, whether the all-packed-in-one or the overpack function is
// called for an operation.
enum class Kind { AllPackedInOne, Overpack };
// runGroup uses int(action) as the column of kNames, so the order of these enumerators must match
// the order of the names there.
enum class Action { New, Add, Remove, Open, Close, Clear };

// Holds back the messages with only an OK button while an operation runs:
// when the operation refuses, the last of them is its reason and becomes the
// command's error; the others are written as they would have been.
class HeldPrompter : public Prompter {
public:
    // Keeps a reference to the context's prompter, so it must not outlive that prompter; runGroup
    // holds both for the length of one command.
    explicit HeldPrompter(CliPrompter& inner) : m_inner(inner) {}

    MessageButton prompt(const Message& message) override
    {
        // A message counts as OK-only when it has no buttons or just an Ok button. Such messages
        // are held and answered Ok without being shown.
        const bool onlyOk = message.buttons.empty()
                            || (message.buttons.size() == 1 && message.buttons.front() == MessageButton::Ok);
        if (onlyOk) {
            m_held.push_back(message);
            return MessageButton::Ok;
        }
        // A message that asks a real question first releases everything held, so the output keeps
        // its order. The answer then comes from the inner prompter.
        flush();
        return m_inner.prompt(message);
    }

    // Writes the held messages in the order they arrived, ignores the buttons returned and empties
    // the queue.
    void flush()
    {
        for (const Message& message : m_held)
            m_inner.prompt(message);
        m_held.clear();
    }

    // The last held message (the refusal); the others are written.
    std::optional<Message> takeRefusal()
    {
        // With nothing held there is no refusal text; runGroup then builds a generic one.
        // Otherwise the earlier messages are written before the refusal is returned, so they
        // appear ahead of the command's error.
        if (m_held.empty())
            return std::nullopt;
        const Message refusal = m_held.back();
        m_held.pop_back();
        flush();
        return refusal;
    }

private:
    CliPrompter& m_inner;
    std::vector<Message> m_held;
};

// The dialogs, answered from the command's options.
class OptionDialogs : public air::GroupDialogs {
public:
    // Each dialog throws a UsageError when its options are missing. The message names the options
    // to add and the proposed values, so the command can be run again with the answers.
    explicit OptionDialogs(CliContext& context) : m_context(context) {}

    std::optional<air::OuterPackagingChoice> ChooseOuterPackaging(const QStringList& offered) override
    {
        const CliArgs& args = m_context.args();
        // The offered packagings go into the error text; an empty list means no packaging suits
        // every line, and the user must type one.
        if (!args.has(QStringLiteral("outer")))
            throw UsageError(QStringLiteral("The outer packaging of the all packed in one is asked: answer with "
                                            "--outer TEXT [--packages N]%1.")
                                 .arg(offered.isEmpty()
                                          ? QStringLiteral(" (no outer packaging is allowed by every line: type it)")
                                          : QStringLiteral(" (one of: ") + offered.join(QStringLiteral(", "))
                                                + QLatin1Char(')')));
        // --packages defaults to "1". PackageCountOf rejects text that is not a whole number of at
        // least 1. multiple is set for counts above 1: --packages 3 makes it true, the default 1
        // leaves it false.
        const QString packages = args.option(QStringLiteral("packages"), QStringLiteral("1"));
        if (!air::PackageCountOf(packages))
            throw UsageError(QStringLiteral("--packages takes a whole number of at least 1."));
        const bool multiple = *air::PackageCountOf(packages) > 1;
        std::optional<air::OuterPackagingChoice> choice =
            air::OuterPackagingChoiceOf(args.option(QStringLiteral("outer")), multiple, packages);
        // The choice is built from the --outer text, the multiple flag and the packages text; a
        // null result becomes a usage error.
        if (!choice)
            throw UsageError(QStringLiteral("--outer takes the outer packaging of the all packed in one."));
        return choice;
    }

    // The proposals in start fill every missing answer: --start defaults to autonumberStart, and
    // --multiple and --total-net default to the proposed flags. Only --overpacks must be given.
    bool OverpackDetails(const air::OverpackDetailsStart& start, air::OverpackComposer& composer) override
    {
        const CliArgs& args = m_context.args();
        if (!args.has(QStringLiteral("overpacks")))
            throw UsageError(QStringLiteral("The overpack details are asked: answer with --overpacks N [--start S] "
                                            "[--multiple yes|no] [--total-net yes|no] [--desc TEXT] (proposed: %1 "
                                            "overpack(s) numbered from %2).")
                                 .arg(start.numberOfOverpacks)
                                 .arg(start.autonumberStart));
        air::OverpackDetailsEntry entry;
        entry.numberOfOverpacks = args.option(QStringLiteral("overpacks"));
        entry.autonumberStart = args.option(QStringLiteral("start"), QString::number(start.autonumberStart));
        entry.multipleOverpacks = yesNoOption(m_context, QStringLiteral("multiple"), start.multipleOverpacks);
        // When the dialog would disable the choice, any --multiple that differs from the proposal
        // is refused instead of being ignored.
        if (!start.multipleEnabled && entry.multipleOverpacks != start.multipleOverpacks)
            throw UsageError(QStringLiteral("--multiple cannot be changed: the declaration has more than one overpack."));
        entry.useTotalNetQuantity = yesNoOption(m_context, QStringLiteral("total-net"), start.useTotalNetQuantity);
        // --desc marks the description as manual whenever it is present, even with an empty value.
        entry.manualDescription = args.has(QStringLiteral("desc"));
        if (entry.manualDescription) {
            entry.manualText = args.option(QStringLiteral("desc"));
            // Line endings are made uniform in two steps: CRLF to LF, then every LF to CRLF. For
            // example, "a\r\nb\nc" becomes "a\r\nb\r\nc" with no doubled CR.
            entry.manualText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            entry.manualText.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        }
        // Commit runs only when Apply succeeded, because && short-circuits.
        const bool committed = composer.Apply(entry) && composer.Commit();
        // A changed --total-net is stored in the customer database's settings whether or not the
        // overpack was committed.
        if (entry.useTotalNetQuantity != start.useTotalNetQuantity)
            data::Settings(m_context.dataModule().CustDB())
                .SetDomainBool(air::kUseTotalNetQuantitySettingKey, entry.useTotalNetQuantity);
        return committed;
    }

    std::optional<air::NetQuantity> AskNetQuantity(const QStringList& units) override
    {
        const CliArgs& args = m_context.args();
        // Both --net-qty and --unit are needed; the units the operation accepts are listed in the
        // error.
        if (!args.has(QStringLiteral("net-qty")) || !args.has(QStringLiteral("unit")))
            throw UsageError(QStringLiteral("Since this overpack contains dangerous goods whose quantity and type of "
                                            "packing is specified via manual entry, its net quantity is asked: answer "
                                            "with --net-qty Q --unit U (units: %1).")
                                 .arg(units.join(QStringLiteral(", "))));
        const std::optional<air::NetQuantity> quantity =
            air::NetQuantityOf(args.option(QStringLiteral("net-qty")), args.option(QStringLiteral("unit")));
        if (!quantity)
            throw UsageError(QStringLiteral("--net-qty takes a number above 0 and --unit a unit of measure."));
        return quantity;
    }

private:
    CliContext& m_context;
};

QString groupName(Kind kind)
{
    return kind == Kind::AllPackedInOne ? QStringLiteral("all packed in one") : QStringLiteral("overpack");
}

// The line's all packed in one or overpack (NoGroup for none).
int groupOf(const air::AirLineView& line, Kind kind)
{
    return kind == Kind::AllPackedInOne ? line.allPackedInOne() : line.overpack();
}

// The sort orders of the declaration's lines in a group, in line order.
std::vector<int> linesOfGroup(air::AirDeclaration& declaration, Kind kind, int group)
{
    // Scans every row of the lines record set. The result is empty when no line carries the group.
    std::vector<int> sortOrders;
    const data::RecordSet& lines = declaration.lines();
    for (int row = 0; row < lines.recordCount(); ++row) {
        const air::AirLineView line(lines, row);
        if (groupOf(line, kind) == group)
            sortOrders.push_back(line.sortOrder());
    }
    return sortOrders;
}

// A group the declaration's lines hold, named by an option.
int existingGroup(const CliContext& context, air::AirDeclaration& declaration, Kind kind, const QString& option)
{
    // A group counts as existing only while at least one line carries its number. NoGroup, or a
    // number no line holds, is a RuleError naming the declaration.
    const int group = positiveOption(context, option);
    if (group == air::NoGroup || linesOfGroup(declaration, kind, group).empty())
        throw RuleError(QStringLiteral("The declaration %1 has no %2 %3.")
                            .arg(declaration.id())
                            .arg(groupName(kind))
                            .arg(group));
    return group;
}

using Snapshot = std::map<int, QVariantList>;

// Maps each line's sort order to all its field values, in the order of fieldNames. Two snapshots
// taken before and after an operation are compared to find what changed.
Snapshot snapshot(const data::RecordSet& lines)
{
    Snapshot rows;
    for (int row = 0; row < lines.recordCount(); ++row) {
        QVariantList values;
        for (const QString& field : lines.fieldNames())
            values << lines.valueAt(row, field);
        rows[air::AirLineView(lines, row).sortOrder()] = values;
    }
    return rows;
}

// std::map prints sort orders in ascending order. A line is printed when it is new or any of its
// values differ. Lines present only before, such as deleted ones, are not printed.
void printChanged(CliContext& context, const Snapshot& before, const Snapshot& after)
{
    for (const auto& [sortOrder, values] : after) {
        const auto old = before.find(sortOrder);
        if (old == before.end() || old->second != values)
            context.out() << sortOrder << '\n';
    }
}

// Runs one operation; true when it did what was asked.
bool perform(CliContext& context, air::AirDeclaration& declaration, Kind kind, Action action, int& created)
{
    // The result means the operation did what was asked. created is written only for New.
    const CliArgs& args = context.args();
    const bool apio = kind == Kind::AllPackedInOne;
    const auto openGroup = [&](const QString& option) {
        const int group = existingGroup(context, declaration, kind, option);
        if (apio)
            declaration.setOpenAllPackedInOne(group);
        else
            declaration.setOpenOverpack(group);
        return group;
    };
    OptionDialogs dialogs(context);
    switch (action) {
    case Action::New:
        created = apio ? air::NewAllPackedInOne(declaration, linesOption(context))
                       : air::NewOverpack(declaration, linesOption(context));
        // The number of the new group comes back from the operation; a value of 0 or less counts
        // as a refusal.
        return created > 0;
    case Action::Add:
        openGroup(QStringLiteral("group"));
        // Add, Remove and Clear report true in every case. What they did shows only in the lines
        // runGroup prints afterwards.
        apio ? air::AddToAllPackedInOne(declaration, linesOption(context))
             : air::AddToOverpack(declaration, linesOption(context));
        return true;
    case Action::Remove:
        openGroup(QStringLiteral("group"));
        apio ? air::RemoveFromAllPackedInOne(declaration, linesOption(context))
             : air::RemoveFromOverpack(declaration, linesOption(context));
        return true;
    case Action::Open: {
        std::vector<int> selected;
        // --lines takes precedence over --group. Overpack open passes only the first selected
        // line, so with --group that is the group's first line in line order.
        if (args.has(QStringLiteral("lines")))
            selected = linesOption(context);
        else if (args.has(QStringLiteral("group")))
            selected = linesOfGroup(declaration, kind, existingGroup(context, declaration, kind, QStringLiteral("group")));
        else
            throw UsageError(QStringLiteral("Name the %1 to open with --group N or with its --lines.").arg(groupName(kind)));
        return apio ? air::OpenAllPackedInOne(declaration, selected) : air::OpenOverpack(declaration, selected.front());
    }
    case Action::Close:
        openGroup(QStringLiteral("group"));
        // The OptionDialogs answer the questions asked while closing, from the command's options.
        return apio ? air::CloseAllPackedInOne(declaration, dialogs) : air::CloseOverpack(declaration, dialogs);
    case Action::Clear:
        openGroup(QStringLiteral("group"));
        apio ? air::ClearAllPackedInOne(declaration) : air::ClearOverpack(declaration);
        return true;
    }
    // Reached only for a value outside the listed actions.
    return false;
}

// The options each operation reads, its questions' answers with them.
QStringList groupOptions(Kind kind, Action action)
{
    // Builds the accepted option list. For example, overpack remove gives dec, group and lines,
    // and apio close gives dec, group, overpack, outer and packages.
    QStringList known{QStringLiteral("dec")};
    if (action != Action::New)
        known << QStringLiteral("group");
    if (action == Action::New || action == Action::Add || action == Action::Remove || action == Action::Open)
        known << QStringLiteral("lines");
    if (kind == Kind::AllPackedInOne) {
        known << QStringLiteral("overpack");
        if (action == Action::New || action == Action::Open)
            known << QStringLiteral("open-overpack");
        if (action == Action::Add)
            known << QStringLiteral("continue");
        if (action == Action::Close)
            known << QStringLiteral("outer") << QStringLiteral("packages");
    } else if (action == Action::Close) {
        known << QStringLiteral("overpacks") << QStringLiteral("start") << QStringLiteral("multiple")
              << QStringLiteral("total-net") << QStringLiteral("desc") << QStringLiteral("net-qty")
              << QStringLiteral("unit") << QStringLiteral("overlap");
    }
    return known;
}

int runGroup(CliContext& context, Kind kind, Action action)
{
    // Rows are chosen by Kind (overpack is row 1), columns by the order of Action.
    static const char* const kNames[2][6] = {
        {"air apio new", "air apio add", "air apio remove", "air apio open", "air apio close", "air apio clear"},
        {"air overpack new", "air overpack add", "air overpack remove", "air overpack open", "air overpack close",
         "air overpack clear"}};
    requireKnownOptions(context, kNames[kind == Kind::Overpack ? 1 : 0][int(action)], groupOptions(kind, action));
    // Positional words are refused; every value of these commands comes from an option.
    if (!context.args().words.isEmpty())
        throw UsageError(QStringLiteral("air %1 takes its values as options; see --help.")
                             .arg(kind == Kind::AllPackedInOne ? QStringLiteral("apio") : QStringLiteral("overpack")));
    requireAirRights(context, true);
    const int id = positiveOption(context, QStringLiteral("dec"));
    HeldPrompter prompter(context.prompter());
    data::DataModule& module = context.dataModule();
    const security::LogonUser& user = context.user();
    // The declaration is built here rather than through airSession so that it prompts through the
    // HeldPrompter. Its air settings are read for the logged-on user.
    air::AirDeclaration declaration(module.CustDB(), module.MainDB(), user, prompter,
                                    air::readAirSettings(data::Settings(module.CustDB(), user.ID)));
    declaration.LoadDeclaration(id);
    // Messages raised while loading are written at once, so they cannot be taken later as an
    // operation's refusal.
    prompter.flush();
    // A package of an open overpack: --overpack names it.
    if (kind == Kind::AllPackedInOne && context.args().has(QStringLiteral("overpack")))
        declaration.setOpenOverpack(existingGroup(context, declaration, Kind::Overpack, QStringLiteral("overpack")));

    // The snapshot and the open overpack are recorded before the operation, so its changes and any
    // overpack it opens can be detected afterwards.
    const Snapshot before = snapshot(declaration.lines());
    const int openOverpackBefore = declaration.openOverpack();
    int created = 0;
    bool done = false;
    try {
        done = perform(context, declaration, kind, action, created);
    } catch (...) {
        // Held messages are written before the exception propagates, so the user still sees them
        // alongside the error.
        prompter.flush();
        throw;
    }
    // True only when an overpack is open now and it is not the one that was open before, meaning
    // the operation opened it.
    const bool overpackOpened = declaration.openOverpack() != air::NoGroup
                                && declaration.openOverpack() != openOverpackBefore;
    // A close that was refused is refused, even when it opened the overpack first.
    if (!done && (action == Action::Close || !overpackOpened)) {
        // The refusal text is the last held message; without one the error reads, for example,
        // "The overpack was not closed." A non-Close action that did not succeed but opened an
        // overpack is not refused here.
        const std::optional<Message> refusal = prompter.takeRefusal();
        throw RuleError(refusal ? refusal->text
                                : QStringLiteral("The %1 was not %2.")
                                      .arg(groupName(kind),
                                           action == Action::Close ? QStringLiteral("closed") : QStringLiteral("changed")));
    }
    prompter.flush();
    // The hint goes to standard error, so standard output keeps only the sort orders or the new
    // group number.
    if (overpackOpened && (!done || action == Action::Close))
        context.err() << "info: overpack " << declaration.openOverpack()
                      << " is open; its lines can be grouped with --overpack " << declaration.openOverpack() << '\n';
    // A successful New prints the new group's number. Every other case prints the sort orders of
    // the changed lines.
    if (action == Action::New && done)
        context.out() << created << '\n';
    else
        printChanged(context, before, snapshot(declaration.lines()));
    return 0;
}

} // namespace

// Each runner fixes Kind and Action; runGroup does all the work.
int runAirApioNew(CliContext& context) { return runGroup(context, Kind::AllPackedInOne, Action::New); }
int runAirApioAdd(CliContext& context) { return runGroup(context, Kind::AllPackedInOne, Action::Add); }
int runAirApioRemove(CliContext& context) { return runGroup(context, Kind::AllPackedInOne, Action::Remove); }
int runAirApioOpen(CliContext& context) { return runGroup(context, Kind::AllPackedInOne, Action::Open); }
int runAirApioClose(CliContext& context) { return runGroup(context, Kind::AllPackedInOne, Action::Close); }
int runAirApioClear(CliContext& context) { return runGroup(context, Kind::AllPackedInOne, Action::Clear); }
int runAirOverpackNew(CliContext& context) { return runGroup(context, Kind::Overpack, Action::New); }
int runAirOverpackAdd(CliContext& context) { return runGroup(context, Kind::Overpack, Action::Add); }
int runAirOverpackRemove(CliContext& context) { return runGroup(context, Kind::Overpack, Action::Remove); }
int runAirOverpackOpen(CliContext& context) { return runGroup(context, Kind::Overpack, Action::Open); }
int runAirOverpackClose(CliContext& context) { return runGroup(context, Kind::Overpack, Action::Close); }
int runAirOverpackClear(CliContext& context) { return runGroup(context, Kind::Overpack, Action::Clear); }

} // namespace vantrel::cli
