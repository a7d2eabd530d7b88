// Two administrators who take Full Access from each other at the same moment,
// each on a connection of their own: one of them succeeds and the other is
// refused, so somebody keeps Full Access every time.

#include "core/base/errors.h"
#include "core/data/connection.h"
#include "core/security/logon.h"
#include "core/security/password_hash.h"
#include "core/security/roles.h"
#include "core/security/user_accounts.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QMutex>
#include <QStringList>
#include <QTest>

#include <latch>
#include <memory>
#include <thread>

using namespace vantrel;
using namespace vantrel::security;

namespace {

// Role ID both racing administrators hold at the start of every round, counted as a Full Access
// role before the race.
constexpr int kAdministratorRole = 1;
// Role the demotion moves a user to; the checks require that only one Full Access holder remains
// afterwards.
constexpr int kReadOnlyRoleForRace = 2;
// The race is repeated because a single round may not make the two threads overlap.
constexpr int kRaceRounds = 100;

// Counts users whose role has a RolePermission row for Full Access; the single placeholder is
// bound to that permission's integer value.
int fullAccessHolders(data::Connection& db)
{
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Users u WHERE EXISTS (SELECT 1 FROM RolePermission p "
                               "WHERE p.RoleID = u.RoleID AND p.PermissionID = ?)"),
                {int(upFullAccess)})
        .toInt();
}

// Builds the acting user in memory with only Full Access, not read from the database, to pass as
// the caller of saveUser, deleteUser and revokePermission.
LogonUser administratorNamed(int id, const QString& logon)
{
    LogonUser user;
    user.ID = id;
    user.LogonID = logon;
    user.Permissions = PermissionSet{upFullAccess};
    return user;
}

} // namespace

