#pragma once
// One entry per command of vantrel-cli. Each subsystem adds its commands to
// the table in command_table.cpp.

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::cli {

class CliContext;

struct Command {
    QString name;        // "init", "whoami", "company add", ...
    QString synopsis;    // options after the name
    QString summary;     // one line for --help
    bool needsLogon;
    int (*run)(CliContext& context);
    bool userIsOwnOption = false; // "--user" after the command is the command's own option
    bool paints = false;          // paints documents: runs as a GUI application without a screen
};

// Every command: those every mode shares, each registered mode's
// (registeredModeCommands), then "audit".
const std::vector<Command>& commandTable();
std::vector<Command> sharedCommands();
Command auditCommand();
// The shipper's archive of printed copies (archive_command.cpp).
std::vector<Command> archiveCommands();
// The commands of the registered modes (cli/commands/registered_mode_commands.cpp).
std::vector<Command> registeredModeCommands();

// The command named by the leading words of the arguments, or nullptr.
// wordsUsed receives the number of words its name takes.
const Command* findCommand(const QStringList& words, int& wordsUsed);

// The options the command's synopsis gives as "--NAME yes|no" (with those of
// the command it refers to as "the options of ..."). Each one given must be
// yes or no, whether or not its question comes up: UsageError naming it.
QStringList yesNoOptions(const Command& command);
void requireYesNoOptions(const Command& command, const QMap<QString, QString>& options);

int runInit(CliContext& context);
int runBatch(CliContext& context);
int runImportDeclarations(CliContext& context);
int runWhoami(CliContext& context);
int runCompanyAdd(CliContext& context);
int runCompanyList(CliContext& context);
int runCompanySearch(CliContext& context);
int runCompanyShow(CliContext& context);
int runCompanyDelete(CliContext& context);
int runContactAdd(CliContext& context);
int runContactMove(CliContext& context);
int runContactDelete(CliContext& context);
int runBackupExport(CliContext& context);
int runBackupImport(CliContext& context);
int runSettingGet(CliContext& context);
int runSettingSet(CliContext& context);
int runRefdataImport(CliContext& context);
int runRefdataInfo(CliContext& context);
int runRefdataBuildDb(CliContext& context);
int runRefdataImportMarinePollutants(CliContext& context);
int runDgSearch(CliContext& context);
int runDgShow(CliContext& context);
int runAirNew(CliContext& context);
int runAirEdit(CliContext& context);
int runAirShow(CliContext& context);
int runAirSign(CliContext& context);
int runAirExport(CliContext& context);
int runAirImport(CliContext& context);
int runAirUnsign(CliContext& context);
int runAirAddDg(CliContext& context);
int runAirSearch(CliContext& context);
int runAirPack(CliContext& context);
int runAirClone(CliContext& context);
int runAirDelete(CliContext& context);
int runAirDeleteLines(CliContext& context);
int runAirApioNew(CliContext& context);
int runAirApioAdd(CliContext& context);
int runAirApioRemove(CliContext& context);
int runAirApioOpen(CliContext& context);
int runAirApioClose(CliContext& context);
int runAirApioClear(CliContext& context);
int runAirOverpackNew(CliContext& context);
int runAirOverpackAdd(CliContext& context);
int runAirOverpackRemove(CliContext& context);
int runAirOverpackOpen(CliContext& context);
int runAirOverpackClose(CliContext& context);
int runAirOverpackClear(CliContext& context);
int runAirLabels(CliContext& context);
int runAirCheck(CliContext& context);
int runAirPrint(CliContext& context);
int runOceanNew(CliContext& context);
int runOceanEdit(CliContext& context);
int runOceanShow(CliContext& context);
int runOceanAddDg(CliContext& context);
int runOceanAddEmpty(CliContext& context);
int runOceanSetLine(CliContext& context);
int runOceanClone(CliContext& context);
int runOceanDelete(CliContext& context);
int runOceanDeleteLines(CliContext& context);
int runOceanLabels(CliContext& context);
int runOceanPrint(CliContext& context);
int runOceanSearch(CliContext& context);
int runOceanSign(CliContext& context);
int runOceanUnsign(CliContext& context);
int runOceanPack(CliContext& context);
int runOceanSegregation(CliContext& context);
int runOceanCheck(CliContext& context);
int runRoadNew(CliContext& context);
int runRoadEdit(CliContext& context);
int runRoadShow(CliContext& context);
int runRoadAddDg(CliContext& context);
int runRoadAddLine(CliContext& context);
int runRoadSetLine(CliContext& context);
int runRoadSign(CliContext& context);
int runRoadUnsign(CliContext& context);
int runAudit(CliContext& context);
int runRoadClone(CliContext& context);
int runRoadDelete(CliContext& context);
int runRoadDeleteLines(CliContext& context);
int runRoadTotals(CliContext& context);
int runRoadLabels(CliContext& context);
int runRoadPlacards(CliContext& context);
int runRoadPrint(CliContext& context);
int runLabelsPrint(CliContext& context);
int runLabelsSheet(CliContext& context);
int runUserList(CliContext& context);
int runUserAdd(CliContext& context);
int runUserSet(CliContext& context);
int runUserPasswd(CliContext& context);
int runUserDelete(CliContext& context);
int runRoleList(CliContext& context);
int runRoleAdd(CliContext& context);
int runRoleDelete(CliContext& context);
int runRoleGrant(CliContext& context);
int runRoleRevoke(CliContext& context);
int runFedExStart(CliContext& context);
int runFedExSet(CliContext& context);
int runFedExShow(CliContext& context);
int runFedExPrint(CliContext& context);

} // namespace vantrel::cli
