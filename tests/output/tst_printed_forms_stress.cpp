// The air declaration, the emergency response form and the TSCA page of
// data/reports/ShipDec.rav printed with the data that breaks forms: 30 lines,
// the longest names with 60-character technical names, 1,500 characters of
// handling information, 35-character accented names and a Japanese
// consignee. Each PDF is read back word by word: nothing printed over
// anything, no word crossed by a frame line, cut or off the page, and every
// value the clerk typed in the text, letter for letter.

#include "output/painting_report_engine.h"
#include "output/report_parser.h"
#include "pdf_word_boxes.h"
#include "report_samples.h"
#include "test_paths.h"
#include "test_registry.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::output;
using namespace vantrel::printing;
using namespace vantrel::test;

namespace {

// 35 characters, accents on nearly every word.
const QString kAccentedShipper = QStringLiteral("Société Générale Chimie Évry-Sénart");
const QString kAccentedStreet = QStringLiteral("Zone Industrielle Nord, Bâtiment Ü");
// Its lines are split by \n alone, while the shipper's use \r\n.
const QString kJapaneseConsignee = QStringLiteral("株式会社東京化学工業\n東京都港区芝浦三丁目4番1号\n108-0023 東京都\n日本");

// The longest shipping names of the air list, each with a technical name of 60 characters.
const QStringList kLongNames = {
    QStringLiteral("Organophosphorus pesticide, liquid, toxic, flammable, flash point not less than 23 °C"),
    QStringLiteral("Chlorosilanes, water-reactive, flammable, corrosive, n.o.s."),
    QStringLiteral("Toxic by inhalation liquid, water-reactive, flammable, n.o.s. with an LC50 lower than or equal to 200 ml/m3"),
};
// The text is 66 characters long, so the cut ends it at "…dimethyl sulf" and drops the closing
// parenthesis.
const QString kTechnicalName = QStringLiteral("(2-ethylhexyl 2-cyano-3,3-diphenylacrylate and dimethyl sulfoxide)").left(60);

ReportData stressDeclaration(int lines, const QString& handling)
{
    std::vector<GoodsLine> goods = sampleGoods(lines);
    for (size_t i = 0; i < goods.size(); ++i) {
        if (i % 3 == 0) {
            goods[i].psn = kLongNames[(i / 3) % kLongNames.size()];
            goods[i].technicalName = kTechnicalName;
            goods[i].subrisk = QStringLiteral("6.1, 8");
        }
    }
    ReportData data = shipDecData(goods);
    // Columns are found by name, so these overrides do not depend on where shipDecData puts them.
    auto column = [&](const char* name) { return int(data.columns.indexOf(QString::fromLatin1(name))); };
    for (QVariantList& row : data.rows) {
        // The shipper spans four lines, each line ending in \r\n.
        row[column("Shipper")] = kAccentedShipper + QStringLiteral("\r\n") + kAccentedStreet + QStringLiteral("\r\n91080 Évry-Courcouronnes\r\nFrance");
        row[column("Consignee")] = kJapaneseConsignee;
        row[column("AddHandlingInfo")] = handling;
        row[column("RefNumber")] = QStringLiteral("Réf. 2026-ÉVRY-000417-ΑΒΓ");
    }
    return data;
}

// Adds numbered sentences until the joined text reaches the length, then cuts to exactly that
// length and trims. A sentence with a one-digit number is 67 characters, so 120 stops after two
// sentences (135 characters) and is cut to 120, possibly mid-word. The numbers keep the repeats
// distinct.
QString handlingText(int characters)
{
    QStringList words;
    for (int i = 1; words.join(QLatin1Char(' ')).size() < characters; ++i)
        words << QStringLiteral("Keep%1 upright, away from heat; store at 5 °C, PG II, Class 5.1 (8).").arg(i);
    return words.join(QLatin1Char(' ')).left(characters).trimmed();
}

} // namespace