class TestFullAccessRace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void demotingEachOtherAtOnce_data()
    {
        // onServer picks SQLite or PostgreSQL; "delete" makes the second administrator delete the
        // other instead of demoting.
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("how");
        QTest::newRow("SQLite file, role") << false << "role";
        QTest::newRow("PostgreSQL server, role") << true << "role";
        QTest::newRow("PostgreSQL server, role and delete") << true << "delete";
    }
    void demotingEachOtherAtOnce()
    {
        QFETCH(bool, onServer);
        QFETCH(QString, how);
        // The server is declared before the installation, so it is destroyed after it.
        std::unique_ptr<test::PostgresDatabase> server;
        std::unique_ptr<test::TestInstallation> installation;
        if (onServer) {
            server = std::make_unique<test::PostgresDatabase>();
            VANTREL_REQUIRE_POSTGRES(*server);
            installation = std::make_unique<test::TestInstallation>(*server);
        } else {
            installation = std::make_unique<test::TestInstallation>();
        }
        data::Connection& db = installation->customer();
        const int adminID =
            db.scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = ?"), {kAdministratorLogonID}).toInt();
        const int bossID =
            installation->addUser(QStringLiteral("BOSS"), hashPassword(QStringLiteral("Harbour-Kestrel-31")),
                                  kAdministratorRole);
        // actors[i] acts on targets[i]: the built-in administrator demotes BOSS while BOSS demotes
        // or deletes the built-in administrator.
        const LogonUser actors[2] = {administratorNamed(adminID, kAdministratorLogonID),
                                   administratorNamed(bossID, QStringLiteral("BOSS"))};
        const int targets[2] = {bossID, adminID};
        // Each thread opens its own connection from these settings, so the two changes run in
        // separate sessions.
        const data::ConnectionSettings settings = db.settings();

        for (int round = 0; round < kRaceRounds; ++round) {
            // Both hold Full Access again (and both exist) before each round.
            for (const LogonUser& actor : actors)
                if (!readUser(db, actor.ID))
                    db.exec(QStringLiteral("INSERT INTO Users (ID, LogonID, RoleID) VALUES (?, ?, ?)"),
                            {actor.ID, actor.LogonID, kAdministratorRole});
            // Undoes the previous round's demotion, and after the loop above the deleted user is
            // back, so both hold Full Access again.
            db.exec(QStringLiteral("UPDATE Users SET RoleID = ? WHERE ID IN (?, ?)"),
                    {kAdministratorRole, adminID, bossID});
            // Each thread opens its connection and reads its target first, then both wait here so
            // the two writes start as close together as possible.
            std::latch ready(2);
            // Each thread writes only its own slot, and the slots are read after join.
            bool done[2] = {false, false};
            // Both threads may append to problems, so appends are locked.
            QMutex problemsMutex;
            QStringList problems;
            std::thread sides[2];
            for (int side = 0; side < 2; ++side)
                sides[side] = std::thread([&, side] {
                    try {
                        // The connection name carries round and side, so no two connections share
                        // one.
                        data::Connection connection(QStringLiteral("race-%1-%2").arg(round).arg(side), settings);
                        UserEdit demotion{*readUser(connection, targets[side]), std::nullopt, std::nullopt};
                        demotion.account.RoleID = kReadOnlyRoleForRace;
                        // The first administrator demotes, the second deletes (when so asked).
                        const bool deleting = how == u"delete" && side == 1;
                        ready.arrive_and_wait();
                        // A RuleError is the expected refusal of the later side and leaves done
                        // false; any other Error goes to problems and fails the round.
                        try {
                            if (deleting)
                                deleteUser(connection, actors[side], targets[side]);
                            else
                                saveUser(connection, actors[side], demotion);
                            done[side] = true;
                        } catch (const RuleError&) {
                            // Refused: the other one was first.
                        }
                    } catch (const Error& error) {
                        QMutexLocker lock(&problemsMutex);
                        problems.append(error.message());
                    }
                });
            for (std::thread& side : sides)
                side.join();
            // The checks run after both joins: no unexpected error, one Full Access holder left,
            // and exactly one side whose change went through.
            QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("round %1: ").arg(round) + problems.join(u'\n')));
            QVERIFY2(fullAccessHolders(db) == 1,
                     qPrintable(QStringLiteral("round %1: %2 users keep Full Access").arg(round).arg(fullAccessHolders(db))));
            QVERIFY2(done[0] != done[1], qPrintable(QStringLiteral("round %1: exactly one change goes through").arg(round)));
        }
    }

    // Taking Full Access from a role while its last other holder is demoted.
    void revokingWhileDemoting()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        test::TestInstallation installation(server);
        data::Connection& db = installation.customer();
        const int adminID =
            db.scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = ?"), {kAdministratorLogonID}).toInt();
        const LogonUser admin = administratorNamed(adminID, kAdministratorLogonID);
        Role chiefs{0, QStringLiteral("Chiefs"), {}};
        // The ID that saveRole returns is used as the new role's key.
        const int chiefsRole = saveRole(db, admin, chiefs);
        const int bossID = installation.addUser(QStringLiteral("BOSS"), hashPassword(QStringLiteral("Harbour-Kestrel-31")),
                                                chiefsRole);
        const LogonUser boss = administratorNamed(bossID, QStringLiteral("BOSS"));
        const data::ConnectionSettings settings = db.settings();
        for (int round = 0; round < kRaceRounds; ++round) {
            // Each round, Chiefs again hold only Full Access and the administrator goes back to
            // role 1, so two users hold Full Access before the race.
            db.exec(QStringLiteral("DELETE FROM RolePermission WHERE RoleID = ?"), {chiefsRole});
            db.exec(QStringLiteral("INSERT INTO RolePermission (RoleID, PermissionID) VALUES (?, ?)"),
                    {chiefsRole, int(upFullAccess)});
            db.exec(QStringLiteral("UPDATE Users SET RoleID = ? WHERE ID = ?"), {kAdministratorRole, adminID});
            std::latch ready(2);
            bool done[2] = {false, false};
            QMutex problemsMutex;
            QStringList problems;
            std::thread sides[2];
            for (int side = 0; side < 2; ++side)
                sides[side] = std::thread([&, side] {
                    try {
                        data::Connection connection(QStringLiteral("revoke-%1-%2").arg(round).arg(side), settings);
                        // Side 1 demotes the administrator while side 0 takes Full Access from
                        // BOSS's role; either change alone leaves one holder, and both together
                        // would leave none.
                        UserEdit demotion{*readUser(connection, adminID), std::nullopt, std::nullopt};
                        demotion.account.RoleID = kReadOnlyRoleForRace;
                        ready.arrive_and_wait();
                        try {
                            // The first side revokes the permission from Chiefs; the second, as
                            // BOSS, saves the administrator's demotion.
                            if (side == 0)
                                revokePermission(connection, admin, chiefsRole, upFullAccess);
                            else
                                saveUser(connection, boss, demotion);
                            done[side] = true;
                        } catch (const RuleError&) {
                        }
                    } catch (const Error& error) {
                        QMutexLocker lock(&problemsMutex);
                        problems.append(error.message());
                    }
                });
            for (std::thread& side : sides)
                side.join();
            QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("round %1: ").arg(round) + problems.join(u'\n')));
            QVERIFY2(fullAccessHolders(db) == 1,
                     qPrintable(QStringLiteral("round %1: %2 users keep Full Access").arg(round).arg(fullAccessHolders(db))));
            QVERIFY2(done[0] != done[1], qPrintable(QStringLiteral("round %1: exactly one change goes through").arg(round)));
        }
    }
};

VANTREL_TEST(TestFullAccessRace)
#include "tst_full_access_race.moc"
