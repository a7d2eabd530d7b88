/*
 * Exercises shell dialogs and the application's error path: the prompt dialog's button placement
 * and result codes, the about box's labels, where the help pages are found, and whether an
 * exception thrown in an event handler reaches the handler set on the application. Each slot
 * builds its own widgets on the stack.
 */
#include "ui/shell/about_box.h"
#include "ui/shell/help_viewer.h"
#include "core/base/app_info.h"
#include "ui/shell/prompt_dialog.h"
#include "ui/shell/vantrel_application.h"
#include "test_registry.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// Raises from inside an event handler, as a window's command would.
class ThrowingWidget : public QWidget {
protected:
    // Throws on any press, so a simulated click sends the exception through Qt's event dispatch.
    void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("kaput"); }
};

} // namespace

class TestShellDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void promptDialogPlacesItsButtons()
    {
        PromptDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Attention!"));
        QVERIFY(dialog.OKButton()->isHidden());
        dialog.resize(420, 180);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int centre = dialog.ButtonPanel()->width() / 2;
        // Yes ends 2 pixels left of the panel's centre and No starts 4 pixels after Yes: with a
        // 400-wide panel and 80-wide buttons, Yes is at 118 and No at 202.
        QCOMPARE(dialog.YesButton()->x(), centre - 2 - dialog.NoButton()->width());
        QCOMPARE(dialog.NoButton()->x(), dialog.YesButton()->x() + dialog.YesButton()->width() + 4);

        // The first two values come back from Yes and No, as the clicks below show.
        dialog.setButtonResults(11, 12, 13);
        dialog.NoButton()->click();
        QCOMPARE(dialog.result(), 12);
        QVERIFY(!dialog.isVisible());
        // The same instance shows again.
        dialog.show();
        dialog.YesButton()->click();
        QCOMPARE(dialog.result(), 11);
    }

    void aboutBoxShowsTheVersionInformation()
    {
        AboutDialog about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.ProductName()->text(), QStringLiteral("Product Name:  Vantrel"));
        QCOMPARE(about.Version()->text(), QStringLiteral("Version:  ") + productVersion());
        QVERIFY(about.Comments()->text().startsWith(QStringLiteral("Comments:  ")));
    }

    void helpPagesAreFoundBesideTheProgram()
    {
        const QString folder = helpFolder();
        QVERIFY2(!folder.isEmpty(), "the help pages of the source tree are found from the build folder");
        QVERIFY(QFile::exists(folder + QStringLiteral("/index.html")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/using-help.html")));
    }

    void errorsFromEventHandlersReachTheHandler()
    {
        auto* app = qobject_cast<VantrelApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        QStringList seen;
        app->setErrorHandler([&](const QString& message) {
            seen.append(message);
            return false;   // keep running
        });
        ThrowingWidget widget;
        widget.resize(50, 50);
        widget.show();
        QTest::mouseClick(&widget, Qt::LeftButton);
        // Cleared before the comparison, so a failing QCOMPARE cannot leave a handler holding the
        // local list.
        app->setErrorHandler({});
        QCOMPARE(seen, QStringList{QStringLiteral("kaput")});
    }
};

VANTREL_TEST(TestShellDialogs)
#include "tst_shell_dialogs.moc"
