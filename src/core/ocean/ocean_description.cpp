/*
 * Builds the texts derived from a stored ocean goods line. One template reads the columns by name
 * into DescriptionFields, so a RecordSet row and a live QSqlQuery row fill the fields the same
 * way. addLineInhalationHazard then adds wording looked up in the reference data. DGDesc joins the
 * fields in C++, while DescriptionSql and ReportQuery write the same joining as SQL for either
 * dialect. The remaining functions are small formatters for grids and labels.
 */
#include "core/ocean/ocean_description.h"

#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/inhalation_hazard.h"
#include "core/ocean/ocean_columns.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>

namespace vantrel::ocean {

using data::ConCat;

namespace {

// A database NULL becomes nullopt rather than an empty string, so a missing column stays distinct
// from a blank one.
OptionalText oceanDescText(const QVariant& value)
{
    if (data::isNullValue(value))
        return std::nullopt;
    return value.toString();
}

// The flags keep three states (nullopt, zero, nonzero), so an unanswered marine pollutant question
// is not read as a "no".
std::optional<long long> oceanDescFlag(const QVariant& value)
{
    if (data::isNullValue(value))
        return std::nullopt;
    return value.toLongLong();
}

// The fields from the columns of one line, as `value` gives them by name.
template <typename Value>
DescriptionFields oceanFieldsFrom(const Value& value)
{
    namespace C = OceanLineColumn;
    DescriptionFields f;
    f.qtyAndPackingType = oceanDescText(value(C::QtyAndPackingType));
    f.unNumber = oceanDescText(value(C::UN_Number));
    f.psn = oceanDescText(value(C::PSN));
    f.technicalName = oceanDescText(value(C::TechnicalName));
    f.userDetail = oceanDescText(value(C::UserDetail));
    f.classSubrisk = oceanDescText(value(C::ClassSubrisk));
    f.packingGroup = oceanDescText(value(C::PackingGroup));
    f.flashPoint = oceanDescText(value(C::FlashPoint));
    // Only the two flags go through oceanDescFlag; every other column is read as text.
    f.isMarPol = oceanDescFlag(value(C::IsMarPol));
    f.isLtdQty = oceanDescFlag(value(C::IsLtdQty));
    f.sp76Authorization = oceanDescText(value(C::SP76_Authorization));
    f.acidSegText = oceanDescText(value(C::AcidSegText));
    f.ems = oceanDescText(value(C::EmS));
    return f;
}

// The wording of the line's entry for the name it prints (the PSN's first line).
void addLineInhalationHazard(DescriptionFields& f, const data::Connection& reference, int dgRegID)
{
    // Only the text before the first CR LF of the PSN is matched: a PSN of "A\r\nB" looks up "A",
    // and a PSN without a break is used whole. A NULL PSN or packing group is looked up as empty
    // text.
    const QString name = f.psn.value_or(QString()).section(QStringLiteral("\r\n"), 0, 0);
    // When the entry has no hazard wording, inhalationHazard stays nullopt and adds nothing to the
    // description.
    if (const std::optional<declaration::InhalationHazard> hazard =
            declaration::InhalationHazardOfEntry(reference, dgRegID, f.packingGroup.value_or(QString()), name))
        f.inhalationHazard = hazard->text();
}

// Only trailing spaces are dropped, not tabs or leading blanks. "UN1203  " gives "UN1203", and an
// all-space text gives an empty one.
QString rightTrimmed(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString fixed(const char* text) { return QString::fromLatin1(text); }

} // namespace

DescriptionFields descriptionFieldsAt(const data::RecordSet& lines, int row)
{
    // The row is fixed by the capture, so oceanFieldsFrom only ever passes a column name.
    return oceanFieldsFrom([&](const QString& column) { return lines.valueAt(row, column); });
}

DescriptionFields descriptionFieldsAt(const data::RecordSet& lines, int row, const data::Connection& reference)
{
    // The fields are read first because the hazard lookup needs the PSN and packing group they
    // hold.
    DescriptionFields f = descriptionFieldsAt(lines, row);
    // DGRegID is not a description field, so it is read here directly; a NULL converts to 0
    // through QVariant::toInt.
    addLineInhalationHazard(f, reference, lines.valueAt(row, OceanLineColumn::DGRegID).toInt());
    return f;
}

std::map<int, QString> OceanReportDescriptions(const data::Connection& customer, const data::Connection& reference,
                                               int declarationID)
{
    // The lambda reads the query's current row, so it must run inside the loop, while next() has
    // the query on that row.
    QSqlQuery lines = customer.exec(
        QStringLiteral("SELECT * FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? ORDER BY SortOrder"), {declarationID});
    std::map<int, QString> descriptions;
    while (lines.next()) {
        DescriptionFields f = oceanFieldsFrom([&](const QString& column) { return lines.value(column); });
        addLineInhalationHazard(f, reference, lines.value(OceanLineColumn::DGRegID).toInt());
        // Keyed by SortOrder: two lines with the same sort order leave only the later one's
        // description in the map.
        descriptions[lines.value(OceanLineColumn::SortOrder).toInt()] = DGDesc(f);
    }
    return descriptions;
}

// Worked example: qty "4 Boxes", UN "UN1203", PSN "GASOLINE", class "3", PG "II", all else NULL,
// gives "4 Boxes\r\nUN1203,  GASOLINE, Class 3, PG II". The flags go through IIF, and whatever IIF
// leaves unset becomes empty text by value_or.
QString DGDesc(const DescriptionFields& l)
{
    // A line without a UN number (an empty row) still prints the rest.
    return ConCat(l.qtyAndPackingType, QString()) + QStringLiteral("\r\n") + rightTrimmed(l.unNumber.value_or(QString()))
           + ConCat(l.psn, fixed(",  ")) + ConCat(l.technicalName, fixed(" ")) + ConCat(l.userDetail, fixed(" "))
           + ConCat(l.classSubrisk, fixed(", Class ")) + ConCat(l.packingGroup, fixed(", PG "))
           + ConCat(l.inhalationHazard, fixed(", ")) + ConCat(data::FormatFlashPoint(l.flashPoint), fixed(", FP "))
           + data::IIF(l.isMarPol, fixed(", MARINE POLLUTANT"), QString()).value_or(QString())
           + data::IIF(l.isLtdQty, fixed(", LIMITED QUANTITY"), QString()).value_or(QString())
           + ConCat(l.sp76Authorization, fixed(", Authorization ")) + ConCat(l.acidSegText, fixed(",  "))
           + ConCat(l.ems, fixed(", EmS "));
}

QString DescriptionSql(data::Dialect dialect)
{
    // Both dialects produce the same two characters that DGDesc inserts between quantity and UN
    // number; PostgreSQL spells the function chr, the other dialect char.
    const QString lineBreak = dialect == data::Dialect::PostgreSQL ? QStringLiteral("chr(13) || chr(10)")
                                                                    : QStringLiteral("char(13) || char(10)");
    // COALESCE(RTRIM(UN_Number), '') mirrors rightTrimmed with an empty fallback for NULL. The
    // pieces must stay in DGDesc's order, apart from the inhalation hazard, for the two forms to
    // agree.
    return QStringLiteral("ConCat(QtyAndPackingType, '') || ") + lineBreak
           + QStringLiteral(" || COALESCE(RTRIM(UN_Number), '') || ConCat(PSN, ',  ') || ConCat(TechnicalName, ' ') "
                            "|| ConCat(UserDetail, ' ') || ConCat(ClassSubrisk, ', Class ') "
                            "|| ConCat(PackingGroup, ', PG ') || ConCat(FormatFlashPoint(FlashPoint), ', FP ') "
                            "|| IIF(IsMarPol, ', MARINE POLLUTANT', '') || IIF(IsLtdQty, ', LIMITED QUANTITY', '') "
                            "|| ConCat(SP76_Authorization, ', Authorization ') || ConCat(AcidSegText, ',  ') "
                            "|| ConCat(EmS, ', EmS ')");
}

QString PrintedDate(const QDate& date)
{
    // QLocale::c() gives English month abbreviations whatever the user's locale, matching the SQL
    // date forms in ReportQuery. An invalid or null QDate gives an empty text.
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("dd MMM yyyy")) : QString();
}

QString ReportQuery(data::Dialect dialect)
{
    // A blank weight prints nothing, one that is there its label and the text.
    const auto weight = [](const QString& column, const char* label) {
        // For GrossWeight and "G. W.", a value " 25 kg " gives "G. W. 25 kg", and a NULL or blank
        // one gives "". The text ends in "AS ", so the caller must append the alias.
        return QStringLiteral("IfEmpty(LENGTH(TRIM(COALESCE(%1, ''))), '%2 ' || TRIM(%1), '') AS ")
            .arg(column, QLatin1String(label));
    };
    // A date as the printed form writes its dates (13 Dec 2026, PrintedDate).
    const auto printedDate = [dialect](const QString& c) {
        // PostgreSQL's to_char formats the date directly. Otherwise strftime gives the day and
        // year, and the month is cut from a 36-letter list: month 12 starts at 3*12-2 = 34, giving
        // "Dec". A NULL date stays NULL in both forms.
        return dialect == data::Dialect::PostgreSQL
                   ? QStringLiteral("to_char(%1, 'DD Mon YYYY')").arg(c)
                   : QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE strftime('%d ', %1) || "
                                    "substr('JanFebMarAprMayJunJulAugSepOctNovDec', 3 * CAST(strftime('%m', %1) AS INTEGER) - 2, 3) "
                                    "|| strftime(' %Y', %1) END")
                         .arg(c);
    };
    // Header and detail are joined with an inner join on ID = ShipDecIMO_ID, so a declaration
    // without lines yields no rows. The one bound value is the header's ID.
    return QStringLiteral("SELECT ID, SortOrder, Shipper, Consignee, BookingNo, RefNumber, AddRefInfo, ForwarderRef, Carrier, "
                          "ConCatWithSeparator(ConCatWithSeparator(ShipsName, ', ', VoyageNo), ', ', ")
           + printedDate(OceanHeaderColumn::SailingOn)
           + QStringLiteral(") AS ShipsNameVoyageNo, "
                            "ConCatWithSeparator(PackerName, ', ', PackerCompany) AS PackerNameCompany, "
                            "ConCatWithSeparator(PackerSignedAt, ', ', ")
           + printedDate(OceanHeaderColumn::PackerSignedOn)
           + QStringLiteral(") AS PackerSignedAtOn, PackerName, PackerCompany, PortOfLoading, PortOfDischarge, Destination, "
                            "ShippingMarks, ContainerType, ContainerNo, SealNo, TareMass, TotalGrossMass, HaulierName, "
                            "VehicleRegNo, AddHandlingInfo, EmergencyContactInfo, Signatory, SignatoryTitle, SignatoryCompany, "
                            "SignedOn, SignedAt, QtyAndPackingType, ")
           + weight(OceanLineColumn::GrossWeight, "G. W.") + QStringLiteral("GW, ") + weight(OceanLineColumn::NetQuantity, "N. Q.")
           + QStringLiteral("NQ, ") + weight(OceanLineColumn::NetWeight, "N. W.")
           + QStringLiteral("NW, TRIM(COALESCE(Cube, '')) AS Cube, EmS, SP76_Authorization, ") + DescriptionSql(dialect)
           + QStringLiteral(" AS DGDesc FROM ShipDecIMO INNER JOIN ShipDecIMO_Detail ON ID = ShipDecIMO_ID "
                            "WHERE ID = ? ORDER BY SortOrder");
}

