#include "core/air/new_line_fields.h"

#include "core/shell/text_format.h"

namespace vantrel::air {

QString LinePsn(const QString& psn, const QString& description, bool appendDescription)
{
    const QString trimmed = description.trimmed();
    if (!appendDescription || trimmed.isEmpty())
        return psn;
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

QString TechnicalNameAnswer(const QString& proposed, const std::optional<QString>& dialogText)
{
    return EnsureEnclosed(dialogText.value_or(proposed), QStringLiteral("("), QStringLiteral(")"), true);
}

QString UserDetailAnswer(const QString& old, const std::optional<QString>& dialogText)
{
    if (!dialogText)
        return old;
    if (dialogText->startsWith(QLatin1Char('\r')))
        return *dialogText;
    return QStringLiteral("\r\n") + *dialogText;
}

} // namespace vantrel::air
