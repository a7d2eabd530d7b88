/*
 * Tests the preferences dialog against stored settings. Each test builds a test installation,
 * settings for user 1 and a cache, then opens the dialog with the installation's prompter. It
 * changes the dialog's controls and calls acceptPreferences or reject, then reads back what was
 * stored and what the prompter was told. The hint tests share one switch read through showHints
 * and hintsShown. HintedWindow sends a tool-tip and a status-tip event straight to a button and
 * reports whether both got through, and HintsBackOn turns the switch back on when a test returns,
 * even after a failed check.
 */
#include "core/base/errors.h"
#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "core/security/password_policy.h"
#include "core/security/permissions.h"
#include "ui/main/main_form.h"
#include "ui/shell/hint_filter.h"
#include "ui/shell/preferences_form.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// Counts the tool-tip events that reach a control.
struct ToolTipCounter : QObject {
    // Only ever grows; callers compare it with an earlier reading instead of resetting it.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip)
            ++count;
        // Returning false lets the event go on to the button, so the filter only observes whether
        // the tool tip got past the hint switch.
        return false;
    }
};

// A window with a status line and a button with a hint, as the program has them.
struct HintedWindow {
    QMainWindow window;
    // Parented to the window, which deletes it; the raw pointer is never freed here.
    QPushButton* button = new QPushButton(QStringLiteral("Save"), &window);
    ToolTipCounter toolTips;
    HintedWindow()
    {
        button->setToolTip(QStringLiteral("Save Changes"));
        button->installEventFilter(&toolTips);
        window.setCentralWidget(button);
        // statusBar() creates the status line when the window has none, so a status tip has
        // somewhere to appear before the first check.
        window.statusBar();
    }
    // True when the hint reached the button and the status line.
    bool hintsArrive()
    {
        // Cleared first so a message left by an earlier call cannot count as this call's status
        // tip.
        window.statusBar()->clearMessage();
        // Taken before sending because one window is checked several times in a test.
        const int before = toolTips.count;
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &help);
        QStatusTipEvent tip(QStringLiteral("Save the changes"));
        QApplication::sendEvent(button, &tip);
        const bool toolTip = toolTips.count > before;
        const bool statusTip = window.statusBar()->currentMessage() == QStringLiteral("Save the changes");
        // Both kinds of hint should agree; the warning tells which one got through when they do
        // not, since the result is false either way.
        if (toolTip != statusTip)
            qWarning("tool tip %d, status tip %d", toolTip, statusTip);
        return toolTip && statusTip;
    }
};

// Hints are the application's: every test leaves them on.
struct HintsBackOn {
    // Runs when the test returns, so a later test does not start with hints off.
    ~HintsBackOn() { showHints(true); }
};

} // namespace

class TestPreferencesForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The stored rounding shows as 5; emptying the box puts 2 in it, and typing 7 puts 5 back with
    // a message giving the range 1 to 5.
    void roundingEditCorrectsWhatIsTyped()
    {
        test::TestInstallation installation;
        // The second argument is the user's ID, as in theMainWindowStartsWithTheStoredHints.
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesDialog form(settings, cached, installation.prompter());
        QLineEdit* rounding = form.edit(QStringLiteral("DecimalRoundingEdit"));
        QCOMPARE(rounding->text(), QStringLiteral("5"));
        rounding->selectAll();
        QTest::keyClick(rounding, Qt::Key_Backspace);   // the user empties it
        QCOMPARE(rounding->text(), QStringLiteral("2"));
        rounding->clear();
        QTest::keyClicks(rounding, QStringLiteral("7"));
        QCOMPARE(rounding->text(), QStringLiteral("5"));
        // Exactly one message: emptying the box is corrected silently, and only the out-of-range 7
        // is told.
        QCOMPARE(installation.prompter().texts(), QStringList{QStringLiteral("The range for rounding down decimals is between 1 and 5")});
    }

    // The paper shows what is stored and OK stores the choice for the installation.
    void paperChoice()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        // Stored before the dialog is built, so the combo box must show it on opening.
        settings.SetDomainString(QStringLiteral("Paper Size"), QStringLiteral("A4"));
        data::CachedSettings cached;
        PreferencesDialog form(settings, cached, installation.prompter());
        auto* paper = form.findChild<QComboBox*>(QStringLiteral("PaperSize"));
        QVERIFY(paper);
        QCOMPARE(paper->currentText(), QStringLiteral("A4"));
        paper->setCurrentText(QStringLiteral("Letter"));
        form.acceptPreferences();
        // Read through user 2's settings, so the choice is held for the whole installation and not
        // for the user who made it.
        QCOMPARE(storedPaperSize(data::Settings(installation.customer(), 2)), QStringLiteral("Letter"));
    }

    // The shortest password: what is stored (within 8 to 64) is shown, and OK
    // stores the choice, which the password rules then use.
    void shortestPassword()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        // 5 lies below the range of 8 to 64, so the spin box shows its minimum, 8.
        settings.SetDomainString(security::kMinimumPasswordLengthSetting, QStringLiteral("5"));
        data::CachedSettings cached;
        PreferencesDialog form(settings, cached, installation.prompter());
        auto* length = form.findChild<QSpinBox*>(QStringLiteral("MinimumPasswordLength"));
        QVERIFY(length);
        QCOMPARE(length->value(), 8);
        QCOMPARE(length->minimum(), 8);
        length->setValue(16);
        form.acceptPreferences();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(security::minimumPasswordLength(installation.customer()), 16);
        // "Fjord-Quill-7" has 13 characters, fewer than the 16 just stored, so the password rules
        // now refuse it.
        QVERIFY_THROWS_EXCEPTION(RuleError, security::requireAcceptablePassword(installation.customer(),
                                                                              QStringLiteral("Fjord-Quill-7"),
                                                                              QStringLiteral("JSMITH")));
    }

    // Ticking the ocean text's box with no text leaves the dialog open with a message. Once the
    // text is given, OK closes it and stores the phone abbreviation in the cache and in the
    // settings.
    void okKeepsTheDialogOpenForAMissingText()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesDialog form(settings, cached, installation.prompter());
        form.selectEmergencyInfo(TransportMode::Ocean);
        // The ocean page is the third tab.
        QCOMPARE(form.PrefTab()->currentIndex(), 2);
        // Shown so that isVisible after OK tells whether the dialog stayed open.
        form.show();
        form.check(QStringLiteral("IncludeEmergencyInfoIMO"))->setChecked(true);
        form.acceptPreferences();
        // Still visible: the first OK was refused for the empty text.
        QVERIFY(form.isVisible());
        QVERIFY(installation.prompter().last().text.contains(QStringLiteral("in the IMO Shipper's Declaration")));
        form.text(QStringLiteral("EmergencyInfoIMO"))->setPlainText(QStringLiteral("CANUTEC 613-996-6666"));
        form.edit(QStringLiteral("PhoneAbbr"))->setText(QStringLiteral("Tel."));
        form.acceptPreferences();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // OK writes both the cache and the stored domain setting.
        QCOMPARE(cached.PhoneAbbreviation, QStringLiteral("Tel."));
        QCOMPARE(settings.GetDomainString(QStringLiteral("Phone Abbreviation"), {}), QStringLiteral("Tel."));
    }

    void eachModesEmergencyInfoOpensThePageOfItsText()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesDialog form(settings, cached, installation.prompter());
        form.show();
        // One page per mode after "General"; the air text is on the air page's "Default Text".
        QCOMPARE(form.PrefTab()->count(), 4);
        const std::pair<TransportMode, QString> texts[] = {{TransportMode::Air, QStringLiteral("EmergencyInfoIATA")},
                                                           {TransportMode::Ocean, QStringLiteral("EmergencyInfoIMO")},
                                                           {TransportMode::Road, QStringLiteral("EmergencyInfoCFR")}};
        for (const auto& [mode, name] : texts) {
            // Going back to the first page each time makes sure the text is hidden before the
            // call, so the call alone shows it.
            form.selectFirstPage();
            QVERIFY(!form.text(name)->isVisible());
            form.selectEmergencyInfo(mode);
            QVERIFY2(form.text(name)->isVisible(), qPrintable(name));
        }
        // check returns null for a name the dialog does not have.
        QVERIFY(!form.check(QStringLiteral("CFR_AppendDesc")));   // road offers no description to append
    }

    // Turning hints off stores "FALSE" for the user, clears hintsShown and stops both kinds of
    // hint. Turning them back on stores "TRUE" and lets them through again.
    void showHintsIsStoredShownAgainAndApplied()
    {
        HintsBackOn restore;
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        // Made before the dialog to prove that the dialog's OK changes hints in windows that are
        // already open.
        HintedWindow window;
        QVERIFY(window.hintsArrive());
        {
            PreferencesDialog form(settings, cached, installation.prompter());
            QVERIFY(form.check(QStringLiteral("ShowHints"))->isChecked());
            form.check(QStringLiteral("ShowHints"))->setChecked(false);
            form.acceptPreferences();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        QCOMPARE(settings.GetUserString(QStringLiteral("Show Hint")), QStringLiteral("FALSE"));
        QVERIFY(!hintsShown());
        QVERIFY(!window.hintsArrive());
        {
            PreferencesDialog form(settings, cached, installation.prompter());
            QVERIFY(!form.check(QStringLiteral("ShowHints"))->isChecked());
            form.check(QStringLiteral("ShowHints"))->setChecked(true);
            form.acceptPreferences();
        }
        QCOMPARE(settings.GetUserString(QStringLiteral("Show Hint")), QStringLiteral("TRUE"));
        QVERIFY(hintsShown());
        QVERIFY(window.hintsArrive());
    }

    // Cancel applies nothing and stores nothing, so the user's "Show Hint" is still absent, read
    // as an empty string.
    void cancelLeavesTheHintsAsTheyWere()
    {
        HintsBackOn restore;
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesDialog form(settings, cached, installation.prompter());
        form.check(QStringLiteral("ShowHints"))->setChecked(false);
        form.reject();
        QVERIFY(hintsShown());
        QCOMPARE(settings.GetUserString(QStringLiteral("Show Hint")), QString());
    }

    // Building a MainWindow applies the user's stored "Show Hint". The first window is destroyed
    // at the end of its block, before the value is flipped and a second one is built.
    void theMainWindowStartsWithTheStoredHints()
    {
        HintsBackOn restore;
        test::TestInstallation installation;
        security::LogonUser user;
        user.ID = 1;
        user.LogonID = QStringLiteral("ADMIN");
        user.Permissions = {security::upFullAccess};
        // Stored as a bool here, while other tests read the same setting back as the text "TRUE"
        // or "FALSE".
        data::Settings(installation.customer(), user.ID).SetUserBool(QStringLiteral("Show Hint"), false);
        {
            MainWindow main(installation.module(), installation.prompter(), user);
            QVERIFY(!hintsShown());
            HintedWindow window;
            QVERIFY(!window.hintsArrive());
        }
        data::Settings(installation.customer(), user.ID).SetUserBool(QStringLiteral("Show Hint"), true);
        MainWindow main(installation.module(), installation.prompter(), user);
        QVERIFY(hintsShown());
    }
};

VANTREL_TEST(TestPreferencesForm)
#include "tst_preferences_form.moc"
