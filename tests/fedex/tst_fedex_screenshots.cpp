// The wizard's pages lay out without overlapping boxes or cut texts
// (widget_fit_check.h; ctest runs this class on a small screen and at a
// scale of 1.5 as well, tst_fedex_sizes); with
// VANTREL_SCREENSHOT_DIR set (under Xvfb) their pictures and that of a
// printed international form with its outline are written there.

#include "fedex_fixture.h"
#include "test_registry.h"
#include "widget_fit_check.h"

#include "core/fedex/fedex_print_run.h"
#include "core/security/permissions.h"
#include "output/fedex/fedex_form_output.h"
#include "ui/fedex/fedex_page.h"
#include "ui/fedex/fedex_wizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;
using fedex::FormType;

namespace {

// Fills a waybill with the same sample values on either form. Commodity lines, currency, broker
// and customs payer are set only on the international form. The closing PostPending stores the
// pending edits, so the caller works on a stored row.
void fill(fedex::FedExWaybill& waybill)
{
    waybill.SetText(QStringLiteral("TotalNoOfPackages"), QStringLiteral("2"));
    waybill.SetText(QStringLiteral("TotalWeight"), QStringLiteral("24"));
    // MetricWeight ticked means the weight of 24 is in kg. The wizard test shows this flag as the
    // kg option button, paired with an lb button.
    waybill.SetFlag(QStringLiteral("MetricWeight"), true);
    waybill.SetText(QStringLiteral("ShipperName"), QStringLiteral("Anne Roy"));
    waybill.SetText(QStringLiteral("ShipperPhone"), QStringLiteral("514-555-0142"));
    waybill.SetText(QStringLiteral("ConsigneeName"), QStringLiteral("Sean Walsh"));
    waybill.SetFlag(QStringLiteral("BillSender"), true);
    waybill.SetText(QStringLiteral("BillFedExAcctNo"), QStringLiteral("1234-5678-9"));
    waybill.SetFlag(QStringLiteral("SH_DryIce"), true);
    waybill.SetText(QStringLiteral("SH_PG9Qty"), QStringLiteral("2"));
    waybill.SetText(QStringLiteral("SH_PG9Weight"), QStringLiteral("4.5"));
    // Only the international form has commodity lines, broker and customs payer. A domestic
    // opening makes no commodity lines (secondOpeningRefreshesPartiesAndKeepsChoices).
    if (waybill.form() == FormType::International) {
        waybill.SetCommodity(1, QStringLiteral("CommodityDesc"), QStringLiteral("Paint, flammable, in 1 L tins"));
        waybill.SetCommodity(1, QStringLiteral("HarmonizedCode"), QStringLiteral("3208.20"));
        waybill.SetCommodity(1, QStringLiteral("CountryOfManufacturer"), QStringLiteral("Canada"));
        waybill.SetCommodity(1, QStringLiteral("ValueForCustoms"), QStringLiteral("240.00"));
        waybill.SetCommodity(2, QStringLiteral("CommodityDesc"), QStringLiteral("Dry ice as refrigerant"));
        waybill.SetCommodity(2, QStringLiteral("ValueForCustoms"), QStringLiteral("15"));
        waybill.SetText(QStringLiteral("CurrencySymbol"), QStringLiteral("CAD"));
        waybill.SetText(QStringLiteral("AuthID"), QStringLiteral("A-77"));
        waybill.SetFlag(QStringLiteral("NoB13A_Required"), true);
        waybill.SetFlag(QStringLiteral("Broker"), true);
        waybill.SetText(QStringLiteral("BrokerName"), QStringLiteral("Liffey Customs Brokers"));
        waybill.SetText(QStringLiteral("BrokerAddress"), QStringLiteral("Dublin / Leinster / Ireland"));
        waybill.SetFlag(QStringLiteral("BillCustomsRecipient"), true);
    }
    // Without this post, the values would stay pending edits of the waybill and would not be in
    // the row.
    waybill.PostPending();
}

} // namespace

