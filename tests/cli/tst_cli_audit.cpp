// audit and unsign of every mode through vantrel-cli: the history of a
// declaration as text and JSON, the lock on signed declarations, and who
// may unsign and read the history.

#include "cli_runner.h"
#include "test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using test::CliResult;

// Users added in initTestCase sign in with passwords that follow a pattern, which lets one helper
// run the program as anyone.
class TestCliAudit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    CliResult as(const QString& logon, QStringList arguments, const QByteArray& input = {})
    {
        // ADMIN uses the installation's password; each added user's password is the logon plus
        // "-harbour-pw", as set in initTestCase.
        const QString password = logon == QLatin1String("ADMIN") ? QStringLiteral("shipment") : logon + QStringLiteral("-harbour-pw");
        return test::runCli(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), logon} + arguments,
                            password, input);
    }
    CliResult admin(const QStringList& arguments, const QByteArray& input = {})
    {
        return as(QStringLiteral("ADMIN"), arguments, input);
    }

    // The actions of the declaration's history, oldest first, from the JSON.
    QStringList actions(const QString& id, const QString& mode = QStringLiteral("air"))
    {
        // The mode defaults to air, so a road or ocean declaration with the same number needs its
        // mode named.
        const CliResult result = admin({"--json", "audit", "--dec", id, "--mode", mode});
        QStringList list;
        for (const QJsonValue& entry : QJsonDocument::fromJson(result.out.toUtf8()).object().value("entries").toArray())
            list << entry.toObject().value("action").toString();
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(test::initInstallation(m_dir.path()).code, 0);
        // Adds one user per role with the same signatory details; each new password goes in on
        // standard input, followed by a newline.
        for (const auto& [logon, role] : {std::pair{"airclerk", "Air Shipper"}, std::pair{"airsigner", "Air Signer"},
                                          std::pair{"roadclerk", "Road Shipper"}})
            QCOMPARE(admin({"user", "add", logon, "--role", role, "--signatory-name", "Sam Reed", "--signatory-title",
                            "DG Officer", "--signatory-location", "Montreal", "--emergency-contact", "CHEMTREC"},
                           QByteArray(logon) + "-harbour-pw\n")
                         .code,
                     0);
        // Marks each new user's password as changed, directly in the installation's data rather
        // than through the program.
        for (const char* logon : {"airclerk", "airsigner", "roadclerk"})
            test::markUserPasswordChanged(m_dir.path(), QString::fromLatin1(logon));
    }

    void historyAsTextAndJson()
    {
        const QString id = admin({"air", "new", "--waybill", "014-1"}).out.trimmed();
        QVERIFY(id.toInt() > 0);
        QCOMPARE(admin({"air", "edit", "--dec", id, "--waybill", "014-2"}).code, 0);
        QCOMPARE(admin({"air", "sign", "--dec", id}).code, 0);
        const CliResult text = admin({"audit", "--dec", id});
        QCOMPARE(text.code, 0);
        const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly three entries: created, changed and signed. Each line holds date, time, user and
        // action, with two blanks between them.
        QCOMPARE(lines.size(), 3);
        const QRegularExpression line(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d  ADMIN  (created|changed|signed)$"));
        for (const QString& l : lines)
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
        QVERIFY(lines[2].endsWith(QStringLiteral("signed")));

        // --json is accepted after the subcommand as well.
        const QJsonObject json = QJsonDocument::fromJson(admin({"audit", "--dec", id, "--json"}).out.toUtf8()).object();
        QCOMPARE(json.value("dec").toInt(), id.toInt());
        QCOMPARE(json.value("mode").toString(), QStringLiteral("air"));
        const QJsonObject first = json.value("entries").toArray().first().toObject();
        QCOMPARE(first.value("user").toString(), QStringLiteral("ADMIN"));
        QVERIFY(QDateTime::fromString(first.value("at").toString(), Qt::ISODate).isValid());

        // The history outlives the declaration.
        QCOMPARE(admin({"air", "delete", "--dec", id, "--confirm", "yes"}).code, 0);
        // The history is still listed after the declaration is deleted, and deletion adds its own
        // entry.
        QCOMPARE(actions(id), (QStringList{"created", "changed", "signed", "deleted"}));
        // Another mode's declaration of the same number has a history of its own.
        QCOMPARE(actions(id, QStringLiteral("road")), QStringList{});
    }

    // With the lock, a signed declaration takes no change until a signer
    // unsigns it; the clerk may not unsign.
    void lockedUntilUnsigned()
    {
        // The lock stays on until the end of this slot, where it is turned off again.
        QCOMPARE(admin({"setting", "set", "--domain", "Lock Signed Declarations", "True"}).code, 0);
        const QString id = admin({"air", "new", "--waybill", "014-3"}).out.trimmed();
        QCOMPARE(admin({"air", "sign", "--dec", id}).code, 0);
        const CliResult refused = admin({"air", "edit", "--dec", id, "--waybill", "014-4"});
        // A locked declaration refuses edit and delete with code 1; the clerk's unsign is a
        // permission refusal with code 3.
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("This declaration is signed")), qPrintable(refused.err));
        QCOMPARE(admin({"air", "delete", "--dec", id, "--confirm", "yes"}).code, 1);
        QCOMPARE(as(QStringLiteral("airclerk"), {"air", "unsign", "--dec", id}).code, 3);

        const CliResult unsigned_ = as(QStringLiteral("airsigner"), {"air", "unsign", "--dec", id});
        QVERIFY2(unsigned_.code == 0, qPrintable(unsigned_.err));
        // A successful unsign prints the declaration number alone.
        QCOMPARE(unsigned_.out, id + QLatin1Char('\n'));
        // The logon appears in upper case in the history.
        QVERIFY(admin({"audit", "--dec", id}).out.contains(QStringLiteral("  AIRSIGNER  unsigned")));
        QCOMPARE(admin({"air", "edit", "--dec", id, "--waybill", "014-4"}).code, 0);
        QCOMPARE(as(QStringLiteral("airsigner"), {"air", "unsign", "--dec", id}).code, 1);   // not signed any more

        // The road declaration goes through sign and unsign under the same lock.
        const QString road = admin({"road", "new"}).out.trimmed();
        QCOMPARE(admin({"road", "sign", "--dec", road}).code, 0);
        QCOMPARE(admin({"road", "unsign", "--dec", road}).out, road + QLatin1Char('\n'));
        QCOMPARE(actions(road, QStringLiteral("road")), (QStringList{"created", "signed", "unsigned"}));

        const QString ocean = admin({"ocean", "new", "--booking", "UNSIGN-1"}).out.trimmed();
        QCOMPARE(admin({"ocean", "sign", "--dec", ocean}).code, 0);
        // With the lock on, editing the signed ocean declaration is refused; after unsigning it is
        // allowed and recorded as "changed".
        QCOMPARE(admin({"ocean", "edit", "--dec", ocean, "--booking", "UNSIGN-2"}).code, 1);
        QCOMPARE(admin({"ocean", "unsign", "--dec", ocean}).out, ocean + QLatin1Char('\n'));
        QCOMPARE(admin({"ocean", "unsign", "--dec", ocean}).code, 1);   // not signed any more
        QCOMPARE(admin({"ocean", "edit", "--dec", ocean, "--booking", "UNSIGN-2"}).code, 0);
        QCOMPARE(actions(ocean, QStringLiteral("ocean")), (QStringList{"created", "signed", "unsigned", "changed"}));
        QCOMPARE(admin({"setting", "set", "--domain", "Lock Signed Declarations", "False"}).code, 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("logon");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        // Code 2 marks usage errors, code 3 a role that may not act, and 0 a permitted read.
        QTest::newRow("no declaration named") << "ADMIN" << QStringList{"audit"} << 2;
        QTest::newRow("unknown mode") << "ADMIN" << QStringList{"audit", "--dec", "1", "--mode", "sea"} << 2;
        QTest::newRow("unknown option") << "ADMIN" << QStringList{"audit", "--dec", "1", "--user-id", "1"} << 2;
        QTest::newRow("unsign, unknown option") << "ADMIN" << QStringList{"air", "unsign", "--dec", "1", "--force", "yes"} << 2;
        // Without --mode, audit reads air history, which the road clerk may not.
        QTest::newRow("road clerk reads no air history") << "roadclerk" << QStringList{"audit", "--dec", "1"} << 3;
        QTest::newRow("road clerk reads road history") << "roadclerk" << QStringList{"audit", "--dec", "1", "--mode", "road"} << 0;
        QTest::newRow("air clerk reads air history") << "airclerk" << QStringList{"audit", "--dec", "1"} << 0;
        QTest::newRow("road clerk unsigns no road declaration") << "roadclerk" << QStringList{"road", "unsign", "--dec", "1"} << 3;
        QTest::newRow("air signer unsigns no ocean declaration") << "airsigner" << QStringList{"ocean", "unsign", "--dec", "1"} << 3;
        QTest::newRow("ocean unsign, unknown option") << "ADMIN" << QStringList{"ocean", "unsign", "--dec", "1", "--company", "X"} << 2;
    }
    void refusals()
    {
        QFETCH(QString, logon);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        const CliResult result = as(logon, arguments);
        // On a mismatch the message shows the actual code and standard error.
        QVERIFY2(result.code == code, qPrintable(QString::number(result.code) + QLatin1Char(' ') + result.err));
    }
};

VANTREL_TEST(TestCliAudit)
#include "tst_cli_audit.moc"
