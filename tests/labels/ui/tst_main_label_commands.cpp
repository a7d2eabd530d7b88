// The main window's label commands on an air declaration window: the
// automatic runs print to the label printer the installation's setting names.

#include "../label_fixture.h"
#include "cli_runner.h"
#include "scripted_prompter.h"
#include "test_fixture.h"
#include "test_registry.h"

#include "core/data/settings_store.h"
#include "core/labels/label_destination.h"
#include "core/labels/label_printer_choice.h"
#include "core/security/permissions.h"
#include "ui/labels/sheet_label_form.h"
#include "ui/main/main_form.h"
#include "ui/shell/base_mdi_child_form.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ui;
using test::CliResult;

namespace {

// Reads labels.txt in the folder and returns the third tab-separated field of each row as that
// job's name; a folder with no readable index gives an empty list.
QStringList jobsIn(const QString& folder)
{
    QFile index(QDir(folder).filePath(QStringLiteral("labels.txt")));
    // Before any run has printed there is no index, and this is reported as no jobs rather than as
    // a failure.
    if (!index.open(QIODevice::ReadOnly))
        return {};
    QStringList jobs;
    // SkipEmptyParts drops the empty row after the final newline, so the count is exactly the
    // number of printed jobs.
    for (const QString& row : QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts))
        jobs << row.section('\t', 2, 2);
    return jobs;
}

} // namespace

class TestMainLabelCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void autoPrintFromTheAirWindow()
    {
        test::TestInstallation installation;
        // The delivered password is changed first, as on any new installation.
        qputenv("VANTREL_NEW_PASSWORD", "Labels-Test-1");
        // The delivered password is passed to the CLI, and the new one is read from
        // VANTREL_NEW_PASSWORD.
        const CliResult changed = test::runCli({"--data", installation.path(QStringLiteral("data")), "--user", "ADMIN", "user", "passwd"},
                                               QStringLiteral("shipment"));
        // The variable is cleared before the check, so a failed verify cannot leave it set for
        // later CLI runs.
        qunsetenv("VANTREL_NEW_PASSWORD");
        QVERIFY2(changed.code == 0, qPrintable(changed.err));
        // Runs the CLI as ADMIN with the new password; on a non-zero exit it logs the arguments
        // and stderr, so the failing setup step is named before the comparison fails.
        auto admin = [&](const QStringList& arguments) {
            const CliResult result = test::runCli(QStringList{"--data", installation.path(QStringLiteral("data")), "--user", "ADMIN"} + arguments,
                                                  QStringLiteral("Labels-Test-1"));
            if (result.code != 0)
                qWarning("%s: %s", qPrintable(arguments.join(' ')), qPrintable(result.err));
            return result;
        };
        QCOMPARE(admin({"setting", "set", "--domain", "NumberAbbr", "No."}).code, 0);
        // company add prints the new company's ID on stdout; trimming removes the newline so the
        // ID can be passed as an argument.
        const QString shipper = admin({"company", "add", "--name", "Northern Chemicals", "--type", "shipper"}).out.trimmed();
        const QString consignee = admin({"company", "add", "--name", "O'Brien Labs", "--type", "consignee"}).out.trimmed();
        // An empty ID means the declaration was not created, and the checks after it would mean
        // nothing.
        const QString id = admin({"air", "new", "--shipper", shipper, "--consignee", consignee}).out.trimmed();
        QVERIFY(!id.isEmpty());
        // One dangerous goods line, packed and then put into overpack group 1, so the declaration
        // has both package labels and overpack labels to print.
        QCOMPARE(admin({"air", "add-dg", "--dec", id, "--un", "1203", "--psn", "Gasoline"}).code, 0);
        QCOMPARE(admin({"air", "pack", "--dec", id, "--line", "1", "--type", "pax", "--free-form", "1 Steel drum x 5 L",
                        "--total", "5"}).code, 0);
        QCOMPARE(admin({"air", "overpack", "new", "--dec", id, "--lines", "1"}).code, 0);
        QCOMPARE(admin({"air", "overpack", "close", "--dec", id, "--group", "1", "--overpacks", "1", "--start", "1",
                        "--net-qty", "5", "--unit", "L", "--total-net", "yes"}).code, 0);

        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        // Full access means the menu gating cannot hide the label commands.
        user.Permissions = {security::upFullAccess};
        MainWindow main(installation.module(), installation.prompter(), user);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // On failure, the prompter's texts give the reason the declaration would not open.
        QVERIFY2(main.OpenDeclaration(TransportMode::Air, id.toInt()), qPrintable(installation.prompter().texts().join(QLatin1Char('\n'))));
        // Gating and action states are recomputed now that a declaration window is open, before
        // the menu items are checked.
        main.applyFileMenuGating();
        main.updateActions();
        QVERIFY(main.menuItem(QStringLiteral("PrintShippingLabelsMenu"))->isVisible());
        QVERIFY(main.menuItem(QStringLiteral("AutoPrintSeparatedItem"))->isEnabled());
        QVERIFY(main.menuItem(QStringLiteral("SheetLabelsItem"))->isVisible());

        // No printer chosen: the run says so, and where to choose one, and prints nothing.
        installation.prompter().clear();
        // With no label printer setting, exactly one message is expected; it must start with
        // kLabelsNotPrinted and name both CUPS and PNG.
        main.menuItem(QStringLiteral("AutoPrintSeparatedItem"))->trigger();
        QCOMPARE(installation.prompter().messages().size(), std::size_t(1));
        const QString text = installation.prompter().last().text;
        QVERIFY2(text.startsWith(labels::kLabelsNotPrinted) && text.contains(labels::kChooseLabelPrinter)
                     && text.contains(QStringLiteral("CUPS")) && text.contains(QStringLiteral("PNG")),
                 qPrintable(text));

        QTemporaryDir png;
        // Pointing the label printer setting at a folder selects the PNG destination, and jobsIn
        // reads the index it writes there.
        data::SetDomainSetting(installation.customer(), labels::kLabelPrinterSetting, png.filePath(QStringLiteral("labels")));
        installation.prompter().clear();
        main.menuItem(QStringLiteral("AutoPrintSeparatedItem"))->trigger();
        // No message at all: the run reports only on the status bar.
        QVERIFY2(installation.prompter().messages().empty(), qPrintable(installation.prompter().texts().join('\n')));
        QCOMPARE(jobsIn(png.filePath(QStringLiteral("labels"))),
                 (QStringList{"4\" Shipping Label,1", "4\" PSN Label,1", "4\" Shipping Label,1", "4\" Overpack Label, 1",
                              "4\" Overpack Label, 1"}));
        // The status line says what went where.
        QCOMPARE(main.statusBar()->currentMessage(),
                 QStringLiteral("Printed 5 labels to the PNG folder %1: 2 4\" address, 1 4\" PSN, 2 4\" overpack.")
                     .arg(png.filePath(QStringLiteral("labels"))));
        // The 7" run writes to the same index, so mid(5) skips the five 4" jobs; this run has no
        // PSN label.
        main.menuItem(QStringLiteral("Print7Item"))->trigger();
        QCOMPARE(jobsIn(png.filePath(QStringLiteral("labels"))).mid(5),
                 (QStringList{"7\" Shipping Label,1", "7\" Shipping Label,1", "7\" Overpack Label, 1"}));

        // "Sheet Labels..." opens the sheet label window on the declaration's labels.
        QString shown;
        // The sheet label window is modal and trigger() blocks, so a zero timer runs inside its
        // event loop, records title, PSN text and item count, and rejects to give control back. If
        // the active modal widget is not that window, shown stays empty and the comparison fails.
        QTimer::singleShot(0, &main, [&] {
            if (auto* form = qobject_cast<SheetLabelWindow*>(QApplication::activeModalWidget())) {
                shown = form->windowTitle() + QLatin1Char('|') + form->selection().psnText() + QLatin1Char('|')
                        + QString::number(form->selection().itemCount());
                form->reject();
            }
        });
        main.menuItem(QStringLiteral("SheetLabelsItem"))->trigger();
        QCOMPARE(shown, QStringLiteral("Shipping Labels on Sheets|Gasoline\nUN1203     \nQTY: 5 L|1"));
    }

    // Every tool bar button shows, the label button too, at the size the
    // main window opens with on a screen 1024 pixels wide.
    void everyToolBarButtonShows()
    {
        test::TestInstallation installation;
        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = {security::upFullAccess};
        MainWindow main(installation.module(), installation.prompter(), user);
        // 90% of 1024 by 85% of 768 rounds to 922 by 653 pixels.
        main.resize(qRound(1024 * 0.90), qRound(768 * 0.85));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QToolBar* toolBar = main.findChild<QToolBar*>(QStringLiteral("MainToolBar"));
        QVERIFY(toolBar);
        // QTRY_VERIFY waits, since the tool bar may lay out its buttons after the window is
        // exposed.
        QTRY_VERIFY(main.printLabelsButton()->isVisible());
        // An action that overflows the tool bar has a hidden widget; the failure message names the
        // action.
        for (QAction* action : toolBar->actions())
            if (action->isVisible() && !action->isSeparator())
                QVERIFY2(toolBar->widgetForAction(action) && toolBar->widgetForAction(action)->isVisible(),
                         qPrintable(action->text()));
        // The buttons keep the commands' full names as hints.
        const QString hint = main.actions().CloneAction->toolTip();
        // The hint must hold more than the button's short name.
        QVERIFY2(hint.contains(QStringLiteral("Clone")) && hint != QStringLiteral("Clone"), qPrintable(hint));
        // The tool bar shows this extension button only when buttons overflow, so it must be
        // absent or hidden.
        const auto* extension = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(!extension || !extension->isVisible());
    }
};

VANTREL_TEST(TestMainLabelCommands)
#include "tst_main_label_commands.moc"
