#pragma once
// What a window that picks a shipper or consignee from the company register
// implements: the register hands it the chosen company and contact.

class QSqlRecord;

namespace vantrel::ui {

class EntitySelectionOwner {
public:
    virtual ~EntitySelectionOwner() = default;
    // entityType: 1 shipper, 2 consignee (the type the picker was opened for).
    // selection: one row with EntityName, Address1, Address2, City, Region,
    // Country, PostalCode, ContactName, Phone, LocalAirport, ID (the
    // contact's), Info and ContactInfo; valid only during the call.
    virtual void AcceptEntitySelection(int entityType, const QSqlRecord& selection, int entityID, int contactID) = 0;
};

} // namespace vantrel::ui
