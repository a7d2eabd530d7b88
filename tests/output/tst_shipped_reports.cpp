// The three reports of data/reports/ShipDec.rav printed to PDF as the print
// runs fill them, and read back with pdftotext and pdffonts.

#include "output/painting_report_engine.h"
#include "output/report_parser.h"
#include "report_samples.h"
#include "core/base/errors.h"
#include "test_registry.h"
#include "test_paths.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::output;
using namespace vantrel::printing;
using namespace vantrel::test;

// Prints the shipped reports to PDF through one shared PaintingReportEngine and reads them back
// with pdftotext, pdffonts and pdfinfo. Qt Test runs the slots in the order written, and the
// engine keeps data sets, parameters, fills, visibility and paper between them, so a test sees
// whatever earlier tests left unless it sets it again.
class TestShippedReports : public QObject {
    Q_OBJECT

private:
    // Holds every PDF written by run; QTemporaryDir removes it with its contents when the test
    // object goes away.
    QTemporaryDir m_dir;
    // Created once in initTestCase and reused by every test, which is why settings carry over from
    // one test to the next.
    std::unique_ptr<PaintingReportEngine> m_engine;

    // Writes the report to name inside m_dir and returns that path, or an empty string when Run
    // reports failure.
    QString run(const QString& report, const QString& name)
    {
        const QString file = m_dir.filePath(name);
        // Each call points the shared engine at its own file before running, since the same engine
        // writes every PDF.
        m_engine->SetDestination(Destination::Pdf, file);
        if (!m_engine->Run(report))
            return {};
        // VANTREL_REPORT_OUT=folder keeps the PDFs, to look at them.
        const QString keep = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VANTREL_REPORT_OUT"));
        if (!keep.isEmpty()) {
            // QFile::copy does not overwrite an existing file, so an older copy of the same name
            // is removed first.
            QFile::remove(keep + QLatin1Char('/') + name);
            QFile::copy(file, keep + QLatin1Char('/') + name);
        }
        return file;
    }

    // Loads lines sample goods as data set ShipDec and sets the parameters the declaration prints;
    // tests call it first to reset these after other tests changed them.
    void declaration(int lines)
    {
        m_engine->SetData(QStringLiteral("ShipDec"), shipDecData(sampleGoods(lines)));
        m_engine->SetParameter(QStringLiteral("SignatoryAndTitle"), QStringLiteral("Jane Doe, DG Manager"));
        m_engine->SetParameter(QStringLiteral("PlaceAndDate"), QStringLiteral("Chicago, 13 Dec 2026"));
        m_engine->SetParameter(QStringLiteral("Disclaimer"), QStringLiteral("24-hour emergency response: CHEMTREC +1 800 424 9300"));
        m_engine->SetParameter(QStringLiteral("Waybill"), QStringLiteral("020-12345675"));
        m_engine->SetTitle(QStringLiteral("IATA Shipper's Declaration"));
    }

    // Parameters the ERF report prints in its headers and footers: titles, guide, waybill,
    // transport document and emergency contact.
    void shipment()
    {
        m_engine->SetParameter(QStringLiteral("PSNTitle"), QStringLiteral("UN1203 Gasoline Class 3  PG II"));
        m_engine->SetParameter(QStringLiteral("DGTitle"), QStringLiteral("GUIDE 128 Flammable Liquids (Non-Polar/Water-Immiscible)"));
        m_engine->SetParameter(QStringLiteral("Guide"), QStringLiteral("128"));
        m_engine->SetParameter(QStringLiteral("Waybill"), QStringLiteral("020-12345675"));
        m_engine->SetParameter(QStringLiteral("TransportDocument"), QStringLiteral("Air Waybill 020-12345675"));
        m_engine->SetParameter(QStringLiteral("EmergencyContact"), QStringLiteral("CHEMTREC +1 800 424 9300"));
    }

