// Pictures of the main window with its File and Window menus open, and of the
// help window on a page, for the documentation. Runs only when
// VANTREL_SCREENSHOT_DIR names the folder for the pictures (tools/screenshots.sh
// sets it and runs this under Xvfb: the menus are taken from the screen).

#include "core/security/permissions.h"
#include "test_fixture.h"
#include "test_paths.h"
#include "test_registry.h"
#include "ui/declaration/declaration_window.h"
#include "ui/main/main_form.h"
#include "ui/shell/help_viewer.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// The screen under the main window with the menu open over it.
void grabWithMenu(MainWindow& main, QMenu* menu, const QString& file)
{
    QMenuBar* bar = main.menuBar();
    const QRect item = bar->actionGeometry(menu->menuAction());
    bar->setActiveAction(menu->menuAction());
    QTest::qWait(400);
    if (!menu->isVisible())
        menu->popup(bar->mapToGlobal(item.bottomLeft()));
    QTest::qWait(400);
    const QRect area = main.frameGeometry().united(menu->geometry());
    main.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
    menu->hide();
    bar->setActiveAction(nullptr);
}

} // namespace

class TestDesktopScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menusAndHelp()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        test::TestInstallation installation;
        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = {security::upFullAccess};
        MainWindow main(installation.module(), installation.prompter(), user);
        main.setHelpFolder(test::sourcePath(QStringLiteral("data/help")));
        main.resize(1100, 720);
        main.move(20, 20);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.showStartupForm();
        QVERIFY(main.showDeclarationWindow(TransportMode::Air, DeclarationWindow::omNewDeclaration));
        main.updateActions();
        QTest::qWait(300);
        grabWithMenu(main, main.findChild<QMenu*>(QStringLiteral("FileMenu")), folder + QStringLiteral("/main-window-file-menu.png"));
        grabWithMenu(main, main.findChild<QMenu*>(QStringLiteral("WindowMenu")), folder + QStringLiteral("/main-window-window-menu.png"));
        for (QMenu* menu : main.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            if (menu->title() == QLatin1String("&Edit"))
                grabWithMenu(main, menu, folder + QStringLiteral("/main-window-edit-menu.png"));

        main.showHelp(QStringLiteral("office.html#printers"));
        HelpWindow* help = main.helpWindow();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTest::qWait(300);
        help->grab().save(folder + QStringLiteral("/help-window.png"));
        help->search(QStringLiteral("label printer"));
        QTest::qWait(200);
        help->grab().save(folder + QStringLiteral("/help-window-search.png"));
    }
};

VANTREL_TEST(TestDesktopScreenshots)
#include "tst_desktop_screenshots.moc"
