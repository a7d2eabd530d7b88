/*
 * Reads and deletes a stored declaration by key, using the header, line and child tables that
 * declarationKind gives for the transport mode. Deletion checks the user's right first, then the
 * signed lock through isStoredDeclarationSigned. It then removes lines, child rows and header
 * inside one transaction and records the audit entry before committing.
 */
#include "core/declaration/stored_declaration.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/data/transaction.h"
#include "core/declaration/audit_trail.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/security/access.h"

#include <QSqlQuery>

namespace vantrel::declaration {

bool isStoredDeclarationSigned(const data::Connection& customer, TransportMode mode, int declarationID)
{
    // A key of zero or below is reported as unsigned without a query.
    if (declarationID <= 0)
        return false;
    QSqlQuery query = customer.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE ID = ?")
                                        .arg(HeaderColumn::Signatory, HeaderColumn::SignedOn,
                                             declarationKind(mode).headerTable),
                                    {declarationID});
    // Signed needs both a signatory that is not blank after trimming and a non-null signing date;
    // a signatory of only spaces with a date still reads as unsigned, and so does a missing row.
    return query.next() && !query.value(0).toString().trimmed().isEmpty() && !data::isNullValue(query.value(1));
}

bool deleteStoredDeclaration(data::Connection& customer, TransportMode mode, int declarationID,
                             const security::LogonUser& user, bool lockSignedDeclarations)
{
    // The right is checked before the lock, so a user without it gets AccessError even for a
    // signed declaration.
    security::requireOperation(user, security::Operation::ChangeDeclarations, mode);
    if (lockSignedDeclarations && isStoredDeclarationSigned(customer, mode, declarationID))
        throw RuleError(kSignedDeclarationLocked);
    const DeclarationKind& kind = declarationKind(mode);
    // Header, lines and what belongs to them go together or not at all.
    data::Transaction transaction(customer);
    customer.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kind.lineTable, kind.lineKeyColumn),
                  {declarationID});
    for (const QString& table : kind.childTables)
        customer.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, kind.lineKeyColumn), {declarationID});
    const int deleted =
        customer.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(kind.headerTable), {declarationID})
            .numRowsAffected();
    // The header's affected-row count decides the result; with no header row the function returns
    // before commit, so no audit entry is written and the transaction is not committed.
    if (deleted <= 0)
        return false;
    recordAudit(customer, mode, declarationID, AuditAction::Deleted, user);
    transaction.commit();
    return true;
}

} // namespace vantrel::declaration
