/*
 * Reads the customer reference types with one shared query, either into a plain list or into a
 * record set for editing.
 */
#include "core/companies/cust_ref_types.h"

#include "core/companies/company_columns.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"

#include <QSqlQuery>

namespace vantrel::companies {

namespace {
const QString kCustRefTypes = QStringLiteral("SELECT * FROM CustRefTypes ORDER BY CustRefType");
}

std::vector<CustRefType> ReadCustRefTypes(const data::Connection& customer)
{
    QSqlQuery query = customer.exec(kCustRefTypes);
    std::vector<CustRefType> types;
    while (query.next())
        types.push_back(
            {query.value(CustRefTypeColumn::ID).toInt(), query.value(CustRefTypeColumn::CustRefType).toString()});
    return types;
}

std::unique_ptr<data::RecordSet> MakeCustRefTypesSet(data::Connection& customer)
{
    // The set uses the same query as ReadCustRefTypes, so the editor and the list sort alike.
    return std::make_unique<data::RecordSet>(customer, kCustRefTypes, QStringLiteral("CustRefTypes"),
                                             QStringList{CustRefTypeColumn::ID});
}

} // namespace vantrel::companies
