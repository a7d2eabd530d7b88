// What a new password must be: long enough (the installation's minimum, 12
// unless set, never below 8), not the logon ID, the delivered password, the
// program's name, a common password or a run of characters; nothing about
// which kinds of characters it holds.

#include "core/base/errors.h"
#include "core/data/settings_store.h"
#include "core/security/password_policy.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::security;

class TestPasswordPolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newPasswords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("logonID");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("refusal");   // a part of the message; empty: accepted
        const auto row = [](const char* name, const QString& password, const char* logon, int minimum,
                            const char* refusal) {
            QTest::newRow(name) << password << QString::fromLatin1(logon) << minimum << QString::fromUtf8(refusal);
        };
        const char* tooEasy = "tried first by anyone guessing";
        const char* common = "one of the most common passwords";

        // Accepted: long enough and not guessable, whatever its characters.
        row("words that belong together", QStringLiteral("correct horse battery"), "JSMITH", 12, "");
        row("only lower-case letters", QStringLiteral("tanagerorchidfjord"), "JSMITH", 12, "");
        row("exactly the minimum", QStringLiteral("Fjord-Quill7"), "JSMITH", 12, "");
        row("letters beyond ASCII", QStringLiteral("Zürcher Brötchen"), "JSMITH", 12, "");
        row("a lower minimum", QStringLiteral("Qx7-fjord"), "JSMITH", 8, "");
        row("the logon ID inside a longer phrase", QStringLiteral("jsmith keeps the harbour"), "JSMITH", 12, "");

        // Length.
        row("empty", QString(), "JSMITH", 12, "cannot be empty");
        row("blanks only", QString(14, QLatin1Char(' ')), "JSMITH", 12, "cannot be empty");
        row("one character", QStringLiteral("x"), "JSMITH", 12, "at least 12 characters; this one has 1.");
        row("one short of the minimum", QStringLiteral("Fjord-Quill"), "JSMITH", 12, "this one has 11.");
        // Six ships are six characters, not twelve: the length counts what was typed.
        row("characters, not code units",
            QString::fromUtf8("\xF0\x9F\x9A\xA2\xF0\x9F\x9A\xA2\xF0\x9F\x9A\xA2\xF0\x9F\x9A\xA2\xF0\x9F\x9A\xA2"
                              "\xF0\x9F\x9A\xA2zqrvk"),
            "JSMITH", 12, "this one has 11.");
        row("a higher minimum", QStringLiteral("correct horse battery"), "JSMITH", 24, "at least 24 characters");

        // Guessable from what is known about the account or the program.
        row("the logon ID", QStringLiteral("dispatcher01"), "DISPATCHER01", 12, "cannot be the logon ID");
        row("the logon ID with digits added", QStringLiteral("Dispatcher2024!"), "DISPATCHER", 12,
            "cannot be the logon ID");
        row("the delivered password", QStringLiteral("shipment"), "JSMITH", 8, "delivered with");
        row("the delivered password with digits", QStringLiteral("Shipment2024!"), "JSMITH", 12, "delivered with");
        row("the program's name with digits", QStringLiteral("Vantrel-2024!"), "JSMITH", 12, "name of the program");

        // Common passwords, also in capitals, with digits added or letters written as digits.
        row("common", QStringLiteral("baseball"), "JSMITH", 8, common);
        row("common in capitals", QStringLiteral("TRUSTNO1"), "JSMITH", 8, common);
        row("common with digits added", QStringLiteral("password1234"), "JSMITH", 12, common);
        row("common with look-alikes", QStringLiteral("P@ssw0rd2024"), "JSMITH", 12, common);
        row("common with symbols around", QStringLiteral("!!iloveyou!!"), "JSMITH", 12, common);

        // Runs and repetitions.
        row("one character repeated", QStringLiteral("aaaaaaaaaaaa"), "JSMITH", 12, tooEasy);
        row("two characters", QStringLiteral("abababbbaaab"), "JSMITH", 12, tooEasy);
        row("digits in a row, going round", QStringLiteral("567890123456"), "JSMITH", 12, tooEasy);
        row("letters backwards", QStringLiteral("zyxwvutsrqpo"), "JSMITH", 12, tooEasy);
        row("a piece repeated", QStringLiteral("dogcatdogcat"), "JSMITH", 12, tooEasy);
        row("a keyboard column walk", QStringLiteral("1qaz2wsx3edc"), "JSMITH", 12, tooEasy);
        row("a keyboard row backwards with digits", QStringLiteral("poiuytrewq2024"), "JSMITH", 12, tooEasy);
    }
    void newPasswords()
    {
        QFETCH(QString, password);
        QFETCH(QString, logonID);
        QFETCH(int, minimum);
        QFETCH(QString, refusal);
        const std::optional<QString> violation = passwordPolicyViolation(password, logonID, minimum);
        if (refusal.isEmpty())
            QVERIFY2(!violation, qPrintable(violation.value_or(QString())));
        else
            QVERIFY2(violation && violation->contains(refusal),
                     qPrintable(QStringLiteral("expected \"%1\", got \"%2\"").arg(refusal, violation.value_or(QString()))));
    }

    void commonListIsShipped()
    {
        // The first and some of the last entries of the list, and its comments left out.
        QVERIFY(isCommonPassword(QStringLiteral("123456")));
        QVERIFY(isCommonPassword(QStringLiteral("Michelle")));
        QVERIFY(!isCommonPassword(QStringLiteral("#!comment: This list has been compiled by Solar Designer of Openwall Project")));
        QVERIFY(!isCommonPassword(QStringLiteral("correct horse battery")));
    }

    void minimumLengthSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("minimum");
        QTest::newRow("none stored") << QString() << 12;
        QTest::newRow("longer") << "20" << 20;
        QTest::newRow("below the lowest") << "4" << 8;
        QTest::newRow("above the highest") << "500" << 64;
        QTest::newRow("no number") << "twelve" << 12;
    }
    void minimumLengthSetting()
    {
        QFETCH(QString, stored);
        QFETCH(int, minimum);
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        data::SetDomainSetting(db, kMinimumPasswordLengthSetting, stored);
        QCOMPARE(minimumPasswordLength(db), minimum);
        // One character short of it is refused, the minimum itself is taken.
        const QString phrase = QStringLiteral("tanager orchid fjord quill kestrel lantern harbour meadow walnut");
        QVERIFY_THROWS_EXCEPTION(RuleError, requireAcceptablePassword(db, phrase.left(minimum - 1), QStringLiteral("JSMITH")));
        requireAcceptablePassword(db, phrase.left(minimum), QStringLiteral("JSMITH"));
    }
};

VANTREL_TEST(TestPasswordPolicy)
#include "tst_password_policy.moc"
