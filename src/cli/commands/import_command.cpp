// import declarations: declarations an order system exported, each created
// by the commands a clerk would run for it (new, add-dg, set-line, pack),
// through the same command table and the same checks, then checked as
// before printing; stored whole, or not at all, one transaction each.

#include "cli/commands/command.h"
#include "cli/commands/command_runner.h"
#include "cli/support/cli_context.h"
#include "cli/support/json_list_writer.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/base/transport_mode.h"
#include "core/data/transaction.h"
#include "core/declaration/findings.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/import_documents.h"
#include "core/declaration/party_match.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vantrel::cli {

namespace {

using declaration::Finding;
using declaration::FindingLevel;

// The only keys a shipper or consignee object may have. partyOptions stops the declaration with a
// Usage finding for any other key and lists these keys in the message.
const QStringList kPartyKeys = {QStringLiteral("id"),     QStringLiteral("name"),    QStringLiteral("address1"),
                                QStringLiteral("address2"), QStringLiteral("city"),  QStringLiteral("region"),
                                QStringLiteral("country"), QStringLiteral("postal-code"), QStringLiteral("contact")};
// The only top-level keys a declaration document may have. create rejects any other key before a
// single command runs, so a misspelled key creates nothing. "mode" is allowed here although create
// takes the mode as a parameter: runImportDeclarations reads it from the document.
const QStringList kDeclarationKeys = {QStringLiteral("mode"),   QStringLiteral("reference"), QStringLiteral("shipper"),
                                      QStringLiteral("consignee"), QStringLiteral("header"), QStringLiteral("lines")};

// A step stopped the declaration: its findings are written.
struct Stopped {
    // Refused unless stop() passes Usage, StoreFailure or a failed step's own status.
    // runImportDeclarations catches the throw and makes this the declaration's status.
    int status = Refused;
};

// What one command line run in-process gave: its exit status, what it wrote to the out stream, and
// what it wrote to the err stream.
struct StepResult {
    int status = Done;
    QString output;
    QString messages;
};

// The report of one declaration. runImportDeclarations fills part of it, and DeclarationImport
// fills the rest through m_outcome.
struct Outcome {
    int number = 0;
    QString reference;
    QString mode;
    int id = 0;             // the declaration made (0: none), stored unless a dry run or stopped
    // Set only after the commit, so a dry run or a stop leaves it false. outcomeJson and
    // printOutcome report "created" only when it is true.
    bool stored = false;
    // The highest of these over all declarations becomes the exit status of the import.
    int status = Done;
    std::vector<Finding> findings;
    QStringList parties;    // what was done for the parties: "shipper: company 4 (found)"
};

// Turns a JSON scalar into option text. true and false give "yes" and "no". Numbers use up to 15
// significant digits, so 3 gives "3" and 12.5 gives "12.5". Any other kind, including an absent
// key, gives empty text through QJsonValue::toString, and partyOptions relies on that for missing
// address fields.
QString textOf(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// The messages of a step as one text: each "error: " taken off.
QString messageOf(const StepResult& step)
{
    QStringList lines;
    // SkipEmptyParts drops blank lines. The 7 in mid() is the length of "error: ", and the prefix
    // is stripped only at the start of a line.
    for (QString line : step.messages.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("error: ")))
            line = line.mid(7);
        lines << line.trimmed();
    }
    // The lines are joined with spaces so that a message over several lines fits in one finding.
    return lines.join(QLatin1Char(' '));
}

// Runs the CLI's own commands in-process through runCommandLine on the same context, so each step
// gets the same parsing and checks as if a clerk typed it. One instance serves every document of
// the file, and create resets m_outcome and m_mode for each one.
class DeclarationImport {
public:
    DeclarationImport(CliContext& context, bool createParties, bool dryRun)
        : m_context(context), m_createParties(createParties), m_dryRun(dryRun)
    {
    }

