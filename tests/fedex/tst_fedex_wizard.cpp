// The FedEx wizard: its page lists, the buttons that move through them, tick
// boxes that clear their group and open their text, and closing after a print.

#include "fedex_fixture.h"
#include "test_registry.h"

#include "ui/fedex/fedex_page.h"
#include "ui/fedex/fedex_print_page.h"
#include "ui/fedex/fedex_wizard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;
using fedex::FormType;

namespace {

// Returns the first push button of the wizard whose text matches exactly, ampersand mnemonics
// included, or nullptr when none matches. Callers use the result without checking it, so the texts
// must match the captions.
QPushButton* button(QWidget& wizard, const QString& text)
{
    for (QPushButton* b : wizard.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestFedExWizard : public QObject {
    Q_OBJECT

private slots:
    // Each form's pages are listed by objectName in order, with the wizard's window title. Both
    // lists end with the same TFedExPrint page.
    void pageLists_data()
    {
        QTest::addColumn<bool>("domestic");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("caption");
        QTest::newRow("domestic") << true
                                  << QStringList{"TFedExCanShipper", "TFedExCanConsignee", "TFedExCanSec4to6",
                                                 "TFedExCanSec7to8", "TFedExPrint"}
                                  << "FedEx Domestic Air Waybill";
        QTest::newRow("international") << false
                                       << QStringList{"TFedExIntlShipper", "TFedExIntlConsignee", "TFedExIntlShipInfo",
                                                      "TFedExIntlSec5to6", "TFedExIntlSec7to8", "TFedExIntlSec9", "TFedExPrint"}
                                       << "FedEx International Air Waybill";
    }
    void pageLists()
    {
        QFETCH(bool, domestic);
        QFETCH(QStringList, pages);
        QFETCH(QString, caption);
        FedExFixture x;
        auto waybill = x.start(domestic ? FormType::Domestic : FormType::International);
        ui::FedExWizard wizard(*waybill, x.prompter(), *x.settings, {});
        QCOMPARE(wizard.windowTitle(), caption);
        QStringList names;
        for (int i = 0; i < wizard.pageCount(); ++i)
            names << wizard.page(i)->objectName();
        QCOMPARE(names, pages);
        // The wizard opens on page 0, where First and Prior are disabled. After clicking Last it
        // is on the final page, where Next and Last are disabled and Prior is enabled.
        QCOMPARE(wizard.currentPage(), 0);
        QVERIFY(!button(wizard, "&First")->isEnabled());
        QVERIFY(!button(wizard, "< &Prior")->isEnabled());
        QVERIFY(button(wizard, "&Next >")->isEnabled());
        QTest::mouseClick(button(wizard, "&Last"), Qt::LeftButton);
        QCOMPARE(wizard.currentPage(), pages.size() - 1);
        QVERIFY(!button(wizard, "&Next >")->isEnabled());
        QVERIFY(!button(wizard, "&Last")->isEnabled());
        QVERIFY(button(wizard, "< &Prior")->isEnabled());
        // Leaving the pages posted the row; the print page filled in the declaration's number.
        QCOMPARE(waybill->waybill().value(QStringLiteral("WaybillNo")).toString(), QStringLiteral("014-12345675"));
    }

    // Typing into a box stops where the box on the form is full: the page
    // keeps what fits and says why.
    void typingStopsWhereTheFormsBoxIsFull()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::Domestic);
        ui::FedExWizard wizard(*waybill, x.prompter(), *x.settings, {});
        ui::FedExPage* page = wizard.page(0);
        QLineEdit* name = page->textBox(QStringLiteral("ShipperName"));
        QVERIFY(name);
        name->setFocus();
        name->selectAll();
        // Thirty W's replace the selected text. The box keeps fewer, and the note names the field
        // by its label and its column.
        QTest::keyClicks(name, QString(30, 'W'));
        QVERIFY(name->text().size() < 30);
        QVERIFY(!page->fitNote()->isHidden());
        QVERIFY2(page->fitNote()->text().contains(QStringLiteral("Sender's Name (ShipperName) does not fit its box")),
                 qPrintable(page->fitNote()->text()));
        // The waybill holds exactly what the box kept, so the cut-off characters are never stored.
        QCOMPARE(waybill->waybill().value(QStringLiteral("ShipperName")).toString(), name->text());
        // The picture of the page with the note showing is saved only when VANTREL_SCREENSHOT_DIR
        // is set. The wizard is shown first, since it is not visible before this point.
        if (const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR"); !folder.isEmpty()) {
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            QVERIFY(wizard.grab().save(folder + QStringLiteral("/fedex-domestic-1-full-box.png")));
        }
        // A value that fits clears the note.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Anne Roy"));
        QCOMPARE(waybill->waybill().value(QStringLiteral("ShipperName")).toString(), QStringLiteral("Anne Roy"));
        QVERIFY(page->fitNote()->isHidden());
        // The full box was reported only on the page: no message went through the prompter.
        QVERIFY(x.prompter().texts().isEmpty());
    }

    // Page 2 of the domestic list is TFedExCanSec4to6. FedExDomPriority starts ticked there, and
    // the weight unit is on the same page.
    void serviceBoxesClearTheirGroup()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::Domestic);
        ui::FedExWizard wizard(*waybill, x.prompter(), *x.settings, {});
        wizard.ShowPage(2);
        ui::FedExPage* page = wizard.page(2);
        QVERIFY(page->flagBox("FedExDomPriority")->isChecked());
        // The services are one choice: option buttons.
        QVERIFY(qobject_cast<QRadioButton*>(page->flagBox("FedEx2Day")));
        QTest::mouseClick(page->flagBox("FedEx2Day"), Qt::LeftButton);
        QVERIFY(page->flagBox("FedEx2Day")->isChecked());
        QVERIFY(!page->flagBox("FedExDomPriority")->isChecked());
        QCOMPARE(waybill->waybill().value(QStringLiteral("FedExDomPriority")).toInt(), 0);
        // "Other" opens its text; clearing it empties and closes the text again.
        QVERIFY(!page->textBox("FedExDomOtherDesc")->isEnabled());
        QTest::mouseClick(page->flagBox("FedExDomOther"), Qt::LeftButton);
        QVERIFY(page->textBox("FedExDomOtherDesc")->isEnabled());
        QVERIFY(!page->flagBox("FedEx2Day")->isChecked());
        QTest::keyClicks(page->textBox("FedExDomOtherDesc"), "Same day");
        QCOMPARE(waybill->waybill().value(QStringLiteral("FedExDomOtherDesc")).toString(), QStringLiteral("Same day"));
        QTest::mouseClick(page->flagBox("FedExDomOther"), Qt::LeftButton);
        QVERIFY(page->textBox("FedExDomOtherDesc")->text().isEmpty());
        QVERIFY(!page->textBox("FedExDomOtherDesc")->isEnabled());
        // lb. and kg: option buttons, one of them always chosen.
        QAbstractButton* kg = page->flagBox("MetricWeight");
        auto* lb = page->findChild<QRadioButton*>(QStringLiteral("MetricWeightInverse"));
        QVERIFY(qobject_cast<QRadioButton*>(kg) && lb);
        QVERIFY(lb->isChecked() && !kg->isChecked());
        kg->click();
        QVERIFY(!lb->isChecked());
        QVERIFY(kg->isChecked());
        QCOMPARE(waybill->waybill().value(QStringLiteral("MetricWeight")).toInt(), 1);
    }

    // Page 2 of the international list holds the commodity grid, with one row for each of the six
    // lines. Column 3 takes each line's value, and setting a cell's text updates the
    // TotalDeclaredValue box: 10.5 + 2 = 12.50.
    void commodityGridSumsTheDeclaredValue()
    {
        FedExFixture x;
        auto waybill = x.start(FormType::International);
        ui::FedExWizard wizard(*waybill, x.prompter(), *x.settings, {});
        wizard.ShowPage(2);
        QTableWidget* grid = wizard.page(2)->commodityGrid();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 6);
        grid->item(0, 3)->setText(QStringLiteral("10.5"));
        grid->item(1, 3)->setText(QStringLiteral("2"));
        QCOMPARE(wizard.page(2)->textBox("TotalDeclaredValue")->text(), QStringLiteral("12.50"));
        // A typed line is stored with the sum it makes.
        QCOMPARE(x.stored("TotalDeclaredValue").toString(), QStringLiteral("12.50"));
        // A value that makes the sum too long for its box is refused with the reason; nothing of it is stored.
        x.prompter().clear();
        grid->item(2, 3)->setText(QStringLiteral("2147483648"));
        QCOMPARE(x.prompter().texts().size(), 1);
        QVERIFY2(x.prompter().texts().front().contains(QStringLiteral("commodity line 3 is not stored")),
                 qPrintable(x.prompter().texts().front()));
        QCOMPARE(x.stored("TotalDeclaredValue").toString(), QStringLiteral("12.50"));
        QVERIFY(x.customer()
                    .scalar(QStringLiteral("SELECT ValueForCustoms FROM FedExWaybillDetails WHERE FedExID = ? AND OrderID = 3"),
                            {x.id()})
                    .isNull());
    }

    // The waybill is marked printed with no number. The first CloseClick, answered Yes, keeps the
    // wizard open on its last page, the print page. Once a number is typed there, the second
    // CloseClick asks nothing and closes the wizard. It also stores the number both in the waybill
    // row and in ShipDecIATA.
    void closingAfterPrintAsksForTheNumber()
    {
        FedExFixture x(QString(), QStringLiteral("PO-1"));
        auto waybill = x.start(FormType::Domestic);
        ui::FedExWizard wizard(*waybill, x.prompter(), *x.settings, {});
        wizard.show();
        waybill->MarkPrinted();
        x.prompter().answer(MessageButton::Yes);
        wizard.CloseClick();
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentPage(), wizard.pageCount() - 1);
        QVERIFY(x.prompter().texts().contains(fedex::kUnrecordedWaybillQuestion));
        QTest::keyClicks(wizard.printPage()->findChild<QLineEdit*>(QStringLiteral("WaybillNo")), "7946 0001");
        x.prompter().clear();
        wizard.CloseClick();
        QVERIFY(!wizard.isVisible());
        QVERIFY(x.prompter().texts().isEmpty());
        QCOMPARE(x.stored("WaybillNo").toString(), QStringLiteral("7946 0001"));
        QCOMPARE(x.customer().scalar(QStringLiteral("SELECT Waybill FROM ShipDecIATA WHERE ID = ?"), {x.id()}).toString(),
                 QStringLiteral("7946 0001"));
    }
};

VANTREL_TEST(TestFedExWizard)
#include "tst_fedex_wizard.moc"
