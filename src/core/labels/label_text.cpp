/*
 * Turns an item's stored label text, where the declaration code's kLabelLineBreak marks a line
 * break and kLabelSeparator splits separate labels, into the forms other code needs. These are the
 * per-label parts, the field text with CR LF breaks, and the dialog text with LF breaks. The
 * functions share no state and may be called in any order. KeepTogether and LabelPictureCodes
 * prepare a label's wording and its picture codes for layout.
 */
#include "core/labels/label_text.h"

#include "core/declaration/label_job.h"

#include <QRegularExpression>

#include <vector>

namespace vantrel::labels {

// A part counts as blank when its field text trims to nothing, so a part made only of line-break
// markers is dropped too; kept parts are returned as stored, markers intact.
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
    // CR LF is folded to LF first so each break counts once: "A\r\nB\n" becomes "A\nB", which has
    // one LF and so two lines.
    QString text = QString(displayText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return 0;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

QString WithoutQuantityLine(const QString& itemText)
{
    // Only a "QTY:" right after a line-break marker counts, so one at the very start is not cut;
    // the cut falls before the marker, leaving no trailing break.
    const qsizetype at = itemText.indexOf(declaration::kLabelLineBreak + QStringLiteral("QTY:"));
    return at < 0 ? itemText : itemText.left(at);
}

QString OverpackNumberText(int number, const QString& netQuantity)
{
    return QStringLiteral("OVERPACK No. ") + QString::number(number) + QStringLiteral("\r\nQTY. ") + netQuantity;
}

QString KeepTogether(const QString& text)
{
    static const QChar nbsp(0x00a0);
    struct Rule {
        QRegularExpression pattern;
        QString replacement;
    };
    // Built once on first call and applied in order, each rule on the last one's result: "-18 ° C"
    // becomes "-18", U+00A0 and "° C" from the fourth rule, and then "°C" from the fifth. Matching
    // is case-sensitive.
    static const std::vector<Rule> rules{
        {QRegularExpression(QStringLiteral("\\bPG +(?=I{1,3}\\b)")), QStringLiteral("PG") + nbsp},
        {QRegularExpression(QStringLiteral("\\b(Class|Div\\.|Division|UN|NA|ID) +(?=[0-9])")), QStringLiteral("\\1") + nbsp},
        {QRegularExpression(QStringLiteral("(\\d(?:\\.\\d+)?[A-S]?) +(?=\\()")), QStringLiteral("\\1") + nbsp},
        {QRegularExpression(QStringLiteral("(\\d) +(?=°)")), QStringLiteral("\\1") + nbsp},
        {QRegularExpression(QStringLiteral("° +(?=[CFK]\\b)")), QStringLiteral("°")},
        {QRegularExpression(QStringLiteral("(\\d) +(?=(?:mL|ml|L|l|kg|g|lb|lbs|gal|oz|m3|t)\\b)")), QStringLiteral("\\1") + nbsp},
        {QRegularExpression(QStringLiteral("\\b(x) +(?=\\d)")), QStringLiteral("\\1") + nbsp},
    };
    QString kept = text;
    for (const Rule& rule : rules)
        kept.replace(rule.pattern, rule.replacement);
    return kept;
}

QStringList LabelPictureCodes(const QString& codes)
{
    // Only the space character separates codes; runs of spaces yield no empty codes.
    return codes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace vantrel::labels
