// Copying a declaration while another workstation or window deletes it: the
// copy is whole (the header with every line) or not made at all.

#include "core/data/connection.h"
#include "core/air/air_kind.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/header_columns.h"
#include "postgres_fixture.h"
#include "scripted_prompter.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>
#include <QThread>

#include <thread>

using namespace vantrel;
using namespace vantrel::declaration;

namespace {

// Builds the logon user both tests act as: ID 1, logon ADMIN and only full access. The thread
// playing the other workstation deletes under this same user.
security::LogonUser administrator()
{
    security::LogonUser user;
    user.ID = 1;
    user.LogonID = QStringLiteral("ADMIN");
    user.Permissions = {security::upFullAccess};
    return user;
}

class TestCloneWhileDeleted : public QObject {
    Q_OBJECT

private slots:
    // One row per transport mode, so the race is run against each kind's own header and line
    // tables.
    void copyIsWholeOrNotMade_data()
    {
        QTest::addColumn<TransportMode>("mode");
        QTest::newRow("air") << TransportMode::Air;
        QTest::newRow("ocean") << TransportMode::Ocean;
        QTest::newRow("road") << TransportMode::Road;
    }
    void copyIsWholeOrNotMade()
    {
        QFETCH(TransportMode, mode);
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        test::TestInstallation installation(server);
        data::Connection& customer = installation.customer();
        const DeclarationKind& kind = declarationKind(mode);
        const security::LogonUser user = administrator();
        Declaration declaration(kind, customer, user, installation.prompter(), {});
        declaration.NewDeclaration();
        declaration.header().setValue(kind.documentColumn, QStringLiteral("DOC-1"));
        declaration.header().post();
        // Exactly three lines are stored, which is the count a whole copy must hold at the end.
        for (const char* un : {"UN1090", "UN1203", "UN1993"}) {
            declaration.lines().append();
            declaration.lines().setValue(LineColumn::UN_Number, QString::fromLatin1(un));
            declaration.lines().post();
        }
        const int id = declaration.id();

        // The server takes a second over each new header, so that the other
        // workstation deletes the declaration while the copy is being made.
        customer.exec(QStringLiteral("CREATE FUNCTION slow_header() RETURNS trigger AS $$ BEGIN "
                                     "PERFORM pg_sleep(1); RETURN NEW; END $$ LANGUAGE plpgsql"));
        // Fires after each insert on this kind's header table, so the copy's new header stays
        // uncommitted for about a second while the other thread acts.
        customer.exec(QStringLiteral("CREATE TRIGGER slow_header AFTER INSERT ON %1 FOR EACH ROW "
                                     "EXECUTE FUNCTION slow_header()")
                          .arg(kind.headerTable));

        QString otherError;
        bool deleted = false;
        // The other workstation waits 300 ms, long enough for the copy to have begun its paused
        // header insert. It then opens the declaration on its own connection and prompter, whose
        // scripted Yes answers the delete question.
        std::thread other([&] {
            QThread::msleep(300);
            try {
                data::Connection connection(QStringLiteral("other-workstation"), server.settings());
                test::ScriptedPrompter prompter;
                prompter.answer(MessageButton::Yes);
                Declaration same(kind, connection, user, prompter, {});
                same.LoadDeclaration(id, false);
                deleted = same.DeleteCurrentDeclaration();
            } catch (const std::exception& error) {
                // An exception is kept as text rather than rethrown, because it would escape the
                // thread; the main thread checks it after joining.
                otherError = QString::fromUtf8(error.what());
            }
        });
        declaration.LoadDeclaration(id, false);
        int copy = 0;
        try {
            copy = declaration.CloneCurrentDeclaration();
        } catch (const std::exception& error) {
            // Joined before QFAIL returns from the test, because a std::thread destroyed while
            // still joinable ends the program through std::terminate.
            other.join();
            QFAIL(error.what());
        }
        // The thread writes otherError and deleted, so both are read only after this join.
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY(deleted);

        // Counts rows with one bound key; it is used with both the original's ID and the copy's
        // ID.
        const auto count = [&](const QString& sql, int key) { return customer.scalar(sql, {key}).toInt(); };
        const QString headers = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(kind.headerTable);
        const QString lines = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(kind.lineTable, kind.lineKeyColumn);
        QCOMPARE(count(headers, id), 0);
        QCOMPARE(count(lines, id), 0);
        // Both outcomes pass. A copy ID of 0 means the copy was refused, and any positive ID must
        // have its header and all three lines.
        if (copy > 0) {
            QCOMPARE(count(headers, copy), 1);
            QCOMPARE(count(lines, copy), 3);
        }
        // Nothing else was stored: no header of a copy without its lines.
        QCOMPARE(customer.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(kind.headerTable)).toInt(), copy > 0 ? 1 : 0);
    }

    // Another window deleted the open declaration before Clone: nothing is
    // copied, and the user is told why.
    void copyOfDeclarationDeletedMeanwhileIsRefused()
    {
        test::TestInstallation installation;
        const security::LogonUser user = administrator();
        Declaration declaration(air::airKind(), installation.customer(), user, installation.prompter(), {});
        declaration.NewDeclaration();
        declaration.header().post();
        declaration.lines().append();
        declaration.lines().setValue(LineColumn::UN_Number, QStringLiteral("UN1090"));
        declaration.lines().post();
        const int id = declaration.id();

        // A second Declaration on the same connection stands for the other window and deletes the
        // declaration the first one still shows.
        Declaration elsewhere(air::airKind(), installation.customer(), user, installation.prompter(), {});
        elsewhere.LoadDeclaration(id, false);
        installation.prompter().answer(MessageButton::Yes);
        QVERIFY(elsewhere.DeleteCurrentDeclaration());

        // Cleared so that texts() holds only what Clone shows, not the delete question.
        installation.prompter().clear();
        // Clone returns 0 when nothing is copied.
        QCOMPARE(declaration.CloneCurrentDeclaration(), 0);
        QCOMPARE(installation.prompter().texts(),
                 QStringList{QStringLiteral("The declaration %1 was deleted by another user: it was not copied.").arg(id)});
        // The air kind stores its declarations in ShipDecIATA and ShipDecIATA_Detail. Both are
        // empty because the original was deleted and no copy was started.
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt(), 0);
        QCOMPARE(installation.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")).toInt(), 0);
    }
};

} // namespace

VANTREL_TEST(TestCloneWhileDeleted)
#include "tst_clone_while_deleted.moc"
