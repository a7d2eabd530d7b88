/*
 * Builds two grid texts for an air goods line by trimming and joining raw fields: the proper
 * shipping name with its technical name and user detail, and the class with its subrisk.
 */
#include "core/air/line_display.h"

namespace vantrel::air {

QString PsnNos(const QString& psn, const QString& technicalName, const QString& userDetail)
{
    QString text = psn.trimmed();
    if (!technicalName.trimmed().isEmpty())
        text += QStringLiteral("\r\n") + technicalName.trimmed();
    if (!userDetail.trimmed().isEmpty())
        text += QStringLiteral("  ") + userDetail.trimmed();
    return text;
}

QString ClassOrDivision(const QString& dgClass, const QString& subrisk)
{
    const QString cls = dgClass.trimmed();
    const QString sub = subrisk.trimmed();
    if (sub.isEmpty())
        return cls;
    // A subrisk already wrapped, such as "(8)", only gets a blank in front, giving "3 (8)" rather
    // than "3 ((8))".
    if (sub.startsWith(QLatin1Char('(')) && sub.endsWith(QLatin1Char(')')))
        return cls + QLatin1Char(' ') + sub;
    return cls + QStringLiteral(" (") + sub + QLatin1Char(')');
}

} // namespace vantrel::air