    // Creates the declaration of the document in the open transaction.
    // Throws Stopped once a finding stops it.
    void create(const QJsonObject& document, TransportMode mode, Outcome& outcome)
    {
        // This must come first: stop() and decOption() both dereference m_outcome.
        m_outcome = &outcome;
        m_mode = transportModeFacts(mode).commandName;
        for (auto it = document.begin(); it != document.end(); ++it)
            if (!kDeclarationKeys.contains(it.key()))
                stop(0, QStringLiteral("The key \"%1\" is not one of a declaration (%2).")
                            .arg(it.key(), kDeclarationKeys.join(QStringLiteral(", "))), Usage);
        const QJsonArray lines = document.value(QStringLiteral("lines")).toArray();
        // toArray() gives an empty array when "lines" is missing or is not an array, so both cases
        // stop here.
        if (lines.isEmpty())
            stop(0, QStringLiteral("The declaration has no goods lines (\"lines\")."));

        // For a shipper found as company 4 with contact 9, this grows to "MODE new --shipper=4
        // --shipper-contact=9 --ref=R1" followed by the header options.
        QStringList words{m_mode, QStringLiteral("new")};
        // Parties are looked up, and with --create-parties added, before "new" runs. A party
        // problem therefore stops the declaration before one is made.
        for (const char* party : {"shipper", "consignee"})
            if (document.contains(QLatin1String(party)))
                words << partyOptions(QLatin1String(party), document.value(QLatin1String(party)));
        if (!outcome.reference.isEmpty())
            words << QStringLiteral("--ref=") + outcome.reference;
        words << optionsOf(document.value(QStringLiteral("header")), QStringLiteral("header"), 0);
        // The last printed line of "new" is taken as the declaration's ID. Every later step names
        // that ID through --dec.
        outcome.id = numberOf(run(words, 0));

        // Lines are numbered from 1, so each finding points at the line's place in the document.
        for (qsizetype i = 0; i < lines.size(); ++i)
            addLine(lines.at(i), int(i) + 1);
        // This runs after all lines are added, so "show" lists every stored line in order.
        checkClasses(lines);
        // check runs with JSON output so its findings can be parsed. Refused is accepted here
        // because it reports findings, not a failure of the command itself.
        const StepResult check = step({m_mode, QStringLiteral("check"), decOption()}, true);
        if (check.status != Done && check.status != Refused)
            stop(0, messageOf(check), check.status);
        // A level other than "error" is kept as a warning.
        for (const QJsonValue& value : QJsonDocument::fromJson(check.output.toUtf8()).object().value(QStringLiteral("findings")).toArray()) {
            const QJsonObject finding = value.toObject();
            outcome.findings.push_back({finding.value(QStringLiteral("level")).toString() == QLatin1String("error")
                                            ? FindingLevel::Error
                                            : FindingLevel::Warning,
                                        finding.value(QStringLiteral("line")).toInt(),
                                        finding.value(QStringLiteral("message")).toString()});
        }
        // Errors from check, and errors that checkClasses pushed, stop the declaration with
        // Refused. Warnings alone let it go on to the commit.
        if (declaration::hasErrors(outcome.findings))
            throw Stopped{Refused};
        // A Refused with no error findings still stops, carrying check's own message.
        if (check.status != Done)
            stop(0, messageOf(check), check.status);
    }

private:
    // Records the message as an error on goods line `line` (0 for the whole declaration), then
    // throws. The throw leaves create before runImportDeclarations reaches its commit.
    [[noreturn]] void stop(int line, const QString& message, int status = Refused)
    {
        m_outcome->findings.push_back({FindingLevel::Error, line, message});
        throw Stopped{status};
    }

    // Input is an empty stream, so a command that reads its input gets nothing. Out and err go
    // into the result's strings.
    StepResult step(QStringList words, bool json = false)
    {
        StepResult result;
        QTextStream out(&result.output, QIODevice::WriteOnly);
        QTextStream err(&result.messages, QIODevice::WriteOnly);
        QString noInput;
        QTextStream in(&noInput, QIODevice::ReadOnly);
        CliArgs args = parseArguments(words);
        // Set after parsing, so this call alone decides the output format.
        args.json = json;
        result.status = runCommandLine(args, out, err, in, &m_context);
        // Both streams are flushed before return so the strings hold everything written.
        out.flush();
        err.flush();
        return result;
    }

    // A step that must succeed: its output, or the declaration stops with its message.
    QString run(const QStringList& words, int line)
    {
        const StepResult result = step(words);
        if (result.status != Done)
            stop(line, messageOf(result), result.status);
        return result.output.trimmed();
    }

