#include "commands/command.h"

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
    };
    return table;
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
