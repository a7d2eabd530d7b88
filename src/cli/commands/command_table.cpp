#include "cli/commands/command.h"
#include "cli/commands/road_cli.h"
#include "cli/commands/search_command.h"

#include "core/base/errors.h"

#include <QRegularExpression>
#include <QStringList>

namespace vantrel::cli {

const std::vector<Command>& commandTable()
{
    static const std::vector<Command> table = {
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
        {QStringLiteral("dg search"), QStringLiteral("--mode air|ocean|road [--un DIGITS] [--psn TEXT]"),
         QStringLiteral("the UN number lookup: one row per entry and packing group"), true, &runDgSearch},
        {QStringLiteral("dg show"), QStringLiteral("--mode air|ocean|road --id ID [--pg PG]"),
         QStringLiteral("the packing instructions and special provisions of an entry, the names its table text offers "
                        "for printing (--psn) and, for ocean and road, its inhalation hazard wording"),
         true, &runDgShow},
        {QStringLiteral("search"),
         QStringLiteral("--mode air|ocean|road|all [--ref TEXT [--ref-to TEXT] [--ref-match range|contains|starts]] "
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
        {QStringLiteral("air print"),
         QStringLiteral("--dec ID (--pdf FILE | --printer NAME) [--only erf|tsca] [--declaration yes|no] [--erf yes|no] "
                        "[--tsca yes|no] [--copies N] [--erf-copies N] [--tsca-copies N] [--booking-copy yes|no] "
                        "[--hatching yes|no] [--date today|dec|cancel] [--emergency-contact TEXT] [--force yes|no --reason TEXT]"),
         QStringLiteral("print the shipper's documents of an air declaration; prints the PDF files written; "
                        "refused on an error of air check (not with --only) unless --force yes with --reason (a signer; kept in the history)"), true,
         &runAirPrint, false, true},
        {QStringLiteral("ocean new"),
         QStringLiteral("[--shipper COMPANY [--shipper-contact CONTACT]] [--consignee COMPANY [--consignee-contact "
                        "CONTACT]] [--booking .. --ref .. --add-ref-info .. --ships-name .. --voyage .. "
                        "--port-of-loading .. --port-of-discharge .. --packer-name .. --packer-company .. "
                        "--packer-place .. --packer-date YYYY-MM-DD --container-type .. --container-no .. --seal-no .. "
                        "--handling-info .. --cust-ref .. --vtl-number N --emergency-contact .. --emergency-registrant ..]"),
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
         QStringLiteral("--dec ID --line N [--qty TEXT] [--gross-weight T] [--net-quantity T] [--net-weight T] "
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
                        "[--missing-data yes|no] [--missing-signatory yes|no] [--signatory-mismatch yes|no] [--force yes|no --reason TEXT]"),
         QStringLiteral("print the multimodal dangerous goods form and its emergency response forms; prints the PDF files "
                        "written; refused on an error of ocean check (not with --only) unless --force yes with --reason (a signer; kept in the history)"),
         true, &runOceanPrint, false, true},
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
        {QStringLiteral("audit"), QStringLiteral("--dec ID [--mode air|ocean|road] [--json]"),
         QStringLiteral("the history of a declaration: who created, changed, signed, printed or deleted it, and when"),
         true, &runAudit},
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
                        "[--force yes|no --reason TEXT]"),
         QStringLiteral("print the bill of lading and its emergency response forms; prints the PDF files written; "
                        "refused on an error of road check (not with --only) unless --force yes with --reason (a signer; kept in the history)"),
         true, &runRoadPrint, false, true},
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
         QStringLiteral("--dec ID --mode air|ocean|road [--run separate|combined|overpacks] [--printer QUEUE | --png DIR]"),
         QStringLiteral("print a declaration's labels on the label printer (a CUPS queue; default: the domain setting "
                        "\"Label Printer\") or as PNG files; prints each label job"),
         true, &runLabelsPrint, false, true},
        {QStringLiteral("labels sheet"),
         QStringLiteral("(--text TEXT | --texts FILE | --dec ID --mode air|ocean|road [--overpacks yes|no]) --pdf FILE "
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
        {QStringLiteral("refdata build-db"), QStringLiteral("FILE [DIR]"),
         QStringLiteral("write a complete reference database file from a data folder (used when building)"), false,
         &runRefdataBuildDb},
    };
    return table;
}

QStringList yesNoOptions(const Command& command)
{
    static const QRegularExpression yesNo(QStringLiteral("--([a-z0-9-]+) yes\\|no\\b"));
    static const QRegularExpression reference(QStringLiteral("the options of ([a-z]+(?: [a-z-]+)?)"));
    QString synopsis = command.synopsis;
    const QRegularExpressionMatch other = reference.match(synopsis);
    if (other.hasMatch()) {
        int used = 0;
        if (const Command* named = findCommand(other.captured(1).split(QLatin1Char(' ')), used); named && named != &command)
            synopsis += QLatin1Char(' ') + named->synopsis;
    }
    QStringList names;
    for (const QRegularExpressionMatch& match : yesNo.globalMatch(synopsis))
        if (!names.contains(match.captured(1)))
            names << match.captured(1);
    return names;
}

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

const Command* findCommand(const QStringList& words, int& wordsUsed)
{
    const Command* best = nullptr;
    wordsUsed = 0;
    for (const Command& command : commandTable()) {
        const QStringList nameWords = command.name.split(QLatin1Char(' '));
        if (nameWords.size() > words.size() || nameWords.size() <= wordsUsed)
            continue;
        if (words.mid(0, nameWords.size()) == nameWords) {
            best = &command;
            wordsUsed = int(nameWords.size());
        }
    }
    return best;
}

} // namespace vantrel::cli
