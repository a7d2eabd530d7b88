#include "core/ocean/ocean_line_from_dg.h"

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/hub/dg_lookup.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/refdata/id_numbers.h"
#include "core/refdata/reference_functions.h"

#include <QSqlQuery>

namespace vantrel::ocean {

namespace C = OceanLineColumn;

namespace {

// The entry with its packing-group rows (none: one row with empty group columns).
const QString kEntrySql = QStringLiteral(
    "SELECT A.ID, A.UN_Number, A.PSN, A.Description, A.DGClass, A.NOS, B.ID, B.PackingGroup, B.Segregation, "
    "B.Stowage, B.LtdQtyType, B.LtdQty, B.SegregationClasses, B.ExplosivesSuffix, B.MarpolIdentifier, B.Class3, B.EmS "
    "FROM IMODG A LEFT JOIN IMO_PackingGroup B ON A.ID = B.DGRegID ");

QString text(const QSqlQuery& query, int column) { return query.value(column).toString().trimmed(); }

OceanDgEntry entryFrom(const data::Connection& reference, const QSqlQuery& q)
{
    OceanDgEntry e;
    e.id = q.value(0).toInt();
    e.unNumber = text(q, 1);
    e.psn = q.value(2).toString();
    e.description = q.value(3).toString();
    e.dgClass = text(q, 4);
    e.nos = q.value(5).toInt() != 0;
    e.segregationID = q.value(6).toInt();
    e.packingGroup = text(q, 7);
    e.segregation = text(q, 8);
    e.stowage = text(q, 9);
    e.ltdQtyType = text(q, 10);
    e.ltdQty = text(q, 11);
    e.segregationClasses = text(q, 12);
    e.explosivesSuffix = text(q, 13);
    e.marpol = text(q, 14);
    // The mark is the manual's; where the data carries none (the public
    // tables), a class 3 entry still needs its flash point on the document.
    const QString class3Mark = text(q, 15);
    e.class3 = class3Mark == QLatin1String("1") || (class3Mark.isEmpty() && e.dgClass == QLatin1String("3"));
    e.ems = text(q, 16);
    e.subrisks = refdata::GetIMO_SubrisksCSV(reference, e.id, e.packingGroup).trimmed();
    return e;
}

QVariant textOrNull(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }

} // namespace

QList<OceanDgEntry> OceanEntriesWithUnNumber(const data::Connection& reference, const QString& unNumber)
{
    // The rows of the UN number lookup (one per entry and packing group),
    // those of exactly this number.
    const QString digits = refdata::UnNumberDigits(unNumber);
    QList<OceanDgEntry> entries;
    const hub::DgLookup lookup(reference);
    for (const hub::DgRow& row : lookup.search(TransportMode::Ocean, digits, {}).rows) {
        if (row.unNumber.trimmed() != digits)
            continue;
        if (std::optional<OceanDgEntry> entry = OceanEntryOf(reference, row.id, row.packingGroup.toString()))
            entries << *entry;
    }
    return entries;
}

std::optional<OceanDgEntry> OceanEntryOf(const data::Connection& reference, int dgID, const QString& packingGroup)
{
    QSqlQuery query = reference.exec(kEntrySql + QStringLiteral("WHERE A.ID = ? ORDER BY B.PackingGroup"), {dgID});
    while (query.next()) {
        OceanDgEntry entry = entryFrom(reference, query);
        if (packingGroup.trimmed().isEmpty())
            return entry;
        if (entry.packingGroup.compare(packingGroup.trimmed(), Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

bool HasSpecialProvision76(const data::Connection& reference, int dgID)
{
    return reference
        .scalar(QStringLiteral("SELECT DGRegID FROM DGRegSpecialProvisions WHERE TransportModeID = 2 "
                               "AND SP_Identifier = '76' AND Source <> 'CFR' AND DGRegID = ?"),
                {dgID})
        .isValid();
}

QString FlashPointQuestion(const QString& unNumber)
{
    return QStringLiteral("The flash point for ") + unNumber
           + QStringLiteral(" must be specified.\r\nPlease enter, in degrees Celcius, the correct flash point.\r\n"
                            "NOTE: Input only the number, no characters.");
}

QString MarinePollutantQuestion(const QString& unNumber)
{
    return QStringLiteral("Is ") + unNumber + QStringLiteral(" a marine pollutant?");
}

QString OceanTechnicalNameRequired(const OceanDgEntry& entry)
{
    return QStringLiteral("UN%1 %2 is an n.o.s. entry: a technical name is required. The line was not added.")
        .arg(entry.unNumber, entry.psn.trimmed());
}

OceanAddResult AddOceanLineFromDG(OceanDeclaration& declaration, const OceanDgEntry& entry,
                                  const OceanLineQuestions& ask)
{
    OceanAddResult result;
    data::RecordSet& lines = declaration.lines();
    if (entry.id <= 0)
        return result;
    declaration.requireChangeRight();
    if (!lines.isActive())
        declaration.ReloadLines();
    const data::Connection& reference = declaration.reference();
    const QString unNumber = refdata::IdNumberOf(reference, entry.id);

    // 1. The competent authority's approval of special provision 76.
    QString authorization;
    if (HasSpecialProvision76(reference, entry.id)) {
        const std::optional<QString> answer = ask.sp76Authorization ? ask.sp76Authorization() : std::nullopt;
        if (!answer) {
            result.refusal = QStringLiteral("The line was not added: special provision 76 needs the competent "
                                            "authority's information.");
            return result;
        }
        authorization = answer->trimmed();
    }

    // 2. The technical name of an n.o.s. entry: the document needs it.
    QString technicalName;
    if (entry.nos) {
        const std::optional<QString> answer = ask.technicalName ? ask.technicalName() : std::nullopt;
        technicalName = answer.value_or(QString()).trimmed();
        if (technicalName.startsWith(QLatin1Char('(')) && technicalName.endsWith(QLatin1Char(')')))
            technicalName = technicalName.mid(1, technicalName.size() - 2).trimmed();
        if (technicalName.isEmpty()) {
            result.refusal = OceanTechnicalNameRequired(entry);
            return result;
        }
    }

    // 3. The flash point, until it is a number.
    QString flashPoint;
    if (entry.class3) {
        if (!ask.flashPoint)
            throw RuleError(FlashPointQuestion(unNumber));
        QString refusal;
        for (;;) {
            const std::optional<QString> answer = ask.flashPoint(FlashPointQuestion(unNumber), refusal);
            if (!answer)
                continue;   // the question stays until a number is given
            if (std::optional<QString> why = FlashPointRefusal(*answer)) {
                refusal = *why;
                continue;
            }
            flashPoint = answer->trimmed();
            break;
        }
    }

    // 4. The marine pollutant: "P" asks, "N" is none, anything else is one.
    const QString marpol = entry.marpol.trimmed();
    bool pollutant = true;
    if (marpol.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        pollutant = ask.marinePollutant && ask.marinePollutant(MarinePollutantQuestion(unNumber));
    else if (marpol.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        pollutant = false;
    if (pollutant && ask.pollutantComponent) {
        const QString component = ask.pollutantComponent().value_or(QString()).trimmed();
        if (!component.isEmpty())
            technicalName = technicalName.isEmpty() ? component : technicalName + QStringLiteral(", ") + component;
    }
    technicalName = EnclosedTechnicalName(technicalName);

    QString psn = entry.psn;
    const QString description = entry.description.trimmed();
    if (declaration.settings().appendDescriptionToPSN && !description.isEmpty())
        psn += QStringLiteral("\r\n") + entry.description;

    // What the line cannot hold whole is refused, on every database alike.
    const QString classSubrisk = ClassSubrisk(entry.dgClass, entry.subrisks);
    struct Width {
        const QString* value;
        const QString& column;
        const char* what;
    };
    const Width widths[] = {{&psn, C::PSN, "proper shipping name"},
                            {&classSubrisk, C::ClassSubrisk, "class and subsidiary risks"},
                            {&entry.subrisks, C::Subrisk, "subsidiary risks"},
                            {&entry.ems, C::EmS, "EmS"},
                            {&entry.ltdQty, C::LtdQty, "limited quantity"},
                            {&entry.segregation, C::Segregation, "segregation"},
                            {&entry.stowage, C::Stowage, "stowage"},
                            {&entry.segregationClasses, C::SegregationClasses, "segregation classes"},
                            {&technicalName, C::TechnicalName, "technical name"},
                            {&authorization, C::SP76_Authorization, "authorization"},
                            {&flashPoint, C::FlashPoint, "flash point"}};
    for (const Width& w : widths) {
        const std::optional<int> width = data::customerColumnWidth(QStringLiteral("ShipDecIMO_Detail"), w.column);
        if (width && data::textLength(*w.value) > *width) {
            result.refusal = QStringLiteral("The line was not added: its %1 \"%2\" is longer than the %3 characters a "
                                            "line keeps.")
                                 .arg(QLatin1String(w.what), *w.value)
                                 .arg(*width);
            return result;
        }
    }

    lines.append();   // posts a new header first, so the line gets its declaration
    try {
        lines.setValue(C::DGRegID, entry.id);
        lines.setValue(C::UN_Number, unNumber);
        lines.setValue(C::PackingGroup, entry.packingGroup);
        lines.setValue(C::DGClass, entry.dgClass);
        lines.setValue(C::Subrisk, textOrNull(entry.subrisks));
        lines.setValue(C::PSN, psn);
        lines.setValue(C::ClassSubrisk, classSubrisk);
        lines.setValue(C::DescriptiveText, textOrNull(entry.description));
        lines.setValue(C::Segregation, textOrNull(entry.segregation));
        lines.setValue(C::Stowage, textOrNull(entry.stowage));
        lines.setValue(C::SegregationClasses, textOrNull(entry.segregationClasses));
        lines.setValue(C::ExplosivesSuffix, textOrNull(entry.explosivesSuffix));
        lines.setValue(C::LtdQty, textOrNull(entry.ltdQty));
        bool kindGiven = false;
        const int kind = entry.ltdQtyType.toInt(&kindGiven);
        lines.setValue(C::LtdQtyType, kindGiven ? QVariant(kind) : QVariant());
        lines.setValue(C::EmS, textOrNull(entry.ems));
        lines.setValue(C::IMO_SegregationID, entry.segregationID > 0 ? QVariant(entry.segregationID) : QVariant());
        lines.setValue(C::SP76_Authorization, textOrNull(authorization));
        lines.setValue(C::MarPol, textOrNull(marpol));
        lines.setValue(C::IsMarPol, pollutant ? 1 : 0);
        lines.setValue(C::TechnicalName, textOrNull(technicalName));
        lines.setValue(C::FlashPoint, textOrNull(flashPoint));
        result.sortOrder = lines.value(C::SortOrder).toInt();
        lines.post();
    } catch (...) {
        if (lines.isEditing())
            lines.cancel();
        throw;
    }
    lines.locate(C::SortOrder, result.sortOrder);
    return result;
}

} // namespace vantrel::ocean