    // Reads the last line of the output as a number: "Created\n42" gives 42. When that line is not
    // a number, the command succeeded but printed no key, and the declaration stops with
    // StoreFailure.
    int numberOf(const QString& output)
    {
        bool ok = false;
        const int number = output.section(QLatin1Char('\n'), -1).trimmed().toInt(&ok);
        if (!ok)
            stop(0, QStringLiteral("No key was printed where one was expected: %1").arg(output), StoreFailure);
        return number;
    }

    // Valid only after create has set outcome.id from "new".
    QString decOption() const { return QStringLiteral("--dec=%1").arg(m_outcome->id); }

    // "--NAME=VALUE" for every key of an object; `skip` keys are not options.
    QStringList optionsOf(const QJsonValue& value, const QString& what, int line, const QStringList& skip = {})
    {
        QStringList options;
        // An absent or null value gives no options, so "header" may be left out.
        if (value.isUndefined() || value.isNull())
            return options;
        if (!value.isObject())
            stop(line, QStringLiteral("\"%1\" is not an object of option names and values.").arg(what), Usage);
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (skip.contains(it.key()))
                continue;
            // A nested object or array cannot become a single option value.
            if (it.value().isObject() || it.value().isArray())
                stop(line, QStringLiteral("The value of \"%1\" in \"%2\" is not a text, a number or true/false.")
                               .arg(it.key(), what), Usage);
            // The import sets dec and line itself. Accepting them from the document would point a
            // step at another declaration or line.
            if (it.key() == QLatin1String("dec") || it.key() == QLatin1String("line"))
                stop(line, QStringLiteral("\"%1\" in \"%2\" is given by the import itself.").arg(it.key(), what), Usage);
            // QJsonObject iterates in key order, so {"b": true, "a": 12.5} gives "--a=12.5" and
            // then "--b=yes".
            options << QStringLiteral("--%1=%2").arg(it.key(), textOf(it.value()));
        }
        return options;
    }

    // --shipper ID --shipper-contact ID of a party found in the register or added to it.
    QStringList partyOptions(const QString& role, const QJsonValue& value)
    {
        if (!value.isObject())
            stop(0, QStringLiteral("\"%1\" is not an object (name, address1, city, ..., contact).").arg(role), Usage);
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!kPartyKeys.contains(it.key()))
                stop(0, QStringLiteral("The key \"%1\" of the %2 is not one of a party (%3).")
                            .arg(it.key(), role, kPartyKeys.join(QStringLiteral(", "))), Usage);
        // With an "id", the register lookup is skipped and only --ROLE=ID is passed, without a
        // contact option.
        if (object.contains(QStringLiteral("id"))) {
            QStringList options{QStringLiteral("--%1=%2").arg(role, textOf(object.value(QStringLiteral("id"))))};
            m_outcome->parties << QStringLiteral("%1: company %2 (by its ID)").arg(role, textOf(object.value(QStringLiteral("id"))));
            return options;
        }
        declaration::PartyAddress party;
        party.name = textOf(object.value(QStringLiteral("name")));
        party.address1 = textOf(object.value(QStringLiteral("address1")));
        party.address2 = textOf(object.value(QStringLiteral("address2")));
        party.city = textOf(object.value(QStringLiteral("city")));
        party.region = textOf(object.value(QStringLiteral("region")));
        party.country = textOf(object.value(QStringLiteral("country")));
        party.postalCode = textOf(object.value(QStringLiteral("postal-code")));
        party.contact = textOf(object.value(QStringLiteral("contact")));
        if (party.name.trimmed().isEmpty())
            stop(0, QStringLiteral("The %1 has no name: give its \"name\" (with its address) or its \"id\" in the register.").arg(role), Usage);

        // The match gives the matching company IDs and, when one was found, the contact ID for
        // party.contact.
        const declaration::PartyMatch match = declaration::MatchParty(m_context.dataModule().CustDB(), party);
        int company = 0;
        int contact = match.contactID;
        QString how = QStringLiteral("found");
        // More than one company matches, so the party is ambiguous and the declaration stops with
        // all their IDs.
        if (match.companies.size() > 1) {
            QStringList ids;
            for (int id : match.companies)
                ids << QString::number(id);
            stop(0, QStringLiteral("The %1 \"%2\" matches %3 companies of the register (IDs %4): give its \"id\", or "
                                   "more of its address.")
                        .arg(role, declaration::partyText(party))
                        .arg(match.companies.size())
                        .arg(ids.join(QStringLiteral(", "))));
        }
        if (match.companies.empty()) {
            if (!m_createParties)
                stop(0, QStringLiteral("The %1 \"%2\" is not in the register: add it (company add), give its \"id\", "
                                       "or import with --create-parties yes.")
                            .arg(role, declaration::partyText(party)));
            // Only non-empty trimmed fields become options. The contact is not given to company
            // add: it is handled below.
            QStringList words{QStringLiteral("company"), QStringLiteral("add"), QStringLiteral("--type=") + role};
            const std::pair<const char*, const QString*> fields[] = {
                {"name", &party.name},         {"address1", &party.address1}, {"address2", &party.address2},
                {"city", &party.city},         {"region", &party.region},     {"country", &party.country},
                {"postal-code", &party.postalCode}};
            for (const auto& [option, text] : fields)
                if (!text->trimmed().isEmpty())
                    words << QStringLiteral("--%1=%2").arg(QLatin1String(option), text->trimmed());
            company = numberOf(run(words, 0));
            // With no contact name, the match is repeated to take the contact the register now
            // reports for the new company. With a name, contact becomes 0, so the contact is added
            // below.
            contact = party.contact.trimmed().isEmpty()
                          ? declaration::MatchParty(m_context.dataModule().CustDB(), party).contactID
                          : 0;
            how = QStringLiteral("added to the register");
        } else {
            company = match.companies.front();
        }
        if (contact == 0) {
            if (!m_createParties)
                stop(0, QStringLiteral("The %1 \"%2\" has no contact \"%3\" in the register: add it (contact add), or "
                                       "import with --create-parties yes.")
                            .arg(role, declaration::partyText(party), party.contact));
            contact = numberOf(run({QStringLiteral("contact"), QStringLiteral("add"), QStringLiteral("--company=%1").arg(company),
                                    QStringLiteral("--name=") + party.contact.trimmed()},
                                   0));
            // Only "found" is refined here: a company that was just added keeps "added to the
            // register".
            if (how == QLatin1String("found"))
                how = m_dryRun ? QStringLiteral("found, its contact would be added") : QStringLiteral("found, its contact added");
        }
        // A dry run adds nothing: the company made for the check is gone with it.
        if (m_dryRun && match.companies.empty())
            m_outcome->parties << QStringLiteral("%1: not in the register: would be added").arg(role);
        else
            m_outcome->parties << QStringLiteral("%1: company %2 (%3)").arg(role).arg(company).arg(how);
        // For example {"--shipper=4", "--shipper-contact=9"}.
        return {QStringLiteral("--%1=%2").arg(role).arg(company), QStringLiteral("--%1-contact=%2").arg(role).arg(contact)};
    }

    // add-dg, then set-line and pack with the line's "set" and "pack".
    void addLine(const QJsonValue& value, int number)
    {
        if (!value.isObject())
            stop(number, QStringLiteral("The goods line is not an object."), Usage);
        const QJsonObject line = value.toObject();
        QStringList words{m_mode, QStringLiteral("add-dg"), decOption()};
        // Every key of the line except class, set and pack becomes an add-dg option.
        words << optionsOf(line, QStringLiteral("lines"), number,
                           {QStringLiteral("class"), QStringLiteral("set"), QStringLiteral("pack")});
        // add-dg's last printed line is taken as the new line's sort order, which set-line and
        // pack receive as --line.
        const int sortOrder = numberOf(run(words, number));
        for (const char* key : {"set", "pack"}) {
            const QString name = QLatin1String(key);
            if (!line.contains(name))
                continue;
            // The key "set" maps to the command set-line, and "pack" is run as pack.
            const QString command = name == QLatin1String("set") ? QStringLiteral("set-line") : name;
            int used = 0;
            // The mode must have this command, and the match must use both words.
            if (!findCommand({m_mode, command}, used) || used != 2)
                stop(number, QStringLiteral("%1 declarations have no \"%2\" (%1 %3).").arg(m_mode, name, command), Usage);
            QStringList stepWords{m_mode, command, decOption(), QStringLiteral("--line=%1").arg(sortOrder)};
            stepWords << optionsOf(line.value(name), name, number);
            run(stepWords, number);
        }
    }

    // A class the document gives must be the class of the entry its line took.
    void checkClasses(const QJsonArray& lines)
    {
        // "show" runs only when at least one line gives a class.
        bool given = false;
        for (const QJsonValue& line : lines)
            given = given || line.toObject().contains(QStringLiteral("class"));
        if (!given)
            return;
        const StepResult show = step({m_mode, QStringLiteral("show"), decOption()}, true);
        if (show.status != Done)
            stop(0, messageOf(show), show.status);
        // Stored lines are read from show's "Lines" array and compared by position with the
        // document's lines.
        const QJsonArray stored = QJsonDocument::fromJson(show.output.toUtf8()).object().value(QStringLiteral("Lines")).toArray();
        for (qsizetype i = 0; i < lines.size() && i < stored.size(); ++i) {
            const QJsonObject line = lines.at(i).toObject();
            if (!line.contains(QStringLiteral("class")))
                continue;
            const QString expected = textOf(line.value(QStringLiteral("class"))).trimmed();
            const QString actual = stored.at(i).toObject().value(declaration::LineColumn::DGClass).toString().trimmed();
            // The comparison ignores case and surrounding spaces. A mismatch is recorded as an
            // error finding, and create's hasErrors check then stops the declaration with Refused.
            if (expected.compare(actual, Qt::CaseInsensitive) != 0)
                m_outcome->findings.push_back(
                    {FindingLevel::Error, int(i) + 1,
                     QStringLiteral("The order gives class %1, but the entry chosen is of class %2: check the UN "
                                    "number, packing group and name of the line.")
                         .arg(expected, actual)});
        }
    }

    CliContext& m_context;
    bool m_createParties = false;
    bool m_dryRun = false;
    QString m_mode;
    Outcome* m_outcome = nullptr;
};

