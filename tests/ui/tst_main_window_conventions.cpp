// The main window as desktop programs have it: the standard shortcuts, a
// mnemonic of its own for every item of a menu and no shortcut twice, icons
// that show what their command does, the Window menu's list of open windows,
// the program's icon, and help in the program (F1 opens the page of the
// window at work).

#include "scripted_prompter.h"
#include "test_fixture.h"
#include "test_paths.h"
#include "test_registry.h"

#include "core/security/permissions.h"
#include "core/shell/mnemonics.h"
#include "ui/declaration/declaration_window.h"
#include "ui/main/main_form.h"
#include "ui/shell/base_mdi_child_form.h"
#include "ui/shell/help_viewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

using namespace vantrel;
using namespace vantrel::security;
using namespace vantrel::ui;

namespace {

// The user every test here logs on as: ID 1 with full access, so no item is hidden or turned off
// because of the role.
LogonUser fullAccess()
{
    LogonUser user;
    user.ID = 1;
    user.LogonID = QStringLiteral("ADMIN");
    user.Permissions = {upFullAccess};
    return user;
}

// Opens every menu of the bar, and the menus in them, as the user does.
void openEveryMenu(QMenuBar* bar)
{
    // findChildren searches recursively, so submenus are reached too. Emitting aboutToShow lets
    // menus that build their items on showing, such as the Window menu's list, fill without
    // popping up.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        Q_EMIT menu->aboutToShow();
}

// "File: &Import... and &Info" for two visible items of one menu with the same letter.
QStringList mnemonicClashes(QMenuBar* bar)
{
    QStringList clashes;
    // Within each menu, the first item with a given letter is kept. A later item with that letter
    // is reported beside it, and an item with no letter at all is reported on its own.
    QList<QMenu*> menus = bar->findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        std::map<QChar, QString> seen;
        for (QAction* item : menu->actions()) {
            if (!item->isVisible() || item->isSeparator())
                continue;
            const QChar letter = mnemonicOf(item->text());
            if (letter.isNull()) {
                clashes << menu->title() + QStringLiteral(": no mnemonic in ") + item->text();
                continue;
            }
            if (seen.count(letter))
                clashes << menu->title() + QStringLiteral(": ") + seen[letter] + QStringLiteral(" and ") + item->text();
            else
                seen[letter] = item->text();
        }
    }
    // The bar's own menus too.
    std::map<QChar, QString> seen;
    // The bar's titles are checked in a map of their own, so a letter shared by a bar title and an
    // item of a menu is not reported.
    for (QAction* item : bar->actions())
        if (item->isVisible()) {
            const QChar letter = mnemonicOf(item->text());
            if (seen.count(letter))
                clashes << QStringLiteral("menu bar: ") + seen[letter] + QStringLiteral(" and ") + item->text();
            seen[letter] = item->text();
        }
    return clashes;
}

// Two actions of the main window that answer the same keys (Qt's own of the
// child windows' system menus too; an item that only shows keys answers none).
QStringList shortcutClashes(const MainWindow& main)
{
    QStringList clashes;
    std::map<QString, QString> seen;
    // Every action under the window counts, including those of the child windows' system menus
    // that sit among its children.
    for (QAction* action : main.findChildren<QAction*>()) {
        // A widget shortcut answers only while its own widget has focus, so it cannot clash with
        // the window's keys.
        if (action->shortcutContext() == Qt::WidgetShortcut)
            continue;
        // Actions with no object name are named by their text.
        const QString name = action->objectName().isEmpty() ? action->text() : action->objectName();
        for (const QKeySequence& keys : action->shortcuts()) {
            // PortableText gives the same string on every platform, so one key combination always
            // yields one map key.
            const QString text = keys.toString(QKeySequence::PortableText);
            if (text.isEmpty())
                continue;
            // Keys met again under the same name, from an action listing them twice or from two
            // actions sharing a name, are not reported.
            if (seen.count(text) && seen[text] != name)
                clashes << text + QStringLiteral(": ") + seen[text] + QStringLiteral(" and ") + name;
            seen[text] = name;
        }
    }
    return clashes;
}

// The one action that answers the standard keys; empty when none or several.
QString holderOf(const MainWindow& main, QKeySequence::StandardKey key)
{
    QStringList holders;
    // Only the first of the platform's bindings for the standard key is looked for.
    const QKeySequence keys = QKeySequence::keyBindings(key).value(0);
    for (QAction* action : main.findChildren<QAction*>())
        if (action->shortcuts().contains(keys))
            holders << action->objectName();
    // An action found twice under the window counts once.
    holders.removeDuplicates();
    // When several actions hold the keys, their names come back joined by a plus sign, so a failed
    // comparison names all of them.
    return holders.size() == 1 ? holders.first() : holders.join(QLatin1Char('+'));
}

