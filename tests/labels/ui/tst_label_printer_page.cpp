// The label printer in Preferences: the CUPS queues of the print server and a
// folder of PNG files, stored and read back; the test print; and the messages
// that tell the clerk where labels go and where to choose the printer.

#include "scripted_prompter.h"
#include "test_fixture.h"
#include "test_registry.h"
#include "window_checks.h"

#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "core/labels/label_printer_choice.h"
#include "label_output/png_label_output.h"
#include "ui/labels/label_printer_page.h"
#include "ui/shell/preferences_form.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

using namespace vantrel;
using namespace vantrel::ui;
using labels::LabelDestination;

namespace {

// Tests the Label Printer page of Preferences. Its combo box offers a no-printer entry at index 0,
// the CUPS queues of the print server with their models, and a "PNG files in a folder" entry that
// enables a folder field. Most tests build a TestInstallation, Settings and a PreferencesDialog,
// add the page with addLabelPrinterPage, and pick an entry. They then accept or test print, and
// read kLabelPrinterSetting back to see what was stored. Tests that need a live server read
// VANTREL_TEST_CUPS_QUEUE and either skip or fall back to a folder when it is unset. completedJobs
// lets a test see through CUPS that a test print arrived, and the last test checks the text
// LabelRunSummary builds from a run report.
int itemOfKind(QComboBox* box, const QString& startsWith)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(startsWith))
            return i;
    return -1;
}

int completedJobs(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    // The temporary QByteArray lives until the end of the full expression, so constData stays
    // valid for the call; CUPS_WHICHJOBS_ALL counts jobs in every state.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    // The job array CUPS allocated is freed at once; callers compare counts before and after, so
    // only the change matters.
    cupsFreeJobs(count, jobs);
    return count;
}

} // namespace

class TestLabelPrinterPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The queues of the test print server are offered; the one chosen is stored on OK.
    void queuesOfThePrintServer()
    {
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        if (queue.isEmpty())
            QSKIP("no CUPS server for the tests (tools/test-cups.sh start)");
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesDialog dialog(settings, cached, installation.prompter());
        LabelPrinterPage* page = addLabelPrinterPage(dialog, settings, installation.prompter());
        QComboBox* printers = page->printerBox();
        const int index = itemOfKind(printers, queue);
        // Index 0 is the no-printer entry, so a real queue must be found above it.
        QVERIFY2(index > 0, qPrintable(QStringLiteral("%1 not among the %2 items").arg(queue).arg(printers->count())));
        // The queue shows its model.
        QVERIFY2(printers->itemText(index).contains(QStringLiteral("QL-550")), qPrintable(printers->itemText(index)));
        printers->setCurrentIndex(index);
        // The folder field is only for the PNG entry and is disabled while a queue is chosen.
        QVERIFY(!page->folderEdit()->isEnabled());
        dialog.acceptPreferences();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The setting holds the bare queue name, not the item text with its model.
        QCOMPARE(settings.GetDomainString(labels::kLabelPrinterSetting), queue);

        // Opened again, the stored queue is the choice; the test print reaches it.
        PreferencesDialog again(settings, cached, installation.prompter());
        LabelPrinterPage* shown = addLabelPrinterPage(again, settings, installation.prompter());
        // A new dialog takes its choice from the stored setting.
        QCOMPARE(shown->chosen().kind, LabelDestination::Kind::Queue);
        QCOMPARE(shown->chosen().target, queue);
        const int before = completedJobs(queue);
        installation.prompter().clear();
        QVERIFY2(shown->testPrint(), qPrintable(installation.prompter().texts().join('\n')));
        // Exactly one new job shows the test print reached the queue.
        QCOMPARE(completedJobs(queue), before + 1);
        QVERIFY2(shown->outcome().contains(QStringLiteral("CUPS queue \"%1\"").arg(queue)), qPrintable(shown->outcome()));
        QCOMPARE(installation.prompter().texts(), QStringList{shown->outcome()});
    }

    // A stored queue the server does not know stays the choice, marked, and
    // the test print says what is wrong and where to choose another.
    void anUnknownQueueStaysChosen()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        settings.SetDomainString(labels::kLabelPrinterSetting, QStringLiteral("NoSuchLabelQueue"));
        data::CachedSettings cached;
        PreferencesDialog dialog(settings, cached, installation.prompter());
        LabelPrinterPage* page = addLabelPrinterPage(dialog, settings, installation.prompter());
        // The unknown name is kept as the current item with a marker, while the chosen target
        // stays the bare name.
        QCOMPARE(page->printerBox()->currentText(), QStringLiteral("NoSuchLabelQueue (not found on the print server)"));
        QCOMPARE(page->chosen().target, QStringLiteral("NoSuchLabelQueue"));
        // The test print fails, and its message names the queue and where in Preferences to pick
        // another.
        QVERIFY(!page->testPrint());
        const QString message = installation.prompter().last().text;
        QVERIFY2(message.contains(QStringLiteral("CUPS queue \"NoSuchLabelQueue\""))
                     && message.contains(QStringLiteral("Preferences \u25B8 Default Settings")),
                 qPrintable(message));
        dialog.acceptPreferences();
        // Accepting keeps the unknown name stored instead of dropping it.
        QCOMPARE(settings.GetDomainString(labels::kLabelPrinterSetting), QStringLiteral("NoSuchLabelQueue"));
    }

    // PNG files in a folder: the folder is stored and read back; without one OK refuses.
    void pngFolderIsStoredAndReadBack()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        QTemporaryDir dir;
        // The folder name holds a space and is not created here; the QTemporaryDir removes
        // everything when the test ends.
        const QString folder = dir.filePath(QStringLiteral("label pictures"));
        {
            PreferencesDialog dialog(settings, cached, installation.prompter());
            LabelPrinterPage* page = addLabelPrinterPage(dialog, settings, installation.prompter());
            // With nothing stored, the kind is None and the test print button is off.
            QCOMPARE(page->chosen().kind, LabelDestination::Kind::None);
            QVERIFY(!page->testPrintButton()->isEnabled());
            page->printerBox()->setCurrentIndex(itemOfKind(page->printerBox(), QStringLiteral("PNG files in a folder")));
            QVERIFY(page->folderEdit()->isEnabled());
            QVERIFY(page->testPrintButton()->isEnabled());
            dialog.acceptPreferences();
            // OK with no folder given is refused with a message about the folder, and nothing is
            // stored.
            QVERIFY(dialog.result() != QDialog::Accepted);
            QVERIFY2(installation.prompter().last().text.contains(QStringLiteral("folder")),
                     qPrintable(installation.prompter().last().text));
            QCOMPARE(settings.GetDomainString(labels::kLabelPrinterSetting), QString());
            page->folderEdit()->setText(folder);
            dialog.acceptPreferences();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // For the PNG entry, the stored value is the folder path itself.
        QCOMPARE(settings.GetDomainString(labels::kLabelPrinterSetting), folder);
        PreferencesDialog dialog(settings, cached, installation.prompter());
        LabelPrinterPage* page = addLabelPrinterPage(dialog, settings, installation.prompter());
        QCOMPARE(page->printerBox()->currentText(), QStringLiteral("PNG files in a folder"));
        // The path comes back in native separators.
        QCOMPARE(page->folderEdit()->text(), QDir::toNativeSeparators(folder));
        QCOMPARE(page->chosen().kind, LabelDestination::Kind::PngFolder);

        // Choosing no label printer stores none.
        page->printerBox()->setCurrentIndex(0);
        dialog.acceptPreferences();
        // The no-printer entry stores an empty string.
        QCOMPARE(settings.GetDomainString(labels::kLabelPrinterSetting), QString());
    }

    // The test print writes one PNG into the folder shown and names the file.
    void testPrintWritesAPicture()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        QTemporaryDir dir;
        PreferencesDialog dialog(settings, cached, installation.prompter());
        LabelPrinterPage* page = addLabelPrinterPage(dialog, settings, installation.prompter());
        page->printerBox()->setCurrentIndex(itemOfKind(page->printerBox(), QStringLiteral("PNG files in a folder")));
        page->folderEdit()->setText(dir.path());
        // Clicking runs the test print into the folder typed in the edit, without accepting the
        // dialog.
        QTest::mouseClick(page->testPrintButton(), Qt::LeftButton);
        const QStringList pictures = QDir(dir.path()).entryList({QStringLiteral("*.png")});
        QCOMPARE(pictures.size(), 1);
        QVERIFY(!QImage(dir.filePath(pictures.first())).isNull());
        // lastPngLabelFile names the file the test print just wrote.
        QCOMPARE(labels::lastPngLabelFile(dir.path()), pictures.first());
        QVERIFY2(page->outcome().contains(QDir::toNativeSeparators(dir.path())) && page->outcome().contains(pictures.first()),
                 qPrintable(page->outcome()));
        // The test print shows exactly one message, its outcome.
        QCOMPARE(installation.prompter().texts(), QStringList{page->outcome()});
        // Nothing is stored by a test print.
        QCOMPARE(settings.GetDomainString(labels::kLabelPrinterSetting), QString());
    }

    // The page is one of General's, beside the others, with nothing overlapping.
    void pageOfGeneral()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesDialog dialog(settings, cached, installation.prompter());
        LabelPrinterPage* page = addLabelPrinterPage(dialog, settings, installation.prompter());
        dialog.selectGeneralPage(page);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Page 0 of PrefTab is a tab widget that holds the General pages.
        auto* general = qobject_cast<QTabWidget*>(dialog.PrefTab()->widget(0));
        QVERIFY(general);
        QCOMPARE(general->tabText(general->currentIndex()), QStringLiteral("Label Printer"));
        QVERIFY(page->isVisible());
        // The page does not widen the dialog beyond its other pages.
        PreferencesDialog without(settings, cached, installation.prompter());
        without.show();
        QVERIFY(QTest::qWaitForWindowExposed(&without));
        QVERIFY2(dialog.width() <= without.width(), qPrintable(QStringLiteral("%1 > %2").arg(dialog.width()).arg(without.width())));
        without.hide();
        // The queue of the test server when there is one, else a folder; its test print said where it went.
        QTemporaryDir dir;
        const QString queue = qEnvironmentVariable("VANTREL_TEST_CUPS_QUEUE");
        // The condition index > 0 also excludes -1 when the queue is missing from the box, so the
        // folder path is used then.
        if (const int index = queue.isEmpty() ? -1 : itemOfKind(page->printerBox(), queue); index > 0) {
            page->printerBox()->setCurrentIndex(index);
        } else {
            page->printerBox()->setCurrentIndex(itemOfKind(page->printerBox(), QStringLiteral("PNG files in a folder")));
            page->folderEdit()->setText(dir.path());
        }
        // The test print must succeed on whichever destination was chosen.
        QVERIFY(page->testPrint());
        QVERIFY2(test::overlapping(dialog).isEmpty(), qPrintable(test::overlapping(dialog)));
        if (const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR"); !folder.isEmpty())
            dialog.grab().save(folder + QStringLiteral("/preferences-label-printer.png"));
    }

    // What a run printed, and where, in the words the status line shows.
    void summaryOfARun()
    {
        labels::LabelRunReport report;
        // Totals run 2 + 1 + 1 = 4 labels, and the two address entries merge into "3 4\" address".
        report.printed = {{labels::kAddress4Inch, QStringLiteral("4\" Shipping Label,2"), 2, {}, {}},
                          {labels::kPsn4Inch, QStringLiteral("4\" PSN Label,1"), 1, {}, {}},
                          {labels::kAddress4Inch, QStringLiteral("4\" Shipping Label,1"), 1, {}, {}}};
        QCOMPARE(labels::LabelRunSummary(report, LabelDestination::queue(QStringLiteral("QL550"))),
                 QStringLiteral("Printed 4 labels to the CUPS queue \"QL550\": 3 4\" address, 1 4\" PSN."));
        report.printed.resize(1);
        // A single entry with one copy gives the singular "label" in the summary.
        report.printed[0].copies = 1;
        QCOMPARE(labels::LabelRunSummary(report, LabelDestination::pngFolder(QStringLiteral("/tmp/labels"))),
                 QStringLiteral("Printed 1 label to the PNG folder /tmp/labels: 1 4\" address."));
        // An empty report gives an empty summary.
        QCOMPARE(labels::LabelRunSummary({}, LabelDestination::queue(QStringLiteral("QL550"))), QString());
    }
};

VANTREL_TEST(TestLabelPrinterPage)
#include "tst_label_printer_page.moc"