// initTestCase creates one engine and one temporary folder. Every test function sets its data and
// parameters on that same engine, then prints into the folder.
class TestPrintedFormsStress : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PaintingReportEngine> m_engine;

    // Returns an empty path when the engine fails to print, which verifySound's first check then
    // reports.
    QString run(const QString& report, const QString& name)
    {
        const QString file = m_dir.filePath(name);
        m_engine->SetDestination(Destination::Pdf, file);
        if (!m_engine->Run(report))
            return {};
        // VANTREL_REPORT_OUT=folder keeps the PDFs, to look at them.
        const QString keep = QProcessEnvironment::systemEnvironment().value(QStringLiteral("VANTREL_REPORT_OUT"));
        if (!keep.isEmpty()) {
            // The old copy is removed first because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(keep + QLatin1Char('/') + name);
            QFile::copy(file, keep + QLatin1Char('/') + name);
        }
        return file;
    }

    // A failing QVERIFY returns only from this helper, so it is called last in each test function.
    static void verifySound(const QString& file, const QStringList& typed)
    {
        QVERIFY(!file.isEmpty());
        const QStringList findings = wordBoxFindings(file, typed);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Loads the report project from the source tree, so the tests print the forms as they are
        // shipped.
        m_engine = std::make_unique<PaintingReportEngine>(LoadReportProject(test::sourcePath(QStringLiteral("data/reports/ShipDec.rav"))));
    }

    void airDeclaration_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("handling");
        QTest::newRow("one line, short handling") << 1 << 120;
        QTest::newRow("30 lines") << 30 << 300;
        QTest::newRow("1,500 characters of handling information") << 4 << 1500;
        QTest::newRow("30 lines and 1,500 characters") << 30 << 1500;
    }

    void airDeclaration()
    {
        QFETCH(int, lines);
        QFETCH(int, handling);
        const ReportData data = stressDeclaration(lines, handlingText(handling));
        m_engine->SetData(QStringLiteral("ShipDec"), data);
        const QString signatory = QStringLiteral("Françoise Dupont-Lefèvre / Responsable Marchandises Dangereuses");
        const QString place = QStringLiteral("Évry-Courcouronnes 13-Dec-2026");
        const QString disclaimer = QStringLiteral("Contact d'urgence 24 h/24 : ORFILA +33 1 45 42 59 59  \"Prepared in accordance with ICAO/IATA\"");
        m_engine->SetParameter(QStringLiteral("SignatoryAndTitle"), signatory);
        m_engine->SetParameter(QStringLiteral("PlaceAndDate"), place);
        m_engine->SetParameter(QStringLiteral("Disclaimer"), disclaimer);
        m_engine->SetParameter(QStringLiteral("Waybill"), QStringLiteral("020-12345675"));
        // Lines and handling length are both in the name, so each data row writes its own PDF.
        const QString file = run(QStringLiteral("ShipDecIATA"), QStringLiteral("air-stress-%1-%2.pdf").arg(lines).arg(handling));
        const QVariantList& first = data.rows.front();
        auto value = [&](const QVariantList& row, const char* name) {
            return row.at(int(data.columns.indexOf(QString::fromLatin1(name)))).toString();
        };
        // Header values are taken from the first row only, since every row carries the same ones.
        QStringList typed{value(first, "Shipper"), value(first, "Consignee"), value(first, "AddHandlingInfo"),
                          value(first, "RefNumber"), signatory, place, disclaimer};
        for (const QVariantList& row : data.rows) {
            QString name = value(row, "PSN");
            // The name and technical name are expected joined by one blank, as a single value;
            // each goods line adds three values to check.
            if (!value(row, "TechnicalName").isEmpty())
                name += QLatin1Char(' ') + value(row, "TechnicalName");
            typed << name << value(row, "QtyAndPackingType") << value(row, "UN_Number");
        }
        verifySound(file, typed);
    }

    // The check before printing names, on the declaration itself, the box
    // that would lose its value and the characters no font has.
    void theCheckNamesWhatWouldNotPrint()
    {
        ReportData data = stressDeclaration(2, handlingText(200));
        const int consignee = int(data.columns.indexOf(QStringLiteral("Consignee")));
        for (QVariantList& row : data.rows)
            row[consignee] = QStringLiteral("Rhein Labor GmbH \U0001FAE0\nFrankfurt");
        m_engine->SetData(QStringLiteral("ShipDec"), data);
        m_engine->SetParameter(QStringLiteral("SignatoryAndTitle"), QStringLiteral("Jane Doe/DG Manager"));
        // 41 characters repeated eight times make 328, too long for the place-and-date box.
        m_engine->SetParameter(QStringLiteral("PlaceAndDate"), QStringLiteral("Chicago, Warehouse 4, Dock 12 and Gate B ").repeated(8));
        const QStringList problems = m_engine->CheckPrint(QStringLiteral("ShipDecIATA"));
        // Exactly two problems are expected: the missing glyph and the overflowing place and date.
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems.contains(QStringLiteral("Consignee: no installed font has the characters \U0001FAE0 (U+1FAE0): "
                                                  "they would print as empty boxes.")),
                 qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY2(problems.filter(QRegularExpression(QStringLiteral("^PlaceAndDate: \"Chicago, .* does not fit its box, even in 6 pt letters\\.$"))).size() == 1,
                 qPrintable(problems.join(QLatin1Char('\n'))));
        // The signatory fits: a typical declaration has nothing to report.
        m_engine->SetParameter(QStringLiteral("PlaceAndDate"), QStringLiteral("Chicago 13-Dec-2026"));
        // Fresh data puts back a consignee that prints.
        m_engine->SetData(QStringLiteral("ShipDec"), stressDeclaration(2, handlingText(200)));
        QCOMPARE(m_engine->CheckPrint(QStringLiteral("ShipDecIATA")), QStringList());
    }

    // The form of one guide for a line with the longest name and a technical name.
    void emergencyResponseForm()
    {
        const QString title = QStringLiteral("UN3279 ") + kLongNames[0] + QLatin1Char(' ') + kTechnicalName
                              + QStringLiteral(" Class 6.1 (3)  PG I");
        m_engine->SetParameter(QStringLiteral("PSNTitle"), title);
        m_engine->SetParameter(QStringLiteral("DGTitle"), QStringLiteral("GUIDE 131 Flammable Liquids - Toxic"));
        m_engine->SetParameter(QStringLiteral("Guide"), QStringLiteral("131"));
        m_engine->SetParameter(QStringLiteral("TransportDocument"), QStringLiteral("Air Waybill 020-12345675"));
        const QString contact = QStringLiteral("Société Générale Chimie Évry-Sénart +33 1 45 42 59 59 (24 h/24, français/English)");
        m_engine->SetParameter(QStringLiteral("EmergencyContact"), contact);
        ReportData data = erfData(8);
        for (QVariantList& row : data.rows)
            row[4] = ergText(30, row.at(3).toString());
        m_engine->SetData(QStringLiteral("ERF"), data);
        // Of the section bodies, only the last one is checked against the printed words.
        verifySound(run(QStringLiteral("ERF"), QStringLiteral("erf-stress.pdf")), {title, contact, data.rows.back().at(4).toString()});
    }

    void tscaPage_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("address");
        QTest::newRow("accented") << kAccentedShipper
                                  << kAccentedStreet + QStringLiteral(", Entrée B, Quai de Déchargement Nº 12\r\n"
                                                                      "Évry-Courcouronnes  Île-de-France  91080\r\nFrance");
        // Address 1 and 2 of 70 characters each, a long city line: the address grows and moves what is below.
        QTest::newRow("long address") << kAccentedShipper
                                      << QStringLiteral("Zone Industrielle Nord de la Communauté d'Agglomération, Bâtiment Ü, "
                                                        "Entrée B, Quai de Déchargement Nº 12, Allée des Marchandises Dangereuses\r\n"
                                                        "Évry-Courcouronnes Cedex  Île-de-France  91080\r\nFrance");
        QTest::newRow("Japanese consignee") << QStringLiteral("株式会社東京化学工業")
                                            << QStringLiteral("東京都港区芝浦三丁目4番1号, 芝浦ビル12階\r\n港区  東京都  108-0023\r\n日本");
    }

    void tscaPage()
    {
        QFETCH(QString, company);
        QFETCH(QString, address);
        const QString signatory = QStringLiteral("Françoise Dupont-Lefèvre de la Tour");
        const QString title = QStringLiteral("Responsable Marchandises Dangereuses et Réglementation Chimique");
        m_engine->SetParameter(QStringLiteral("AWB"), QStringLiteral("020-12345675"));
        m_engine->SetParameter(QStringLiteral("Date"), QStringLiteral("Dec 13, 2026"));
        m_engine->SetParameter(QStringLiteral("Company"), company);
        m_engine->SetParameter(QStringLiteral("Address"), address);
        m_engine->SetParameter(QStringLiteral("Signatory"), signatory);
        m_engine->SetParameter(QStringLiteral("SignatoryTitle"), title);
        // The first four characters of the data tag ("acce", "long", "Japa") keep the three PDFs
        // apart.
        const QString file = run(QStringLiteral("ToxicSubstanceControl"), QStringLiteral("tsca-%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag()).left(4)));
        verifySound(file, {company, address, signatory, title, QStringLiteral("020-12345675")});
    }
};

VANTREL_TEST(TestPrintedFormsStress)
#include "tst_printed_forms_stress.moc"
