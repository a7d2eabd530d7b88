// Packagings (the 178.502 codes as outer packagings), the hazard-label
// artwork, and the fixed code tables every import writes.

#include "core/refdata/import_steps.h"

#include "core/base/errors.h"
#include "core/refdata/reference_columns.h"

#include <QDir>
#include <QFile>

namespace vantrel::refdata {

// Writes constant rows, so every import gets the same IDs. The mode IDs here are the ones
// keepUsOnlyEntriesOnTheRoad (1, 2) and importSpecialProvisions (1 to 3) rely on.
void importCodeTables(ImportContext& context)
{
    data::Connection& db = context.connection();
    Inserter modes(db, QStringLiteral("TransportModes"),
                   {ReferenceColumn::ID, ReferenceColumn::Description, ReferenceColumn::Prefix});
    modes.insert({1, QStringLiteral("Air"), QStringLiteral("IATA")});
    modes.insert({2, QStringLiteral("Ocean"), QStringLiteral("IMO")});
    modes.insert({3, QStringLiteral("Road"), QStringLiteral("CFR")});
    modes.insert({4, QStringLiteral("ADR"), QStringLiteral("ADR")});

    Inserter types(db, QStringLiteral("IATA_TransportTypes"), {ReferenceColumn::ID, ReferenceColumn::Description});
    types.insert({1, QStringLiteral("Limited Quantity")});
    types.insert({2, QStringLiteral("Passenger and Cargo Aircraft")});
    types.insert({3, QStringLiteral("Cargo Aircraft Only")});

    Inserter units(db, QStringLiteral("UnitsOfMeasure"),
                   {ReferenceColumn::Identifier, ReferenceColumn::Description, ReferenceColumn::ApplicableUnits});
    // Each pair gives the Identifier and the Description. ApplicableUnits stays null on every row,
    // and the gross units differ from the net ones only by their " G" suffix.
    const std::pair<const char*, const char*> unitRows[] = {
        {"L", "litres"}, {"mL", "millilitres"}, {"kg", "kilograms net"}, {"g", "grams net"},
        {"kg G", "kilograms gross"}, {"g G", "grams gross"}};
    for (const auto& [identifier, description] : unitRows)
        units.insert({QString::fromLatin1(identifier), QString::fromLatin1(description), QVariant()});

    Inserter kinds(db, QStringLiteral("CFR_PackingTypes"), {ReferenceColumn::ID, ReferenceColumn::Description});
    kinds.insert({1, QStringLiteral("Exceptions")});
    kinds.insert({2, QStringLiteral("Non-bulk packaging")});
    kinds.insert({3, QStringLiteral("Bulk packaging")});
    context.advance();
}

void importPackagings(ImportContext& context, const CsvTable& packagings)
{
    // The columns are looked up by header name once, and each row is then indexed by those
    // positions.
    const int code = packagings.requireColumn(QStringLiteral("code"));
    const int singular = packagings.requireColumn(QStringLiteral("name_singular"));
    const int plural = packagings.requireColumn(QStringLiteral("name_plural"));
    const int description = packagings.requireColumn(QStringLiteral("description"));
    Inserter outers(context.connection(), QStringLiteral("PackagingOuters"),
                    {ReferenceColumn::Identifier, ReferenceColumn::PackageTypeSingular,
                     ReferenceColumn::PackageTypePlural, ReferenceColumn::FullPackageDescription});
    for (const QStringList& row : packagings.rows) {
        // A blank code stops the whole import with a RuleError naming the file. The other three
        // fields are stored trimmed, even when they are empty.
        if (row[code].trimmed().isEmpty())
            throw RuleError(QStringLiteral("%1: a packaging without a code.").arg(packagings.fileName));
        outers.insert({row[code].trimmed(), row[singular].trimmed(), row[plural].trimmed(), row[description].trimmed()});
    }
    context.advance();
}

void importHazardLabels(ImportContext& context, const CsvTable& index, const QString& labelsFolder)
{
    const int code = index.requireColumn(QStringLiteral("label_code"));
    const int kind = index.requireColumn(QStringLiteral("kind"));
    const int file = index.requireColumn(QStringLiteral("file"));
    // alt_file and note are optional columns. A negative index means the column is absent, so both
    // are tested before any row is indexed by them.
    const int altFile = index.column(QStringLiteral("alt_file"));
    const int note = index.column(QStringLiteral("note"));
    Inserter labels(context.connection(), QStringLiteral("HazardLabels"),
                    {ReferenceColumn::Identifier, ReferenceColumn::Kind, ReferenceColumn::SmallLabel,
                     ReferenceColumn::MediumLabel, ReferenceColumn::ImageFormat, ReferenceColumn::Note},
                    true);
    const QDir folder(labelsFolder);
    for (const QStringList& row : index.rows) {
        QString name = row[file].trimmed();
        // alt_file is read only when file is blank. For example, file "" with alt_file "x.svg"
        // reads labels/x.svg.
        if (name.isEmpty() && altFile >= 0)
            name = row[altFile].trimmed();
        QVariant image;
        if (!name.isEmpty()) {
            // A name containing ".." anywhere is refused with a RuleError before any file is
            // opened.
            if (name.contains(QLatin1String("..")))
                throw RuleError(QStringLiteral("%1: the file %2 lies outside the labels folder.").arg(index.fileName, name));
            QFile artwork(folder.filePath(name));
            // Artwork that cannot be opened is a DatabaseError and aborts the import.
            if (!artwork.open(QIODevice::ReadOnly))
                throw DatabaseError(QStringLiteral("Unable to read the label artwork %1.").arg(artwork.fileName()));
            image = artwork.readAll();
        }
        // The same bytes fill SmallLabel and MediumLabel. ImageFormat is "svg" only when artwork
        // was read; otherwise the images and the format are all null. Note is null when its column
        // is missing or its text is empty, and is kept untrimmed otherwise.
        labels.insert({row[code].trimmed(), row[kind].trimmed(), image, image,
                       image.isValid() ? QVariant(QStringLiteral("svg")) : QVariant(),
                       note >= 0 && !row[note].isEmpty() ? QVariant(row[note]) : QVariant()});
    }
    context.advance();
}

} // namespace vantrel::refdata
