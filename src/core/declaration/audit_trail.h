#pragma once
// The history of a declaration: who created, changed, signed, unsigned,
// printed (also despite errors of the check) and deleted it, and when, one row of DeclarationAudit each. The
// rows stay after the declaration is deleted.
//
// A change right after another change of the same user adds no row: the
// last row takes the new time instead, so that posting every field of a
// declaration while working on it leaves one "changed".

#include "core/base/transport_mode.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::security {
struct LogonUser;
}

namespace vantrel::declaration {

enum class AuditAction { Created, Changed, Signed, Unsigned, Printed, Deleted, PrintForced };

// "created", "changed", "signed", "unsigned", "printed", "deleted", "print forced".
QString auditActionText(AuditAction action);

// Changes of one user this close together make one entry.
inline constexpr qint64 kChangeMergeSeconds = 15 * 60;
// Detail is cut to the width of its column.
inline constexpr int kAuditDetailWidth = 250;
// What the check found, kept with a print forced despite errors, is cut to this.
inline constexpr int kAuditFindingsWidth = 4000;

struct AuditEntry {
    int id = 0;
    int userID = 0;
    QString logonID;
    QString action;
    QDateTime atTime;
    QString detail;
    QString findings;   // a forced print: what the check found, one finding a line
};

// Records what the user did to the declaration (throws DatabaseError). A
// "changed" within kChangeMergeSeconds of the declaration's last entry, when
// that is a "changed" of the same user, moves that entry's time instead.
void recordAudit(data::Connection& customer, TransportMode mode, int declarationID, AuditAction action,
                 const security::LogonUser& user, const QString& detail = {},
                 const QDateTime& at = QDateTime::currentDateTime());

// A print that goes ahead despite errors of the check: the reason is the
// detail, the check's findings are kept beside it (throws DatabaseError).
void recordForcedPrint(data::Connection& customer, TransportMode mode, int declarationID,
                       const security::LogonUser& user, const QString& reason, const QString& findings,
                       const QDateTime& at = QDateTime::currentDateTime());

// The entries of the declaration, oldest first.
std::vector<AuditEntry> readAuditTrail(const data::Connection& customer, TransportMode mode, int declarationID);

// "2026-12-13 10:02  ADMIN  signed  detail" (no trailing blanks without
// detail); a forced print's findings follow on their own lines, indented.
QString auditLine(const AuditEntry& entry);

} // namespace vantrel::declaration
