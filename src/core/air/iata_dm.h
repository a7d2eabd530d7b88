#pragma once
// The air data module: the reference lists every air window looks things up
// in (units, placeholder units, hazard-label images, transport types, the
// class segregation of all-packed-in-one packages), read once when it is
// made, and the questions about a declaration's lines the air rules ask the
// customer database. The windows share one per program, a command run makes
// its own.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

struct HazardLabelImage {
    QByteArray small;       // SmallLabel
    QByteArray medium;      // MediumLabel
    QString format;         // ImageFormat ("svg", "png"), trimmed
};

class AirReferenceLists {
public:
    // Reads the reference lists; throws DatabaseError when they cannot be read.
    AirReferenceLists(const data::Connection& reference, const data::Connection& customer);

    // Reads the reference lists again (after the reference data was replaced).
    void reload();

    // The units that are no placeholders (trimmed), as the net-quantity dialog offers them.
    const QStringList& units() const { return m_units; }
    // The comma-separated units a placeholder stands for; empty when the unit is no placeholder.
    QString applicableUnits(const QString& unit) const;
    // The same as a list of trimmed units.
    QStringList applicableUnitList(const QString& unit) const;

    // The images of a hazard label; nothing when the identifier is not known.
    std::optional<HazardLabelImage> hazardLabel(const QString& identifier) const;

    // (ID, description) in ID order, descriptions trimmed.
    const std::vector<std::pair<int, QString>>& transportTypes() const { return m_transportTypes; }
    // The description of a transport type; empty for an unknown one.
    QString transportTypeDescription(int id) const;

    // (class, Disallowed) in class order, both trimmed.
    const std::vector<std::pair<QString, QString>>& segregation() const { return m_segregation; }
    // The classes a class may not be packed with; empty for an unknown class.
    QString disallowed(const QString& dgClass) const;

    // Questions about a stored declaration's lines.
    bool hasCAOLine(int declarationID) const;
    bool hasClass7Line(int declarationID) const;
    // The sum of the lines' NoOfAC_Batteries (0 without lines).
    int acBatteries(int declarationID) const;
    // The highest transport type of the lines (3: the shipment is cargo
    // aircraft only); nothing when no line has a type.
    std::optional<int> maxTransportType(int declarationID) const;

private:
    const data::Connection& m_reference;
    const data::Connection& m_customer;
    QStringList m_units;
    std::map<QString, QString> m_placeholders;
    std::map<QString, HazardLabelImage> m_labels;
    std::vector<std::pair<int, QString>> m_transportTypes;
    std::vector<std::pair<QString, QString>> m_segregation;
};

} // namespace vantrel::air