// "status" is created when stored, checked for a dry run that ended with Done, and stopped
// otherwise. "ID" stays null unless stored, even though a dry run made a declaration.
QJsonObject outcomeJson(const Outcome& outcome, bool dryRun)
{
    QJsonArray findings;
    for (const Finding& finding : outcome.findings)
        findings.append(QJsonObject{{QStringLiteral("level"), declaration::levelName(finding.level)},
                                    {QStringLiteral("line"), finding.line},
                                    {QStringLiteral("message"), finding.message}});
    QJsonObject object{{QStringLiteral("number"), outcome.number},
                       {QStringLiteral("reference"), outcome.reference},
                       {QStringLiteral("mode"), outcome.mode},
                       {QStringLiteral("status"), outcome.stored ? QStringLiteral("created")
                                                  : outcome.status == Done && dryRun ? QStringLiteral("checked")
                                                                                     : QStringLiteral("stopped")},
                       {QStringLiteral("exit"), outcome.status},
                       {QStringLiteral("ID"), outcome.stored ? QJsonValue(outcome.id) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("parties"), QJsonArray::fromStringList(outcome.parties)},
                       {QStringLiteral("findings"), findings}};
    return object;
}

// Uses the same three cases as outcomeJson, then prints the parties and findings indented.
void printOutcome(QTextStream& out, const Outcome& outcome, bool dryRun)
{
    out << "declaration " << outcome.number;
    if (!outcome.reference.isEmpty())
        out << " (" << outcome.reference << ')';
    if (outcome.stored)
        out << ": created " << outcome.mode << ' ' << outcome.id << '\n';
    else if (outcome.status == Done && dryRun)
        out << ": checked, not stored (dry run)\n";
    else
        out << ": stopped, nothing stored\n";
    for (const QString& party : outcome.parties)
        out << "  " << party << '\n';
    for (const Finding& finding : outcome.findings)
        out << "  " << declaration::findingText(finding) << '\n';
    out.flush();
}

} // namespace

