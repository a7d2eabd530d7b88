// Every window opens at a size that shows its content on a small screen:
// no text cut short, no controls drawn over one another, nothing out of the
// window or the work area (widget_fit_check.h). ctest runs this class on a
// screen of 1024 x 768 (tst_ui_sizes) and at a scale factor of 1.5 on a
// screen of the same size in logical pixels (tst_ui_sizes_scaled); on the
// default offscreen screen, smaller than that, it does not run.

#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "core/declaration/findings.h"
#include "core/ocean/ocean_kind.h"
#include "core/security/permissions.h"
#include "core/shell/window_layout.h"
#include "test_fixture.h"
#include "test_registry.h"
#include "ui/declaration/declaration_window.h"
#include "ui/declaration/findings_dialog.h"
#include "ui/declaration/psn_choice_dialog.h"
#include "ui/hub/startup_form.h"
#include "ui/main/main_form.h"
#include "ui/printing/print_dialog.h"
#include "ui/security/logon_form.h"
#include "ui/security/password_form.h"
#include "ui/security/role_form.h"
#include "ui/security/user_form.h"
#include "ui/shell/preferences_form.h"
#include "ui/companies/ship_con_form.h"
#include "widget_fit_check.h"

#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QRegularExpression>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

QRect availableScreen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

security::LogonUser fullUser()
{
    security::LogonUser user;
    user.ID = 1;
    user.LogonID = QStringLiteral("ADMIN");
    user.Permissions = security::PermissionSet{security::upFullAccess};
    user.SignatoryName = QStringLiteral("Mary Keller");
    return user;
}

// Every finding on a line of the test's output (a failure's message is cut
// short), and how many there were.
QByteArray report(const QStringList& findings)
{
    for (const QString& finding : findings)
        qInfo().noquote() << finding;
    return QByteArray::number(findings.size()) + " findings (listed above)";
}

// The findings of the window, each page of its tab widgets in turn.
QStringList findingsOnEveryPage(QWidget* window, QTabWidget* pages, const QString& name)
{
    QStringList findings;
    const auto look = [&](const QString& where) {
        QTest::qWait(30);
        // With VANTREL_SIZE_PICTURES set, a picture of each page to look at.
        const QString pictures = qEnvironmentVariable("VANTREL_SIZE_PICTURES");
        if (!pictures.isEmpty()) {
            QString file = where;
            file.remove(QLatin1Char('&')).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            window->grab().save(pictures + QLatin1Char('/') + file + QStringLiteral(".png"));
        }
        for (const QString& finding : test::widgetFitFindings(window))
            findings << where + QStringLiteral(": ") + finding;
    };
    if (!pages) {
        look(name);
        return findings;
    }
    const int current = pages->currentIndex();
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabEnabled(i) || !pages->isTabVisible(i))
            continue;
        pages->setCurrentIndex(i);
        const QString where = name + QStringLiteral(" / ") + pages->tabText(i);
        look(where);
        // The tabs inside the page (the goods and their history, the header's pages).
        for (QTabWidget* inner : pages->widget(i)->findChildren<QTabWidget*>()) {
            if (!inner->isVisible())
                continue;
            const int shown = inner->currentIndex();
            for (int j = 0; j < inner->count(); ++j) {
                if (j == shown || !inner->isTabEnabled(j) || !inner->isTabVisible(j))
                    continue;
                inner->setCurrentIndex(j);
                look(where + QStringLiteral(" / ") + inner->tabText(j));
            }
            inner->setCurrentIndex(shown);
        }
    }
    pages->setCurrentIndex(current);
    return findings;
}

// With VANTREL_SCREENSHOT_DIR set (tools/screenshots.sh, under Xvfb on a
// screen of 1024 x 768), the window's picture for the documentation.
void documentationPicture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    if (folder.isEmpty() || name.isEmpty())
        return;
    QTest::qWait(50);
    if (!window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        qWarning("could not write the picture %s", qPrintable(name));
}

