// The history of declarations: what the shared declaration steps record on
// SQLite and PostgreSQL, changes of one user close together kept as one
// entry, the lock on signed declarations and unsigning.

#include "core/base/errors.h"
#include "core/companies/company_store.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/audit_trail.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/forced_print.h"
#include "core/security/access.h"
#include "core/declaration/header_columns.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace vantrel;
using namespace vantrel::declaration;

namespace {

// Collects the action text of each entry in trail order, so a whole history can be compared as one
// list; an empty trail gives an empty list.
QStringList actionsOf(const std::vector<AuditEntry>& entries)
{
    QStringList actions;
    for (const AuditEntry& entry : entries)
        actions << entry.action;
    return actions;
}

// Each test row gets a fresh installation: a plain one for SQLite rows, or one on a test
// PostgreSQL server for postgres rows. Each declaration object is opened on that installation's
// customer database with the current user, prompter and settings.
class TestAuditTrail : public QObject {
    Q_OBJECT

private:
    // Set only for postgres rows. It is declared before the installation, so even without cleanup
    // the installation is destroyed first and the server it uses outlives it.
    std::unique_ptr<test::PostgresDatabase> m_server;
    // Stays null when the PostgreSQL requirement skips or fails the row; every dialect test checks
    // this before going on.
    std::unique_ptr<test::TestInstallation> m_installation;
    // Rebuilt before every row, so a test that narrows permissions on a copy of it leaves the next
    // row unaffected.
    security::LogonUser m_user;
    // Handed to every declaration opened afterwards, so the lock tests set lockSignedDeclarations
    // before calling open.
    DeclarationSettings m_settings;

    data::Connection& customer() { return m_installation->customer(); }
    // Answers must be queued here before a call that asks a question, such as deleting a
    // declaration or its lines.
    test::ScriptedPrompter& prompter() { return m_installation->prompter(); }

    // Each call gives a separate Declaration on the same customer database, so a second user can
    // load an ID the first one stored, as the shipper and clerk checks do.
    std::unique_ptr<Declaration> open(TransportMode mode, const security::LogonUser& user)
    {
        return std::make_unique<Declaration>(declarationKind(mode), customer(), user, prompter(), m_settings);
    }

    // A stored declaration with a document number and the given lines; returns its ID.
    int storedDeclaration(Declaration& d, int lineCount)
    {
        // The header is posted with its document number before any line is appended; each line is
        // then appended and posted on its own, so a lineCount of 2 stores two lines, both UN1090.
        d.NewDeclaration();
        d.header().setValue(d.kind().documentColumn, QStringLiteral("DOC-1"));
        d.header().post();
        for (int i = 0; i < lineCount; ++i) {
            d.lines().append();
            d.lines().setValue(LineColumn::UN_Number, QStringLiteral("UN1090"));
            d.lines().post();
        }
        // The ID is read after the last post, so it names the stored declaration.
        return d.id();
    }

    // What the declaration stores, to compare before and after a refused change.
    QString storedState(const Declaration& d, int id)
    {
        // Joins document number, line count and highest UN number with slashes; after
        // storedDeclaration with two lines it reads "DOC-1/2/UN1090". Equal strings before and
        // after a refused change show that none of the three moved, but signature columns are not
        // part of it.
        const DeclarationKind& kind = d.kind();
        return customer()
                   .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(kind.documentColumn, kind.headerTable), {id})
                   .toString()
            + QLatin1Char('/')
            + customer()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(kind.lineTable, kind.lineKeyColumn),
                          {id})
                  .toString()
            + QLatin1Char('/')
            + customer()
                  .scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?")
                              .arg(LineColumn::UN_Number, kind.lineTable, kind.lineKeyColumn),
                          {id})
                  .toString();
    }

    // Sets up the installation for one data row's dialect; for postgres a missing server leaves
    // m_installation null, and the calling test returns on that.
    void useDialect(const QString& dialect)
    {
        if (dialect == QLatin1String("sqlite")) {
            m_installation = std::make_unique<test::TestInstallation>();
            return;
        }
        m_server = std::make_unique<test::PostgresDatabase>();
        // If this skips or fails the row, the next line is never reached and m_installation stays
        // null.
        VANTREL_REQUIRE_POSTGRES(*m_server);
        m_installation = std::make_unique<test::TestInstallation>(*m_server);
    }

    // Shared data function: each test that uses it runs once per database, with rows named sqlite
    // and postgres.
    static void dialects()
    {
        QTest::addColumn<QString>("dialect");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgres") << QStringLiteral("postgres");
    }

