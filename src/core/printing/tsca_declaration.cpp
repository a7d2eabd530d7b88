/*
 * Builds the parameters of the TSCA certification report from a declaration's header and runs that
 * report. Every header field is read trimmed. The consignee address is composed as three lines.
 * RunTscaDeclaration sets each parameter on the engine, optionally checks with the prompter what
 * would not print whole, then runs "ToxicSubstanceControl".
 */
#include "core/printing/tsca_declaration.h"
#include "core/printing/print_run.h"

#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/base/text_utils.h"

#include <QLocale>

namespace vantrel::printing {

namespace {

QString headerFieldText(const data::RecordSet& header, const QString& column)
{
    return header.value(column).toString().trimmed();
}

} // namespace

std::vector<std::pair<QString, QString>> TscaParameters(const data::RecordSet& header, const QString& waybill,
                                                        const QDate& today)
{
    namespace C = declaration::HeaderColumn;
    const QString twoBlanks = QStringLiteral("  ");
    const QString street = JoinNonEmpty(headerFieldText(header, C::ConsigneeAddress1),
                                        headerFieldText(header, C::ConsigneeAddress2), QStringLiteral(", "));
    // Region follows city, then postal code, each joined by two blanks: for example "Dallas", "TX"
    // and "75201" give "Dallas  TX  75201".
    const QString city = JoinNonEmpty(
        JoinNonEmpty(headerFieldText(header, C::ConsigneeCity), headerFieldText(header, C::ConsigneeRegion), twoBlanks),
        headerFieldText(header, C::ConsigneePostalCode), twoBlanks);
    // Lines are separated by CR LF and are concatenated even when empty, so the country always
    // stays on the third line.
    const QString address = street + QStringLiteral("\r\n") + city + QStringLiteral("\r\n") + headerFieldText(header, C::ConsigneeCountry);
    return {
        {QStringLiteral("AWB"), waybill.trimmed()},
        {QStringLiteral("Date"), QLocale::c().toString(today, QStringLiteral("MMM d, yyyy"))},
        {QStringLiteral("Company"), headerFieldText(header, C::ConsigneeCompany)},
        {QStringLiteral("Address"), address},
        {QStringLiteral("Signatory"), headerFieldText(header, C::Signatory)},
        {C::SignatoryTitle, headerFieldText(header, C::SignatoryTitle)},
    };
}

bool RunTscaDeclaration(ReportEngine& engine, const data::RecordSet& header, const QString& waybill, const QDate& today,
                        Prompter* prompter)
{
    // Parameters are set before the check so that it sees the values the run will print.
    for (const auto& [name, value] : TscaParameters(header, waybill, today))
        engine.SetParameter(name, value);
    const QString report = QStringLiteral("ToxicSubstanceControl");
    // Without a prompter no check is made; a check the user stops returns false and nothing runs.
    if (prompter && !ConfirmWholePrint(engine, *prompter, report, QStringLiteral("TSCA Declaration")))
        return false;
    return engine.Run(report);
}

} // namespace vantrel::printing
