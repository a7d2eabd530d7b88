/*
 * Turns the Source column of a reference row into a ReferenceSource, builds the caption an air
 * packing row is shown with, and tests whether a text reads as a 49 CFR section. None of the three
 * functions keeps state, and the caption's wording follows the source so that a US packaging
 * section is not shown as an air packing instruction.
 */
#include "core/refdata/reference_source.h"

#include <QRegularExpression>

namespace vantrel::refdata {

ReferenceSource ReferenceSourceOf(const QString& sourceColumn)
{
    return sourceColumn.trimmed().compare(QLatin1String("CFR"), Qt::CaseInsensitive) == 0 ? ReferenceSource::Cfr
                                                                                          : ReferenceSource::Licensed;
}

QString AirPackingCaption(const QString& identifier, ReferenceSource source, const QString& maximum)
{
    const QString id = identifier.trimmed();
    QString caption;
    // A CFR source with an empty identifier takes the else branch and gets "Packing Instruction "
    // with nothing after it.
    if (source == ReferenceSource::Cfr && !id.isEmpty())
        caption = QStringLiteral("49 CFR ") + id + QStringLiteral(" (US packaging section, not an air packing instruction)");
    else
        caption = QStringLiteral("Packing Instruction ") + id;
    // The maximum is added only when there is an identifier, so an empty id with "5.00 L" still
    // yields just "Packing Instruction ".
    if (!id.isEmpty() && !maximum.isEmpty()) {
        caption += QStringLiteral("; Max. Qty. per Package");
        if (source == ReferenceSource::Cfr)
            caption += QStringLiteral(" (49 CFR)");
        caption += QStringLiteral(": ") + maximum;
    }
    return caption;
}

bool LooksLikeCfrSection(const QString& text)
{
    // Parts 171 to 180 hold the hazardous materials regulations.
    static const QRegularExpression section(
        QStringLiteral("^(49\\s*CFR\\s*)?(§\\s*)?1(7\\d|80)\\.\\d+[a-z]?$"), QRegularExpression::CaseInsensitiveOption);
    // The text is trimmed before matching. An optional "49 CFR" and "§" may lead, and one trailing
    // letter in either case may end it, so " 173.4a " and "49 CFR §172.101" both match.
    return section.match(text.trimmed()).hasMatch();
}

} // namespace vantrel::refdata
