/*
 * One inline QString constant for each column name, each holding exactly its own name, so every
 * translation unit shares a single object per name. A misspelt constant fails to compile, whereas
 * a misspelt string would only fail as SQL at run time. Inserter takes lists of these constants,
 * and hasColumn compares them with the database case-insensitively.
 */
#pragma once
// The column names of the reference database (core/data/sql/reference): one
// constant per name, shared by every table that has a column of that name
// (DGRegID, PackingGroup, SortOrder). The importers and the readers of the
// reference data name columns only through these constants.

#include <QString>

namespace vantrel::refdata::ReferenceColumn {

// UnitsOfMeasure column, left null on every fixed unit row.
inline const QString ApplicableUnits = QStringLiteral("ApplicableUnits");
inline const QString BodyText = QStringLiteral("BodyText");
inline const QString Category1 = QStringLiteral("Category1");
inline const QString Category2 = QStringLiteral("Category2");
inline const QString CategoryKey = QStringLiteral("CategoryKey");
inline const QString Class1 = QStringLiteral("Class1");
inline const QString Class2 = QStringLiteral("Class2");
inline const QString Class3 = QStringLiteral("Class3");
inline const QString Code = QStringLiteral("Code");
inline const QString CompatibilityGroup1 = QStringLiteral("CompatibilityGroup1");
inline const QString CompatibilityGroup2 = QStringLiteral("CompatibilityGroup2");
inline const QString ConsumerCommodity = QStringLiteral("ConsumerCommodity");
inline const QString Content = QStringLiteral("Content");
// An entry's class. Text spelling a combustible liquid is rewritten to kCombustibleLiquidClass
// after each import.
inline const QString DGClass = QStringLiteral("DGClass");
// Key of an entry in DGRegs, used by every table and view that refers to an entry.
inline const QString DGRegID = QStringLiteral("DGRegID");
inline const QString Description = QStringLiteral("Description");
inline const QString Disallowed = QStringLiteral("Disallowed");
inline const QString Division = QStringLiteral("Division");
// Nonzero marks an entry as US transport only. Its air and ocean mode links are deleted; an older
// database gets the column with 0 as its value.
inline const QString DomesticOnly = QStringLiteral("DomesticOnly");
inline const QString ERF_ID = QStringLiteral("ERF_ID");
inline const QString ERG_Guide = QStringLiteral("ERG_Guide");
inline const QString ERInfo = QStringLiteral("ERInfo");
inline const QString EmS = QStringLiteral("EmS");
inline const QString ExplosivesSuffix = QStringLiteral("ExplosivesSuffix");
inline const QString FullPackageDescription = QStringLiteral("FullPackageDescription");
inline const QString Group1 = QStringLiteral("Group1");
inline const QString Group2 = QStringLiteral("Group2");
inline const QString GroupName = QStringLiteral("GroupName");
inline const QString Guide = QStringLiteral("Guide");
inline const QString Heading = QStringLiteral("Heading");
// Section number within an emergency response form; together with ID it selects one ERF_Detail
// row.
inline const QString HeadingOrder = QStringLiteral("HeadingOrder");
// Numeric key of the fixed code tables and of ERF forms, for example TransportModes 1 to 4.
inline const QString ID = QStringLiteral("ID");
inline const QString IDNumber = QStringLiteral("IDNumber");
// Text code of a unit, packaging, hazard label or special provision.
inline const QString Identifier = QStringLiteral("Identifier");
// "svg" on a hazard label with artwork, null without it.
inline const QString ImageFormat = QStringLiteral("ImageFormat");
inline const QString InnerIdentifier = QStringLiteral("InnerIdentifier");
inline const QString Instructions = QStringLiteral("Instructions");
inline const QString IsSingle = QStringLiteral("IsSingle");
// ReferenceInfo key, such as "Edition" or "ImportedOn".
inline const QString KeyName = QStringLiteral("KeyName");
// ReferenceInfo value stored for a key, as text.
inline const QString KeyValue = QStringLiteral("KeyValue");
inline const QString Kind = QStringLiteral("Kind");
inline const QString Label = QStringLiteral("Label");
inline const QString LabelIdentifier = QStringLiteral("LabelIdentifier");
inline const QString LtdQty = QStringLiteral("LtdQty");
inline const QString LtdQtyType = QStringLiteral("LtdQtyType");
// Marine pollutant code of an ocean packing-group row. "P" and "N" mean not a marine pollutant;
// any other code means one.
inline const QString MarpolIdentifier = QStringLiteral("MarpolIdentifier");
inline const QString MaterialName = QStringLiteral("MaterialName");
inline const QString MaxQty = QStringLiteral("MaxQty");
inline const QString MaxQtyPerPackage = QStringLiteral("MaxQtyPerPackage");
// Label artwork bytes, the same bytes as SmallLabel.
inline const QString MediumLabel = QStringLiteral("MediumLabel");
inline const QString NOS = QStringLiteral("NOS");
inline const QString Name = QStringLiteral("Name");
// Free text of a hazard label, null when blank.
inline const QString Note = QStringLiteral("Note");
inline const QString OuterIdentifier = QStringLiteral("OuterIdentifier");
inline const QString PI_Identifier = QStringLiteral("PI_Identifier");
inline const QString PPR = QStringLiteral("PPR");
inline const QString PPR_ID = QStringLiteral("PPR_ID");
inline const QString PSN = QStringLiteral("PSN");
inline const QString PackageType = QStringLiteral("PackageType");
inline const QString PackageTypePlural = QStringLiteral("PackageTypePlural");
inline const QString PackageTypeSingular = QStringLiteral("PackageTypeSingular");
// Packing-group text. It is part of the subsidiary-risk view's key and of the special-provision
// key; a provisions table lacking it is dropped and recreated.
inline const QString PackingGroup = QStringLiteral("PackingGroup");
inline const QString PackingTypeID = QStringLiteral("PackingTypeID");
// Short code of a transport mode, for example "IMO" for Ocean.
inline const QString Prefix = QStringLiteral("Prefix");
// Provision text, stored after NormalisedTableText.
inline const QString Provision = QStringLiteral("Provision");
inline const QString QuantityText = QStringLiteral("QuantityText");
inline const QString RuleNo = QStringLiteral("RuleNo");
inline const QString RuleText = QStringLiteral("RuleText");
inline const QString SP_Identifier = QStringLiteral("SP_Identifier");
inline const QString Schedule12 = QStringLiteral("Schedule12");
inline const QString Segregation = QStringLiteral("Segregation");
inline const QString SegregationClasses = QStringLiteral("SegregationClasses");
inline const QString SegregationCode = QStringLiteral("SegregationCode");
inline const QString SegregationGroupID = QStringLiteral("SegregationGroupID");
inline const QString SegregationGroupsID = QStringLiteral("SegregationGroupsID");
inline const QString SegregationNo = QStringLiteral("SegregationNo");
// Label artwork bytes, identical to MediumLabel.
inline const QString SmallLabel = QStringLiteral("SmallLabel");
inline const QString SortOrder = QStringLiteral("SortOrder");
// Column added to an older IATA_PackingGroup, where existing rows receive 'IATA'.
inline const QString Source = QStringLiteral("Source");
inline const QString SpecialProvision = QStringLiteral("SpecialProvision");
inline const QString Stowage = QStringLiteral("Stowage");
// ERF_Detail text that GetERF_Subheading returns as "" when it is null or the row is missing.
inline const QString Subheading = QStringLiteral("Subheading");
inline const QString Subrisk = QStringLiteral("Subrisk");
inline const QString Symbols = QStringLiteral("Symbols");
inline const QString TIH = QStringLiteral("TIH");
inline const QString Title = QStringLiteral("Title");
// 1 Air, 2 Ocean, 3 Road, 4 ADR, as written by importCodeTables.
inline const QString TransportModeID = QStringLiteral("TransportModeID");
inline const QString TransportTypeID = QStringLiteral("TransportTypeID");
inline const QString UN_Number = QStringLiteral("UN_Number");
inline const QString US_CAO = QStringLiteral("US_CAO");
inline const QString US_OtherStowage = QStringLiteral("US_OtherStowage");
inline const QString US_PAX_RAIL = QStringLiteral("US_PAX_RAIL");
inline const QString US_VesselStowage = QStringLiteral("US_VesselStowage");
inline const QString UnitOfMeasure = QStringLiteral("UnitOfMeasure");

} // namespace vantrel::refdata::ReferenceColumn
