#pragma once
// A company and one of its contacts, as the items of the recently-used
// shipper and consignee lists carry them. A plain value (held in item data
// through QVariant), so the list's owner has nothing to free.

#include <QMetaType>

namespace vantrel::data {

struct EntityKey {
    EntityKey() = default;
    EntityKey(int entityID, int contactID) : EntityID(entityID), ContactID(contactID) {}

    int EntityID = 0;   // the company
    int ContactID = 0;  // the contact

    friend bool operator==(const EntityKey&, const EntityKey&) = default;
};

} // namespace vantrel::data

Q_DECLARE_METATYPE(vantrel::data::EntityKey)
