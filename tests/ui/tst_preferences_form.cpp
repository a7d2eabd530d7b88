#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "ui/shell/preferences_form.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ui;

class TestPreferencesForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundingEditCorrectsWhatIsTyped()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        TPreferencesForm form(settings, cached, installation.prompter());
        QLineEdit* rounding = form.edit(QStringLiteral("DecimalRoundingEdit"));
        QCOMPARE(rounding->text(), QStringLiteral("5"));
        rounding->selectAll();
        QTest::keyClick(rounding, Qt::Key_Backspace);   // the user empties it
        QCOMPARE(rounding->text(), QStringLiteral("2"));
        rounding->clear();
        QTest::keyClicks(rounding, QStringLiteral("7"));
        QCOMPARE(rounding->text(), QStringLiteral("5"));
        QCOMPARE(installation.prompter().texts(), QStringList{QStringLiteral("The range for rounding down decimals is between 1 and 5")});
    }

    void okKeepsTheDialogOpenForAMissingText()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        TPreferencesForm form(settings, cached, installation.prompter());
        form.selectPage(TPreferencesForm::Page::Imo);
        QCOMPARE(form.PrefTab()->currentIndex(), 2);
        form.show();
        form.check(QStringLiteral("IncludeEmergencyInfoIMO"))->setChecked(true);
        form.acceptPreferences();
        QVERIFY(form.isVisible());
        QVERIFY(installation.prompter().last().text.contains(QStringLiteral("in the IMO Shipper's Declaration")));
        form.text(QStringLiteral("EmergencyInfoIMO"))->setPlainText(QStringLiteral("CANUTEC 613-996-6666"));
        form.edit(QStringLiteral("PhoneAbbr"))->setText(QStringLiteral("Tel."));
        form.acceptPreferences();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(cached.PhoneAbbreviation, QStringLiteral("Tel."));
        QCOMPARE(settings.GetDomainString(QStringLiteral("Phone Abbreviation"), {}), QStringLiteral("Tel."));
    }
};

VANTREL_TEST(TestPreferencesForm)
#include "tst_preferences_form.moc"
