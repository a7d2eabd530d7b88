/*
 * Fills a flat tree with the open declaration's audit trail. Each entry becomes a top-level row
 * showing its time, logon, action and detail, and each of its findings becomes a child row beneath
 * it. The constructor sets up the columns and connects headerReloaded and auditChanged to refresh.
 * refresh rebuilds the whole list from AuditTrail() every time, so nothing is kept between reads.
 */
#include "ui/declaration/audit_list.h"

#include "core/base/date_text.h"
#include "core/base/errors.h"
#include "core/declaration/declaration.h"

#include <QHeaderView>

namespace vantrel::ui {

AuditList::AuditList(declaration::Declaration& declaration, QWidget* parent)
    : QTreeWidget(parent), m_declaration(declaration)
{
    setObjectName(QStringLiteral("AuditList"));
    setHeaderLabels({QStringLiteral("When"), QStringLiteral("User"), QStringLiteral("Action"), QStringLiteral("Detail")});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    // Column widths come from the current font: a sample date-and-time text plus padding, so the
    // When column fits a date followed by an HH:mm time.
    setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("2026-12-13 10:02")) + 24);
    setColumnWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXXXXXXX")) + 16);
    setColumnWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("unsigned")) + 24);
    connect(&declaration, &declaration::Declaration::headerReloaded, this, &AuditList::refresh);
    connect(&declaration, &declaration::Declaration::auditChanged, this, &AuditList::refresh);
    refresh();
}

void AuditList::refresh()
{
    // The list is cleared before reading, so a failed read below leaves it empty rather than still
    // showing the previous declaration's history.
    clear();
    std::vector<declaration::AuditEntry> entries;
    try {
        entries = m_declaration.AuditTrail();
    } catch (const DatabaseError&) {
        return;   // a history that cannot be read leaves the list empty; the declaration works on
    }
    for (const declaration::AuditEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(QStringList{displayDate(entry.atTime.date()) + QLatin1Char(' ')
                                                         + entry.atTime.time().toString(QStringLiteral("HH:mm")),
                                                     entry.logonID, entry.action, entry.detail});
        // A print forced despite errors lists what the check found under it.
        for (const QString& finding : entry.findings.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            item->addChild(new QTreeWidgetItem(QStringList{QString(), QString(), QString(), finding}));
        addTopLevelItem(item);
        // Each entry is expanded so the findings under it show without a click.
        item->setExpanded(true);
    }
    // Scrolls to the last entry so the latest action is in view; an empty trail skips this.
    if (topLevelItemCount() > 0)
        scrollToItem(topLevelItem(topLevelItemCount() - 1));
}

} // namespace vantrel::ui
