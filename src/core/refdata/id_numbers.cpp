/*
 * Converts between the prefixed ID numbers that goods lines carry and the bare digits that
 * reference tables hold, and reads an entry's ID number from DGRegs.
 */
#include "core/refdata/id_numbers.h"

#include "core/data/connection.h"

#include <QSqlQuery>

namespace vantrel::refdata {

QString UnNumberDigits(const QString& unNumber)
{
    const QString text = unNumber.trimmed();
    // Only text of at least three characters starting with two letters is split. "UN 1203" gives
    // "1203" and "UN12345" gives "12345", but "U1203" and "UN12A3" come back whole.
    if (text.size() < 3 || !text.at(0).isLetter() || !text.at(1).isLetter())
        return text;
    const QString digits = text.mid(2).trimmed();
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return text;
    return digits.isEmpty() ? text : digits;
}

QString IdNumberOf(const data::Connection& reference, int dgID)
{
    QSqlQuery query = reference.exec(QStringLiteral("SELECT IDNumber, UN_Number FROM DGRegs WHERE ID = ?"), {dgID});
    if (!query.next())
        return {};
    const QString idNumber = query.value(0).toString().trimmed();
    // A blank IDNumber falls back to the stored digits with "UN" in front, so UN_Number 1203 gives
    // "UN1203".
    return idNumber.isEmpty() ? QStringLiteral("UN") + query.value(1).toString().trimmed() : idNumber;
}

} // namespace vantrel::refdata
