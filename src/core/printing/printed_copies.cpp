#include "core/printing/printed_copies.h"

#include "core/base/errors.h"
#include "core/data/print_archive.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace vantrel::printing {

namespace {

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
    data::PrintArchive(declaration.customer()).add(item);
}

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
    const QString base = QFileInfo(path).completeBaseName();
    const qsizetype dash = base.lastIndexOf(QLatin1String(" - "));
    return dash < 0 ? base : base.mid(dash + 3);
}

QString DeclarationStateText(const declaration::Declaration& declaration)
{
    if (!declaration.IsSigned())
        return QStringLiteral("unsigned");
    const data::RecordSet& header = declaration.header();
    QString text = QStringLiteral("signed %1 by %2")
                       .arg(header.value(declaration::HeaderColumn::SignedOn).toDate().toString(Qt::ISODate),
                            declaration.SignatoryText());
    const QString place = header.value(declaration::HeaderColumn::SignedAt).toString().trimmed();
    if (!place.isEmpty())
        text += QStringLiteral(" at ") + place;
    return text;
}

QString PrinterCopyPath()
{
    return QDir::temp().filePath(QStringLiteral("vantrel-printed-%1.pdf").arg(QUuid::createUuid().toString(QUuid::Id128)));
}

void ArchivePrinted(declaration::Declaration& declaration, const QStringList& files, const QStringList& printerCopies,
                    const QString& printer)
{
    const auto dropCopies = [&] {
        for (const QString& copy : printerCopies)
            QFile::remove(copy);
    };
    if (declaration.id() == 0 || !declaration.IsSigned()) {
        dropCopies();
        return;
    }
    const QString state = DeclarationStateText(declaration);
    try {
        for (const QString& path : files)
            archive(declaration, DocumentOfFile(path), QFileInfo(path).fileName(), readPrinted(path),
                    QStringLiteral("file ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), state);
        const QString where = QStringLiteral("printer ")
                              + (printer.isEmpty() ? QStringLiteral("(the default printer)") : printer);
        for (const QString& copy : printerCopies)
            archive(declaration, QStringLiteral("DEC"), declaration.kind().reportName + QStringLiteral(".pdf"),
                    readPrinted(copy), where, state);
    } catch (...) {
        dropCopies();
        throw;
    }
    dropCopies();
}

void ArchiveDocument(declaration::Declaration& declaration, const QString& document, const QString& fileName,
                     const QByteArray& bytes, const QString& destination)
{
    if (declaration.id() == 0 || !declaration.IsSigned())
        return;
    archive(declaration, document, fileName, bytes, destination, DeclarationStateText(declaration));
}

} // namespace vantrel::printing
