// ocean new, edit, show, clone, delete and delete-lines: the ocean
// declaration as a whole, through the rules the declaration window runs.

#include "cli/commands/command.h"
#include "cli/commands/declaration_commands.h"
#include "cli/commands/ocean_cli.h"
#include "cli/support/cli_context.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/declaration/header_view.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_view.h"

#include <QDate>
#include <QJsonArray>
#include <QStringList>

#include <utility>

namespace vantrel::cli {

namespace {

namespace OH = ocean::OceanHeaderColumn;
namespace OL = ocean::OceanLineColumn;

// The reference, voyage and packing-certificate fields a declaration takes from options.
void setOceanHeaderOptions(CliContext& context, ocean::OceanDeclaration& declaration)
{
    // Every option named in these calls also appears in kOceanHeaderOptions; an option missing
    // from that list would be refused by requireKnownOptions before it got here.
    data::RecordSet& header = declaration.header();
    setTextOptions(context, header,
                   {{"booking", OH::BookingNo},
                    {"ref", OH::RefNumber},
                    {"add-ref-info", OH::AddRefInfo},
                    {"ships-name", OH::ShipsName},
                    {"voyage", OH::VoyageNo},
                    {"port-of-loading", OH::PortOfLoading},
                    {"port-of-discharge", OH::PortOfDischarge},
                    {"packer-name", OH::PackerName},
                    {"packer-company", OH::PackerCompany},
                    {"packer-place", OH::PackerSignedAt},
                    {"container-type", OH::ContainerType},
                    {"container-no", OH::ContainerNo},
                    {"seal-no", OH::SealNo},
                    {"forwarder-ref", OH::ForwarderRef},
                    {"carrier", OH::Carrier},
                    {"destination", OH::Destination},
                    {"shipping-marks", OH::ShippingMarks},
                    {"tare-mass", OH::TareMass},
                    {"total-gross-mass", OH::TotalGrossMass},
                    {"haulier", OH::HaulierName},
                    {"vehicle-reg", OH::VehicleRegNo},
                    {"handling-info", OH::AddHandlingInfo},
                    {"cust-ref", OH::CustRef},
                    {"emergency-contact", OH::EmergencyContactInfo},
                    {"emergency-registrant", OH::EmergencyRegistrant}});
    setDateOption(context, header, "packer-date", OH::PackerSignedOn);
    setDateOption(context, header, "sailing-date", OH::SailingOn);
    setVtlNumberOption(context, header);
}

// The options of ocean new (ocean edit takes --dec too).
const QStringList kOceanHeaderOptions{"shipper", "shipper-contact", "consignee", "consignee-contact", "booking", "ref",
                                      "add-ref-info", "ships-name", "voyage", "port-of-loading", "port-of-discharge",
                                      "packer-name", "packer-company", "packer-place", "packer-date", "container-type",
                                      "container-no", "seal-no", "handling-info", "cust-ref", "vtl-number",
                                      "emergency-contact", "emergency-registrant", "forwarder-ref", "carrier",
                                      "sailing-date", "destination", "shipping-marks", "tare-mass", "total-gross-mass",
                                      "haulier", "vehicle-reg"};

// The command takes no words and only the options named (and --dec).
void requireOceanOptions(const CliContext& context, const char* command, const QStringList& known = {})
{
    // dec is always added to the known options, so ocean new, which takes no --dec, runs its
    // option checks directly instead of through this function.
    requireNoWords(context, command);
    requireKnownOptions(context, command, QStringList{QStringLiteral("dec")} + known);
}

void applyOceanOptions(CliContext& context, ocean::OceanDeclaration& declaration)
{
    // The ocean-only header fields go in as a callback, which leaves applyHeaderOptions to run
    // them at its own point among the shared header steps.
    applyHeaderOptions(context, declaration, [&] { setOceanHeaderOptions(context, declaration); });
}

// The texts a line shows besides its columns.
struct LineTexts {
    QString psnNos;
    QString displayLtdQty;
    QString description;
};

LineTexts lineTexts(const data::RecordSet& lines, int row, const data::Connection& reference)
{
    // All three texts come from one read of the line's description fields. A missing PSN,
    // technical name or user detail becomes an empty string before PsnNos combines them.
    const ocean::DescriptionFields fields = ocean::descriptionFieldsAt(lines, row, reference);
    return {ocean::PsnNos(fields.psn.value_or(QString()), fields.technicalName.value_or(QString()),
                          fields.userDetail.value_or(QString())),
            ocean::DisplayLtdQty(fields.isLtdQty), ocean::DGDesc(fields)};
}

void printOceanDeclaration(CliContext& context, ocean::OceanDeclaration& declaration)
{
    data::RecordSet& header = declaration.header();
    data::RecordSet& lines = declaration.lines();
    // JSON output is the header record plus a Lines array. Each line is its record with the three
    // computed texts added under their column names, and the text layout below is skipped.
    if (context.args().json) {
        // The header is taken at its current index, which holds the declaration the session
        // loaded.
        QJsonObject document = recordJson(header, header.currentIndex());
        QJsonArray rows;
        for (int i = 0; i < lines.recordCount(); ++i) {
            QJsonObject line = recordJson(lines, i);
            const LineTexts texts = lineTexts(lines, i, declaration.reference());
            line.insert(OL::PSN_NOS, texts.psnNos);
            line.insert(OL::DisplayLtdQty, texts.displayLtdQty);
            line.insert(OL::DGDesc, texts.description);
            rows.append(line);
        }
        document.insert(QStringLiteral("Lines"), rows);
        context.printJson(document);
        return;
    }
    QTextStream& out = context.out();
    const declaration::HeaderView head(header);
    printDeclarationHeading(out, declaration, QStringLiteral("Booking No."), head.text(OH::BookingNo));
    // The VTL number and customer reference are shown only when the declaration's settings are in
    // operations mode.
    if (declaration.settings().operationsMode)
        out << "VTL Number: " << head.text(OH::VTLNumber) << "\nCustomer Ref.: " << head.custRef() << '\n';
    out << "Ship's Name: " << head.text(OH::ShipsName) << '\n';
    out << "Voyage No.: " << head.text(OH::VoyageNo) << '\n';
    out << "Sailing Date: " << isoDate(header.value(OH::SailingOn).toDate()) << '\n';
    out << "Port of Loading: " << head.text(OH::PortOfLoading) << '\n';
    out << "Port of Discharge: " << head.text(OH::PortOfDischarge) << '\n';
    out << "Destination: " << head.text(OH::Destination) << '\n';
    out << "Carrier: " << head.text(OH::Carrier) << '\n';
    out << "Forwarder's Ref.: " << head.text(OH::ForwarderRef) << '\n';
    out << "Shipping Marks: " << head.text(OH::ShippingMarks) << '\n';
    out << "Container No.: " << head.text(OH::ContainerNo) << '\n';
    out << "Container Type: " << head.text(OH::ContainerType) << '\n';
    out << "Seal No.: " << head.text(OH::SealNo) << '\n';
    out << "Tare Mass: " << head.text(OH::TareMass) << '\n';
    out << "Total Gross Mass: " << head.text(OH::TotalGrossMass) << '\n';
    out << "Haulier: " << head.text(OH::HaulierName) << '\n';
    out << "Vehicle Reg. No.: " << head.text(OH::VehicleRegNo) << '\n';
    printParties(out, head);
    out << "Lines:\n";
    // Each line prints as one tab-separated row of sort order, LTD QTY, MAR POL when the line is
    // marked, UN number, PSN text, class and subrisk, packing group, packing, flash point and EmS,
    // with its description indented below. An empty field still keeps its tab, so every column
    // stays in its place.
    for (int i = 0; i < lines.recordCount(); ++i) {
        const LineTexts texts = lineTexts(lines, i, declaration.reference());
        const ocean::OceanLineView line(lines, i);
        out << "  "
            << QStringList{QString::number(line.sortOrder()), texts.displayLtdQty,
                           line.isMarinePollutant().value_or(false) ? QStringLiteral("MAR POL") : QString(),
                           line.unNumber(), texts.psnNos, line.trimmed(OL::ClassSubrisk), line.packingGroup(),
                           line.qtyAndPackingType().trimmed(), line.flashPoint().trimmed(), line.ems()}
                   .join(QLatin1Char('\t'))
            << '\n';
        // Every CRLF break in the description gets the same indent, so "A\r\nB" prints as "    A"
        // then "    B"; replace works on a copy, and texts.description is left unchanged.
        out << "    " << QString(texts.description).replace(QStringLiteral("\r\n"), QStringLiteral("\n    ")) << '\n';
    }
    out << "Additional Handling Information: " << head.addHandlingInfo() << '\n';
    // The signatory text comes from the declaration object rather than from a header column.
    out << "Signatory: " << declaration.SignatoryText() << '\n';
    out << "Place: " << head.signedAt() << '\n';
    out << "Date: " << isoDate(head.signedOn()) << '\n';
}

} // namespace

// The steps run in order: words and options first, then rights, then the new declaration is
// created and the options are applied to it.
int runOceanNew(CliContext& context)
{
    requireNoWords(context, "ocean new");
    requireKnownOptions(context, "ocean new", kOceanHeaderOptions);
    requireOceanRights(context, true);
    std::unique_ptr<ocean::OceanDeclaration> declaration = oceanSession(context);
    declaration->NewDeclaration();
    applyOceanOptions(context, *declaration);
    return 0;
}

// The declaration opened from --dec is a temporary that lives until applyOceanOptions returns.
int runOceanEdit(CliContext& context)
{
    requireOceanOptions(context, "ocean edit", kOceanHeaderOptions);
    requireOceanRights(context, true);
    applyOceanOptions(context, *openOceanDeclaration(context));
    return 0;
}

// Showing needs only the right to open declarations; every other command in this file asks for
// change rights.
int runOceanShow(CliContext& context)
{
    requireOceanOptions(context, "ocean show");
    requireOceanRights(context, false);
    std::unique_ptr<ocean::OceanDeclaration> declaration = openOceanDeclaration(context);
    printOceanDeclaration(context, *declaration);
    return 0;
}

int runOceanClone(CliContext& context)
{
    requireOceanOptions(context, "ocean clone");
    requireOceanRights(context, true);
    cloneDeclaration(context, *openOceanDeclaration(context));
    return 0;
}

int runOceanDelete(CliContext& context)
{
    // Besides --dec, only --confirm is accepted.
    requireOceanOptions(context, "ocean delete", {QStringLiteral("confirm")});
    requireOceanRights(context, true);
    deleteDeclaration(context, *openOceanDeclaration(context));
    return 0;
}

int runOceanDeleteLines(CliContext& context)
{
    // Option names are checked before rights, so an unknown option is reported even to a user
    // without change rights.
    requireOceanOptions(context, "ocean delete-lines", {QStringLiteral("lines"), QStringLiteral("confirm")});
    requireOceanRights(context, true);
    linesOption(context);   // a usage error before anything is opened
    deleteDeclarationLines(context, *openOceanDeclaration(context));
    return 0;
}

} // namespace vantrel::cli
