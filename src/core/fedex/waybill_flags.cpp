#include "core/fedex/waybill_flags.h"

#include <QHash>

namespace vantrel::fedex {

namespace {

const QHash<QString, QStringList>& dependents()
{
    static const QHash<QString, QStringList> map = {
        {QStringLiteral("FedExDomOther"), {QStringLiteral("FedExDomOtherDesc")}},
        {QStringLiteral("FedExIntlOther"), {QStringLiteral("FedExIntlOtherDesc")}},
        {QStringLiteral("FedExIntlFreightOther"), {QStringLiteral("FedExIntlFreightOtherDesc")}},
        {QStringLiteral("FedExPackOther"), {QStringLiteral("FedExPackOtherDesc")}},
        {QStringLiteral("SH_Other"), {QStringLiteral("SH_OtherDesc")}},
        {QStringLiteral("SH_DryIce"), {QStringLiteral("SH_PG9Qty"), QStringLiteral("SH_PG9Weight")}},
        {QStringLiteral("SH_DescCheck"), {QStringLiteral("SH_Description")}},
    };
    return map;
}

QStringList list(std::initializer_list<const char*> names)
{
    QStringList result;
    for (const char* name : names)
        result << QString::fromLatin1(name);
    return result;
}

} // namespace

QString formPrefix(FormType form)
{
    return form == FormType::Domestic ? QStringLiteral("FedEx Domestic") : QStringLiteral("FedEx International");
}

QString formName(FormType form)
{
    return form == FormType::Domestic ? QStringLiteral("domestic") : QStringLiteral("international");
}

const QStringList& flagColumns()
{
    static const QStringList columns = list({
        "DomesticWaybill", "MetricWeight", "MetricMeasure", "NoB13A_Required", "ManualB13A_Attached",
        "B13A_FiledElectronically", "B13A_SummaryReporting", "FedExDomPriority", "FedExDomFirst", "FedEx2Day",
        "FedExDomOther", "FedEx1DayFreight", "FedExDomEnvelope", "FedExDomPak", "FedExPackBox", "FedExPackTube",
        "FedExDomOther1", "FedExDomOther2", "FedExIntlPriority", "FedExIntlFirst", "FedExIntlEconomy",
        "FedExIntlOther", "FedExIntlPriorityFreight", "FedExIntlFreightOther", "FedExPackEnvelope", "FedExPackPak",
        "FedExPack10kgBox", "FedExPack25kgBox", "FedExPackOther", "SH_Hold", "SH_SatDelivery", "SH_Other",
        "SH_NoShipDec", "SH_ShipDecAttached", "SH_ShipDecNotRequired", "SH_DryIce", "SH_DescCheck", "SH_CAO",
        "Broker", "BillSender", "BillRecipient", "BillThirdParty", "BillCreditCard", "BillCash",
        "BillCustomsSender", "BillCustomsRecipient", "BillCustomsThirdParty",
    });
    return columns;
}

bool isFlagColumn(const QString& column)
{
    return flagColumns().contains(column, Qt::CaseInsensitive);
}

const std::vector<QStringList>& exclusiveGroups(FormType form)
{
    static const QStringList handling = list({"SH_Hold", "SH_SatDelivery", "SH_Other"});
    static const QStringList dangerousGoods = list({"SH_NoShipDec", "SH_ShipDecAttached", "SH_ShipDecNotRequired"});
    static const QStringList payment = list({"BillSender", "BillRecipient", "BillThirdParty", "BillCreditCard", "BillCash"});
    static const std::vector<QStringList> domestic = {
        list({"FedExDomPriority", "FedExDomFirst", "FedEx2Day", "FedExDomOther"}),
        list({"FedExDomEnvelope", "FedExDomPak", "FedExPackBox", "FedExPackTube", "FedExDomOther1"}),
        handling, dangerousGoods, payment,
    };
    static const std::vector<QStringList> international = {
        list({"FedExIntlPriority", "FedExIntlFirst", "FedExIntlEconomy", "FedExIntlOther"}),
        list({"FedExIntlPriorityFreight", "FedExIntlFreightOther"}),
        list({"FedExPackEnvelope", "FedExPackPak", "FedExPackTube", "FedExPackBox", "FedExPack10kgBox",
              "FedExPack25kgBox", "FedExPackOther"}),
        handling, dangerousGoods,
        list({"NoB13A_Required", "B13A_SummaryReporting", "ManualB13A_Attached", "B13A_FiledElectronically"}),
        payment,
        list({"BillCustomsSender", "BillCustomsRecipient", "BillCustomsThirdParty"}),
    };
    return form == FormType::Domestic ? domestic : international;
}

QStringList dependentColumns(const QString& flagColumn)
{
    for (auto it = dependents().begin(); it != dependents().end(); ++it)
        if (it.key().compare(flagColumn, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString enablingFlag(const QString& textColumn)
{
    for (auto it = dependents().begin(); it != dependents().end(); ++it)
        if (it.value().contains(textColumn, Qt::CaseInsensitive))
            return it.key();
    return {};
}

ColumnValues flagClickChanges(FormType form, const QString& column, bool checked)
{
    QString name = column;
    for (const QString& known : flagColumns())
        if (known.compare(column, Qt::CaseInsensitive) == 0)
            name = known;
    ColumnValues changes{{name, checked ? 1 : 0}};
    QStringList cleared;
    if (!checked)
        cleared << name;
    else
        for (const QStringList& group : exclusiveGroups(form))
            if (group.contains(name))
                for (const QString& other : group)
                    if (other != name) {
                        changes.emplace_back(other, 0);
                        cleared << other;
                    }
    for (const QString& box : cleared)
        for (const QString& field : dependentColumns(box))
            changes.emplace_back(field, QVariant());
    return changes;
}

} // namespace vantrel::fedex
