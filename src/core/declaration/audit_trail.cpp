/*
 * Audit rows of DeclarationAudit are keyed by transport mode and declaration ID. recordAudit
 * writes one and merges runs of "changed", and recordForcedPrint writes the "print forced" row
 * together with its findings. readAuditTrail reads the rows in ID order, and auditLine formats one
 * for display. The action is stored as the text from auditActionText, and the merge test compares
 * against that text.
 */
#include "core/declaration/audit_trail.h"

#include "core/data/connection.h"
#include "core/security/dg_user.h"

#include <QSqlQuery>
#include <QStringList>

namespace vantrel::declaration {

QString auditActionText(AuditAction action)
{
    switch (action) {
    case AuditAction::Created: return QStringLiteral("created");
    case AuditAction::Changed: return QStringLiteral("changed");
    case AuditAction::Signed: return QStringLiteral("signed");
    case AuditAction::Unsigned: return QStringLiteral("unsigned");
    case AuditAction::Printed: return QStringLiteral("printed");
    case AuditAction::Deleted: return QStringLiteral("deleted");
    case AuditAction::PrintForced: return QStringLiteral("print forced");
    }
    // Reached only for a value outside the enum, which gives an empty action text.
    return {};
}

void recordAudit(data::Connection& customer, TransportMode mode, int declarationID, AuditAction action,
                 const security::LogonUser& user, const QString& detail, const QDateTime& at)
{
    if (action == AuditAction::Changed) {
        // Only the declaration's newest row (highest ID) is considered, so a "changed" that
        // follows any other action, or another user's change, starts a new row.
        QSqlQuery last = customer.exec(QStringLiteral("SELECT ID, Action, UserID, AtTime FROM DeclarationAudit "
                                                      "WHERE Mode = ? AND DeclarationID = ? ORDER BY ID DESC LIMIT 1"),
                                       {int(mode), declarationID});
        if (last.next() && last.value(1).toString() == auditActionText(AuditAction::Changed)
            && last.value(2).toInt() == user.ID) {
            const QDateTime previous = last.value(3).toDateTime();
            // Example: the last "changed" is at 10:00 and a new one comes at 10:14. That is 840 s,
            // within 900, so the row moves to 10:14. A change at 10:28 then merges again, so one
            // row keeps sliding while the gaps stay under 15 minutes. A time earlier than the
            // stored one never merges.
            if (previous.isValid() && previous <= at && previous.secsTo(at) <= kChangeMergeSeconds) {
                customer.exec(QStringLiteral("UPDATE DeclarationAudit SET AtTime = ? WHERE ID = ?"),
                              {at, last.value(0).toInt()});
                return;
            }
        }
    }
    // The LogonID is cut to 25 characters. An empty detail is stored as NULL and any other detail
    // is cut to kAuditDetailWidth.
    customer.exec(QStringLiteral("INSERT INTO DeclarationAudit (Mode, DeclarationID, Action, UserID, LogonID, AtTime, "
                                 "Detail) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {int(mode), declarationID, auditActionText(action), user.ID, user.LogonID.left(25), at,
                   detail.isEmpty() ? QVariant() : QVariant(detail.left(kAuditDetailWidth))});
}

void recordForcedPrint(data::Connection& customer, TransportMode mode, int declarationID,
                       const security::LogonUser& user, const QString& reason, const QString& findings,
                       const QDateTime& at)
{
    // The reason is always written, even when it is empty; only empty findings become NULL. The
    // findings keep their line breaks, and auditLine later splits on them.
    customer.exec(QStringLiteral("INSERT INTO DeclarationAudit (Mode, DeclarationID, Action, UserID, LogonID, AtTime, "
                                 "Detail, Findings) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {int(mode), declarationID, auditActionText(AuditAction::PrintForced), user.ID, user.LogonID.left(25),
                   at, reason.left(kAuditDetailWidth),
                   findings.isEmpty() ? QVariant() : QVariant(findings.left(kAuditFindingsWidth))});
}

std::vector<AuditEntry> readAuditTrail(const data::Connection& customer, TransportMode mode, int declarationID)
{
    std::vector<AuditEntry> entries;
    QSqlQuery query = customer.exec(QStringLiteral("SELECT ID, UserID, LogonID, Action, AtTime, Detail, Findings "
                                                   "FROM DeclarationAudit WHERE Mode = ? AND DeclarationID = ? "
                                                   "ORDER BY ID"),
                                    {int(mode), declarationID});
    while (query.next())
        entries.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(),
                           query.value(3).toString().trimmed(), query.value(4).toDateTime(),
                           query.value(5).toString(), query.value(6).toString()});
    return entries;
}

QString auditLine(const AuditEntry& entry)
{
    // The fields are joined by two spaces, so a missing detail leaves no trailing separator. Each
    // non-empty findings line is appended on its own line, indented by four spaces.
    QStringList parts{entry.atTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")), entry.logonID, entry.action};
    if (!entry.detail.isEmpty())
        parts << entry.detail;
    QString line = parts.join(QStringLiteral("  "));
    for (const QString& finding : entry.findings.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        line += QStringLiteral("\n    ") + finding;
    return line;
}

} // namespace vantrel::declaration
