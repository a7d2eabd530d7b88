#pragma once
// The customer reference types (CustRefTypes) that qualify a declaration's
// customer reference ("PO Number", ...): the list the declarations offer and
// the record set through which the list is edited.

#include <QString>

#include <memory>
#include <vector>

namespace vantrel::data {
class Connection;
class RecordSet;
}

namespace vantrel::companies {

struct CustRefType {
    int id = 0;
    QString text;   // CustRefType
};

// Every type, by its text.
std::vector<CustRefType> ReadCustRefTypes(const data::Connection& customer);

// All columns of every type by its text, posting to CustRefTypes by ID. Not
// opened yet.
std::unique_ptr<data::RecordSet> MakeCustRefTypesSet(data::Connection& customer);

} // namespace vantrel::companies
