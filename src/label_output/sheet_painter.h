#pragma once
// Paints runs of sheet labels: one page per sheet, each label at its place on
// the sheet, its texts within the label's borders. The same painting serves
// the print preview, the printer and PDF files, so the preview shows the
// sheets as they print.

#include "core/labels/sheet_run.h"

#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace vantrel::labels {

class LabelPictures;

// The page of the run's layout (US Letter, turned for a landscape layout)
// without margins; to be set before painting starts.
void setSheetPage(QPagedPaintDevice& device, const SheetLayout& layout);

// Paints every sheet of the run on the device, a new page for each sheet
// after the first. The painter is active on the device; its origin is the
// page's top left corner. Pictures: the shipped hazard labels (none when null).
void paintSheets(QPainter& painter, QPagedPaintDevice& device, const SheetRun& run,
                 const LabelPictures* pictures = nullptr);

// One label of the run as it prints at its place on a sheet: an image of the
// label's size at `dpi`, white ground, its texts within the borders.
QImage renderSheetLabel(const SheetRun& run, const SheetLabelText& label, double dpi,
                        const LabelPictures* pictures = nullptr);

// The characters of the run's texts that no font of this computer has
// (each once): they print as empty boxes, and the user is told (labels
// UncoveredCharactersMessage).
QString SheetRunUncoveredCharacters(const SheetRun& run);

// Writes the run as a PDF file, a page for each sheet. FileError when the
// file cannot be written; a run without labels writes nothing and is a RuleError.
void writeSheetPdf(const QString& path, const SheetRun& run, const LabelPictures* pictures = nullptr);

} // namespace vantrel::labels
