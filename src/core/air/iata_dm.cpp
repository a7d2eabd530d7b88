/*
 * Loads the air reference lists from the reference database into memory and answers questions
 * about one declaration's stored lines from the customer database. The constructor keeps
 * references to both connections and calls reload, which fills the units, placeholder units,
 * hazard-label images, transport types and segregation lists. Later lookups search only these
 * in-memory copies. The per-declaration questions are not cached: each call queries the customer
 * connection, so it sees the lines as they are currently stored.
 */
#include "core/air/iata_dm.h"

#include "core/data/connection.h"

#include <QSqlQuery>

namespace vantrel::air {

AirReferenceLists::AirReferenceLists(const data::Connection& reference, const data::Connection& customer)
    : m_reference(reference), m_customer(customer)
{
    reload();
}

void AirReferenceLists::reload()
{
    // Rows without ApplicableUnits are plain units; the rows that have it, read next, are
    // placeholders standing for a list of units.
    QStringList units;
    QSqlQuery unitQuery = m_reference.exec(
        QStringLiteral("SELECT Identifier FROM UnitsOfMeasure WHERE ApplicableUnits IS NULL"));
    while (unitQuery.next())
        units << unitQuery.value(0).toString().trimmed();

    std::map<QString, QString> placeholders;
    QSqlQuery placeholderQuery = m_reference.exec(
        QStringLiteral("SELECT Identifier, ApplicableUnits FROM UnitsOfMeasure WHERE ApplicableUnits IS NOT NULL"));
    while (placeholderQuery.next())
        placeholders[placeholderQuery.value(0).toString().trimmed()] = placeholderQuery.value(1).toString().trimmed();

    std::map<QString, HazardLabelImage> labels;
    QSqlQuery labelQuery = m_reference.exec(
        QStringLiteral("SELECT Identifier, SmallLabel, MediumLabel, ImageFormat FROM HazardLabels ORDER BY Identifier"));
    while (labelQuery.next())
        labels[labelQuery.value(0).toString().trimmed()] = {labelQuery.value(1).toByteArray(),
                                                             labelQuery.value(2).toByteArray(),
                                                             labelQuery.value(3).toString().trimmed()};

    std::vector<std::pair<int, QString>> types;
    QSqlQuery typeQuery = m_reference.exec(QStringLiteral("SELECT ID, Description FROM IATA_TransportTypes ORDER BY ID"));
    while (typeQuery.next())
        types.emplace_back(typeQuery.value(0).toInt(), typeQuery.value(1).toString().trimmed());

    std::vector<std::pair<QString, QString>> segregation;
    QSqlQuery segregationQuery =
        m_reference.exec(QStringLiteral("SELECT DGClass, Disallowed FROM IATA_Segregation ORDER BY DGClass"));
    while (segregationQuery.next())
        segregation.emplace_back(segregationQuery.value(0).toString().trimmed(),
                                 segregationQuery.value(1).toString().trimmed());

    // Only a complete read replaces the lists.
    m_units = std::move(units);
    m_placeholders = std::move(placeholders);
    m_labels = std::move(labels);
    m_transportTypes = std::move(types);
    m_segregation = std::move(segregation);
}

QString AirReferenceLists::applicableUnits(const QString& unit) const
{
    const auto found = m_placeholders.find(unit.trimmed());
    return found == m_placeholders.end() ? QString() : found->second;
}

QStringList AirReferenceLists::applicableUnitList(const QString& unit) const
{
    QStringList list;
    // Blank-only parts survive SkipEmptyParts, hence the trimmed check: "L, ,mL" yields L and mL.
    for (const QString& part : applicableUnits(unit).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            list << part.trimmed();
    return list;
}

std::optional<HazardLabelImage> AirReferenceLists::hazardLabel(const QString& identifier) const
{
    const auto found = m_labels.find(identifier.trimmed());
    if (found == m_labels.end())
        return std::nullopt;
    return found->second;
}

QString AirReferenceLists::transportTypeDescription(int id) const
{
    // Linear search over the ID-ordered list; the first matching ID wins.
    for (const auto& [typeID, description] : m_transportTypes)
        if (typeID == id)
            return description;
    return {};
}

QString AirReferenceLists::disallowed(const QString& dgClass) const
{
    const QString wanted = dgClass.trimmed();
    for (const auto& [cls, text] : m_segregation)
        if (cls == wanted)
            return text;
    return {};
}

bool AirReferenceLists::hasCAOLine(int declarationID) const
{
    // True when at least one line has transport type 3; moving to the first row is enough, so the
    // row values are never read.
    return m_customer
        .exec(QStringLiteral("SELECT IATA_TransportTypeID FROM ShipDecIATA_Detail "
                             "WHERE ShipDecIATA_ID = ? AND IATA_TransportTypeID = 3"),
              {declarationID})
        .next();
}

bool AirReferenceLists::hasClass7Line(int declarationID) const
{
    // DGClass is trimmed in SQL, so a padded "7 " still counts.
    return m_customer
        .exec(QStringLiteral("SELECT DGClass FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND TRIM(DGClass) = '7'"),
              {declarationID})
        .next();
}

int AirReferenceLists::acBatteries(int declarationID) const
{
    // SUM gives NULL when there are no lines or every count is NULL, and that NULL converts to 0
    // here.
    return m_customer
        .scalar(QStringLiteral("SELECT SUM(NoOfAC_Batteries) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
                {declarationID})
        .toInt();
}

std::optional<int> AirReferenceLists::maxTransportType(int declarationID) const
{
    const QVariant value = m_customer.scalar(
        QStringLiteral("SELECT MAX(IATA_TransportTypeID) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
        {declarationID});
    // A NULL maximum, for no lines or no typed line, is kept apart from a real type by returning
    // nothing.
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

} // namespace vantrel::air