    // Splits on single spaces and drops empty pieces, so checks can look for each word on its own
    // wherever the layout breaks lines.
    static QStringList wordsOf(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

    // Every page: no two words over one another.
    static void noOverlaps(const std::vector<PdfPage>& pages)
    {
        // Fails with the 1-based page number and every overlap reported for that page, listed one
        // per line.
        for (size_t p = 0; p < pages.size(); ++p)
            QVERIFY2(pages[p].overlaps().isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(p + 1) + pages[p].overlaps().join(QLatin1Char('\n'))));
    }

private slots:
    // Runs once before the first test; the engine built here serves all of them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // LoadReportProject throws Error for a missing file, as the parser tests check, which ends
        // the whole test case here.
        m_engine = std::make_unique<PaintingReportEngine>(LoadReportProject(test::sourcePath(QStringLiteral("data/reports/ShipDec.rav"))));
    }

    void declarationPrintsEveryLine()
    {
        // Five goods lines fit on one page, as the page count check below expects.
        declaration(5);
        // Elements can be named by report.page.element or by the bare element name, as the next
        // calls mix.
        m_engine->SetElementFill(QStringLiteral("ShipDecIATA.Page1.CaoOnlyRect"), Fill::White);
        // Black boxes over PaxCao and, next, Radio strike those words out: the checks below expect
        // PASSENGER and RADIOACTIVE missing from the text, while CaoOnly under a white box still
        // reads CARGO AIRCRAFT ONLY.
        m_engine->SetElementFill(QStringLiteral("ShipDecIATA.Page1.PaxCaoRect"), Fill::Black);
        m_engine->SetElementFill(QStringLiteral("RadioRect"), Fill::Black);
        // BookCopy is shown and RefCopy left hidden, so BOOKING COPY must appear and REFERENCE
        // COPY must not.
        m_engine->SetElementVisible(QStringLiteral("BookCopy"), true);
        const QString file = run(QStringLiteral("ShipDecIATA"), QStringLiteral("declaration.pdf"));
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), 1);
        const QString page = pages[0];
        const QStringList lines = page.split(QLatin1Char('\n'));
        // Each text passes if the page contains it after both sides go through squeezed, or
        // contains it unchanged.
        for (const char* text : {"SHIPPER'S DECLARATION FOR DANGEROUS GOODS", "Air Waybill No.", "020-12345675", "Page 1 of 1 Pages",
                                 "Shipper's Reference Number", "REF-778", "Acme Chemicals Inc.", "Rhein Labor GmbH",
                                 "TRANSPORT DETAILS", "CARGO AIRCRAFT ONLY", "NON-RADIOACTIVE",
                                 "Airport of Departure (optional):", "ORD", "Airport of Destination:", "FRA", "WARNING",
                                 "NATURE AND QUANTITY OF DANGEROUS GOODS", "Proper Shipping Name", "Authorization",
                                 "Additional Handling Information", "Emergency contact 24h: +1 800 555 0100 (CHEMTREC)", "Jane Doe, DG Manager",
                                 "Chicago, 13 Dec 2026", "Signature (see warning above)", "BOOKING COPY",
                                 "24-hour emergency response: CHEMTREC +1 800 424 9300"})
            QVERIFY2(squeezed(page).contains(squeezed(QString::fromUtf8(text))) || page.contains(QString::fromUtf8(text)), text);
        QVERIFY(!page.contains(QStringLiteral("REFERENCE COPY")));
        // The words struck out are not in the text at all.
        const PdfPage words = pdfWords(file).at(0);
        QVERIFY(!words.hasWord(QStringLiteral("PASSENGER")));
        QVERIFY(!words.hasWord(QStringLiteral("RADIOACTIVE")));
        QVERIFY(words.hasWord(QStringLiteral("NON-RADIOACTIVE")));
        QVERIFY2(words.overlaps().isEmpty(), qPrintable(words.overlaps().join(QLatin1Char('\n'))));
        // The long texts word for word, in reading order (pdftotext without -layout keeps a box's lines together).
        const QString reading = squeezed(runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}));
        // pdftotext with output "-" writes to standard output; without -layout each box's wrapped
        // lines stay together, so these long paragraphs can be matched whole.
        for (const char* text : {"I hereby declare that the contents of this consignment are fully and accurately described above by the "
                                 "proper shipping name, and are classified, packaged, marked and labelled/placarded, and are in all "
                                 "respects in proper condition for transport according to applicable international and national "
                                 "governmental regulations. I declare that all of the applicable air transport requirements have been met.",
                                 "Failure to comply in all respects with the applicable Dangerous Goods Regulations may be in breach "
                                 "of the applicable law, subject to legal penalties.",
                                 "This shipment is within the limitations prescribed for: (delete non-applicable)",
                                 "Shipment type: (delete non-applicable)"})
            QVERIFY2(reading.contains(QString::fromUtf8(text)), text);
        // Wrapped in its box, beside the warning: its words in order, whatever stands between the lines.
        QVERIFY(page.contains(QRegularExpression(QStringLiteral("Two\\s+completed\\s+and\\s+signed\\s+copies\\s+of\\s+this\\s+Declaration\\s+must\\s+be"
                                                                "[\\s\\S]*handed\\s+to\\s+the\\s+operator\\."))));
        // Each goods line on one printed line: UN number, name, class, packing group,
        // first line of the quantity, instruction and authorization.
        for (const GoodsLine& g : sampleGoods(5)) {
            // Rebuilds each goods row from the same sample data the engine was given, name parts
            // joined by single spaces.
            QString name = g.psn;
            // The technical name is stored with its parentheses.
            if (!g.technicalName.isEmpty())
                name += QLatin1Char(' ') + g.technicalName;
            if (!g.userDetail.isEmpty())
                name += QLatin1Char(' ') + g.userDetail;
            // With a subsidiary risk the class prints as, for class 3 and subrisk 8, "3 (8)";
            // otherwise the class alone.
            const QString cls = g.subrisk.isEmpty() ? g.dgClass : QStringLiteral("%1 (%2)").arg(g.dgClass, g.subrisk);
            QStringList expected{g.un, name, cls};
            // Packing group and authorization join the expected row only when set, so the pattern
            // never asks for an empty column.
            if (!g.pg.isEmpty())
                expected << g.pg;
            // Only the first line of a multi-line quantity shares the row; the other lines are
            // only looked for somewhere on the page.
            expected << g.qty.section(QLatin1Char('\n'), 0, 0) << g.pi;
            if (!g.authorization.isEmpty())
                expected << g.authorization;
            // Escaped parts joined by \s+ and anchored to a whole layout line: parts UN1203,
            // Gasoline and 3 give ^\s*UN1203\s+Gasoline\s+3\s*$, so the values must stand in this
            // order with nothing else on that line.
            const QRegularExpression pattern(QStringLiteral("^\\s*") + [&] {
                QStringList escaped;
                for (const QString& part : expected)
                    escaped << QRegularExpression::escape(part);
                return escaped.join(QStringLiteral("\\s+"));
            }() + QStringLiteral("\\s*$"));
            bool found = false;
            for (const QString& line : lines)
                found = found || pattern.match(line).hasMatch();
            // On failure prints the expected parts and the whole page to show where the row went.
            QVERIFY2(found, qPrintable(expected.join(QStringLiteral(" | ")) + QStringLiteral("\n") + page));
            // The other lines of a quantity below it.
            for (const QString& more : g.qty.split(QLatin1Char('\n')).mid(1))
                QVERIFY2(page.contains(more), qPrintable(more));
        }
    }

    void declarationFontsAreEmbedded()
    {
        // Three goods lines are enough; only the fonts and the title are checked.
        declaration(3);
        // The path run returns goes straight to pdffonts; the same fonts.pdf is read again by
        // pdfinfo below for its title.
        const QString fonts = runTool(QStringLiteral("pdffonts"), {run(QStringLiteral("ShipDecIATA"), QStringLiteral("fonts.pdf"))});
        // pdffonts starts with a header line and a dashed line; mid(2) skips both, leaving one
        // line per font.
        const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY2(!lines.isEmpty(), qPrintable(fonts));
        for (const QString& line : lines) {
            // Every font in the file must be a DejaVu Sans face.
            QVERIFY2(line.contains(QStringLiteral("DejaVuSans")), qPrintable(line));
            // The last five pdffonts columns are emb, sub, uni, object and generation; emb must be
            // yes, so every font is embedded.
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))), qPrintable(line));
        }
        // The file's title names the document and its waybill.
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {m_dir.filePath(QStringLiteral("fonts.pdf"))})
                    .contains(QStringLiteral("Shipper's Declaration for Dangerous Goods - Air Waybill 020-12345675")));
    }

    void longDeclarationContinuesWithPageOfPages()
    {
        // Forty goods lines must run over at least three pages.
        declaration(40);
        const QString file = run(QStringLiteral("ShipDecIATA"), QStringLiteral("declaration40.pdf"));
        const QStringList pages = pdfPages(file);
        QVERIFY(pages.size() >= 3);
        // The engine's own page count must agree with the pages found in the file.
        QCOMPARE(m_engine->LastPageCount(), int(pages.size()));
        QString all;
        for (int p = 0; p < pages.size(); ++p) {
            // Every page numbers itself against the total, e.g. "Page 2 of 3 Pages", and repeats
            // the shipper.
            QVERIFY2(pages[p].contains(QStringLiteral("Page %1 of %2 Pages").arg(p + 1).arg(pages.size())), qPrintable(pages[p]));
            QVERIFY(pages[p].contains(QStringLiteral("Acme Chemicals Inc.")));
            const bool last = p == pages.size() - 1;
            // The signatory heading and the signer's name appear on the last page only.
            QCOMPARE(pages[p].contains(QStringLiteral("Name/Title of Signatory")), last);
            QCOMPARE(pages[p].contains(QStringLiteral("Jane Doe, DG Manager")), last);
            all += pages[p];
        }
        // \b after the number keeps "Box no. 1" from matching inside "Box no. 12"; all forty boxes
        // must appear on some page.
        for (int i = 1; i <= 40; ++i)
            QVERIFY2(all.contains(QRegularExpression(QStringLiteral("Box no\\. %1\\b").arg(i))), qPrintable(QString::number(i)));
    }

    void hiddenElementIsNotPrinted()
    {
        // RadioRect was left black by the first test; white lets the Radio word print again.
        declaration(2);
        m_engine->SetElementFill(QStringLiteral("RadioRect"), Fill::White);
        // With NonRadio hidden by its full path, any RADIOACTIVE in the text must come from the
        // Radio element.
        m_engine->SetElementVisible(QStringLiteral("ShipDecIATA.Page1.NonRadio"), false);
        m_engine->SetElementVisible(QStringLiteral("BookCopy"), false);
        m_engine->SetElementVisible(QStringLiteral("RefCopy"), true);
        // value(0) yields an empty string if the file has no page, so the checks fail rather than
        // index past the list.
        const QString page = pdfPages(run(QStringLiteral("ShipDecIATA"), QStringLiteral("hidden.pdf"))).value(0);
        // Checked first because "RADIOACTIVE" is also contained in "NON-RADIOACTIVE".
        QVERIFY(!page.contains(QStringLiteral("NON-RADIOACTIVE")));
        QVERIFY(page.contains(QStringLiteral("RADIOACTIVE")));
        QVERIFY(page.contains(QStringLiteral("REFERENCE COPY")));
        QVERIFY(!page.contains(QStringLiteral("BOOKING COPY")));
        // Shows NonRadio again and hides RefCopy for the tests that follow; BookCopy stays hidden
        // and RadioRect white.
        m_engine->SetElementVisible(QStringLiteral("NonRadio"), true);
        m_engine->SetElementVisible(QStringLiteral("RefCopy"), false);
    }

    // 1,500 characters of handling information and 25 lines: the handling
    // information pushes the certification and the signature down, nothing
    // is printed over anything, and every word is there.
    void longHandlingInformationMovesWhatIsBelow()
    {
        // Sets the parameters and a first data set, which the edited copy below replaces.
        declaration(25);
        ReportData data = shipDecData(sampleGoods(25));
        QStringList handling;
        // Adds numbered phrases until the joined text reaches 1500 characters; Keep1, Keep2 and so
        // on make each phrase distinct.
        for (int i = 1; handling.join(QLatin1Char(' ')).size() < 1500; ++i)
            handling << QStringLiteral("Keep%1 away from heat and").arg(i);
        // Cut to exactly 1500 characters, possibly inside a word, then trimmed of a trailing
        // space.
        const QString handlingText = handling.join(QLatin1Char(' ')).left(1500).trimmed();
        // Every row carries the same handling text in the AddHandlingInfo column, found by name.
        const int column = int(data.columns.indexOf(QStringLiteral("AddHandlingInfo")));
        for (QVariantList& row : data.rows)
            row[column] = handlingText;
        m_engine->SetData(QStringLiteral("ShipDec"), data);
        const QString file = run(QStringLiteral("ShipDecIATA"), QStringLiteral("handling.pdf"));
        const std::vector<PdfPage> pages = pdfWords(file);
        // Twenty-five lines with this text need at least two pages.
        QVERIFY(pages.size() >= 2);
        QCOMPARE(int(pages.size()), m_engine->LastPageCount());
        noOverlaps(pages);
        for (size_t p = 0; p < pages.size(); ++p)
            QVERIFY2(pages[p].text().contains(QStringLiteral("Page %1 of %2 Pages").arg(p + 1).arg(pages.size())), qPrintable(pages[p].text()));
        const PdfPage& last = pages.back();
        const QString lastText = last.text();
        // The whole handling text must stand on the last page as one run of words in order.
        QVERIFY2(lastText.contains(wordsOf(handlingText).join(QLatin1Char(' '))), qPrintable(lastText));
        // Each word of the disclaimer, the certification, the signatory heading, the signer and
        // the place and date must also be on the last page.
        for (const char* text : {"24-hour emergency response: CHEMTREC +1 800 424 9300",
                                 "I hereby declare that the contents of this consignment are fully and accurately described above by the "
                                 "proper shipping name, and are classified, packaged, marked and labelled/placarded, and are in all "
                                 "respects in proper condition for transport according to applicable international and national "
                                 "governmental regulations. I declare that all of the applicable air transport requirements have been met.",
                                 "Name/Title of Signatory", "Jane Doe, DG Manager", "Chicago, 13 Dec 2026"})
            for (const QString& word : wordsOf(QString::fromUtf8(text)))
                QVERIFY2(last.hasWord(word), qPrintable(word));
        // The handling information ends above the certification.
        double handlingBottom = 0, certificationTop = 1e9;
        // Word boxes grow downwards, so the lowest bottom of any Keep word must lie above the top
        // of "hereby", where the certification starts.
        for (const PdfWord& word : last.words) {
            if (word.text.startsWith(QLatin1String("Keep")))
                handlingBottom = std::max(handlingBottom, word.box.bottom());
            if (word.text == QLatin1String("hereby"))
                certificationTop = word.box.top();
        }
        QVERIFY(handlingBottom < certificationTop);
        // The trailing space in "Box no. %1 " keeps 1 from matching 10 to 19.
        for (int i = 1; i <= 25; ++i) {
            bool found = false;
            for (const PdfPage& page : pages)
                found = found || page.text().contains(QStringLiteral("Box no. %1 ").arg(i));
            QVERIFY2(found, qPrintable(QString::number(i)));
        }
    }

    // Addresses longer than their boxes make the header taller instead of
    // running into the boxes below them.
    void longAddressesMoveTheBoxesBelow()
    {
        // Only three goods lines, so any growth comes from the header alone.
        declaration(3);
        ReportData data = shipDecData(sampleGoods(3));
        // Nine lines each; the shipper breaks with \r\n and the consignee with \n, so both kinds
        // of break are exercised.
        const QString shipper = QStringLiteral("Acme Chemicals Inc.\r\nAttn: Dangerous Goods Office, Building 7\r\n100 Industrial Way\r\n"
                                               "Gate 4, Loading Dock 12\r\nChicago  IL  60601\r\nUSA\r\nPh. +1 312 555 0100\r\n"
                                               "Fx. +1 312 555 0101\r\nShipping hours 7:00-15:00");
        const QString consignee = QStringLiteral("Rhein Labor GmbH\nAttn: Wareneingang\n5 Hafenstrasse\nHalle 3\n60311 Frankfurt\n"
                                                 "Germany\nPh. +49 69 555 0100\nFx. +49 69 555 0101\nAnnahme Mo-Fr 8-16 Uhr");
        for (QVariantList& row : data.rows) {
            // Both columns are looked up by name and overwritten in every row.
            row[int(data.columns.indexOf(QStringLiteral("Shipper")))] = shipper;
            row[int(data.columns.indexOf(QStringLiteral("Consignee")))] = consignee;
        }
        m_engine->SetData(QStringLiteral("ShipDec"), data);
        const std::vector<PdfPage> pages = pdfWords(run(QStringLiteral("ShipDecIATA"), QStringLiteral("addresses.pdf")));
        noOverlaps(pages);
        // Every page must carry every word of both addresses, split on any whitespace including
        // the line breaks.
        for (const PdfPage& page : pages)
            for (const QString& text : {shipper, consignee})
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    QVERIFY2(page.hasWord(word), qPrintable(word));
    }

    // When the signature goes on to a page without goods lines, the page
    // before ends the list with "End of declaration".
    void endOfDeclarationWhenTheSignatureMovesOn()
    {
        // Whether the signature moves to a page of its own depends on the line count, so a range
        // is tried and both outcomes must occur.
        bool sawMovedOn = false, sawTogether = false;
        for (int lines = 6; lines <= 16; ++lines) {
            declaration(lines);
            // end.pdf is overwritten on each pass.
            const std::vector<PdfPage> pages = pdfWords(run(QStringLiteral("ShipDecIATA"), QStringLiteral("end.pdf")));
            noOverlaps(pages);
            // A last page with "Box no." still has goods lines, and the signature shares it.
            const bool goodsOnLast = pages.back().text().contains(QStringLiteral("Box no."));
            for (size_t p = 0; p < pages.size(); ++p) {
                const bool marked = pages[p].text().contains(QStringLiteral("End of declaration"));
                // The marker must be on exactly the second-to-last page when the last page has no
                // goods, and nowhere otherwise: with three pages and goods on the first two, only
                // index 1, where p + 2 == 3, has it.
                QCOMPARE(marked, !goodsOnLast && p + 2 == pages.size());
            }
            (goodsOnLast ? sawTogether : sawMovedOn) = true;
        }
        QVERIFY(sawMovedOn && sawTogether);
    }

    // On A4 the form keeps its margins, and the hatching and the columns fit the paper.
    void declarationOnA4()
    {
        declaration(25);
        // Forces A4 paper instead of the size the form was designed for.
        m_engine->SetPaper(Paper::A4);
        const QString file = run(QStringLiteral("ShipDecIATA"), QStringLiteral("a4.pdf"));
        // Restored straight after the run, before any check can end the test early, so later tests
        // print as designed.
        m_engine->SetPaper(Paper::AsDesigned);
        // pdfinfo names a recognised paper size in parentheses after the page dimensions.
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("(A4)")));
        const std::vector<PdfPage> pages = pdfWords(file);
        noOverlaps(pages);
        // mm become points as mm / 25.4 * 72: every word must start more than about 11.3 pt from
        // the left edge, end more than 11.3 pt before the right and end more than about 17.0 pt
        // above the bottom.
        for (const PdfPage& page : pages)
            for (const PdfWord& word : page.words)
                QVERIFY2(word.box.left() > 4 / 25.4 * 72 && word.box.right() < page.size.width() - 4 / 25.4 * 72
                             && word.box.bottom() < page.size.height() - 6 / 25.4 * 72,
                         qPrintable(word.text));
        // The certification still reaches the last page on A4.
        QVERIFY(pages.back().hasWord(QStringLiteral("hereby")));
    }

    // A form whose sections go on over pages: the heading is repeated with
    // "(continued)", every page names the guide, the waybill and the
    // 24-hour number, and the file's title names the form.
    void emergencyResponseFormSplitOverPages()
    {
        // shipment() resets the ERF parameters first; the title is then replaced by a longer one.
        shipment();
        // A name that wraps in the footer: the line below it moves down.
        const QString title = QStringLiteral("UN1993 Flammable liquid, n.o.s. (ethanol, toluene, xylene, methyl ethyl ketone, "
                                             "isopropanol, butyl acetate, ethyl acetate and acetone) Class 3 (6.1) PG II");
        m_engine->SetParameter(QStringLiteral("PSNTitle"), title);
        // Eight rows; column 3 of each is text the output must contain, column 4 its body.
        ReportData data = erfData(8);
        for (QVariantList& row : data.rows)
            row[4] = ergText(40, row.at(3).toString());
        m_engine->SetData(QStringLiteral("ERF"), data);
        const QString file = run(QStringLiteral("ERF"), QStringLiteral("erf-split.pdf"));
        const std::vector<PdfPage> pages = pdfWords(file);
        QVERIFY(pages.size() >= 3);
        noOverlaps(pages);
        int continued = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const QString text = pages[p].text();
            // These three texts come from parameters and must appear on every page.
            for (const char* mark : {"ERG Guide 128", "Air Waybill 020-12345675", "Emergency contact (24 h): CHEMTREC +1 800 424 9300"})
                QVERIFY2(text.contains(QString::fromUtf8(mark)), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(mark)));
            // Every word of the long, wrapped title must be on every page as well.
            for (const QString& word : wordsOf(title))
                QVERIFY2(pages[p].hasWord(word), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(word)));
            // A page starts with a section's heading, never in the middle of its text.
            if (p > 0) {
                // A page after the first must begin with a word toUpper leaves unchanged, taken as
                // a heading; words without letters also pass.
                const QString first = pages[p].words.front().text;
                QVERIFY2(first == first.toUpper(), qPrintable(text.left(80)));
            }
            // Pages with a repeated heading carry "(continued)"; at least one must.
            if (text.contains(QStringLiteral("(continued)")))
                ++continued;
        }
        QVERIFY(continued >= 1);
        // simplified() collapses the title's whitespace, as the file title is expected to.
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {file})
                    .contains(QStringLiteral("Emergency Response Information - ") + title.simplified() + QStringLiteral(" - ERG Guide 128")));
    }

    void emergencyResponseFormsFlow()
    {
        shipment();
        // Default rows, unmodified, so their bodies can be compared with what is printed.
        const ReportData data = erfData(8);
        m_engine->SetData(QStringLiteral("ERF"), data);
        const QString file = run(QStringLiteral("ERF"), QStringLiteral("erf.pdf"));
        const QStringList pages = pdfPages(file);
        QVERIFY(!pages.isEmpty());
        QString all;
        for (int p = 0; p < pages.size(); ++p) {
            // This form prints "Page N of M" without "Pages".
            QVERIFY(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
            all += pages[p];
        }
        // The parameter has two spaces before PG; either spacing is accepted.
        QVERIFY(pages[0].contains(QStringLiteral("UN1203 Gasoline Class 3 PG II")) || pages[0].contains(QStringLiteral("UN1203 Gasoline Class 3  PG II")));
        QVERIFY(pages[0].contains(QStringLiteral("GUIDE 128 Flammable Liquids (Non-Polar/Water-Immiscible)")));
        const QString flat = squeezed(all);
        for (const QVariantList& row : data.rows) {
            QVERIFY(flat.contains(row.at(3).toString()));
            // The body, letter for letter (lines may break after a hyphen), with the page footers taken out.
            QString body = flat;
            // Removes the footer repeated on each page, in its squeezed form, so a body split
            // across pages joins up again.
            body.remove(QRegularExpression(QStringLiteral("UN1203 Gasoline Class 3 PG II Page \\d+ of \\d+ ")));
            // With all whitespace gone, wrapping, including a break after a hyphen, no longer
            // matters.
            body.remove(QRegularExpression(QStringLiteral("\\s")));
            QVERIFY2(body.contains(row.at(4).toString().remove(QRegularExpression(QStringLiteral("\\s")))), qPrintable(row.at(3).toString()));
        }
    }

    // Sets no parameters of its own and relies on the ERF parameters left on the shared engine by
    // the tests before it.
    void emergencyResponseFormWithLongSections()
    {
        ReportData data = erfData(8);
        for (QVariantList& row : data.rows)
            row[4] = ergText(40, row.at(3).toString());
        m_engine->SetData(QStringLiteral("ERF"), data);
        const QStringList pages = pdfPages(run(QStringLiteral("ERF"), QStringLiteral("erf-long.pdf")));
        // Bodies lengthened with ergText need three pages or more.
        QVERIFY(pages.size() >= 3);
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
    }

    // The road shipping paper: hazardous materials marked in the HM column,
    // the emergency number, the certification of 49 CFR 172.204 and the
    // signatures on the last page; nothing printed over anything.
    void roadBillOfLading_data()
    {
        QTest::addColumn<int>("lines");
        // Five lines fit one page; forty run over several.
        QTest::newRow("one page") << 5;
        QTest::newRow("over pages") << 40;
    }

    void roadBillOfLading()
    {
        QFETCH(int, lines);
        // The road form reads data set ShipDecCFR, filled by roadData.
        m_engine->SetData(QStringLiteral("ShipDecCFR"), roadData(lines));
        // Parameters the bill prints; empty values leave their check boxes blank.
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"BoLDate", "13-Dec-2026"}, {"TotalPackageCount", "Total Package Count = 12"},
                 {"TotalGrossWeight", "Total Gross Weight = 2160 kg"}, {"ERGuide", "X"}, {"ERForm", ""}, {"ERMSDS", ""},
                 {"PlacardedYes", "X"}, {"PlacardedNo", ""}, {"Affixed", "X"}, {"CODPrepaid", "X"}, {"CODCollect", ""},
                 {"FreightCOD", ""}, {"Disclaimer", "Consignee contact: receiving office 902-555-0188"},
                 {"BillOfLadingNo", "BOL-7781"}})
            m_engine->SetParameter(QString::fromLatin1(name), QString::fromLatin1(value));
        const QString file = run(QStringLiteral("ShipDecCFR"), QStringLiteral("road-%1.pdf").arg(lines));
        const std::vector<PdfPage> pages = pdfWords(file);
        QVERIFY(!pages.empty());
        QCOMPARE(int(pages.size()), m_engine->LastPageCount());
        // More than one page exactly when lines exceed five.
        QCOMPARE(pages.size() > 1, lines > 5);
        noOverlaps(pages);
        // Counts HM marks over all pages; the test expects lines - lines / 3 of them: 4 for 5
        // lines, 27 for 40.
        int marked = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const QString text = pages[p].text();
            QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
            QVERIFY(text.contains(QStringLiteral("BILL OF LADING - HAZARDOUS MATERIALS")));
            QVERIFY(text.contains(QStringLiteral("BOL-7781")));
            // An X whose left edge lies within 46 mm, about 130.4 pt, of the page's left edge
            // counts as an HM mark.
            for (const PdfWord& word : pages[p].words)
                marked += word.text == QLatin1String("X") && word.box.left() < 46 / 25.4 * 72 ? 1 : 0;   // the HM column
        }
        // Every hazardous line marked (the check boxes of the last page stand further right).
        QCOMPARE(marked, lines - lines / 3);
        const PdfPage& last = pages.back();
        // Emergency number, certification, totals, signers and the disclaimer are checked word by
        // word on the last page.
        for (const char* text : {"EMERGENCY RESPONSE TELEPHONE NUMBER: CANUTEC 1-888-226-8832",
                                 "This is to certify that the above-named materials are properly classified, described, packaged, "
                                 "marked and labeled, and are in proper condition for transportation according to the applicable "
                                 "regulations of the Department of Transportation.",
                                 "Total Package Count = 12", "Total Gross Weight = 2160 kg", "Dana Whitfield", "Prairie Freight",
                                 "Consignee contact: receiving office 902-555-0188"})
            for (const QString& word : wordsOf(QString::fromUtf8(text)))
                QVERIFY2(last.hasWord(word), qPrintable(word));
        // The file title combines the form name and the BillOfLadingNo parameter.
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Bill of Lading for Hazardous Materials - BOL-7781")));
    }

    // The multimodal dangerous goods form: every word of both certificates
    // and of the emergency contact, nothing printed over anything.
    void oceanForm_data()
    {
        QTest::addColumn<int>("lines");
        // Three lines fit one page; thirty do not.
        QTest::newRow("one page") << 3;
        QTest::newRow("over pages") << 30;
    }

    void oceanForm()
    {
        QFETCH(int, lines);
        // The ocean report reads data set ShipDec, which oceanData fills in place of the
        // declaration's rows.
        m_engine->SetData(QStringLiteral("ShipDec"), oceanData(lines));
        m_engine->SetParameter(QStringLiteral("Signatory"), QStringLiteral("Mary Keller/DG Officer"));
        m_engine->SetParameter(QStringLiteral("PlaceAndDate"), QStringLiteral("Halifax 13-Dec-2026"));
        m_engine->SetParameter(QStringLiteral("Disclaimer"), QStringLiteral("CANUTEC 1-888-226-8832"));
        m_engine->SetParameter(QStringLiteral("BookingNo"), QStringLiteral("BK-4711"));
        const QString file = run(QStringLiteral("ShipDecIMO"), QStringLiteral("ocean-%1.pdf").arg(lines));
        const std::vector<PdfPage> pages = pdfWords(file);
        // More than one page exactly when lines exceed three.
        QCOMPARE(pages.size() > 1, lines > 3);
        noOverlaps(pages);
        for (size_t p = 0; p < pages.size(); ++p)
            QVERIFY(pages[p].text().contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
        const PdfPage& last = pages.back();
        // Each text must be on the last page once every "/ " in its text has become "/".
        for (const char* text : {"I hereby declare that the goods described above have been packed/loaded into the container/vehicle "
                                 "identified above in accordance with the applicable provisions.",
                                 "I hereby declare that the contents of this consignment are fully and accurately described above by "
                                 "the proper shipping name, and are classified, packaged, marked and labelled/placarded and are in all "
                                 "respects in proper condition for transport according to the applicable international and national "
                                 "governmental regulations.",
                                 "CANUTEC 1-888-226-8832", "Mary Keller/DG Officer", "MSCU 1234565", "SL 998877"})
            // A line may break after a slash ("packed/" "loaded").
            QVERIFY2(QString(last.text()).replace(QStringLiteral("/ "), QStringLiteral("/")).contains(QString::fromUtf8(text)), text);
        QString all;
        // Pages are joined with spaces so text from one page never runs into the next.
        for (const PdfPage& page : pages)
            all += page.text() + QLatin1Char(' ');
        QVERIFY(all.contains(QStringLiteral("UN1263, Paint, Class 3, PG III, FP 23")));
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Multimodal Dangerous Goods Form - Booking BK-4711")));
    }

    void tscaCertification()
    {
        // Only parameters are set; this form is printed here without a data set of its own.
        m_engine->SetParameter(QStringLiteral("AWB"), QStringLiteral("020-12345675"));
        m_engine->SetParameter(QStringLiteral("Date"), QStringLiteral("13 Dec 2026"));
        m_engine->SetParameter(QStringLiteral("Company"), QStringLiteral("Acme Chemicals Inc."));
        // The \r\n breaks put the address on three lines, each looked for separately below.
        m_engine->SetParameter(QStringLiteral("Address"), QStringLiteral("100 Industrial Way\r\nChicago IL 60601\r\nUSA"));
        m_engine->SetParameter(QStringLiteral("Signatory"), QStringLiteral("Jane Doe"));
        m_engine->SetParameter(QStringLiteral("SignatoryTitle"), QStringLiteral("DG Manager"));
        const QString file = run(QStringLiteral("ToxicSubstanceControl"), QStringLiteral("tsca.pdf"));
        const QStringList pages = pdfPages(file);
        // The certification must fit on one page.
        QCOMPARE(pages.size(), 1);
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("TSCA Certification - Air Waybill 020-12345675")));
        // Every text below is matched against the squeezed page text.
        const QString flat = squeezed(pages[0]);
        for (const char* text : {"TOXIC SUBSTANCES CONTROL ACT (TSCA) CERTIFICATION",
                                 "I certify that all chemical substances in this shipment comply with all applicable rules or orders "
                                 "under TSCA and that I am not offering a chemical substance for entry in violation of TSCA or any "
                                 "applicable rule or order thereunder.",
                                 "020-12345675", "13 Dec 2026", "Acme Chemicals Inc.", "100 Industrial Way", "Chicago IL 60601", "USA",
                                 "Jane Doe", "DG Manager", "Name", "Title", "Signature", "Date"})
            QVERIFY2(flat.contains(QString::fromUtf8(text)), text);
    }
};

VANTREL_TEST(TestShippedReports)
#include "tst_shipped_reports.moc"
