#pragma once
// The words the ONE Record document of an air declaration is written in: the
// prefixes of its context, the code lists' individuals it names, and how a
// line's unit, packing group, transport type and waybill map to them.

#include <QString>

namespace vantrel::air::one_record {

inline const QString kCargoPrefix = QStringLiteral("cargo:");
inline const QString kXsdPrefix = QStringLiteral("xsd:");
inline const QString kParticipantPrefix = QStringLiteral("codes:ParticipantIdentifier#");
inline const QString kPackingGroupPrefix = QStringLiteral("codes:PackagingDangerLevelCode#");
inline const QString kUnitPrefix = QStringLiteral("codes:MeasurementUnitCode#");
inline const QString kHandlingPrefix = QStringLiteral("codes:SpecialHandlingCode#");

inline const QString kCargoAircraftOnlyText = QStringLiteral("CARGO AIRCRAFT ONLY");
inline const QString kPassengerAndCargoText = QStringLiteral("PASSENGER AND CARGO AIRCRAFT");
inline const QString kAirportType = QStringLiteral("Airport");
inline constexpr int kLimitedQuantityType = 1;
inline constexpr int kPassengerAndCargoType = 2;
inline constexpr int kCargoAircraftOnlyType = 3;

// "I", "II" or "III" for a line's packing group (any case, blanks around);
// empty for none or any other text.
QString PackingGroupCode(const QString& packingGroup);

// Where a line's quantity goes: a net mass in netWeightMeasure, a gross mass
// ("kg G") in weight, a volume or any other unit in itemQuantity; the unit's
// code of the code list (KGM, GRM, LTR, MLT), empty for a unit it has none for.
struct QuantityProperty {
    QString property;
    QString unitCode;
};
QuantityProperty QuantityPropertyOf(const QString& unit);

// The line's unit back from where its quantity was and the unit's code;
// empty for an unknown code.
QString UnitOf(const QString& property, const QString& unitCode);

// "123-45678901" as prefix and number; capitals and digits alone as the
// number; any other text as the waybill's other identifier.
struct WaybillParts {
    QString prefix;
    QString number;
    QString other;
};
inline const QString kWaybillIdentifierType = QStringLiteral("Waybill");
WaybillParts SplitWaybill(const QString& waybill);
QString JoinWaybill(const WaybillParts& parts);

} // namespace vantrel::air::one_record
