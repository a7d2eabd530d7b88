/*
 * Builds the table of air commands for vantrel-cli. Each entry pairs the command's words with a
 * usage line, a one-line description, a flag and the run function that carries it out. The run
 * functions live in the air command files; this table only names them. Usage lines use square
 * brackets for optional parts, parentheses with | for alternatives and N[,N...] for a
 * comma-separated list.
 */
#include "cli/commands/air_command_table.h"

namespace vantrel::cli {

// Returns a new vector on each call, with the entries in the order written below. The table holds
// no state of its own.
std::vector<Command> airCommands()
{
    // Each Command is brace-initialised as name, usage, description, a bool and the run function;
    // air print adds two further bools, false and true. Keep each usage line in step with the
    // options its runner accepts. For example, air overpack close lists --dec, --group,
    // --overpacks, --start, --multiple, --total-net, --desc, --net-qty, --unit and --overlap, the
    // same set that groupOptions builds for an overpack Close. air delete-lines lists --dec,
    // --lines and --confirm, matching runAirDeleteLines.
    return {
        {QStringLiteral("air new"),
         QStringLiteral("[--shipper COMPANY [--shipper-contact CONTACT]] [--consignee COMPANY [--consignee-contact "
                        "CONTACT]] [--waybill .. --ref .. --add-ref-info .. --departure .. --destination .. "
                        "--handling-info .. --cust-ref .. --vtl-number N --emergency-contact .. --emergency-registrant ..]"),
         QStringLiteral("start and save an air declaration; prints its ID"), true, &runAirNew},
        {QStringLiteral("air edit"), QStringLiteral("--dec ID [the options of air new]"),
         QStringLiteral("change the parties or reference fields of an air declaration"), true, &runAirEdit},
        {QStringLiteral("air show"), QStringLiteral("--dec ID"),
         QStringLiteral("an air declaration with its lines"), true, &runAirShow},
        {QStringLiteral("air search"),
         QStringLiteral("[--field F --text T | --field1..4 F --text1..4 T] [--match any|start|entire] [--join and|or] "
                        "[--date YYYY-MM-DD [--when on|before|after]] | --all"),
         QStringLiteral("find stored air declarations, newest change first"), true, &runAirSearch},
        {QStringLiteral("air add-dg"),
         QStringLiteral("--dec ID (--dg ID | --un NUMBER) [--pg PG] [--technical-name TEXT] [--psn TEXT]"),
         QStringLiteral("add a dangerous good of the reference data as a line; prints its sort order (--psn: the "
                        "name to print where the table text offers several or holds descriptive text)"),
         true,
         &runAirAddDg},
        {QStringLiteral("air pack"),
         QStringLiteral("--dec ID --line N --type ltd|pax|cao ([--inner ID --inners N] --outer ID | --single ID) "
                        "--qty Q [--packages P] [--unit U] [--rounding 1-7] [--a51 yes|no] | --free-form TEXT --total Q [--unit U] "
                        "[--packages P]; [--packing-instruction PI] (the air packing instruction from the manual, where "
                        "the data gives none); --type ltd --packing-instruction Y... --limit \"1 L\" sets the limited "
                        "quantity from the manual where the data gives none; a line of a group: [--apio N] "
                        "[--overpack N] (the line's open group; a package's line takes --inner, --inners and --qty only)"),
         QStringLiteral("close the quantity and type of packing of a line; prints the text"), true, &runAirPack},
        {QStringLiteral("air sign"), QStringLiteral("--dec ID"),
         QStringLiteral("sign an air declaration as the logged-on signing officer"), true, &runAirSign},
        {QStringLiteral("air unsign"), QStringLiteral("--dec ID"),
         QStringLiteral("take the signature off an air declaration (signing officers); prints its ID"), true,
         &runAirUnsign},
        {QStringLiteral("air clone"), QStringLiteral("--dec ID"),
         QStringLiteral("copy an air declaration without its reference and signature fields; prints the copy's ID"),
         true, &runAirClone},
        {QStringLiteral("air delete"), QStringLiteral("--dec ID --confirm yes|no"),
         QStringLiteral("delete an air declaration with its lines"), true, &runAirDelete},
        {QStringLiteral("air delete-lines"), QStringLiteral("--dec ID --lines N[,N...] --confirm yes|no"),
         QStringLiteral("delete lines; the rest of their all-packed-in-one or overpack is released"), true,
         &runAirDeleteLines},
        {QStringLiteral("air apio new"),
         QStringLiteral("--dec ID --lines N[,N...] [--overpack N] [--open-overpack yes|no]"),
         QStringLiteral("put lines in no package into a new all packed in one; prints its number"), true,
         &runAirApioNew},
        {QStringLiteral("air apio add"),
         QStringLiteral("--dec ID --group N --lines N[,N...] [--overpack N] [--continue yes|no]"),
         QStringLiteral("add lines to all packed in one N; prints the lines changed"), true, &runAirApioAdd},
        {QStringLiteral("air apio remove"), QStringLiteral("--dec ID --group N --lines N[,N...]"),
         QStringLiteral("take lines out of all packed in one N; prints the lines changed"), true, &runAirApioRemove},
        {QStringLiteral("air apio open"),
         QStringLiteral("--dec ID (--group N | --lines N[,N...]) [--overpack N] [--open-overpack yes|no]"),
         QStringLiteral("open a closed all packed in one: its lines show their own quantities again"), true,
         &runAirApioOpen},
        {QStringLiteral("air apio close"), QStringLiteral("--dec ID --group N --outer TEXT [--packages N]"),
         QStringLiteral("check and close all packed in one N with its outer packaging; prints the lines changed"),
         true, &runAirApioClose},
        {QStringLiteral("air apio clear"), QStringLiteral("--dec ID --group N"),
         QStringLiteral("release every line of all packed in one N"), true, &runAirApioClear},
        {QStringLiteral("air overpack new"), QStringLiteral("--dec ID --lines N[,N...]"),
         QStringLiteral("put lines (a package's with its whole package) into a new overpack; prints its number"),
         true, &runAirOverpackNew},
        {QStringLiteral("air overpack add"), QStringLiteral("--dec ID --group N --lines N[,N...]"),
         QStringLiteral("add lines to overpack N; prints the lines changed"), true, &runAirOverpackAdd},
        {QStringLiteral("air overpack remove"), QStringLiteral("--dec ID --group N --lines N[,N...]"),
         QStringLiteral("take lines out of overpack N; prints the lines changed"), true, &runAirOverpackRemove},
        {QStringLiteral("air overpack open"), QStringLiteral("--dec ID (--group N | --lines N)"),
         QStringLiteral("open a closed overpack: its description comes off its last line"), true,
         &runAirOverpackOpen},
        {QStringLiteral("air overpack close"),
         QStringLiteral("--dec ID --group N --overpacks N [--start S] [--multiple yes|no] [--total-net yes|no] "
                        "[--desc TEXT] [--net-qty Q --unit U] [--overlap yes|no]"),
         QStringLiteral("check overpack N and store its description and marks; prints the lines changed"), true,
         &runAirOverpackClose},
        {QStringLiteral("air overpack clear"), QStringLiteral("--dec ID --group N"),
         QStringLiteral("release every line of overpack N and delete its marks"), true, &runAirOverpackClear},
        {QStringLiteral("air labels"), QStringLiteral("--dec ID [--manual yes|no] [--overpacks yes|no]"),
         QStringLiteral("the label texts of an air declaration with their properties, as label printing gets them"),
         true, &runAirLabels},
        {QStringLiteral("air check"), QStringLiteral("--dec ID"),
         QStringLiteral("what an acceptance clerk would reject (error) or query (warning), one a line; "
                        "\"no findings\" on standard error when none; exit 1 on an error"),
         true, &runAirCheck},
        {QStringLiteral("air export"), QStringLiteral("--dec ID [--format one-record] [--out FILE]"),
         QStringLiteral("write a signed air declaration as a ONE Record JSON-LD document (to standard output "
                        "without --out)"),
         true, &runAirExport},
        {QStringLiteral("air import"), QStringLiteral("FILE"),
         QStringLiteral("read a ONE Record JSON-LD air declaration into a new unsigned declaration through the "
                        "checks of a typed one; all or nothing; prints its ID"),
         true, &runAirImport},
        {QStringLiteral("air print"),
         QStringLiteral("--dec ID (--pdf FILE | --printer NAME) [--only erf|tsca] [--declaration yes|no] [--erf yes|no] "
                        "[--tsca yes|no] [--copies N] [--erf-copies N] [--tsca-copies N] [--booking-copy yes|no] "
                        "[--hatching yes|no] [--date today|dec|cancel] [--emergency-contact TEXT] [--force yes|no --reason TEXT] [--values-not-printed yes|no]"),
         QStringLiteral("print the shipper's documents of an air declaration; prints the PDF files written; "
                        "refused on an error of air check (not with --only) unless --force yes with --reason (a signer; kept in the history)"), true,
         &runAirPrint, false, true},
    };
}

} // namespace vantrel::cli
