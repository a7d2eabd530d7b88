/*
 * Checks each air goods line for what an airline's acceptance would reject or query, and describes
 * the lines for the shared checks. Both public functions first collect the distinct entry IDs of
 * the lines. They then read the reference once for those IDs, for the n.o.s. flags and the units
 * of the limits. The Check class walks each line through the packing instruction, the limit per
 * package, dry ice and the text length. It writes into the finding list it holds by reference.
 */
#include "core/air/acceptance_check.h"
#include "core/air/line_packing.h"
#include "core/air/transport_tabs.h"
#include "core/air/units.h"

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/qty_and_packing.h"
#include "core/air/quantity_rounding.h"
#include "core/data/connection.h"
#include "core/declaration/header_view.h"
#include "core/data/record_set.h"

#include <QRegularExpression>
#include <QList>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <tuple>

namespace vantrel::air {

namespace {

// Special provision A51 lets an aircraft battery go up to 100 kg G on a
// passenger aircraft, as the packing applies it.
constexpr double kA51Limit = 100;

// Any kind other than Mass reads as volume; it is only called when both kinds are known and
// differ.
QString kindName(UnitKind kind)
{
    return kind == UnitKind::Mass ? QStringLiteral("mass") : QStringLiteral("volume");
}

// Any type other than 1 or 2, 3 included, is named cargo aircraft only.
QString transportName(int transportType)
{
    switch (transportType) {
    case 1:
        return QStringLiteral("limited quantity");
    case 2:
        return QStringLiteral("passenger and cargo aircraft");
    default:
        return QStringLiteral("cargo aircraft only");
    }
}

// What the lines need from the reference, read once for all of them: the
// entries' n.o.s. flags and the units of the packing-group limits.
struct ReferenceFacts {
    // Entry IDs whose DGRegs row has a non-zero NOS.
    QSet<int> nosEntries;
    std::map<std::tuple<int, QString, int>, QString> limitUnits;   // (entry, group, type) -> unit
};

// Both queries bind the same ID list, one placeholder per entry. With no entries, empty facts are
// returned without querying.
ReferenceFacts readReferenceFacts(const data::Connection& reference, const QList<int>& entries)
{
    ReferenceFacts facts;
    if (entries.isEmpty())
        return facts;
    QVariantList ids;
    for (int id : entries)
        ids << id;
    const QString in = declaration::placeholders(int(ids.size()));
    QSqlQuery nos = reference.exec(QStringLiteral("SELECT ID FROM DGRegs WHERE NOS <> 0 AND ID IN (%1)").arg(in), ids);
    while (nos.next())
        facts.nosEntries.insert(nos.value(0).toInt());
    QSqlQuery units = reference.exec(
        QStringLiteral("SELECT DGRegID, TRIM(PackingGroup), TransportTypeID, TRIM(UnitOfMeasure) FROM IATA_PackingGroup "
                       "WHERE DGRegID IN (%1)")
            .arg(in),
        ids);
    // A second row with the same (entry, group, type) overwrites the first, so the last unit read
    // wins.
    while (units.next())
        facts.limitUnits[{units.value(0).toInt(), units.value(1).toString(), units.value(2).toInt()}] =
            units.value(3).toString();
    return facts;
}

class Check {
public:
    // The finding list is held by reference and must outlive the Check.
    explicit Check(declaration::FindingList& findings) : m_findings(findings) {}

    void error(int line, const QString& message) { m_findings.error(line, message); }
    void warning(int line, const QString& message) { m_findings.warning(line, message); }

    void checkLine(const AirLineView& line, const ReferenceFacts& facts)
    {
        const int n = line.sortOrder();
        if (isClass7(line)) {
            // Radioactive material has no packing instruction; its packages
            // are described by nuclide, activity, category and index.
            if (line.qtyAndPackingType().trimmed().isEmpty())
                error(n, QStringLiteral("Class 7: state the radionuclides, the activity, the category and the "
                                        "transport index in the quantity and type of packing."));
        } else if (line.packingInstruction().isEmpty()) {
            error(n, QStringLiteral("There is no air packing instruction: choose the transport type and pack the "
                                    "line, or type the packing instruction."));
        }
        // The limit, dry ice and length checks run on every line, class 7 and lines without an
        // instruction included.
        checkLimit(line, facts);
        checkDryIce(line);
        const int length = int(line.qtyAndPackingType().trimmed().size());
        // Measured after trimming, so outer blanks do not count toward the 300 characters.
        if (length > kQtyTextColumnLength)
            warning(n, QStringLiteral("The quantity and type of packing text has %1 characters; the form holds %2: "
                                      "shorten it.")
                           .arg(length)
                           .arg(kQtyTextColumnLength));
    }

private:
    declaration::FindingList& m_findings;

    static bool isClass7(const AirLineView& line) { return line.dgClass().trimmed().startsWith(QLatin1Char('7')); }

