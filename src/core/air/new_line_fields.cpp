/*
 * Builds the PSN and the joined subrisk text that a new air goods line takes from its dangerous
 * good.
 */
#include "core/air/new_line_fields.h"

namespace vantrel::air {

QString LinePsn(const QString& psn, const QString& description, bool appendDescription)
{
    const QString trimmed = description.trimmed();
    if (!appendDescription || trimmed.isEmpty())
        return psn;
    // Only the emptiness test uses the trimmed text; the description itself is appended as given.
    return psn + QStringLiteral("\r\n") + description;
}

QString JoinSubrisks(const QStringList& subrisks)
{
    QStringList trimmed;
    trimmed.reserve(subrisks.size());
    for (const QString& subrisk : subrisks)
        trimmed.append(subrisk.trimmed());
    return trimmed.join(QStringLiteral(", "));
}

} // namespace vantrel::air
