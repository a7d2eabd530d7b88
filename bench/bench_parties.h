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

} // namespace vantrel::bench
