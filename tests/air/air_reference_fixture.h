#pragma once
// A small air reference data set for tests that need packagings, particular
// packing requirements, units and labels (the shipped public data has none of
// these). fillAirReference() writes it into an empty reference database (the
// tables created, no rows), e.g. a TestInstallation's module().MainDB().
//
// The entries (DGRegs.ID, UN number, what each is there for):
//
// 101 UN1993 Flammable liquid, n.o.s. (class 3, NOS): group II with limited
//     quantity Y341 (1 L), PAX 355 (5 L) and CAO 366 (60 L); the three
//     packaging lists (below); special provision A3; label 3.
// 102 UN1170 Ethanol solution (class 3): group III, CAO 355 (60 L) repeats
//     PAX 355 (60 L); no packagings (free form); label 3.
// 103 UN2794 Batteries, wet, filled with acid (class 8): no packing group,
//     PAX 870 (30 kg G), CAO 870 (no limit, -1); outer 4H2; special
//     provision A51; label 8.
// 104 UN3149 Hydrogen peroxide and peroxyacetic acid mixture, stabilized
//     (class 5.1, subrisk 8): group II, PAX 550 (1 L), CAO 554 (5 L);
//     special provisions A20 and A81; labels 5.1 (no image) and 8.
// 105 UN2814 Infectious substance, affecting humans (class 6.2): no packing
//     group, PAX 620 (50 mL), CAO 620 (4 L); label 6.2.
// 106 UN3286 Flammable liquid, toxic, corrosive, n.o.s. (class 3, NOS,
//     description with an apostrophe: "Shipper's own blend"): group I CAO
//     361 (2.5 L); group II PAX 352 (1 L), CAO 363 (5 L); subrisks 6.1 and 8
//     repeated for both groups; labels 3, 6.1, 8.
// 107 UN1541 Acetone cyanohydrin, stabilized (class 6.1, group I): listed for
//     air but without any air packing-group row: forbidden by air.
// 108 NA1993 Combustible liquid, n.o.s. (road only): no air packing rows.
// 109 UN3077 Environmentally hazardous substance, solid, n.o.s. (class 9,
//     group III, no IDNumber): PAX and CAO 956 (400) in the placeholder unit
//     "1" (kg or kg G).
//
// Packagings of 101 (UN 1993):
//   inners  IP.1 Glass (Y341: 0.5, 355: 1, 366: 2.5), IP.2 Plastic (355: 5)
//   outers  4G Fibreboard box/boxes (Y341, 355, 366), 4C1 Wooden box/boxes (355)
//   singles 1A1 Steel drum/drums (355, 366; also listed under Y341, which offers no singles)
//   requirements 1 (inner IP.1 under 355), 4 (inner IP.2 under 355),
//                2 (outer 4G under 355), 3 (single 1A1 under 355)
// Units L, mL, kg, kg G and the placeholder "1" ("kg, kg G"); transport types
// 1 to 3; hazard-label images for 3, 8, 6.2 and CAO; segregation rows for
// classes 3 and 5.1.

#include "core/data/connection.h"
#include "core/data/transaction.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace vantrel::test::airref {

inline constexpr int kFlammableLiquidID = 101;
inline constexpr char kFlammableLiquidPsn[] = "Flammable liquid, n.o.s.";
inline constexpr int kEthanolSolutionID = 102;
inline constexpr char kEthanolSolutionPsn[] = "Ethanol solution";
inline constexpr int kWetBatteryID = 103;
inline constexpr char kWetBatteryPsn[] = "Batteries, wet, filled with acid";
inline constexpr int kPeroxideID = 104;
inline constexpr char kPeroxidePsn[] = "Hydrogen peroxide and peroxyacetic acid mixture, stabilized";
inline constexpr int kInfectiousID = 105;
inline constexpr char kInfectiousPsn[] = "Infectious substance, affecting humans";
inline constexpr int kToxicCorrosiveID = 106;
inline constexpr char kToxicCorrosivePsn[] = "Flammable liquid, toxic, corrosive, n.o.s.";
inline constexpr char kToxicCorrosiveDescription[] = "Shipper's own blend";
inline constexpr int kForbiddenID = 107;
inline constexpr char kForbiddenPsn[] = "Acetone cyanohydrin, stabilized";
inline constexpr int kRoadOnlyID = 108;
inline constexpr char kRoadOnlyPsn[] = "Combustible liquid, n.o.s.";
inline constexpr int kPlaceholderUnitID = 109;
inline constexpr char kPlaceholderUnitPsn[] = "Environmentally hazardous substance, solid, n.o.s.";

