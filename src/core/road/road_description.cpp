/*
 * Builds the stored description of a road line from its parts and later adds, removes or tests the
 * "RQ " prefix, the " Ltd. Qty." suffix and the marine pollutant wording as the line's flags
 * change. ComposeDescription joins the trimmed parts with two-blank separators. PrintedDescription
 * and NameInDescription both take the limited-quantity mark off before working on the text. The
 * add, remove and test functions share the mark constants, so a mark must be spelt the same
 * everywhere; it is matched in any case.
 */
#include "core/road/road_description.h"

#include <QRegularExpression>

namespace vantrel::road {

namespace {

const QString kLtdQtyMark = QStringLiteral(" Ltd. Qty.");
const QString kRqMark = QStringLiteral("RQ ");
// The two leading blanks make this mark look like the other part separators of a composed
// description.
const QString kMarinePollutantMark = QStringLiteral("  MARINE POLLUTANT");

// Trailing blanks off; the description keeps its inner double blanks.
QString descriptionTrimmedAtEnd(const QString& text)
{
    // Only trailing whitespace is chopped, because QString::trimmed would also collapse nothing
    // inside but strip leading blanks the caller may want.
    QString result = text;
    while (!result.isEmpty() && result.back().isSpace())
        result.chop(1);
    return result;
}

} // namespace

QString TechnicalNamePart(bool nos, const QString& technicalName)
{
    const QString name = technicalName.trimmed();
    // An entry without n.o.s. and a blank name both give one blank, which keeps the name apart
    // from the class part that follows.
    if (!nos || name.isEmpty())
        return QStringLiteral(" ");
    // A name that already has parentheses is not wrapped again, so "xylene" and "(xylene)" both
    // give " (xylene) ".
    if (name.startsWith(QLatin1Char('(')) && name.endsWith(QLatin1Char(')')))
        return QLatin1Char(' ') + name + QLatin1Char(' ');
    return QStringLiteral(" (") + name + QStringLiteral(") ");
}

QString ComposeDescription(const DescriptionParts& parts)
{
    // technicalPart is not trimmed: its trailing blank plus the blank before "Class" gives the
    // double blank, as in "UN1090 Acetone" + " " + " Class 3".
    QString text = parts.unNumber.trimmed() + QLatin1Char(' ') + parts.psn.trimmed() + parts.technicalPart;
    const QString dgClass = parts.dgClass.trimmed();
    if (!dgClass.isEmpty()) {
        text += QStringLiteral(" Class ") + dgClass;
        if (!parts.subrisks.trimmed().isEmpty())
            text += QStringLiteral(" (") + parts.subrisks.trimmed() + QLatin1Char(')');
    } else {
        // Without a class, the technical part's trailing blank is dropped, e.g. "UN0190 Samples,
        // explosive " becomes "UN0190 Samples, explosive", and any packing group brings its own
        // two blanks.
        text = descriptionTrimmedAtEnd(text);
    }
    if (!parts.packingGroup.trimmed().isEmpty())
        text += QStringLiteral("  PG ") + parts.packingGroup.trimmed();
    if (!parts.inhalationHazard.trimmed().isEmpty())
        text += QStringLiteral("  ") + parts.inhalationHazard.trimmed();
    return descriptionTrimmedAtEnd(text);
}

QString PrintedDescription(const QString& stored, bool marinePollutant, bool bulk)
{
    // Text that already holds the pollutant mark is returned as it is, so printing twice never
    // doubles it.
    if (!marinePollutant || !bulk || stored.contains(kMarinePollutantMark, Qt::CaseInsensitive))
        return stored;
    const bool limited = HasLimitedQuantityMark(stored);
    // "UN1203 Gasoline  Class 3  PG II Ltd. Qty." loses its limited mark, gains "  MARINE
    // POLLUTANT", then gets " Ltd. Qty." back at the end.
    return WithLimitedQuantity(WithLimitedQuantity(stored, false) + kMarinePollutantMark, limited);
}

std::optional<DescribedName> NameInDescription(const QString& description, const QString& idNumber,
                                               const QString& dgClass, bool technicalAsked)
{
    // Both marks are stripped first so a marked description compares like the composed one.
    QString text = WithLimitedQuantity(WithReportableQuantity(description, false), false);
    const QString start = idNumber.trimmed() + QLatin1Char(' ');
    // A blank ID number is rejected here, since the prefix would be a lone blank.
    if (idNumber.trimmed().isEmpty() || !text.startsWith(start, Qt::CaseInsensitive))
        return std::nullopt;
    text = text.mid(start.size());
    // The name and technical name end where the class begins, or (no class)
    // at the next part or the end.
    const QString classPart = QStringLiteral("  Class ") + dgClass.trimmed();
    // With class "3", "Gasoline  Class 3  PG II" ends the name at index 8; without a class the
    // first double blank, before "  PG" or the inhalation wording, ends it.
    qsizetype end = dgClass.trimmed().isEmpty() ? text.indexOf(QLatin1String("  ")) : text.indexOf(classPart);
    if (end < 0) {
        // A class that the text no longer holds means the description was rewritten.
        if (!dgClass.trimmed().isEmpty())
            return std::nullopt;
        end = text.size();
    }
    DescribedName found;
    QString head = text.left(end).trimmed();
    if (technicalAsked && head.endsWith(QLatin1Char(')'))) {
        int depth = 0;
        // Parentheses are counted from the end so nested ones stay inside the technical name; the
        // matching "(" stops the scan. "Name(x)", with no blank before "(", keeps the whole head
        // as the name.
        for (qsizetype i = head.size() - 1; i >= 0; --i) {
            if (head.at(i) == QLatin1Char(')'))
                ++depth;
            else if (head.at(i) == QLatin1Char('(') && --depth == 0) {
                // The technical part stands after a blank: " (xylene) ".
                if (i > 0 && head.at(i - 1) == QLatin1Char(' ')) {
                    found.technicalName = head.mid(i);
                    head = head.left(i).trimmed();
                }
                break;
            }
        }
    }
    if (head.isEmpty())
        return std::nullopt;
    found.name = head;
    return found;
}

QString WithLimitedQuantity(const QString& description, bool limitedQuantity)
{
    QString text = description;
    // Every occurrence goes, in any case, before at most one is appended, so ticking twice never
    // doubles the mark.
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
    // Repeated prefixes such as "RQ RQ " are all removed.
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
    // Upper-casing first makes "none", "No" and "NONE" all refuse.
    return !value.isEmpty() && value != QLatin1String("NO") && value != QLatin1String("NONE");
}

} // namespace vantrel::road
