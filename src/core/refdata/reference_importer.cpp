/*
 * Imports a reference data folder into the reference database. Every file is read and parsed
 * first: the public data set when hmt.jsonl is present, and any CSV file named after a reference
 * table or ReferenceInfo. Then, in one transaction, the schema is upgraded and installed and every
 * reference table emptied. The public data is written step by step, the table files are laid over
 * it, US-only entries are cut back to the road, marine pollutants are applied, and the edition and
 * import time are recorded. The import refuses to commit when no DGRegs entry would remain.
 * Queries for the edition, the row counts and emptiness sit beside it, and the start-up import
 * relies on them.
 */
#include "core/refdata/reference_importer.h"

#include "core/base/program_files.h"

#include "core/data/connection.h"
#include "core/data/sql_script.h"
#include "core/data/transaction.h"
#include "core/refdata/hazard_class.h"
#include "core/refdata/import_steps.h"
#include "core/refdata/marine_pollutants.h"
#include "core/refdata/reference_columns.h"
#include "core/refdata/table_text.h"
#include "core/base/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QProcessEnvironment>
#include <QSqlQuery>

#include <optional>

namespace vantrel::refdata {

namespace {

// Edition recorded for the public data set. A folder holding only table files records "Imported
// from <folder name>" instead.
const QString kPublicEdition = QStringLiteral("49 CFR 172.101 (2026-06-01), ERG 2024");
// The table of the dangerous goods entries, which every other table refers to.
const QString kMainTable = QStringLiteral("DGRegs");

QJsonDocument readJson(const QString& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(readDataFile(path), &error);
    // A parse failure becomes a RuleError naming the file's base name, the parser's message and
    // the byte offset.
    if (error.error != QJsonParseError::NoError)
        throw RuleError(QStringLiteral("%1: not valid JSON (%2 at offset %3).")
                            .arg(QFileInfo(path).fileName(), error.errorString())
                            .arg(error.offset));
    return document;
}

bool tableExists(const data::Connection& connection, const QString& table)
{
    // Only a table of that name counts; a view of the same name does not.
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                             {table})
               .toInt()
        > 0;
}

bool hasColumn(const data::Connection& connection, const QString& table, const QString& column)
{
    QSqlQuery info = connection.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.next())
        if (info.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Brings the tables of a database imported by an older program to the
// columns of install.sql, which creates only the tables that are missing.
// The import empties these tables anyway: the provisions, whose key gained
// the packing group, are made anew.
void upgradeReferenceTables(data::Connection& connection)
{
    // Each change runs only when the table exists and lacks the column, so a second run on an
    // upgraded database changes nothing.
    if (tableExists(connection, QStringLiteral("DGRegs"))
        && !hasColumn(connection, QStringLiteral("DGRegs"), ReferenceColumn::DomesticOnly))
        connection.exec(QStringLiteral("ALTER TABLE DGRegs ADD COLUMN DomesticOnly INTEGER NOT NULL DEFAULT 0"));
    if (tableExists(connection, QStringLiteral("IATA_PackingGroup"))
        && !hasColumn(connection, QStringLiteral("IATA_PackingGroup"), ReferenceColumn::Source))
        connection.exec(
            QStringLiteral("ALTER TABLE IATA_PackingGroup ADD COLUMN Source VARCHAR(10) NOT NULL DEFAULT 'IATA'"));
    if (tableExists(connection, QStringLiteral("DGRegSpecialProvisions"))
        && !hasColumn(connection, QStringLiteral("DGRegSpecialProvisions"), ReferenceColumn::PackingGroup))
        connection.exec(QStringLiteral("DROP TABLE DGRegSpecialProvisions"));
}

// The public data set, loaded whole before anything is written.
struct PublicData {
    // hmt.jsonl as raw lines with trailing blank lines removed; importHazmatTable reads one entry
    // from each line.
    QList<QByteArray> hmtLines;
    QJsonObject specialProvisions;
    QJsonArray guides;
    CsvTable ergIndex;
    CsvTable vesselSegregation;
    CsvTable explosives;
    CsvTable explosivesNotes;
    QJsonObject roadSegregation;
    CsvTable packagings;
    CsvTable labels;
    // Folder against which the label index's file names are resolved.
    QString labelsFolder;

    int units() const
    {
        // One progress unit per hazmat line, guide, ERG index row, vessel segregation row and
        // explosives row, plus a fixed 5. For example, 3000 + 60 + 4000 + 100 + 50 gives 7215.
        return int(hmtLines.size() + guides.size() + ergIndex.rows.size() + vesselSegregation.rows.size()
                   + explosives.rows.size())
            + 5;
    }
};

PublicData loadPublicData(const QDir& folder)
{
    PublicData data;
    // Splitting on '\n' leaves an empty last element after a final newline. The loop drops it and
    // any other trailing blank lines, so they add nothing to the progress total.
    data.hmtLines = readDataFile(folder.filePath(QStringLiteral("hmt.jsonl"))).split('\n');
    while (!data.hmtLines.isEmpty() && data.hmtLines.last().trimmed().isEmpty())
        data.hmtLines.removeLast();
    const QJsonDocument provisions = readJson(folder.filePath(QStringLiteral("special-provisions.json")));
    // The top-level shape of each JSON file is checked here, so the import steps can take object()
    // or array() directly.
    if (!provisions.isObject())
        throw RuleError(QStringLiteral("special-provisions.json: expected an object of codes and texts."));
    data.specialProvisions = provisions.object();
    const QJsonDocument guides = readJson(folder.filePath(QStringLiteral("erg/guides.json")));
    if (!guides.isArray())
        throw RuleError(QStringLiteral("erg/guides.json: expected an array of guides."));
    data.guides = guides.array();
    data.ergIndex = readCsvFile(folder.filePath(QStringLiteral("erg/index.csv")));
    data.vesselSegregation = readCsvFile(folder.filePath(QStringLiteral("segregation-vessel.csv")));
    data.explosives = readCsvFile(folder.filePath(QStringLiteral("explosives-vessel.csv")));
    data.explosivesNotes = readCsvFile(folder.filePath(QStringLiteral("explosives-vessel-notes.csv")));
    const QJsonDocument roadSegregation = readJson(folder.filePath(QStringLiteral("segregation-road.json")));
    if (!roadSegregation.isObject())
        throw RuleError(QStringLiteral("segregation-road.json: expected an object with the tables."));
    data.roadSegregation = roadSegregation.object();
    data.packagings = readCsvFile(folder.filePath(QStringLiteral("packagings.csv")));
    data.labels = readCsvFile(folder.filePath(QStringLiteral("labels/index.csv")));
    data.labelsFolder = folder.filePath(QStringLiteral("labels"));
    return data;
}

// The order matters: importErgIndex needs the guide IDs importErgGuides returns, and
// importHazmatTable needs the resulting ErgIndex.
void importPublicData(ImportContext& context, const PublicData& data)
{
    importCodeTables(context);
    importSpecialProvisions(context, data.specialProvisions);
    const QSet<int> guides = importErgGuides(context, data.guides);
    const ErgIndex index = importErgIndex(context, data.ergIndex, guides);
    importHazmatTable(context, data.hmtLines, index);
    importVesselSegregation(context, data.vesselSegregation);
    importExplosivesSegregation(context, data.explosives, data.explosivesNotes);
    importRoadSegregation(context, data.roadSegregation);
    importPackagings(context, data.packagings);
    importHazardLabels(context, data.labels, data.labelsFolder);
}

// What table files give is held to the same rules as the public data: an
// entry of US transport only is no air or ocean entry, and a combustible
// liquid's class is stored as the code a goods line holds.
void keepUsOnlyEntriesOnTheRoad(data::Connection& connection)
{
    // Modes 1 and 2 are Air and Ocean, so a DomesticOnly entry keeps only its other mode links.
    connection.exec(QStringLiteral("DELETE FROM DGRegTransportMode WHERE TransportModeID IN (1, 2) AND DGRegID IN "
                                   "(SELECT ID FROM DGRegs WHERE DomesticOnly <> 0)"));
    // The class text is matched trimmed and lower-cased, so "Comb Liq" and " combustible liquid "
    // both become kCombustibleLiquidClass.
    connection.exec(QStringLiteral("UPDATE DGRegs SET DGClass = ? WHERE LOWER(TRIM(DGClass)) IN (?, ?)"),
                    {kCombustibleLiquidClass, QStringLiteral("comb liq"), QStringLiteral("combustible liquid")});
}

void setInfo(data::Connection& connection, const QString& key, const QString& value)
{
    // Deleting before inserting keeps one row per key, whether or not the key existed.
    connection.exec(QStringLiteral("DELETE FROM ReferenceInfo WHERE KeyName = ?"), {key});
    connection.exec(QStringLiteral("INSERT INTO ReferenceInfo (KeyName, KeyValue) VALUES (?, ?)"), {key, value});
}

} // namespace

void importSpecialProvisions(ImportContext& context, const QJsonObject& provisions)
{
    Inserter rows(context.connection(), QStringLiteral("SpecialProvisions"),
                  {ReferenceColumn::TransportModeID, ReferenceColumn::Identifier, ReferenceColumn::Provision});
    // Each code gets three rows with the same normalised text, one for each of modes 1 to 3; ADR
    // (4) gets none.
    for (auto it = provisions.constBegin(); it != provisions.constEnd(); ++it) {
        // A value that is not a string aborts the import with a RuleError naming the provision's
        // code.
        if (!it.value().isString())
            throw RuleError(QStringLiteral("special-provisions.json: the text of %1 is not a string.").arg(it.key()));
        for (int mode = 1; mode <= 3; ++mode)
            rows.insert({mode, it.key().trimmed(), NormalisedTableText(it.value().toString())});
    }
    context.advance();
}

const QStringList& referenceTables()
{
    // Tables are emptied, matched to CSV files, imported from those files and counted in this
    // order. ReferenceInfo and MarinePollutants are not listed, so the import never empties them
    // wholesale.
    static const QStringList tables = {
        QStringLiteral("TransportModes"), QStringLiteral("IATA_TransportTypes"), QStringLiteral("UnitsOfMeasure"),
        QStringLiteral("CFR_PackingTypes"), QStringLiteral("SpecialProvisions"), QStringLiteral("ERF"),
        QStringLiteral("ERF_Detail"), QStringLiteral("ERG_Index"), QStringLiteral("DGRegs"),
        QStringLiteral("DGRegTransportMode"), QStringLiteral("DGRegSubrisk"), QStringLiteral("DGregHazardLabel"),
        QStringLiteral("DGRegSpecialProvisions"), QStringLiteral("IATA_PackingGroup"),
        QStringLiteral("IATA_PackingInstructions"), QStringLiteral("IATA_Segregation"),
        QStringLiteral("IMO_PackingGroup"), QStringLiteral("IMO_PackingType"), QStringLiteral("IMO_PackingInstructions"),
        QStringLiteral("IMO_SpecialProvisions"), QStringLiteral("IMO_Segregation"),
        QStringLiteral("IMO_ExplosivesSegregation"), QStringLiteral("IMO_ExplosivesNotes"),
        QStringLiteral("IMO_SegregationGroups"), QStringLiteral("IMO_SegregationGroupItems"),
        QStringLiteral("DGRegsIMO_SegregationGroups"), QStringLiteral("CFR_PackingGroup"),
        QStringLiteral("CFR_PackingType"), QStringLiteral("CFR_PackingInstructions"),
        QStringLiteral("CFR_SpecialProvisions"), QStringLiteral("HazardLabels"), QStringLiteral("PackagingInners"),
        QStringLiteral("PackagingOuters"), QStringLiteral("IATA_Inners"), QStringLiteral("IATA_Outers"),
        QStringLiteral("IMO_Inners"), QStringLiteral("IMO_Outers"), QStringLiteral("IATA_PPRs"),
        QStringLiteral("IATA_InnerPPR"), QStringLiteral("IATA_OuterPPR"), QStringLiteral("CFR_SegregationCategories"),
        QStringLiteral("CFR_Segregation"), QStringLiteral("CFR_ExplosivesCompatibility"),
        QStringLiteral("CFR_ExplosivesRules")};
    return tables;
}

ImportSummary importReferenceData(data::Connection& reference, const QString& folderPath,
                                  const ImportProgress& progress)
{
    QElapsedTimer timer;
    timer.start();
    const QDir folder(folderPath);
    // A missing folder is a DatabaseError before any file is read.
    if (!folder.exists())
        throw DatabaseError(QStringLiteral("The reference data folder %1 does not exist.")
                                .arg(QDir::toNativeSeparators(folderPath)));

    // Read every file first: a file that cannot be read or parsed stops the
    // import before the database is touched.
    std::optional<PublicData> publicData;
    // hmt.jsonl alone decides whether the folder holds the public data set; without it, only table
    // files are imported.
    if (folder.exists(QStringLiteral("hmt.jsonl")))
        publicData = loadPublicData(folder);
    std::vector<std::pair<QString, CsvTable>> tableFiles;
    QStringList tablesWithInfo = referenceTables();
    tablesWithInfo.append(QStringLiteral("ReferenceInfo"));
    const QStringList csvFiles = folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    // Table files are taken in referenceTables order, with ReferenceInfo last, whatever the
    // directory order. The match ignores case, so dgregs.csv feeds DGRegs.
    for (const QString& table : tablesWithInfo)
        for (const QString& file : csvFiles)
            if (file.compare(table + QStringLiteral(".csv"), Qt::CaseInsensitive) == 0)
                tableFiles.emplace_back(table, readCsvFile(folder.filePath(file)));
    // A folder with neither kind of data is refused instead of leaving every table empty.
    if (!publicData && tableFiles.empty())
        throw RuleError(QStringLiteral("%1 holds no reference data: neither hmt.jsonl nor a <Table>.csv file.")
                            .arg(QDir::toNativeSeparators(folderPath)));
    // An empty DGRegs file is refused before any writing, since every other table refers to the
    // entries.
    for (const auto& [table, csv] : tableFiles)
        if (table == kMainTable && csv.rows.empty())
            throw RuleError(QStringLiteral("%1 holds no rows: the dangerous goods entries cannot be emptied. Nothing "
                                           "was imported.")
                                .arg(csv.fileName));

    int total = publicData ? publicData->units() : 0;
    for (const auto& [table, csv] : tableFiles)
        total += int(csv.rows.size());
    ImportContext context(reference, progress, total);

    // The writes from here on are committed together, and only at transaction.commit().
    data::Transaction transaction(reference);
    // The schema is prepared inside the transaction, before the tables are emptied.
    prepareReferenceSchema(reference);
    // Every reference table is emptied and filled anew from the folder.
    const QStringList& replaced = referenceTables();
    for (const QString& table : replaced)
        reference.exec(QStringLiteral("DELETE FROM %1").arg(table));
    QString edition;
    if (publicData) {
        importPublicData(context, *publicData);
        edition = kPublicEdition;
    } else {
        edition = QStringLiteral("Imported from %1").arg(QFileInfo(folderPath).fileName());
    }
    // The edition is written before the table files are imported and read back afterwards. The
    // summary therefore shows whatever ReferenceInfo holds once a ReferenceInfo file has been
    // applied.
    setInfo(reference, QStringLiteral("Edition"), edition);
    for (const auto& [table, csv] : tableFiles)
        importTableCsv(context, table, csv);
    // Both of these run after the table files, so rows those files bring are covered too.
    keepUsOnlyEntriesOnTheRoad(reference);
    ApplyMarinePollutants(reference);
    // Import time stored in UTC as ISO 8601 text.
    setInfo(reference, QStringLiteral("ImportedOn"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    // Without entries the program would take the data for missing and import
    // the shipped data over it at the next start.
    if (referenceDataIsEmpty(reference))
        throw RuleError(QStringLiteral("%1 leaves no dangerous goods entries (%2): nothing was imported.")
                            .arg(QDir::toNativeSeparators(folderPath), kMainTable));
    const QString finalEdition = referenceEdition(reference);
    transaction.commit();
    // Progress finishes only after a successful commit.
    context.finish();

    ImportSummary summary;
    summary.edition = finalEdition;
    summary.replaced = replaced;
    // Counts are read after the commit, from the data as stored.
    summary.counts = referenceCounts(reference);
    summary.milliseconds = timer.elapsed();
    return summary;
}

bool referenceDataIsEmpty(const data::Connection& reference)
{
    // A database without the DGRegs table is empty, and so is one whose DGRegs has no row, because
    // the SELECT then yields no value.
    if (!tableExists(reference, QStringLiteral("DGRegs")))
        return true;
    return !reference.scalar(QStringLiteral("SELECT 1 FROM DGRegs LIMIT 1")).isValid();
}

QString shippedReferenceFolder()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString named = environment.value(QStringLiteral("VANTREL_REFERENCE_DATA"));
    // The environment variable wins over the search even when the folder it names holds no data;
    // importReferenceData then reports the problem.
    if (!named.isEmpty())
        return named;
    const QString data = findProgramFile(QStringLiteral("reference/hmt.jsonl"), QStringLiteral("data/reference/hmt.jsonl"));
    // The folder containing hmt.jsonl, or an empty string when none was found.
    return data.isEmpty() ? QString() : QFileInfo(data).absolutePath();
}

bool importShippedDataIfEmpty(data::Connection& reference, const ImportProgress& progress)
{
    // Nothing is read or written when entries already exist.
    if (!referenceDataIsEmpty(reference))
        return false;
    const QString folder = shippedReferenceFolder();
    if (folder.isEmpty())
        throw DatabaseError(QStringLiteral("The reference data shipped with the program cannot be found "
                                           "(looked in ../share/vantrel/reference beside the program; "
                                           "VANTREL_REFERENCE_DATA names another folder)."));
    importReferenceData(reference, folder, progress);
    return true;
}

QString referenceEdition(const data::Connection& reference)
{
    const QString edition =
        reference.scalar(QStringLiteral("SELECT KeyValue FROM ReferenceInfo WHERE KeyName = ?"), {QStringLiteral("Edition")})
            .toString()
            .trimmed();
    // "none" stands for a missing or blank edition.
    return edition.isEmpty() ? QStringLiteral("none") : edition;
}

std::vector<std::pair<QString, int>> referenceCounts(const data::Connection& reference)
{
    std::vector<std::pair<QString, int>> counts;
    for (const QString& table : referenceTables()) {
        // A table missing from an older database counts as 0 instead of failing the query.
        const int rows = tableExists(reference, table)
            ? reference.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt()
            : 0;
        counts.emplace_back(table, rows);
    }
    // MarinePollutants comes last, counted as the number of IDs on the stored list.
    counts.emplace_back(QStringLiteral("MarinePollutants"), int(StoredMarinePollutantList(reference).size()));
    return counts;
}

void prepareReferenceSchema(data::Connection& reference)
{
    // The upgrade must run first: install.sql creates only missing tables, so the dropped
    // provisions table comes back with its new key.
    upgradeReferenceTables(reference);
    data::runSqlScript(reference, data::readSqlResource(QStringLiteral(":/sql/reference/install.sql")));
}

} // namespace vantrel::refdata
