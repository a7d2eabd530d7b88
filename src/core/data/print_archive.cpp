/*
 * Stores printed documents write-once. Each entry's details go to the PrintArchive table. Its
 * bytes go either to a file named by their SHA-256 in a folder beside a SQLite customer database
 * or, for other dialects, into the table's Content column. add, content and remove choose between
 * the two by whether folder() is empty, and one file serves every entry with the same hash. verify
 * hashes again whatever content returns. Export and import copy entries with their bytes through a
 * backup connection; import checks every hash and skips entries already held.
 */
#include "core/data/print_archive.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/owner_only_files.h"
#include "core/data/settings.h"
#include "core/data/transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace vantrel::data {

namespace {

// The order of these columns fixes the indexes entryOf reads, 0 to 14. A change here must be
// followed there and in kContentField.
const QString kColumns = QStringLiteral(
    "ID, Mode, DeclarationID, Document, FileName, Sha256, ByteCount, UserID, LogonID, PrintedOn, Destination, "
    "DeclarationState, RetainUntil, DeclarationRef, DeclarationUid");
// The column after kColumns (Content) in a query of kColumns and it.
constexpr int kContentField = 15;

// Reads one row selected with kColumns first. The hash and the declaration key are trimmed of
// surrounding spaces before anything compares them.
ArchiveEntry entryOf(const QSqlQuery& q)
{
    ArchiveEntry e;
    e.id = q.value(0).toInt();
    e.mode = TransportMode(q.value(1).toInt());
    e.declarationID = q.value(2).toInt();
    e.document = q.value(3).toString();
    e.fileName = q.value(4).toString();
    e.sha256 = q.value(5).toString().trimmed();
    e.byteCount = q.value(6).toLongLong();
    e.userID = q.value(7).toInt();
    e.logonID = q.value(8).toString();
    e.printedOn = q.value(9).toDateTime();
    e.destination = q.value(10).toString();
    e.state = q.value(11).toString();
    e.retainUntil = q.value(12).toDate();
    e.reference = q.value(13).toString();
    e.declarationUid = q.value(14).toString().trimmed();
    return e;
}

QString folderOf(const Connection& customer)
{
    // Only a SQLite installation has a folder. The empty string tells callers to keep the bytes in
    // the Content column.
    if (customer.dialect() != Dialect::SQLite)
        return {};
    return QFileInfo(customer.settings().databaseName).absolutePath() + QStringLiteral("/PrintArchive");
}

// Writes the bytes under their hash, read-only, unless a file of that name is there.
void keepFile(const QString& folder, const QString& hash, const QByteArray& bytes)
{
    createOwnerOnlyFolder(folder, QStringLiteral("the print archive folder"));
    const QString path = folder + QLatin1Char('/') + hash;
    // A file under this hash already holds bytes with the same SHA-256, so it is neither rewritten
    // nor touched. This is also what lets several entries share one file.
    if (QFileInfo::exists(path))
        return;
    // The bytes are written under a .new name and renamed afterwards, so the hash name appears
    // only after every byte has been written and flushed.
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        throw DatabaseError(QStringLiteral("Unable to keep the printed copy in the archive %1: %2")
                                .arg(QDir::toNativeSeparators(folder), file.errorString()));
    }
    file.close();
    if (!file.rename(path)) {
        file.remove();
        throw DatabaseError(QStringLiteral("Unable to keep the printed copy in the archive %1.")
                                .arg(QDir::toNativeSeparators(path)));
    }
    // Read-only: the owner's, or in a folder an office shares also its group's.
    QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (isSharedFolder(folder))
        readOnly |= QFileDevice::ReadGroup;
    // The owner loses write permission here; remove gives it back before it deletes the file.
    QFile::setPermissions(path, readOnly);
}

QByteArray readFile(const QString& folder, const QString& hash)
{
    // The file is found by the entry's hash alone. A missing or unreadable file is reported as
    // missing.
    QFile file(folder + QLatin1Char('/') + hash);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("The archived copy %1 is missing from %2.")
                                .arg(hash, QDir::toNativeSeparators(folder)));
    return file.readAll();
}

