/*
 * Pulls the vessel stowage codes out of a column 10B text and turns them into one warning per
 * line, so that each code is named to the user rather than evaluated. VesselStowageCodes feeds
 * VesselStowageCodesWarning.
 */
#include "core/ocean/vessel_stowage_codes.h"

#include <QRegularExpression>

namespace vantrel::ocean {

QStringList VesselStowageCodes(const QString& column10B)
{
    // A code is a number, for explosives a number with the letter E.
    static const QRegularExpression code(QStringLiteral("\\b(\\d+[A-Za-z]?)\\b"));
    QStringList codes;
    // Word boundaries on both sides keep digits inside a longer word out: "14EX" yields nothing,
    // while in "14E" the letter stays with its number.
    for (auto it = code.globalMatch(column10B); it.hasNext();) {
        // Upper-casing makes "14e" and "14E" the same code, so the duplicate check keeps only the
        // first.
        const QString found = it.next().captured(1).toUpper();
        if (!codes.contains(found))
            codes << found;
    }
    return codes;
}

QString VesselStowageCodesWarning(const QString& lineName, const QStringList& codes)
{
    if (codes.isEmpty())
        return {};
    if (codes.size() == 1)
        return QStringLiteral("%1: column 10B of 49 CFR 172.101 gives the vessel stowage code %2, which this program "
                              "does not evaluate: look it up in 49 CFR 176.84 and apply it.")
            .arg(lineName, codes.front());
    return QStringLiteral("%1: column 10B of 49 CFR 172.101 gives the vessel stowage codes %2, which this program "
                          "does not evaluate: look each up in 49 CFR 176.84 and apply it.")
        .arg(lineName, codes.join(QStringLiteral(", ")));
}

} // namespace vantrel::ocean
