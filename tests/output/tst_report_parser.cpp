// Reading report project files: what a bad line is told with its line
// number, and the shipped project with its three reports.

#include "output/report_parser.h"
#include "core/base/errors.h"
#include "test_registry.h"
#include "test_paths.h"

#include <QFile>
#include <QTest>

using namespace vantrel;
using namespace vantrel::output;

namespace {

const char* kHead = "report R\npage P size=A4 margins=10\nband detail data=D height=10\n";

} // namespace

// Qt Test runs each private slot as a test function; a slot with a matching _data slot runs once
// for each row that slot adds.
class TestReportParser : public QObject {
    Q_OBJECT

private slots:
    // Each row is one faulty project text, the line number its error must name and a fragment the
    // error message must contain; badLinesNameTheirLine checks both.
    void badLinesNameTheirLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        const QString head = QString::fromLatin1(kHead);
        // The unknown keyword is quoted back in the message, so the fragment includes the quotes.
        QTest::newRow("unknown keyword") << head + "txt A x=0 y=0 w=1 h=1\n" << 4 << "keyword \"txt\"";
        QTest::newRow("unclosed quote") << head + "text A x=0 y=0 w=1 h=1 text=\"abc\n" << 4 << "not closed";
        // All four of x, y, w and h are required; dropping h= is reported on the element's own
        // line.
        QTest::newRow("missing position") << head + "text A x=0 y=0 w=1 text=\"a\"\n" << 4 << "h= is missing";
        QTest::newRow("not a number") << head + "rect A x=zero y=0 w=1 h=1\n" << 4 << "x=zero is not";
        QTest::newRow("unknown attribute") << head + "rect A x=0 y=0 w=1 h=1 colour=red\n" << 4 << "does not know colour";
        QTest::newRow("bad colour") << head + "hatch A x=0 y=0 w=1 h=1 color=reddish\n" << 4 << "not a colour";
        QTest::newRow("bad fill") << head + "rect A x=0 y=0 w=1 h=1 fill=grey\n" << 4 << "fill \"grey\"";
        QTest::newRow("duplicate element") << head + "text A x=0 y=0 w=1 h=1\n\nrect A x=0 y=0 w=1 h=1\n" << 6 << "named A already";
        QTest::newRow("unclosed field") << head + "text A x=0 y=0 w=1 h=1 text=\"{PSN\"\n" << 4 << "not closed with }";
        QTest::newRow("unclosed segment") << head + "text A x=0 y=0 w=1 h=1 text=\"{A}[ ({B})\"\n" << 4 << "not closed with ]";
        QTest::newRow("nested segment") << head + "text A x=0 y=0 w=1 h=1 text=\"[a[{B}]]x\"\n" << 4 << "cannot be nested";
        QTest::newRow("page variable") << head + "text A x=0 y=0 w=1 h=1 text=\"{#Sheet}\"\n" << 4 << "unknown page variable";
        QTest::newRow("page number in a memo") << head + "memo A x=0 y=0 w=1 h=1 text=\"{#Page}\"\n" << 4 << "not by a memo";
        QTest::newRow("detail without data") << "report R\npage P\nband detail height=5\n" << 3 << "needs data=";
        QTest::newRow("band before page") << "report R\nband title height=5\n" << 2 << "before the page line";
        QTest::newRow("element before band") << "report R\npage P\ntext A x=0 y=0 w=1 h=1\n" << 3 << "before any band";
        // A 300 mm band cannot fit a Letter page with 10 mm margins, so the band line itself is
        // rejected.
        QTest::newRow("band too tall") << "report R\npage P size=Letter margins=10\nband title height=300\n" << 3 << "taller than";
        QTest::newRow("unknown band kind") << "report R\npage P\nband footer height=5\n" << 3 << "band kind \"footer\"";
        QTest::newRow("bad page size") << "report R\npage P size=A5\n" << 2 << "size \"A5\"";
        QTest::newRow("bad margins") << "report R\npage P margins=1,2\n" << 2 << "margins=1,2";
        QTest::newRow("two pages") << "report R\npage P\npage Q\n" << 3 << "has a page already";
        QTest::newRow("duplicate report") << "report R\npage P\nreport R\n" << 3 << "described twice";
        // A line starting with + continues the text of the element above it; directly after a band
        // line there is no such text.
        QTest::newRow("continuation without text") << head + "+ \"more\"\n" << 4 << "continues the text";
        QTest::newRow("continuation breaks template") << head + "text A x=0 y=0 w=1 h=1 text=\"{A}\"\n+ \"[x\"\n" << 5 << "not closed with ]";
        // A {column} field needs a data set; a title band has none, unlike the detail band of
        // kHead.
        QTest::newRow("column without data set") << "report R\npage P\nband title height=5\ntext A x=0 y=0 w=1 h=1 text=\"{PSN}\"\n" << 4 << "no data set";
        QTest::newRow("report without page") << "report R\n" << 1 << "has no page line";
        QTest::newRow("empty file") << "# nothing\n" << 1 << "describes no report";
        QTest::newRow("rows end without rows") << "report R\npage P\nband title height=5\nband rowsend height=5\n" << 4 << "follows the detail band";
        QTest::newRow("continued outside rows") << "report R\npage P\nband title height=5\ntext A x=0 y=0 w=1 h=1 continued=\"x\"\n" << 4 << "continued= belongs";
        QTest::newRow("continued memo") << head + "memo A x=0 y=0 w=1 h=1 continued=\"x\"\n" << 4 << "continued= belongs";
        // A report's title may hold parameters only; a {field} there is refused on the report
        // line.
        QTest::newRow("title with a column") << "report R title=\"{Waybill}\"\npage P\n" << 1 << "parameters only";
        QTest::newRow("bad escape") << head + "text A x=0 y=0 w=1 h=1 text=\"a\\tb\"\n" << 4 << "unknown escape";
        // Damaged files: sizes that are no numbers, files cut short, absurd counts.
        QTest::newRow("font size nan") << head + "text A x=0 y=0 w=1 h=1 size=nan\n" << 4 << "size=nan is not";
        // Each of nan, inf and -nan is refused as not a number, and the message quotes the
        // attribute together with its value.
        QTest::newRow("band height nan") << "report R\npage P\nband title height=nan\n" << 3 << "height=nan is not";
        QTest::newRow("position inf") << head + "rect A x=inf y=0 w=1 h=1\n" << 4 << "x=inf is not";
        QTest::newRow("width -nan") << head + "line A x1=0 y1=0 x2=1 y2=1 width=-nan\n" << 4 << "width=-nan is not";
        QTest::newRow("margins nan") << "report R\npage P margins=nan\n" << 2 << "margins=nan";
        // 1e300 reads as a number but exceeds the 1000 mm limit on lengths.
        QTest::newRow("absurd length") << head + "rect A x=0 y=0 w=1e300 h=1\n" << 4 << "more than 1000 mm";
        QTest::newRow("cut short after a band line") << head << 3 << "cut short";
        QTest::newRow("cut short after the page line") << "report R\npage P\n" << 1 << "has no band";
        QTest::newRow("a report without bands before another")
            << "report R\npage P\n" + QString(head).replace("report R", "report S") + "text A x=0 y=0 w=1 h=1\n" << 1
            << "report R has no band";
        QString elements = head;
        for (int i = 0; i <= 2000; ++i)
            elements += QStringLiteral("rect E%1 x=0 y=0 w=1 h=1\n").arg(i);
        QTest::newRow("absurd element count") << elements << 2004 << "more than 2000 elements";
        QString bands = "report R\npage P\n";
        for (int i = 0; i <= 100; ++i)
            bands += QStringLiteral("band title height=1\ntext T%1 x=0 y=0 w=1 h=1\n").arg(i);
        QTest::newRow("absurd band count") << bands << 203 << "more than 100 bands";
    }

    void badLinesNameTheirLine()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, message);
        try {
            // The file path only labels messages; the last argument is the folder that relative
            // picture paths are resolved against, as readsAnElementLine shows.
            ParseReportProject(text, QStringLiteral("/reports/Test.rav"), QStringLiteral("/reports"));
            // Reached only when ParseReportProject returns instead of throwing.
            QFAIL("the text was accepted");
        } catch (const Error& error) {
            const QString expected = QStringLiteral("/reports/Test.rav, line %1: ").arg(line);
            QVERIFY2(error.message().startsWith(expected), qPrintable(error.message()));
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
    }

    void readsAnElementLine()
    {
        // The # line is a comment, the escaped \" pairs put literal quotes into the memo text, and
        // the + line continues that text.
        const ReportProject project = ParseReportProject(
            QString::fromLatin1(kHead) +
                "# a comment\n"
                "memo M x=1.5 y=2 w=30 h=4 size=9 bold align=right text=\"{PSN}[ ({Tech})] \\\"x\\\"\"\n"
                "+ \" and more\"\n"
                "picture Logo x=0 y=0 w=10 h=10 file=\"pics/logo.png\"\n"
                "rect Box x=0 y=0 w=10 h=10 border=0 fill=black stretch hidden\n",
            QStringLiteral("/reports/Test.rav"), QStringLiteral("/reports"));
        // The report is declared as R but looked up as r, so the test expects the lookup to ignore
        // case.
        const ReportDef* report = project.findReport(QStringLiteral("r"));
        QVERIFY(report);
        QCOMPARE(report->page.size, QPageSize::A4);
        // A single margins value applies to all four sides.
        QCOMPARE(report->page.margins, QMarginsF(10, 10, 10, 10));
        const ElementDef* memo = report->findElement(QStringLiteral("M"));
        QVERIFY(memo);
        QCOMPARE(memo->kind, ElementKind::Memo);
        QCOMPARE(memo->box, QRectF(1.5, 2, 30, 4));
        QCOMPARE(memo->fontSize, 9.0);
        QVERIFY(memo->bold);
        // align=right sets only the horizontal part; the vertical part comes out as top.
        QCOMPARE(memo->align, Qt::AlignRight | Qt::AlignTop);
        // Columns lists the {field} names in order, PSN outside and Tech inside the [ ] segment.
        QCOMPARE(memo->text.Columns(), (QStringList{"PSN", "Tech"}));
        QCOMPARE(memo->line, 5);
        // pics/logo.png is joined to the base folder /reports.
        QCOMPARE(report->findElement(QStringLiteral("Logo"))->pictureFile, QStringLiteral("/reports/pics/logo.png"));
        const ElementDef* box = report->findElement(QStringLiteral("Box"));
        QCOMPARE(box->fill, RectFill::Black);
        QCOMPARE(box->border, 0.0);
        // stretch and hidden are bare words that set their flags without a value.
        QVERIFY(box->stretch);
        QVERIFY(box->hidden);
    }

    void missingFileIsNamed()
    {
        try {
            // The file does not exist; the error message must name its full path.
            LoadReportProject(QStringLiteral("/nonexistent/ShipDec.rav"));
            QFAIL("no error");
        } catch (const Error& error) {
            QVERIFY(error.message().contains(QStringLiteral("/nonexistent/ShipDec.rav")));
        }
    }

    void documentedExampleParses()
    {
        // The format documentation in the source tree must hold an example that parses as it
        // stands.
        QFile doc(test::sourcePath(QStringLiteral("docs/report-format.md")));
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(doc.readAll());
        // Takes everything after the "## Example" heading up to the next "## " heading.
        const QString example = text.section(QStringLiteral("## Example\n"), 1).section(QStringLiteral("\n## "), 0, 0);
        QStringList lines;
        // Only indented code lines, with their four leading spaces cut off, and blank lines are
        // kept, so the prose around the example is dropped while the breaks between blocks stay.
        for (const QString& line : example.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("    ")) || line.isEmpty())
                lines << line.mid(4);
        const ReportProject project = ParseReportProject(lines.join(QLatin1Char('\n')), QStringLiteral("/x/Example.rav"), QStringLiteral("/x"));
        const ReportDef* report = project.findReport(QStringLiteral("PackingList"));
        QVERIFY(report);
        // The documented PackingList report must come out with four bands.
        QCOMPARE(report->bands.size(), size_t(4));
        QVERIFY(report->findElement(QStringLiteral("Note")));
    }

    void shippedProjectHasTheThreeReports()
    {
        // Loads the project file the application ships, straight from the source tree.
        const ReportProject project = LoadReportProject(test::sourcePath(QStringLiteral("data/reports/ShipDec.rav")));
        for (const char* name : {"ShipDecIATA", "ERF", "ToxicSubstanceControl"})
            QVERIFY2(project.findReport(QString::fromLatin1(name)), name);
        const ReportDef* iata = project.findReport(QStringLiteral("ShipDecIATA"));
        QCOMPARE(iata->page.name, QStringLiteral("Page1"));
        QCOMPARE(iata->page.size, QPageSize::Letter);
        for (const char* name : {"PaxCao", "CaoOnly", "PaxCaoRect", "CaoOnlyRect", "NonRadio", "Radio", "NonRadioRect", "RadioRect",
                                 "Signature", "Logo", "BookCopy", "RefCopy", "HatchLeft", "HatchRight"})
            QVERIFY2(iata->findElement(QString::fromLatin1(name)), name);
        // The strike-out boxes lie over their words: painted after them.
        const auto indexOf = [&](const char* name) {
            // Counts elements band by band in file order, which the comment above takes as
            // painting order; a name not found gives -1.
            int i = 0;
            for (const BandDef& band : iata->bands)
                for (const ElementDef& element : band.elements) {
                    if (element.name == QLatin1String(name))
                        return i;
                    ++i;
                }
            return -1;
        };
        // A greater index means the rect comes later and so is painted over the word it strikes
        // out.
        QVERIFY(indexOf("PaxCaoRect") > indexOf("PaxCao"));
        QVERIFY(indexOf("CaoOnlyRect") > indexOf("CaoOnly"));
        QVERIFY(indexOf("NonRadioRect") > indexOf("NonRadio"));
        QVERIFY(indexOf("RadioRect") > indexOf("Radio"));
    }
};

VANTREL_TEST(TestReportParser)
#include "tst_report_parser.moc"
