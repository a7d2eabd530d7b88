/*
 * Exercises how preference values are loaded from, checked against and saved to the settings of a
 * fresh test installation, and how a typed rounding number is corrected. Each test builds
 * data::Settings for one user id of the installation. loadPreferences fills a PreferencesValues,
 * the test changes some fields, and savePreferences writes them back and updates a CachedSettings.
 * As the paper-size test shows, a domain value stored by one user is read by another user, while
 * the hint flag is kept per user.
 */
#include "core/data/cached_settings.h"
#include "core/data/settings.h"
#include "core/shell/preferences.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // typed is what the rounding field holds and stored is the value already saved; text is what
    // the field is set back to, and message says whether kRoundingRangeMessage is shown.
    void roundingEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("message");
        // Empty or non-numeric input silently becomes 2. A number out of range (7 or 0) brings up
        // the message and restores the stored value. With nothing stored, the fallback is 5, the
        // same default loadPreferences gives a new installation.
        QTest::newRow("emptied gives 2") << "" << "4" << "2" << false;
        QTest::newRow("letter gives 2") << "x" << "4" << "2" << false;
        QTest::newRow("7 restores the stored value") << "7" << "4" << "4" << true;
        QTest::newRow("0 restores the stored value") << "0" << "" << "5" << true;
        QTest::newRow("3 stays") << "3" << "4" << "3" << false;
    }
    void roundingEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, text);
        QFETCH(bool, message);
        const RoundingCorrection correction = correctRoundingEdit(typed, stored);
        QCOMPARE(correction.text, text);
        QCOMPARE(correction.message, message ? kRoundingRangeMessage : QString());
    }

    void defaultsOfANewInstallation()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        const PreferencesValues v = loadPreferences(settings);
        QCOMPARE(v.contactPrefix, QStringLiteral("Attn:"));
        QCOMPARE(v.numberAbbreviation, QStringLiteral("No."));
        QCOMPARE(v.roundingNumber, QStringLiteral("5"));
        QCOMPARE(v.recentlyUsedEntities, 15);
        QCOMPARE(v.minimumPasswordLength, 12);
        QVERIFY(v.showStartupForm && v.alwaysPrintErf && v.iataDisclaimer);
        QVERIFY(!v.allowFreeformAddress);
    }

    void includedEmergencyTextMustBeGivenAndNothingIsStoredBefore()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        PreferencesValues v = loadPreferences(settings);
        v.companyName = QStringLiteral("  Acme DG  ");
        v.mode(TransportMode::Ocean).includeEmergencyInfo = true;
        v.mode(TransportMode::Ocean).emergencyInfo = QStringLiteral("   ");
        // checkPreferences treats included emergency text made only of blanks as missing. The save
        // that follows must store nothing at all, so even the company name stays unwritten.
        const std::optional<QString> message = checkPreferences(v);
        QVERIFY(message);
        QCOMPARE(*message, QStringLiteral("You have checked that emergency contact information be included\n"
                                          "in the IMO Shipper's Declaration, but no such information has been\n"
                                          "provided."));
        savePreferences(settings, v, cached);
        QCOMPARE(settings.GetDomainString(QStringLiteral("CompanyName"), {}), QString());

        // With the text filled in, the save goes through. The company name is stored trimmed, the
        // ocean mode's emergency text and its include flag land in the IMO keys, and the cached
        // contact prefix follows. The untouched recently-used count is written as its default of
        // 15.
        v.mode(TransportMode::Ocean).emergencyInfo = QStringLiteral("CANUTEC 613-996-6666");
        v.contactPrefix = QStringLiteral("c/o");
        savePreferences(settings, v, cached);
        QCOMPARE(settings.GetDomainString(QStringLiteral("CompanyName"), {}), QStringLiteral("Acme DG"));
        QCOMPARE(settings.GetDomainString(QStringLiteral("IMO_EmergencyContactInfo"), {}), QStringLiteral("CANUTEC 613-996-6666"));
        QVERIFY(settings.GetDomainBool(QStringLiteral("IMO_DisplayEmergencyContactInfo"), false));
        QCOMPARE(cached.ContactPrefix, QStringLiteral("c/o"));
        QCOMPARE(settings.GetUserInt(QStringLiteral("IATA_NumberOfRecentlyUsedEntities"), 0), 15);
    }

    void showHintIsReadAsStored()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        QVERIFY(loadPreferences(settings).showHints);   // nothing stored: on
        PreferencesValues v = loadPreferences(settings);
        v.showHints = false;
        savePreferences(settings, v, cached);
        // The flag is stored as the text FALSE under the user key Show Hint, while user 2 of the
        // same installation still reads the default, on.
        QCOMPARE(settings.GetUserString(QStringLiteral("Show Hint")), QStringLiteral("FALSE"));
        QVERIFY(!storedShowHints(settings));
        QVERIFY(!loadPreferences(settings).showHints);
        // per user
        QVERIFY(loadPreferences(data::Settings(installation.customer(), 2)).showHints);
    }

    // One paper for the whole installation: every user reads what one stored.
    void paperSizeIsOnePerInstallation()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        QCOMPARE(loadPreferences(settings).paperSize, QStringLiteral("Letter"));
        PreferencesValues v = loadPreferences(settings);
        v.paperSize = QStringLiteral("A4");
        savePreferences(settings, v, cached);
        QCOMPARE(storedPaperSize(data::Settings(installation.customer(), 2)), QStringLiteral("A4"));
        // Something unknown stored by hand prints on Letter and is not kept by the dialog.
        settings.SetDomainString(QStringLiteral("Paper Size"), QStringLiteral("Tabloid"));
        // A value that is not a known size loads as Letter, while a known size in different letter
        // case is read back in its canonical form.
        QCOMPARE(loadPreferences(settings).paperSize, QStringLiteral("Letter"));
        settings.SetDomainString(QStringLiteral("Paper Size"), QStringLiteral("a4"));
        QCOMPARE(storedPaperSize(settings), QStringLiteral("A4"));
    }

    void unchangedTextIsNotWrittenAgain()
    {
        test::TestInstallation installation;
        const data::Settings settings(installation.customer(), 1);
        data::CachedSettings cached;
        settings.SetDomainString(QStringLiteral("CompanyName"), QStringLiteral(" Padded "));
        PreferencesValues v = loadPreferences(settings);
        // The save leaves a loaded text that was not edited exactly as stored, blanks included,
        // whereas the edited company name in the emergency test is trimmed.
        savePreferences(settings, v, cached);
        // Unchanged: kept as it was stored, blanks and all.
        QCOMPARE(settings.GetDomainString(QStringLiteral("CompanyName"), {}), QStringLiteral(" Padded "));
    }
};

VANTREL_TEST(TestPreferences)
#include "tst_preferences.moc"