// The mnemonics of a window's controls that show at once: "i: &ICAO Shipper's
// Dec. | Air Packing &Inst.:" for a letter two of them hold.
QStringList visibleMnemonicClashes(QWidget* window)
{
    // Each letter maps to every visible text that holds it. The std::map keeps the letters in
    // order, so the report comes out the same on every run.
    std::map<QChar, QStringList> holders;
    const auto note = [&](const QString& text) {
        if (const QChar letter = mnemonicOf(text); !letter.isNull())
            holders[letter] << text;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo counts what shows when the window shows, so controls on pages other than the
        // current one drop out.
        if (!w->isVisibleTo(window))
            continue;
        // Buttons, group boxes and visible tabs count by their text. A label counts only when it
        // has a buddy, the widget its letter moves focus to.
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            note(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            note(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            note(group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    note(tabs->tabText(i));
    }
    QStringList clashes;
    for (const auto& [letter, texts] : holders)
        if (texts.size() > 1)
            clashes << QString(letter) + QStringLiteral(": ") + texts.join(QStringLiteral(" | "));
    return clashes;
}

QImage picture(const QIcon& icon)
{
    // Icons are compared as 22 by 22 images, so two icons that render alike at that size count as
    // the same.
    return icon.pixmap(QSize(22, 22)).toImage();
}

} // namespace

class TestMainWindowConventions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no child open, the New and Open keys belong to the Air items. Each standard key must
    // have exactly one holder, and it must be the action named beside it.
    void standardShortcuts()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        const std::pair<QKeySequence::StandardKey, const char*> expected[] = {
            {QKeySequence::New, "NewAirItem"},         {QKeySequence::Open, "OpenAirItem"},
            {QKeySequence::Save, "SaveAction"},        {QKeySequence::Print, "PrintShipDecAction"},
            {QKeySequence::Close, "CloseWindowItem"},
            {QKeySequence::HelpContents, "ContextHelpItem"}, {QKeySequence::Cut, "EditCutCmd"},
            {QKeySequence::Copy, "EditCopyCmd"},       {QKeySequence::Paste, "EditPasteCmd"},
        };
        for (const auto& [key, name] : expected)
            QCOMPARE(holderOf(main, key), QLatin1String(name));
        // Ctrl+Q also where the key scheme names no keys for quitting.
        QVERIFY(main.menuItem(QStringLiteral("ExitItem"))->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    }

    // Ctrl+N makes a declaration of the active window's mode; Ctrl+W closes the active window.
    void newFollowsTheActiveMode()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        main.show();
        // The window must be exposed before key presses can reach its shortcuts.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Opening a Road declaration makes Road the active mode.
        QVERIFY(main.showDeclarationWindow(TransportMode::Road, DeclarationWindow::omNewDeclaration));
        // The compare is retried while events run, since the keys may move to the Road items only
        // after the new window has been handled.
        QTRY_COMPARE(holderOf(main, QKeySequence::New), QStringLiteral("NewRoadItem"));
        QCOMPARE(holderOf(main, QKeySequence::Open), QStringLiteral("OpenRoadItem"));
        QTest::keySequence(&main, QKeySequence(QKeySequence::New));
        // Ctrl+N has added a second window, and the active one is a new Road declaration named
        // ShipDecCFR.
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("ShipDecCFR"));
        QTest::keySequence(&main, QKeySequence(QKeySequence::Close));
        // Closing may finish only after events run, so this compare retries as well.
        QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 1);
    }

    // Every menu, with a declaration window open and without: each item has
    // its own letter; no two actions answer the same keys.
    void noTwoItemsShareALetterOrKeys()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The menus are filled before their letters are read, so items built on showing are
        // counted.
        openEveryMenu(main.menuBar());
        QCOMPARE(mnemonicClashes(main.menuBar()).join(QLatin1Char('\n')), QString());
        QCOMPARE(shortcutClashes(main).join(QLatin1Char('\n')), QString());
        // The declaration windows are not closed between passes, so the last pass checks with all
        // three open at once.
        for (const TransportMode mode : {TransportMode::Air, TransportMode::Ocean, TransportMode::Road}) {
            QVERIFY(main.showDeclarationWindow(mode, DeclarationWindow::omNewDeclaration));
            // updateActions runs first, so the items shown for the active window are in place
            // before the menus are read.
            main.updateActions();
            openEveryMenu(main.menuBar());
            QCOMPARE(mnemonicClashes(main.menuBar()).join(QLatin1Char('\n')), QString());
            QCOMPARE(shortcutClashes(main).join(QLatin1Char('\n')), QString());
        }
    }

    // Every page of a declaration window: no letter serves two controls that show at once.
    void declarationWindowPagesHaveDistinctMnemonics()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList clashes;
        for (const TransportMode mode : {TransportMode::Air, TransportMode::Ocean, TransportMode::Road}) {
            DeclarationWindow* window = main.showDeclarationWindow(mode, DeclarationWindow::omNewDeclaration);
            QVERIFY(window);
            auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl"));
            QVERIFY(pages);
            for (int i = 0; i < pages->count(); ++i) {
                // A page a new declaration keeps closed shows the same controls once opened.
                pages->setTabEnabled(i, true);
                pages->setCurrentIndex(i);
                // Each page is made current before its controls are read, so only that page's
                // controls and those outside the tabs count.
                for (const QString& clash : visibleMnemonicClashes(window))
                    clashes << window->objectName() + QStringLiteral(" \"") + pages->tabText(i) + QStringLiteral("\" ") + clash;
            }
        }
        clashes.removeDuplicates();
        QCOMPARE(clashes.join(QLatin1Char('\n')), QString());
    }

    void windowMenuListsTheOpenWindows()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Before any window opens, Close is off and the list has no entries.
        auto* menu = main.findChild<QMenu*>(QStringLiteral("WindowMenu"));
        QVERIFY(menu);
        Q_EMIT menu->aboutToShow();
        QVERIFY(!main.menuItem(QStringLiteral("CloseWindowItem"))->isEnabled());
        QVERIFY(!main.menuItem(QStringLiteral("WindowListItem1")));

        // Two windows are opened in turn; the company window comes last and so is the active one.
        main.showStartupForm();
        main.showCompanyWindow();
        Q_EMIT menu->aboutToShow();
        QAction* first = main.menuItem(QStringLiteral("WindowListItem1"));
        QAction* second = main.menuItem(QStringLiteral("WindowListItem2"));
        QVERIFY(first && second);
        // Creation order matches the list's numbering, so item 1 is the startup form.
        const QList<QMdiSubWindow*> windows = main.mdiArea()->subWindowList(QMdiArea::CreationOrder);
        // Each entry's text is its number, marked as its mnemonic, followed by the window's title.
        QCOMPARE(first->text(), QStringLiteral("&1 ") + windows.at(0)->windowTitle());
        QVERIFY(!first->isChecked());
        QVERIFY(second->isChecked());   // the company window, opened last, is active
        // Triggering an entry activates its window. The menu is rebuilt on showing, so the item is
        // looked up again to see the check move.
        first->trigger();
        QCOMPARE(main.mdiArea()->activeSubWindow(), windows.at(0));
        Q_EMIT menu->aboutToShow();
        QVERIFY(main.menuItem(QStringLiteral("WindowListItem1"))->isChecked());
        QVERIFY(main.menuItem(QStringLiteral("CloseWindowItem"))->isEnabled());

        // Close takes the active startup form and leaves the company window. The startup form then
        // opens again, and Close All takes both.
        main.menuItem(QStringLiteral("CloseWindowItem"))->trigger();
        QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 1);
        main.showStartupForm();
        main.menuItem(QStringLiteral("CloseAllItem"))->trigger();
        QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 0);
    }

    // Each command's icon is its own: cut is no waste bin, paste no tick, print no grid.
    void iconsShowWhatTheCommandDoes()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        const MainActions& a = main.actions();
        QAction* deleteDeclaration = main.menuItem(QStringLiteral("DeleteDeclarationItem"));
        // Each icon is paired with a name, which the failure message uses.
        const std::pair<const char*, QIcon> icons[] = {
            {"cut", a.EditCutCmd->icon()},       {"copy", a.EditCopyCmd->icon()},
            {"paste", a.EditPasteCmd->icon()},   {"undo", a.EditUndoCmd->icon()},
            {"delete", deleteDeclaration->icon()}, {"save", a.SaveAction->icon()},
            {"print", a.PrintShipDecDefAction->icon()}, {"labels", main.printLabelsButton()->icon()},
            {"new", a.NewAction->icon()},        {"clone", a.CloneAction->icon()},
            {"cancel", a.CancelAction->icon()},  {"search", a.SearchAction->icon()},
            {"add", a.AddAction->icon()},        {"exit", main.menuItem(QStringLiteral("ExitItem"))->icon()},
            {"help", main.menuItem(QStringLiteral("HelpContentsItem"))->icon()},
            {"close", main.menuItem(QStringLiteral("CloseWindowItem"))->icon()},
        };
        // Each icon must be present and must render differently from the icons after it in the
        // table.
        for (std::size_t i = 0; i < std::size(icons); ++i) {
            QVERIFY2(!icons[i].second.isNull(), icons[i].first);
            for (std::size_t j = i + 1; j < std::size(icons); ++j)
                if (!(QLatin1String(icons[i].first) == QLatin1String("help") && QLatin1String(icons[j].first) == QLatin1String("search")))
                    QVERIFY2(picture(icons[i].second) != picture(icons[j].second),
                             qPrintable(QStringLiteral("%1 looks like %2").arg(QLatin1String(icons[i].first), QLatin1String(icons[j].first))));
        }
        // The program's icon on every window.
        QVERIFY(!QApplication::windowIcon().isNull());
        // The main window shows the application's own icon, compared pixel for pixel at 22 by 22.
        QCOMPARE(picture(main.windowIcon()), picture(QApplication::windowIcon()));
    }

    void f1OpensThePageOfTheWindow_data()
    {
        // Each row names the window to open, by a key of the test's own table below, and the help
        // page F1 must show. An empty window means F1 is pressed on the main window alone.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("page");
        QTest::newRow("main window alone") << QString() << QStringLiteral("first-start.html");
        QTest::newRow("search hub") << QStringLiteral("hub") << QStringLiteral("search-hub.html");
        QTest::newRow("air") << QStringLiteral("air") << QStringLiteral("air.html");
        QTest::newRow("ocean") << QStringLiteral("ocean") << QStringLiteral("ocean.html");
        QTest::newRow("road") << QStringLiteral("road") << QStringLiteral("road.html");
        QTest::newRow("companies") << QStringLiteral("companies") << QStringLiteral("companies.html");
        // Users and roles share one page and are told apart by the anchor.
        QTest::newRow("users") << QStringLiteral("users") << QStringLiteral("office.html#users");
        QTest::newRow("roles") << QStringLiteral("roles") << QStringLiteral("office.html#roles");
    }

    void f1OpensThePageOfTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, page);
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        // The help pages are read from the source tree's data/help folder.
        main.setHelpFolder(test::sourcePath(QStringLiteral("data/help")));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const std::map<QString, std::function<void()>> open{
            {QStringLiteral("hub"), [&] { main.showStartupForm(); }},
            {QStringLiteral("air"), [&] { main.showDeclarationWindow(TransportMode::Air, DeclarationWindow::omNewDeclaration); }},
            {QStringLiteral("ocean"), [&] { main.showDeclarationWindow(TransportMode::Ocean, DeclarationWindow::omNewDeclaration); }},
            {QStringLiteral("road"), [&] { main.showDeclarationWindow(TransportMode::Road, DeclarationWindow::omNewDeclaration); }},
            {QStringLiteral("companies"), [&] { main.showCompanyWindow(); }},
            {QStringLiteral("users"), [&] { main.showUserWindow(); }},
            {QStringLiteral("roles"), [&] { main.showRoleWindow(); }},
        };
        if (!window.isEmpty()) {
            // The opened window must be active, so that F1 has a window at work to find the page
            // for.
            open.at(window)();
            QVERIFY(main.mdiArea()->activeSubWindow());
        }
        // F1 is sent where the keyboard focus is, as a user's key press would be; with nothing
        // focused, it goes to the main window.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
        QTest::keyClick(focus, Qt::Key_F1);
        // If no help window opened, whatever the prompter was asked to show becomes the failure
        // message.
        QVERIFY2(main.helpWindow(), qPrintable(installation.prompter().texts().join('\n')));
        QVERIFY(main.helpWindow()->isVisible());
        QCOMPARE(main.helpWindow()->currentPage(), page);
        // The page must have loaded text, not just a name.
        QVERIFY(!main.helpWindow()->browser()->toPlainText().isEmpty());
        main.helpWindow()->close();
    }

    // F1 in a dialog opens its page in a help window the dialog lets the user reach.
    void f1InADialog()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        main.setHelpFolder(test::sourcePath(QStringLiteral("data/help")));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QString shown;
        bool usable = false;
        // The dialog runs modal, so the trigger below returns only when it closes. The zero timer
        // fires inside the dialog's event loop, while the dialog is up.
        QTimer::singleShot(0, &main, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            QTest::keyClick(dialog, Qt::Key_F1);
            if (main.helpWindow()) {
                shown = main.helpWindow()->currentPage();
                // The help counts as reachable if no modal dialog remains, or if the help window
                // is a child of the dialog and so is not shut out by it.
                usable = !QApplication::activeModalWidget()
                              || main.helpWindow()->parentWidget() == QApplication::activeModalWidget();
                main.helpWindow()->close();
            }
            // The dialog is rejected so that the trigger returns and the test can go on.
            QMetaObject::invokeMethod(dialog, "reject");
        });
        main.menuItem(QStringLiteral("DefaultSettingsItem"))->trigger();
        // If no dialog was found or no help window opened, shown stays empty and this compare
        // fails.
        QCOMPARE(shown, QStringLiteral("preferences.html"));
        QVERIFY(usable);
    }

    // The help window: the contents, back and forward, and the search over every page.
    void helpWindowFindsAndGoesBack()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        main.setHelpFolder(test::sourcePath(QStringLiteral("data/help")));
        main.menuItem(QStringLiteral("HelpContentsItem"))->trigger();
        HelpWindow* help = main.helpWindow();
        QVERIFY(help);
        QCOMPARE(help->currentPage(), QStringLiteral("index.html"));
        QTreeWidget* contents = help->contentsList();
        // The contents hold at least ten top-level entries, and Printers appears exactly once
        // anywhere in the tree.
        QVERIFY(contents->topLevelItemCount() >= 10);
        const QList<QTreeWidgetItem*> printers = contents->findItems(QStringLiteral("Printers"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(printers.size(), 1);
        // The click signal is emitted straight from the tree, with no mouse needed.
        Q_EMIT contents->itemClicked(printers.first(), 0);
        QCOMPARE(help->currentPage(), QStringLiteral("office.html#printers"));
        // Back returns to the contents page, and Forward goes to Printers again.
        QTest::mouseClick(help->findChild<QToolButton*>(QStringLiteral("HelpBack")), Qt::LeftButton);
        QCOMPARE(help->currentPage(), QStringLiteral("index.html"));
        QTest::mouseClick(help->findChild<QToolButton*>(QStringLiteral("HelpForward")), Qt::LeftButton);
        QCOMPARE(help->currentPage(), QStringLiteral("office.html#printers"));

        // The term is typed key by key, as a user would type it, and the results follow the box's
        // text.
        QTest::keyClicks(help->searchEdit(), QStringLiteral("PostgreSQL"));
        QListWidget* results = help->resultList();
        QVERIFY(results->count() >= 1);
        QCOMPARE(results->item(0)->text(), QStringLiteral("Setting up the office"));
        // Choosing the first result opens its page with the term found and selected, whatever its
        // case.
        results->setCurrentRow(0);
        QCOMPARE(help->currentPage(), QStringLiteral("office.html"));
        QVERIFY(help->browser()->textCursor().selectedText().compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0);
        // A word that no page holds leaves one entry saying so, rather than an empty list.
        help->searchEdit()->setText(QStringLiteral("zebrafish"));
        QCOMPARE(results->count(), 1);
        QVERIFY(results->item(0)->text().startsWith(QStringLiteral("No page holds")));

        // Help > Search for Help On... puts the cursor into the search box.
        main.menuItem(QStringLiteral("HelpSearchItem"))->trigger();
        // The box's text is all selected, so typing replaces the last search.
        QCOMPARE(help->searchEdit()->selectedText(), QStringLiteral("zebrafish"));
    }

    void aMissingHelpFolderIsNamed()
    {
        test::TestInstallation installation;
        MainWindow main(installation.module(), installation.prompter(), fullAccess());
        // The folder lies under a fresh temporary directory and is never created, so it does not
        // exist.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("share/vantrel/help"));
        main.setHelpFolder(folder);
        main.menuItem(QStringLiteral("HelpContentsItem"))->trigger();
        // No help window opens; instead exactly one message is shown, and it names the folder that
        // was looked in.
        QVERIFY(!main.helpWindow());
        QCOMPARE(installation.prompter().texts().size(), 1);
        QVERIFY2(installation.prompter().last().text.contains(folder), qPrintable(installation.prompter().last().text));
    }
};

VANTREL_TEST(TestMainWindowConventions)
#include "tst_main_window_conventions.moc"
