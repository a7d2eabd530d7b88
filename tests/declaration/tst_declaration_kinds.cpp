// The steps every mode shares, run on each kind's own tables: numbering,
// stamping, the party blocks, clone, delete, sign and the search over the
// stored declarations.

#include "core/base/errors.h"
#include "core/companies/company_store.h"
#include "core/ocean/ocean_kind.h"
#include "core/air/air_kind.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/declaration.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/declaration_search.h"
#include "core/declaration/header_columns.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::declaration;

namespace {

// A kind asked for while the program's objects are still being built (this
// file's come before the library's): every text of it must be there.
const DeclarationKind& kAirKindAtStart = air::airKind();
// Read during static initialisation, before any test runs; aKindBuiltAtStartHasEveryText compares
// it with the full list of search columns.
const QString kAirSearchColumnsAtStart = air::airKind().searchLineColumns;

// Each test runs on a fresh installation built by init and dropped by cleanup, with one shipper
// company in its register. The data-driven tests repeat for each transport mode.
class TestDeclarationKinds : public QObject {
    Q_OBJECT

private:
    // Replaced in every init; theStepsRunOnPostgres swaps it for an installation on a PostgreSQL
    // server.
    std::unique_ptr<test::TestInstallation> m_installation;
    // Reset in init. The signing test changes its Permissions between two Sign calls on the same
    // open declaration.
    security::LogonUser m_user;
    DeclarationSettings m_settings;
    // The company ID returned by addCompany; it stays 0 until addShipper runs.
    int m_shipper = 0;

    data::Connection& customer() { return m_installation->customer(); }
    test::ScriptedPrompter& prompter() { return m_installation->prompter(); }

    // Every declaration shares the installation's connection, m_user and prompter, so scripted
    // answers and stored rows are seen by all declarations a test opens.
    std::unique_ptr<Declaration> open(TransportMode mode)
    {
        return std::make_unique<Declaration>(declarationKind(mode), customer(), m_user, prompter(), m_settings);
    }

    // MIN picks the lowest contact ID of the entity. An entity with no contact gives NULL, which
    // toInt turns into 0.
    int contactOf(int entityID)
    {
        return customer().scalar(QStringLiteral("SELECT MIN(ID) FROM EntityContact WHERE EntityID = ?"), {entityID}).toInt();
    }

    // A stored declaration of the kind with a shipper and the given lines'
    // UN numbers; returns its ID.
    int storedDeclaration(Declaration& d, const QString& document, const QStringList& unNumbers)
    {
        // The new header is filled before posting, so the party block copied from the register
        // goes into the first insert.
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Shipper, m_shipper, contactOf(m_shipper));
        d.header().setValue(d.kind().documentColumn, document);
        d.header().post();
        // Each line is appended and posted on its own; an empty list leaves a declaration with a
        // header only.
        for (const QString& un : unNumbers) {
            d.lines().append();
            d.lines().setValue(LineColumn::UN_Number, un);
            d.lines().setValue(LineColumn::PSN, QStringLiteral("Goods of ") + un);
            d.lines().post();
        }
        // Read after the header was posted; callers expect a positive ID here.
        return d.id();
    }

    void addShipper()
    {
        companies::CompanyFields shipper;
        shipper.entityTypeID = 1;
        shipper.EntityName = QStringLiteral("Northern Chemicals");
        shipper.City = QStringLiteral("Montreal");
        shipper.Country = QStringLiteral("Canada");
        // Kept so that storedDeclaration can copy this company into the Shipper party.
        m_shipper = companies::addCompany(customer(), shipper, m_user.ID);
    }

