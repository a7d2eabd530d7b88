/*
 * Helpers shared by the ocean commands: a rights check that depends on whether the command changes
 * data, a session built over CustDB and MainDB with the user's stored ocean declaration settings,
 * that same session with the --dec declaration loaded, and the parse of --corrosive into a map
 * from line sort order to an answer constant.
 */
#include "cli/commands/ocean_cli.h"

#include "cli/support/cli_context.h"
#include "core/data/settings.h"
#include "core/base/errors.h"
#include "core/declaration/declaration_kind.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_kind.h"

namespace vantrel::cli {

void requireOceanRights(CliContext& context, bool changes)
{
    // Changing commands need ChangeDeclarations and the others only OpenDeclarations, both for the
    // ocean mode.
    context.require(changes ? security::Operation::ChangeDeclarations : security::Operation::OpenDeclarations,
                    TransportMode::Ocean);
}

std::unique_ptr<ocean::OceanDeclaration> oceanSession(CliContext& context)
{
    data::DataModule& module = context.dataModule();
    const security::LogonUser& user = context.user();
    const data::Settings settings(module.CustDB(), user.ID);
    declaration::DeclarationSettings read;
    declaration::readDeclarationSettings(settings, ocean::oceanKind(), read);
    return std::make_unique<ocean::OceanDeclaration>(module.CustDB(), module.MainDB(), user, context.prompter(),
                                                     std::move(read));
}

std::unique_ptr<ocean::OceanDeclaration> openOceanDeclaration(CliContext& context)
{
    // --dec is read before the session is built, so a bad ID fails before any database work
    // starts.
    const int id = positiveOption(context, QStringLiteral("dec"));
    std::unique_ptr<ocean::OceanDeclaration> declaration = oceanSession(context);
    declaration->LoadDeclaration(id);
    return declaration;
}

std::map<int, int> corrosiveAnswersOption(const CliContext& context)
{
    std::map<int, int> answers;
    const QString name = ocean::kCorrosiveOption;
    if (!context.args().has(name))
        return answers;
    const auto refuse = [&](const QString& piece) {
        return UsageError(QStringLiteral("--%1 takes LINE=base or LINE=acid for each line, separated by commas "
                                         "(for example 2=acid,4=base); \"%2\" is neither.")
                              .arg(name, piece));
    };
    // Empty pieces are skipped, and a repeated line keeps its last answer. "2=acid,4=base" gives
    // {2: kCorrosiveAcid, 4: kCorrosiveBase}.
    for (const QString& piece : context.args().option(name).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('='));
        bool isNumber = false;
        // A piece without exactly one '=' leaves isNumber false and is refused, so parts[1] is
        // read only when it exists.
        const int line = parts.size() == 2 ? parts[0].trimmed().toInt(&isNumber) : 0;
        if (!isNumber || line <= 0)
            throw refuse(piece);
        const QString answer = parts[1].trimmed().toLower();
        if (answer == QLatin1String("base"))
            answers[line] = ocean::kCorrosiveBase;
        else if (answer == QLatin1String("acid"))
            answers[line] = ocean::kCorrosiveAcid;
        else
            throw refuse(piece);
    }
    // A value made only of commas gives no answers and is refused as a whole.
    if (answers.empty())
        throw refuse(context.args().option(name));
    return answers;
}

} // namespace vantrel::cli
