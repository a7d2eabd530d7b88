#pragma once
// The column names of the part numbers (PartNumber): a shipper's own products
// with the dangerous goods each one is. Code outside the data layer names
// these columns only through these constants.

#include <QString>

namespace vantrel::declaration::PartNumberColumn {
inline const QString PartNo = QStringLiteral("PartNo");
inline const QString ManuPartNo = QStringLiteral("ManuPartNo");
inline const QString MatlCode = QStringLiteral("MatlCode");
inline const QString ManuName = QStringLiteral("ManuName");
inline const QString UNNumber = QStringLiteral("UNNumber");
inline const QString PSN = QStringLiteral("PSN");
inline const QString TechnicalName = QStringLiteral("TechnicalName");
inline const QString Class = QStringLiteral("Class");
inline const QString Subrisk = QStringLiteral("Subrisk");
inline const QString PackingGroup = QStringLiteral("PackingGroup");
inline const QString FlashPoint = QStringLiteral("FlashPoint");
inline const QString NetExpWt = QStringLiteral("NetExpWt");
} // namespace vantrel::declaration::PartNumberColumn
