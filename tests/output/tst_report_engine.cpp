// The engine on small report projects: errors for what a run names wrongly,
// pagination with "Page N of M", memos flowing over pages, and the element
// changes a run makes (visibility, fill, bold, pictures), read back from the PDF.

#include "output/painting_report_engine.h"
#include "output/report_parser.h"
#include "ui/printing/report_preview.h"
#include "report_samples.h"
#include "core/base/errors.h"
#include "test_registry.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::output;
using namespace vantrel::printing;
using vantrel::test::pdfPages;
using vantrel::test::pdfWords;
using vantrel::test::PdfPage;
using vantrel::test::runTool;

namespace {

// A list: a page header, rows of 10 mm and a page footer on Letter with 10 mm margins
// (259.4 mm printable: 229.4 mm for rows, 22 rows a page).
const char* kListProject = R"(report List
page Page1 size=Letter margins=10
band pageheader height=20
text Head x=0 y=0 w=100 h=8 size=12 bold text="Goods list {@Title}"
band detail data=Rows height=10
text Cell x=0 y=0 w=100 h=10 text="Row {Number}[ ({Note})]"
band summary height=10
text End x=0 y=0 w=100 h=10 text="End of list"
band pagefooter height=10
text Foot x=0 y=0 w=100 h=10 text="Page {#Page} of {#Pages}"
)";

// A 12 mm detail band per section: a bold 5 mm subtitle and, under it, a 5 mm memo for the body.
// Long bodies overflow the memo's box, and longMemoFlowsLineByLine relies on that to make the memo
// flow over pages, with the page footer numbering them.
const char* kMemoProject = R"(report Memo
page Page1 size=Letter margins=10
band detail data=Sections height=12
text Subtitle x=0 y=0 w=150 h=5 bold text="{Subtitle}"
memo Body x=0 y=5 w=150 h=5 size=10 text="{Body}"
band pagefooter height=8
text Foot x=0 y=0 w=100 h=8 text="Page {#Page} of {#Pages}"
)";

// Margins are 0, so millimetres given to greyAt are page coordinates. Box spans x 50–90 and y
// 60–80, and Pic spans x 120–160 and y 60–80. The probe points {70, 70} and {140, 70} are their
// centres. Hidden starts hidden, and Pic names a file that the tests expect to be absent unless
// they put it beside the project.
const char* kMarksProject = R"(report Marks
page Page1 size=Letter margins=0
band title height=200
text Plain x=10 y=10 w=150 h=10 size=12 text="PLAIN WORDS"
text Hidden x=10 y=30 w=150 h=10 size=12 hidden text="SOMETIMES SHOWN"
rect Box x=50 y=60 w=40 h=20 border=0 fill=white
picture Pic x=120 y=60 w=40 h=20 file="missing.png"
)";

// Builds a data set with columns Number and Note. Number runs from 1 to count, and Note is null
// unless notes is set. For example, rows(3, true) gives {1, "odd"}, {2, null}, {3, "odd"}, and the
// list template's bracketed " ({Note})" is expected to vanish for the null notes.
ReportData rows(int count, bool notes = false)
{
    ReportData data;
    data.columns = QStringList{"Number", "Note"};
    for (int i = 1; i <= count; ++i)
        data.rows.push_back(QVariantList{i, notes && i % 2 ? QVariant(QStringLiteral("odd")) : QVariant()});
    return data;
}

// The grey level (0 black, 255 white) of a page of the PDF around a point in millimetres.
int greyAt(const QString& pdf, QPointF mm, int page = 1)
{
    // With -singlefile, pdftoppm writes exactly base + ".png", which is the name read back below.
    // Each call overwrites that image for the same PDF.
    const QString base = pdf + QStringLiteral(".p");
    // Renders only the requested page (-f and -l both set to it), in grey at 50 dpi, to keep the
    // image small.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), pdf, base});
    const QImage image(base + QStringLiteral(".png"));
    // Returns -1 when no image was produced, for example when the tool did not run or the PDF is
    // absent.
    if (image.isNull())
        return -1;
    // Converts millimetres to pixels at 50 dpi, rounded by toPoint: 70 mm gives 70 × 50 / 25.4 ≈
    // 137.8, so pixel 138, and 140 mm gives pixel 276.
    const QPoint px = (mm * 50 / 25.4).toPoint();
    // qGray weights red, green and blue into one 0–255 level. On a grey render all three channels
    // are equal anyway.
    return qGray(image.pixel(px));
}

} // namespace

