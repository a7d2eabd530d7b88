// The hazardous materials table (hmt.jsonl, one JSON object per table row)
// into the entries and their per-mode tables. The rules are in IMPORT_RULES.md.

#include "core/refdata/import_steps.h"

#include "core/base/errors.h"
#include "core/refdata/hazard_class.h"
#include "core/refdata/marine_pollutants.h"
#include "core/refdata/reference_columns.h"
#include "core/refdata/table_text.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <map>

namespace vantrel::refdata {

namespace {

// The IDs written to the TransportModeID and TransportTypeID-related columns; entryModes below
// always lists them air, ocean, road.
constexpr int kAir = 1;
constexpr int kOcean = 2;
constexpr int kRoad = 3;

// Each array item is trimmed. A value that is not an array gives an empty list, and an item that
// is not a string gives an empty string.
QStringList stringList(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString().trimmed());
    return list;
}

// The 173.xxx sections named in a packaging column ("None" and blanks left out).
QStringList sections(const QString& text)
{
    QStringList result;
    // "203, 241" gives "173.203" and "173.241", while "None" in any case and empty parts add
    // nothing.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString section = part.trimmed();
        if (!section.isEmpty() && section.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0)
            result.append(QStringLiteral("173.") + section);
    }
    return result;
}

// The label codes of a row, with the two known malformed codes mended.
QStringList labelCodes(const QStringList& raw)
{
    QStringList result;
    // code is a copy, so chopping dots leaves raw untouched; that matters because the caller
    // checks raw again for "8.6.1".
    for (QString code : raw) {
        // Only the exact text "8.6.1" is split, and this check runs before trailing dots are
        // removed.
        if (code == u"8.6.1") {
            result << QStringLiteral("8") << QStringLiteral("6.1");
            continue;
        }
        // Trailing dots go first, so "2.1." gives "2.1" and "None." is dropped by the next test.
        while (code.endsWith(QLatin1Char('.')))
            code.chop(1);
        if (code.isEmpty() || code.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
            continue;
        result.append(code);
    }
    return result;
}

// The whole trimmed text must be the word, in any case; a limit such as "Forbidden 5 kg" does not
// count as forbidden.
bool forbidden(const QString& limit)
{
    return limit.trimmed().compare(QLatin1String("Forbidden"), Qt::CaseInsensitive) == 0;
}

// Which modes a special provision applies to: letter codes of another mode
// are left out (A air only, W water only, R rail, B bulk: not by air).
bool provisionApplies(const QString& code, int mode)
{
    // The prefix is the text before the first digit, upper-cased: "A54" gives "A", "ib2" gives
    // "IB" and "12" gives "".
    const QString letters = code.section(QRegularExpression(QStringLiteral("\\d")), 0, 0).toUpper();
    if (letters == u"A")
        return mode == kAir;
    if (letters == u"W")
        return mode == kOcean;
    if (letters == u"R")
        return mode == kRoad;
    if (letters == u"B")
        return mode != kAir;
    // Any other prefix, including two-letter ones and an empty one, applies to every mode.
    return true;
}

// One parsed line of hmt.jsonl. line is the 1-based file line. Scalars are trimmed, except the
// three packaging texts, whose parts sections() trims.
struct HmtRow {
    int line = 0;
    QString idNumber;
    QString psn;                // mended (NormalisedTableText)
    QString hazardClass;        // as the table gives it ("Comb liq", "" for UN0190)
    QString packingGroup;
    QStringList symbols;
    QStringList subsidiaryRisks;
    QStringList labels;
    QStringList specialProvisions;
    QString exceptions;
    QString nonBulk;
    QString bulk;
    QString paxLimit;
    QString caoLimit;
    QString stowageLocation;
    QString stowageOther;
};

// Throws RuleError for text that is not a JSON object, an empty proper shipping name after
// normalising, or a malformed ID number. An empty ID number is accepted here and skipped when
// entries are built.
HmtRow parseRow(const QByteArray& line, int lineNumber)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw RuleError(QStringLiteral("hmt.jsonl, line %1: not a JSON object (%2).")
                            .arg(lineNumber)
                            .arg(error.errorString()));
    const QJsonObject object = document.object();
    HmtRow row;
    row.line = lineNumber;
    row.idNumber = object.value(u"idNumber").toString().trimmed();
    row.psn = NormalisedTableText(object.value(u"properShippingName").toString());
    if (row.psn.isEmpty())
        throw RuleError(QStringLiteral("hmt.jsonl, line %1: the proper shipping name is missing.").arg(lineNumber));
    // Upper-case letters only, with no space: "UN1203" passes, while "un1203" and "UN 1203" throw.
    if (!row.idNumber.isEmpty()
        && !QRegularExpression(QStringLiteral("^[A-Z]{2}\\d{4}$")).match(row.idNumber).hasMatch())
        throw RuleError(QStringLiteral("hmt.jsonl, line %1: the ID number %2 is not two letters and four digits.")
                            .arg(lineNumber)
                            .arg(row.idNumber));
    row.hazardClass = object.value(u"hazardClass").toString().trimmed();
    // As with the packing group below, a missing class becomes a non-null empty string.
    if (row.hazardClass.isNull())
        row.hazardClass = QStringLiteral("");
    // No packing group: an empty (never NULL) group, so the group columns stay keys.
    row.packingGroup = object.value(u"packingGroup").toString().trimmed();
    if (row.packingGroup.isNull())
        row.packingGroup = QStringLiteral("");
    row.symbols = stringList(object.value(u"symbols"));
    row.subsidiaryRisks = stringList(object.value(u"subsidiaryRisks"));
    // The raw labels are kept because labelCodes has already split "8.6.1". For class 8 with raw
    // labels ["8.6.1"], labels become ["8", "6.1"]. "6.1" is then appended to the subsidiary risks
    // unless present, and "8" is skipped as the class itself.
    const QStringList rawLabels = stringList(object.value(u"labels"));
    row.labels = labelCodes(rawLabels);
    // "8.6.1" stands for the labels 8 and 6.1; the subsidiary risk it hid is added.
    if (rawLabels.contains(QStringLiteral("8.6.1")))
        for (const QString& label : row.labels)
            if (label != row.hazardClass && !row.subsidiaryRisks.contains(label))
                row.subsidiaryRisks.append(label);
    row.specialProvisions = stringList(object.value(u"specialProvisions"));
    const QJsonObject packaging = object.value(u"packaging").toObject();
    row.exceptions = packaging.value(u"exceptions").toString();
    row.nonBulk = packaging.value(u"nonBulk").toString();
    row.bulk = packaging.value(u"bulk").toString();
    const QJsonObject limits = object.value(u"quantityLimitations").toObject();
    row.paxLimit = limits.value(u"passengerAircraftRail").toString().trimmed();
    row.caoLimit = limits.value(u"cargoAircraftOnly").toString().trimmed();
    // The flag overrides both limit columns, so forbidden() later treats this row as banned on
    // both aircraft.
    if (object.value(u"forbidden").toBool()) {
        row.paxLimit = row.caoLimit = QStringLiteral("Forbidden");
    }
    const QJsonObject stowage = object.value(u"vesselStowage").toObject();
    row.stowageLocation = stowage.value(u"location").toString().trimmed();
    row.stowageOther = stowage.value(u"other").toString().trimmed();
    return row;
}

