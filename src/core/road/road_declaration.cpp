/*
 * Implements the road declaration on the shared declaration's header() and lines() record sets,
 * with m_reference as the connection to the reference data. Header hooks make ERInfoType a valid
 * code before each post and fill the signing fields, and the placard and emergency-response
 * controls post the header at once. Each line-changing method makes all its refusals before it
 * writes anything, then works on the current line and posts it. DescribeEntry is the one place a
 * description is composed and checked against the line's width, for both AddLineFromDG and
 * DescriptionWithName. The two check hooks hand the road findings to road_check.
 */
#include "core/road/road_declaration.h"

#include "core/road/road_check.h"

#include "core/base/errors.h"
#include "core/base/number_reading.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/flash_point.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/inhalation_hazard.h"
#include "core/declaration/marine_pollutant.h"
#include "core/declaration/psn_choice.h"
#include "core/road/road_codes.h"
#include "core/road/road_columns.h"
#include "core/road/road_description.h"
#include "core/road/road_line_view.h"
#include "core/refdata/marine_pollutants.h"
#include "core/road/road_kind.h"

#include <utility>

namespace vantrel::road {

namespace LineColumn = declaration::LineColumn;
namespace HeaderColumn = declaration::HeaderColumn;

// The declaration kind handed to the base is the road kind; m_reference is held by reference, so
// the reference connection must outlive this declaration.
RoadDeclaration::RoadDeclaration(data::Connection& customer, data::Connection& reference, const security::LogonUser& user,
                                 Prompter& prompter, declaration::DeclarationSettings settings, QObject* parent)
    : Declaration(road::roadKind(), customer, user, prompter, std::move(settings), parent), m_reference(reference)
{
}

RoadDeclaration::~RoadDeclaration() = default;

void RoadDeclaration::headerBeforePost()
{
    // No choice in the list is "Not required".
    const QVariant type = header().value(RoadHeaderColumn::ERInfoType);
    const int code = ERInfoTypeCode(data::isNullValue(type) ? -1 : type.toInt());
    // Writes only when the value changes: NULL and a stored 7 both become 0 (7 is outside the four
    // texts), while a stored 2 is left as it is.
    if (data::isNullValue(type) || code != type.toInt())
        header().setValue(RoadHeaderColumn::ERInfoType, code);
}

void RoadDeclaration::fillSignature(const QDate& today)
{
    // SignedOn is replaced on every signing, while ShipDate is set only when empty, so a shipping
    // date the clerk chose survives re-signing.
    header().setValue(HeaderColumn::SignedOn, today);
    if (header().isNull(RoadHeaderColumn::ShipDate))
        header().setValue(RoadHeaderColumn::ShipDate, today);
    header().setValue(HeaderColumn::Signatory, user().SignatoryName);
    // A number of only spaces counts as empty; with displayEmergencyContactInfo off, the empty
    // field stays empty rather than taking the installation's text.
    if (header().value(HeaderColumn::EmergencyContactInfo).toString().trimmed().isEmpty())
        header().setValue(HeaderColumn::EmergencyContactInfo, declarationSettings().displayEmergencyContactInfo
                                                                  ? declarationSettings().emergencyContactInfo
                                                                  : QString());
}

void RoadDeclaration::SetPlacarded(bool placarded)
{
    ensureHeaderEditing();
    header().setValue(RoadHeaderColumn::Placarded, placarded ? 1 : 0);
    // Unticking Placarded also clears Affixed, which keeps the rule SetPlacardAffixed enforces:
    // Affixed is 1 only while Placarded is 1.
    if (!placarded)
        header().setValue(RoadHeaderColumn::PlacardAffixed, 0);
    header().post();
}

void RoadDeclaration::SetPlacardAffixed(bool affixed)
{
    // The check runs before ensureHeaderEditing, so a refusal makes no edit; a NULL or 0 Placarded
    // both refuse ticking, while unticking is always allowed.
    if (affixed && header().value(RoadHeaderColumn::Placarded).toInt() != 1)
        throw RuleError(QStringLiteral("No placards are offered: tick \"Placarded\" before \"Affixed\"."));
    ensureHeaderEditing();
    header().setValue(RoadHeaderColumn::PlacardAffixed, affixed ? 1 : 0);
    header().post();
}

void RoadDeclaration::SetERInfoType(int position)
{
    ensureHeaderEditing();
    // Any position outside the list is stored as 0: -1 (no choice) and 4 both give "Not required".
    header().setValue(RoadHeaderColumn::ERInfoType, ERInfoTypeCode(position));
    header().post();
}

void RoadDeclaration::newLine()
{
    lines().setValue(RoadLineColumn::IsDG, QStringLiteral(""));   // not "0", the column's default
    // Until AddLineFromDG sets it from the entry, a line is neither ticked nor allowed as a
    // limited quantity.
    lines().setValue(RoadLineColumn::IsLtdQty, 0);
    lines().setValue(RoadLineColumn::LtdQtyPermitted, 0);
}

DescriptionParts RoadDeclaration::DescribeEntry(const RoadEntry& entry, const QString& psn,
                                               const std::optional<QString>& technicalName) const
{
    // The name first: the technical name and the inhalation wording follow from it.
    const declaration::PsnAnswer answer = declaration::psnToPrint(entry.psn, psn);
    // The refusal is prefixed with the ID number, e.g. "UN1993: ...", so the command line can tell
    // which good was refused.
    if (answer.refusal)
        throw RuleError(QStringLiteral("%1: %2").arg(entry.idNumber, *answer.refusal));
    // Whether the technical name is asked depends on the name actually printed, so the check runs
    // after psnToPrint and before the parts are built.
    const bool asked = declaration::technicalNameAsked(entry.nos, answer.name);
    // The trailing member, the inhalation wording, starts empty and is filled only when the entry
    // has an inhalation hazard.
    DescriptionParts parts{entry.idNumber, answer.name, TechnicalNamePart(asked, technicalName.value_or(QString())),
                           entry.dgClass, entry.subrisks, entry.packingGroup, {}};
    if (const std::optional<declaration::InhalationHazard> hazard =
            declaration::InhalationHazardOfEntry(m_reference, entry.id, entry.packingGroup, answer.name))
        parts.inhalationHazard = hazard->text();
    // The description is stored whole: a name that leaves it too long for the line is refused.
    const QString description = ComposeDescription(parts);
    const std::optional<int> width = data::customerColumnWidth(road::roadKind().lineTable, LineColumn::PSN);
    // When the customer schema gives no width for PSN, the length is not checked; otherwise a
    // 130-character description on a 120-character column is refused.
    if (width && data::textLength(description) > *width)
        throw RuleError(QStringLiteral("%1: the description has %2 characters; the line holds %3. Choose a shorter "
                                       "name or technical name.")
                            .arg(entry.idNumber)
                            .arg(data::textLength(description))
                            .arg(*width));
    return parts;
}

int RoadDeclaration::AddLineFromDG(const RoadEntry& entry, const std::optional<QString>& technicalName,
                                   const QString& flashPoint, const QString& psn, std::optional<bool> marinePollutant)
{
    // An id of zero or below means no entry of the road list was chosen.
    if (entry.id <= 0)
        throw RuleError(QStringLiteral("Choose a dangerous good of the road list to add."));
    // DescribeEntry runs first, so a refused name or an over-long description throws before the
    // flash point, the marine pollutant answer or any line is touched.
    const DescriptionParts parts = DescribeEntry(entry, psn, technicalName);
    // A flash point that cannot exist, and "no" for an entry that always is a
    // marine pollutant, are refused before anything is stored.
    QString refusal;
    if (!flashPoint.trimmed().isEmpty() && !declaration::ReadFlashPoint(flashPoint, &refusal))
        throw RuleError(refusal);
    const bool always =
        refdata::AlwaysMarinePollutants().contains(refdata::MarinePollutantIdNumber(entry.idNumber).value_or(QString()));
    if (marinePollutant)
        if (std::optional<QString> why = declaration::MarinePollutantAnswerRefusal(entry.idNumber, always, *marinePollutant))
            throw RuleError(*why);
    // Combines the always-listed flag, the reference listing of the entry and the shipper's answer
    // into the value IsMarPol receives.
    const std::optional<bool> pollutant =
        declaration::NewLineMarinePollutant(always, refdata::IsListedMarinePollutant(m_reference, entry.id), marinePollutant);
    Save();
    // A blank line the clerk added before choosing its good becomes the good's line.
    bool blankLast = false;
    if (!lines().isEmpty()) {
        // Moving to the last record makes it current, which the edit below relies on when the
        // blank line is reused.
        lines().last();
        blankLast = lines().isNull(LineColumn::DGRegID);
        // The last line counts as blank only when it has no DGRegID and its PSN, NoOfUnits,
        // TotalQty and Weight are all empty after trimming; any of them filled means a new line is
        // appended.
        for (const QString& column : {LineColumn::PSN, RoadLineColumn::NoOfUnits, RoadLineColumn::TotalQty,
                                      RoadLineColumn::Weight})
            blankLast = blankLast && lines().value(column).toString().trimmed().isEmpty();
    }
    if (blankLast)
        lines().edit();
    else
        lines().append();
    lines().setValue(LineColumn::DGRegID, entry.id);
    lines().setValue(LineColumn::UN_Number, entry.idNumber);
    lines().setValue(LineColumn::PackingGroup, entry.packingGroup);
    lines().setValue(LineColumn::DGClass, entry.dgClass);
    lines().setValue(LineColumn::Subrisk, entry.subrisks);
    // IsLtdQty is reset explicitly so that a reused blank line never keeps an earlier tick.
    lines().setValue(RoadLineColumn::LtdQtyPermitted, LimitedQuantityPermitted(entry.ltdQty) ? 1 : 0);
    lines().setValue(RoadLineColumn::IsLtdQty, 0);
    lines().setValue(RoadLineColumn::IsDG, kHazardousMark);
    lines().setValue(LineColumn::PSN, ComposeDescription(parts));
    lines().setValue(RoadLineColumn::FlashPoint, flashPoint.trimmed());
    lines().setValue(RoadLineColumn::IsMarPol, declaration::MarinePollutantColumnValue(pollutant));
    lines().post();
    // The sort order is read from the current record after posting, so it is the one the caller
    // later passes to EditLine or DescriptionWithName.
    return lines().value(LineColumn::SortOrder).toInt();
}

QString RoadDeclaration::DescriptionWithName(int sortOrder, const QString& psn)
{
    // locate makes the found line current, which RoadLineView and the value reads below depend on.
    if (!lines().isActive() || !lines().locate(LineColumn::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(id()).arg(sortOrder));
    const RoadLineView line(lines());
    const std::optional<int> entryID = line.dgRegID();
    // An entry is read only for a line that has a DGRegID and is marked a dangerous good, using
    // the line's own packing group.
    const std::optional<RoadEntry> entry = !entryID || !line.isDangerousGood()
                                               ? std::nullopt
                                               : ReadRoadEntry(m_reference, *entryID, line.packingGroup());
    if (!entry)
        throw RuleError(QStringLiteral("Line %1 is not made from an entry of the road list: it has no table text to "
                                       "choose its name from.")
                            .arg(sortOrder));
    const QString stored = lines().value(LineColumn::PSN).toString();
    // The technical name is recovered from the stored description, so renaming keeps it; the ID
    // number and class anchor the search for the name.
    const std::optional<DescribedName> described = NameInDescription(
        stored, entry->idNumber, entry->dgClass, declaration::technicalNameAsked(entry->nos, entry->psn));
    if (!described)
        throw RuleError(QStringLiteral("The description of line %1 was rewritten (\"%2\"): its name cannot be found "
                                       "in it. Give the whole description with --description instead.")
                            .arg(sortOrder)
                            .arg(stored.trimmed()));
    const DescriptionParts parts = DescribeEntry(*entry, psn, described->technicalName);
    const bool limited = lines().value(RoadLineColumn::IsLtdQty).toInt() == 1;
    // Nothing is stored here: the limited-quantity suffix follows IsLtdQty, the RQ mark follows
    // the old text, and the caller writes the result through EditLine.
    return WithReportableQuantity(WithLimitedQuantity(ComposeDescription(parts), limited),
                                  HasReportableQuantityMark(stored));
}

int RoadDeclaration::AppendFreeLine(const QString& description)
{
    Save();
    lines().append();
    // A free line receives only its trimmed description; no entry columns are set, so it is not a
    // dangerous-goods line.
    lines().setValue(LineColumn::PSN, description.trimmed());
    lines().post();
    return lines().value(LineColumn::SortOrder).toInt();
}

void RoadDeclaration::EditLine(int sortOrder, const RoadLineEdits& edits)
{
    if (!lines().isActive() || !lines().locate(LineColumn::SortOrder, sortOrder))
        throw RuleError(QStringLiteral("The declaration %1 has no line %2.").arg(id()).arg(sortOrder));
    // The widths of the columns (as the schema declares them): a longer text
    // is refused, never cut.
    const struct {
        const std::optional<QString>& value;
        const QString& column;
        const char* caption;
    } texts[] = {{edits.units, RoadLineColumn::NoOfUnits, "The number of units and container type"},
                 {edits.description, LineColumn::PSN, "The description"},
                 {edits.flashPoint, RoadLineColumn::FlashPoint, "The flash point"},
                 {edits.totalQty, RoadLineColumn::TotalQty, "The total quantity"},
                 {edits.weight, RoadLineColumn::Weight, "The weight"},
                 {edits.rate, RoadLineColumn::Rate, "The rate"},
                 {edits.charges, RoadLineColumn::Charges, "The charges"}};
    // With a 20-character Weight column, a 25-character trimmed weight is refused as "The weight
    // has 25 characters; the line holds 20."
    for (const auto& text : texts)
        if (const std::optional<int> width = data::customerColumnWidth(road::roadKind().lineTable, text.column);
            width && text.value && data::textLength(text.value->trimmed()) > *width)
            throw RuleError(QStringLiteral("%1 has %2 characters; the line holds %3.")
                                .arg(QLatin1String(text.caption))
                                .arg(data::textLength(text.value->trimmed()))
                                .arg(*width));
    // This repeats SetLimitedQuantity's check so the refusal comes before the texts below are
    // written.
    if (edits.limitedQuantity && *edits.limitedQuantity && lines().value(RoadLineColumn::LtdQtyPermitted).toInt() == 0)
        throw RuleError(QStringLiteral("The hazardous materials table names no exceptions for %1: it cannot be shipped as a "
                                       "limited quantity.")
                            .arg(lines().value(LineColumn::UN_Number).toString().trimmed()));
    if (edits.reportableQuantity && !RoadLineView(lines()).isDangerousGood())
        throw RuleError(QStringLiteral("Only a line of dangerous goods can be a reportable quantity."));
    // Numbers that cannot exist: a flash point that is none, "-5 kg", "NaN L".
    if (edits.flashPoint && !edits.flashPoint->trimmed().isEmpty()) {
        QString refusal;
        if (!declaration::ReadFlashPoint(*edits.flashPoint, &refusal))
            throw RuleError(refusal);
    }
    // Each given amount must read as a positive finite number, so "-5 kg" or "NaN L" is refused.
    for (const auto& [text, field] : {std::pair{&edits.units, "number of units"}, std::pair{&edits.totalQty, "total quantity"},
                                      std::pair{&edits.weight, "weight"}})
        if (*text)
            if (std::optional<QString> refusal = MeasuredTextRefusal(QLatin1String(field), **text, NumberKind::Amount))
                throw RuleError(*refusal);
    if (edits.marinePollutant) {
        // The ID number comes from the stored line, since the edits carry none.
        const QString idNumber = lines().value(LineColumn::UN_Number).toString().trimmed();
        if (!RoadLineView(lines()).isDangerousGood())
            throw RuleError(QStringLiteral("Only a line of dangerous goods can be a marine pollutant."));
        const bool always =
            refdata::AlwaysMarinePollutants().contains(refdata::MarinePollutantIdNumber(idNumber).value_or(QString()));
        if (std::optional<QString> refusal = declaration::MarinePollutantAnswerRefusal(idNumber, always, *edits.marinePollutant))
            throw RuleError(*refusal);
    }
    if (edits.physicalState) {
        if (!RoadLineView(lines()).isDangerousGood())
            throw RuleError(QStringLiteral("Only a line of dangerous goods is asked whether it is a liquid or a solid."));
        if (*edits.physicalState != kLiquidState && *edits.physicalState != kSolidState)
            throw RuleError(QStringLiteral("A line is a liquid or a solid."));
    }
    // Reached only when every check passed; each given text is stored trimmed, so an empty flash
    // point clears the column.
    lines().edit();
    for (const auto& text : texts)
        if (text.value)
            lines().setValue(text.column, text.value->trimmed());
    if (edits.marinePollutant)
        lines().setValue(RoadLineColumn::IsMarPol, *edits.marinePollutant ? 1 : 0);
    if (edits.physicalState)
        lines().setValue(RoadLineColumn::PhysicalState, *edits.physicalState);
    lines().post();
    // These run after the post on the still-current line, so they wrap the description just
    // stored: a new description and a limited-quantity tick in one call give the new text plus "
    // Ltd. Qty.".
    if (edits.limitedQuantity)
        SetLimitedQuantity(*edits.limitedQuantity);
    if (edits.reportableQuantity)
        SetReportableQuantity(*edits.reportableQuantity);
}

void RoadDeclaration::requireCurrentLine() const
{
    // Refused when the set is closed, holds no records, or has no current record.
    if (!lines().isActive() || lines().recordCount() == 0 || lines().currentIndex() < 0)
        throw RuleError(QStringLiteral("There is no line to change."));
}

void RoadDeclaration::SetLimitedQuantity(bool limitedQuantity)
{
    requireCurrentLine();
    // Only ticking is checked; unticking works even on a line whose entry does not allow a limited
    // quantity.
    if (lines().value(RoadLineColumn::LtdQtyPermitted).toInt() == 0 && limitedQuantity)
        throw RuleError(QStringLiteral("The hazardous materials table names no exceptions for %1: it cannot be shipped as a "
                                       "limited quantity.")
                            .arg(lines().value(LineColumn::UN_Number).toString().trimmed()));
    // Editing is entered only when needed, so this works both on a posted line and on one already
    // in an edit.
    if (!lines().isEditing())
        lines().edit();
    lines().setValue(RoadLineColumn::IsLtdQty, limitedQuantity ? 1 : 0);
    // The tick and the description change together, adding or removing " Ltd. Qty." on the stored
    // text.
    lines().setValue(LineColumn::PSN, WithLimitedQuantity(lines().value(LineColumn::PSN).toString(), limitedQuantity));
    lines().post();
}

void RoadDeclaration::SetReportableQuantity(bool reportableQuantity)
{
    requireCurrentLine();
    if (!RoadLineView(lines()).isDangerousGood())
        throw RuleError(QStringLiteral("Only a line of dangerous goods can be a reportable quantity."));
    if (!lines().isEditing())
        lines().edit();
    // The RQ mark is only added to or removed from the stored description; no separate column
    // holds it.
    lines().setValue(LineColumn::PSN, WithReportableQuantity(lines().value(LineColumn::PSN).toString(), reportableQuantity));
    lines().post();
}

std::vector<declaration::CheckedLine> RoadDeclaration::checkedLines() const
{
    // Hooks the base class's check calls; both return what road_check computes from this
    // declaration.
    return RoadCheckedLines(*this);
}

void RoadDeclaration::addModeFindings(declaration::FindingList& findings, const declaration::CheckOptions&) const
{
    AddRoadFindings(findings, *this);
}

} // namespace vantrel::road
