/*
 * Reads from the reference data what the window's panels show for one ocean list entry and packing
 * group: the limited quantity with the packing instruction and provision texts, the packagings of
 * the entry's instruction, the hazard label identifiers of entries and the pictures of a label.
 * Each function runs its own queries on the reference connection and keeps no state between calls.
 * Texts are trimmed as they are read, and a missing row leaves the matching field empty.
 */
#include "core/ocean/ocean_line_panels.h"

#include "core/data/connection.h"
#include "core/ocean/ocean_window_rules.h"

#include <QSqlQuery>

#include <algorithm>
#include <set>

namespace vantrel::ocean {

namespace {

QString trimmed(const QSqlQuery& query, int column)
{
    return query.value(column).toString().trimmed();
}

// single selects the rows marked single (IsSingle not 0) or the others; rows without a singular
// name are dropped.
std::vector<OceanPackaging> outersOf(const data::Connection& reference, const QString& instruction,
                                     const QString& packingGroup, bool single)
{
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT PackageTypeSingular, PackageTypePlural FROM PackagingOuters INNER JOIN IMO_Outers "
                       "ON OuterIdentifier = Identifier WHERE %1 AND PI_Identifier = ? AND PackingGroup = ?")
            .arg(single ? QStringLiteral("IsSingle <> 0") : QStringLiteral("IsSingle = 0")),
        {instruction, packingGroup});
    std::vector<OceanPackaging> rows;
    while (query.next()) {
        OceanPackaging p{trimmed(query, 0), trimmed(query, 1)};
        if (p.singular.isEmpty())
            continue;
        // A repeated singular name keeps the plural of its first row only.
        if (std::none_of(rows.begin(), rows.end(), [&](const OceanPackaging& r) { return r.singular == p.singular; }))
            rows.push_back(p);
    }
    // Sorted by singular name with QString's case-sensitive order, so "Drum" comes before "box".
    std::sort(rows.begin(), rows.end(),
              [](const OceanPackaging& a, const OceanPackaging& b) { return a.singular < b.singular; });
    return rows;
}

} // namespace

OceanLineTexts OceanLineTextsOf(const data::Connection& reference, int dgID, const QString& packingGroup,
                                bool shippedAsLtdQty)
{
    OceanLineTexts texts;
    // The group is trimmed once and used in both queries.
    const QString group = packingGroup.trimmed();
    QSqlQuery limit = reference.exec(
        QStringLiteral("SELECT LtdQtyType, LtdQty FROM IMO_PackingGroup WHERE DGRegID = ? AND PackingGroup = ?"),
        {dgID, group});
    if (limit.next()) {
        bool given = false;
        // A type that does not parse as an integer leaves ltdQtyType unset; the limited quantity
        // text is taken as it is.
        const int type = trimmed(limit, 0).toInt(&given);
        if (given)
            texts.ltdQtyType = type;
        texts.ltdQty = trimmed(limit, 1);
    }
    QSqlQuery packing = reference.exec(
        QStringLiteral("SELECT Identifier, Content, PackingTypeID FROM IMO_PackingInstructions "
                       "INNER JOIN IMO_PackingType ON Identifier = PI_Identifier "
                       "WHERE DGRegID = ? AND PackingGroup = ? AND PackingTypeID IN (1,2) "
                       "AND NOT (PI_Identifier LIKE 'LP%') ORDER BY PackingTypeID, Identifier"),
        {dgID, group});
    QString instruction;
    QStringList provisions;
    // Rows arrive ordered by packing type and then identifier, so the first type 1 row gives the
    // instruction as identifier, newline, content, and every other row adds one "identifier -
    // content" provision.
    while (packing.next()) {
        const QString identifier = trimmed(packing, 0);
        const QString content = packing.value(1).toString().trimmed();
        if (packing.value(2).toInt() == 1) {
            if (instruction.isEmpty())
                instruction = identifier + QLatin1Char('\n') + content;
        } else {
            provisions << identifier + QStringLiteral(" - ") + content;
        }
    }
    // A line shipped as limited quantity shows kLimitedQuantityInstructions in place of the
    // entry's instruction; the provisions are shown in either case.
    if (shippedAsLtdQty) {
        texts.instructionCaption = QStringLiteral("  Instructions");
        texts.instructions = kLimitedQuantityInstructions;
    } else {
        texts.instructionCaption = QStringLiteral("  Packing Instructions");
        texts.instructions = instruction;
    }
    texts.packingProvisions = provisions.join(QLatin1Char('\n'));
    // GROUP BY folds repeated rows of the same provision for the entry into one.
    QSqlQuery special = reference.exec(
        QStringLiteral("SELECT B.Identifier, B.Provision FROM IMO_SpecialProvisions A INNER JOIN SpecialProvisions B "
                       "ON A.SP_Identifier = B.Identifier AND A.TransportModeID = B.TransportModeID "
                       "WHERE A.TransportModeID = 2 AND A.DGRegID = ? GROUP BY A.DGRegID, B.Identifier, B.Provision "
                       "ORDER BY B.Identifier"),
        {dgID});
    QStringList special_;
    // Joined with newlines, each provision takes three lines: its identifier, its text and a line
    // of one space before the next.
    while (special.next())
        special_ << trimmed(special, 0) << special.value(1).toString().trimmed() << QStringLiteral(" ");
    texts.specialProvisions = special_.join(QLatin1Char('\n'));
    return texts;
}

