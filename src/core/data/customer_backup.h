#pragma once
// Export and import of the customer data through a backup file: a SQLite
// file holding the tables that the backup template names ("VTL_Backup.txt",
// one table a line, beside the program; the program's own copy otherwise).
// Columns move by name. An import replaces those tables in one transaction:
// any error leaves the customer data as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace vantrel::data {

class Connection;

// done rows of total, for a progress bar.
using BackupProgress = std::function<void(qint64 done, qint64 total)>;

// The tables of the template: the file beside the program when there is one.
QStringList backupTemplateTables();
// Parses a template's text: one table name a line; "#" starts a comment.
QStringList parseBackupTemplate(const QString& text);

inline const QString kExportDone = QStringLiteral("The customer data export was completed successfully.");
inline const QString kImportDone = QStringLiteral("The customer data import was completed successfully.");
inline const QString kExportFailed = QStringLiteral("The data export failed due to the following condition: ");
inline const QString kImportFailed = QStringLiteral("The data import failed due to the following condition: ");
inline const QString kImportQuestion =
    QStringLiteral("This routine will delete all your local customer data and \n"
                   "replace it with the data from the import file you specify.\n\nDo you wish to continue?");
inline const QString kImportQuestionCaption = QStringLiteral("Caution!  Data Will Be Overwritten");

// Writes the tables to a new backup file at path (replacing the file; never
// through a link, see OutputFile). Returns the number of rows written; throws
// DatabaseError, or RuleError for a path the program does not write.
qint64 exportCustomerData(Connection& customer, const QString& path, const QStringList& tables,
                          const BackupProgress& progress = {});

// Replaces the tables of the customer database by those of the backup file.
// Returns the number of rows read; throws (and changes nothing) on any error.
qint64 importCustomerData(Connection& customer, const QString& path, const QStringList& tables,
                          const BackupProgress& progress = {});

} // namespace vantrel::data
