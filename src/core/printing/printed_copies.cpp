/*
 * Turns what a print run produced for a signed declaration into archive items and adds them to the
 * print archive of the declaration's customer connection. Each item carries the file's bytes,
 * where it went, the state text, the reference text and the declaration's key. DeclarationUid
 * creates that key lazily in the header table, and OwnPrintedCopies uses it, or the reference text
 * when there is no key, to pick a declaration's own entries. ArchivePrinted deletes the temporary
 * printer copies on every exit, including when archiving throws. ArchiveLabelsOf returns a
 * callback holding a pointer to the declaration, so that object must outlive the callback.
 */
#include "core/printing/printed_copies.h"

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/data/print_archive.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/label_job.h"
#include "core/labels/label_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

namespace vantrel::printing {

namespace {

// Builds one archive item from the declaration as it is now. Calling DeclarationUid here means the
// first archived copy can also write a new key into the declaration's header row.
void archive(declaration::Declaration& declaration, const QString& document, const QString& fileName,
             const QByteArray& bytes, const QString& destination, const QString& state)
{
    data::ArchiveItem item;
    item.mode = declaration.kind().mode;
    item.declarationID = declaration.id();
    item.document = document;
    item.fileName = fileName;
    item.bytes = bytes;
    item.userID = declaration.user().ID;
    item.logonID = declaration.user().LogonID;
    item.destination = destination;
    item.state = state;
    item.reference = DeclarationReference(declaration);
    item.declarationUid = DeclarationUid(declaration);
    data::PrintArchive(declaration.customer()).add(item);
}

// An unreadable file throws instead of archiving an empty copy. ArchivePrinted catches this only
// to delete its temporary copies, then rethrows.
QByteArray readPrinted(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("The printed file %1 cannot be read for the archive: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    return file.readAll();
}

} // namespace

QString DocumentOfFile(const QString& path)
{
    // completeBaseName drops only the last suffix, so "a.b.pdf" gives "a.b".
    const QString base = QFileInfo(path).completeBaseName();
    const qsizetype dash = base.lastIndexOf(QLatin1String(" - "));
    // The text after the last " - " is taken, so "A - B - ERF.pdf" gives "ERF". A name without " -
    // " returns its whole base name.
    return dash < 0 ? base : base.mid(dash + 3);
}

QString DeclarationStateText(const declaration::Declaration& declaration)
{
    if (!declaration.IsSigned())
        return QStringLiteral("unsigned");
    const data::RecordSet& header = declaration.header();
    // The signing date is written in ISO form, for example 2026-12-14.
    QString text = QStringLiteral("signed %1 by %2")
                       .arg(header.value(declaration::HeaderColumn::SignedOn).toDate().toString(Qt::ISODate),
                            declaration.SignatoryText());
    const QString place = header.value(declaration::HeaderColumn::SignedAt).toString().trimmed();
    // The place is appended only when it is not blank after trimming.
    if (!place.isEmpty())
        text += QStringLiteral(" at ") + place;
    return text;
}

namespace {

// Shared by DeclarationReference and OwnPrintedCopies, so a stored reference and a recomputed one
// compare equal. Each blank part is left out, and two blank parts give an empty string.
QString referenceText(const declaration::DeclarationKind& kind, const QString& document, const QString& ref)
{
    QStringList parts;
    if (!document.trimmed().isEmpty())
        parts << kind.documentCaption + QLatin1Char(' ') + document.trimmed();
    if (!ref.trimmed().isEmpty())
        parts << QStringLiteral("Ref ") + ref.trimmed();
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString DeclarationReference(const declaration::Declaration& declaration)
{
    const data::RecordSet& header = declaration.header();
    // With no header row loaded there is nothing to name, so the reference is empty.
    if (!header.isActive() || header.isEmpty())
        return {};
    const declaration::DeclarationKind& kind = declaration.kind();
    return referenceText(kind, header.value(kind.documentColumn).toString(),
                         header.value(declaration::HeaderColumn::RefNumber).toString());
}

QString DeclarationUid(declaration::Declaration& declaration)
{
    data::Connection& customer = declaration.customer();
    const QString table = declaration.kind().headerTable;
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(declaration::HeaderColumn::DeclarationUid, table);
    // A key already present is returned without writing anything.
    QString uid = customer.scalar(select, {declaration.id()}).toString().trimmed();
    if (!uid.isEmpty())
        return uid;
    // Only the key is written, so that the header as the window holds it stays as it is.
    customer.exec(QStringLiteral("UPDATE %2 SET %1 = ? WHERE ID = ? AND %1 IS NULL")
                      .arg(declaration::HeaderColumn::DeclarationUid, table),
                  {QUuid::createUuid().toString(QUuid::Id128), declaration.id()});
    // Re-reading instead of returning the generated value gives whatever key the row holds after
    // the conditional update. Because the update only writes where the column is NULL, a key
    // already stored there is never replaced.
    return customer.scalar(select, {declaration.id()}).toString().trimmed();
}

std::vector<data::ArchiveEntry> OwnPrintedCopies(data::Connection& customer, TransportMode mode, int declarationID)
{
    const declaration::DeclarationKind& kind = declaration::declarationKind(mode);
    QSqlQuery q = customer.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE ID = ?")
                                    .arg(declaration::HeaderColumn::DeclarationUid, kind.documentColumn,
                                         declaration::HeaderColumn::RefNumber, kind.headerTable),
                                {declarationID});
    if (!q.next())
        return {};   // a deleted declaration has no copies of its own; the hub lists them by number
    const QString uid = q.value(0).toString().trimmed();
    // A declaration restored from a backup older than its first print has no
    // key yet: its copies are those printed under its reference.
    const QString reference = uid.isEmpty() ? referenceText(kind, q.value(1).toString(), q.value(2).toString()) : QString();
    std::vector<data::ArchiveEntry> own;
    // With a key, every entry the archive returns is kept. Without one, an entry is kept when it
    // has no key of its own or when its reference equals the one rebuilt from the header.
    for (data::ArchiveEntry& e : data::PrintArchive(customer).ownEntries(mode, declarationID, uid))
        if (!uid.isEmpty() || e.declarationUid.isEmpty() || e.reference == reference)
            own.push_back(std::move(e));
    return own;
}

QString PrinterCopyPath()
{
    // Id128 gives the UUID as 32 hex digits without braces, so each call names a distinct file in
    // the temporary folder.
    return QDir::temp().filePath(QStringLiteral("vantrel-printed-%1.pdf").arg(QUuid::createUuid().toString(QUuid::Id128)));
}

void ArchivePrinted(declaration::Declaration& declaration, const QStringList& files,
                    const std::vector<PrinterCopy>& printerCopies, const QString& printer)
{
    // Only the temporary printer copies are removed. The PDF files in `files` stay where the user
    // saved them.
    const auto dropCopies = [&] {
        for (const PrinterCopy& copy : printerCopies)
            QFile::remove(copy.path);
    };
    // A declaration with id 0 or without a signature archives nothing, but its temporary copies
    // are still deleted.
    if (declaration.id() == 0 || !declaration.IsSigned()) {
        dropCopies();
        return;
    }
    // Computed once, so every item of one run records the same state.
    const QString state = DeclarationStateText(declaration);
    try {
        for (const QString& path : files)
            archive(declaration, DocumentOfFile(path), QFileInfo(path).fileName(), readPrinted(path),
                    QStringLiteral("file ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), state);
        // An empty printer name is recorded as the default printer.
        const QString where = QStringLiteral("printer ")
                              + (printer.isEmpty() ? QStringLiteral("(the default printer)") : printer);
        for (const PrinterCopy& copy : printerCopies)
            archive(declaration, copy.document, copy.fileName, readPrinted(copy.path), where, state);
    } catch (...) {
        dropCopies();
        throw;
    }
    dropCopies();
}

void ArchiveDocument(declaration::Declaration& declaration, const QString& document, const QString& fileName,
                     const QByteArray& bytes, const QString& destination)
{
    // Uses the same rule as ArchivePrinted, but there is no temporary file to delete.
    if (declaration.id() == 0 || !declaration.IsSigned())
        return;
    archive(declaration, document, fileName, bytes, destination, DeclarationStateText(declaration));
}

std::function<void(const labels::DeliveredLabel&)> ArchiveLabelsOf(declaration::Declaration& declaration,
                                                                    const declaration::LabelJob& job)
{
    // An empty function is returned for a job of no declaration, of another declaration id, or of
    // another transport mode than this declaration.
    if (job.declarationID == 0 || job.declarationID != declaration.id() || job.mode != declaration.kind().mode)
        return {};
    // A pointer is kept rather than a copy, so the id check at call time sees whichever
    // declaration the object holds by then.
    declaration::Declaration* printedFor = &declaration;
    const int id = job.declarationID;
    return [printedFor, id](const labels::DeliveredLabel& label) {
        // The window may have moved on to another declaration meanwhile.
        if (printedFor->id() == id)
            ArchiveDocument(*printedFor, QStringLiteral("Label"), label.fileName, label.bytes, label.destination);
    };
}

} // namespace vantrel::printing
