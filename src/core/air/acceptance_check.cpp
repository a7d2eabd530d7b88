#include "core/air/acceptance_check.h"
#include "core/air/line_packing.h"
#include "core/air/transport_tabs.h"
#include "core/air/units.h"

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/qty_and_packing.h"
#include "core/air/quantity_rounding.h"
#include "core/companies/party_block.h"
#include "core/data/connection.h"
#include "core/declaration/header_view.h"

#include <QRegularExpression>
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

QString kindName(UnitKind kind)
{
    return kind == UnitKind::Mass ? QStringLiteral("mass") : QStringLiteral("volume");
}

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

bool isUnitedStates(const QString& country)
{
    static const QSet<QString> names = {QStringLiteral("US"), QStringLiteral("USA"), QStringLiteral("UNITEDSTATES"),
                                        QStringLiteral("UNITEDSTATESOFAMERICA")};
    QString key = country.toUpper();
    key.remove(QRegularExpression(QStringLiteral("[^A-Z]")));
    return names.contains(key);
}

// What the lines need from the reference, read once for all of them: the
// entries' n.o.s. flags and the units of the packing-group limits.
struct ReferenceFacts {
    QSet<int> nosEntries;
    std::map<std::tuple<int, QString, int>, QString> limitUnits;   // (entry, group, type) -> unit
};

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
    while (units.next())
        facts.limitUnits[{units.value(0).toInt(), units.value(1).toString(), units.value(2).toInt()}] =
            units.value(3).toString();
    return facts;
}

class Check {
public:
    std::vector<Finding> findings;

    void error(int line, const QString& message) { findings.push_back({FindingLevel::Error, line, message}); }
    void warning(int line, const QString& message) { findings.push_back({FindingLevel::Warning, line, message}); }

    void checkHeader(const data::RecordSet& header, const std::optional<QString>& emergencyContact)
    {
        const declaration::HeaderView view(header);
        if (emergencyContact.value_or(view.emergencyContactInfo()).trimmed().isEmpty()) {
            const bool us = isUnitedStates(companies::partyFieldsOf(header, companies::Party::Shipper).Country)
                            || isUnitedStates(companies::partyFieldsOf(header, companies::Party::Consignee).Country);
            const QString text = QStringLiteral("There is no 24-hour emergency response telephone number: type it in "
                                                "the emergency contact information.");
            if (us)
                error(0, text + QStringLiteral(" A shipment from or to the United States must carry one."));
            else
                warning(0, text);
        }
    }

    void checkLine(const AirLineView& line, const ReferenceFacts& facts)
    {
        const int n = line.sortOrder();
        if (line.packingInstruction().isEmpty())
            error(n, QStringLiteral("There is no air packing instruction: choose the transport type and pack the "
                                    "line, or type the packing instruction."));
        checkName(line, facts);
        checkLimit(line, facts);
        checkDryIce(line);
        const int length = int(line.qtyAndPackingType().trimmed().size());
        if (length > kQtyTextColumnLength)
            warning(n, QStringLiteral("The quantity and type of packing text has %1 characters; the form holds %2: "
                                      "shorten it.")
                           .arg(length)
                           .arg(kQtyTextColumnLength));
    }

private:
    void checkName(const AirLineView& line, const ReferenceFacts& facts)
    {
        const int n = line.sortOrder();
        // The name as the table gives it is the PSN's first line; a
        // description the settings append follows on the next line.
        const QString name = line.psn().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
        // The tables join alternative names with a lower-case " or " and put
        // descriptive text in parentheses; either left in the name means the
        // shipper has not yet chosen the words that describe the goods.
        if (name.contains(QLatin1String(" or ")) || name.contains(QLatin1Char('(')))
            warning(n, QStringLiteral("The proper shipping name \"%1\" still holds alternatives (\" or \") or "
                                      "descriptive text in parentheses: keep only the words that describe the goods.")
                           .arg(name));
        const bool nos = facts.nosEntries.contains(line.dgRegID())
                         || name.contains(QLatin1String("n.o.s."), Qt::CaseInsensitive);
        // A technical name is stored in its parentheses: "()" holds none.
        QString technicalName = line.technicalName();
        technicalName.remove(QRegularExpression(QStringLiteral("[()\\s]")));
        if (nos && technicalName.isEmpty())
            error(n, QStringLiteral("The entry is n.o.s. and has no technical name: add the technical name of the "
                                    "goods in parentheses after the proper shipping name."));
    }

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
        if (line.authorization().trimmed().startsWith(QLatin1String("A51")))
            limit = std::max(limit.value_or(0), kA51Limit);
        // Nothing, zero or a negative maximum: no limit known.
        if (!limit || *limit <= 0)
            return;
        const auto found = facts.limitUnits.find({line.dgRegID(), line.packingGroup(), *type});
        const QString limitUnit = found == facts.limitUnits.end() ? QString() : found->second;
        const UnitScale limitScale = UnitScaleOf(limitUnit);
        const QString unit = line.unitOfMeasure();
        const UnitScale lineScale = UnitScaleOf(unit);
        const int n = line.sortOrder();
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
        if (ExceedsLimit(quantity, maximum))
            error(n, QStringLiteral("%1 %2 per package is over the %3 limit of %4 %5: reduce the quantity per "
                                    "package or choose another transport type.")
                         .arg(ShortestNumber(perPackage), unit, transportName(*type), ShortestNumber(*limit),
                              limitUnit.isEmpty() ? unit : limitUnit));
    }

    void checkDryIce(const AirLineView& line)
    {
        QString digits = line.unNumber();
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digits != QLatin1String("1845"))
            return;
        const std::optional<double> quantity = line.qtyPerInner();
        if (!quantity || *quantity <= 0 || line.unitOfMeasure().simplified().toLower() != QLatin1String("kg"))
            error(line.sortOrder(), QStringLiteral("Dry ice (UN 1845) needs its net quantity in kg: pack the line "
                                                   "with the net quantity of dry ice in kg."));
    }
};

} // namespace

std::vector<Finding> acceptanceFindings(const AirDeclaration& declaration, const std::optional<QString>& emergencyContact)
{
    Check check;
    const data::RecordSet& header = declaration.header();
    if (!declaration::HeaderView(header).exists())
        return {};
    check.checkHeader(header, emergencyContact);

    const data::RecordSet& lines = declaration.lines();
    QList<int> entries;
    for (int row = 0; row < lines.recordCount(); ++row) {
        const int id = AirLineView(lines, row).dgRegID();
        if (id > 0 && !entries.contains(id))
            entries << id;
    }
    const ReferenceFacts facts = readReferenceFacts(declaration.reference(), entries);
    for (int row = 0; row < lines.recordCount(); ++row)
        check.checkLine(AirLineView(lines, row), facts);

    std::stable_sort(check.findings.begin(), check.findings.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.level, a.line) < std::tie(b.level, b.line);
    });
    return check.findings;
}

bool hasErrors(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.level == FindingLevel::Error; });
}

QString levelName(FindingLevel level)
{
    return level == FindingLevel::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString findingText(const Finding& finding)
{
    const QString where = finding.line > 0 ? QStringLiteral("line %1: ").arg(finding.line) : QString();
    return levelName(finding.level) + QStringLiteral(": ") + where + finding.message;
}

} // namespace vantrel::air
