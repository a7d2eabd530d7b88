#pragma once
// The shipper's archive: every document printed for a signed declaration,
// kept write-once as the exact bytes printed with their SHA-256, the user,
// the time, where it went and the declaration's state then. A SQLite
// installation keeps the bytes in the folder "PrintArchive" beside its
// customer database, one read-only file named by its hash, and the entries
// in the table PrintArchive; PostgreSQL keeps both in that table. Nothing
// changes an entry, and nothing removes one before its retention date (the
// domain setting "Print Archive Retention Years", 3 unless set: 49 CFR
// 172.201(e) asks 2 years, 3 for hazardous waste). Deleting a declaration
// leaves its entries; backups carry them.

#include "core/base/transport_mode.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vantrel::data {

class Connection;

inline const QString kArchiveRetentionSetting = QStringLiteral("Print Archive Retention Years");
inline constexpr int kDefaultArchiveRetentionYears = 3;

struct ArchiveEntry {
    int id = 0;
    TransportMode mode = TransportMode::Air;
    int declarationID = 0;
    QString document;       // "DEC", "ERF 1", "TSCA", "Waybill", "Label", ...
    QString fileName;       // the file printed, or the document's name for a printer
    QString sha256;         // lower-case hex
    qint64 byteCount = 0;
    int userID = 0;
    QString logonID;
    QDateTime printedOn;
    QString destination;    // "file <path>", "printer <name>"
    QString state;          // "signed 2026-12-14 by Mary Keller/DG Officer"
    QDate retainUntil;
    // The declaration as printed: its reference ("Air Waybill 014-12345675, Ref R-12")
    // and its own key (empty for entries archived before declarations had one).
    QString reference;
    QString declarationUid;
};

// What a print run hands the archive.
struct ArchiveItem {
    TransportMode mode = TransportMode::Air;
    int declarationID = 0;
    QString document;
    QString fileName;
    QByteArray bytes;
    int userID = 0;
    QString logonID;
    QString destination;
    QString state;
    QDateTime printedOn = QDateTime::currentDateTime();
    QString reference;
    QString declarationUid;
};

// What verify found.
struct ArchiveCheck {
    int checked = 0;
    std::vector<std::pair<ArchiveEntry, QString>> changed;   // the entry and what is wrong
};

inline const QString kArchiveRemovalRefused =
    QStringLiteral("The archived copy %1 (%2 of declaration %3, printed %4) is kept until %5: nothing removes it "
                   "before its retention date (the domain setting \"Print Archive Retention Years\").");

class PrintArchive {
public:
    explicit PrintArchive(Connection& customer);

    // The folder of the files (SQLite); empty for PostgreSQL.
    QString folder() const;
    int retentionYears() const;

    // Keeps the bytes and adds their entry; returns it. Throws DatabaseError
    // when the bytes cannot be kept (nothing is added then).
    ArchiveEntry add(const ArchiveItem& item);

    // The entries, oldest first: of one declaration, or all.
    std::vector<ArchiveEntry> entries(std::optional<TransportMode> mode = std::nullopt,
                                      std::optional<int> declarationID = std::nullopt) const;
    std::optional<ArchiveEntry> entry(int id) const;
    // The entries of the declaration numbered declarationID whose key is
    // `uid`: those printed for that very declaration, and those archived
    // before declarations had a key. A copy printed for another declaration
    // that had the number before a restore is not among them. With an empty
    // `uid` every entry of the number.
    std::vector<ArchiveEntry> ownEntries(TransportMode mode, int declarationID, const QString& uid) const;
    // The bytes kept for the entry; DatabaseError when they are gone.
    QByteArray content(const ArchiveEntry& entry) const;

    // Hashes every entry's bytes again and names each whose bytes changed or are gone.
    ArchiveCheck verify() const;

    // Removes the entry (and its file when no other entry shares it) once
    // `today` is past its retention date; RuleError (kArchiveRemovalRefused)
    // before, RuleError for an entry that does not exist.
    void remove(int id, const QDate& today = QDate::currentDate());

private:
    Connection& m_customer;
};

// The hex SHA-256 of the bytes.
QString archiveHash(const QByteArray& bytes);

// The backup's side (customer_backup): the entries with their bytes into the
// backup file, and back in from one. An import adds the entries the
// installation does not hold yet and keeps every one it holds. Return the
// number of entries written or added.
qint64 exportPrintArchive(const Connection& customer, Connection& backup);
qint64 importPrintArchive(const Connection& backup, Connection& customer);

} // namespace vantrel::data