// Checks each wizard page with widgetFitFindings on the domestic and international forms, and as a
// Read Only user. With VANTREL_SCREENSHOT_DIR set, it saves a PNG of every page and renders the
// printed international form.
class TestFedExScreenshots : public QObject {
    Q_OBJECT

private slots:
    // The first two rows are the form owner's view. The third row reopens the stored international
    // waybill as a Read Only user, whose wizard must carry a ReadOnlyNote label and lock every
    // input the user may not change.
    void pagesDoNotOverlap_data()
    {
        QTest::addColumn<bool>("domestic");
        QTest::addColumn<bool>("readOnly");   // opened by a Read Only user
        QTest::newRow("domestic") << true << false;
        QTest::newRow("international") << false << false;
        QTest::newRow("international, Read Only") << false << true;
    }
    void pagesDoNotOverlap()
    {
        QFETCH(bool, domestic);
        QFETCH(bool, readOnly);
        // The owner's waybill is started and filled in every row, because the reader's copy only
        // loads the row the owner stored. readerDeclaration is built in every row but loaded only
        // when readOnly is set.
        FedExFixture x;
        auto waybill = x.start(domestic ? FormType::Domestic : FormType::International);
        fill(*waybill);
        // A Read Only user sees the stored waybill and may only print it.
        security::LogonUser reader = x.f.user();
        // The reader is a copy of the fixture's user, with the single permission upReadOnly in
        // place of the user's own.
        reader.Permissions = {security::upReadOnly};
        air::AirDeclaration readerDeclaration(x.customer(), x.f.installation().module().MainDB(), reader, x.prompter(), {});
        std::unique_ptr<fedex::FedExWaybill> readerWaybill;
        if (readOnly) {
            // The reader's waybill is built over the loaded declaration and the fixture's
            // settings. It is given the output layer's measure and then opened. It is not started,
            // since Start throws AccessError for a Read Only user (readOnlyUsersFillNoWaybill in
            // the waybill tests).
            readerDeclaration.LoadDeclaration(x.id(), false);
            readerWaybill = std::make_unique<fedex::FedExWaybill>(readerDeclaration, *x.settings);
            readerWaybill->setMeasure(output::FedExMeasureFactory());
            readerWaybill->Open();
        }
        // readerWaybill is null unless readOnly is set, so the conditional picks the owner's
        // waybill in the other rows.
        ui::FedExWizard wizard(readOnly ? *readerWaybill : *waybill, x.prompter(), *x.settings, {});
        // The note label must exist exactly when the user is Read Only. A stray label in the
        // owner's wizard fails the row as well as a missing one.
        QCOMPARE(wizard.findChild<QLabel*>(QStringLiteral("ReadOnlyNote")) != nullptr, readOnly);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // The wizard must open at no less than 555 x 343 on whatever screen the test runs on.
        QVERIFY(wizard.width() >= 555 && wizard.height() >= 343);
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        // Each page is shown in turn and measured against the whole wizard. qWait(20) processes
        // events for 20 ms, so the page's layout is applied before widgetFitFindings reads its
        // geometry.
        for (int i = 0; i < wizard.pageCount(); ++i) {
            wizard.ShowPage(i);
            QTest::qWait(20);
            QWidget* page = wizard.page(i);
            // Every text whole, no box over another, nothing out of the wizard or the screen.
            QStringList findings = widgetFitFindings(&wizard);
            // The wizard is made for screens of 1024 x 768 and more (tst_fedex_sizes
            // runs it on one); the default offscreen screen is smaller.
            const QSize screen = wizard.screen()->availableGeometry().size();
            // Only findings about the screen edge are dropped, and only below 1024 x 768. For
            // example, a 800 x 600 offscreen screen drops them. Overlapping boxes and cut texts
            // still fail on any screen.
            if (screen.width() < 1024 || screen.height() < 768)
                findings.removeIf([](const QString& finding) { return finding.contains(QLatin1String("out of the screen")); });
            // The failure message names the page by its objectName, then gives each finding on its
            // own line.
            QVERIFY2(findings.isEmpty(), qPrintable(page->objectName() + QStringLiteral(":\n") + findings.join(QLatin1Char('\n'))));
            // These checks run on the page now shown. Every tick box and option button must be
            // disabled, except IncludeTsca.
            if (readOnly) {
                // What the reader may not change takes no input; the print page still prints.
                for (QAbstractButton* box : page->findChildren<QAbstractButton*>())
                    if (qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
                        QVERIFY2(!box->isEnabled() || box->objectName() == QLatin1String("IncludeTsca"), qPrintable(box->objectName()));
                // Line edits whose parent is a spin box or a combo box are those widgets' inner
                // editors and are skipped. LeftMargin and TopMargin are also skipped, as they may
                // still be edited. Every other line edit must be read-only.
                for (QLineEdit* edit : page->findChildren<QLineEdit*>())
                    if (!edit->parentWidget()->inherits("QAbstractSpinBox") && !edit->parentWidget()->inherits("QComboBox")
                        && edit->objectName() != QLatin1String("LeftMargin") && edit->objectName() != QLatin1String("TopMargin"))
                        QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
                // Only a page that has a PrintButton is checked here, and its button must stay
                // enabled for the reader.
                if (auto* print = page->findChild<QPushButton*>(QStringLiteral("PrintButton")))
                    QVERIFY(print->isEnabled());
            }
            // Files are named from the form, the reader suffix, the page number counted from 1 and
            // the page's objectName. For example, the second international page seen by the reader
            // is saved as fedex-international-readonly-2-<objectName>.png.
            if (!folder.isEmpty())
                QVERIFY(wizard.grab().save(QStringLiteral("%1/fedex-%2%3-%4-%5.png")
                                               .arg(folder, domestic ? QStringLiteral("domestic") : QStringLiteral("international"),
                                                    readOnly ? QStringLiteral("-readonly") : QString())
                                               .arg(i + 1)
                                               .arg(page->objectName())));
        }
    }

    // Writes the filled international form as a PDF, renders it to a PNG with pdftoppm and keeps
    // only the PNG.
    void printedInternationalForm()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        // Without the folder there is nowhere to leave the picture, so the whole test is skipped
        // rather than passed.
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        // mkpath also creates missing parent folders, and it returns true when the folder already
        // exists.
        QVERIFY(QDir().mkpath(folder));
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        fill(*waybill);
        // EnterPrintPage is called on the waybill and its changes are posted. This happens before
        // ComposeWaybillPrintout reads the waybill and settings, so the printout is built from the
        // stored values.
        fedex::EnterPrintPage(*waybill);
        waybill->PostPending();
        const QString pdf = folder + QStringLiteral("/fedex-international.pdf");
        output::WriteFedExFormPdf(pdf, fedex::ComposeWaybillPrintout(*waybill, *x.settings), {}, true);
        QProcess pdftoppm;
        // pdftoppm renders at 100 dpi. With -singlefile it writes one page to the given prefix
        // plus ".png", with no page-number suffix, which is the name checked below.
        pdftoppm.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                       {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                        folder + QStringLiteral("/fedex-international")});
        // Waits up to 30 seconds for the render to finish. The PDF is removed afterwards whatever
        // the outcome, and only the PNG's existence is verified.
        QVERIFY(pdftoppm.waitForFinished(30000));
        QFile::remove(pdf);
        QVERIFY(QFile::exists(folder + QStringLiteral("/fedex-international.png")));
    }
};

VANTREL_TEST(TestFedExScreenshots)
#include "tst_fedex_screenshots.moc"
