/*
 * Builds the one command table of vantrel-cli and answers the questions asked of it. commandTable
 * assembles the shared commands, each registered mode's, audit and the archive's into a static
 * vector once. findCommand walks that vector for the longest name the leading words spell out.
 * yesNoOptions reads the "--NAME yes|no" patterns out of a command's synopsis and follows one "the
 * options of ..." reference through findCommand. The synopsis strings therefore serve both the
 * help text and the option checks, so rewording one can change which answers are refused.
 */
#include "cli/commands/command.h"
#include "cli/commands/road_cli.h"
#include "cli/commands/search_command.h"

#include "core/base/errors.h"
#include "core/base/transport_mode.h"

#include <QRegularExpression>
#include <QStringList>

namespace vantrel::cli {

// The vector is never changed after it is built, so the Command pointers findCommand returns stay
// valid for the whole run. Its order also settles ties: when two names of the same length match
// the same words, findCommand keeps the earlier entry.
const std::vector<Command>& commandTable()
{
    // A static local initialised by an immediately called lambda: C++ runs the lambda only once,
    // on the first call, even when threads call at the same time.
    static const std::vector<Command> table = [] {
        // Shared commands come first, so one of them wins a tie with a mode's command of equal
        // name length.
        std::vector<Command> all = sharedCommands();
        // Each mode's commands after those every mode shares, the history last.
        for (const Command& command : registeredModeCommands())
            all.push_back(command);
        // audit follows every registered mode's commands and precedes the archive's.
        all.push_back(auditCommand());
        // The archive's commands go last of all.
        for (const Command& command : archiveCommands())
            all.push_back(command);
        return all;
    }();
    return table;
}

// Returns a fresh vector on each call; commandTable takes one copy. Each entry is
// aggregate-initialised in Command's field order: name, synopsis, summary, needsLogon, run, then
// optionally userIsOwnOption and paints, which stay false when left off. Among these entries only
// init, refdata info and refdata build-db set needsLogon false. Only setting get and setting set
// take --user as their own option. Only fedex set, fedex print, labels print, labels sheet and
// batch set paints.
std::vector<Command> sharedCommands()
{
    // The synopsis text has effects beyond help. Each "--NAME yes|no" in it, such as company
    // delete's "--confirm yes|no", makes requireYesNoOptions refuse any other value. A bare
    // "--signing-password yes" or "--signing yes" with no "|no" gets no such check. The phrase
    // "the options of user add" in user set's synopsis is followed by yesNoOptions. Synopses that
    // splice in transportModeChoices() are assembled at run time, not kept as plain literals.
    return {
        {QStringLiteral("init"), {},
         QStringLiteral("create the databases under --data when missing, upgrade an older one"), false,
         &runInit},
        {QStringLiteral("whoami"), {},
         QStringLiteral("print the logon ID and the names of the permissions of its role"), true,
         &runWhoami},
        {QStringLiteral("setting get"), QStringLiteral("--domain|--user KEY"),
         QStringLiteral("print a domain setting or one of your own"), true, &runSettingGet, true},
        {QStringLiteral("setting set"), QStringLiteral("--domain|--user KEY VALUE"),
         QStringLiteral("store a domain setting (Full Access) or one of your own"), true, &runSettingSet, true},
        {QStringLiteral("company add"),
         QStringLiteral("--name NAME [--type shipper|consignee|supplier|billto] [--address1 .. --address2 .. "
                        "--city .. --region .. --country .. --postal-code .. --airport .. --contact-info .. --info ..]"),
         QStringLiteral("add a company with its first contact; prints its ID"), true, &runCompanyAdd},
        {QStringLiteral("company list"), QStringLiteral("[--type shippers|consignees|both]"),
         QStringLiteral("list the companies"), true, &runCompanyList},
        {QStringLiteral("company search"), QStringLiteral("TEXT [--type shippers|consignees|both]"),
         QStringLiteral("companies and contacts whose names hold TEXT"), true, &runCompanySearch},
        {QStringLiteral("company show"), QStringLiteral("--id ID"),
         QStringLiteral("a company with its contacts"), true, &runCompanyShow},
        {QStringLiteral("company delete"), QStringLiteral("--id ID --confirm yes|no"),
         QStringLiteral("delete a company and all its contacts"), true, &runCompanyDelete},
        {QStringLiteral("contact add"),
         QStringLiteral("--company ID --name NAME [--title .. --phone .. --mobile .. --fax .. --email ..]"),
         QStringLiteral("add a contact to a company; prints its ID"), true, &runContactAdd},
        {QStringLiteral("contact move"), QStringLiteral("--id ID --to COMPANY"),
         QStringLiteral("move a contact to another company"), true, &runContactMove},
        {QStringLiteral("contact delete"), QStringLiteral("--id ID"),
         QStringLiteral("delete a contact"), true, &runContactDelete},
        {QStringLiteral("refdata import"), QStringLiteral("DIR"),
         QStringLiteral("replace the reference data by a data folder's (Full Access)"), true, &runRefdataImport},
        {QStringLiteral("refdata info"), {},
         QStringLiteral("print the edition of the reference data and the rows of each table"), false, &runRefdataInfo},
        {QStringLiteral("refdata import-marine-pollutants"), QStringLiteral("FILE"),
         QStringLiteral("make a list of ID numbers (one column: UN3082 or 3082; header, blank lines and # comments "
                        "allowed) the marine pollutants of the reference data, in place of the list imported before; "
                        "UN3077 and UN3082 always are (Full Access)"),
         true, &runRefdataImportMarinePollutants},
        {QStringLiteral("dg search"), QStringLiteral("--mode ") + transportModeChoices() + QStringLiteral(" [--un DIGITS] [--psn TEXT]"),
         QStringLiteral("the UN number lookup: one row per entry and packing group"), true, &runDgSearch},
        {QStringLiteral("dg show"), QStringLiteral("--mode ") + transportModeChoices() + QStringLiteral(" --id ID [--pg PG]"),
         QStringLiteral("the packing instructions and special provisions of an entry, the names its table text offers "
                        "for printing (--psn) and, for ocean and road, its inhalation hazard wording"),
         true, &runDgShow},
        {QStringLiteral("search"),
         QStringLiteral("--mode ") + transportModeChoices() + QStringLiteral("|all [--ref TEXT [--ref-to TEXT] [--ref-match range|contains|starts]] "
                        "[--signed-from YYYY-MM-DD [--signed-to YYYY-MM-DD]] [--doc TEXT [--doc-to ..] [--doc-match ..]] "
                        "[--company TEXT [--company-to ..] [--company-match ..] [--company-in shipper|consignee|both]] "
                        "[--contact TEXT [--contact-to ..] [--contact-match ..] [--contact-in ..]]"),
         QStringLiteral("the declaration search hub: declarations of every mode, newest signature first, with their "
                        "lines (--doc needs a single mode; a company or contact range without --..-to runs to z)"),
         true, &runSearch},
        {QStringLiteral("backup export"), QStringLiteral("FILE"),
         QStringLiteral("write the customer data to a backup file (Full Access)"), true, &runBackupExport},
        {QStringLiteral("backup import"), QStringLiteral("FILE --confirm yes|no"),
         QStringLiteral("replace the customer data by a backup file's (Full Access)"), true, &runBackupImport},
        {QStringLiteral("fedex start"), QStringLiteral("--dec ID --form domestic|international [--mode air]"),
         QStringLiteral("fill the FedEx air waybill of an air declaration from its parties and references (made "
                        "the first time, refreshed after); prints its ID, the declaration's"),
         true, &runFedExStart},
        {QStringLiteral("fedex set"),
         QStringLiteral("--waybill ID [--field COLUMN --value TEXT [--line 1-6]] [--block-shipper-address yes|no] "
                        "[--currency-country NAME]"),
         QStringLiteral("set a field of a FedEx air waybill (a tick box: yes|no, clearing the others of its group; "
                        "--line: a commodity line), whether the sender prints, the country of the currency symbol; "
                        "a value too long for its box on the form, even at 5 pt in the form's font, is refused"),
         true, &runFedExSet, false, true},
        {QStringLiteral("fedex show"), QStringLiteral("--waybill ID"),
         QStringLiteral("a FedEx air waybill with its commodity lines (--json: by column)"), true, &runFedExShow},
        {QStringLiteral("fedex print"),
         QStringLiteral("--waybill ID (--pdf FILE [--outline yes|no] | --printer NAME) [--left-margin IN] "
                        "[--top-margin IN] [--font NAME] [--font-size 6-20] [--waybill-no TEXT] [--tsca yes|no] "
                        "[--tsca-printer NAME]"),
         QStringLiteral("print a FedEx air waybill onto its pre-printed form (a PDF shows the form's boxes faintly "
                        "unless --outline no), then the TSCA declaration; prints the PDF files written"),
         true, &runFedExPrint, false, true},
        {QStringLiteral("labels print"),
         QStringLiteral("--dec ID --mode ") + transportModeChoices() + QStringLiteral(" [--run separate|combined|overpacks] [--printer QUEUE | --png DIR]"),
         QStringLiteral("print a declaration's labels on the label printer (a CUPS queue; default: the domain setting "
                        "\"Label Printer\") or as PNG files; prints each label job"),
         true, &runLabelsPrint, false, true},
        {QStringLiteral("labels sheet"),
         QStringLiteral("(--text TEXT | --texts FILE | --dec ID --mode ") + transportModeChoices()
             + QStringLiteral(" [--overpacks yes|no]) --pdf FILE "
                        "[--layout 0-4|NAME] [--type combined|address|psn] [--count N] [--start K] [--font FAMILY] "
                        "[--font-size POINTS] [--shipper TEXT] [--consignee TEXT]"),
         QStringLiteral("shipping labels on sheets of label stock as a PDF file, a page per sheet, by your sheet "
                        "layouts (default: this workstation's layout, font and size; the layout's font sizes are those of 12 "
                        "points and scale with --font-size); --texts: a label per paragraph; "
                        "--count: the labels of each text (default: a declaration line's packages); --start: the "
                        "first free position on a partly used sheet; prints the sheets used"),
         true, &runLabelsSheet, false, true},
        {QStringLiteral("user list"), {},
         QStringLiteral("the users with their roles (Full Access)"), true, &runUserList},
        {QStringLiteral("user add"),
         QStringLiteral("LOGON --role ROLE [--full-name .. --department .. --address .. --telephone .. --comments .. "
                        "--signatory-name .. --signatory-title .. --signatory-location .. --report-file .. "
                        "--emergency-contact ..] [--signing-password yes]"),
         QStringLiteral("add a user (Full Access); the logon password from VANTREL_NEW_PASSWORD or the next line of "
                        "standard input, a signing password from VANTREL_NEW_SIGNING_PASSWORD or the line after. The "
                        "user replaces a logon password set by somebody else at the first logon (user passwd)"),
         true, &runUserAdd},
        {QStringLiteral("user set"),
         QStringLiteral("LOGON [--logon NEWID] [--role ROLE] [the options of user add] [--password yes] "
                        "[--signing-password yes]"),
         QStringLiteral("change a user (Full Access); --password yes and --signing-password yes read new passwords "
                        "as user add does"),
         true, &runUserSet},
        {QStringLiteral("user passwd"), QStringLiteral("[--signing yes]"),
         QStringLiteral("change your own logon password (or with --signing yes your signing password, the current one "
                        "from VANTREL_SIGNING_PASSWORD); the new one from VANTREL_NEW_PASSWORD or the next line of "
                        "standard input. The only command a user who must change the password may run. A new password has at "
                        "least the installation's shortest length (domain setting \"Minimum Password Length\", 12 "
                        "unless set, never below 8) and is not the logon ID, a common password or a run such as "
                        "\"1234\""),
         true, &runUserPasswd},
        {QStringLiteral("user delete"), QStringLiteral("LOGON --confirm yes|no"),
         QStringLiteral("delete a user and the user's settings (Full Access)"), true, &runUserDelete},
        {QStringLiteral("role list"), {},
         QStringLiteral("the roles with the permissions granted to them (Full Access)"), true, &runRoleList},
        {QStringLiteral("role add"), QStringLiteral("NAME [--description TEXT]"),
         QStringLiteral("add a role without permissions; prints its ID (Full Access)"), true, &runRoleAdd},
        {QStringLiteral("role delete"), QStringLiteral("ROLE"),
         QStringLiteral("delete a role that no user has, with its permissions (Full Access)"), true, &runRoleDelete},
        {QStringLiteral("role grant"), QStringLiteral("ROLE PERMISSION..."),
         QStringLiteral("grant permissions (names as role list shows them) to a role (Full Access)"), true,
         &runRoleGrant},
        {QStringLiteral("role revoke"), QStringLiteral("ROLE PERMISSION..."),
         QStringLiteral("withdraw permissions from a role (Full Access)"), true, &runRoleRevoke},
        {QStringLiteral("batch"), QStringLiteral("[--stop-on-error yes|no]"),
         QStringLiteral("log on once, then run one command a line from standard input (quoted as a shell quotes; "
                        "empty lines and lines starting with # skipped), each followed by the line \"exit N\" with "
                        "its exit status (--json: one JSON document a line); ends with the highest status"),
         true, &runBatch, false, true},
        {QStringLiteral("import declarations"),
         QStringLiteral("FILE [--format json|csv] [--mode ") + transportModeChoices() + QStringLiteral("] [--dry-run yes|no] "
                        "[--create-parties yes|no]"),
         QStringLiteral("create declarations from an order system's file (JSON: one document a declaration; CSV: "
                        "one row a goods line), each checked as before printing and stored whole or not at all; "
                        "reports the ID made or the findings that stopped it, declaration by declaration; parties found in "
                        "the register by name and address, or added with --create-parties yes; ends with the highest "
                        "status of its declarations"),
         true, &runImportDeclarations},
        {QStringLiteral("refdata build-db"), QStringLiteral("FILE [DIR]"),
         QStringLiteral("write a complete reference database file from a data folder (used when building)"), false,
         &runRefdataBuildDb},
    };
}

// Kept apart from sharedCommands so commandTable can place it after the mode commands. It needs a
// logon, and its last two fields keep their false defaults, so a --user written after audit is
// taken as the logon.
Command auditCommand()
{
    return {QStringLiteral("audit"), QStringLiteral("--dec ID [--mode ") + transportModeChoices() + QStringLiteral("] [--json]"),
         QStringLiteral("the history of a declaration: who created, changed, signed, printed or deleted it, and when"),
         true, &runAudit};
}

// Example: company delete's "--id ID --confirm yes|no" yields ["confirm"]. fedex print's synopsis
// yields ["outline", "tsca"]. user set adds user add's synopsis, which has no "yes|no" pattern, so
// it yields an empty list.
QStringList yesNoOptions(const Command& command)
{
    // The name part allows lowercase letters, digits and hyphens, and the bar is literal. The word
    // boundary after "no" keeps something like "yes|none" from counting.
    static const QRegularExpression yesNo(QStringLiteral("--([a-z0-9-]+) yes\\|no\\b"));
    // Captures one word and optionally a second one, hyphens allowed, such as "user add". An extra
    // captured word that is not part of a name is harmless, because findCommand matches only a
    // name's leading words. For example "batch and" still finds batch.
    static const QRegularExpression reference(QStringLiteral("the options of ([a-z]+(?: [a-z-]+)?)"));
    QString synopsis = command.synopsis;
    // Only the first reference is followed, and only one level deep: a reference inside the
    // appended synopsis is never searched for.
    const QRegularExpressionMatch other = reference.match(synopsis);
    if (other.hasMatch()) {
        int used = 0;
        // The address check keeps a command that names itself from doubling its own synopsis. The
        // space keeps the two texts from running together at the join.
        if (const Command* named = findCommand(other.captured(1).split(QLatin1Char(' ')), used); named && named != &command)
            synopsis += QLatin1Char(' ') + named->synopsis;
    }
    // A name found in both the command's own synopsis and the referenced one is listed once, in
    // the order it was first seen.
    QStringList names;
    for (const QRegularExpressionMatch& match : yesNo.globalMatch(synopsis))
        if (!names.contains(match.captured(1)))
            names << match.captured(1);
    return names;
}

// Only options that were given are checked; an absent one is left to the command's default. The
// value is trimmed and lowercased first, so " Yes " passes. "y", "true" or an empty value throws
// UsageError naming the option.
void requireYesNoOptions(const Command& command, const QMap<QString, QString>& options)
{
    for (const QString& name : yesNoOptions(command)) {
        if (!options.contains(name))
            continue;
        const QString value = options.value(name).trimmed().toLower();
        if (value != QLatin1String("yes") && value != QLatin1String("no"))
            throw UsageError(QStringLiteral("--%1 takes yes or no.").arg(name));
    }
}

// A command is skipped when its name has more words than were given, or no more words than the
// best match so far. So the longest match is kept, and on a tie the earlier table entry wins.
// Words compare exactly and case-sensitively. Example: ["user", "add", "bob"] finds "user add"
// with wordsUsed 2. ["company"] alone finds nothing, since every company name has two words, and
// gives nullptr with wordsUsed 0.
const Command* findCommand(const QStringList& words, int& wordsUsed)
{
    const Command* best = nullptr;
    // Reset first, so a failed lookup reports 0; while the loop runs it also holds the length of
    // the best match.
    wordsUsed = 0;
    for (const Command& command : commandTable()) {
        // Names split on single spaces only, so "refdata import-marine-pollutants" is two words,
        // the hyphens part of the second.
        const QStringList nameWords = command.name.split(QLatin1Char(' '));
        if (nameWords.size() > words.size() || nameWords.size() <= wordsUsed)
            continue;
        // Compares the first nameWords.size() given words with the name word by word. Later words
        // are left for the command.
        if (words.mid(0, nameWords.size()) == nameWords) {
            best = &command;
            wordsUsed = int(nameWords.size());
        }
    }
    // nullptr when no name matches, including an empty word list.
    return best;
}

} // namespace vantrel::cli