// Each slot writes a small project into the shared temporary directory and builds a fresh engine
// for it. The slot then runs the engine to a PDF or a dialog and reads the result back with the
// pdf tools. Slots run in declaration order and reuse file names, and later slots depend on
// earlier ones having cleaned up.
class TestReportEngine : public QObject {
    Q_OBJECT

private:
    // Holds every project, PDF and picture of the run. Names such as test.rav are reused across
    // slots, so each write replaces the previous content.
    QTemporaryDir m_dir;

    // Writes the project text under name, loads it and wraps it in an engine that is given
    // ui::PreviewReport. Truncate matters because a shorter project written over a longer one
    // under the same name must leave no tail behind. qFatal stops the whole run, since no slot can
    // go on without its project file.
    std::unique_ptr<PaintingReportEngine> engine(const char* text, const QString& name = QStringLiteral("test.rav"))
    {
        const QString file = m_dir.filePath(name);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(file));
        out.write(text);
        out.close();
        return std::make_unique<PaintingReportEngine>(LoadReportProject(file), &ui::PreviewReport);
    }

    // Points the engine at a PDF in the temporary directory and runs the named report. Returns an
    // empty string when Run reports false. Errors thrown by Run are not caught here, so slots that
    // expect them wrap the call themselves.
    QString pdf(PaintingReportEngine& engine, const QString& report, const QString& name)
    {
        const QString file = m_dir.filePath(name);
        engine.SetDestination(Destination::Pdf, file);
        if (!engine.Run(report))
            return {};
        return file;
    }