private slots:
    void init()
    {
        // Clearing first drops any field set by the previous row before ADMIN is filled in again.
        m_user = {};
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        // Full access alone does not let a user unsign; the three signer permissions are added so
        // this user can sign and unsign on each mode.
        m_user.Permissions = {security::upFullAccess, security::upIATA_Signer, security::upIMO_Signer,
                              security::upCFR_Signer};
        m_user.SignatoryName = QStringLiteral("Mary Keller");
        m_user.SignatoryTitle = QStringLiteral("DG Officer");
        m_user.SignatoryLocation = QStringLiteral("Montreal");
        // Lock off by default; only tests that set it run with signed declarations locked.
        m_settings = {};
    }

    // The installation is released before the server its database lives on.
    void cleanup()
    {
        m_installation.reset();
        m_server.reset();
    }

    // Printing past errors of the check: refused without --force, without a
    // reason and for a user who may not sign the mode's declarations; once
    // passed, the history keeps the reason and every finding.
    void aPrintForcedPastErrorsIsRecorded_data() { dialects(); }
    // Checks, on each mode, every refusal first and then that none of them left a "print forced"
    // entry, before the accepted call records one.
    void aPrintForcedPastErrorsIsRecorded()
    {
        QFETCH(QString, dialect);
        useDialect(dialect);
        if (!m_installation)
            return;   // skipped or failed: no PostgreSQL server
        // Each mode is a separate declaration kind with its own tables, so each gets its own
        // stored declaration and history.
        for (const TransportModeFacts* facts : transportModes()) {
            const TransportMode mode = facts->mode;
            const QString name = transportModeName(mode);
            auto d = open(mode, m_user);
            const int id = storedDeclaration(*d, 1);
            const std::vector<Finding> findings = d->CheckBeforePrinting();
            // A new declaration has no shipper or consignee, so the check always reports errors
            // here.
            QVERIFY2(hasErrors(findings), qPrintable(name));   // no shipper, no consignee
            // Without force the call is refused, even with text in the last argument.
            QVERIFY_THROWS_EXCEPTION(RuleError, passCheckBeforePrinting(*d, findings, false, QString(), QStringLiteral("refused")));
            // Forced, but a reason of only spaces counts as no reason.
            QVERIFY_THROWS_EXCEPTION(RuleError, passCheckBeforePrinting(*d, findings, true, QStringLiteral("  "), QString()));
            security::LogonUser shipper = m_user;
            // A user with only the mode's shipper permission is not one of the mode's signers, so
            // forcing is refused with an AccessError even with a reason.
            shipper.Permissions = {security::shipperPermission(mode)};
            auto asShipper = open(mode, shipper);
            asShipper->LoadDeclaration(id, false);
            QVERIFY_THROWS_EXCEPTION(AccessError, passCheckBeforePrinting(*asShipper, findings, true,
                                                                          QStringLiteral("Carrier agreed"), QString()));
            // None of the three refusals may have written an entry.
            QVERIFY2(!actionsOf(d->AuditTrail()).contains(QStringLiteral("print forced")), qPrintable(name));

            // The spaces around and inside the reason are squeezed: " Carrier   agreed " is stored
            // as "Carrier agreed".
            passCheckBeforePrinting(*d, findings, true, QStringLiteral(" Carrier   agreed "), QString());
            const AuditEntry last = d->AuditTrail().back();
            QCOMPARE(last.action, QStringLiteral("print forced"));
            QCOMPARE(last.detail, QStringLiteral("Carrier agreed"));
            QCOMPARE(last.logonID, QStringLiteral("ADMIN"));
            QVERIFY2(last.findings.contains(QLatin1String("error: There is no shipper")), qPrintable(last.findings));
            // Findings are stored one per line, so the newline count plus one equals the number of
            // findings.
            QCOMPARE(last.findings.count(QLatin1Char('\n')) + 1, int(findings.size()));
            // In the printed line the findings follow the reason on new lines, each indented by
            // four spaces.
            QVERIFY(auditLine(last).contains(QLatin1String("Carrier agreed\n    error: There is no shipper")));
            // Nothing to pass: nothing recorded.
            const size_t entries = d->AuditTrail().size();
            // A single warning without force needs no passing, so no entry is added.
            passCheckBeforePrinting(*d, {{FindingLevel::Warning, 0, QStringLiteral("Check this.")}}, false, QString(), QString());
            QCOMPARE(d->AuditTrail().size(), entries);
        }
    }

    // Each step of the declaration's life leaves its entry, on each mode;
    // the history stays after the declaration is deleted.
    void theLifeOfADeclarationIsRecorded_data() { dialects(); }
    // Walks one declaration per mode from creation to deletion and checks the order of its
    // entries, plus one copy made along the way.
    void theLifeOfADeclarationIsRecorded()
    {
        QFETCH(QString, dialect);
        useDialect(dialect);
        if (!m_installation)
            return;   // skipped or failed: no PostgreSQL server
        for (const TransportModeFacts* facts : transportModes()) {
            const TransportMode mode = facts->mode;
            const QString name = transportModeName(mode);
            auto d = open(mode, m_user);
            const int id = storedDeclaration(*d, 2);
            // The edit comes right after creation; a change never merges into a "created" entry,
            // so it gets an entry of its own.
            d->header().edit();
            d->header().setValue(d->kind().documentColumn, QStringLiteral("DOC-2"));
            d->header().post();
            QVERIFY2(d->Sign(QDate(2026, 12, 13)), qPrintable(name));
            // A print to a file records the file path as detail; an empty list records "printer".
            d->RecordPrinted({QStringLiteral("/tmp/dec.pdf")});
            d->RecordPrinted({});
            QCOMPARE(actionsOf(d->AuditTrail()),
                     (QStringList{"created", "changed", "signed", "printed", "printed"}));
            const std::vector<AuditEntry> trail = d->AuditTrail();
            QCOMPARE(trail[0].logonID, QStringLiteral("ADMIN"));
            QCOMPARE(trail[0].userID, 1);
            QVERIFY(trail[0].atTime.isValid());
            QCOMPARE(trail[3].detail, QStringLiteral("/tmp/dec.pdf"));
            QCOMPARE(trail[4].detail, QStringLiteral("printer"));

            // Cloning gives a new, higher ID and leaves d on the copy, so the original is loaded
            // again further down.
            const int copy = d->CloneCurrentDeclaration();
            QVERIFY(copy > id);
            const std::vector<AuditEntry> copied = readAuditTrail(customer(), mode, copy);
            QCOMPARE(actionsOf(copied), QStringList{"created"});
            // The copy's single entry names the ID it came from, for example "copy of 5".
            QCOMPARE(copied[0].detail, QStringLiteral("copy of %1").arg(id));

            d->LoadDeclaration(id, false);
            // Unsigning is recorded as its own entry before the delete.
            QVERIFY(d->Unsign());
            // Deleting asks for confirmation; the queued Yes lets it go through.
            prompter().answer(MessageButton::Yes);
            QVERIFY(d->DeleteCurrentDeclaration());
            // The deleted declaration's entries are still read by ID after its rows are gone.
            QCOMPARE(actionsOf(readAuditTrail(customer(), mode, id)),
                     (QStringList{"created", "changed", "signed", "printed", "printed", "unsigned", "deleted"}));
            // The copy's history is its own.
            QCOMPARE(int(readAuditTrail(customer(), mode, copy).size()), 1);
        }
        // Each mode leaves eight rows: seven for the original and one for its copy. The factor 3
        // matches three modes from transportModes().
        QCOMPARE(customer().scalar(QStringLiteral("SELECT COUNT(*) FROM DeclarationAudit")).toInt(), 3 * 8);
    }

    // A change and its history are stored together or not at all: when the
    // history cannot be written (a locked or failing database), the change
    // is undone and the error goes to the caller; nothing is reported as
    // stored that is not.
    void aChangeWithoutItsHistoryIsNotStored_data() { dialects(); }
    // A trigger on the history table makes every write to it fail, then header edits, line edits,
    // new lines and new declarations are each tried and must throw while leaving stored rows and
    // history as they were.
    void aChangeWithoutItsHistoryIsNotStored()
    {
        QFETCH(QString, dialect);
        useDialect(dialect);
        if (!m_installation)
            return;
        for (const TransportModeFacts* facts : transportModes()) {
            const TransportMode mode = facts->mode;
            const QString name = transportModeName(mode);
            auto d = open(mode, m_user);
            const int id = storedDeclaration(*d, 1);
            const QString before = storedState(*d, id);
            const int entries = int(d->AuditTrail().size());
            // SQLite triggers fire for one event each, so INSERT and UPDATE get one each; the
            // names come out as refuse_history_INSERT and refuse_history_UPDATE.
            if (dialect == QLatin1String("sqlite")) {
                for (const char* event : {"INSERT", "UPDATE"})
                    customer().exec(QStringLiteral("CREATE TRIGGER refuse_history_%1 BEFORE %1 ON DeclarationAudit "
                                                   "BEGIN SELECT RAISE(ABORT, 'the history is refused'); END")
                                        .arg(QLatin1String(event)));
            } else {
                // PostgreSQL triggers call a function, so the function that raises is created
                // first and the row trigger points at it.
                customer().exec(QStringLiteral("CREATE FUNCTION refuse_history() RETURNS trigger AS $$ BEGIN "
                                               "RAISE EXCEPTION 'the history is refused'; END $$ LANGUAGE plpgsql"));
                customer().exec(QStringLiteral("CREATE TRIGGER refuse_history BEFORE INSERT OR UPDATE ON "
                                               "DeclarationAudit FOR EACH ROW EXECUTE FUNCTION refuse_history()"));
            }
            d->header().edit();
            d->header().setValue(d->kind().documentColumn, QStringLiteral("DOC-2"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, d->header().post());
            // After the failed post the header is still in edit, so the typed value is not lost.
            QVERIFY2(d->header().isEditing(), qPrintable(name));
            d->header().cancel();
            d->lines().edit();
            d->lines().setValue(LineColumn::UN_Number, QStringLiteral("UN1203"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, d->lines().post());
            d->lines().cancel();
            d->lines().append();
            d->lines().setValue(LineColumn::UN_Number, QStringLiteral("UN1993"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, d->lines().post());
            d->lines().cancel();
            // None of the three failed posts may have left a document number, line or UN number
            // behind.
            QCOMPARE(storedState(*d, id), before);
            QCOMPARE(int(d->AuditTrail().size()), entries);
            const QString headers = QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->kind().headerTable);
            const int declarations = customer().scalar(headers).toInt();
            // A new declaration whose history cannot be written must not leave a header row
            // either.
            d->NewDeclaration();
            d->header().setValue(d->kind().documentColumn, QStringLiteral("DOC-3"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, d->header().post());
            d->header().cancel();
            QCOMPARE(customer().scalar(headers).toInt(), declarations);

            // Once the history can be written again, the same change goes through with it.
            if (dialect == QLatin1String("sqlite")) {
                // Both triggers are dropped by the names built above.
                customer().exec(QStringLiteral("DROP TRIGGER refuse_history_INSERT"));
                customer().exec(QStringLiteral("DROP TRIGGER refuse_history_UPDATE"));
            } else {
                // The trigger is dropped before the function it calls.
                customer().exec(QStringLiteral("DROP TRIGGER refuse_history ON DeclarationAudit"));
                customer().exec(QStringLiteral("DROP FUNCTION refuse_history()"));
            }
            // The last cancelled new declaration left d without a stored record, so the original
            // is loaded again before the retry.
            d->LoadDeclaration(id, false);
            d->header().edit();
            d->header().setValue(d->kind().documentColumn, QStringLiteral("DOC-2"));
            d->header().post();
            QVERIFY(storedState(*d, id).startsWith(QStringLiteral("DOC-2/")));
        }
    }

    // A change follows the last entry into the same row only when that row is
    // a change of the same user no more than fifteen minutes before.
    void changesCloseTogetherMakeOneEntry_data()
    {
        // Each row sets the earlier entry's action, its user's ID and the gap to the next change
        // by user 1, then the number of rows expected for declaration 7.
        QTest::addColumn<QString>("previousAction");
        QTest::addColumn<int>("previousUser");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<int>("rows");
        QTest::newRow("same user, 5 minutes") << "changed" << 1 << 300 << 1;
        // The fifteen minutes include their end: 900 seconds still merges, 901 does not.
        QTest::newRow("same user, exactly 15 minutes") << "changed" << 1 << 900 << 1;
        QTest::newRow("same user, 15 minutes and a second") << "changed" << 1 << 901 << 2;
        QTest::newRow("another user") << "changed" << 2 << 60 << 2;
        QTest::newRow("after signing") << "signed" << 1 << 60 << 2;
        QTest::newRow("after creating") << "created" << 1 << 60 << 2;
    }
    void changesCloseTogetherMakeOneEntry()
    {
        QFETCH(QString, previousAction);
        QFETCH(int, previousUser);
        QFETCH(int, secondsLater);
        QFETCH(int, rows);
        // Runs on SQLite only; recordAudit is called directly with explicit times, so no
        // declaration is opened.
        m_installation = std::make_unique<test::TestInstallation>();
        const QDateTime first(QDate(2026, 12, 13), QTime(10, 0));
        security::LogonUser previous = m_user;
        previous.ID = previousUser;
        // Any action text other than "changed" or "signed" maps to Created.
        const AuditAction action = previousAction == QLatin1String("changed") ? AuditAction::Changed
                                   : previousAction == QLatin1String("signed") ? AuditAction::Signed
                                                                               : AuditAction::Created;
        recordAudit(customer(), TransportMode::Air, 7, action, previous, {}, first);
        const QDateTime later = first.addSecs(secondsLater);
        recordAudit(customer(), TransportMode::Air, 7, AuditAction::Changed, m_user, {}, later);
        const std::vector<AuditEntry> trail = readAuditTrail(customer(), TransportMode::Air, 7);
        QCOMPARE(int(trail.size()), rows);
        // Whether merged or added, the last row carries the later time.
        QCOMPARE(trail.back().atTime, later);
        QCOMPARE(trail.back().action, QStringLiteral("changed"));
        // Another declaration's history is never merged into.
        recordAudit(customer(), TransportMode::Air, 8, AuditAction::Changed, m_user, {}, later);
        QCOMPARE(int(readAuditTrail(customer(), TransportMode::Air, 7).size()), rows);
    }

    void lineText_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("line");
        // The time is shown to the minute, so 10:02:41 prints as 10:02; fields are separated by
        // two spaces, and an empty detail leaves no trailing separator.
        QTest::newRow("with detail") << "copy of 12" << "2026-12-13 10:02  ADMIN  created  copy of 12";
        QTest::newRow("without") << "" << "2026-12-13 10:02  ADMIN  created";
    }
    void lineText()
    {
        QFETCH(QString, detail);
        QFETCH(QString, line);
        m_installation = std::make_unique<test::TestInstallation>();
        recordAudit(customer(), TransportMode::Road, 3, AuditAction::Created, m_user, detail,
                    QDateTime(QDate(2026, 12, 13), QTime(10, 2, 41)));
        QCOMPARE(auditLine(readAuditTrail(customer(), TransportMode::Road, 3).front()), line);
        // A long detail is cut to its column.
        recordAudit(customer(), TransportMode::Road, 3, AuditAction::Printed, m_user, QString(400, QLatin1Char('x')));
        QCOMPARE(readAuditTrail(customer(), TransportMode::Road, 3).back().detail.size(), kAuditDetailWidth);
    }

    // With "Lock Signed Declarations" every change of a signed declaration is
    // refused and nothing stored changes; without it all go through as before.
    // A copy is always allowed: it is not signed.
    void theLockRefusesChangesOfSignedDeclarations_data()
    {
        QTest::addColumn<TransportMode>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("change");
        // 2 lock states × 6 changes × 2 modes make 24 rows, each named by lock state, change and
        // mode name.
        for (const bool locked : {false, true})
            for (const char* change : {"header", "line", "new line", "delete lines", "delete", "sign again"})
                for (const TransportMode mode : {TransportMode::Air, TransportMode::Road})
                    QTest::addRow("%s %s %s", locked ? "locked" : "open", change,
                                  qPrintable(transportModeName(mode)))
                        << mode << locked << QString::fromLatin1(change);
    }
    // Signs a stored two-line declaration, tries one change, and then checks stored state, history
    // and signature by lock state.
    void theLockRefusesChangesOfSignedDeclarations()
    {
        QFETCH(TransportMode, mode);
        QFETCH(bool, locked);
        QFETCH(QString, change);
        m_installation = std::make_unique<test::TestInstallation>();
        // Set before open so the declaration is built with the lock in effect.
        m_settings.lockSignedDeclarations = locked;
        auto d = open(mode, m_user);
        const int id = storedDeclaration(*d, 2);
        QVERIFY(d->Sign(QDate(2026, 12, 13)));
        QVERIFY(d->IsSigned());
        const QString before = storedState(*d, id);
        const int entries = int(d->AuditTrail().size());

        // Each change is kept as a callable so the same text picks it in both the open and the
        // locked path.
        const std::map<QString, std::function<void()>> changes = {
            {QStringLiteral("header"), [&] {
                 d->header().edit();
                 d->header().setValue(d->kind().documentColumn, QStringLiteral("DOC-9"));
                 d->header().post();
             }},
            {QStringLiteral("line"), [&] {
                 d->lines().edit();
                 d->lines().setValue(LineColumn::UN_Number, QStringLiteral("UN1203"));
                 d->lines().post();
             }},
            {QStringLiteral("new line"), [&] {
                 d->lines().append();
                 d->lines().setValue(LineColumn::UN_Number, QStringLiteral("UN1203"));
                 d->lines().post();
             }},
            {QStringLiteral("delete lines"), [&] {
                 // Deleting lines asks for confirmation; the queued Yes answers it.
                 prompter().answer(MessageButton::Yes);
                 QVERIFY(d->DeleteLines({1}));
             }},
            {QStringLiteral("delete"), [&] {
                 prompter().answer(MessageButton::Yes);
                 QVERIFY(d->DeleteCurrentDeclaration());
             }},
            {QStringLiteral("sign again"), [&] { QVERIFY(d->Sign(QDate(2026, 12, 14))); }},
        };
        if (!locked) {
            changes.at(change)();
            // Signing again only touches signature columns, which storedState leaves out, so only
            // that change may leave it equal.
            QVERIFY(storedState(*d, id) != before || change == QLatin1String("sign again"));
            // The history is read by ID, so it still counts after the "delete" change.
            QVERIFY(int(readAuditTrail(customer(), mode, id).size()) > entries);
            return;
        }
        // Every change must fail with the lock's RuleError and its exact message,
        // kSignedDeclarationLocked.
        try {
            changes.at(change)();
            QFAIL("the change of a signed declaration went through");
        } catch (const RuleError& e) {
            QCOMPARE(e.message(), kSignedDeclarationLocked);
        }
        QCOMPARE(storedState(*d, id), before);
        QCOMPARE(int(readAuditTrail(customer(), mode, id).size()), entries);
        QVERIFY(d->IsSigned());
        // The copy is not signed and takes changes.
        if (d->header().isEditing())
            d->header().cancel();
        // isEditing on the lines is only asked once they are active.
        if (d->lines().isActive() && d->lines().isEditing())
            d->lines().cancel();
        // The clone carries no signature and d moves to it, so the header change that follows
        // passes under the lock.
        const int copy = d->CloneCurrentDeclaration();
        QVERIFY(copy > id);
        QVERIFY(!d->IsSigned());
        d->header().edit();
        d->header().setValue(d->kind().documentColumn, QStringLiteral("DOC-9"));
        d->header().post();
    }

    // Only the mode's signers unsign; unsigning is recorded and opens a
    // locked declaration to changes again.
    void unsigningNeedsTheSignerPermission_data()
    {
        QTest::addColumn<TransportMode>("mode");
        QTest::addColumn<int>("permission");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("air signer") << TransportMode::Air << int(security::upIATA_Signer) << true;
        QTest::newRow("air shipper") << TransportMode::Air << int(security::upIATA_Shipper) << false;
        // Full access without the mode's signer permission does not allow unsigning.
        QTest::newRow("full access, no signer") << TransportMode::Air << int(security::upFullAccess) << false;
        QTest::newRow("road signer") << TransportMode::Road << int(security::upCFR_Signer) << true;
        QTest::newRow("road shipper") << TransportMode::Road << int(security::upCFR_Shipper) << false;
    }
    // ADMIN signs; a second user, CLERK with ID 2 and only the row's permission, loads the same
    // declaration and tries to unsign it.
    void unsigningNeedsTheSignerPermission()
    {
        QFETCH(TransportMode, mode);
        QFETCH(int, permission);
        QFETCH(bool, allowed);
        m_installation = std::make_unique<test::TestInstallation>();
        // The lock is on, so the edit after a successful unsign shows that unsigning lifted it.
        m_settings.lockSignedDeclarations = true;
        auto signer = open(mode, m_user);
        const int id = storedDeclaration(*signer, 1);
        QVERIFY(signer->Sign(QDate(2026, 12, 13)));

        security::LogonUser clerk = m_user;
        clerk.ID = 2;
        clerk.LogonID = QStringLiteral("CLERK");
        // The data column holds an int, cast back to the permission type here.
        clerk.Permissions = {security::TDGUserPermission(permission)};
        auto d = open(mode, clerk);
        d->LoadDeclaration(id, false);
        if (!allowed) {
            QVERIFY_THROWS_EXCEPTION(AccessError, d->Unsign());
            QVERIFY(d->IsSigned());
            // A refused unsign adds no entry, so "signed" stays last.
            QCOMPARE(actionsOf(d->AuditTrail()).last(), QStringLiteral("signed"));
            return;
        }
        QVERIFY(d->Unsign());
        QVERIFY(!d->IsSigned());
        // Unsigning empties the signatory and the signing date.
        QVERIFY(d->header().isNull(HeaderColumn::Signatory));
        QVERIFY(d->header().isNull(HeaderColumn::SignedOn));
        const std::vector<AuditEntry> trail = d->AuditTrail();
        QCOMPARE(trail.back().action, QStringLiteral("unsigned"));
        QCOMPARE(trail.back().logonID, QStringLiteral("CLERK"));
        // Not signed any more: the lock lets changes through, and a second unsign says so.
        d->header().edit();
        d->header().setValue(d->kind().documentColumn, QStringLiteral("DOC-9"));
        d->header().post();
        // A second unsign returns false and shows a message instead of throwing.
        QVERIFY(!d->Unsign());
        QCOMPARE(prompter().messages().back().text, QStringLiteral("This declaration is not signed."));
    }
};

} // namespace

VANTREL_TEST(TestAuditTrail)
#include "tst_audit_trail.moc"
