// "Shipping Labels on Sheets" and "Label Sizes and Sheet Layout", driven
// through their controls on a real customer database.

#include "../label_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"
#include "window_checks.h"

#include "core/data/settings.h"
#include "label_output/sheet_painter.h"
#include "ui/labels/label_layout_dlg.h"
#include "ui/labels/sheet_label_form.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::labels;
using namespace vantrel::ui;
using test::child;
using test::overlapping;
using test::fitFindings;

namespace {

// Screenshots are saved only when VANTREL_SCREENSHOT_DIR is set; an empty value skips them.
QString screenshotFolder()
{
    return qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
}

// Two items with 2 labels each; the second holds two shipping names split by '|' and two hazard
// labels "3|8". The addresses use CRLF, and the tests expect the memos to show plain newlines.
declaration::LabelJob airJob()
{
    declaration::LabelItem gasoline = test::labelItem(QStringLiteral("Gasoline#13#10UN1203     #13#10QTY: 5 L"), 2);
    gasoline.hazardLabel = QStringLiteral("3");
    declaration::LabelItem paint =
        test::labelItem(QStringLiteral("Paint#13#10UN1263     #13#10QTY: 1 L|Caustic soda#13#10UN1823"), 2, true, 1);
    paint.hazardLabel = QStringLiteral("3|8");
    return {QStringLiteral("Northern Chemicals Ltd.\r\n12 Quai Street\r\nMontreal, Canada"),
            QStringLiteral("O'Brien Laboratories\r\nDublin\r\nIreland"),
            {gasoline, paint}};
}

// Two overpack items of one label each; the first is what the overpack view opens on.
std::vector<declaration::LabelItem> overpackItems()
{
    return {test::labelItem(QStringLiteral("OVERPACK No.1#13#10QTY. 5 L"), 1),
            test::labelItem(QStringLiteral("Gasoline#13#10UN1203"), 1)};
}

} // namespace

class TestSheetLabelForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void browsingAndCounting()
    {
        test::TestInstallation installation;
        // Settings for user 1 on the customer database; the same object later reads what the
        // window stored on closing.
        const data::Settings settings(installation.customer(), 1);
        SheetLabelWindow form(airJob(), overpackItems(), TransportMode::Air, settings, installation.userSettings(),
                             installation.prompter());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Shipping Labels on Sheets"));
        // airJob has two items, so the counter starts at "1 of 2".
        QCOMPARE(child<QLabel>(form, "CounterLabel")->text(), QStringLiteral("1 of 2"));
        QCOMPARE(child<QPlainTextEdit>(form, "PSNMemo")->toPlainText(), QStringLiteral("Gasoline\nUN1203     \nQTY: 5 L"));
        QCOMPARE(child<QPlainTextEdit>(form, "ShipperMemo")->toPlainText(),
                 QStringLiteral("Northern Chemicals Ltd.\n12 Quai Street\nMontreal, Canada"));
        QCOMPARE(child<QComboBox>(form, "LayoutCombo")->currentIndex(), kDefaultSheetLayout);
        QCOMPARE(child<QLabel>(form, "SheetsLabel")->text(), QStringLiteral("1 Sheet Used"));
        QCOMPARE(child<QComboBox>(form, "PrintTypeCombo")->count(), 3);
        QVERIFY2(overlapping(form).isEmpty(), qPrintable(overlapping(form)));
        QVERIFY2(fitFindings(form).isEmpty(), qPrintable(fitFindings(form)));
        if (!screenshotFolder().isEmpty())
            form.grab().save(screenshotFolder() + QStringLiteral("/sheet-labels.png"));

        // 21 labels from position 4 of a sheet of 10.
        child<QSpinBox>(form, "LabelCountEdit")->setValue(21);
        // 21 labels on sheets of 10: 10, 10 and 1 label, so 3 sheets.
        QCOMPARE(child<QLabel>(form, "SheetsLabel")->text(), QStringLiteral("3 Sheets Used"));
        child<QSpinBox>(form, "StartPositionEdit")->setValue(4);
        // Starting at position 4 leaves 7 places on sheet 1, then 10 and 4, so the count is still
        // 3.
        QCOMPARE(child<QLabel>(form, "SheetsLabel")->text(), QStringLiteral("3 Sheets Used"));
        SheetRun run = form.currentRun();
        QCOMPARE(run.labels.size(), std::size_t(21));
        // Places are zero-based: sheet 0, position 3 is the chosen position 4.
        QCOMPARE(run.places().front(), (SheetPlace{0, 3}));
        // A layout of 2 per sheet: the start moves to its last position.
        child<QComboBox>(form, "LayoutCombo")->setCurrentIndex(0);
        // Position 4 is beyond a 2-label sheet, so the start is clamped to 2: 1 label on sheet 1,
        // then 20 labels on 10 sheets, 11 in all.
        QCOMPARE(child<QSpinBox>(form, "StartPositionEdit")->value(), 2);
        QCOMPARE(child<QLabel>(form, "SheetsLabel")->text(), QStringLiteral("11 Sheets Used"));

        // Next shows the package's texts on one label; the edit is what prints.
        child<QPushButton>(form, "NextButton")->click();
        QCOMPARE(child<QLabel>(form, "CounterLabel")->text(), QStringLiteral("2 of 2"));
        // Next is disabled on the last item.
        QVERIFY(!child<QPushButton>(form, "NextButton")->isEnabled());
        QCOMPARE(child<QPlainTextEdit>(form, "PSNMemo")->toPlainText(),
                 QStringLiteral("Paint\nUN1263     \nQTY: 1 L\nCaustic soda\nUN1823"));
        // The run takes the memo's edited text, not the item's stored text.
        child<QPlainTextEdit>(form, "PSNMemo")->setPlainText(QStringLiteral("Paint\nUN1263"));
        // Index 2 is the PSN-only type, so the label text below has no shipper or consignee.
        child<QComboBox>(form, "PrintTypeCombo")->setCurrentIndex(2);
        run = form.currentRun();
        QCOMPARE(run.type, SheetPrintType::PsnOnly);
        // Lines of different classes on one label: the labels of both.
        QCOMPARE(run.labels.front(), (SheetLabelText{{}, {}, QStringLiteral("Paint\nUN1263"), QStringLiteral("3 8")}));

        // The overpack view: its items, no addresses, the shipping name only.
        QPushButton* overpacks = child<QPushButton>(form, "OverpackButton");
        QVERIFY(overpacks->isVisible());
        overpacks->click();
        QCOMPARE(overpacks->text(), QStringLiteral("Show &Standard Labels"));
        QCOMPARE(child<QLabel>(form, "CounterLabel")->text(), QStringLiteral("1 of 2"));
        QCOMPARE(child<QPlainTextEdit>(form, "PSNMemo")->toPlainText(), QStringLiteral("OVERPACK No.1\nQTY. 5 L"));
        QVERIFY(child<QPlainTextEdit>(form, "ShipperMemo")->toPlainText().isEmpty());
        // The overpack view offers one print type only.
        QCOMPARE(child<QComboBox>(form, "PrintTypeCombo")->count(), 1);
        overpacks->click();
        QCOMPARE(child<QComboBox>(form, "PrintTypeCombo")->count(), 3);
        // Returning to standard labels restores the three types and keeps the earlier choice of
        // index 2.
        QCOMPARE(child<QComboBox>(form, "PrintTypeCombo")->currentIndex(), 2);
        QVERIFY(!child<QPlainTextEdit>(form, "ShipperMemo")->toPlainText().isEmpty());

        // Closing keeps the layout and font on the workstation and the window's place for the user.
        form.resize(760, 540);
        form.reject();
        QCOMPARE(readSheetFontChoice(installation.userSettings()).layoutIndex, 0);
        QCOMPARE(settings.GetUserInt(QStringLiteral("SheetLabelFormWidth"), 0), 760);
        // The splitter position is stored as a percent, and the test accepts any value from 10 up.
        QVERIFY(settings.GetUserInt(QStringLiteral("SheetLabelFormAddressSplitterPercent"), 0) >= 10);
        // A new window reads the stored layout and width. With no overpack items its overpack
        // button is hidden; isVisibleTo is used because this window is never shown.
        SheetLabelWindow again(airJob(), {}, TransportMode::Ocean, settings, installation.userSettings(),
                              installation.prompter());
        QCOMPARE(child<QComboBox>(again, "LayoutCombo")->currentIndex(), 0);
        QCOMPARE(again.width(), 760);
        QVERIFY(!child<QPushButton>(again, "OverpackButton")->isVisibleTo(&again));
    }

    // The sheets the printer gets are those of the preview: painted on a PDF printer here.
    void printedSheets()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        SheetLabelWindow form(airJob(), {}, TransportMode::Air, settings, installation.userSettings(),
                             installation.prompter());
        // With the default sheet of 10, 12 labels from position 3 fill positions 3 to 10 on page 1
        // (8 labels), and page 2 takes the other 4.
        child<QSpinBox>(form, "LabelCountEdit")->setValue(12);
        child<QSpinBox>(form, "StartPositionEdit")->setValue(3);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sheets.pdf")));
        // Full page measures positions from the paper's edge, and setSheetPage then sizes the page
        // from the layout.
        printer.setFullPage(true);
        setSheetPage(printer, form.layout());
        form.paintOn(printer);
        // An empty prompter shows that painting reported no problem.
        QVERIFY(installation.prompter().messages().empty());
        QProcess text;
        // pdftotext writes to stdout ("-") and ends each page with a form feed, which is used to
        // split pages.
        text.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("sheets.pdf")), QStringLiteral("-")});
        // Waits up to 30 seconds; if pdftotext is missing or hangs, the test fails here.
        QVERIFY(text.waitForFinished(30000));
        const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].count(QStringLiteral("Gasoline")), 8);
        QCOMPARE(pages[1].count(QStringLiteral("Gasoline")), 4);
        // Every label on page 1 carries the consignee, so its name appears 8 times, as the
        // shipping name does.
        QCOMPARE(pages[0].count(QStringLiteral("O'Brien")), 8);
        if (!screenshotFolder().isEmpty()) {
            QProcess picture;
            // Renders one PNG at 60 dpi, only when screenshots are wanted.
            picture.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                       QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("sheets.pdf")),
                                                       screenshotFolder() + QStringLiteral("/sheet-labels-print")});
            QVERIFY(picture.waitForFinished(30000));
        }
    }

    // The workstation's sheet label font, name and size, goes to the sheets the window prints.
    void printsInTheChosenFont()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        // The choice is font family, size and layout index; the window reads it when it is
        // constructed.
        writeSheetFontChoice(installation.userSettings(), {QStringLiteral("DejaVu Serif"), 18, 3});
        SheetLabelWindow form(airJob(), {}, TransportMode::Air, settings, installation.userSettings(),
                             installation.prompter());
        QCOMPARE(child<QLabel>(form, "FontLabel")->text(), QStringLiteral("DejaVu Serif, 18 pt"));
        const SheetRun run = form.currentRun();
        QCOMPARE(run.fontFamily, QStringLiteral("DejaVu Serif"));
        QCOMPARE(run.fontSize, 18);
        QCOMPARE(run.layout.index, 3);
    }

    void layoutDialog()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        // The dialog opens on layout 3.
        LabelLayoutDialog dialog(settings, 3, installation.prompter());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Label Sizes and Sheet Layout"));
        QCOMPARE(child<QComboBox>(dialog, "LayoutCombo")->currentText(), QStringLiteral("6 Labels per Sheet (Portrait)"));
        QCOMPARE(child<QDoubleSpinBox>(dialog, "HeightEdit")->value(), 3.67);
        QCOMPARE(child<QDoubleSpinBox>(dialog, "MarginTopEdit")->value(), 0.125);
        // Row 0 and column 0 hold headers; row 3 is the PSN row.
        QTableWidget* grid = child<QTableWidget>(dialog, "FontSizeGrid");
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Label Type"));
        QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("PSN"));
        QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("24"));
        QCOMPARE(grid->item(3, 3)->text(), QStringLiteral("30"));
        QPushButton* apply = child<QPushButton>(dialog, "ApplyButton");
        // Apply stays disabled until a value is edited.
        QVERIFY(!apply->isEnabled());
        QVERIFY2(overlapping(dialog).isEmpty(), qPrintable(overlapping(dialog)));
        QVERIFY2(fitFindings(dialog).isEmpty(), qPrintable(fitFindings(dialog)));
        if (!screenshotFolder().isEmpty()) {
            dialog.grab().save(screenshotFolder() + QStringLiteral("/sheet-layout-dialog.png"));
            child<QTabWidget>(dialog, "LayoutPages")->setCurrentIndex(1);
            dialog.grab().save(screenshotFolder() + QStringLiteral("/sheet-layout-fonts.png"));
            child<QTabWidget>(dialog, "LayoutPages")->setCurrentIndex(0);
        }

        child<QDoubleSpinBox>(dialog, "WidthEdit")->setValue(4.0);
        QVERIFY(apply->isEnabled());
        // Bad cell text: the test expects "1,2" to be stored as 12 and "abc" as 10, with the grid
        // rewritten to those values.
        grid->item(1, 3)->setText(QStringLiteral("1,2"));
        grid->item(3, 3)->setText(QStringLiteral("abc"));
        apply->click();
        QVERIFY(!apply->isEnabled());
        QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("12"));
        QCOMPARE(grid->item(3, 3)->text(), QStringLiteral("10"));
        const SheetLayout stored = readSheetLayout(settings, 3);
        QCOMPARE(stored.labelWidth, 4.0);
        QCOMPARE(stored.combinedPsnFont, 12);
        QCOMPARE(stored.psnOnlyFont, 10);
        // Each font size is stored as a user setting whose key ends in the layout number.
        QCOMPARE(settings.GetUserString(QStringLiteral("Label Combined PSN Font Size3")), QStringLiteral("12"));
        QVERIFY(installation.prompter().messages().empty());

        // Another layout shows its own values; the shown one's edits are not stored.
        child<QDoubleSpinBox>(dialog, "WidthEdit")->setValue(3.0);
        // Switching layouts drops the unapplied 3.0 width: layout 3 keeps 4.0 and layout 4 keeps
        // its defaults.
        child<QComboBox>(dialog, "LayoutCombo")->setCurrentIndex(4);
        QVERIFY(!apply->isEnabled());
        QCOMPARE(child<QDoubleSpinBox>(dialog, "HeightEdit")->value(), 2.2);
        QCOMPARE(readSheetLayout(settings, 3).labelWidth, 4.0);
        QCOMPARE(readSheetLayout(settings, 4), defaultSheetLayout(4));

        // Values that cannot be stored: the reason shown, nothing stored, "Apply" still open.
        installation.customer().exec(QStringLiteral(
            "CREATE TRIGGER NoLayouts BEFORE INSERT ON SettingUser BEGIN SELECT RAISE(ABORT, 'read only'); END"));
        child<QDoubleSpinBox>(dialog, "HeightEdit")->setValue(2.5);
        grid->item(1, 1)->setText(QStringLiteral("9"));
        // apply() returns false on failure. Exactly one message is shown, Apply stays enabled for
        // another try, and none of the edits reach layout 4.
        QVERIFY(!dialog.apply());
        QCOMPARE(installation.prompter().messages().size(), std::size_t(1));
        QVERIFY(installation.prompter().last().text.startsWith(QStringLiteral("The sheet layout could not be stored.")));
        QVERIFY(apply->isEnabled());
        QCOMPARE(readSheetLayout(settings, 4), defaultSheetLayout(4));
    }
};

VANTREL_TEST(TestSheetLabelForm)
#include "tst_sheet_label_form.moc"