// The names of the documentation's pictures of the windows.
QString pictureName(const QString& window)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("main window"), QStringLiteral("main-window")},
        {QStringLiteral("search hub"), QStringLiteral("search-hub")},
        {QStringLiteral("air declaration"), QStringLiteral("air-declaration")},
        {QStringLiteral("ocean declaration"), QStringLiteral("ocean-declaration")},
        {QStringLiteral("road declaration"), QStringLiteral("road-declaration")},
        {QStringLiteral("company maintenance"), QStringLiteral("company-grid")},
        {QStringLiteral("users"), QStringLiteral("users-window")},
        {QStringLiteral("roles"), QStringLiteral("roles-window")},
        {QStringLiteral("logon"), QStringLiteral("logon-dialog")},
        {QStringLiteral("preferences"), QStringLiteral("preferences")},
        {QStringLiteral("change password"), QStringLiteral("password-dialog")},
        {QStringLiteral("output options"), QStringLiteral("output-options")},
        {QStringLiteral("findings"), QStringLiteral("findings-dialog")},
        {QStringLiteral("name choice"), QStringLiteral("psn-choice")},
    };
    return names.value(window);
}

// The main window as a clerk has it on the small screen: filling it.
struct MainOnScreen {
    test::TestInstallation installation;
    security::LogonUser user = fullUser();
    MainWindow main{installation.module(), installation.prompter(), user};
    MainOnScreen()
    {
        main.setGeometry(availableScreen());
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            qWarning("the main window was not exposed");
        // The window's frame too on the screen.
        const QRect frame = main.frameGeometry();
        const QRect inner = main.geometry();
        main.setGeometry(availableScreen().adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                                    inner.right() - frame.right(), inner.bottom() - frame.bottom()));
        QTest::qWait(30);
    }
};

} // namespace

