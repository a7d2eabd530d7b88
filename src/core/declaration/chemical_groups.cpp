/*
 * Both tests read only the text of the shipping name and the class fields. NamesCyanide deletes
 * the non-cyanide compound names from a lowercased copy before it looks for "cyanide". IsNamedAcid
 * requires class 8, either as the class or among the subsidiary classes, and a whole-word acid
 * match.
 */
#include "core/declaration/chemical_groups.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace vantrel::declaration {

bool NamesCyanide(const QString& shippingName)
{
    static const QRegularExpression notCyanides(QStringLiteral("ferricyanide|ferrocyanide|thiocyanate"));
    QString name = shippingName.toLower();
    // Example: "Potassium ferricyanide" becomes "potassium " and does not match. "Sodium cyanide
    // and potassium ferricyanide" still contains "cyanide" and matches.
    name.remove(notCyanides);
    return name.contains(QLatin1String("cyanide"));
}

bool IsNamedAcid(const QString& dgClass, const QString& subsidiaryClasses, const QString& shippingName)
{
    static const QRegularExpression acid(QStringLiteral("\\bacid(s|ic)?\\b"), QRegularExpression::CaseInsensitiveOption);
    QString risks = subsidiaryClasses;
    risks.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parts = risks.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Example: "(3, 8)" loses its parentheses and splits into "3" and " 8"; the trimmed " 8"
    // equals "8", so the entry counts as corrosive.
    const bool corrosive = dgClass.trimmed() == QLatin1String("8")
        || std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.trimmed() == QLatin1String("8"); });
    return corrosive && acid.match(shippingName).hasMatch();
}

} // namespace vantrel::declaration