// For "ACETONE", technical name "" and details " x ", the result is "ACETONE x"; a blank extra
// adds no stray blank.
QString PsnNos(const QString& psn, const QString& technicalName, const QString& userDetail)
{
    QString text = psn.trimmed();
    for (const QString& more : {technicalName.trimmed(), userDetail.trimmed()})
        if (!more.isEmpty())
            text += QLatin1Char(' ') + more;
    return text;
}

QString DisplayLtdQty(const std::optional<long long>& isLtdQty)
{
    // A NULL flag and 0 both give empty text; any nonzero value gives the mark.
    return isLtdQty && *isLtdQty != 0 ? QStringLiteral("LTD QTY") : QString();
}

QString ClassSubrisk(const QString& dgClass, const QString& subrisks)
{
    const QString cls = dgClass.trimmed();
    const QString risks = subrisks.trimmed();
    // With no risks the class stands alone: "3" stays "3".
    if (risks.isEmpty())
        return cls;
    // Class "8" with risks "(3)" or "3" gives "8 (3)" either way.
    if (risks.startsWith(QLatin1Char('(')) && risks.endsWith(QLatin1Char(')')))
        return cls + QLatin1Char(' ') + risks;
    return cls + QStringLiteral(" (") + risks + QLatin1Char(')');
}

QString EnclosedTechnicalName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A text counts as enclosed only when it both starts and ends with a parenthesis, so "(a) b"
    // becomes "((a) b)".
    if (trimmed.startsWith(QLatin1Char('(')) && trimmed.endsWith(QLatin1Char(')')))
        return trimmed;
    return QLatin1Char('(') + trimmed + QLatin1Char(')');
}

} // namespace vantrel::ocean
