/*
 * Supplies the limits of the air line's PSN column and reads an entry's table text from IATADG.
 */
#include "core/air/psn_choice.h"

#include "core/air/new_line_fields.h"
#include "core/data/connection.h"

#include <QSqlQuery>

namespace vantrel::air {

declaration::PsnColumn AirPsnColumn(const QString& description, bool appendDescription)
{
    // What LinePsn stores after the name.
    const int besides = int(LinePsn(QString(), description, appendDescription).size());
    // LinePsn with an empty name measures only what follows the name.
    return {kPsnWidth, besides, QStringLiteral("the description the settings append")};
}

QString tableTextOf(const data::Connection& reference, int dgID)
{
    QSqlQuery query = reference.exec(QStringLiteral("SELECT PSN FROM IATADG WHERE ID = ?"), {dgID});
    // An ID with no row gives an empty text.
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

} // namespace vantrel::air
