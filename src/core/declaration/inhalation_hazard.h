#pragma once
// The inhalation hazard wording of a shipping description under 49 CFR
// 172.203(m): a material poisonous by inhalation is described with the words
// "Poison-Inhalation Hazard" and its hazard zone right after the shipping
// description. The hazardous materials table says which entries are such
// materials through their special provisions (172.102):
//   1, 2, 3, 4  poisonous by inhalation in Hazard Zone A, B, C, D (an entry
//               whose rows name two zones, "Bromine solutions", leaves the
//               zone to the shipper);
//   6           poisonous by inhalation, the zone not given by the table;
//   13          "Inhalation Hazard" only (anhydrous ammonia): 172.203(m)
//               does not apply;
//   5           a name that identifies the inhalation hazard is to be chosen
//               when the material is one: no wording of its own.
// Road and ocean descriptions print it; the check reports a line whose
// description lacks it.

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::data {
class Connection;
}

namespace vantrel::declaration {

struct InhalationHazard {
    // "Poison-Inhalation Hazard"; "Inhalation Hazard" where the name holds
    // the word "Poison" or "Toxic" already (172.203(m)(3)) and for special
    // provision 13.
    QString wording;
    // "Zone A" to "Zone D"; empty where the table gives none.
    QString zone;
    // The table gives no single zone (provision 6, or two zones): the
    // shipper determines it (49 CFR 173.116, 173.133) and adds it.
    bool zoneFromShipper = false;

    // The words as the description prints them: "Poison-Inhalation Hazard Zone B".
    QString text() const;
    bool operator==(const InhalationHazard&) const = default;
};

// The wording a description with that proper shipping name needs for an
// entry with those special provisions (codes of 172.102, as the table lists
// them); nullopt when it needs none, or when the name holds the wording
// already ("Compressed gas, toxic, n.o.s. Inhalation Hazard Zone A").
std::optional<InhalationHazard> InhalationHazardOf(const QStringList& specialProvisions, const QString& name);

// The 49 CFR special provisions of a reference entry in a packing group
// (blank: the entry without a group), in code order; none for an entry the
// 49 CFR table does not hold.
QStringList CfrSpecialProvisionsOf(const data::Connection& reference, int dgRegID, const QString& packingGroup);

// InhalationHazardOf the entry's provisions and the name the line prints.
std::optional<InhalationHazard> InhalationHazardOfEntry(const data::Connection& reference, int dgRegID,
                                                        const QString& packingGroup, const QString& name);

} // namespace vantrel::declaration
