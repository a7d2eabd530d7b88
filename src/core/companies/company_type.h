#pragma once
// A company's type as the register window offers it: the choice lists of the
// grid's "Type" column and of the form view hold the shipper and the
// consignee type, in that order, and a choice is stored as the company's
// EntityTypeID (1 shipper, 2 consignee) at once.

#include <QList>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::companies {

inline constexpr int kShipperType = 1;
inline constexpr int kConsigneeType = 2;

// The stored types of the choices, in the order they are offered.
QList<int> companyTypeChoices();

// The EntityTypeID a choice stands for; 0 for an index that is no choice.
int entityTypeForChoice(int choice);

// The choice that shows a stored type; -1 for a type the lists do not offer
// (none, or an old supplier or bill-to row).
int choiceForEntityType(int entityTypeID);

// Gives the current company of the set the type of the choice. A stored
// company is posted at once (with any other pending change of it); a company
// being inserted takes the type with its first post. A choice that is no
// choice is refused (RuleError) and changes nothing; so is a set that is not
// open or has no current company.
void setCompanyType(data::RecordSet& companies, int choice);

} // namespace vantrel::companies
