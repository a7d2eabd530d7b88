/*
 * Lists the carriers of the stored road declarations, read from the ShipDecCFR table, for a
 * carrier list.
 */
#include "core/road/road_carriers.h"

#include "core/data/connection.h"

#include <QSqlQuery>

#include <algorithm>

namespace vantrel::road {

QStringList StoredCarriers(const data::Connection& customer)
{
    QSqlQuery query = customer.exec(QStringLiteral("SELECT Carrier FROM ShipDecCFR GROUP BY Carrier ORDER BY Carrier"));
    QStringList carriers;
    while (query.next()) {
        const QString carrier = query.value(0).toString().trimmed();
        // GROUP BY works on the raw values, so names that differ only in surrounding blanks arrive
        // separately. Trimming and the contains check merge them.
        if (!carrier.isEmpty() && !carriers.contains(carrier))
            carriers << carrier;
    }
    // Blanks in front of a name would put it first.
    std::sort(carriers.begin(), carriers.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return carriers;
}

} // namespace vantrel::road
