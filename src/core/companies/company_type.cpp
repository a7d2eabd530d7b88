/*
 * Translates between positions in the register window's type lists and stored EntityTypeID values,
 * and writes a chosen type into a company record set. companyTypeChoices fixes the order that both
 * translations use. Input out of range gives 0 or -1, and setCompanyType refuses a choice when it
 * gets the 0.
 */
#include "core/companies/company_type.h"

#include "core/companies/company_columns.h"
#include "core/base/errors.h"
#include "core/data/record_set.h"

namespace vantrel::companies {

QList<int> companyTypeChoices()
{
    return {kShipperType, kConsigneeType};
}

int entityTypeForChoice(int choice)
{
    const QList<int> choices = companyTypeChoices();
    return choice >= 0 && choice < choices.size() ? choices.at(choice) : 0;
}

int choiceForEntityType(int entityTypeID)
{
    return static_cast<int>(companyTypeChoices().indexOf(entityTypeID));
}

void setCompanyType(data::RecordSet& companies, int choice)
{
    const int type = entityTypeForChoice(choice);
    if (type == 0)
        throw RuleError(QStringLiteral("A company is either a shipper or a consignee."));
    if (!companies.isActive() || companies.isEmpty())
        throw RuleError(QStringLiteral("There is no company to give a type."));
    const bool inserting = companies.state() == data::RecordState::Insert;
    // If the company is stored, in browse state and already has this type, the function returns
    // without an edit or a post. An inserting set, or one already in edit, still gets the value.
    if (!inserting && companies.value(CompanyColumn::EntityTypeID).toInt() == type
        && companies.state() == data::RecordState::Browse)
        return;   // already stored so
    if (!companies.isEditing())
        companies.edit();
    companies.setValue(CompanyColumn::EntityTypeID, type);
    if (!inserting)
        companies.post();
}

} // namespace vantrel::companies