// Reads the file, then creates each declaration in its own transaction and reports each one as it
// ends. The exit status is the highest status of any declaration.
int runImportDeclarations(CliContext& context)
{
    requireKnownOptions(context, "import declarations",
                        {QStringLiteral("format"), QStringLiteral("mode"), QStringLiteral("dry-run"),
                         QStringLiteral("create-parties")});
    const QStringList& words = context.args().words;
    if (words.size() != 1)
        throw UsageError(QStringLiteral("import declarations takes one FILE."));
    const bool dryRun = yesNoOption(context, QStringLiteral("dry-run"), false);
    const bool createParties = yesNoOption(context, QStringLiteral("create-parties"), false);
    std::optional<TransportMode> defaultMode;
    if (context.args().has(QStringLiteral("mode"))) {
        // --mode only serves documents with no "mode" of their own. A document's own mode wins.
        defaultMode = transportModeFromText(context.args().option(QStringLiteral("mode")).trimmed());
        if (!defaultMode)
            throw UsageError(QStringLiteral("--mode takes %1.").arg(transportModeChoices()));
    }
    // The format is judged from the file itself unless --format names json or csv.
    declaration::ImportFormat format = declaration::importFormatOfFile(words.front());
    if (context.args().has(QStringLiteral("format"))) {
        const QString given = context.args().option(QStringLiteral("format")).trimmed().toLower();
        if (given != QLatin1String("json") && given != QLatin1String("csv"))
            throw UsageError(QStringLiteral("--format takes json or csv."));
        format = given == QLatin1String("csv") ? declaration::ImportFormat::Csv : declaration::ImportFormat::Json;
    }
    context.user();
    QFile file(words.front());
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The file %1 cannot be read: %2").arg(words.front(), file.errorString()));
    const QByteArray bytes = file.readAll();
    const std::vector<declaration::ImportDocument> documents = format == declaration::ImportFormat::Csv
                                                                   ? declaration::readCsvDeclarations(bytes)
                                                                   : declaration::readJsonDeclarations(bytes);
    // A file that holds no declaration is an error for the whole import.
    if (documents.empty())
        throw RuleError(QStringLiteral("The file %1 holds no declaration.").arg(words.front()));

    // In JSON mode each outcome is added to one list named "declarations", which finish() closes.
    std::optional<JsonListWriter> json;
    if (context.args().json)
        json.emplace(context.out(), QStringLiteral("declarations"));
    // Because this is a maximum, one stopped declaration sets the exit status even if others were
    // stored.
    int highest = Done;
    DeclarationImport import(context, createParties, dryRun);
    for (const declaration::ImportDocument& document : documents) {
        Outcome outcome;
        outcome.number = document.number;
        outcome.reference = document.reference().trimmed();
        // Reader problems and mode problems are gathered first. Any one of them sets Usage, and no
        // command runs for that declaration.
        for (const QString& problem : document.problems)
            outcome.findings.push_back({FindingLevel::Error, 0, problem});
        const QString modeText = textOf(document.document.value(QStringLiteral("mode"))).trimmed();
        const std::optional<TransportMode> mode = modeText.isEmpty() ? defaultMode : transportModeFromText(modeText);
        if (mode)
            outcome.mode = transportModeFacts(*mode).commandName;
        else
            outcome.findings.push_back({FindingLevel::Error, 0,
                                        modeText.isEmpty()
                                            ? QStringLiteral("The declaration names no \"mode\" (%1), and no --mode is given.").arg(transportModeChoices())
                                            : QStringLiteral("\"mode\" is %1; it takes %2.").arg(modeText, transportModeChoices())});
        if (!outcome.findings.empty()) {
            outcome.status = Usage;
        } else {
            try {
                // One transaction per declaration. commit() is never called on a dry run, so
                // nothing is stored for it.
                data::Transaction transaction(context.dataModule().CustDB());
                import.create(document.document, *mode, outcome);
                if (!dryRun) {
                    transaction.commit();
                    outcome.stored = true;
                }
            } catch (const Stopped& stopped) {
                // Before throwing, stop() or create already recorded the findings.
                outcome.status = stopped.status;
            } catch (const Error& error) {
                // An Error thrown during a step becomes a finding of its own, with StoreFailure.
                outcome.findings.push_back({FindingLevel::Error, 0, error.message()});
                outcome.status = StoreFailure;
            }
        }
        highest = std::max(highest, outcome.status);
        if (json)
            json->add(outcomeJson(outcome, dryRun));
        else
            printOutcome(context.out(), outcome, dryRun);
    }
    if (json)
        json->finish();
    return highest;
}

} // namespace vantrel::cli
