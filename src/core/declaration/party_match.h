#pragma once
// A party of a declaration that comes from another system (an order system's
// export) found in the register of companies: by its name and the parts of
// its address it gives, each compared without regard to case or the blanks
// around it, and the contact by name.

#include <QString>

#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::declaration {

struct PartyAddress {
    QString name;
    QString address1, address2, city, region, country, postalCode;
    QString contact;     // a contact's name; empty: the company's first contact
};

struct PartyMatch {
    std::vector<int> companies;   // every company that matches, by ID
    int contactID = 0;            // the contact of the only matching company; 0 when it has none of that name
};

// The companies whose name is the party's and whose address parts are those
// the party gives (a part the party leaves empty is not compared), and the
// contact of the one company found.
PartyMatch MatchParty(const data::Connection& customer, const PartyAddress& party);

// The party as one line for a message: "Acme Chemicals, 1 Main St, Toronto".
QString partyText(const PartyAddress& party);

} // namespace vantrel::declaration