class TestWindowSizes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QRect screen = availableScreen();
        qInfo("screen %dx%d, scale %s", screen.width(), screen.height(),
              qPrintable(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"))));
    }
    // (Each function skips, not the whole class: a skip in initTestCase
    // would skip the classes run after it in this program as well.)
    void init()
    {
        const QRect screen = availableScreen();
        if (screen.width() < 1024 || screen.height() < 720)
            QSKIP("needs a screen of 1024 x 768 or more: ctest runs it as tst_ui_sizes and tst_ui_sizes_scaled");
    }

    // The working windows inside the main window, each page of them.
    void workingWindowsFit_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"main window", "search hub", "air declaration", "ocean declaration", "road declaration",
                                 "company maintenance", "users", "roles"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void workingWindowsFit()
    {
        QFETCH(QString, window);
        MainOnScreen x;
        ChildWindow* child = nullptr;
        if (window == QLatin1String("search hub"))
            child = x.main.showStartupForm();
        else if (window == QLatin1String("air declaration"))
            child = x.main.showDeclarationWindow(TransportMode::Air, DeclarationWindow::omNewDeclaration);
        else if (window == QLatin1String("ocean declaration"))
            child = x.main.showDeclarationWindow(TransportMode::Ocean, DeclarationWindow::omNewDeclaration);
        else if (window == QLatin1String("road declaration"))
            child = x.main.showDeclarationWindow(TransportMode::Road, DeclarationWindow::omNewDeclaration);
        else if (window == QLatin1String("company maintenance"))
            child = x.main.showCompanyWindow();
        else if (window == QLatin1String("users"))
            child = x.main.showUserWindow();
        else if (window == QLatin1String("roles"))
            child = x.main.showRoleWindow();
        QVERIFY(child || window == QLatin1String("main window"));
        QTabWidget* pages = child ? child->findChild<QTabWidget*>() : nullptr;
        // The outer tab widget of the window, not one inside a page.
        if (pages)
            for (QTabWidget* tabs : child->findChildren<QTabWidget*>())
                if (!pages->isAncestorOf(tabs) && tabs->isAncestorOf(pages))
                    pages = tabs;
        QStringList findings = findingsOnEveryPage(&x.main, pages, window);
        if (window == QLatin1String("road declaration")) {
            // The description column of the goods is the widest.
            auto* grid = child->findChild<QTableView*>(QStringLiteral("LinesGrid"));
            QVERIFY(grid);
            pages->setCurrentIndex(0);
            QTest::qWait(30);
            const int description = grid->model()->headerData(2, Qt::Horizontal).toString().startsWith(QLatin1String("PSN")) ? 2 : -1;
            QVERIFY(description == 2);
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (column != description && !grid->isColumnHidden(column) && grid->columnWidth(column) > grid->columnWidth(description))
                    findings << QStringLiteral("road goods grid: column %1 is %2 px wide, the description %3")
                                    .arg(column).arg(grid->columnWidth(column)).arg(grid->columnWidth(description));
        }
        QVERIFY2(findings.isEmpty(), report(findings).constData());
        if (window == QLatin1String("company maintenance")) {
            auto* company = static_cast<CompanyWindow*>(child);
            company->PageControl()->setCurrentWidget(company->GridPage());
            documentationPicture(&x.main, QStringLiteral("company-grid"));
            company->PageControl()->setCurrentWidget(company->FormPage());
            documentationPicture(&x.main, QStringLiteral("company-form"));
        } else {
            if (pages)
                pages->setCurrentIndex(0);
            documentationPicture(&x.main, pictureName(window));
        }
        if (child) {
            // It opened inside the work area, no larger than it.
            const QRect area = x.main.mdiArea()->viewport()->rect();
            QVERIFY2(area.contains(child->frameWidget()->geometry()), qPrintable(window));
        }
    }

    // A remembered size larger than the screen is not taken: the window
    // still opens inside the work area.
    void aRememberedSizeThatNoLongerFitsIsDropped()
    {
        MainOnScreen x;
        const data::Settings settings(x.installation.customer(), x.user.ID);
        writeWindowGeometry(settings, QStringLiteral("ShipDecIATA"), {300, 400, 1600, 1200});
        ChildWindow* child = x.main.showDeclarationWindow(TransportMode::Air, DeclarationWindow::omNewDeclaration);
        QVERIFY(child);
        QTest::qWait(30);
        const QRect area = x.main.mdiArea()->viewport()->rect();
        QVERIFY2(area.contains(child->frameWidget()->geometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(child->frameWidget()->width()).arg(child->frameWidget()->height())));
    }

    // The dialogs, each on its own.
    void dialogsFit_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char* name : {"logon", "preferences", "change password", "output options", "findings", "name choice"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void dialogsFit()
    {
        QFETCH(QString, dialog);
        test::TestInstallation installation;
        security::LogonUser user = fullUser();
        const data::Settings settings(installation.customer(), user.ID);
        data::CachedSettings cached;
        std::unique_ptr<QWidget> window;
        if (dialog == QLatin1String("logon"))
            window = std::make_unique<LogonDialog>(installation.module(), installation.prompter(), installation.userSettings());
        else if (dialog == QLatin1String("preferences"))
            window = std::make_unique<PreferencesDialog>(settings, cached, installation.prompter());
        else if (dialog == QLatin1String("change password"))
            window = std::make_unique<PasswordDialog>(installation.customer(), installation.prompter(), user);
        else if (dialog == QLatin1String("output options"))
            window = std::make_unique<OutputOptionsDialog>(settings, installation.prompter(), printing::PrintChoices{}, QString());
        else if (dialog == QLatin1String("findings"))
            window = std::make_unique<FindingsDialog>(
                ocean::oceanKind(), user,
                std::vector<declaration::Finding>{
                    {declaration::FindingLevel::Error, 2, QStringLiteral("Pack the line before printing.")},
                    {declaration::FindingLevel::Warning, 0, QStringLiteral("Type the emergency telephone number.")}});
        else if (dialog == QLatin1String("name choice"))
            window = std::make_unique<PsnChoiceDialog>(QStringLiteral("Carbon dioxide, solid or Dry ice"),
                                                       QStringList{QStringLiteral("Carbon dioxide, solid"), QStringLiteral("Dry ice")});
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QStringList findings;
        for (QTabWidget* pages : window->findChildren<QTabWidget*>())
            if (!pages->parentWidget() || !pages->parentWidget()->inherits("QStackedWidget"))
                findings << findingsOnEveryPage(window.get(), pages, dialog);
        if (window->findChildren<QTabWidget*>().isEmpty())
            findings = findingsOnEveryPage(window.get(), nullptr, dialog);
        QVERIFY2(findings.isEmpty(), report(findings).constData());
        documentationPicture(window.get(), pictureName(dialog));
    }
};

VANTREL_TEST(TestWindowSizes)
#include "tst_window_sizes.moc"
