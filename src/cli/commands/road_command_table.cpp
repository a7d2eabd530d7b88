/*
 * Lists the road commands for the program's command list: each entry gives the command's words,
 * its usage text, its description, a flag that is true in every entry, and the function that runs
 * it. Only road print carries two further values, false and true. registeredModeCommands moves
 * these entries in after the air and ocean ones and keeps their order. The usage and description
 * strings are text for the user; each runner checks the options it accepts itself, not this table.
 */
#include "cli/commands/road_command_table.h"
#include "cli/commands/road_cli.h"

namespace vantrel::cli {

// A new vector is built on every call and returned by value, and registeredModeCommands relies on
// this when it moves each entry out of the temporary. It holds seventeen entries, from road new to
// road print; the search and check runners are declared in road_cli.h beside the shared road
// helpers.
std::vector<Command> roadCommands()
{
    // The usage of road new lists the same 26 options that road new accepts through
    // kRoadHeaderOptions in road_command.cpp, and road edit adds only --dec, so an option added to
    // one list and not the other puts the help and the check out of step. In the same way road
    // delete and delete-lines name --confirm, and road show, sign and clone take only --dec,
    // matching the lists their runners pass to requireRoadOptions.
    return {
        {QStringLiteral("road new"),
         QStringLiteral("[--shipper COMPANY [--shipper-contact CONTACT]] [--consignee COMPANY [--consignee-contact CONTACT]] "
                        "[--bill-of-lading .. --ref .. --add-ref-info .. --ship-date YYYY-MM-DD --carrier .. "
                        "--emergency-contact .. --emergency-registrant .. --placarded yes|no --placards-affixed yes|no --placard-types .. "
                        "--er-info none|guide|form|msds --declared-value .. --declared-value-per .. --freight-charges .. "
                        "--total-charges .. --freight-cod yes|no --cod prepaid|collect --remit-cod-to .. "
                        "--remit-cod-address .. --cod-fee .. --cust-ref .. --vtl-number N]"),
         QStringLiteral("start and save a road declaration (bill of lading); prints its ID"), true, &runRoadNew},
        {QStringLiteral("road edit"), QStringLiteral("--dec ID [the options of road new]"),
         QStringLiteral("change the parties, references, carrier, placards or charges of a road declaration"), true,
         &runRoadEdit},
        {QStringLiteral("road show"), QStringLiteral("--dec ID"),
         QStringLiteral("a road declaration with its lines (--json too)"), true, &runRoadShow},
        {QStringLiteral("road search"),
         QStringLiteral("[--field NAME] --text TEXT [--field1..4 NAME --text1..4 TEXT] [--match any|start|entire] "
                        "[--join and|or] [--date YYYY-MM-DD [--when on|before|after]] [--all]"),
         QStringLiteral("stored road declarations by bill of lading, references, PSN, UN number, class, parties or "
                        "shipping date, newest first, with their lines under --json"),
         true, &runRoadSearch},
        {QStringLiteral("road add-dg"),
         QStringLiteral("--dec ID (--dg ID | --un NUMBER) [--pg PG] [--technical-name TEXT] [--flash-point NUMBER] "
                        "[--marine-pollutant yes|no] [--psn TEXT]"),
         QStringLiteral("add a dangerous good of the road list (49 CFR) as a line with its description; prints its sort order "
                        "(--marine-pollutant: the shipper's answer, else yes for a listed entry; UN3077 and UN3082 always are; "
                        "--psn: the name to print where the table text offers several or holds descriptive text)"),
         true, &runRoadAddDg},
        {QStringLiteral("road add-line"), QStringLiteral("--dec ID [--description TEXT]"),
         QStringLiteral("add a line of goods that are not dangerous goods; prints its sort order"), true, &runRoadAddLine},
        {QStringLiteral("road set-line"),
         QStringLiteral("--dec ID --line N [--units .. --description .. --flash-point .. --total-qty .. --weight .. --rate .. "
                        "--charges .. --ltd-qty yes|no --rq yes|no --marine-pollutant yes|no --state liquid|solid --psn ..]"),
         QStringLiteral("change a line of a road declaration (Ltd. Qty. and RQ marks its description; --psn composes it "
                        "anew with the name chosen from the table text; the numbers of the "
                        "flash point, units, total quantity and weight must be ones that can exist; --state answers "
                        "whether a line its entry does not say it of is a liquid or a solid)"),
         true,
         &runRoadSetLine},
        {QStringLiteral("road sign"), QStringLiteral("--dec ID"),
         QStringLiteral("sign a road declaration as the logged-on user; prints the signatory"), true, &runRoadSign},
        {QStringLiteral("road unsign"), QStringLiteral("--dec ID"),
         QStringLiteral("take the signature off a road declaration (signing officers); prints its ID"), true,
         &runRoadUnsign},
        {QStringLiteral("road clone"), QStringLiteral("--dec ID"),
         QStringLiteral("copy a road declaration with its parties and lines only; prints the copy's ID"), true, &runRoadClone},
        {QStringLiteral("road delete"), QStringLiteral("--dec ID --confirm yes|no"),
         QStringLiteral("delete a road declaration with its lines"), true, &runRoadDelete},
        {QStringLiteral("road delete-lines"), QStringLiteral("--dec ID --lines N[,N...] --confirm yes|no"),
         QStringLiteral("delete lines of a road declaration"), true, &runRoadDeleteLines},
        {QStringLiteral("road totals"), QStringLiteral("--dec ID"),
         QStringLiteral("the package count and gross weight the bill of lading prints, read from the lines"), true,
         &runRoadTotals},
        {QStringLiteral("road placards"), QStringLiteral("--dec ID [--freight-container yes|no]"),
         QStringLiteral("the placards the lines call for (49 CFR 172.504, 172.505), each with the paragraph that decided "
                        "it, with the DANGEROUS option (--json too); --freight-container answers whether 1.5D and 1.2D "
                        "explosives travel in one freight container (177.848(i))"),
         true, &runRoadPlacards},
        {QStringLiteral("road labels"), QStringLiteral("--dec ID"),
         QStringLiteral("the label texts of the lines of dangerous goods (--json too)"), true, &runRoadLabels},
        {QStringLiteral("road check"), QStringLiteral("--dec ID"),
         QStringLiteral("what the bill of lading lacks before printing (error: no emergency number, an n.o.s. without "
                        "its technical name, a line without quantity, a limited quantity not allowed, lines that may "
                        "not ride together) or should be looked at (warning: lines only to be separated, placards "
                        "not offered, the signature), one a line; exit 1 on an error"),
         true, &runRoadCheck},
        {QStringLiteral("road print"),
         QStringLiteral("--dec ID (--pdf FILE | --printer NAME) [--only erf] [--declaration yes|no] [--erf yes|no] "
                        "[--copies N] [--erf-copies N] [--total-packages N] [--total-weight TEXT] [--date today|dec|cancel] "
                        "[--force yes|no --reason TEXT] [--values-not-printed yes|no]"),
         QStringLiteral("print the bill of lading and its emergency response forms; prints the PDF files written; "
                        "refused on an error of road check (not with --only) unless --force yes with --reason (a signer; kept in the history)"),
         true, &runRoadPrint, false, true},
    };
}

} // namespace vantrel::cli