// id is 1-based in order of first appearance. The row pointers stay valid because rows is complete
// before any entry takes an address.
struct Entry {
    int id = 0;
    std::vector<const HmtRow*> rows;
};

} // namespace

// "No limit" gives known with maximum -1 and no unit. "5 L" gives 5 "L", "30 kg gross" gives 30
// "kg G" and ".5 kg" gives 0.5 "kg". "See A105" does not match and stays unknown.
AirQuantity parseAirQuantity(const QString& text)
{
    AirQuantity quantity;
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("No limit"), Qt::CaseInsensitive) == 0) {
        quantity.known = true;
        quantity.maximum = -1;
        return quantity;
    }
    // Only the start is anchored, so text after the unit or "gross" is ignored; "5L" also matches
    // because the space is optional.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d+(?:\\.\\d+)?|\\.\\d+)\\s*([A-Za-z]+)(\\s+gross)?"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch())
        return quantity;
    // More digits than a double holds is no limit the program can check against.
    bool ok = false;
    const double maximum = match.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(maximum))
        return quantity;
    quantity.known = true;
    quantity.maximum = maximum;
    quantity.unit = match.captured(2);
    if (!match.captured(3).isEmpty())
        quantity.unit += QStringLiteral(" G");
    return quantity;
}

void importHazmatTable(ImportContext& context, const QList<QByteArray>& lines, const ErgIndex& erg)
{
    data::Connection& db = context.connection();
    std::vector<HmtRow> rows;
    // lineNumber counts blank lines too, so parse errors cite real file lines.
    rows.reserve(lines.size());
    int lineNumber = 0;
    for (const QByteArray& line : lines) {
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        rows.push_back(parseRow(line, lineNumber));
    }

    // One entry per ID number and proper shipping name, numbered in table
    // order; a name listed twice with a domestic (D) and an international (I)
    // row, or with two classes, gives an entry for each.
    std::vector<Entry> entries;
    std::map<QStringList, size_t> entryIndex;
    for (const HmtRow& row : rows) {
        if (row.idNumber.isEmpty())
            continue;   // forbidden entries without a number: nothing to ship
        // D wins when a row carries both symbols; a row with neither gets a null scope.
        const QString scope = row.symbols.contains(QStringLiteral("D"))   ? QStringLiteral("D")
                            : row.symbols.contains(QStringLiteral("I")) ? QStringLiteral("I")
                                                                        : QString();
        const QStringList key{row.idNumber, row.psn, row.hazardClass, scope};
        auto it = entryIndex.find(key);
        if (it == entryIndex.end()) {
            it = entryIndex.emplace(key, entries.size()).first;
            // The entry's ID is its position plus one, taken before the push.
            entries.push_back(Entry{int(entries.size()) + 1, {}});
        }
        entries[it->second].rows.push_back(&row);
    }

    // DGRegs and DGRegTransportMode receive one insert per entry key and fail on a repeated key.
    // The tables passed true may get the same key from several rows of an entry, and they keep the
    // first one.
    Inserter dgRegs(db, QStringLiteral("DGRegs"),
                    {ReferenceColumn::ID, ReferenceColumn::UN_Number, ReferenceColumn::IDNumber, ReferenceColumn::PSN,
                     ReferenceColumn::Description, ReferenceColumn::DGClass, ReferenceColumn::ERInfo,
                     ReferenceColumn::ERG_Guide, ReferenceColumn::NOS, ReferenceColumn::Symbols,
                     ReferenceColumn::DomesticOnly});
    Inserter modes(db, QStringLiteral("DGRegTransportMode"),
                   {ReferenceColumn::DGRegID, ReferenceColumn::TransportModeID});
    Inserter subrisks(db, QStringLiteral("DGRegSubrisk"),
                      {ReferenceColumn::DGRegID, ReferenceColumn::PackingGroup, ReferenceColumn::Subrisk,
                       ReferenceColumn::SortOrder},
                      true);
    Inserter labels(db, QStringLiteral("DGregHazardLabel"),
                    {ReferenceColumn::DGRegID, ReferenceColumn::TransportModeID, ReferenceColumn::LabelIdentifier,
                     ReferenceColumn::SortOrder},
                    true);
    Inserter entrySp(db, QStringLiteral("DGRegSpecialProvisions"),
                     {ReferenceColumn::DGRegID, ReferenceColumn::TransportModeID, ReferenceColumn::PackingGroup,
                      ReferenceColumn::SP_Identifier, ReferenceColumn::Source},
                     true);
    Inserter imoSp(db, QStringLiteral("IMO_SpecialProvisions"),
                   {ReferenceColumn::DGRegID, ReferenceColumn::TransportModeID, ReferenceColumn::SP_Identifier}, true);
    Inserter cfrSp(db, QStringLiteral("CFR_SpecialProvisions"),
                   {ReferenceColumn::DGRegID, ReferenceColumn::PackingGroup, ReferenceColumn::SpecialProvision}, true);
    Inserter airGroup(db, QStringLiteral("IATA_PackingGroup"),
                      {ReferenceColumn::DGRegID, ReferenceColumn::PackingGroup, ReferenceColumn::TransportTypeID,
                       ReferenceColumn::PI_Identifier, ReferenceColumn::MaxQtyPerPackage,
                       ReferenceColumn::UnitOfMeasure, ReferenceColumn::QuantityText, ReferenceColumn::Source},
                      true);
    Inserter airInstructions(db, QStringLiteral("IATA_PackingInstructions"),
                             {ReferenceColumn::Identifier, ReferenceColumn::Instructions}, true);
    Inserter oceanGroup(db, QStringLiteral("IMO_PackingGroup"),
                        {ReferenceColumn::DGRegID, ReferenceColumn::PackingGroup, ReferenceColumn::Segregation,
                         ReferenceColumn::Stowage, ReferenceColumn::ExplosivesSuffix,
                         ReferenceColumn::MarpolIdentifier},
                        true);
    Inserter roadGroup(db, QStringLiteral("CFR_PackingGroup"),
                       {ReferenceColumn::DGRegID, ReferenceColumn::PackingGroup, ReferenceColumn::LtdQty,
                        ReferenceColumn::US_OtherStowage, ReferenceColumn::US_PAX_RAIL, ReferenceColumn::US_CAO,
                        ReferenceColumn::US_VesselStowage},
                       true);
    Inserter roadType(db, QStringLiteral("CFR_PackingType"),
                      {ReferenceColumn::DGRegID, ReferenceColumn::PackingGroup, ReferenceColumn::PackingTypeID,
                       ReferenceColumn::PI_Identifier},
                      true);
    Inserter roadInstructions(db, QStringLiteral("CFR_PackingInstructions"),
                              {ReferenceColumn::Identifier, ReferenceColumn::Content}, true);

    QSet<QString> instructionsDone;
    // Each section goes once into both instruction tables: "173.202" is stored with the text "49
    // CFR 173.202".
    auto addInstruction = [&](const QString& identifier) {
        if (instructionsDone.contains(identifier))
            return;
        instructionsDone.insert(identifier);
        const QString text = QStringLiteral("49 CFR ") + identifier;
        airInstructions.insert({identifier, text});
        roadInstructions.insert({identifier, text});
    };

    // Captures the compatibility group of an explosive class: "1.4S" gives "S", while "1.1" and
    // "2.1" give nothing.
    static const QRegularExpression explosiveClass(QStringLiteral("^1\\.\\d([A-Z])$"));
    const QString cfr = QStringLiteral("CFR");
    for (const Entry& entry : entries) {
        // Every entry has at least one row, since it is created on its first row.
        const HmtRow& first = *entry.rows.front();
        // NA numbers, rows marked domestic (D) and combustible liquids are
        // regulated for US transport only: no air entry, whatever the limits say.
        // They are no ocean entries either: an IMO declaration cannot carry them.
        const bool domesticOnly = first.idNumber.startsWith(QLatin1String("NA"))
            || first.symbols.contains(QStringLiteral("D")) || IsCombustibleLiquidClass(first.hazardClass);
        bool nos = false;
        bool air = false;
        bool ocean = false;
        QStringList symbols;
        for (const HmtRow* row : entry.rows) {
            // Any row decides for the whole entry. air needs one row whose passenger or cargo
            // limit is not "Forbidden", and a blank limit counts as allowed. ocean needs one row
            // with a vessel stowage location.
            nos = nos || row->symbols.contains(QStringLiteral("G"));
            air = air || (!domesticOnly && (!forbidden(row->paxLimit) || !forbidden(row->caoLimit)));
            ocean = ocean || (!domesticOnly && !row->stowageLocation.isEmpty());
            // Symbols are merged in first-seen order and later joined without a separator: ["+",
            // "G"] gives "+G".
            for (const QString& symbol : row->symbols)
                if (!symbols.contains(symbol))
                    symbols.append(symbol);
        }
        // The guide: the index row naming this entry, else the number's first row.
        QVariant erInfo;
        QVariant guide;
        // The index is keyed by the four digits, so "UN1203" and "NA1203" both look up "1203".
        const auto ergRows = erg.constFind(first.idNumber.mid(2));
        if (ergRows != erg.constEnd() && !ergRows->empty()) {
            const ErgIndexRow* chosen = &ergRows->front();
            // The first index row whose normalised name equals the shipping name, ignoring case,
            // wins; otherwise the front row stays chosen.
            for (const ErgIndexRow& candidate : *ergRows)
                if (NormalisedTableText(candidate.materialName).compare(first.psn, Qt::CaseInsensitive) == 0) {
                    chosen = &candidate;
                    break;
                }
            erInfo = chosen->erfId;
            guide = chosen->guide;
        }
        // UN_Number holds the digits and Description an empty string. ERInfo and ERG_Guide stay
        // null when the index has no row for the number.
        dgRegs.insert({entry.id, first.idNumber.mid(2), first.idNumber, first.psn, QString(),
                       StoredHazardClass(first.hazardClass), erInfo,
                       guide, nos ? 1 : 0, symbols.join(QString()), domesticOnly ? 1 : 0});
        // Road is always present. Prepending ocean and then air gives [1, 2, 3] when both apply.
        QList<int> entryModes{kRoad};
        if (ocean)
            entryModes.prepend(kOcean);
        if (air)
            entryModes.prepend(kAir);
        for (int mode : entryModes)
            modes.insert({entry.id, mode});

        // labelOrder runs on across the entry's rows, so sort orders do not restart per packing
        // group. Each label is written once for every mode of the entry.
        int labelOrder = 0;
        for (const HmtRow* row : entry.rows) {
            const QString& group = row->packingGroup;
            // Subsidiary risk order restarts at 1 for each row, alongside that row's packing
            // group.
            for (qsizetype i = 0; i < row->subsidiaryRisks.size(); ++i)
                subrisks.insert({entry.id, group, row->subsidiaryRisks[i], int(i) + 1});
            for (const QString& label : row->labels) {
                ++labelOrder;
                for (int mode : entryModes)
                    labels.insert({entry.id, mode, label, labelOrder});
            }
            // For modes [1, 3], "A54" goes to the entry table for air only and "B115" for road
            // only. Every code still goes to the CFR table once, and the IMO table gets it only
            // for ocean entries whose code applies by water.
            for (const QString& code : row->specialProvisions) {
                for (int mode : entryModes)
                    if (provisionApplies(code, mode))
                        entrySp.insert({entry.id, mode, group, code, cfr});
                if (ocean && provisionApplies(code, kOcean))
                    imoSp.insert({entry.id, kOcean, code});
                cfrSp.insert({entry.id, group, code});
            }

            // Road: the packing group with its limits and the 173 sections by kind.
            const QStringList exceptionSections = sections(row->exceptions);
            const QStringList nonBulkSections = sections(row->nonBulk);
            const QStringList bulkSections = sections(row->bulk);
            // Empty texts are stored as NULL. The limited-quantity column holds the exception
            // sections joined with ", ", for example "173.150, 173.151".
            roadGroup.insert({entry.id, group,
                              exceptionSections.isEmpty() ? QVariant() : QVariant(exceptionSections.join(u", ")),
                              row->stowageOther.isEmpty() ? QVariant() : QVariant(row->stowageOther),
                              row->paxLimit.isEmpty() ? QVariant() : QVariant(row->paxLimit),
                              row->caoLimit.isEmpty() ? QVariant() : QVariant(row->caoLimit),
                              row->stowageLocation.isEmpty() ? QVariant() : QVariant(row->stowageLocation)});
            // Packaging kinds 1 exceptions, 2 non-bulk and 3 bulk; each section is also registered
            // as an instruction.
            const std::pair<int, const QStringList*> kinds[] = {
                {1, &exceptionSections}, {2, &nonBulkSections}, {3, &bulkSections}};
            for (const auto& [kind, list] : kinds)
                for (const QString& section : *list) {
                    addInstruction(section);
                    roadType.insert({entry.id, group, kind, section});
                }

            // Air: the passenger (2) and cargo (3) limits. The table states no
            // limited quantity for air (its exceptions sections are not
            // limited-quantity sections for every entry), so there is no type 1
            // row: only licensed data can give one.
            const QVariant nonBulkPI = nonBulkSections.isEmpty() ? QVariant() : QVariant(nonBulkSections.first());
            const std::pair<int, const QString*> limits[] = {{2, &row->paxLimit}, {3, &row->caoLimit}};
            for (const auto& [type, limit] : limits) {
                // A blank limit (radioactive material, for example) is no ban:
                // the row is there without a quantity.
                if (!air || forbidden(*limit))
                    continue;
                const AirQuantity quantity = parseAirQuantity(*limit);
                // maximum is -1 for "No limit"; QuantityText keeps the limit as the table gives
                // it.
                airGroup.insert({entry.id, group, type, nonBulkPI,
                                 quantity.known ? QVariant(quantity.maximum) : QVariant(),
                                 quantity.known ? QVariant(quantity.unit) : QVariant(),
                                 limit->isEmpty() ? QVariant() : QVariant(*limit), cfr});
            }

            // Only rows with a stowage location get an ocean row. Its pollutant code starts as
            // not-a-pollutant, and ApplyMarinePollutants marks it later.
            if (ocean && !row->stowageLocation.isEmpty()) {
                const QRegularExpressionMatch match = explosiveClass.match(row->hazardClass);
                oceanGroup.insert({entry.id, group, row->stowageOther.isEmpty() ? QVariant() : QVariant(row->stowageOther),
                                   row->stowageLocation, match.hasMatch() ? QVariant(match.captured(1)) : QVariant(),
                                   kNotMarinePollutantCode});
            }
        }
        // Progress counts table rows, not entries.
        context.advance(int(entry.rows.size()));
    }
    // Rows without an ID number count as done too.
    context.advance(int(rows.size()) - [&] {
        // With 100 parsed rows of which 3 have no ID number, the entries cover 97, so 3 more are
        // counted. Blank lines are never counted.
        int n = 0;
        for (const Entry& entry : entries)
            n += int(entry.rows.size());
        return n;
    }());
}

} // namespace vantrel::refdata
