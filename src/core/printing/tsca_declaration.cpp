#include "core/printing/tsca_declaration.h"
#include "core/printing/print_run.h"

#include "core/data/record_set.h"
#include "core/base/text_utils.h"

#include <QLocale>

namespace vantrel::printing {

namespace {

QString headerFieldText(const data::RecordSet& header, const char* field)
{
    return header.value(QString::fromLatin1(field)).toString().trimmed();
}

} // namespace

std::vector<std::pair<QString, QString>> TscaParameters(const data::RecordSet& header, const QDate& today)
{
    const QString twoBlanks = QStringLiteral("  ");
    const QString street = JoinNonEmpty(headerFieldText(header, "ConsigneeAddress1"),
                                        headerFieldText(header, "ConsigneeAddress2"), QStringLiteral(", "));
    const QString city = JoinNonEmpty(
        JoinNonEmpty(headerFieldText(header, "ConsigneeCity"), headerFieldText(header, "ConsigneeRegion"), twoBlanks),
        headerFieldText(header, "ConsigneePostalCode"), twoBlanks);
    const QString address = street + QStringLiteral("\r\n") + city + QStringLiteral("\r\n") + headerFieldText(header, "ConsigneeCountry");
    return {
        {QStringLiteral("AWB"), headerFieldText(header, "Waybill")},
        {QStringLiteral("Date"), QLocale::c().toString(today, QStringLiteral("MMM d, yyyy"))},
        {QStringLiteral("Company"), headerFieldText(header, "ConsigneeCompany")},
        {QStringLiteral("Address"), address},
        {QStringLiteral("Signatory"), headerFieldText(header, "Signatory")},
        {QStringLiteral("SignatoryTitle"), headerFieldText(header, "SignatoryTitle")},
    };
}

bool RunTscaDeclaration(ReportEngine& engine, const data::RecordSet& header, const QDate& today, Prompter* prompter)
{
    for (const auto& [name, value] : TscaParameters(header, today))
        engine.SetParameter(name, value);
    const QString report = QStringLiteral("ToxicSubstanceControl");
    if (prompter && !ConfirmWholePrint(engine, *prompter, report, QStringLiteral("TSCA Declaration")))
        return false;
    return engine.Run(report);
}

} // namespace vantrel::printing
