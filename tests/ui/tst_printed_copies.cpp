// The "Printed Copies" tab of the declaration windows: the archive's copies
// of the open declaration, following it, and a removal before the retention
// date refused with the archive's message.

#include "tst_ship_dec_iata_fixture.h"

#include "core/data/customer_backup.h"
#include "core/printing/printed_copies.h"
#include "ui/declaration/printed_copies_list.h"
#include "ui/declaration/signing_panel.h"
#include "test_registry.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace vantrel;
using namespace vantrel::test;

class TestPrintedCopies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTabShowsTheCopiesAndKeepsThemUntilTheirDate()
    {
        AirWindowFixture f;
        ui::AirDeclarationWindow* form = f.open();
        // The "Printed Copies" tab is checked at index 2, the same index the screenshot step below
        // switches to.
        QCOMPARE(child<QTabWidget>(form, "SummaryTabs")->tabText(2), QStringLiteral("Printed Copies"));
        auto* list = child<QTreeWidget>(form, "PrintedCopiesList");
        // The saved declaration's number is kept so that it can be loaded back after the window
        // moves to a new declaration.
        const int first = f.savedDeclaration(QStringLiteral("AWB-1"));
        QVERIFY(first > 0);
        // An unsigned declaration's print is not archived.
        printing::ArchiveDocument(f.declaration(), QStringLiteral("DEC"), QStringLiteral("AWB-1 - DEC.pdf"),
                                  QByteArray("%PDF-1.4 draft\n"), QStringLiteral("file /tmp/AWB-1 - DEC.pdf"));
        f.declaration().RecordPrinted({QStringLiteral("/tmp/AWB-1 - DEC.pdf")});
        // The tab stays empty even though the print was recorded, because the declaration was not
        // signed when it was archived.
        QCOMPARE(list->topLevelItemCount(), 0);

        // Signing first is what lets the next archive call produce a copy that the tab lists.
        form->signingPanel()->SignClick();
        printing::ArchiveDocument(f.declaration(), QStringLiteral("DEC"), QStringLiteral("AWB-1 - DEC.pdf"),
                                  QByteArray("%PDF-1.4 signed\n"), QStringLiteral("file /tmp/AWB-1 - DEC.pdf"));
        f.declaration().RecordPrinted({QStringLiteral("/tmp/AWB-1 - DEC.pdf")});
        QCOMPARE(list->topLevelItemCount(), 1);
        // The columns read here are 1 for the user, 2 for the document kind, 4 for the waybill
        // label, 5 for the signing note and 6 for the keep-until date.
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("ADMIN"));
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("DEC"));
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("Waybill AWB-1"));
        QVERIFY(list->topLevelItem(0)->text(5).startsWith(QStringLiteral("signed ")));
        // The keep-until date is today's date plus three years, in ISO form.
        QCOMPARE(list->topLevelItem(0)->text(6), QDate::currentDate().addYears(3).toString(Qt::ISODate));

        auto* remove = child<QPushButton>(form, "RemoveCopyButton");
        // With no copy selected, removal is disabled, so a click could not reach the archive.
        QVERIFY(!remove->isEnabled());
        list->setCurrentItem(list->topLevelItem(0));
        QVERIFY(remove->isEnabled());
        // The prompter is cleared so that the checks below see only the removal's messages.
        f.prompter().clear();
        remove->click();
        QVERIFY(!f.prompter().messages().empty());
        // The refusal must name the date the copy is kept until; on failure, QVERIFY2 prints the
        // actual text.
        QVERIFY2(f.prompter().last().text.contains(QStringLiteral("is kept until ")), qPrintable(f.prompter().last().text));
        f.prompter().clear();
        // The refused removal leaves the copy in the list.
        QCOMPARE(list->topLevelItemCount(), 1);
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        // A screenshot is taken only when VANTREL_SCREENSHOT_DIR is set, so ordinary runs write no
        // file.
        if (!folder.isEmpty()) {
            child<QTabWidget>(form, "SummaryTabs")->setCurrentIndex(2);
            form->resize(1280, 800);
            // The short wait lets the resized window lay out and paint before it is grabbed.
            QTest::qWait(50);
            QVERIFY(form->grab().save(folder + QStringLiteral("/air-declaration-printed-copies.png")));
        }

        // Another declaration shows its own copies; the first one's come back with it.
        form->NewDeclaration();
        // A new declaration has no copies of its own, so the list empties.
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(form->LoadDeclaration(first));
        // Reloading the first declaration by number brings its single archived copy back into the
        // tab.
        QCOMPARE(list->topLevelItemCount(), 1);
    }

    // A restored backup gives the number to the declaration it holds: the
    // window lists only the copies printed for that declaration (by its key,
    // or by its reference when it had no key yet), the hub every copy of the
    // number with the declaration it was printed for.
    void aRestoreThatRenumbersShowsOnlyTheDeclarationsOwnCopies_data()
    {
        // Each row runs the test with and without a copy archived under the old waybill before the
        // backup is made.
        QTest::addColumn<bool>("printedBeforeTheBackup");
        QTest::newRow("printed before the backup") << true;
        QTest::newRow("not printed before the backup") << false;
    }
    void aRestoreThatRenumbersShowsOnlyTheDeclarationsOwnCopies()
    {
        QFETCH(bool, printedBeforeTheBackup);
        AirWindowFixture f;
        ui::AirDeclarationWindow* form = f.open();
        auto* list = child<QTreeWidget>(form, "PrintedCopiesList");
        const int id = f.savedDeclaration(QStringLiteral("AWB-OLD"));
        form->signingPanel()->SignClick();
        if (printedBeforeTheBackup)
            printing::ArchiveDocument(f.declaration(), QStringLiteral("DEC"), QStringLiteral("AWB-OLD - DEC.pdf"),
                                      QByteArray("%PDF-1.4 old\n"), QStringLiteral("printer Shipping-Laser"));
        QTemporaryDir dir;
        const QString backup = dir.filePath(QStringLiteral("backup.sqlite"));
        // The backup captures the declaration as AWB-OLD, together with any copy already archived
        // for it.
        data::exportCustomerData(f.db(), backup, data::backupTemplateTables());

        // Meanwhile the number belongs to another declaration, which is printed.
        f.db().exec(QStringLiteral("UPDATE ShipDecIATA SET Waybill = 'AWB-NEW', DeclarationUid = NULL WHERE ID = ?"), {id});
        // Reloading makes the window read the changed row before the new copy is archived.
        QVERIFY(form->LoadDeclaration(id));
        printing::ArchiveDocument(f.declaration(), QStringLiteral("DEC"), QStringLiteral("AWB-NEW - DEC.pdf"),
                                  QByteArray("%PDF-1.4 new\n"), QStringLiteral("printer Shipping-Laser"));
        // Recording a print with no paths still refreshes the tab, which now lists the AWB-NEW
        // copy.
        f.declaration().RecordPrinted({});
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("Waybill AWB-NEW"));

        // The window leaves the declaration before the import replaces its row.
        form->NewDeclaration();
        data::importCustomerData(f.db(), backup, data::backupTemplateTables());
        QVERIFY(form->LoadDeclaration(id));
        QStringList shown;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            shown << list->topLevelItem(row)->text(4);
        // After the restore, the window lists only copies printed for the restored AWB-OLD
        // declaration, which is none when nothing was printed before the backup.
        QCOMPARE(shown, printedBeforeTheBackup ? QStringList{QStringLiteral("Waybill AWB-OLD")} : QStringList{});

        // Nothing was removed: the hub lists every copy of the number by what it was printed for.
        QStringList inTheHub;
        // The zero-delay timer fires once the dialog's modal loop is running; it reads the hub's
        // list and rejects the dialog so that the blocking call below returns.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* copies = dialog->findChild<QTreeWidget*>(QStringLiteral("PrintedCopiesList"));
            for (int row = 0; row < copies->topLevelItemCount(); ++row)
                inTheHub << copies->topLevelItem(row)->text(4);
            dialog->reject();
        });
        ui::showPrintedCopiesDialog(form, f.db(), f.prompter(), TransportMode::Air, id);
        QStringList expected{QStringLiteral("Waybill AWB-NEW")};
        if (printedBeforeTheBackup)
            expected.prepend(QStringLiteral("Waybill AWB-OLD"));
        QCOMPARE(inTheHub, expected);
    }

    // The hub's dialog lists a deleted declaration's copies: the archive keeps them.
    void theHubsDialogShowsADeletedDeclarationsCopies()
    {
        AirWindowFixture f;
        ui::AirDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration(QStringLiteral("AWB-9"));
        form->signingPanel()->SignClick();
        printing::ArchiveDocument(f.declaration(), QStringLiteral("DEC"), QStringLiteral("AWB-9 - DEC.pdf"),
                                  QByteArray("%PDF-1.4 nine\n"), QStringLiteral("printer Shipping-Laser"));
        // The queued Yes answers the delete confirmation, so the deletion goes ahead.
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(f.declaration().DeleteCurrentDeclaration());
        // The value -1 stays in place if no modal dialog was found, so the count check fails
        // rather than passing on zero.
        int shown = -1;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            shown = dialog->findChild<QTreeWidget*>(QStringLiteral("PrintedCopiesList"))->topLevelItemCount();
            const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
            if (!folder.isEmpty()) {
                // The wait runs inside the dialog's own loop, so the dialog has painted before it
                // is grabbed.
                QTest::qWait(50);
                dialog->grab().save(folder + QStringLiteral("/hub-printed-copies.png"));
            }
            dialog->reject();
        });
        ui::showPrintedCopiesDialog(form, f.db(), f.prompter(), TransportMode::Air, id);
        QCOMPARE(shown, 1);
        // The title names the deleted declaration by the number it had.
        QCOMPARE(title, QStringLiteral("Printed Copies of Air Declaration %1").arg(id));
    }
};

VANTREL_TEST(TestPrintedCopies)
#include "tst_printed_copies.moc"