OceanPackagings OceanPackagingsOf(const data::Connection& reference, int dgID, const QString& packingGroup)
{
    OceanPackagings p;
    const QString group = packingGroup.trimmed();
    // The first instruction by identifier is used; without one, all packaging lists stay empty.
    p.packingInstruction = reference
                               .scalar(QStringLiteral("SELECT PI_Identifier FROM IMO_PackingType WHERE DGRegID = ? "
                                                      "AND PackingGroup = ? AND PackingTypeID = 1 "
                                                      "AND NOT (PI_Identifier LIKE 'LP%') ORDER BY PI_Identifier"),
                                       {dgID, group})
                               .toString()
                               .trimmed();
    if (p.packingInstruction.isEmpty())
        return p;
    QSqlQuery inners = reference.exec(QStringLiteral("SELECT Identifier, PackageType FROM PackagingInners "
                                                     "INNER JOIN IMO_Inners ON InnerIdentifier = Identifier "
                                                     "WHERE PI_Identifier = ?"),
                                      {p.packingInstruction});
    // The set keeps the inner package types unique and sorted.
    std::set<QString> names;
    while (inners.next())
        if (const QString name = trimmed(inners, 1); !name.isEmpty())
            names.insert(name);
    p.inners = QStringList(names.begin(), names.end());
    // Outers and singles come from the same instruction and packing group, split by the single
    // mark.
    p.outers = outersOf(reference, p.packingInstruction, group, false);
    p.singles = outersOf(reference, p.packingInstruction, group, true);
    return p;
}

std::map<int, QStringList> OceanHazardLabelsOf(const data::Connection& reference, const std::vector<int>& dgIDs)
{
    std::map<int, QStringList> labels;
    // A repeated ID is looked up only once; an ID without labels maps to an empty list.
    for (const int id : dgIDs) {
        if (labels.count(id))
            continue;
        QSqlQuery query = reference.exec(QStringLiteral("SELECT LabelIdentifier FROM DGregHazardLabel "
                                                        "WHERE TransportModeID = 2 AND DGRegID = ? ORDER BY SortOrder"),
                                         {id});
        QStringList identifiers;
        while (query.next())
            identifiers << trimmed(query, 0);
        labels[id] = identifiers;
    }
    return labels;
}

std::optional<OceanLabelPicture> OceanLabelPictureOf(const data::Connection& reference, const QString& identifier)
{
    QSqlQuery query = reference.exec(
        QStringLiteral("SELECT SmallLabel, MediumLabel, ImageFormat FROM HazardLabels WHERE Identifier = ?"),
        {identifier.trimmed()});
    // When the fallback name is not found either, nothing is returned.
    if (!query.next()) {
        // The marine pollutant mark is stored under the artwork's own name
        // when the label data comes from the shipped files.
        if (identifier.trimmed() == kMarinePollutantMark)
            return OceanLabelPictureOf(reference, kMarinePollutantArtwork);
        return std::nullopt;
    }
    // The picture holds the small and medium images as raw bytes and the trimmed image format
    // text.
    return OceanLabelPicture{query.value(0).toByteArray(), query.value(1).toByteArray(), trimmed(query, 2)};
}

} // namespace vantrel::ocean
