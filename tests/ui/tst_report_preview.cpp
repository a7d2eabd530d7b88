// The print preview names the document it shows: every report of the shipped
// project has a title of its own, and the preview of a run's second document
// (an emergency response form after the declaration) is captioned with that
// document's title, not with the run's.

#include "output/painting_report_engine.h"
#include "output/report_parser.h"
#include "ui/printing/report_preview.h"
#include "test_paths.h"
#include "test_registry.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>

using namespace vantrel;
using namespace vantrel::output;

namespace {

// A declaration and an emergency response form, titled as the shipped ones are.
const char* kPreviewedDocuments =
    "report Declaration title=\"Shipper's Declaration for Dangerous Goods[ - Air Waybill {@Waybill}]\"\n"
    "page Page1 size=Letter margins=10\n"
    "band title height=20\n"
    "text Head x=0 y=0 w=100 h=8 text=\"DECLARATION {@Waybill}\"\n"
    "report ERF title=\"Emergency Response Information - {@PSNTitle}[ - ERG Guide {@Guide}]\"\n"
    "page Page1 size=Letter margins=10\n"
    "band title height=20\n"
    "text Head x=0 y=0 w=100 h=8 text=\"ERF {@PSNTitle}\"\n";

// The caption of the preview that running `report` opens; the preview is closed at once.
QString captionOfPreview(PaintingReportEngine& engine, const QString& report)
{
    QString caption = QStringLiteral("<no preview>");
    QTimer::singleShot(200, [&] {
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            caption = dialog->windowTitle();
            dialog->reject();
        }
    });
    engine.Run(report);
    return caption;
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every document any mode prints names itself: its title, with the run's
    // parameters, is what its preview and its PDF file are called.
    void everyShippedDocumentHasItsOwnTitle_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::newRow("air declaration") << "ShipDecIATA" << "Shipper's Declaration for Dangerous Goods - Air Waybill 123-45678901";
        QTest::newRow("emergency response form") << "ERF" << "Emergency Response Information - UN1090 Acetone - ERG Guide 127";
        QTest::newRow("TSCA certification") << "ToxicSubstanceControl" << "TSCA Certification - Air Waybill 123-45678901";
        QTest::newRow("road bill of lading") << "ShipDecCFR" << "Bill of Lading for Hazardous Materials - BOL-7";
        QTest::newRow("ocean form") << "ShipDecIMO" << "Multimodal Dangerous Goods Form - Booking BK-7";
    }
    void everyShippedDocumentHasItsOwnTitle()
    {
        QFETCH(QString, report);
        QFETCH(QString, title);
        const ReportProject project = LoadReportProject(test::sourcePath(QStringLiteral("data/reports/ShipDec.rav")));
        const ReportDef* def = project.findReport(report);
        QVERIFY(def);
        QVERIFY2(def->title.has_value(), qPrintable(report));
        const std::map<QString, QString> parameters{
            {QStringLiteral("Waybill"), QStringLiteral("123-45678901")}, {QStringLiteral("AWB"), QStringLiteral("123-45678901")},
            {QStringLiteral("PSNTitle"), QStringLiteral("UN1090 Acetone")}, {QStringLiteral("Guide"), QStringLiteral("127")},
            {QStringLiteral("BillOfLadingNo"), QStringLiteral("BOL-7")}, {QStringLiteral("BookingNo"), QStringLiteral("BK-7")}};
        QCOMPARE(def->title->Expand([&](FieldKind, const QString& name) {
                     const auto value = parameters.find(name);
                     return value == parameters.end() ? QString() : value->second;
                 }),
                 title);
        // No report of the project is left without a title.
        for (const ReportDef& each : project.reports)
            QVERIFY2(each.title.has_value(), qPrintable(each.name));
    }

    // A run's title is the first document's (the air run's "IATA Shipper's
    // Declaration"); the preview of each document is captioned with its own.
    void previewIsCaptionedWithTheDocumentItShows()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("two.rav"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(kPreviewedDocuments);
        out.close();
        PaintingReportEngine engine(LoadReportProject(file), &ui::PreviewReport);
        engine.SetTitle(QStringLiteral("IATA Shipper's Declaration"));
        engine.SetDestination(Destination::Preview);
        engine.SetParameter(QStringLiteral("Waybill"), QStringLiteral("123-45678901"));
        QCOMPARE(captionOfPreview(engine, QStringLiteral("Declaration")),
                 QStringLiteral("Shipper's Declaration for Dangerous Goods - Air Waybill 123-45678901"));
        engine.SetParameter(QStringLiteral("PSNTitle"), QStringLiteral("UN1090 Acetone"));
        engine.SetParameter(QStringLiteral("Guide"), QStringLiteral("127"));
        QCOMPARE(captionOfPreview(engine, QStringLiteral("ERF")),
                 QStringLiteral("Emergency Response Information - UN1090 Acetone - ERG Guide 127"));
    }
};

VANTREL_TEST(TestReportPreview)
#include "tst_report_preview.moc"
