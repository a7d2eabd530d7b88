#pragma once
// Named reads of a declaration's header row (any mode): the current row of
// the header record set, or one row of it. Values as the windows show them:
// texts as stored, numbers and dates parsed, nothing for a null.

#include "core/declaration/header_columns.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::declaration {

class HeaderView {
public:
    // The current row (row -1), or the row of that index.
    explicit HeaderView(const data::RecordSet& header, int row = -1) : m_header(header), m_row(row) {}

    // Whether there is a row to read.
    bool exists() const;
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;

    int id() const;
    QString shipper() const { return text(HeaderColumn::Shipper); }
    QString consignee() const { return text(HeaderColumn::Consignee); }
    QString refNumber() const { return text(HeaderColumn::RefNumber); }
    QString addRefInfo() const { return text(HeaderColumn::AddRefInfo); }
    std::optional<int> vtlNumber() const;
    QString custRef() const { return text(HeaderColumn::CustRef); }
    QString addHandlingInfo() const { return text(HeaderColumn::AddHandlingInfo); }
    QString emergencyContactInfo() const { return text(HeaderColumn::EmergencyContactInfo); }
    QString signatory() const { return text(HeaderColumn::Signatory); }
    QString signedAt() const { return text(HeaderColumn::SignedAt); }
    // The date of signing; invalid when not signed.
    QDate signedOn() const;
    // The party's contact ID of the register (0 for none).
    int shipperContactID() const;
    int consigneeContactID() const;

private:
    const data::RecordSet& m_header;
    int m_row;
};

// A stored date or date and time (or their ISO text) as a date; invalid for null.
QDate dateOfValue(const QVariant& value);

} // namespace vantrel::declaration
