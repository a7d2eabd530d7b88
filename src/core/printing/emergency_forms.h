#pragma once
// The emergency response forms of a declaration: one form per distinct
// (title, guide, UN number) of its lines, each run as the report "ERF" with
// the guide's sections as its data.

#include "core/printing/report_engine.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel {
class Prompter;
}

namespace vantrel::printing {

struct ErfEntry {
    QString title;       // "UN1203 Gasoline Class 3  PG II"
    int erfID = 0;       // the guide (ERF.ID)
    QString unNumber;    // "UN1203"
    bool operator==(const ErfEntry&) const = default;
};

// A line as the form list reads it.
struct ErfLine {
    QString unNumber, psn, technicalName, dgClass, subrisk, packingGroup;
    QString erInfo;      // the entry's guide, blank when it has none
};

// "UN1203 Gasoline" + " Class 3" + " (6.1)" + "  PG II"; the technical name
// follows the name after a blank; no class part without a class.
QString ErfTitle(const ErfLine& line);
// The entries of the lines in their order: lines without a guide take no
// part, an identical entry is listed once.
std::vector<ErfEntry> ErfEntriesOf(const std::vector<ErfLine>& lines);

// The guides (DGRegs.ERInfo) of reference entries, each read once however
// many lines name it.
class GuideLookup {
public:
    explicit GuideLookup(const data::Connection& reference) : m_reference(reference) {}
    // The entry's guide as stored (blank when it has none); nullopt when the
    // reference has no such entry.
    std::optional<QString> guideOf(int dgRegID);

private:
    const data::Connection& m_reference;
    std::map<int, std::optional<QString>> m_guides;
};

// The lines of an air declaration in print order (overpack, all packed in
// one, sort order), with their entries' guides from the reference data.
// Lines whose entry is not in the reference data take no part.
std::vector<ErfLine> AirErfLines(const data::Connection& customer, const data::Connection& reference, int declarationID);

// The data set "ERF" of one guide: ID, DGTitle, HeadingOrder, Heading,
// Subtitle (heading and subheading joined by " - "), BodyText, one row per
// section in order. Throws RuleError when the
// guide is not in the reference data.
ReportData ErfData(const data::Connection& reference, int erfID);

// What every page of a form carries so that a loose page finds its shipment.
struct ErfShipment {
    QString waybill;            // the transport document's number
    QString emergencyContact;   // the 24-hour emergency response number (and whom it reaches)
    QString documentCaption = QStringLiteral("Air Waybill");   // what the document is
};

// Runs the report "ERF" once per entry, numbered from 1, with the parameters
// "PSNTitle", "DGTitle", "Guide", "Waybill", "TransportDocument" (caption
// and number: "Bill of Lading BOL-7781") and "EmergencyContact"; a PDF
// destination writes ErfPdfName(baseName, n, UN number), each added to
// `written` once produced. Stops after a run the user aborted; false then.
// With a prompter each form is checked before it prints (ConfirmWholePrint
// of print_run.h); a No stops the forms as an abort does. `printed` is
// called after each form is produced with the document it is ("ERF (01)
// UN1203", as the PDF's name says), its values still set.
bool RunEmergencyForms(ReportEngine& engine, const data::Connection& reference, const std::vector<ErfEntry>& entries,
                       const ErfShipment& shipment, Destination destination, const QString& pdfBaseName, QStringList& written,
                       Prompter* prompter = nullptr,
                       const std::function<void(const QString& document)>& printed = {});

} // namespace vantrel::printing
