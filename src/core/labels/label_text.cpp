#include "core/labels/label_text.h"

#include "core/declaration/label_job.h"

namespace vantrel::labels {

QStringList LabelParts(const QString& itemText)
{
    QStringList parts;
    for (const QString& part : itemText.split(declaration::kLabelSeparator))
        if (!LabelFieldText(part).trimmed().isEmpty())
            parts << part;
    return parts;
}

QString LabelFieldText(const QString& text)
{
    return QString(text).replace(declaration::kLabelLineBreak, QStringLiteral("\r\n"));
}

QString LabelDisplayText(const QString& itemText)
{
    return QString(itemText)
        .replace(declaration::kLabelLineBreak, QStringLiteral("\n"))
        .replace(declaration::kLabelSeparator, QStringLiteral("\n"));
}

int LabelLineCount(const QString& displayText)
{
    QString text = QString(displayText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return 0;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

QString WithoutQuantityLine(const QString& itemText)
{
    const qsizetype at = itemText.indexOf(declaration::kLabelLineBreak + QStringLiteral("QTY:"));
    return at < 0 ? itemText : itemText.left(at);
}

QString OverpackNumberText(int number, const QString& netQuantity)
{
    return QStringLiteral("OVERPACK No. ") + QString::number(number) + QStringLiteral("\r\nQTY. ") + netQuantity;
}

} // namespace vantrel::labels
