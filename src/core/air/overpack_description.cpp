/*
 * Builds and takes apart the overpack texts without touching the database: the header, the
 * quantity label, the marks, the numbering, the summed net quantity, and the description joined by
 * CR LF. It also places that description on the last line within the 300-character column. The
 * parts are composed in the order header, numbering, quantity line, and the result is appended to
 * the line's own text; RemoveOverpackText undoes this by searching for "Overpack used".
 */
#include "core/air/overpack_description.h"

#include "core/air/quantity_rounding.h"

#include <algorithm>

namespace vantrel::air {

namespace {

// CR LF separates the description's parts, and the line's own text from the description; its two
// characters are counted when the remaining room is computed.
const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

QString OverpackHeader(int numberOfOverpacks)
{
    QString header = kOverpackUsed;
    if (numberOfOverpacks > 1)
        header += QStringLiteral(" x ") + QString::number(numberOfOverpacks);
    return header;
}

QString OverpackQuantityLabel(bool totalNetQuantity, int numberOfOverpacks)
{
    QString label = totalNetQuantity ? QStringLiteral("Total net quantity ") : QStringLiteral("Total quantity ");
    if (numberOfOverpacks > 1)
        label += QStringLiteral("per overpack ");
    return label;
}

QStringList OverpackMarks(const QString& abbreviation, int first, int last)
{
    QStringList marks;
    const QString prefix = abbreviation.trimmed();
    // A long long counter keeps ++ from overflowing when last is INT_MAX; no blank separates the
    // trimmed abbreviation from the number.
    for (long long number = first; number <= last; ++number)
        marks << prefix + QString::number(number);
    return marks;
}

QString OverpackNumberingText(const QString& abbreviation, int first, int last)
{
    if (last < first)
        return {};
    QString numbers;
    // The count is taken in long long so a wide range cannot overflow. A range of 5 to 7 (3
    // numbers) is listed as "5, 6, 7"; 5 to 24 (20 numbers, over 16) reads "5 to 24".
    if ((long long)last - first + 1 <= kNumbersListedMax) {
        QStringList listed;
        for (int number = first; number <= last; ++number)
            listed << QString::number(number);
        numbers = listed.join(QStringLiteral(", "));
    } else {
        numbers = QString::number(first) + QStringLiteral(" to ") + QString::number(last);
    }
    const QString prefix = abbreviation.trimmed();
    return prefix.isEmpty() ? numbers : prefix + QLatin1Char(' ') + numbers;
}

bool OverpackRangesOverlap(int first, int last, int otherFirst, int otherLast)
{
    // Both ends are inclusive, so 5 to 10 and 10 to 12 overlap at 10.
    return first <= otherLast && otherFirst <= last;
}

// No sums give an empty text, which the composer reports as not calculable; a blank unit leaves
// the number on its own.
QString FormatOverpackNetQuantity(const std::vector<std::pair<double, QString>>& sums, int rounding)
{
    QStringList parts;
    for (const auto& [quantity, unit] : sums) {
        QString part = FormatQuantity(quantity, rounding);
        if (!unit.trimmed().isEmpty())
            part += QLatin1Char(' ') + unit.trimmed();
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

QString ComposeOverpackDescription(const QString& header, const QString& numbering, const QString& quantityLine)
{
    QString description = header;
    // Without numbering, the quantity line follows the header directly.
    if (!numbering.isEmpty())
        description += kLineBreak + numbering;
    return description + kLineBreak + quantityLine;
}

QString RemoveOverpackText(const QString& text)
{
    // Only the first "Overpack used" counts; everything from it on is dropped, together with one
    // CR LF, or a single CR or LF, in front of it.
    const qsizetype at = text.indexOf(kOverpackUsed);
    if (at < 0)
        return text;
    QString own = text.left(at);
    if (own.endsWith(kLineBreak))
        own.chop(kLineBreak.size());
    else if (own.endsWith(QLatin1Char('\n')) || own.endsWith(QLatin1Char('\r')))
        own.chop(1);
    return own;
}

DescribedLine AppendOverpackDescription(const QString& ownText, const QString& description)
{
    DescribedLine line;
    const QString whole = ownText + kLineBreak + description;
    // Own text 280 and description 40 make 322 characters, so the room is 300 − 280 − 2 = 18 and
    // the description is cut to its first 18.
    if (whole.size() <= kQtyAndPackingTypeMaxLength) {
        line.text = whole;
        return line;
    }
    const qsizetype available = kQtyAndPackingTypeMaxLength - ownText.size() - kLineBreak.size();
    line.descriptionCut = true;
    // No room even for the line break makes Apply refuse the line.
    if (available <= 0) {
        line.ownTextFits = false;
        line.text = ownText.left(kQtyAndPackingTypeMaxLength);
        return line;
    }
    line.text = ownText + kLineBreak + description.left(available);
    return line;
}

QString MarkAlreadyAssignedMessage(const QString& mark)
{
    return QStringLiteral("The overpack number, ") + QLatin1Char('"') + mark + QLatin1Char('"')
        + QStringLiteral(", has already been assigned") + kLineBreak
        + QStringLiteral("to another overpack on this declaration.  You will have to") + kLineBreak
        + QStringLiteral("reopen this overpack, change the numbering, then close it") + kLineBreak
        + QStringLiteral("again so as to avoid this conflict.");
}

QString DescriptionCutWarning(int available)
{
    // A negative room is shown as 0.
    return QStringLiteral("The overpack description does not fit beside the quantity and type of packing of the "
                          "overpack's last line.  If you commit, only its first %1 characters will be stored, "
                          "resulting in an invalid shipper's declaration.")
        .arg(std::max(available, 0));
}

} // namespace vantrel::air