    // Returns silently when the line has no transport type, the type has no TransportType, or no
    // positive limit is known. Otherwise it compares the kinds of the units, then the quantity per
    // package.
    void checkLimit(const AirLineView& line, const ReferenceFacts& facts)
    {
        const std::optional<int> type = line.transportType();
        if (!type)
            return;
        const std::optional<TransportType> transport = TransportTypeFromId(*type);
        if (!transport)
            return;
        const QString column = MaxQtyColumn(*transport);
        std::optional<double> limit = line.number(column);
        // A51 lifts the limit to at least 100 and keeps a higher table value: a limit of 35
        // becomes 100, and no limit becomes 100.
        if (line.authorization().trimmed().startsWith(QLatin1String("A51")))
            limit = std::max(limit.value_or(0), kA51Limit);
        // Nothing, zero or a negative maximum: no limit known.
        if (!limit || *limit <= 0)
            return;
        const auto found = facts.limitUnits.find({line.dgRegID(), line.packingGroup(), *type});
        // Without a unit row the limit unit is empty; the message then shows the line's unit in
        // its place.
        const QString limitUnit = found == facts.limitUnits.end() ? QString() : found->second;
        const UnitScale limitScale = UnitScaleOf(limitUnit);
        const QString unit = line.unitOfMeasure();
        const UnitScale lineScale = UnitScaleOf(unit);
        const int n = line.sortOrder();
        // Only a known mass against a known volume is reported here; an unknown unit lets the
        // comparison below go ahead in raw numbers.
        if (limitScale.kind != UnitKind::Unknown && lineScale.kind != UnitKind::Unknown
            && limitScale.kind != lineScale.kind) {
            error(n, QStringLiteral("The quantity is in %1 (%2) but the %3 limit is in %4 (%5): pack the line again "
                                    "in a unit of %4.")
                         .arg(unit, kindName(lineScale.kind), transportName(*type), limitUnit,
                              kindName(limitScale.kind)));
            return;
        }
        const std::optional<double> perInner = line.qtyPerInner();
        if (!perInner)
            return;
        // A line counts as free-form only when it is not in an all-packed-in-one group. Otherwise
        // the per-package quantity is the quantity per inner times the inners per outer, with one
        // inner when that is empty: 0.5 per inner and 4 inners gives 2.
        const bool freeForm = IsFreeFormLine(line.innerIdentifier(), line.outerIdentifier(), line.singleIdentifier(),
                                             line.noOfInnersPerOuter(), line.qtyAndPackingType())
                              && line.allPackedInOne() == NoGroup;
        const double perPackage = freeForm ? FreeFormQuantityPerPackage(*perInner, line.noOfOuters())
                                           : *perInner * line.noOfInnersPerOuter().value_or(1);
        // Both units known: compare in kg or L; otherwise the limit is in
        // the unit the line was packed in, as the packing compared them.
        const bool scaled = limitScale.kind != UnitKind::Unknown && lineScale.kind != UnitKind::Unknown;
        const double quantity = scaled ? perPackage * lineScale.toBase : perPackage;
        const double maximum = scaled ? *limit * limitScale.toBase : *limit;
        // The message shows the unscaled quantity and limit in their own units, not the values
        // compared.
        if (ExceedsLimit(quantity, maximum))
            error(n, QStringLiteral("%1 %2 per package is over the %3 limit of %4 %5: reduce the quantity per "
                                    "package or choose another transport type.")
                         .arg(ShortestNumber(perPackage), unit, transportName(*type), ShortestNumber(*limit),
                              limitUnit.isEmpty() ? unit : limitUnit));
    }

    void checkDryIce(const AirLineView& line)
    {
        // Only the digits are compared, so "UN 1845" and "UN1845" both select dry ice.
        QString digits = line.unNumber();
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digits != QLatin1String("1845"))
            return;
        const std::optional<double> quantity = line.qtyPerInner();
        // A missing or non-positive quantity, or any unit other than kg after folding blanks and
        // case, is an error.
        if (!quantity || *quantity <= 0 || line.unitOfMeasure().simplified().toLower() != QLatin1String("kg"))
            error(line.sortOrder(), QStringLiteral("Dry ice (UN 1845) needs its net quantity in kg: pack the line "
                                                   "with the net quantity of dry ice in kg."));
    }
};

// The entries of the lines, each once.
QList<int> entriesOf(const data::RecordSet& lines)
{
    QList<int> entries;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const int id = AirLineView(lines, row).dgRegID();
        // IDs of zero or below stand for no entry and are skipped; contains keeps each ID once.
        if (id > 0 && !entries.contains(id))
            entries << id;
    }
    return entries;
}

} // namespace

// One CheckedLine per row, in row order, built from the line's own fields and the n.o.s. flag from
// the reference.
std::vector<declaration::CheckedLine> airCheckedLines(const AirDeclaration& declaration)
{
    const data::RecordSet& lines = declaration.lines();
    const ReferenceFacts facts = readReferenceFacts(declaration.reference(), entriesOf(lines));
    std::vector<declaration::CheckedLine> result;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const AirLineView line(lines, row);
        declaration::CheckedLine checked;
        checked.sortOrder = line.sortOrder();
        checked.unNumber = line.unNumber();
        checked.dgClass = line.dgClass();
        // The name as the table gives it is the PSN's first line; a
        // description the settings append follows on the next line.
        checked.name = line.psn().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
        checked.nos = facts.nosEntries.contains(line.dgRegID());
        // A technical name is stored in its parentheses: "()" holds none.
        QString technicalName = line.technicalName();
        // "(ethanol)" leaves "ethanol" and so has a name; "( )" leaves nothing.
        technicalName.remove(QRegularExpression(QStringLiteral("[()\\s]")));
        checked.hasTechnicalName = !technicalName.isEmpty();
        result.push_back(checked);
    }
    return result;
}

// Reads the reference facts on its own, separately from airCheckedLines, and checks every row with
// one Check.
void addAirFindings(declaration::FindingList& findings, const AirDeclaration& declaration)
{
    const data::RecordSet& lines = declaration.lines();
    const ReferenceFacts facts = readReferenceFacts(declaration.reference(), entriesOf(lines));
    Check check(findings);
    for (int row = 0; row < lines.recordCount(); ++row)
        check.checkLine(AirLineView(lines, row), facts);
}

} // namespace vantrel::air
