/*
 * Decides the inhalation hazard wording of a 49 CFR description: InhalationHazardOfEntry reads the
 * entry's special provisions from the reference database through CfrSpecialProvisionsOf and hands
 * them, with the printed name, to InhalationHazardOf, whose result text() joins into the printed
 * words.
 */
#include "core/declaration/inhalation_hazard.h"

#include "core/data/connection.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vantrel::declaration {

namespace {

const QString kPoisonInhalation = QStringLiteral("Poison-Inhalation Hazard");
const QString kInhalation = QStringLiteral("Inhalation Hazard");

bool holdsWord(const QString& text, const QString& pattern)
{
    // The pattern is grouped inside the word boundaries, so each alternative of "a|b" must stand
    // as a whole word; literal text must come escaped.
    return QRegularExpression(QStringLiteral("\\b(") + pattern + QStringLiteral(")\\b"),
                              QRegularExpression::CaseInsensitiveOption)
        .match(text)
        .hasMatch();
}

} // namespace

QString InhalationHazard::text() const
{
    return zone.isEmpty() ? wording : wording + QLatin1Char(' ') + zone;
}

std::optional<InhalationHazard> InhalationHazardOf(const QStringList& specialProvisions, const QString& name)
{
    QStringList codes;
    for (const QString& code : specialProvisions)
        codes << code.trimmed();
    InhalationHazard hazard;
    if (codes.contains(QStringLiteral("13"))) {
        hazard.wording = kInhalation;
    } else {
        static const std::pair<const char*, const char*> zones[] = {
            {"1", "Zone A"}, {"2", "Zone B"}, {"3", "Zone C"}, {"4", "Zone D"}};
        QStringList named;
        for (const auto& [code, zone] : zones)
            if (codes.contains(QLatin1String(code)))
                named << QLatin1String(zone);
        if (named.isEmpty() && !codes.contains(QStringLiteral("6")))
            return std::nullopt;
        // Exactly one zone code sets the zone; none (provision 6 alone) or several, such as 1 and
        // 2, leave it to the shipper.
        if (named.size() == 1)
            hazard.zone = named.first();
        else
            hazard.zoneFromShipper = true;
        hazard.wording = holdsWord(name, QStringLiteral("poison|poisonous|toxic")) ? kInhalation : kPoisonInhalation;
    }
    // A name that says it already ("... n.o.s. Inhalation Hazard Zone A") is not repeated.
    if (holdsWord(name, QStringLiteral("inhalation hazard"))
        && (hazard.zone.isEmpty() || holdsWord(name, QRegularExpression::escape(hazard.zone))))
        return std::nullopt;
    // A name that holds the words but not its zone, such as one ending "Inhalation Hazard" for
    // Zone B, still gets the hazard so the zone is printed.
    return hazard;
}

QStringList CfrSpecialProvisionsOf(const data::Connection& reference, int dgRegID, const QString& packingGroup)
{
    // An entry without a packing group has it blank, never NULL.
    QString group = packingGroup.trimmed();
    // A null QString would bind as SQL NULL and match no row; the empty string matches the blank
    // group.
    if (group.isNull())
        group = QLatin1String("");
    // TRIM and COALESCE on the stored side let a NULL or padded group match the blank one too.
    QSqlQuery query = reference.exec(QStringLiteral("SELECT SpecialProvision FROM CFR_SpecialProvisions WHERE DGRegID = ? "
                                                    "AND TRIM(COALESCE(PackingGroup, '')) = ? ORDER BY SpecialProvision"),
                                     {dgRegID, group});
    QStringList codes;
    while (query.next())
        codes << query.value(0).toString().trimmed();
    return codes;
}

std::optional<InhalationHazard> InhalationHazardOfEntry(const data::Connection& reference, int dgRegID,
                                                        const QString& packingGroup, const QString& name)
{
    if (dgRegID <= 0)
        return std::nullopt;
    return InhalationHazardOf(CfrSpecialProvisionsOf(reference, dgRegID, packingGroup), name);
}

} // namespace vantrel::declaration