// The placeholder unit and what it stands for.
inline constexpr char kPlaceholderUnit[] = "1";
inline constexpr char kPlaceholderUnits[] = "kg, kg G";

// The bytes of the hazard-label images: "<svg>" + identifier + "</svg>".
inline QByteArray labelImage(const QString& identifier, bool medium = false)
{
    return (medium ? QByteArray("<svg medium>") : QByteArray("<svg>")) + identifier.toUtf8() + QByteArray("</svg>");
}

inline void fillAirReference(data::Connection& reference)
{
    data::Transaction transaction(reference);
    const auto insert = [&](const char* table, const char* columns, const QVariantList& values) {
        QString marks;
        for (qsizetype i = 0; i < values.size(); ++i)
            marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        reference.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QLatin1String(table), QLatin1String(columns), marks),
                       values);
    };
    const QVariant null;

    // Entries: ID, UN_Number, IDNumber, PSN, Description, DGClass, ERInfo, NOS.
    const char* dg = "ID, UN_Number, IDNumber, PSN, Description, DGClass, ERInfo, NOS";
    insert("DGRegs", dg, {kFlammableLiquidID, "1993", "UN1993", kFlammableLiquidPsn, null, "3", 128, 1});
    insert("DGRegs", dg, {kEthanolSolutionID, "1170", "UN1170", kEthanolSolutionPsn, "", "3", 127, 0});
    insert("DGRegs", dg, {kWetBatteryID, "2794", "UN2794", kWetBatteryPsn, null, "8", 154, 0});
    insert("DGRegs", dg, {kPeroxideID, "3149", "UN3149", kPeroxidePsn, null, "5.1", 140, 0});
    insert("DGRegs", dg, {kInfectiousID, "2814", "UN2814", kInfectiousPsn, null, "6.2", 158, 0});
    insert("DGRegs", dg, {kToxicCorrosiveID, "3286", "UN3286", kToxicCorrosivePsn, kToxicCorrosiveDescription, "3", 131, 1});
    insert("DGRegs", dg, {kForbiddenID, "1541", "UN1541", kForbiddenPsn, null, "6.1", 155, 0});
    insert("DGRegs", dg, {kRoadOnlyID, "1993", "NA1993", kRoadOnlyPsn, null, "Comb liq", 128, 1});
    insert("DGRegs", dg, {kPlaceholderUnitID, "3077", null, kPlaceholderUnitPsn, null, "9", 171, 1});
    for (const int id : {kFlammableLiquidID, kEthanolSolutionID, kWetBatteryID, kPeroxideID, kInfectiousID,
                         kToxicCorrosiveID, kForbiddenID, kPlaceholderUnitID})
        insert("DGRegTransportMode", "DGRegID, TransportModeID", {id, 1});
    insert("DGRegTransportMode", "DGRegID, TransportModeID", {kRoadOnlyID, 3});

    // Air packing groups: DGRegID, PackingGroup, TransportTypeID, PI_Identifier, MaxQtyPerPackage, UnitOfMeasure.
    const char* pg = "DGRegID, PackingGroup, TransportTypeID, PI_Identifier, MaxQtyPerPackage, UnitOfMeasure";
    insert("IATA_PackingGroup", pg, {kFlammableLiquidID, "II", 1, "Y341", 1.0, "L"});
    insert("IATA_PackingGroup", pg, {kFlammableLiquidID, "II", 2, "355", 5.0, "L"});
    insert("IATA_PackingGroup", pg, {kFlammableLiquidID, "II", 3, "366", 60.0, "L"});
    insert("IATA_PackingGroup", pg, {kEthanolSolutionID, "III", 2, "355", 60.0, "L"});
    insert("IATA_PackingGroup", pg, {kEthanolSolutionID, "III", 3, "355", 60.0, "L"});
    insert("IATA_PackingGroup", pg, {kWetBatteryID, "", 2, "870", 30.0, "kg G"});
    insert("IATA_PackingGroup", pg, {kWetBatteryID, "", 3, "870", -1.0, "kg G"});
    insert("IATA_PackingGroup", pg, {kPeroxideID, "II", 2, "550", 1.0, "L"});
    insert("IATA_PackingGroup", pg, {kPeroxideID, "II", 3, "554", 5.0, "L"});
    insert("IATA_PackingGroup", pg, {kInfectiousID, "", 2, "620", 50.0, "mL"});
    insert("IATA_PackingGroup", pg, {kInfectiousID, "", 3, "620", 4.0, "L"});
    insert("IATA_PackingGroup", pg, {kToxicCorrosiveID, "I", 3, "361", 2.5, "L"});
    insert("IATA_PackingGroup", pg, {kToxicCorrosiveID, "II", 2, "352", 1.0, "L"});
    insert("IATA_PackingGroup", pg, {kToxicCorrosiveID, "II", 3, "363", 5.0, "L"});
    insert("IATA_PackingGroup", pg, {kPlaceholderUnitID, "III", 2, "956", 400.0, kPlaceholderUnit});
    insert("IATA_PackingGroup", pg, {kPlaceholderUnitID, "III", 3, "956", 400.0, kPlaceholderUnit});

    for (const char* pi : {"Y341", "355", "366", "870", "550", "554", "620", "361", "352", "363", "956"})
        insert("IATA_PackingInstructions", "Identifier, Instructions",
               {pi, QStringLiteral("Packing Instruction %1: the text.").arg(QLatin1String(pi))});

    // Subrisks: DGRegID, PackingGroup, Subrisk, SortOrder.
    const char* sub = "DGRegID, PackingGroup, Subrisk, SortOrder";
    insert("DGRegSubrisk", sub, {kPeroxideID, "II", "8", 0});
    for (const char* group : {"I", "II"}) {
        insert("DGRegSubrisk", sub, {kToxicCorrosiveID, group, "6.1", 0});
        insert("DGRegSubrisk", sub, {kToxicCorrosiveID, group, "8", 1});
    }

    // Hazard labels: DGRegID, TransportModeID, LabelIdentifier, SortOrder.
    const char* label = "DGRegID, TransportModeID, LabelIdentifier, SortOrder";
    insert("DGregHazardLabel", label, {kFlammableLiquidID, 1, "3", 0});
    insert("DGregHazardLabel", label, {kEthanolSolutionID, 1, "3", 0});
    insert("DGregHazardLabel", label, {kWetBatteryID, 1, "8", 0});
    insert("DGregHazardLabel", label, {kPeroxideID, 1, "5.1", 0});
    insert("DGregHazardLabel", label, {kPeroxideID, 1, "8", 1});
    insert("DGregHazardLabel", label, {kInfectiousID, 1, "6.2", 0});
    insert("DGregHazardLabel", label, {kToxicCorrosiveID, 1, "8", 2});
    insert("DGregHazardLabel", label, {kToxicCorrosiveID, 1, "3", 0});
    insert("DGregHazardLabel", label, {kToxicCorrosiveID, 1, "6.1", 1});
    insert("DGregHazardLabel", label, {kToxicCorrosiveID, 3, "9", 0});   // road: not an air label
    for (const char* identifier : {"3", "8", "6.2", "CAO"})
        insert("HazardLabels", "Identifier, Kind, SmallLabel, MediumLabel, ImageFormat",
               {identifier, "label", labelImage(QLatin1String(identifier)), labelImage(QLatin1String(identifier), true),
                "svg"});

    // Special provisions (air, and one road provision of the same code that must not show).
    const char* sp = "TransportModeID, Identifier, Provision";
    insert("SpecialProvisions", sp, {1, "A3", "If the preparation is flammable, Packing Instruction 366 applies."});
    insert("SpecialProvisions", sp, {1, "A20", "Protect from direct sunlight."});
    insert("SpecialProvisions", sp, {1, "A51", "Aircraft batteries above 30 kg G may fly on passenger aircraft."});
    insert("SpecialProvisions", sp, {1, "A81", "The quantity limits do not apply to body parts."});
    insert("SpecialProvisions", sp, {3, "A3", "Road text of A3."});
    const char* dsp = "DGRegID, TransportModeID, SP_Identifier";
    insert("DGRegSpecialProvisions", dsp, {kFlammableLiquidID, 1, "A3"});
    insert("DGRegSpecialProvisions", dsp, {kFlammableLiquidID, 3, "A3"});
    insert("DGRegSpecialProvisions", dsp, {kWetBatteryID, 1, "A51"});
    insert("DGRegSpecialProvisions", dsp, {kPeroxideID, 1, "A81"});
    insert("DGRegSpecialProvisions", dsp, {kPeroxideID, 1, "A20"});

    // Packagings of UN 1993 and UN 2794.
    insert("PackagingInners", "Identifier, PackageType", {"IP.1", "Glass"});
    insert("PackagingInners", "Identifier, PackageType", {"IP.2", "Plastic"});
    insert("PackagingInners", "Identifier, PackageType", {"IP.3", "Metal"});
    const char* outer = "Identifier, PackageTypeSingular, PackageTypePlural, FullPackageDescription";
    insert("PackagingOuters", outer, {"4G", "Fibreboard box", "Fibreboard boxes", "Fibreboard box"});
    insert("PackagingOuters", outer, {"4C1", "Wooden box", "Wooden boxes", "Natural wood box, ordinary"});
    insert("PackagingOuters", outer, {"1A1", "Steel drum", "Steel drums", "Steel drum, non-removable head"});
    insert("PackagingOuters", outer, {"4H2", "Plastic box", "Plastic boxes", "Solid plastic box"});
    const char* inners = "PI_Identifier, UN_Number, InnerIdentifier, MaxQty";
    insert("IATA_Inners", inners, {"Y341", "1993", "IP.1", "0.5"});
    insert("IATA_Inners", inners, {"355", "1993", "IP.1", "1"});
    insert("IATA_Inners", inners, {"355", "1993", "IP.2", "5"});
    insert("IATA_Inners", inners, {"366", "1993", "IP.1", "2.5"});
    insert("IATA_Inners", inners, {"355", "1090", "IP.3", "1"});   // another UN number: not 1993's
    const char* outers = "PI_Identifier, UN_Number, OuterIdentifier, IsSingle";
    insert("IATA_Outers", outers, {"Y341", "1993", "4G", 0});
    insert("IATA_Outers", outers, {"Y341", "1993", "1A1", 1});
    insert("IATA_Outers", outers, {"355", "1993", "4G", 0});
    insert("IATA_Outers", outers, {"355", "1993", "4C1", 0});
    insert("IATA_Outers", outers, {"355", "1993", "1A1", 1});
    insert("IATA_Outers", outers, {"366", "1993", "4G", 0});
    insert("IATA_Outers", outers, {"366", "1993", "1A1", 1});
    insert("IATA_Outers", outers, {"870", "2794", "4H2", 0});

    // Particular packing requirements.
    insert("IATA_PPRs", "ID, PPR", {1, "Glass inner packagings must be cushioned."});
    insert("IATA_PPRs", "ID, PPR", {2, "Fibreboard boxes must be water-resistant."});
    insert("IATA_PPRs", "ID, PPR", {3, "Steel drums must have a non-removable head."});
    insert("IATA_PPRs", "ID, PPR", {4, "Plastic inner packagings must resist the contents."});
    const char* innerPpr = "PPR_ID, UN_Number, PI_Identifier, InnerIdentifier";
    insert("IATA_InnerPPR", innerPpr, {4, "1993", "355", "IP.2"});
    insert("IATA_InnerPPR", innerPpr, {1, "1993", "355", "IP.1"});
    const char* outerPpr = "PPR_ID, UN_Number, PI_Identifier, OuterIdentifier, IsSingle";
    insert("IATA_OuterPPR", outerPpr, {2, "1993", "355", "4G", 0});
    insert("IATA_OuterPPR", outerPpr, {3, "1993", "355", "1A1", 1});

    // Units, transport types, segregation.
    for (const char* unit : {"L", "mL", "kg", "kg G"})
        insert("UnitsOfMeasure", "Identifier, Description, ApplicableUnits", {unit, unit, null});
    insert("UnitsOfMeasure", "Identifier, Description, ApplicableUnits", {kPlaceholderUnit, "net or gross", kPlaceholderUnits});
    insert("IATA_TransportTypes", "ID, Description", {1, "Limited Quantity"});
    insert("IATA_TransportTypes", "ID, Description", {2, "Passenger and Cargo Aircraft "});
    insert("IATA_TransportTypes", "ID, Description", {3, "Cargo Aircraft Only"});
    insert("IATA_Segregation", "DGClass, Disallowed", {"3", "5.1, 5.2 "});
    insert("IATA_Segregation", "DGClass, Disallowed", {"5.1", "3"});

    transaction.commit();
}

} // namespace vantrel::test::airref
