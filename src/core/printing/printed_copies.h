#pragma once
// What the print runs hand the shipper's archive (core/data/print_archive.h):
// every document a run printed for a signed declaration, as the PDF files it
// wrote, or for a printer as the PDF the run renders beside it.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::printing {

// The document a printed file holds, from its name ("Smith - DEC.pdf": "DEC").
QString DocumentOfFile(const QString& path);

// "signed 2026-12-14 by Mary Keller/DG Officer at Montreal", or "unsigned".
QString DeclarationStateText(const declaration::Declaration& declaration);

// A new temporary PDF path for the copy of a document sent to a printer.
QString PrinterCopyPath();

// Archives the files printed for the declaration when it is signed (nothing
// otherwise): each file's bytes as they are on the disk, with "file <path>"
// as their destination, and each printer copy with "printer <name>" (then
// deleted). Throws DatabaseError when a copy cannot be kept.
void ArchivePrinted(declaration::Declaration& declaration, const QStringList& files, const QStringList& printerCopies,
                    const QString& printer);

// One document printed on its own (a waybill, a label picture): its bytes
// and where they went, archived when the declaration is signed.
void ArchiveDocument(declaration::Declaration& declaration, const QString& document, const QString& fileName,
                     const QByteArray& bytes, const QString& destination);

} // namespace vantrel::printing
