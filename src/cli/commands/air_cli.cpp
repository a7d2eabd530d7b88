/*
 * Helpers for the air commands: a rights check, an AirDeclaration session built from the context's
 * databases, user, prompter and the user's air settings, a declaration loaded by its --dec number,
 * and a text print of it. openDeclaration reads --dec through positiveOption before building the
 * session, so a refused number stops the command before any session is made. printDeclaration
 * writes the heading, the parties and one tab-separated row per line, unless showAsJson has
 * already written the declaration.
 */
#include "cli/commands/air_cli.h"

#include "cli/support/cli_context.h"
#include "core/air/air_line_view.h"
#include "core/declaration/header_view.h"
#include "core/data/settings.h"
#include "core/base/errors.h"

#include <QDate>
#include <QDateTime>

namespace vantrel::cli {

// The flag chooses the right to change declarations over the right to open them, both for air.
void requireAirRights(CliContext& context, bool changes)
{
    context.require(changes ? security::Operation::ChangeDeclarations : security::Operation::OpenDeclarations,
                    TransportMode::Air);
}

std::unique_ptr<air::AirDeclaration> airSession(CliContext& context)
{
    data::DataModule& module = context.dataModule();
    const security::LogonUser& user = context.user();
    // The air settings are read per user from the customer database.
    const data::Settings settings(module.CustDB(), user.ID);
    return std::make_unique<air::AirDeclaration>(module.CustDB(), module.MainDB(), user, context.prompter(),
                                                 air::readAirSettings(settings));
}

std::unique_ptr<air::AirDeclaration> openDeclaration(CliContext& context)
{
    const int id = positiveOption(context, QStringLiteral("dec"));
    std::unique_ptr<air::AirDeclaration> declaration = airSession(context);
    declaration->LoadDeclaration(id);
    return declaration;
}

void printDeclaration(CliContext& context, air::AirDeclaration& declaration)
{
    if (showAsJson(context, declaration))
        return;
    data::RecordSet& lines = declaration.lines();
    QTextStream& out = context.out();
    const declaration::HeaderView head(declaration.header());
    printDeclarationHeading(out, declaration, QStringLiteral("Air Waybill No."), head.text(air::AirHeaderColumn::Waybill));
    if (declaration.settings().operationsMode)
        out << "VTL Number: " << head.text(air::AirHeaderColumn::VTLNumber) << "\nCustomer Ref.: " << head.custRef()
            << '\n';
    out << "Airport of Departure: " << head.text(air::AirHeaderColumn::DepartureAirport) << '\n';
    out << "Airport of Destination: " << head.text(air::AirHeaderColumn::DestinationAirport) << '\n';
    printParties(out, head);
    const std::optional<int> shipment = declaration.MaxTransportType();
    // Only a maximum transport type of 3 prints cargo aircraft only; any other value, or none,
    // prints passenger and cargo aircraft.
    out << "Shipment type: " << (shipment == 3 ? "CARGO AIRCRAFT ONLY" : "PASSENGER AND CARGO AIRCRAFT") << '\n';
    out << "Lines:\n";
    for (int i = 0; i < lines.recordCount(); ++i) {
        const air::AirLineView line(lines, i);
        QString cls = line.dgClass();
        // For example, class 3 with subrisk 8 prints as "3 (8)"; a technical name follows the
        // proper shipping name after a space.
        if (!line.subrisk().isEmpty())
            cls += QStringLiteral(" (") + line.subrisk() + QLatin1Char(')');
        QString psn = line.psn().trimmed();
        if (!line.technicalName().trimmed().isEmpty())
            psn += QLatin1Char(' ') + line.technicalName().trimmed();
        // Eight tab-separated columns: sort order, UN number, name, class, packing group, quantity
        // and packing, packing instruction, authorization.
        out << "  " << QStringList{line.trimmed(air::AirLineColumn::SortOrder), line.unNumber(), psn, cls,
                                   line.packingGroup(), line.qtyAndPackingType().trimmed(), line.packingInstruction(),
                                   line.authorization().trimmed()}
                           .join(QLatin1Char('\t'))
            << '\n';
    }
    out << "Additional Handling Information: " << head.addHandlingInfo() << '\n';
    out << "Signatory: " << declaration.SignatoryText() << '\n';
    out << "Place: " << head.signedAt() << '\n';
    out << "Date: " << isoDate(head.signedOn()) << '\n';
}

} // namespace vantrel::cli
