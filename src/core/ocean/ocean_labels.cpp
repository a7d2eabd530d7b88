#include "core/ocean/ocean_labels.h"

#include "core/data/connection.h"
#include "core/ocean/ocean_declaration.h"

#include <QSqlQuery>

namespace vantrel::ocean {

QString OceanLabelText(const QString& psn, const QString& technicalName, const QString& unNumber,
                       const QString& sp76Authorization)
{
    QString text = psn.trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    if (!technicalName.trimmed().isEmpty())
        text += QStringLiteral("  ") + technicalName.trimmed() + QStringLiteral("  ");
    return text + declaration::kLabelLineBreak + unNumber + declaration::kLabelLineBreak + sp76Authorization;
}

declaration::LabelJob OceanLabelItems(OceanDeclaration& declaration)
{
    if (declaration.header().isEditing())
        declaration.Save();
    declaration::LabelJob job;
    if (declaration.id() <= 0)
        return job;
    QSqlQuery header = declaration.customer().exec(QStringLiteral("SELECT Shipper, Consignee FROM ShipDecIMO WHERE ID = ?"),
                                                   {declaration.id()});
    if (header.next()) {
        job.shipper = header.value(0).toString().trimmed();
        job.consignee = header.value(1).toString().trimmed();
    }
    QSqlQuery lines = declaration.customer().exec(
        QStringLiteral("SELECT UN_Number, PSN, TechnicalName, SP76_Authorization, NoOfOuters, DGClass FROM ShipDecIMO_Detail "
                       "WHERE ShipDecIMO_ID = ? ORDER BY SortOrder"),
        {declaration.id()});
    while (lines.next()) {
        declaration::LabelItem item;
        item.text = OceanLabelText(lines.value(1).toString(), lines.value(2).toString(), lines.value(0).toString(),
                                   lines.value(3).toString());
        item.props.SetLabelCount(lines.value(4).isNull() ? 0 : lines.value(4).toInt());
        item.hazardLabel = declaration::HazardLabelOfClass(lines.value(5).toString());
        job.items.push_back(item);
    }
    return job;
}

} // namespace vantrel::ocean