QVariant orNull(const QString& text)
{
    // An empty text is bound as a typed SQL NULL rather than as an empty string.
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

QString archiveHash(const QByteArray& bytes)
{
    // Lower-case hex of the 32-byte digest, 64 characters: the same form stored in Sha256 and used
    // as the file name.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

PrintArchive::PrintArchive(Connection& customer) : m_customer(customer) {}

QString PrintArchive::folder() const
{
    return folderOf(m_customer);
}

int PrintArchive::retentionYears() const
{
    // Values below 1 from the domain setting are raised to 1, so a setting of 0 still keeps an
    // entry for a year.
    return std::max(1, Settings(m_customer).GetDomainInt(kArchiveRetentionSetting, kDefaultArchiveRetentionYears));
}

ArchiveEntry PrintArchive::add(const ArchiveItem& item)
{
    const QString hash = archiveHash(item.bytes);
    // An invalid print time falls back to now. Retention counts whole years from the print date:
    // with the default of 3, the entry is kept until the same day three years later.
    const QDateTime printedOn = item.printedOn.isValid() ? item.printedOn : QDateTime::currentDateTime();
    const QDate retainUntil = printedOn.date().addYears(retentionYears());
    // The file is kept before the row is inserted, so a failure to write the bytes throws before
    // any row exists.
    Transaction transaction(m_customer);
    const QString sqliteFolder = folder();
    if (!sqliteFolder.isEmpty())
        keepFile(sqliteFolder, hash, item.bytes);
    // Texts are cut to their column widths: document 50, logon 25, state 120, reference 160. The
    // file name keeps its last 260 characters, where a path's name is. Content stays NULL when a
    // file holds the bytes.
    m_customer.exec(QStringLiteral("INSERT INTO PrintArchive (Mode, DeclarationID, Document, FileName, Sha256, ByteCount, "
                                   "UserID, LogonID, PrintedOn, Destination, DeclarationState, RetainUntil, Content, "
                                   "DeclarationRef, DeclarationUid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {int(item.mode), item.declarationID, item.document.left(50), item.fileName.right(260), hash,
                     qint64(item.bytes.size()), item.userID, item.logonID.left(25), printedOn,
                     item.destination.left(260), item.state.left(120), QDateTime(retainUntil, QTime(0, 0)),
                     sqliteFolder.isEmpty() ? QVariant(item.bytes) : QVariant(QMetaType(QMetaType::QByteArray)),
                     item.reference.left(160), orNull(item.declarationUid)});
    // The new ID is taken as the largest ID with this hash, read inside the same transaction as
    // the insert.
    const int id = m_customer.scalar(QStringLiteral("SELECT MAX(ID) FROM PrintArchive WHERE Sha256 = ?"), {hash}).toInt();
    transaction.commit();
    // The entry is read back from the table, so the caller gets the stored, truncated values.
    return *entry(id);
}

std::vector<ArchiveEntry> PrintArchive::entries(std::optional<TransportMode> mode, std::optional<int> declarationID) const
{
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM PrintArchive");
    QVariantList values;
    // The declaration filter applies only together with a mode; a declarationID given without a
    // mode is not used.
    if (mode) {
        sql += QStringLiteral(" WHERE Mode = ?");
        values << int(*mode);
        if (declarationID) {
            sql += QStringLiteral(" AND DeclarationID = ?");
            values << *declarationID;
        }
    }
    // Ordering by ID gives the oldest entry first.
    sql += QStringLiteral(" ORDER BY ID");
    std::vector<ArchiveEntry> all;
    QSqlQuery q = m_customer.exec(sql, values);
    while (q.next())
        all.push_back(entryOf(q));
    return all;
}

std::optional<ArchiveEntry> PrintArchive::entry(int id) const
{
    QSqlQuery q = m_customer.exec(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM PrintArchive WHERE ID = ?"),
                                  {id});
    if (!q.next())
        return std::nullopt;
    return entryOf(q);
}

std::vector<ArchiveEntry> PrintArchive::ownEntries(TransportMode mode, int declarationID, const QString& uid) const
{
    std::vector<ArchiveEntry> own;
    // An entry without a key of its own matches any uid, and every entry matches an empty uid. For
    // uid "A" this keeps entries keyed "A" or empty and drops those keyed "B".
    for (ArchiveEntry& e : entries(mode, declarationID))
        if (uid.isEmpty() || e.declarationUid.isEmpty() || e.declarationUid == uid)
            own.push_back(std::move(e));
    return own;
}

QByteArray PrintArchive::content(const ArchiveEntry& entry) const
{
    const QString sqliteFolder = folder();
    // The bytes come from the hash file when a folder exists, otherwise from the Content column of
    // the entry's row.
    if (!sqliteFolder.isEmpty())
        return readFile(sqliteFolder, entry.sha256);
    return m_customer.scalar(QStringLiteral("SELECT Content FROM PrintArchive WHERE ID = ?"), {entry.id}).toByteArray();
}

ArchiveCheck PrintArchive::verify() const
{
    ArchiveCheck check;
    // Every entry counts as checked even when its bytes cannot be read. A read failure is recorded
    // with its message and the loop goes on.
    for (const ArchiveEntry& e : entries()) {
        ++check.checked;
        QByteArray bytes;
        try {
            bytes = content(e);
        } catch (const Error& error) {
            check.changed.push_back({e, error.message()});
            continue;
        }
        const QString hash = archiveHash(bytes);
        // The hash is compared first, so a size change is reported only when the hash still
        // matches.
        if (hash != e.sha256)
            check.changed.push_back({e, QStringLiteral("its bytes changed: SHA-256 %1, archived %2").arg(hash, e.sha256)});
        else if (bytes.size() != e.byteCount)
            check.changed.push_back({e, QStringLiteral("its size changed: %1 bytes, archived %2")
                                            .arg(bytes.size())
                                            .arg(e.byteCount)});
    }
    return check;
}

void PrintArchive::remove(int id, const QDate& today)
{
    const std::optional<ArchiveEntry> e = entry(id);
    if (!e)
        throw RuleError(QStringLiteral("The archive holds no entry %1.").arg(id));
    // Removal is refused on the retention date itself and allowed from the next day on.
    if (today <= e->retainUntil)
        throw RuleError(kArchiveRemovalRefused.arg(e->id)
                            .arg(e->document)
                            .arg(e->declarationID)
                            .arg(e->printedOn.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                 e->retainUntil.toString(Qt::ISODate)));
    Transaction transaction(m_customer);
    m_customer.exec(QStringLiteral("DELETE FROM PrintArchive WHERE ID = ?"), {id});
    // Counted after the delete, inside the transaction: the file stays while any other entry has
    // the same hash.
    const bool shared =
        m_customer.scalar(QStringLiteral("SELECT COUNT(*) FROM PrintArchive WHERE Sha256 = ?"), {e->sha256}).toInt() > 0;
    transaction.commit();
    const QString sqliteFolder = folder();
    if (!sqliteFolder.isEmpty() && !shared) {
        const QString path = sqliteFolder + QLatin1Char('/') + e->sha256;
        // Write permission is given back before the delete. The file goes only after the commit,
        // once no row refers to it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
}

qint64 exportPrintArchive(const Connection& customer, Connection& backup)
{
    // The backup table stores dates as ISO text and always holds the bytes in Content, whatever
    // dialect the customer database uses.
    backup.exec(QStringLiteral("CREATE TABLE PrintArchive (ID INTEGER, Mode INTEGER, DeclarationID INTEGER, Document TEXT, "
                               "FileName TEXT, Sha256 TEXT, ByteCount INTEGER, UserID INTEGER, LogonID TEXT, "
                               "PrintedOn TEXT, Destination TEXT, DeclarationState TEXT, RetainUntil TEXT, Content BLOB, "
                               "DeclarationRef TEXT, DeclarationUid TEXT)"));
    const QString sqliteFolder = folderOf(customer);
    QSqlQuery q = customer.exec(QStringLiteral("SELECT ") + kColumns + QStringLiteral(", Content FROM PrintArchive ORDER BY ID"));
    qint64 written = 0;
    while (q.next()) {
        const ArchiveEntry e = entryOf(q);
        // The bytes come from Content when there is no folder, otherwise from the hash file. A
        // missing file throws and stops the export.
        const QByteArray bytes =
            sqliteFolder.isEmpty() ? q.value(kContentField).toByteArray() : readFile(sqliteFolder, e.sha256);
        backup.exec(QStringLiteral("INSERT INTO PrintArchive (ID, Mode, DeclarationID, Document, FileName, Sha256, "
                                   "ByteCount, UserID, LogonID, PrintedOn, Destination, DeclarationState, RetainUntil, "
                                   "Content, DeclarationRef, DeclarationUid) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {e.id, int(e.mode), e.declarationID, e.document, e.fileName, e.sha256, e.byteCount, e.userID,
                     e.logonID, e.printedOn.toString(Qt::ISODateWithMs), e.destination, e.state,
                     e.retainUntil.toString(Qt::ISODate), bytes, e.reference, orNull(e.declarationUid)});
        ++written;
    }
    return written;
}

qint64 importPrintArchive(const Connection& backup, Connection& customer)
{
    // A backup without the table adds nothing.
    if (!backup.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'PrintArchive'"))
             .toInt())
        return 0;
    PrintArchive archive(customer);
    const QString sqliteFolder = archive.folder();
    // A backup written before entries named their declaration has neither column.
    const bool named = backup
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('PrintArchive') "
                                                  "WHERE name = 'DeclarationUid'"))
                           .toInt()
                       > 0;
    // For such a backup the two columns are selected as NULL, so the field indexes entryOf reads
    // stay the same.
    QString columns = kColumns;
    if (!named)
        columns.replace(QStringLiteral("DeclarationRef, DeclarationUid"), QStringLiteral("NULL, NULL"));
    QSqlQuery q = backup.exec(QStringLiteral("SELECT ") + columns + QStringLiteral(", Content FROM PrintArchive ORDER BY ID"));
    qint64 added = 0;
    while (q.next()) {
        ArchiveEntry e = entryOf(q);
        // The export stored dates as ISO text, so they are parsed here again rather than taken as
        // entryOf converted them.
        e.printedOn = QDateTime::fromString(q.value(9).toString(), Qt::ISODateWithMs);
        e.retainUntil = QDate::fromString(q.value(12).toString(), Qt::ISODate);
        const QByteArray bytes = q.value(kContentField).toByteArray();
        // Every row's bytes must match its recorded hash; the first mismatch throws and stops the
        // loop.
        if (archiveHash(bytes) != e.sha256)
            throw RuleError(QStringLiteral("The backup file is damaged: the archived copy %1 (%2 of declaration %3) "
                                           "does not match its SHA-256. Nothing was imported.")
                                .arg(e.id)
                                .arg(e.document)
                                .arg(e.declarationID));
        // An entry counts as held when mode, declaration, hash and print time all match. Importing
        // the same backup twice therefore adds nothing the second time.
        const bool held = customer
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM PrintArchive WHERE Mode = ? AND "
                                                     "DeclarationID = ? AND Sha256 = ? AND PrintedOn = ?"),
                                      {int(e.mode), e.declarationID, e.sha256, e.printedOn})
                              .toInt()
                          > 0;
        if (held)
            continue;
        if (!sqliteFolder.isEmpty())
            keepFile(sqliteFolder, e.sha256, bytes);
        // The backup's ID is not inserted; the customer table gives the entry its own.
        customer.exec(QStringLiteral("INSERT INTO PrintArchive (Mode, DeclarationID, Document, FileName, Sha256, ByteCount, "
                                     "UserID, LogonID, PrintedOn, Destination, DeclarationState, RetainUntil, Content, "
                                     "DeclarationRef, DeclarationUid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {int(e.mode), e.declarationID, e.document, e.fileName, e.sha256, e.byteCount, e.userID,
                       e.logonID, e.printedOn, e.destination, e.state, QDateTime(e.retainUntil, QTime(0, 0)),
                       sqliteFolder.isEmpty() ? QVariant(bytes) : QVariant(QMetaType(QMetaType::QByteArray)),
                       orNull(e.reference), orNull(e.declarationUid)});
        ++added;
    }
    return added;
}

} // namespace vantrel::data
