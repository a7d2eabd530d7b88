/*
 * Lists the ocean commands as Command entries. Each entry pairs a two-word command name with its
 * usage synopsis, a one-line help text and the handler that runs it. The synopses repeat by hand
 * the option names each handler accepts, so an option added to a handler's accepted list must be
 * added to its synopsis here too, and the other way round. The help texts also state what each
 * command prints and how it exits, which the handlers are expected to match.
 */
#include "cli/commands/ocean_command_table.h"

namespace vantrel::cli {

// A new vector is built on every call, with the entries in the order written. Each entry gives the
// name, the synopsis, the help text, the value true and the handler's address, in that order. Only
// ocean print passes two more values, false and true; the other entries leave those members at
// their defaults.
std::vector<Command> oceanCommands()
{
    // The synopsis of ocean new names the same options, in the same order, as kOceanHeaderOptions,
    // showing the two dates as YYYY-MM-DD and vtl-number as N. The synopsis of ocean edit points
    // to that list with --dec added, as requireOceanOptions does. ocean segregation and ocean
    // check take --corrosive in the LINE=base|acid form that corrosiveAnswersOption parses, with
    // lines named by sort order. ocean delete and delete-lines list --confirm, and delete-lines
    // lists --lines, matching the extra options their handlers allow.
    return {
        {QStringLiteral("ocean new"),
         QStringLiteral("[--shipper COMPANY [--shipper-contact CONTACT]] [--consignee COMPANY [--consignee-contact "
                        "CONTACT]] [--booking .. --ref .. --add-ref-info .. --ships-name .. --voyage .. "
                        "--port-of-loading .. --port-of-discharge .. --packer-name .. --packer-company .. "
                        "--packer-place .. --packer-date YYYY-MM-DD --container-type .. --container-no .. --seal-no .. "
                        "--handling-info .. --cust-ref .. --vtl-number N --emergency-contact .. --emergency-registrant .. "
                        "--forwarder-ref .. --carrier .. --sailing-date YYYY-MM-DD --destination .. --shipping-marks .. "
                        "--tare-mass .. --total-gross-mass .. --haulier .. --vehicle-reg ..]"),
         QStringLiteral("start and save an ocean declaration; prints its ID"), true, &runOceanNew},
        {QStringLiteral("ocean edit"), QStringLiteral("--dec ID [the options of ocean new]"),
         QStringLiteral("change the parties, reference, voyage or packing fields of an ocean declaration"), true,
         &runOceanEdit},
        {QStringLiteral("ocean show"), QStringLiteral("--dec ID"),
         QStringLiteral("an ocean declaration with its lines, their PSN (TN), LTD QTY and printed description"), true,
         &runOceanShow},
        {QStringLiteral("ocean add-dg"),
         QStringLiteral("--dec ID (--dg ID | --un NUMBER) [--pg PG] [--technical-name TEXT] [--flash-point NUMBER] "
                        "[--marine-pollutant yes|no] [--pollutant-component TEXT] [--sp76-authorization TEXT] "
                        "[--corrosive base|acid] [--psn TEXT]"),
         QStringLiteral("add a dangerous good of the ocean list as a line; prints its sort order (--marine-pollutant: "
                        "the shipper's answer, else the entry's; UN3077 and UN3082 always are; --psn: the name to print "
                        "where the table text offers several or holds descriptive text)"),
         true, &runOceanAddDg},
        {QStringLiteral("ocean add-empty"), QStringLiteral("--dec ID [--before N]"),
         QStringLiteral("append an empty line to be typed in, or insert it in the place of line N (the lines from N "
                        "on move down); prints its sort order"),
         true, &runOceanAddEmpty},
        {QStringLiteral("ocean set-line"),
         QStringLiteral("--dec ID --line N [--qty TEXT] [--gross-weight T] [--net-quantity T] [--net-weight T] [--cube T] "
                        "[--flash-point NUMBER] [--technical-name T] [--user-detail T] [--sp76-authorization T] "
                        "[--ltd-qty yes|no] [--marine-pollutant yes|no] [--un NUMBER --psn NAME --class C --pg PG]"),
         QStringLiteral("change the typed fields of a line (an empty value clears one); --psn chooses the name a line "
                        "made from an entry prints from its table text; --un, --psn, --class and --pg "
                        "type the goods of an empty row (ocean add-empty); weights and flash points must be numbers "
                        "that can exist"),
         true, &runOceanSetLine},
        {QStringLiteral("ocean search"),
         QStringLiteral("[--field NAME] --text TEXT [--field1..4 NAME --text1..4 TEXT] [--match any|start|entire] "
                        "[--join and|or] [--date YYYY-MM-DD [--when on|before|after]] [--all]"),
         QStringLiteral("stored ocean declarations by booking no., references, PSN, UN number, class, signer, parties "
                        "or signing date, newest first, with their lines under --json"),
         true, &runOceanSearch},
        {QStringLiteral("ocean sign"), QStringLiteral("--dec ID [--company TEXT]"),
         QStringLiteral("sign an ocean declaration as the logged-on signing officer; --company names the signatory's "
                        "company where the installation has none"),
         true, &runOceanSign},
        {QStringLiteral("ocean unsign"), QStringLiteral("--dec ID"),
         QStringLiteral("take the signature off an ocean declaration (signing officers); prints its ID"), true,
         &runOceanUnsign},
        {QStringLiteral("ocean pack"),
         QStringLiteral("--dec ID --line N --packages N (--outer NAME | --single NAME) [--inner NAME]"),
         QStringLiteral("set a line's quantity and type of packing from the packagings of its packing instruction "
                        "(without --packages: list them)"),
         true, &runOceanPack},
        {QStringLiteral("ocean segregation"), QStringLiteral("--dec ID [--corrosive LINE=base|acid[,...]]"),
         QStringLiteral("the pairs of lines to be segregated on board, as the window lists them; \"no segregation "
                        "issues\" on standard error when none; exit 0 either way"),
         true, &runOceanSegregation},
        {QStringLiteral("ocean check"), QStringLiteral("--dec ID [--corrosive LINE=base|acid[,...]]"),
         QStringLiteral("what the declaration lacks before printing (error) or should be looked at (warning, the "
                        "segregation issues among them), one a line; exit 1 on an error"),
         true, &runOceanCheck},
        {QStringLiteral("ocean clone"), QStringLiteral("--dec ID"),
         QStringLiteral("copy an ocean declaration without its reference and signature fields; prints the copy's ID"),
         true, &runOceanClone},
        {QStringLiteral("ocean delete"), QStringLiteral("--dec ID --confirm yes|no"),
         QStringLiteral("delete an ocean declaration with its lines"), true, &runOceanDelete},
        {QStringLiteral("ocean delete-lines"), QStringLiteral("--dec ID --lines N[,N...] --confirm yes|no"),
         QStringLiteral("delete lines of an ocean declaration"), true, &runOceanDeleteLines},
        {QStringLiteral("ocean labels"), QStringLiteral("--dec ID"),
         QStringLiteral("the label texts of the lines with their label counts (--json too)"), true, &runOceanLabels},
        {QStringLiteral("ocean print"),
         QStringLiteral("--dec ID (--pdf FILE | --printer NAME) [--only erf] [--declaration yes|no] [--erf yes|no] [--copies N] "
                        "[--erf-copies N] [--booking-copy yes|no] [--hatching yes|no] [--date today|dec|cancel] "
                        "[--missing-data yes|no] [--missing-signatory yes|no] [--signatory-mismatch yes|no] [--force yes|no --reason TEXT] [--values-not-printed yes|no]"),
         QStringLiteral("print the multimodal dangerous goods form and its emergency response forms; prints the PDF files "
                        "written; refused on an error of ocean check (not with --only) unless --force yes with --reason (a signer; kept in the history)"),
         true, &runOceanPrint, false, true},
    };
}

} // namespace vantrel::cli
