#include "core/road/road_declaration.h"

#include "core/road/road_check.h"

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_codes.h"
#include "core/road/road_columns.h"
#include "core/road/road_description.h"

namespace vantrel::road {

namespace LineColumn = declaration::LineColumn;
namespace HeaderColumn = declaration::HeaderColumn;

RoadDeclaration::RoadDeclaration(data::Connection& customer, data::Connection& reference, const security::TDGUser& user,
                                 Prompter& prompter, declaration::DeclarationSettings settings, QObject* parent)
    // The base keeps a reference to the settings this object holds.
    : Declaration(declaration::roadKind(), customer, user, prompter, m_settings, parent), m_reference(reference),
      m_settings(std::move(settings))
{
}

RoadDeclaration::~RoadDeclaration() = default;

void RoadDeclaration::headerBeforePost()
{
    // No choice in the list is "Not required".
    const QVariant type = header().value(RoadHeaderColumn::ERInfoType);
    const int code = ERInfoTypeCode(data::isNullValue(type) ? -1 : type.toInt());
    if (data::isNullValue(type) || code != type.toInt())
        header().setValue(RoadHeaderColumn::ERInfoType, code);
}

void RoadDeclaration::fillSignature(const QDate& today)
{
    header().setValue(HeaderColumn::SignedOn, today);
    if (header().isNull(RoadHeaderColumn::ShipDate))
        header().setValue(RoadHeaderColumn::ShipDate, today);
    header().setValue(HeaderColumn::Signatory, user().SignatoryName);
    if (header().value(HeaderColumn::EmergencyContactInfo).toString().trimmed().isEmpty())
        header().setValue(HeaderColumn::EmergencyContactInfo, declarationSettings().displayEmergencyContactInfo
                                                                  ? declarationSettings().emergencyContactInfo
                                                                  : QString());
}

void RoadDeclaration::SetPlacarded(bool placarded)
{
    ensureHeaderEditing();
    header().setValue(RoadHeaderColumn::Placarded, placarded ? 1 : 0);
    if (!placarded)
        header().setValue(RoadHeaderColumn::PlacardAffixed, 0);
    header().post();
}

void RoadDeclaration::SetPlacardAffixed(bool affixed)
{
    if (affixed && header().value(RoadHeaderColumn::Placarded).toInt() != 1)
        throw RuleError(QStringLiteral("No placards are offered: tick \"Placarded\" before \"Affixed\"."));
    ensureHeaderEditing();
    header().setValue(RoadHeaderColumn::PlacardAffixed, affixed ? 1 : 0);
    header().post();
}

void RoadDeclaration::SetERInfoType(int position)
{
    ensureHeaderEditing();
    header().setValue(RoadHeaderColumn::ERInfoType, ERInfoTypeCode(position));
    header().post();
}

void RoadDeclaration::newLine()
{
    lines().setValue(RoadLineColumn::IsDG, QStringLiteral(""));   // not "0", the column's default
    lines().setValue(RoadLineColumn::IsLtdQty, 0);
    lines().setValue(RoadLineColumn::LtdQtyPermitted, 0);
}

int RoadDeclaration::AddLineFromDG(const RoadEntry& entry, const std::optional<QString>& technicalName,
                                   const QString& flashPoint)
{
    if (entry.id <= 0)
        throw RuleError(QStringLiteral("Choose a dangerous good of the road list to add."));
    Save();
    const DescriptionParts parts{entry.idNumber, entry.psn, TechnicalNamePart(entry.nos, technicalName.value_or(QString())),
                                 entry.dgClass, entry.subrisks, entry.packingGroup};
    lines().append();
    lines().setValue(LineColumn::DGRegID, entry.id);
    lines().setValue(LineColumn::UN_Number, entry.idNumber);
    lines().setValue(LineColumn::PackingGroup, entry.packingGroup);
    lines().setValue(LineColumn::DGClass, entry.dgClass);
    lines().setValue(LineColumn::Subrisk, entry.subrisks);
    lines().setValue(RoadLineColumn::LtdQtyPermitted, LimitedQuantityPermitted(entry.ltdQty) ? 1 : 0);
    lines().setValue(RoadLineColumn::IsLtdQty, 0);
    lines().setValue(RoadLineColumn::IsDG, kHazardousMark);
    lines().setValue(LineColumn::PSN, ComposeDescription(parts));
    lines().setValue(RoadLineColumn::FlashPoint, flashPoint.trimmed());
    lines().post();
    return lines().value(LineColumn::SortOrder).toInt();
}

int RoadDeclaration::AppendFreeLine(const QString& description)
{
    Save();
    lines().append();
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
    for (const auto& text : texts)
        if (const std::optional<int> width = data::customerColumnWidth(declaration::roadKind().lineTable, text.column);
            width && text.value && data::textLength(text.value->trimmed()) > *width)
            throw RuleError(QStringLiteral("%1 has %2 characters; the line holds %3.")
                                .arg(QLatin1String(text.caption))
                                .arg(data::textLength(text.value->trimmed()))
                                .arg(*width));
    if (edits.limitedQuantity && *edits.limitedQuantity && lines().value(RoadLineColumn::LtdQtyPermitted).toInt() == 0)
        throw RuleError(QStringLiteral("The hazardous materials table names no exceptions for %1: it cannot be shipped as a "
                                       "limited quantity.")
                            .arg(lines().value(LineColumn::UN_Number).toString().trimmed()));
    if (edits.reportableQuantity && lines().value(RoadLineColumn::IsDG).toString().trimmed() != kHazardousMark)
        throw RuleError(QStringLiteral("Only a line of dangerous goods can be a reportable quantity."));
    lines().edit();
    for (const auto& text : texts)
        if (text.value)
            lines().setValue(text.column, text.value->trimmed());
    lines().post();
    if (edits.limitedQuantity)
        SetLimitedQuantity(*edits.limitedQuantity);
    if (edits.reportableQuantity)
        SetReportableQuantity(*edits.reportableQuantity);
}

void RoadDeclaration::requireCurrentLine() const
{
    if (!lines().isActive() || lines().recordCount() == 0 || lines().currentIndex() < 0)
        throw RuleError(QStringLiteral("There is no line to change."));
}

void RoadDeclaration::SetLimitedQuantity(bool limitedQuantity)
{
    requireCurrentLine();
    if (lines().value(RoadLineColumn::LtdQtyPermitted).toInt() == 0 && limitedQuantity)
        throw RuleError(QStringLiteral("The hazardous materials table names no exceptions for %1: it cannot be shipped as a "
                                       "limited quantity.")
                            .arg(lines().value(LineColumn::UN_Number).toString().trimmed()));
    if (!lines().isEditing())
        lines().edit();
    lines().setValue(RoadLineColumn::IsLtdQty, limitedQuantity ? 1 : 0);
    lines().setValue(LineColumn::PSN, WithLimitedQuantity(lines().value(LineColumn::PSN).toString(), limitedQuantity));
    lines().post();
}

void RoadDeclaration::SetReportableQuantity(bool reportableQuantity)
{
    requireCurrentLine();
    if (lines().value(RoadLineColumn::IsDG).toString().trimmed() != kHazardousMark)
        throw RuleError(QStringLiteral("Only a line of dangerous goods can be a reportable quantity."));
    if (!lines().isEditing())
        lines().edit();
    lines().setValue(LineColumn::PSN, WithReportableQuantity(lines().value(LineColumn::PSN).toString(), reportableQuantity));
    lines().post();
}

std::vector<declaration::CheckedLine> RoadDeclaration::checkedLines() const
{
    return RoadCheckedLines(*this);
}

void RoadDeclaration::addModeFindings(declaration::FindingList& findings, const declaration::CheckOptions&) const
{
    AddRoadFindings(findings, *this);
}

} // namespace vantrel::road
