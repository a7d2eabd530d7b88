#pragma once
// Where the declaration benchmarks start: the user who prepares the
// declaration and the shipper and consignee of the register it names.

#include "core/companies/company_queries.h"
#include "core/companies/company_store.h"
#include "core/security/dg_user.h"

namespace vantrel::bench {

// ADMIN (ID 1), who may prepare and sign air declarations.
inline security::LogonUser airClerk()
{
    security::LogonUser user;
    user.ID = 1;
    user.LogonID = QStringLiteral("ADMIN");
    user.Permissions = {security::upFullAccess, security::upIATA_Shipper, security::upIATA_Signer};
    return user;
}

// A company of the register and its first contact.
struct RegisterParty {
    int entityID = 0;
    int contactID = 0;
};

// Adds the company to the register (its contact comes with it).
inline RegisterParty addParty(data::Connection& customer, const companies::CompanyFields& company, int userID)
{
    const int entityID = companies::addCompany(customer, company, userID);
    return {entityID, companies::FirstContactOf(customer, entityID)};
}

// The air declarations' signing clerk and their two parties in the register:
// Northern Chemicals of Montreal ships to O'Brien Labs of Dublin.
struct AirParties {
    security::LogonUser user;
    RegisterParty shipper;
    RegisterParty consignee;
};

inline AirParties addAirParties(data::Connection& customer)
{
    AirParties parties;
    parties.user = airClerk();
    parties.user.SignatoryName = QStringLiteral("Mary Keller");
    parties.user.SignatoryTitle = QStringLiteral("DG Officer");
    companies::CompanyFields shipper;
    shipper.EntityName = QStringLiteral("Northern Chemicals");
    shipper.Address1 = QStringLiteral("12 Quai Street");
    shipper.City = QStringLiteral("Montreal");
    companies::CompanyFields consignee;
    consignee.entityTypeID = 2;
    consignee.EntityName = QStringLiteral("O'Brien Labs");
    consignee.City = QStringLiteral("Dublin");
    parties.shipper = addParty(customer, shipper, parties.user.ID);
    parties.consignee = addParty(customer, consignee, parties.user.ID);
    return parties;
}

} // namespace vantrel::bench
