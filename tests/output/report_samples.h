/*
 * Builds the sample rows that the print tests feed to the report engine, and reads printed PDFs
 * back through pdftotext. Each data builder fills a printing::ReportData whose columns list names
 * the fields, and every row lists its values in that same order, so a column added or moved must
 * change both lists together. sampleGoods makes the goods lines that shipDecData turns into
 * declaration rows, and ergText writes the section bodies that erfData uses. runTool starts the
 * external program; pdfPages splits its layout output into pages, and pdfWords parses its -bbox
 * output into PdfPage records whose words can be searched and checked for overlap.
 */
#pragma once
// Data for the shipped reports as the print runs fill it: a declaration's
// goods lines, emergency response form sections, and the PDF tools
// (poppler-utils) that read what was printed.

#include "core/printing/report_engine.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>

namespace vantrel::test {

// One goods line of a declaration, every field as text; an empty string leaves the column blank,
// and shipDecData turns an empty technicalName into a null value instead.
struct GoodsLine {
    QString un, psn, technicalName, userDetail, dgClass, subrisk, pg, pi, qty, authorization;
};

// Cycles through the five base lines. When more than five are asked for, every quantity keeps only
// its first line and gains a box number, so the repeated lines differ in print.
inline std::vector<GoodsLine> sampleGoods(int count)
{
    // Between them the five lines hold a subrisk, a two-line quantity, a technical name with an
    // authorization, a user detail, and lines with no packing group.
    const std::vector<GoodsLine> base = {
        {"UN1203", "Gasoline", "", "", "3", "", "II", "364", "1 Fibreboard box x 5 L", ""},
        {"UN1230", "Methanol", "", "", "3", "6.1", "II", "364", "2 Steel drums x 60 L\nTotal 120 L", ""},
        {"UN1993", "Flammable liquid, n.o.s.", "(ethanol, toluene)", "", "3", "", "III", "366", "1 Plastic jerrican x 30 L", "A3"},
        {"UN3480", "Lithium ion batteries", "", "Section IA", "9", "", "", "965", "4 Boxes x 10 kg G", ""},
        {"UN2794", "Batteries, wet, filled with acid", "", "", "8", "", "", "870", "1 Wooden crate x 75 kg", "A183"},
    };
    std::vector<GoodsLine> lines;
    for (int i = 0; i < count; ++i) {
        // The index wraps at five, so for count 7 the sixth and seventh lines are copies of the
        // first and second.
        GoodsLine line = base[size_t(i % int(base.size()))];
        // The test is on count, not i, so either every line gets a box number or none does; for
        // count 5 or less the two-line Methanol quantity stays as written.
        if (count > int(base.size()))
            line.qty = QStringLiteral("%1\nBox no. %2").arg(line.qty.section(QLatin1Char('\n'), 0, 0)).arg(i + 1);
        lines.push_back(line);
    }
    return lines;
}

// Produces one row per goods line; the header values are the same on every row, and only SortOrder
// and the goods fields change.
inline printing::ReportData shipDecData(const std::vector<GoodsLine>& goods)
{
    printing::ReportData data;
    // These 35 names must stay in step, position for position, with the values pushed below.
    data.columns = QStringList{"ID", "Waybill", "RefNumber", "AddRefInfo", "DepartureAirport", "DestinationAirport", "Shipper",
                               "Consignee", "CAO", "AddHandlingInfo", "EmergencyContactInfo", "Signatory", "SignatoryTitle",
                               "SignedAt", "SignedOn", "ConsigneeContactInfo", "ShipperCompany", "ConsigneePostalCode",
                               "VTLNumber", "VTLNumberSuffix", "CustRef", "SortOrder", "UN_Number", "PSN", "TechnicalName",
                               "UserDetail", "DGClass", "Subrisk", "PackingGroup", "PackingInstruction", "QtyAndPackingType",
                               "AuthorizationColumn", "AllPackedInOne", "Overpack", "OverpackDesc"};
    int order = 0;
    for (const GoodsLine& g : goods) {
        // Incremented before the push, so SortOrder starts at 1 on the first row.
        ++order;
        // AddRefInfo and OverpackDesc are null, and a blank technical name is null as well, so the
        // report sees no value rather than an empty string. The waybill ends in two blanks, the
        // shipper's lines end in \r\n and the consignee's in \n alone.
        data.rows.push_back(QVariantList{
            42, "020-12345675  ", "REF-778", QVariant(), "ORD", "FRA",
            "Acme Chemicals Inc.\r\n100 Industrial Way\r\nChicago IL 60601\r\nUSA", "Rhein Labor GmbH\n5 Hafenstrasse\nFrankfurt\nGermany",
            true, "Emergency contact 24h: +1 800 555 0100 (CHEMTREC)", "+1 800 555 0100", "Jane Doe", "DG Manager",
            "Chicago", "2026-12-13", "", "Acme Chemicals Inc.", "60601", "V123", "A", "PO 4711",
            order, g.un, g.psn, g.technicalName.isEmpty() ? QVariant() : QVariant(g.technicalName), g.userDetail, g.dgClass,
            g.subrisk, g.pg, g.pi, g.qty, g.authorization, false, false, QVariant()});
    }
    return data;
}

// The data set "ShipDecCFR": a bill of lading with lines of hazardous
// materials and of other goods (every third line), header columns repeated.
inline printing::ReportData roadData(int count)
{
    printing::ReportData data;
    // Again each name matches the value at the same position in the row below; there are 26 of
    // them.
    data.columns = QStringList{"ID", "BillOfLadingNo", "RefNumber", "AddRefInfo", "Shipper", "Consignee", "ShipperCompany",
                               "Carrier", "DeclaredValue", "DeclaredValuePer", "EmergencyContactInfo", "PlacardTypes",
                               "RemitCODtoName", "RemitCODtoAddr", "CODAmount", "FreightCharges", "TotalCharges", "Signatory",
                               "SortOrder", "NoOfUnits", "IsDG", "PSN", "TotalQty", "Weight", "Rate", "Charges"};
    const QStringList descriptions = {"UN1090 Acetone  Class 3  PG II",
                                      "RQ UN2920 Corrosive liquid, flammable, n.o.s. (caprylyl chloride)  Class 8 (3)  PG II",
                                      "Empty pallets, returnable"};
    for (int i = 0; i < count; ++i) {
        // Rows 2, 5, 8 and so on are not hazardous: they take the third description, a blank IsDG
        // and an empty TotalQty.
        const bool hazardous = i % 3 != 2;
        // Drum counts, litres and kilograms cycle every four rows: i = 4 gives "1 drums", "200 L",
        // "180 kg" and the second description. Rate and Charges are left empty.
        data.rows.push_back(QVariantList{
            7, "BOL-7781", "PO 4711", "Dock 3", "Northern Resins Ltd\r\n1450 Industrial Parkway\r\nMississauga ON L5T 1H9\r\nCanada",
            "Coastal Coatings Inc\r\n88 Harbour Road\r\nHalifax NS B3H 2Y9\r\nCanada", "Northern Resins Ltd", "Prairie Freight",
            "2500", "shipment", "CANUTEC 1-888-226-8832", "FLAMMABLE, CORROSIVE", "Northern Resins Ltd", "1450 Industrial Parkway",
            "35.00", "420.00", "455.00", "Dana Whitfield", i + 1, QStringLiteral("%1 drums").arg(i % 4 + 1),
            hazardous ? "X" : "", descriptions[i % 3], hazardous ? QStringLiteral("%1 L").arg(200 * (i % 4 + 1)) : QString(),
            QStringLiteral("%1 kg").arg(180 * (i % 4 + 1)), "", ""});
    }
    return data;
}

// The data set "ShipDec" of the ocean form, as the report's query gives it.
inline printing::ReportData oceanData(int count)
{
    printing::ReportData data;
    // 38 names, matching the 38 values of each row below position for position.
    data.columns = QStringList{"ID", "SortOrder", "Shipper", "Consignee", "BookingNo", "RefNumber", "AddRefInfo", "ShipsNameVoyageNo",
                               "PackerNameCompany", "PackerSignedAtOn", "PortOfLoading", "PortOfDischarge", "ContainerType",
                               "ContainerNo", "SealNo", "AddHandlingInfo", "EmergencyContactInfo", "QtyAndPackingType", "GW",
                               "NQ", "NW", "EmS", "SP76_Authorization", "DGDesc", "ForwarderRef", "Carrier", "Destination",
                               "ShippingMarks", "TareMass", "TotalGrossMass", "HaulierName", "VehicleRegNo", "Cube",
                               "PackerName", "PackerCompany", "Signatory", "SignatoryTitle", "SignatoryCompany"};
    const QStringList descriptions = {
        "UN1090,  Acetone, Class 3, PG II, FP -18\u00b0C",
        "UN1263,  Paint, Class 3, PG III, FP 23\u00b0C, MARINE POLLUTANT, LIMITED QUANTITY",
        "UN1092,  Acrolein, stabilized, Class 6.1 (3), PG I, FP -26\u00b0C"};
    // The package count cycles every four rows and the description every three, so i = 5 gives "2
    // Fibreboard boxes", "G. W. 50 kg", "N. Q. 40 L", "N. W. 36 kg" and the third description. EmS
    // and SP76_Authorization are null, and DGDesc puts the count line before the description,
    // split by \r\n.
    for (int i = 0; i < count; ++i)
        data.rows.push_back(QVariantList{
            11, i + 1, "Northern Chemicals\r\n12 Quai Street\r\nMontreal  Canada", "O'Brien Labs\r\n4 Harbour Road\r\nDublin  Ireland",
            "BK-4711", "PO 9", "Dock 3", "MV Baltic Star, 12E", "Dana Whitfield, Northern Chemicals", "Halifax, 01 Dec 2026",
            "Halifax", "Dublin", "20' GP", "MSCU 1234565", "SL 998877", "Keep away from foodstuffs.", "CANUTEC 1-888-226-8832",
            QStringLiteral("%1 Fibreboard boxes").arg(i % 4 + 1), QStringLiteral("G. W. %1 kg").arg(25 * (i % 4 + 1)),
            QStringLiteral("N. Q. %1 L").arg(20 * (i % 4 + 1)), QStringLiteral("N. W. %1 kg").arg(18 * (i % 4 + 1)), QVariant(),
            QVariant(), QStringLiteral("%1 Fibreboard boxes\r\n").arg(i % 4 + 1) + QString::fromUtf8(descriptions[i % 3].toUtf8()),
            "FWD-20931", "Atlantic Container Line", "Rouen", "NC/OBL 1-12", "2,230", "7,481.5", "Maritime Haulage", "NS 4471 TR",
            "0.5 m3", "Dana Whitfield", "Northern Chemicals", "Mary Keller", "DG Officer", "Northern Chemicals"});
    return data;
}

struct ErfSection {
    QString subtitle, body;
};

// Starts with the topic and a colon, then adds the requested number of sentences, reusing the
// twelve in turn once that many are used up; all are joined by single blanks. ergText(2, "FIRST
// AID") gives "FIRST AID: Keep unauthorized personnel away and stay upwind. Ventilate closed
// spaces before entering them."; zero sentences gives "FIRST AID:".
inline QString ergText(int sentences, const QString& topic)
{
    static const QStringList parts = {
        "Keep unauthorized personnel away and stay upwind.",
        "Ventilate closed spaces before entering them.",
        "Eliminate all ignition sources (no smoking, flares, sparks or flames) in the immediate area.",
        "All equipment used when handling the product must be grounded.",
        "Do not touch or walk through spilled material.",
        "Stop leak if you can do it without risk.",
        "Prevent entry into waterways, sewers, basements or confined areas.",
        "A vapor-suppressing foam may be used to reduce vapors.",
        "Absorb or cover with dry earth, sand or other non-combustible material and transfer to containers.",
        "Use clean, non-sparking tools to collect absorbed material.",
        "Vapors may form explosive mixtures with air and may travel to a source of ignition and flash back.",
        "Runoff to sewer may create fire or explosion hazard."};
    QStringList text{topic + QLatin1Char(':')};
    for (int i = 0; i < sentences; ++i)
        text << parts[i % parts.size()];
    return text.join(QLatin1Char(' '));
}

// Every row shares the same ID and DGTitle, HeadingOrder counts from 1, and subtitles repeat after
// eight sections.
inline printing::ReportData erfData(int sections)
{
    static const QStringList subtitles = {"POTENTIAL HAZARDS - FIRE OR EXPLOSION", "POTENTIAL HAZARDS - HEALTH",
                                          "PUBLIC SAFETY", "PROTECTIVE CLOTHING", "EVACUATION", "EMERGENCY RESPONSE - FIRE",
                                          "EMERGENCY RESPONSE - SPILL OR LEAK", "FIRST AID"};
    printing::ReportData data;
    data.columns = QStringList{"ID", "DGTitle", "HeadingOrder", "Subtitle", "BodyText"};
    // Body lengths vary as 6 + (i * 7) % 18 sentences, between 6 and 23: i = 0 gives 6, i = 1
    // gives 13, i = 3 gives 9.
    for (int i = 0; i < sections; ++i)
        data.rows.push_back(QVariantList{128, "Flammable Liquids (Non-Polar/Water-Immiscible)", i + 1,
                                         subtitles[i % subtitles.size()], ergText(6 + (i * 7) % 18, subtitles[i % subtitles.size()])});
    return data;
}

// Runs a poppler tool and returns what it printed.
inline QString runTool(const QString& tool, const QStringList& arguments)
{
    // Blocks for up to 60 seconds. A start failure, a timeout or a nonzero exit code returns a
    // "<tool failed: …>" marker carrying stderr instead of output, so pdfPages then yields one
    // page holding that marker and pdfWords finds no page at all.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page (pdftotext -layout).
inline QStringList pdfPages(const QString& file)
{
    // With "-" as the output, pdftotext writes to stdout and ends each page with a form feed, so
    // the split leaves an empty piece after the last page.
    QStringList pages = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // Drops that trailing piece so the count matches the pages printed; an empty last page is
    // dropped too.
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word of a PDF page and its box in points (pdftotext -bbox).
struct PdfWord {
    // From xMin,yMin to xMax,yMax, with y growing down the page.
    QRectF box;
    QString text;
};
struct PdfPage {
    QSizeF size;   // points
    std::vector<PdfWord> words;

    // The words in reading order, joined by blanks.
    QString text() const
    {
        QStringList all;
        for (const PdfWord& word : words)
            all << word.text;
        return all.join(QLatin1Char(' '));
    }
    // Case-sensitive comparison with whole words, so "Class" does not match "Class," or "class".
    bool hasWord(const QString& text) const
    {
        for (const PdfWord& word : words)
            if (word.text == text)
                return true;
        return false;
    }
    // Every pair of words whose boxes overlap (by more than a rounding's worth).
    QStringList overlaps() const
    {
        QStringList found;
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i].box.intersected(words[j].box);
                if (both.width() > 0.5 && both.height() > 0.5)
                    found << QStringLiteral("\"%1\" and \"%2\" at %3,%4")
                                 .arg(words[i].text, words[j].text)
                                 .arg(words[i].box.left(), 0, 'f', 1)
                                 .arg(words[i].box.top(), 0, 'f', 1);
            }
        return found;
    }
};

// Parses the -bbox XHTML with one regex that matches either a page tag or a word tag. Only a page
// match fills groups 1 and 2, and only a word match fills groups 3 to 7, so an empty group 1 means
// a word.
inline std::vector<PdfPage> pdfWords(const QString& file)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // Expects the attributes in exactly this order; a word whose text holds a '<' is not matched.
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfPage> pages;
    for (auto match = item.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back(PdfPage{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        // Words that come before any page tag have no page to go to and are skipped.
        if (pages.empty())
            continue;
        QString text = m.captured(7);
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // Decoded last, so "&amp;lt;" ends as "&lt;" and not as "<".
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                         QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        pages.back().words.push_back(PdfWord{box, text});
    }
    return pages;
}

// The text with every run of blanks made one space.
inline QString squeezed(const QString& text)
{
    // Also trims both ends, and treats line breaks and tabs as blanks.
    return text.simplified();
}

} // namespace vantrel::test
