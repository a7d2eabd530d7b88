#pragma once
// What the print runs hand the shipper's archive (core/data/print_archive.h):
// every document a run printed for a signed declaration, as the PDF files it
// wrote, or for a printer as the PDF the run renders beside it.

#include "core/base/transport_mode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::data {
class Connection;
struct ArchiveEntry;
}

namespace vantrel::declaration {
struct LabelJob;
}

namespace vantrel::labels {
struct DeliveredLabel;
}

namespace vantrel::printing {

// The document a printed file holds, from its name ("Smith - DEC.pdf": "DEC").
QString DocumentOfFile(const QString& path);

// "signed 2026-12-14 by Mary Keller/DG Officer at Montreal", or "unsigned".
QString DeclarationStateText(const declaration::Declaration& declaration);

// What names the declaration on its archived copies: its transport
// document and its reference number ("Air Waybill 014-12345675, Ref R-12").
QString DeclarationReference(const declaration::Declaration& declaration);

// The declaration's own key (HeaderColumn::DeclarationUid), drawn and stored
// the first time it is asked for.
QString DeclarationUid(declaration::Declaration& declaration);

// The archived copies a declaration window lists as the declaration's own:
// those of its number printed for it (its key), not those of another
// declaration that had the number before a backup was restored.
std::vector<data::ArchiveEntry> OwnPrintedCopies(data::Connection& customer, TransportMode mode, int declarationID);

// A new temporary PDF path for the copy of a document sent to a printer.
QString PrinterCopyPath();

// A document sent to a printer, rendered once more as a PDF for the archive.
struct PrinterCopy {
    QString document;   // "DEC", "ERF (01) UN1203", "TSCA"
    QString fileName;   // the name the copy is archived under
    QString path;       // the temporary PDF
};

// Archives the files printed for the declaration when it is signed (nothing
// otherwise): each file's bytes as they are on the disk, with "file <path>"
// as their destination, and each printer copy with "printer <name>" (then
// deleted). Throws DatabaseError when a copy cannot be kept.
void ArchivePrinted(declaration::Declaration& declaration, const QStringList& files,
                    const std::vector<PrinterCopy>& printerCopies, const QString& printer);

// One document printed on its own (a waybill, a label picture): its bytes
// and where they went, archived when the declaration is signed.
void ArchiveDocument(declaration::Declaration& declaration, const QString& document, const QString& fileName,
                     const QByteArray& bytes, const QString& destination);

// Archives each label a run delivers for the job's declaration (as
// "Label"): the picture files written, or what a print queue received.
// Empty for labels of no declaration, or when `declaration` is not the
// job's; nothing is kept while the declaration is unsigned.
std::function<void(const labels::DeliveredLabel&)> ArchiveLabelsOf(declaration::Declaration& declaration,
                                                                    const declaration::LabelJob& job);

} // namespace vantrel::printing
