#pragma once
// What a print run asks of the report engine: run a report of the report
// project by name, with named parameters, named page elements whose
// visibility, fill and font weight can be set, picture elements that load a
// file, data sets by name, a copy count and a destination (printer, preview
// or PDF file). The print runs (air, ocean, road, emergency response forms,
// TSCA) are written against this interface; the engine that lays out and
// paints the report project lives in the output library.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace vantrel::printing {

enum class Destination { Printer, Preview, Pdf };

// A data set the reports read: column names and rows.
struct ReportData {
    QStringList columns;
    std::vector<QVariantList> rows;
};

// Fills of rectangle elements.
enum class Fill { White, Black };

// The sheet a report prints on: the one its layout was drawn for, or the
// paper the installation uses (the layout is then fitted to it).
enum class Paper { AsDesigned, Letter, A4 };

class ReportEngine {
public:
    virtual ~ReportEngine() = default;

    // Parameters stay set until changed, for every report the engine runs.
    virtual void SetParameter(const QString& name, const QString& value) = 0;
    // Page elements are named "Report.Page.Element" or by their element name alone.
    virtual void SetElementVisible(const QString& element, bool visible) = 0;
    virtual void SetElementFill(const QString& element, Fill fill) = 0;
    virtual void SetElementBold(const QString& element, bool bold) = 0;
    // Loads a picture (BMP, PNG, ...) into a picture element; false when the
    // file cannot be read (the element is then hidden).
    virtual bool LoadPicture(const QString& element, const QString& file) = 0;
    virtual void SetData(const QString& dataSet, ReportData data) = 0;
    virtual void SetCopies(int copies) = 0;
    // The title of the preview window and of the print job.
    virtual void SetTitle(const QString& title) = 0;
    // The paper every following run prints on.
    virtual void SetPaper(Paper paper) = 0;
    // The printer a printer destination prints on (empty: the system's default).
    virtual void SetPrinterName(const QString& printer) = 0;
    // pdfFile: the file a PDF destination writes.
    virtual void SetDestination(Destination destination, const QString& pdfFile = {}) = 0;
    // Runs the report; throws Error with the reason when it cannot be
    // produced. Returns false when the user aborted it (a printer job
    // cancelled); closing a preview is its normal end.
    virtual bool Run(const QString& reportName) = 0;
    // What the report would not print whole with the values set now, one
    // problem a line naming the element ("Consignee: ..."): a value that
    // does not fit its box even in the smallest letters, characters no
    // installed font has. Nothing is printed. Throws Error as Run does.
    virtual QStringList CheckPrint(const QString& reportName) { return {}; }
};

} // namespace vantrel::printing
