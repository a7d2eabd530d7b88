/*
 * Describes the tick boxes of the FedEx waybill: which columns are flags, which flags exclude one
 * another on each form type, and which text columns belong to a flag. flagClickChanges combines
 * these into the values one click writes: the clicked flag, the other flags of its groups set to
 * 0, and the texts that belong to each flag being cleared emptied. Lookups of a column name that
 * the caller passes in ignore case.
 */
#include "core/fedex/waybill_flags.h"

#include "core/fedex/fedex_columns.h"

#include <QHash>

namespace vantrel::fedex {

namespace {

// Maps each flag to the text columns filled only while it is ticked; dry ice has two, its quantity
// and its weight.
const QHash<QString, QStringList>& dependents()
{
    static const QHash<QString, QStringList> map = {
        {WaybillColumn::FedExDomOther, {WaybillColumn::FedExDomOtherDesc}},
        {WaybillColumn::FedExIntlOther, {WaybillColumn::FedExIntlOtherDesc}},
        {WaybillColumn::FedExIntlFreightOther, {WaybillColumn::FedExIntlFreightOtherDesc}},
        {WaybillColumn::FedExPackOther, {WaybillColumn::FedExPackOtherDesc}},
        {WaybillColumn::SH_Other, {WaybillColumn::SH_OtherDesc}},
        {WaybillColumn::SH_DryIce, {WaybillColumn::SH_PG9Qty, WaybillColumn::SH_PG9Weight}},
        {WaybillColumn::SH_DescCheck, {WaybillColumn::SH_Description}},
    };
    return map;
}

} // namespace

QString formPrefix(FormType form)
{
    // Any form type that is not Domestic counts as international.
    return form == FormType::Domestic ? QStringLiteral("FedEx Domestic") : QStringLiteral("FedEx International");
}

QString formName(FormType form)
{
    return form == FormType::Domestic ? QStringLiteral("domestic") : QStringLiteral("international");
}

const QStringList& flagColumns()
{
    static const QStringList columns = QStringList({
        WaybillColumn::DomesticWaybill, WaybillColumn::MetricWeight, WaybillColumn::MetricMeasure,
        WaybillColumn::NoB13A_Required, WaybillColumn::ManualB13A_Attached, WaybillColumn::B13A_FiledElectronically,
        WaybillColumn::B13A_SummaryReporting, WaybillColumn::FedExDomPriority, WaybillColumn::FedExDomFirst,
        WaybillColumn::FedEx2Day, WaybillColumn::FedExDomOther, WaybillColumn::FedEx1DayFreight,
        WaybillColumn::FedExDomEnvelope, WaybillColumn::FedExDomPak, WaybillColumn::FedExPackBox,
        WaybillColumn::FedExPackTube, WaybillColumn::FedExDomOther1, WaybillColumn::FedExDomOther2,
        WaybillColumn::FedExIntlPriority, WaybillColumn::FedExIntlFirst, WaybillColumn::FedExIntlEconomy,
        WaybillColumn::FedExIntlOther, WaybillColumn::FedExIntlPriorityFreight, WaybillColumn::FedExIntlFreightOther,
        WaybillColumn::FedExPackEnvelope, WaybillColumn::FedExPackPak, WaybillColumn::FedExPack10kgBox,
        WaybillColumn::FedExPack25kgBox, WaybillColumn::FedExPackOther, WaybillColumn::SH_Hold,
        WaybillColumn::SH_SatDelivery, WaybillColumn::SH_Other, WaybillColumn::SH_NoShipDec,
        WaybillColumn::SH_ShipDecAttached, WaybillColumn::SH_ShipDecNotRequired, WaybillColumn::SH_DryIce,
        WaybillColumn::SH_DescCheck, WaybillColumn::SH_CAO, WaybillColumn::Broker, WaybillColumn::BillSender,
        WaybillColumn::BillRecipient, WaybillColumn::BillThirdParty, WaybillColumn::BillCreditCard,
        WaybillColumn::BillCash, WaybillColumn::BillCustomsSender, WaybillColumn::BillCustomsRecipient,
        WaybillColumn::BillCustomsThirdParty,
    });
    return columns;
}

bool isFlagColumn(const QString& column)
{
    // Case is ignored, so a name spelled in any case is still a flag.
    return flagColumns().contains(column, Qt::CaseInsensitive);
}

// Handling, dangerous goods and payment groups are shared by both forms; only the international
// form has the B13A and the customs billing groups. The lists are built once, on the first call.
const std::vector<QStringList>& exclusiveGroups(FormType form)
{
    static const QStringList handling = QStringList({WaybillColumn::SH_Hold, WaybillColumn::SH_SatDelivery,
                                                     WaybillColumn::SH_Other});
    static const QStringList dangerousGoods = QStringList({WaybillColumn::SH_NoShipDec,
                                                           WaybillColumn::SH_ShipDecAttached,
                                                           WaybillColumn::SH_ShipDecNotRequired});
    static const QStringList payment = QStringList({WaybillColumn::BillSender, WaybillColumn::BillRecipient,
                                                    WaybillColumn::BillThirdParty, WaybillColumn::BillCreditCard,
                                                    WaybillColumn::BillCash});
    static const std::vector<QStringList> domestic = {
        QStringList({WaybillColumn::FedExDomPriority, WaybillColumn::FedExDomFirst, WaybillColumn::FedEx2Day,
                     WaybillColumn::FedExDomOther}),
        QStringList({WaybillColumn::FedExDomEnvelope, WaybillColumn::FedExDomPak, WaybillColumn::FedExPackBox,
                     WaybillColumn::FedExPackTube, WaybillColumn::FedExDomOther1}),
        handling, dangerousGoods, payment,
    };
    static const std::vector<QStringList> international = {
        QStringList({WaybillColumn::FedExIntlPriority, WaybillColumn::FedExIntlFirst, WaybillColumn::FedExIntlEconomy,
                     WaybillColumn::FedExIntlOther}),
        QStringList({WaybillColumn::FedExIntlPriorityFreight, WaybillColumn::FedExIntlFreightOther}),
        QStringList({WaybillColumn::FedExPackEnvelope, WaybillColumn::FedExPackPak, WaybillColumn::FedExPackTube,
                     WaybillColumn::FedExPackBox, WaybillColumn::FedExPack10kgBox,
              WaybillColumn::FedExPack25kgBox, WaybillColumn::FedExPackOther}),
        handling, dangerousGoods,
        QStringList({WaybillColumn::NoB13A_Required, WaybillColumn::B13A_SummaryReporting,
                     WaybillColumn::ManualB13A_Attached, WaybillColumn::B13A_FiledElectronically}),
        payment,
        QStringList({WaybillColumn::BillCustomsSender, WaybillColumn::BillCustomsRecipient,
                     WaybillColumn::BillCustomsThirdParty}),
    };
    // Each form gets its own list, so a flag absent from the form's groups excludes nothing.
    return form == FormType::Domestic ? domestic : international;
}

QStringList dependentColumns(const QString& flagColumn)
{
    // A linear scan rather than a hash lookup, since the key is compared ignoring case.
    for (auto it = dependents().begin(); it != dependents().end(); ++it)
        if (it.key().compare(flagColumn, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// The flag whose list holds the text column; each text column appears under a single flag in the
// map, so the order of the scan never matters. Empty for a text that belongs to no flag.
QString enablingFlag(const QString& textColumn)
{
    for (auto it = dependents().begin(); it != dependents().end(); ++it)
        if (it.value().contains(textColumn, Qt::CaseInsensitive))
            return it.key();
    return {};
}

ColumnValues flagClickChanges(FormType form, const QString& column, bool checked)
{
    // The known spelling replaces the given one, so the group tests below, which compare exactly,
    // find the flag; an unknown column keeps its spelling and joins no group.
    QString name = column;
    for (const QString& known : flagColumns())
        if (known.compare(column, Qt::CaseInsensitive) == 0)
            name = known;
    ColumnValues changes{{name, checked ? 1 : 0}};
    QStringList cleared;
    // Unticking clears only the flag's own texts and leaves the rest of its groups as they are.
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
    // Texts of each cleared flag are emptied: ticking SH_Hold sets SH_SatDelivery and SH_Other to
    // 0 and empties SH_OtherDesc.
    for (const QString& box : cleared)
        for (const QString& field : dependentColumns(box))
            changes.emplace_back(field, QVariant());
    return changes;
}

} // namespace vantrel::fedex
