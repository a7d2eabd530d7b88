// ocean sign: the window's "Sig&n" — the signatory from the logged-on
// signing officer, the signatory's company from the installation (or, where
// it has none, from --company, which becomes the installation's), the
// emergency contact from the installation's ocean settings.

#include "cli/commands/command.h"
#include "cli/commands/ocean_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_window_rules.h"

namespace vantrel::cli {

int runOceanSign(CliContext& context)
{
    requireNoWords(context, "ocean sign");
    requireKnownOptions(context, "ocean sign", {QStringLiteral("dec"), QStringLiteral("company")});
    context.require(security::Operation::SignDeclarations, TransportMode::Ocean);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    declaration->requireChangeRight();

    const data::Settings settings(context.dataModule().CustDB(), context.user().ID);
    const QString installed = settings.GetDomainString(ocean::kCompanyNameSetting).trimmed();
    const std::optional<QString> typed = textOption(context, "company");
    if (typed && !installed.isEmpty() && typed->trimmed() != installed)
        throw UsageError(QStringLiteral("The signatory's company is the installation's company name \"%1\"; "
                                        "--company is taken only where none is set.")
                             .arg(installed));
    // The company box may be typed into only while the installation has no name.
    const QString company = ocean::SignatoryCompanyAtSigning(settings, installed.isEmpty(), typed.value_or(QString()));
    data::RecordSet& header = declaration->header();
    if (!header.isEditing())
        header.edit();
    header.setValue(ocean::OceanHeaderColumn::SignatoryCompany, company.isEmpty() ? QVariant() : QVariant(company));
    if (!declaration->Sign()) {
        header.cancel();
        throw AccessError(QStringLiteral("The declaration was not signed."));
    }
    context.out() << declaration->SignatoryText() << '\n';
    return 0;
}

} // namespace vantrel::cli
