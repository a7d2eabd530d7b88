#pragma once
// The entry of a mode's list of dangerous goods that an add-dg command names:
// --dg ID, or --un NUMBER when the number names one entry; and --pg GROUP
// where the entry comes in several packing groups. A mode reads its own rows
// (each with its id, psn and packingGroup) and words its own texts.

#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::cli {

struct DgEntryTexts {
    const char* command;    // "ocean add-dg"
    QString list;           // "ocean": "The ocean list holds no dangerous good with ..."
    QString groupsVerb;     // "travels by sea in": "The dangerous good 7 travels by sea in packing group I, II; ..."
};

// "1993 names 3 entries; choose one with --dg: 7 (Flammable liquid, n.o.s.), ...".
inline UsageError severalEntriesError(const QString& un, int count, const QStringList& names)
{
    return UsageError(QStringLiteral("%1 names %2 entries; choose one with --dg: %3.")
                          .arg(un)
                          .arg(count)
                          .arg(names.join(QStringLiteral(", "))));
}

// A packing group as a choice lists it: "(none)" for none.
inline QString packingGroupName(const QString& group)
{
    return group.isEmpty() ? QStringLiteral("(none)") : group;
}

// rowsOfId(int) gives the rows of the entry with the ID (none when the list
// does not hold it), rowsOfUn(QString) the rows of a UN number.
template <class Row, class RowsOfId, class RowsOfUn>
Row chosenDgEntry(const CliContext& context, const DgEntryTexts& texts, RowsOfId rowsOfId, RowsOfUn rowsOfUn)
{
    std::vector<Row> rows;
    if (context.args().has(QStringLiteral("dg"))) {
        const int id = positiveOption(context, QStringLiteral("dg"));
        rows = rowsOfId(id);
        if (rows.empty())
            throw RuleError(QStringLiteral("The %1 list holds no dangerous good with the ID %2.").arg(texts.list).arg(id));
    } else if (context.args().has(QStringLiteral("un"))) {
        const QString un = context.args().option(QStringLiteral("un"));
        rows = rowsOfUn(un);
        if (rows.empty())
            throw RuleError(QStringLiteral("The %1 list holds no dangerous good with the UN number %2.").arg(texts.list, un));
        QSet<int> ids;
        QStringList names;
        for (const Row& row : rows)
            if (!ids.contains(row.id)) {
                ids.insert(row.id);
                names << QString::number(row.id) + QStringLiteral(" (") + row.psn.trimmed() + QLatin1Char(')');
            }
        if (ids.size() > 1)
            throw severalEntriesError(un, int(ids.size()), names);
    } else {
        throw UsageError(QStringLiteral("%1 needs --dg ID or --un NUMBER.").arg(QLatin1String(texts.command)));
    }
    const bool groupGiven = context.args().has(QStringLiteral("pg"));
    const QString group = context.args().option(QStringLiteral("pg")).trimmed();
    if (!groupGiven && rows.size() == 1)
        return rows.front();
    QStringList groups;
    for (const Row& row : rows) {
        if (groupGiven && row.packingGroup.compare(group, Qt::CaseInsensitive) == 0)
            return row;
        groups << packingGroupName(row.packingGroup);
    }
    throw UsageError(QStringLiteral("The dangerous good %1 %2 packing group %3; give it with --pg.")
                         .arg(rows.front().id)
                         .arg(texts.groupsVerb, groups.join(QStringLiteral(", "))));
}

} // namespace vantrel::cli