    // Shared body of the _data functions: one row per mode, named air, ocean and road.
    static void modes()
    {
        QTest::addColumn<TransportMode>("mode");
        QTest::newRow("air") << TransportMode::Air;
        QTest::newRow("ocean") << TransportMode::Ocean;
        QTest::newRow("road") << TransportMode::Road;
    }

private slots:
    void init()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        m_user = {};
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        // The user holds every mode's signer permission, so Sign works under any kind unless a
        // test narrows the permissions.
        m_user.Permissions = {security::upFullAccess, security::upIATA_Signer, security::upIMO_Signer,
                              security::upCFR_Signer};
        // These signatory texts are what SignatoryText is expected to join as "Mary Keller/DG
        // Officer".
        m_user.SignatoryName = QStringLiteral("Mary Keller");
        m_user.SignatoryTitle = QStringLiteral("DG Officer");
        m_user.SignatoryLocation = QStringLiteral("Montreal");
        addShipper();
    }

    void aKindBuiltAtStartHasEveryText()
    {
        // Asked for again later, the kind must be the very same object, not a second one built
        // after static initialisation.
        QVERIFY(&kAirKindAtStart == &air::airKind());
        QCOMPARE(kAirSearchColumnsAtStart, QStringLiteral("UN_Number, PSN, TechnicalName, QtyAndPackingType, DGClass, Subrisk"));
        QVERIFY(!kAirKindAtStart.cloneUnsavedMessage.isEmpty());
        QVERIFY(!kAirKindAtStart.cloneNoLinesMessage.isEmpty());
        QVERIFY(!ocean::oceanKind().deleteLinesQuestion.isEmpty());
        // The column names too: none may be empty for having been read
        // before another file's constants were built.
        QCOMPARE(kAirKindAtStart.lineKeyColumn, QStringLiteral("ShipDecIATA_ID"));
        QCOMPARE(kAirKindAtStart.lineOrder, QStringLiteral("Overpack, AllPackedInOne, SortOrder"));
        // Every column copied on clone must have a name.
        for (const QString& column : kAirKindAtStart.cloneHeaderColumns)
            QVERIFY(!column.isEmpty());
    }

    // Dropped after each test, so the next init starts from a new installation.
    void cleanup() { m_installation.reset(); }

    // What the shared code reads of the registry must tell the modes apart:
    // a number, a command word, a prefix, permissions or a table two modes
    // had would mix their declarations, settings or rights.
    void theRegistryHoldsEveryModeOnce()
    {
        QCOMPARE(int(transportModes().size()), 3);
        QCOMPARE(int(declarationKinds().size()), 3);
        // Each set collects what earlier kinds used; a repeat fails and names the kind.
        QSet<int> numbers, permissions;
        QSet<QString> words, prefixes, tables;
        for (const DeclarationKind* kind : declarationKinds()) {
            const QString name = kind->name;
            QVERIFY2(!numbers.contains(int(kind->mode)), qPrintable(name));
            numbers.insert(int(kind->mode));
            // Command words are compared in lower case, so two words differing only in case count
            // as the same word.
            QVERIFY2(!words.contains(kind->commandName.toLower()), qPrintable(name));
            words.insert(kind->commandName.toLower());
            QVERIFY2(!prefixes.contains(kind->settingsPrefix), qPrintable(name));
            prefixes.insert(kind->settingsPrefix);
            for (const int permission : {kind->shipperPermission, kind->signerPermission}) {
                // A role's permissions are a 16-bit set.
                QVERIFY2(permission > security::upFullAccess && permission < 16, qPrintable(name));
                QVERIFY2(!permissions.contains(permission), qPrintable(name));
                permissions.insert(permission);
            }
            // Header, line and child tables are checked together: no table may belong to two
            // kinds.
            for (const QString& table : QStringList{kind->headerTable, kind->lineTable} + kind->childTables) {
                QVERIFY2(!tables.contains(table), qPrintable(table));
                tables.insert(table);
            }
            QCOMPARE(kind->childRowNames.size(), kind->childTables.size());
            // Every way the program names the mode leads back to it.
            QCOMPARE(&declarationKind(kind->mode), kind);
            // A DeclarationKind is also its mode's TransportModeFacts, the very same object.
            QCOMPARE(&transportModeFacts(kind->mode), static_cast<const TransportModeFacts*>(kind));
            // The command word and the upper-cased name both parse back to the mode.
            QCOMPARE(transportModeFromText(kind->commandName), std::optional<TransportMode>(kind->mode));
            QCOMPARE(transportModeFromText(kind->name.toUpper()), std::optional<TransportMode>(kind->mode));
            QCOMPARE(transportModeFromNumber(int(kind->mode)), std::optional<TransportMode>(kind->mode));
            // The signer permission's identifier is built from the kind's short name, as
            // up<shortName>_Signer.
            QCOMPARE(security::permissionIdentifier(kind->signer()), QStringLiteral("up%1_Signer").arg(kind->shortName));
            QVERIFY(transportModeChoices().split(QLatin1Char('|')).contains(kind->commandName));
        }
        // An unknown word or number gives no mode, and asking for the kind of mode 4 throws
        // UsageError.
        QVERIFY(!transportModeFromText(QStringLiteral("rail")));
        QVERIFY(!transportModeFromNumber(4));
        QVERIFY_THROWS_EXCEPTION(UsageError, declarationKind(TransportMode(4)));
        QCOMPARE(security::highestPermission(), int(security::upADR_Signer));
    }

    void eachKindNamesItsOwnTables_data() { modes(); }
    void eachKindNamesItsOwnTables()
    {
        QFETCH(TransportMode, mode);
        const DeclarationKind& kind = declarationKind(mode);
        QCOMPARE(kind.mode, mode);
        // The line table's name starts with the header table's name, as ShipDecIATA_Detail does
        // with ShipDecIATA.
        QVERIFY(kind.lineTable.startsWith(kind.headerTable));
        QVERIFY(kind.deleteQuestion.contains(transportModeName(mode) + QStringLiteral(" Shipper's Declaration")));
        // Every column the kind names is a column of its tables.
        QStringList header;
        // WHERE 1 = 0 returns no rows, but the record still carries every column name of the
        // table.
        const QSqlRecord headerRecord =
            customer().exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(kind.headerTable)).record();
        for (int i = 0; i < headerRecord.count(); ++i)
            header << headerRecord.fieldName(i);
        // The cloned columns, the document number and the searched date must all exist in the
        // header table.
        for (const QString& column : kind.cloneHeaderColumns + QStringList{kind.documentColumn, kind.searchDateColumn})
            QVERIFY2(header.contains(column), qPrintable(kind.headerTable + QStringLiteral(" has no ") + column));
    }

    void newDeclarationGetsItsNumberAndStamp_data() { modes(); }
    void newDeclarationGetsItsNumberAndStamp()
    {
        QFETCH(TransportMode, mode);
        auto d = open(mode);
        const int first = storedDeclaration(*d, QStringLiteral("DOC-1"), {QStringLiteral("UN1090")});
        auto second = open(mode);
        const int next = storedDeclaration(*second, QStringLiteral("DOC-2"), {});
        QVERIFY(first > 0);
        // A second declaration of the same kind gets the next number.
        QCOMPARE(next, first + 1);
        const QString table = d->kind().headerTable;
        // UpdatedBy holds the user's ID, which is 1 here.
        QCOMPARE(customer().scalar(QStringLiteral("SELECT UpdatedBy FROM %1 WHERE ID = ?").arg(table), {first}).toInt(), 1);
        // The party block was composed from the register.
        QVERIFY(customer()
                    .scalar(QStringLiteral("SELECT Shipper FROM %1 WHERE ID = ?").arg(table), {first})
                    .toString()
                    .startsWith(QStringLiteral("Northern Chemicals")));
        // The single line was given SortOrder 1.
        QCOMPARE(customer()
                     .scalar(QStringLiteral("SELECT SortOrder FROM %1 WHERE %2 = ?").arg(d->kind().lineTable,
                                                                                        d->kind().lineKeyColumn),
                             {first})
                     .toInt(),
                 1);
    }

    void lineBeforeHeaderIsRefused_data() { modes(); }
    void lineBeforeHeaderIsRefused()
    {
        QFETCH(TransportMode, mode);
        auto d = open(mode);
        d->ReloadLines();   // lines open, no header
        // Appending a line with no header behind it throws RuleError, rather than adding a line
        // that belongs to no declaration.
        QVERIFY_THROWS_EXCEPTION(RuleError, d->lines().append());
    }

    void cloneCopiesPartiesAndLinesInOrder_data() { modes(); }
    void cloneCopiesPartiesAndLinesInOrder()
    {
        QFETCH(TransportMode, mode);
        auto d = open(mode);
        const int original =
            storedDeclaration(*d, QStringLiteral("DOC-7"), {QStringLiteral("UN1090"), QStringLiteral("UN1203"),
                                                            QStringLiteral("UN1993")});
        const DeclarationKind& kind = d->kind();
        // For ocean only, two line columns are filled by SQL after the declaration was stored.
        // LoadDeclaration rereads them, so the clone must carry them over from the stored rows.
        if (mode == TransportMode::Ocean)
            customer().exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET CorrosiveType = 'ACID', AcidSegText = 'x' "
                                           "WHERE ShipDecIMO_ID = ?"),
                            {original});
        d->LoadDeclaration(original, false);
        const int copy = d->CloneCurrentDeclaration();
        // The copy gets a higher ID and becomes the open declaration.
        QVERIFY(copy > original);
        QCOMPARE(d->id(), copy);
        // The copy's document number becomes "CLONED BY " plus the user's logon, ADMIN. Its
        // reference number is left empty, while the shipper block is kept.
        QCOMPARE(d->header().value(kind.documentColumn).toString(), QStringLiteral("CLONED BY ADMIN"));
        QVERIFY(d->header().value(HeaderColumn::Shipper).toString().startsWith(QStringLiteral("Northern Chemicals")));
        QVERIFY(data::isNullValue(d->header().value(HeaderColumn::RefNumber)));
        QCOMPARE(d->lines().recordCount(), 3);
        QStringList uns;
        // Values are trimmed before comparing; they must come back in the stored SortOrder, 1, 2
        // and 3.
        for (int row = 0; row < 3; ++row)
            uns << d->lines().valueAt(row, LineColumn::UN_Number).toString().trimmed();
        QCOMPARE(uns, (QStringList{QStringLiteral("UN1090"), QStringLiteral("UN1203"), QStringLiteral("UN1993")}));
        // The clerk's answers go with the lines: the base or acid of a corrosive line.
        if (mode == TransportMode::Ocean) {
            QCOMPARE(d->lines().valueAt(0, QStringLiteral("CorrosiveType")).toString().trimmed(), QStringLiteral("ACID"));
            QCOMPARE(d->lines().valueAt(0, QStringLiteral("AcidSegText")).toString().trimmed(), QStringLiteral("x"));
        }
    }

    void cloneRefusesUnsavedChanges_data() { modes(); }
    void cloneRefusesUnsavedChanges()
    {
        QFETCH(TransportMode, mode);
        auto d = open(mode);
        storedDeclaration(*d, QStringLiteral("DOC-8"), {QStringLiteral("UN1090")});
        // The row count before the attempt; it must not change.
        const int before = customer().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->kind().headerTable)).toInt();
        // The header is put in edit mode with a typed value and is not posted, so the declaration
        // has unsaved changes.
        d->header().edit();
        d->header().setValue(HeaderColumn::RefNumber, QStringLiteral("typed"));
        // Cleared so that last() is the message Clone shows.
        prompter().clear();
        QCOMPARE(d->CloneCurrentDeclaration(), 0);
        QCOMPARE(prompter().last().text, d->kind().cloneUnsavedMessage);
        QCOMPARE(customer().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->kind().headerTable)).toInt(), before);
    }

    void deleteAsksTheKindsQuestionAndRemovesLines_data() { modes(); }
    void deleteAsksTheKindsQuestionAndRemovesLines()
    {
        QFETCH(TransportMode, mode);
        auto d = open(mode);
        const int id = storedDeclaration(*d, QStringLiteral("DOC-9"), {QStringLiteral("UN1090"), QStringLiteral("UN1203")});
        // Answering No keeps the declaration, and Delete returns false after showing the kind's
        // own question.
        prompter().answer(MessageButton::No);
        QVERIFY(!d->DeleteCurrentDeclaration());
        QCOMPARE(prompter().last().text, d->kind().deleteQuestion);
        prompter().answer(MessageButton::Yes);
        QVERIFY(d->DeleteCurrentDeclaration());
        QCOMPARE(customer().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(d->kind().headerTable), {id}).toInt(), 0);
        QCOMPARE(customer()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(d->kind().lineTable,
                                                                                       d->kind().lineKeyColumn),
                             {id})
                     .toInt(),
                 0);
        // After deleting, the declaration holds a fresh unsaved header with ID 0.
        QVERIFY(d->hasHeader());   // a new declaration
        QCOMPARE(d->id(), 0);
    }

    void signingNeedsTheKindsSignerPermission_data() { modes(); }
    void signingNeedsTheKindsSignerPermission()
    {
        QFETCH(TransportMode, mode);
        auto d = open(mode);
        storedDeclaration(*d, QStringLiteral("DOC-10"), {});
        // With only full access, signing is refused with a message. Adding the kind's signer
        // permission alone lets the user sign.
        m_user.Permissions = {security::upFullAccess};
        QVERIFY(!d->Sign(QDate(2026, 12, 1)));
        QVERIFY(prompter().last().text.startsWith(QStringLiteral("You do not have signing rights.")));
        m_user.Permissions = {security::upFullAccess, d->kind().signer()};
        QVERIFY(d->Sign(QDate(2026, 12, 1)));
        // The signatory text is m_user's name and title, joined by a slash.
        QCOMPARE(d->SignatoryText(), QStringLiteral("Mary Keller/DG Officer"));
        QCOMPARE(d->header().value(HeaderColumn::SignedOn).toDate(), QDate(2026, 12, 1));
    }

    void searchFindsTheKindsDeclarations_data() { modes(); }
    void searchFindsTheKindsDeclarations()
    {
        QFETCH(TransportMode, mode);
        auto d = open(mode);
        const int id = storedDeclaration(*d, QStringLiteral("DOC-11"), {QStringLiteral("UN1203")});
        // A second declaration of the same kind whose document number does not contain doc-1.
        storedDeclaration(*d, QStringLiteral("OTHER"), {QStringLiteral("UN1090")});
        // A declaration of another kind with the same number is not found.
        const TransportMode other = mode == TransportMode::Air ? TransportMode::Road : TransportMode::Air;
        auto foreign = open(other);
        storedDeclaration(*foreign, QStringLiteral("DOC-11"), {QStringLiteral("UN1203")});

        // false asks for the fields without the operations ones; field 0 is the kind's document
        // column.
        DeclarationSearch search(customer(), d->kind(), false);
        QCOMPARE(search.fields().front().column, d->kind().documentColumn);
        DeclarationSearchCriteria criteria;
        // doc-1 in lower case matches DOC-11 through the default any-part match, which ignores
        // case. OTHER does not match, and the foreign DOC-11 lies in another kind's table.
        criteria.rows[0] = {0, QStringLiteral("doc-1")};
        const auto rows = search.search(criteria);
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0].id, id);
        QCOMPARE(rows[0].documentNumber, QStringLiteral("DOC-11"));
        // Only the found declaration's lines come back, here its single UN1203 line.
        const auto lines = search.lines(id);
        QCOMPARE(int(lines.size()), 1);
        QCOMPARE(lines[0].unNumber, QStringLiteral("UN1203"));
    }

    void theStepsRunOnPostgres()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        m_installation = std::make_unique<test::TestInstallation>(server);
        addShipper();
        // All three modes share one database, each in its own tables.
        for (const TransportModeFacts* facts : transportModes()) {
            const TransportMode mode = facts->mode;
            auto d = open(mode);
            const int id = storedDeclaration(*d, QStringLiteral("PG-1"), {QStringLiteral("UN1090"), QStringLiteral("UN1203")});
            d->LoadDeclaration(id, false);
            const int copy = d->CloneCurrentDeclaration();
            QVERIFY2(copy > id, qPrintable(transportModeName(mode)));
            QCOMPARE(d->lines().recordCount(), 2);
            prompter().answer(MessageButton::Yes);
            // After a Yes, one of the copy's two lines is deleted.
            QVERIFY(d->DeleteLines({1}));
            QCOMPARE(d->lines().recordCount(), 1);
            DeclarationSearch search(customer(), d->kind(), false);
            DeclarationSearchCriteria criteria;
            // Only the copy's document number holds "cloned by"; the original's is PG-1.
            criteria.rows[0] = {0, QStringLiteral("cloned by")};
            const auto rows = search.search(criteria);
            QCOMPARE(int(rows.size()), 1);
            QCOMPARE(rows[0].id, copy);
            prompter().answer(MessageButton::Yes);
            QVERIFY(d->DeleteCurrentDeclaration());
            // Deleting the copy leaves the original as the only header of this kind.
            QCOMPARE(customer().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->kind().headerTable)).toInt(), 1);
        }
        // Dropped here, before server leaves scope, because the installation was opened on that
        // server.
        m_installation.reset();
    }
};

} // namespace

VANTREL_TEST(TestDeclarationKinds)
#include "tst_declaration_kinds.moc"
