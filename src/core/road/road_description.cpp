#include "core/road/road_description.h"

#include <QRegularExpression>

namespace vantrel::road {

namespace {

const QString kLtdQtyMark = QStringLiteral(" Ltd. Qty.");
const QString kRqMark = QStringLiteral("RQ ");

} // namespace

QString TechnicalNamePart(bool nos, const QString& technicalName)
{
    const QString name = technicalName.trimmed();
    if (!nos || name.isEmpty())
        return QStringLiteral(" ");
    if (name.startsWith(QLatin1Char('(')) && name.endsWith(QLatin1Char(')')))
        return QLatin1Char(' ') + name + QLatin1Char(' ');
    return QStringLiteral(" (") + name + QStringLiteral(") ");
}

QString ComposeDescription(const DescriptionParts& parts)
{
    QString text = parts.unNumber.trimmed() + QLatin1Char(' ') + parts.psn.trimmed() + parts.technicalPart;
    text += QStringLiteral(" Class ") + parts.dgClass.trimmed();
    if (!parts.subrisks.trimmed().isEmpty())
        text += QStringLiteral(" (") + parts.subrisks.trimmed() + QLatin1Char(')');
    if (!parts.packingGroup.trimmed().isEmpty())
        text += QStringLiteral("  PG ") + parts.packingGroup.trimmed();
    return text;
}

QString WithLimitedQuantity(const QString& description, bool limitedQuantity)
{
    QString text = description;
    text.remove(kLtdQtyMark, Qt::CaseInsensitive);
    // Trailing blanks only: the description keeps its inner double blanks.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (limitedQuantity)
        text += kLtdQtyMark;
    return text;
}

QString WithReportableQuantity(const QString& description, bool reportableQuantity)
{
    QString text = description;
    while (text.startsWith(kRqMark, Qt::CaseInsensitive))
        text.remove(0, kRqMark.size());
    return reportableQuantity ? kRqMark + text : text;
}

bool HasLimitedQuantityMark(const QString& description)
{
    return description.contains(kLtdQtyMark, Qt::CaseInsensitive);
}

bool HasReportableQuantityMark(const QString& description)
{
    return description.startsWith(kRqMark, Qt::CaseInsensitive);
}

bool LimitedQuantityPermitted(const QString& ltdQty)
{
    const QString value = ltdQty.trimmed().toUpper();
    return !value.isEmpty() && value != QLatin1String("NO") && value != QLatin1String("NONE");
}

} // namespace vantrel::road
