// Values in boxes that do not grow: set smaller down to 6 pt, named by the
// engine's check when even that is not enough; letters of every script, and
// characters no font has named; units and codes that never part at a line end.

#include "output/painting_report_engine.h"
#include "output/report_parser.h"
#include "output/text_measurer.h"
#include "pdf_word_boxes.h"
#include "test_registry.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::output;
using namespace vantrel::printing;
using namespace vantrel::test;

namespace {

// A one-line box of 60 mm at 10 pt beside a frame line, and a memo.
const char* kBoxProject = R"(report Boxes
page Page1 size=Letter margins=10
band title height=60
rect Frame x=0 y=0 w=61 h=7
text Carrier x=0 y=0 w=61 h=7 size=10 text="{@Carrier}"
rect Beside x=61 y=0 w=60 h=7
text Label x=62 y=0 w=58 h=7 size=10 text="Booking"
memo Remarks x=0 y=20 w=120 h=5 size=8 text="{@Remarks}"
)";

} // namespace

class TestReportFit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<PaintingReportEngine> engine(const QString& carrier, const QString& remarks = {})
    {
        auto e = std::make_unique<PaintingReportEngine>(ParseReportProject(QString::fromUtf8(kBoxProject), QStringLiteral("boxes.rav"), m_dir.path()));
        e->SetParameter(QStringLiteral("Carrier"), carrier);
        e->SetParameter(QStringLiteral("Remarks"), remarks);
        return e;
    }

    QString print(PaintingReportEngine& e, const QString& name)
    {
        const QString file = m_dir.filePath(name + QStringLiteral(".pdf"));
        e.SetDestination(Destination::Pdf, file);
        e.Run(QStringLiteral("Boxes"));
        return file;
    }

    // The height in points of the words of the text layer that make up the value.
    static double letterHeight(const QString& pdf, const QString& word)
    {
        for (const PrintedWord& printed : readPrintedPages(pdf).at(0).words)
            if (printed.text == word)
                return printed.box.height();
        return 0;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A value that fits keeps its size; a longer one is set smaller and
    // stays whole in its box; one too long even at 6 pt is named by the check.
    void aFixedBoxShrinksItsValue_data()
    {
        QTest::addColumn<QString>("carrier");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<bool>("fits");
        QTest::newRow("fits") << "Prairie Freight" << false << true;
        QTest::newRow("49 characters: smaller")
            << "Prairie Freight & Cartage Transcontinental Ltée" << true << true;
        QTest::newRow("two lines at 6 pt") << "Prairie Freight & Cartage Transcontinental Ltée, Division Marchandises Dangereuses Québec"
                                           << true << true;
        QTest::newRow("too long even at 6 pt")
            << QStringLiteral("Prairie Freight & Cartage Transcontinental Ltée, Division Marchandises Dangereuses ").repeated(3) << true
            << false;
    }

    void aFixedBoxShrinksItsValue()
    {
        QFETCH(QString, carrier);
        QFETCH(bool, smaller);
        QFETCH(bool, fits);
        auto e = engine(carrier);
        const QStringList problems = e->CheckPrint(QStringLiteral("Boxes"));
        const QString pdf = print(*e, QString::fromLatin1(QTest::currentDataTag()).left(8));
        const double size = letterHeight(pdf, QStringLiteral("Prairie"));
        const double labelSize = letterHeight(pdf, QStringLiteral("Booking"));
        QVERIFY(size > 0 && labelSize > 0);
        QCOMPARE(size < labelSize - 0.1, smaller);
        // Never below 6 pt (a 10 pt word box is about 11.6 pt tall).
        QVERIFY2(size >= 6 * 1.16 - 0.05, qPrintable(QString::number(size)));
        if (fits) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            const QStringList findings = wordBoxFindings(pdf, {carrier, QStringLiteral("Booking")});
            QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(problems.size(), 1);
            QVERIFY2(problems[0].startsWith(QStringLiteral("Carrier: \"Prairie Freight")), qPrintable(problems[0]));
            QVERIFY2(problems[0].endsWith(QStringLiteral("does not fit its box, even in 6 pt letters.")), qPrintable(problems[0]));
            // What is printed stays in its box: the frame beside is not overprinted.
            for (const QString& finding : wordBoxFindings(pdf))
                QVERIFY2(!finding.contains(QStringLiteral("overlap")) && !finding.contains(QStringLiteral("ruled line")), qPrintable(finding));
        }
    }

    // Japanese breaks between its letters: a long name fits two smaller
    // lines of the one-line box, and nothing is reported.
    void japaneseWrapsBetweenItsLetters()
    {
        if (ReportFallbackFamilies().isEmpty())
            QSKIP("no CJK font is installed (package fonts-noto-cjk)");
        const QString carrier = QStringLiteral("東京都港区芝浦三丁目4番1号芝浦ビル12階株式会社東京化学工業運輸部");
        auto e = engine(carrier);
        const QStringList problems = e->CheckPrint(QStringLiteral("Boxes"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        const QStringList findings = wordBoxFindings(print(*e, QStringLiteral("japanese-box")), {carrier, QStringLiteral("Booking")});
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }

    // Japanese, Chinese and Korean print in the fallback font and read back
    // from the text; a character no installed font has is named by the check.
    void everyScriptPrintsAndTheRestIsNamed_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("missing");   // the check's characters, empty: none
        QTest::newRow("Japanese") << QStringLiteral("株式会社東京化学工業 東京都港区芝浦三丁目4番1号") << QString();
        QTest::newRow("Chinese") << QStringLiteral("上海化工有限公司 浦东新区张江路88号") << QString();
        QTest::newRow("Korean") << QStringLiteral("서울화학 주식회사 강남구 테헤란로 152") << QString();
        QTest::newRow("accented and Greek") << QStringLiteral("Société Générale Chimie Évry-Sénart ΑΒΓ Øresund") << QString();
        QTest::newRow("emoji") << QStringLiteral("Handle with care \U0001F4E6 fragile \U0001FAE0") << QStringLiteral("\U0001F4E6\U0001FAE0");
    }

    void everyScriptPrintsAndTheRestIsNamed()
    {
        QFETCH(QString, remarks);
        QFETCH(QString, missing);
        if (ReportFallbackFamilies().isEmpty())
            QSKIP("no CJK font is installed (package fonts-noto-cjk)");
        auto e = engine(QStringLiteral("Prairie Freight"), remarks);
        const QStringList problems = e->CheckPrint(QStringLiteral("Boxes"));
        if (missing.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            const QString pdf = print(*e, QStringLiteral("script-%1").arg(QTest::currentDataTag()));
            const QStringList findings = wordBoxFindings(pdf, {remarks});
            QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(problems,
                     QStringList{QStringLiteral("Remarks: no installed font has the characters %1 (U+1F4E6, U+1FAE0): "
                                                "they would print as empty boxes.").arg(missing)});
        }
    }

    // A number stays with its unit and a code with its parts at every width
    // the line could break at (where each of them fits on a line).
    void unitsAndCodesNeverPart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("whole");
        QTest::newRow("temperature") << "Keep the drums at 5 °C and never above 25 °C during transport"
                                     << QStringList{"5 °C", "25 °C"};
        QTest::newRow("flash point") << "UN1090, Acetone, Class 3, PG II, FP -18 °C, in fibreboard boxes"
                                     << QStringList{"FP -18 °C", "Class 3", "PG II"};
        QTest::newRow("packing group") << "Corrosive liquid, acidic, organic, n.o.s. PG III and Toxic solid PG I"
                                       << QStringList{"PG III", "PG I"};
        QTest::newRow("class with its subsidiary") << "Oxidizing liquid, corrosive, n.o.s. Class 5.1 (8) PG II"
                                                   << QStringList{"Class 5.1 (8)", "PG II"};
        QTest::newRow("quantity") << "4 Fibreboard boxes x 4 L each, total 16 L" << QStringList{"x 4 L", "16 L"};
        QTest::newRow("number sign") << "Bâtiment Ü, Quai de Déchargement Nº 12, Box No. 25 of 30" << QStringList{"Nº 12", "No. 25"};
    }

    void unitsAndCodesNeverPart()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, whole);
        QPdfWriter device(m_dir.filePath(QStringLiteral("measure.pdf")));
        device.setResolution(300);
        const TextMeasurer measurer(&device);
        const QFont font = measurer.Font(8, false);
        bool wrapped = false;
        for (double width = 22; width <= 90; width += 0.5) {
            const QStringList lines = measurer.Wrap(text, font, width);
            wrapped = wrapped || lines.size() > 1;
            const QString joined = lines.join(QLatin1Char('|')).replace(QChar(0x00A0), QLatin1Char(' '));
            for (const QString& part : whole)
                QVERIFY2(joined.contains(part), qPrintable(QStringLiteral("%1 mm: %2").arg(width).arg(joined)));
        }
        QVERIFY(wrapped);
    }
};

VANTREL_TEST(TestReportFit)
#include "tst_report_fit.moc"
