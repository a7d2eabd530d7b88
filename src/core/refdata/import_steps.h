#pragma once
// The import steps, one per source file group. Each reads files that the
// orchestrator has already loaded and inserts through prepared statements.

#include "core/refdata/csv_reader.h"
#include "core/refdata/import_context.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <vector>

namespace vantrel::refdata {

struct ErgIndexRow {
    QString guide;          // as printed, e.g. "116P"
    int erfId = 0;          // the guide number
    QString materialName;
};
// UN number (4 digits) -> its index rows in file order.
using ErgIndex = QHash<QString, std::vector<ErgIndexRow>>;

// Fixed code tables: transport modes, air transport types, units, road packaging kinds.
void importCodeTables(ImportContext& context);

// erg/guides.json -> ERF, ERF_Detail. Returns the guide numbers imported.
QSet<int> importErgGuides(ImportContext& context, const QJsonArray& guides);
// erg/index.csv -> ERG_Index; every guide must be one of knownGuides.
ErgIndex importErgIndex(ImportContext& context, const CsvTable& index, const QSet<int>& knownGuides);

// special-provisions.json -> SpecialProvisions (modes 1, 2, 3).
void importSpecialProvisions(ImportContext& context, const QJsonObject& provisions);

// An air quantity limit ("5 L", "30 kg gross", "No limit"): maximum -1 for no
// limit; known is false for a text without a quantity ("See A105").
struct AirQuantity {
    bool known = false;
    double maximum = 0;
    QString unit;
};
AirQuantity parseAirQuantity(const QString& text);

// hmt.jsonl -> DGRegs and every per-entry table. lines: the file's lines.
void importHazmatTable(ImportContext& context, const QList<QByteArray>& lines, const ErgIndex& erg);

// segregation-vessel.csv -> IMO_Segregation (ID 0);
// explosives-vessel.csv and its notes -> IMO_ExplosivesSegregation, IMO_ExplosivesNotes.
void importVesselSegregation(ImportContext& context, const CsvTable& general);
void importExplosivesSegregation(ImportContext& context, const CsvTable& table, const CsvTable& notes);
// segregation-road.json -> CFR_SegregationCategories, CFR_Segregation,
// CFR_ExplosivesCompatibility, CFR_ExplosivesRules.
void importRoadSegregation(ImportContext& context, const QJsonObject& document);

// packagings.csv -> PackagingOuters.
void importPackagings(ImportContext& context, const CsvTable& packagings);
// labels/index.csv and the artwork beside it -> HazardLabels.
void importHazardLabels(ImportContext& context, const CsvTable& index, const QString& labelsFolder);

// One <Table>.csv: replaces the table's rows. Returns the rows inserted.
int importTableCsv(ImportContext& context, const QString& table, const CsvTable& csv);

} // namespace vantrel::refdata