private slots:
    // Every slot writes into m_dir, so a directory that could not be created fails here first.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each faulty call goes through message, which returns the Error text, or "<no error>" so that
    // a call that does not throw fails its contains check. The order matters: the engine is never
    // given Rows until late, so the second Run fails on the missing data set rather than on its
    // columns.
    void namesWhatTheRunGotWrong()
    {
        auto list = engine(kListProject);
        list->SetDestination(Destination::Pdf, m_dir.filePath(QStringLiteral("never.pdf")));
        const auto message = [&](const std::function<void()>& call) -> QString {
            try {
                call();
            } catch (const Error& error) {
                return error.message();
            }
            return QStringLiteral("<no error>");
        };
        // A report name that differs by one letter from the project's "List" is rejected by name.
        QVERIFY(message([&] { list->Run(QStringLiteral("Lists")); }).contains(QStringLiteral("has no report Lists")));
        QVERIFY(message([&] { list->Run(QStringLiteral("List")); }).contains(QStringLiteral("data set Rows, which the print run did not give")));
        // Element paths are report.page.element. A wrong element name and a wrong page name (just
        // below) are both reported with the full path as given.
        QVERIFY(message([&] { list->SetElementVisible(QStringLiteral("List.Page1.Nope"), false); }).contains(QStringLiteral("no element List.Page1.Nope")));
        QVERIFY(message([&] { list->SetElementVisible(QStringLiteral("List.Page2.Cell"), false); }).contains(QStringLiteral("no element List.Page2.Cell")));
        // Fill applies only to rectangles and pictures load only into picture elements; Cell is a
        // text, so both calls are refused.
        QVERIFY(message([&] { list->SetElementFill(QStringLiteral("Cell"), Fill::Black); }).contains(QStringLiteral("not a rectangle")));
        QVERIFY(message([&] { list->LoadPicture(QStringLiteral("Cell"), QStringLiteral("x.png")); }).contains(QStringLiteral("not a picture")));
        // A data set without the Number column makes the run fail, naming the element that prints
        // it and the column.
        ReportData wrong;
        wrong.columns = QStringList{"Num"};
        list->SetData(QStringLiteral("Rows"), wrong);
        QVERIFY(message([&] { list->Run(QStringLiteral("List")); }).contains(QStringLiteral("List.Page1.Cell prints the column Number")));
        // None of the failed runs above may leave a file at the destination.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pdf"))));
        QVERIFY(message([&] { list->SetCopies(0); }).contains(QStringLiteral("at least 1")));
    }

    // The first run writes a valid PDF, and the second throws on bad columns. The file must then
    // be byte for byte what the first run wrote, so a failing run must not truncate or replace an
    // existing destination.
    void failedRunLeavesThePreviousPdf()
    {
        auto list = engine(kListProject);
        list->SetData(QStringLiteral("Rows"), rows(3));
        const QString file = pdf(*list, QStringLiteral("List"), QStringLiteral("kept.pdf"));
        // The lambda is called at once to read the whole first PDF into before.
        const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QVERIFY(before.startsWith("%PDF"));
        ReportData wrong;
        wrong.columns = QStringList{"Other"};
        list->SetData(QStringLiteral("Rows"), wrong);
        QVERIFY_THROWS_EXCEPTION(Error, list->Run(QStringLiteral("List")));
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // The data set is named "rows" while the project asks for Rows, so the engine is expected to
    // match data set names regardless of case. The title carries trailing spaces that the header
    // still prints as "No. 7".
    void paginatesRowsWithPageOfPages()
    {
        auto list = engine(kListProject);
        list->SetData(QStringLiteral("rows"), rows(40, true));
        list->SetParameter(QStringLiteral("Title"), QStringLiteral("No. 7  "));
        const QString file = pdf(*list, QStringLiteral("List"), QStringLiteral("list.pdf"));
        // Letter is 279.4 mm tall: 10 mm margins leave 259.4 mm, and the 20 mm header and 10 mm
        // footer leave 229.4 mm for rows. So 22 rows (220 mm) fit and the 23rd (230 mm) does not,
        // which puts 40 rows on 2 pages.
        QCOMPARE(list->LastPageCount(), 2);
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), 2);
        for (int p = 0; p < 2; ++p) {
            QVERIFY(pages[p].contains(QStringLiteral("Goods list No. 7")));
            QVERIFY2(pages[p].contains(QStringLiteral("Page %1 of 2").arg(p + 1)), qPrintable(pages[p]));
        }
        for (int i = 1; i <= 40; ++i) {
            // Odd rows carry "(odd)". Even rows are matched with the newline after them, so "Row
            // 2" cannot match inside "Row 20", and an empty " ()" left behind would fail the
            // match.
            const QString row = i % 2 ? QStringLiteral("Row %1 (odd)").arg(i) : QStringLiteral("Row %1\n").arg(i);
            QVERIFY2(pages[i <= 22 ? 0 : 1].contains(row), qPrintable(row));
            QVERIFY2(!pages[i <= 22 ? 1 : 0].contains(row), qPrintable(row));
        }
        // The 10 mm summary follows the last row: 18 rows use 180 mm of page two, so it lands
        // there and never on page one.
        QVERIFY(!pages[0].contains(QStringLiteral("End of list")));
        QVERIFY(pages[1].contains(QStringLiteral("End of list")));
    }

    void pageCountFollowsTheRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        // With no rows the report still prints one page, holding the header, the summary and the
        // footer.
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        // 21 rows take 210 mm and the summary adds 10 mm: 220 mm ≤ 229.4 mm, so one page. With 22
        // rows it is 230 mm, so the summary alone moves to page two.
        QTest::newRow("full page, summary fits") << 21 << 1;
        QTest::newRow("full page, summary moves on") << 22 << 2;
        QTest::newRow("one over a page") << 23 << 2;
        // 60 rows are 22 + 22 + 16. The last page uses 160 mm plus the 10 mm summary, so three
        // pages.
        QTest::newRow("three pages") << 60 << 3;
    }

    void pageCountFollowsTheRows()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        auto list = engine(kListProject);
        list->SetData(QStringLiteral("Rows"), rows(count));
        const QString file = pdf(*list, QStringLiteral("List"), QStringLiteral("count.pdf"));
        QCOMPARE(list->LastPageCount(), pages);
        const QStringList text = pdfPages(file);
        QCOMPARE(text.size(), pages);
        // The last page's footer must read "Page M of M", for example "Page 3 of 3". This shows
        // that the total is known when the first pages are printed.
        QVERIFY(text.constLast().contains(QStringLiteral("Page %1 of %1").arg(pages)));
    }

    // One section has a 120-line body and one a short text. The lines must appear exactly once and
    // in order across pages, and the footer must count the real number of pages.
    void longMemoFlowsLineByLine()
    {
        auto memo = engine(kMemoProject);
        QStringList body;
        for (int i = 1; i <= 120; ++i)
            body << QStringLiteral("Body line %1").arg(i, 3, 10, QLatin1Char('0'));
        ReportData data;
        data.columns = QStringList{"Subtitle", "Body"};
        data.rows.push_back(QVariantList{"FIRST SECTION", body.join(QLatin1Char('\n'))});
        data.rows.push_back(QVariantList{"SECOND SECTION", "Short text."});
        memo->SetData(QStringLiteral("Sections"), data);
        const QString file = pdf(*memo, QStringLiteral("Memo"), QStringLiteral("memo.pdf"));
        const QStringList pages = pdfPages(file);
        QVERIFY(pages.size() >= 2);
        QCOMPARE(memo->LastPageCount(), int(pages.size()));
        // Every line once, in order; the first page is used to its foot.
        QString all;
        for (const QString& page : pages)
            all += page;
        // Each search starts where the previous line was found, so out-of-order lines fail. The
        // count check below catches lines printed again at the top of a following page.
        qsizetype at = 0;
        for (const QString& line : body) {
            const qsizetype found = all.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(line));
            QCOMPARE(all.count(line), 1);
            at = found;
        }
        QVERIFY(pages[0].contains(QStringLiteral("Body line 040")));
        QVERIFY(pages[1].contains(QStringLiteral("Body line 120")) || pages.size() > 2);
        // This project gives the subtitle no continued text, so the subtitle is expected once and
        // not repeated where the body continues.
        QCOMPARE(all.count(QStringLiteral("FIRST SECTION")), 1);
        QVERIFY(pages.constLast().contains(QStringLiteral("SECOND SECTION")));
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
    }

    // The memo box is 6 mm tall and 40 mm wide at 8 pt, so the twelve words wrap into more lines
    // than the box holds. Reading the page text top to bottom, "Row 2" must come after "twelfth":
    // the grown first row pushes the second one down instead of being painted over by it.
    void memoTallerThanItsBoxGrowsTheRow()
    {
        auto list = engine(R"(report Grow
page Page1 size=Letter margins=10
band detail data=Rows height=6
memo Body x=0 y=0 w=40 h=6 size=8 text="{Note}"
text After x=60 y=0 w=40 h=6 size=8 text="Row {Number}"
)");
        ReportData data;
        data.columns = QStringList{"Number", "Note"};
        data.rows.push_back(QVariantList{1, "first second third fourth fifth sixth seventh eighth ninth tenth eleventh twelfth"});
        data.rows.push_back(QVariantList{2, "x"});
        list->SetData(QStringLiteral("Rows"), data);
        const QStringList pages = pdfPages(pdf(*list, QStringLiteral("Grow"), QStringLiteral("grow.pdf")));
        const QStringList lines = pages.value(0).split(QLatin1Char('\n'));
        int row1 = -1, row2 = -1, twelfth = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(QStringLiteral("Row 1")))
                row1 = i;
            if (lines[i].contains(QStringLiteral("Row 2")))
                row2 = i;
            if (lines[i].contains(QStringLiteral("twelfth")))
                twelfth = i;
        }
        QVERIFY(row1 >= 0 && twelfth > row1);
        QVERIFY2(row2 > twelfth, qPrintable(pages.value(0)));
    }

    // A memo in a fixed band: what lies below it moves down, the frame
    // around it grows, and nothing is painted over it.
    void growingMemoMovesWhatIsBelow()
    {
        // The title band is 40 mm tall and holds a 20 mm frame around an 8 mm memo, then a text at
        // 12 mm, a rule at 30 mm and a text at 32 mm. 120 words at 9 pt cannot fit 8 mm, so
        // everything below the memo has to move.
        auto notes = engine(R"(report Notes
page Page1 size=Letter margins=10
band title height=40
rect Frame x=0 y=0 w=100 h=20
memo Note x=1 y=1 w=98 h=8 size=9 text="{@Note}"
text Below x=1 y=12 w=98 h=6 size=9 text="SIGNED BELOW"
line Rule x1=0 y1=30 x2=100 y2=30
text Last x=1 y=32 w=98 h=6 size=9 text="LAST LINE"
)",
                            QStringLiteral("notes.rav"));
        QStringList words;
        for (int i = 1; i <= 120; ++i)
            words << QStringLiteral("w%1").arg(i);
        // The words w1 … w120 are joined by spaces, so the memo can wrap only between them.
        notes->SetParameter(QStringLiteral("Note"), words.join(QLatin1Char(' ')));
        const std::vector<PdfPage> pages = pdfWords(pdf(*notes, QStringLiteral("Notes"), QStringLiteral("notes.pdf")));
        QCOMPARE(pages.size(), size_t(1));
        const PdfPage& page = pages.front();
        // overlaps() lists printed things that cross one another. Any entry means the grown memo
        // was painted over, or painted over something.
        QVERIFY2(page.overlaps().isEmpty(), qPrintable(page.overlaps().join(QLatin1Char('\n'))));
        double lowestNote = 0, signedTop = -1, lastTop = -1;
        for (const auto& word : page.words) {
            if (word.text.startsWith(QLatin1Char('w')))
                lowestNote = std::max(lowestNote, word.box.bottom());
            if (word.text == QLatin1String("SIGNED"))
                signedTop = word.box.top();
            if (word.text == QLatin1String("LAST"))
                lastTop = word.box.top();
        }
        QVERIFY(page.hasWord(QStringLiteral("w120")));
        // SIGNED must start below the note's last line. LAST starts 20 mm below SIGNED in the
        // design, so the next check asks for at least 19 mm (≈ 53.9 pt, less 1 pt) between them:
        // the rule and last line moved down by the same amount.
        QVERIFY2(signedTop > lowestNote, qPrintable(page.text()));
        // 12 mm below the note's box at first; the gaps keep their size.
        QVERIFY(lastTop - signedTop > 19 / 25.4 * 72 - 1);
    }

    // A text that a black box covers is left out of the page's text.
    void struckOutWordsAreNotInTheText()
    {
        // Each text sits under a rectangle of its own size. White fill leaves its words in the
        // text layer, and black fill is expected to remove them from it.
        auto marks = engine(R"(report Struck
page Page1 size=Letter margins=10
band title height=20
text Applies x=0 y=0 w=40 h=6 text="CARGO ONLY"
rect AppliesBox x=0 y=0 w=40 h=6 border=0 fill=white
memo Other x=50 y=0 w=40 h=6 text="PASSENGER AIRCRAFT"
rect OtherBox x=50 y=0 w=40 h=6 border=0 fill=black
)",
                            QStringLiteral("struck.rav"));
        // .at(0) throws if the PDF has no page, so a run that printed nothing fails here.
        const PdfPage page = pdfWords(pdf(*marks, QStringLiteral("Struck"), QStringLiteral("struck.pdf"))).at(0);
        QVERIFY(page.hasWord(QStringLiteral("CARGO")));
        QVERIFY(!page.hasWord(QStringLiteral("PASSENGER")));
        // Fills set on the same engine last into the next run. Swapping them must swap which word
        // is readable.
        marks->SetElementFill(QStringLiteral("OtherBox"), Fill::White);
        marks->SetElementFill(QStringLiteral("AppliesBox"), Fill::Black);
        const PdfPage swapped = pdfWords(pdf(*marks, QStringLiteral("Struck"), QStringLiteral("struck2.pdf"))).at(0);
        QVERIFY(!swapped.hasWord(QStringLiteral("CARGO")));
        QVERIFY(swapped.hasWord(QStringLiteral("PASSENGER")));
    }

    // A report drawn for Letter printed on A4 keeps its margins, fills the
    // width and takes the longer page for rows.
    void anotherPaperFitsTheLayout()
    {
        // The same 30 rows are printed first as designed on Letter, then on A4. AsDesigned is set
        // back afterwards so that any later run with this engine prints on the report's own paper
        // again.
        auto list = engine(kListProject, QStringLiteral("paper.rav"));
        list->SetData(QStringLiteral("Rows"), rows(30));
        const QString letter = pdf(*list, QStringLiteral("List"), QStringLiteral("letter.pdf"));
        list->SetPaper(Paper::A4);
        const QString a4 = pdf(*list, QStringLiteral("List"), QStringLiteral("a4.pdf"));
        list->SetPaper(Paper::AsDesigned);
        // pdfinfo reports Letter as 612 x 792 pt and names A4 pages "(A4)".
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {letter}).contains(QStringLiteral("612 x 792")));
        QVERIFY(runTool(QStringLiteral("pdfinfo"), {a4}).contains(QStringLiteral("(A4)")));
        const std::vector<PdfPage> pages = pdfWords(a4);
        for (const PdfPage& page : pages)
            for (const auto& word : page.words)
                QVERIFY2(word.box.left() >= 10 / 25.4 * 72 - 1 && word.box.right() <= page.size.width() - 10 / 25.4 * 72 + 1,
                         qPrintable(word.text));
        // 22 rows a page on Letter; A4 is longer for the same width.
        const QStringList rowsOnA4 = pdfPages(a4).value(0).split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("Row \\d+")));
        // A4 is 297 mm tall against Letter's 279.4 mm, so its first page must hold more than
        // Letter's 22 rows.
        QVERIFY2(rowsOnA4.size() > 22, qPrintable(QString::number(rowsOnA4.size())));
    }

    // The band after the rows prints under the last row only when what
    // follows goes on to another page.
    void rowsEndWhenTheSummaryMovesOn()
    {
        // No header or footer: rows, then an 8 mm rowsend band, then a 60 mm summary, within 259.4
        // mm of Letter.
        auto list = engine(R"(report Ends
page Page1 size=Letter margins=10
band detail data=Rows height=10
text Cell x=0 y=0 w=100 h=10 text="Row {Number}"
band rowsend height=8
text EndMark x=0 y=0 w=100 h=8 text="END OF ROWS"
band summary height=60
text Sign x=0 y=0 w=100 h=10 text="SIGNATURE"
)",
                            QStringLiteral("ends.rav"));
        // 259.4 mm: 20 rows leave 59.4 mm (the summary moves on), 19 leave 69.4 mm.
        for (const auto& [count, marked] : {std::pair{19, false}, std::pair{20, true}, std::pair{5, false}}) {
            // 19 rows: the summary stays on page one and no mark prints. 20 rows: the summary
            // moves on, so the mark ends page one. 5 rows: the pair is checked again with plenty
            // of room.
            list->SetData(QStringLiteral("Rows"), rows(count));
            const QStringList pages = pdfPages(pdf(*list, QStringLiteral("Ends"), QStringLiteral("ends.pdf")));
            // A second page appears only when the summary moves on to it.
            QCOMPARE(pages.size(), marked ? 2 : 1);
            QCOMPARE(pages.value(0).contains(QStringLiteral("END OF ROWS")), marked);
            QVERIFY(pages.constLast().contains(QStringLiteral("SIGNATURE")));
            // When the mark prints, it is only under the last row on page one, never repeated on
            // the summary's page.
            QVERIFY(!pages.constLast().contains(QStringLiteral("END OF ROWS")) || !marked);
        }
    }

    // A row that goes on over a page repeats its heading there, and its
    // lines start below it.
    void continuedRowRepeatsItsHeading()
    {
        // The heading has a continued text, and the single row's 90-line body cannot fit one page.
        // The page that continues the row must begin with "FIRST AID (continued)", before its body
        // lines and footer.
        auto sections = engine(
                               "report Sections\n"
                               "page Page1 size=Letter margins=10\n"
                               "band detail data=Rows height=12\n"
                               "text Heading x=0 y=0 w=150 h=6 bold text=\"{Title}\" continued=\"{Title} (continued)\"\n"
                               "memo Body x=0 y=6 w=150 h=6 text=\"{Body}\"\n"
                               "band pagefooter height=6\n"
                               "text Foot x=0 y=0 w=100 h=6 text=\"Page {#Page} of {#Pages}\"\n",
                               QStringLiteral("sections.rav"));
        ReportData data;
        data.columns = QStringList{"Title", "Body"};
        QStringList lines;
        for (int i = 1; i <= 90; ++i)
            lines << QStringLiteral("line%1").arg(i);
        data.rows.push_back(QVariantList{"FIRST AID", lines.join(QLatin1Char('\n'))});
        sections->SetData(QStringLiteral("Rows"), data);
        const std::vector<PdfPage> pages = pdfWords(pdf(*sections, QStringLiteral("Sections"), QStringLiteral("sections.pdf")));
        QVERIFY(pages.size() >= 2);
        const PdfPage& second = pages[1];
        // startsWith ties the repeated heading to the top of the page's text, not just anywhere on
        // it.
        QVERIFY2(second.text().startsWith(QStringLiteral("FIRST AID (continued)")), qPrintable(second.text()));
        double headingBottom = 0, firstLineTop = 1e9;
        for (const auto& word : second.words) {
            if (word.text == QLatin1String("(continued)"))
                headingBottom = word.box.bottom();
            if (word.text.startsWith(QLatin1String("line")))
                firstLineTop = std::min(firstLineTop, word.box.top());
        }
        // The first body line on page two may start no higher than the heading's bottom, with 0.5
        // pt of tolerance.
        QVERIFY(firstLineTop >= headingBottom - 0.5);
        // 10 mm is about 28.35 pt from the top, where the top margin ends.
        QVERIFY(firstLineTop > 10 / 25.4 * 72);   // inside the page, not in its margin
        for (const PdfPage& page : pages)
            QVERIFY2(page.overlaps().isEmpty(), qPrintable(page.overlaps().join(QLatin1Char('\n'))));
    }

    // Three runs on one engine. The defaults come first: Hidden off, Box white, the picture file
    // missing and no bold font. Then every element is changed. Then only the fill and the picture
    // are taken back, and Hidden must stay visible because settings last until changed.
    void runChangesElements()
    {
        auto marks = engine(kMarksProject, QStringLiteral("marks.rav"));
        // The picture's file is missing: the element is simply not printed.
        QString file = pdf(*marks, QStringLiteral("Marks"), QStringLiteral("marks1.pdf"));
        QString text = pdfPages(file).value(0);
        QVERIFY(text.contains(QStringLiteral("PLAIN WORDS")));
        QVERIFY(!text.contains(QStringLiteral("SOMETIMES SHOWN")));
        // {70, 70} is Box's centre and {140, 70} is Pic's. Above 200 means near white, so neither
        // a fill nor a picture was drawn there.
        QVERIFY(greyAt(file, {70, 70}) > 200);
        QVERIFY(greyAt(file, {140, 70}) > 200);
        // pdffonts lists the fonts in the PDF. No element of this project is bold yet, so the bold
        // face must be absent.
        QVERIFY(!runTool(QStringLiteral("pdffonts"), {file}).contains(QStringLiteral("DejaVuSans-Bold")));

        // Elements are accepted both by their full report.page.element path and by their bare
        // name, as the next call shows.
        marks->SetElementVisible(QStringLiteral("Marks.Page1.Hidden"), true);
        marks->SetElementVisible(QStringLiteral("Plain"), false);
        marks->SetElementFill(QStringLiteral("Box"), Fill::Black);
        marks->SetElementBold(QStringLiteral("Hidden"), true);
        // 200 × 100 has the same 2:1 proportions as Pic's 40 × 20 mm box, so the centre probe
        // lands on black however the picture is scaled.
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QString png = m_dir.filePath(QStringLiteral("black.png"));
        QVERIFY(picture.save(png));
        // LoadPicture reports true once the file has been read.
        QVERIFY(marks->LoadPicture(QStringLiteral("Pic"), png));
        file = pdf(*marks, QStringLiteral("Marks"), QStringLiteral("marks2.pdf"));
        text = pdfPages(file).value(0);
        QVERIFY(!text.contains(QStringLiteral("PLAIN WORDS")));
        QVERIFY(text.contains(QStringLiteral("SOMETIMES SHOWN")));
        QVERIFY(greyAt(file, {70, 70}) < 50);
        QVERIFY(greyAt(file, {140, 70}) < 50);
        // Setting Hidden bold must bring the bold face into the PDF.
        QVERIFY(runTool(QStringLiteral("pdffonts"), {file}).contains(QStringLiteral("DejaVuSans-Bold")));

        // Settings stay until changed; white takes the fill back, a missing file hides the picture.
        marks->SetElementFill(QStringLiteral("Marks.Page1.Box"), Fill::White);
        // A path that does not exist makes LoadPicture report false. The checks below expect the
        // earlier black picture to be dropped rather than kept.
        QVERIFY(!marks->LoadPicture(QStringLiteral("Pic"), m_dir.filePath(QStringLiteral("gone.png"))));
        file = pdf(*marks, QStringLiteral("Marks"), QStringLiteral("marks3.pdf"));
        text = pdfPages(file).value(0);
        QVERIFY(text.contains(QStringLiteral("SOMETIMES SHOWN")));
        QVERIFY(greyAt(file, {70, 70}) > 200);
        QVERIFY(greyAt(file, {140, 70}) > 200);
    }

    // missing.png is written beside the project before it is loaded, so the project's relative
    // file name finds it with no LoadPicture call. It is removed at the end so later slots that
    // use kMarksProject start without it.
    void pictureBesideTheProjectIsFound()
    {
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("missing.png"))));
        auto marks = engine(kMarksProject, QStringLiteral("marks-pic.rav"));
        const QString file = pdf(*marks, QStringLiteral("Marks"), QStringLiteral("marks4.pdf"));
        QVERIFY(greyAt(file, {140, 70}) < 50);
        QFile::remove(m_dir.filePath(QStringLiteral("missing.png")));
    }

    // The SVG is a 200 × 100 black rectangle, so the check below expects SVG files to be drawn,
    // filling Pic's centre like a bitmap would.
    void svgPictureIsDrawn()
    {
        const QString svg = m_dir.filePath(QStringLiteral("logo.svg"));
        QFile out(svg);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='200' height='100' fill='black'/></svg>");
        out.close();
        auto marks = engine(kMarksProject, QStringLiteral("marks-svg.rav"));
        QVERIFY(marks->LoadPicture(QStringLiteral("Marks.Page1.Pic"), svg));
        const QString file = pdf(*marks, QStringLiteral("Marks"), QStringLiteral("marks5.pdf"));
        QVERIFY(greyAt(file, {140, 70}) < 50);
    }

    // Run blocks in the preview dialog's modal loop. The timer fires inside that loop after 300
    // ms, reads the dialog's title, size, position, zoom and page count, and then rejects it. If
    // no modal dialog is active by then, nothing is recorded and the comparisons fail.
    void previewOpensAtNinetyPercentOnTheScreen()
    {
        auto list = engine(kListProject);
        list->SetData(QStringLiteral("Rows"), rows(30));
        list->SetTitle(QStringLiteral("Goods list 7"));
        list->SetDestination(Destination::Preview);
        QString title;
        QSize size;
        QPoint position;
        double zoom = 0;
        int pages = 0;
        QTimer::singleShot(300, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            size = dialog->size();
            position = dialog->pos();
            if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) {
                zoom = preview->zoomFactor();
                pages = preview->pageCount();
            }
            dialog->reject();
        });
        // Closed without printing: the run goes on with its next document.
        QVERIFY(list->Run(QStringLiteral("List")));
        QCOMPARE(title, QStringLiteral("Goods list 7"));
        // 810 x 1100 at 10,10 as far as the screen has room, never past its edge.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(size.width(), std::min(810, screen.width() - 8));
        QCOMPARE(size.height(), std::min(1100, screen.height() - 36));
        // The 8 and 36 pixels are the allowance this test makes for the window frame. The dialog
        // plus that allowance must lie within the screen's available area.
        QVERIFY2(screen.contains(QRect(position, size + QSize(8, 36))), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(position.x()).arg(position.y()).arg(size.width()).arg(size.height())));
        QCOMPARE(zoom, 0.9);
        // 30 rows are 22 + 8, so the preview holds the same 2 pages the PDF would.
        QCOMPARE(pages, 2);
    }

    void unknownPrinterIsNamed()
    {
        // This program runs with windows; only the missing printer is checked here.
        auto list = engine(kListProject);
        list->SetData(QStringLiteral("Rows"), rows(1));
        // The name is meant to match no installed printer, so the run has to fail before printing
        // anything.
        list->SetPrinterName(QStringLiteral("No Such Printer 42"));
        list->SetDestination(Destination::Printer);
        try {
            list->Run(QStringLiteral("List"));
            QFAIL("printed on a printer that does not exist");
        } catch (const Error& error) {
            // The error text must name the printer that was asked for.
            QVERIFY2(error.message().contains(QStringLiteral("No Such Printer 42")), qPrintable(error.message()));
        }
    }
};

// The class is declared in this source file with Q_OBJECT, so its moc output is included right
// after.
VANTREL_TEST(TestReportEngine)
#include "tst_report_engine.moc"
