/*
 * Joins the emergency number and the registrant for printing, trimmed and separated by two blanks.
 */
#include "core/declaration/emergency_response.h"

namespace vantrel::declaration {

QString EmergencyResponseText(const QString& number, const QString& registrant)
{
    const QString who = registrant.trimmed();
    if (who.isEmpty())
        return number;
    const QString registered = QStringLiteral("Registrant: ") + who;
    return number.trimmed().isEmpty() ? registered : number.trimmed() + QStringLiteral("  ") + registered;
}

} // namespace vantrel::declaration
