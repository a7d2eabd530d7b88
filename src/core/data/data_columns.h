#pragma once
// The columns the data layer itself names: the key of every table whose keys
// it issues, the order of the goods lines, and the links a backup is checked
// along (a contact to its company, a waybill line to its waybill).

#include <QString>

namespace vantrel::data {

inline const QString kKeyColumn = QStringLiteral("ID");
inline const QString kSortOrderColumn = QStringLiteral("SortOrder");
inline const QString kContactCompanyColumn = QStringLiteral("EntityID");
inline const QString kWaybillLineWaybillColumn = QStringLiteral("FedExID");

} // namespace vantrel::data
