// The declaration search hub: the condition its filters build, and its
// searches over the declarations of all three modes on a customer database
// (SQLite, and PostgreSQL when a test server is named).

#include "core/base/errors.h"
#include "core/data/transaction.h"
#include "core/declaration/stored_declaration.h"
#include "core/hub/declaration_hub.h"
#include "core/hub/hub_settings.h"
#include "core/data/settings.h"
#include "core/security/dg_user.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vantrel;
using hub::DecSearchFilters;
using hub::HubMode;
using hub::TextMatch;

// Lets QTest::addColumn and QFETCH carry DecSearchFilters in a QVariant.
Q_DECLARE_METATYPE(vantrel::hub::DecSearchFilters)

namespace {

// An invalid QVariant, bound where a column is to be NULL: unsigned declarations, missing
// contacts, subrisks.
const QVariant kNull;

// Air 1 A100, AWB-1, signed 5 March 2024 10:00, shipper "  ACME Chemicals" (two
//   lines), contact "Anne O'Hara", consignee "Zeta GmbH"; two lines.
// Air 2 A1995, AWB-2, signed 10 March 2024, shipper "MÜLLER GmbH", contact "Zoë".
// Air 3 "50% off_x", AWB-3, never signed, shipper "Gamma", consignee "Delta".
// Ocean 1 A150, BK-1, signed 7 March 2024, shipper "Zulu Shipping", consignee
//   "ACME Chemicals"; one line.
// Ocean 2 B200, BK-2, signed 1 April 2024, shipper "O'Neil & Sons".
// Road 1 A2000, BOL-1, signed 5 March 2024 16:00, shipper "zebra transport",
//   consignee "Acme"; one line of 4 units.
// Road 2 C1, its bill of lading "AWB-1", never signed, shipper "Kappa".
void addDeclarations(data::Connection& customer)
{
    // All seven declarations and their lines are committed together at the end.
    data::Transaction transaction(customer);
    // The three tables share the header columns but name the document column differently, so the
    // INSERT is built once per table.
    const auto header = [&](const char* table, const char* document) {
        return QStringLiteral("INSERT INTO %1 (ID, RefNumber, %2, SignedOn, Signatory, Shipper, ShipperName, Consignee,"
                              " ConsigneeName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(table), QLatin1String(document));
    };
    const QString air = header("ShipDecIATA", "Waybill");
    // The leading blanks and the CRLF in the shipper test both the "leading blanks count" search
    // and HubRow::firstLine.
    customer.exec(air, {1, "A100", "AWB-1", QDateTime(QDate(2024, 3, 5), QTime(10, 0)), "Pat",
                        "  ACME Chemicals\r\n1 Main St", "Anne O'Hara", "Zeta GmbH", "Bob"});
    customer.exec(air, {2, "A1995", "AWB-2", QDateTime(QDate(2024, 3, 10), QTime(9, 0)), "Pat", "MÜLLER GmbH",
                        "Zoë", "Beta Labs", "Carl"});
    // The reference holds a literal "%" and "_", which pattern searches must not treat as
    // wildcards.
    customer.exec(air, {3, "50% off_x", "AWB-3", kNull, kNull, "Gamma", kNull, "Delta", kNull});
    const QString ocean = header("ShipDecIMO", "BookingNo");
    customer.exec(ocean, {1, "A150", "BK-1", QDateTime(QDate(2024, 3, 7), QTime(8, 0)), "Lee", "Zulu Shipping",
                          "Dana", "ACME Chemicals", "Eve"});
    customer.exec(ocean, {2, "B200", "BK-2", QDateTime(QDate(2024, 4, 1), QTime(8, 0)), "Lee", "O'Neil & Sons",
                          kNull, "Omega", kNull});
    const QString road = header("ShipDecCFR", "BillOfLadingNo");
    customer.exec(road, {1, "A2000", "BOL-1", QDateTime(QDate(2024, 3, 5), QTime(16, 0)), "Kim", "zebra transport",
                         "Fay", "Acme", "Gus"});
    // Road 2's bill of lading has the same text as Air 1's waybill, so a document search must stay
    // within the chosen mode.
    customer.exec(road, {2, "C1", "AWB-1", kNull, kNull, "Kappa", kNull, "Lambda", kNull});

    // SortOrder 2 is inserted before SortOrder 1, so pagesAndLines proves lines come back by
    // SortOrder, not by insertion order.
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PackingGroup,"
                                 " DGClass, Subrisk, PSN, QtyAndPackingType, AllPackedInOne, Overpack)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 32767, 32767)"),
                  {1, 2, "UN1170", "II", "3", kNull, "Ethanol solution", "2 Fibreboard boxes x 10 L"});
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PackingGroup,"
                                 " DGClass, Subrisk, PSN, QtyAndPackingType, AllPackedInOne, Overpack)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 32767, 32767)"),
                  {1, 1, "UN1993", "III", "3", kNull, "Flammable liquid, n.o.s.", "1 Fibreboard box x 5 L"});
    customer.exec(QStringLiteral("INSERT INTO ShipDecIMO_Detail (ShipDecIMO_ID, SortOrder, UN_Number, PackingGroup,"
                                 " DGClass, Subrisk, PSN, QtyAndPackingType) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {1, 1, "UN2794", kNull, "8", kNull, "Batteries, wet", "1 Plastic box"});
    // NoOfUnits is read back as the line's qty, "4".
    customer.exec(QStringLiteral("INSERT INTO ShipDecCFR_Detail (ShipDecCFR_ID, SortOrder, UN_Number, PackingGroup,"
                                 " DGClass, Subrisk, PSN, NoOfUnits) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {1, 1, "UN1203", "II", "3", kNull, "Gasoline", "4"});
    transaction.commit();
}

// Every filter other than the mode is left at its default, which adds no condition.
DecSearchFilters filters(HubMode mode = HubMode::All) { return DecSearchFilters{.mode = mode}; }

// With no upper bound, a Range runs from the given text upwards.
hub::TextFilter text(const QString& from, const QString& to = {}, TextMatch match = TextMatch::Range)
{
    return {from, to, match};
}

// "A1 A2 O1 R1": mode letter and key of each row, in the order found.
QString keysOf(const std::vector<hub::HubRow>& rows)
{
    // Each key is the first letter of the row's mode name plus its ID, so Ocean 2 gives "O2". Rows
    // are joined by single spaces, so no rows gives an empty string.
    QStringList keys;
    for (const hub::HubRow& row : rows)
        keys << row.modeName().left(1) + QString::number(row.id);
    return keys.join(QLatin1Char(' '));
}

// Every row of the search that is left, as the command line reads them.
std::vector<hub::HubRow> allRows(hub::DeclarationHub& hub)
{
    // Uses forEachRow's defaults and ignores the lines, keeping only the rows in the order the hub
    // reads them.
    std::vector<hub::HubRow> rows;
    hub.forEachRow([&](const hub::HubRow& row, const std::vector<hub::HubLine>&) { rows.push_back(row); });
    return rows;
}

} // namespace

class TestDeclarationHub : public QObject {
    Q_OBJECT
private:
    // The SQLite installation is always built; the PostgreSQL pair exists only when a test server
    // can be reached.
    std::unique_ptr<test::TestInstallation> m_sqlite;
    std::unique_ptr<test::PostgresDatabase> m_server;
    std::unique_ptr<test::TestInstallation> m_postgres;

    // Returns null for "postgres" when no server is available, and the data-driven tests skip
    // those rows.
    data::Connection* customer(const QString& backend)
    {
        if (backend == u"sqlite")
            return &m_sqlite->customer();
        return m_postgres ? &m_postgres->customer() : nullptr;
    }

    static std::vector<TransportMode> allModes() { return {TransportMode::Air, TransportMode::Ocean, TransportMode::Road}; }

private Q_SLOTS:
    // If a server is named but cannot be used, the test case fails instead of skipping. With no
    // server named, m_postgres stays null.
    void initTestCase()
    {
        m_sqlite = std::make_unique<test::TestInstallation>();
        addDeclarations(m_sqlite->customer());
        m_server = std::make_unique<test::PostgresDatabase>();
        if (!m_server->isAvailable()) {
            if (m_server->serverNamed())
                QFAIL(qPrintable(QStringLiteral("the PostgreSQL test server failed: ") + m_server->whyUnavailable()));
            return;
        }
        m_postgres = std::make_unique<test::TestInstallation>(*m_server);
        addDeclarations(m_postgres->customer());
    }
    // The PostgreSQL installation is released before the server it was made from.
    void cleanupTestCase()
    {
        m_postgres.reset();
        m_server.reset();
        m_sqlite.reset();
    }

    // The condition as the hub builds it on PostgreSQL (no index ranges there):
    // the values are bound, folded, and a pattern's "%", "_" and "\" escaped.
    void condition_data()
    {
        QTest::addColumn<DecSearchFilters>("filters");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");

        QTest::newRow("nothing") << filters() << QString() << QVariantList{};
        DecSearchFilters f = filters();
        f.signedTo = QDate(2024, 3, 5);
        // A to date needs a from date to have any effect.
        QTest::newRow("a to date alone is ignored") << f << QString() << QVariantList{};
        f.signedFrom = QDate(2024, 3, 1);
        // The to date is bound as the following day with "<", so every moment of the last day
        // counts.
        QTest::newRow("dates, the to day whole")
            << f << " WHERE SignedOn >= ? AND SignedOn < ?" << QVariantList{QDate(2024, 3, 1), QDate(2024, 3, 6)};
        f = filters();
        f.ref = text("A100", "A199");
        // The LIKE on the upper bound takes values that start with it. For example, "a1995" sorts
        // after "a199" and fails the range, but it matches "a199%". The bound values are already
        // lower-cased as well as wrapped in LOWER.
        QTest::newRow("reference range")
            << f
            << " WHERE ((LOWER(RefNumber) >= LOWER(?) AND LOWER(RefNumber) <= LOWER(?)) OR (LOWER(RefNumber) LIKE "
               "LOWER(?) ESCAPE '\\'))"
            << QVariantList{"a100", "a199", "a199%"};
        // A to made only of blanks counts as empty, leaving a single lower bound.
        f.ref = text("A100", "  ");
        QTest::newRow("reference from only") << f << " WHERE LOWER(RefNumber) >= LOWER(?)" << QVariantList{"a100"};
        // Backslash escapes "%", "_" and "\" itself, and the pattern is wrapped in "%". The quote
        // needs no escaping because the value is bound: "O'B%_\" becomes "%o'b\%\_\\%".
        f.ref = text("O'B%_\\", {}, TextMatch::Contains);
        QTest::newRow("contains, literal")
            << f << " WHERE LOWER(RefNumber) LIKE LOWER(?) ESCAPE '\\'" << QVariantList{"%o'b\\%\\_\\\\%"};
        // A blank from drops the whole text filter, even with a to given.
        f.ref = text(" ", "x");
        QTest::newRow("blank reference") << f << QString() << QVariantList{};
        f = filters(HubMode::Ocean);
        // The document column depends on the mode; for Ocean it is BookingNo.
        f.docNo = text("BK", "", TextMatch::StartsWith);
        QTest::newRow("document of one mode")
            << f << " WHERE LOWER(BookingNo) LIKE LOWER(?) ESCAPE '\\'" << QVariantList{"bk%"};
        f.mode = HubMode::All;
        QTest::newRow("document ignored under All Modes") << f << QString() << QVariantList{};
        f = filters();
        f.company = text("Müller", "", TextMatch::StartsWith);
        // A company text without the shipper or consignee box adds nothing.
        QTest::newRow("company without a box") << f << QString() << QVariantList{};
        f.shipper = f.consignee = true;
        QTest::newRow("company starts with, both boxes")
            << f
            << " WHERE (LOWER(Shipper) LIKE LOWER(?) ESCAPE '\\' OR LOWER(Consignee) LIKE LOWER(?) ESCAPE '\\')"
            << QVariantList{"müller%", "müller%"};
        f.company = text("M");
        f.consignee = false;
        // A range with no to runs up to "z", and "z%" adds the values beyond it that start with z.
        QTest::newRow("company range runs to z")
            << f
            << " WHERE ((LOWER(Shipper) >= LOWER(?) AND LOWER(Shipper) <= LOWER(?)) OR (LOWER(Shipper) LIKE LOWER(?) "
               "ESCAPE '\\'))"
            << QVariantList{"m", "z", "z%"};
        f = filters();
        f.contact = text("ann", "", TextMatch::Contains);
        f.consigneeContact = true;
        f.ref = text("A", "", TextMatch::StartsWith);
        // Separate filters are joined by AND, reference first. consigneeContact searches the
        // ConsigneeName column.
        QTest::newRow("reference and contact")
            << f
            << " WHERE LOWER(RefNumber) LIKE LOWER(?) ESCAPE '\\' AND LOWER(ConsigneeName) LIKE LOWER(?) ESCAPE '\\'"
            << QVariantList{"a%", "%ann%"};
    }
    void condition()
    {
        QFETCH(DecSearchFilters, filters);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        // Built for PostgreSQL, where the comment above says no index ranges are used, so the SQL
        // strings stay fixed.
        const data::SqlCondition condition = hub::BuildDecSearchWhere(data::Dialect::PostgreSQL, filters);
        QCOMPARE(condition.sql, sql);
        QCOMPARE(condition.values, values);
    }

    void tooLongTextIsRefused()
    {
        DecSearchFilters f = filters();
        f.ref = text(QString(data::kMaxSearchTextLength + 1, QLatin1Char('x')), {}, TextMatch::Contains);
        // One character over kMaxSearchTextLength is refused with RuleError before any SQL is run.
        QVERIFY_THROWS_EXCEPTION(RuleError, hub::BuildDecSearchWhere(data::Dialect::SQLite, f));
    }

    void search_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<DecSearchFilters>("filters");
        QTest::addColumn<QString>("found");

        // Each case is added once per backend, named "name (backend)".
        const auto add = [](const char* name, const DecSearchFilters& f, const char* found) {
            for (const char* backend : {"sqlite", "postgres"})
                QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(QLatin1String(name), QLatin1String(backend))))
                    << QString::fromLatin1(backend) << f << QString::fromUtf8(found);
        };
        // Newest signature first, the unsigned last (newest key first).
        add("no filter", filters(), "O2 A2 O1 R1 A1 A3 R2");
        add("one mode", filters(HubMode::Road), "R1 R2");
        DecSearchFilters f = filters();
        f.ref = text("A100", "A199");
        // A1995 comes in only through the upper-bound prefix. A2000 fails both the range and
        // "a199%".
        add("range takes what starts with its upper bound", f, "A2 O1 A1");
        f.ref = text("a100", "a199");
        add("range in any case", f, "A2 O1 A1");
        f.ref = text("A2", "A1");
        // Nothing is both ≥ "a2" and ≤ "a1", so only the "a1%" prefix matches: A1995, A150 and
        // A100.
        add("range upside down: what starts with the upper bound", f, "A2 O1 A1");
        f.ref = text("A150");
        // From "a150" upwards: a150, a1995, a2000, b200 and c1. "50% off_x" starts with a digit,
        // which sorts below "a", and "a100" also sorts below "a150".
        add("from only", f, "O2 A2 O1 R1 R2");
        f.ref = text("0%", {}, TextMatch::Contains);
        add("percent sign literal", f, "A3");
        f.ref = text("A_", {}, TextMatch::Contains);
        // No reference contains a literal "a_". An unescaped "_" would have matched "a100".
        add("underscore literal", f, "");
        f = filters();
        f.company = text("M");
        f.shipper = true;
        // Lower-cased, "  acme chemicals" sorts below "m" because of its blanks. "zulu shipping"
        // and "zebra transport" sort above "z" and come in through "z%".
        add("company range to z", f, "O2 A2 O1 R1");
        f.consignee = true;
        // Adding the consignee box takes A1 through "Zeta GmbH"; "Omega" matches too, but O2 is
        // already in.
        add("company range both boxes", f, "O2 A2 O1 R1 A1");
        f.company = text("acme", {}, TextMatch::StartsWith);
        // A1's shipper starts with blanks, so it does not start with "acme". O1 and R1 match
        // through their consignees.
        add("starts with, shipper or consignee (leading blanks count)", f, "O1 R1");
        f.company = text("müller gmbh", {}, TextMatch::StartsWith);
        // Both backends must fold "Ü" to "ü" for this row to be found.
        add("accented text in any case", f, "A2");
        f.company = text("o'neil", {}, TextMatch::Contains);
        add("quote literal", f, "O2");
        f = filters();
        f.contact = text("ZOË", {}, TextMatch::Contains);
        f.shipperContact = true;
        add("contact accented", f, "A2");
        f = filters();
        f.signedFrom = QDate(2024, 3, 5);
        f.signedTo = QDate(2024, 3, 7);
        // Signings from the first day through the whole of the last day: A1, R1 and O1.
        add("dates, last day whole", f, "O1 R1 A1");
        f.ref = text("A100", "A199");
        // Adding the reference range drops R1, whose A2000 is outside it.
        add("dates and reference", f, "O1 A1");
        f = filters(HubMode::Air);
        f.docNo = text("AWB-1");
        f.docNo.to = QStringLiteral("AWB-1");
        // From and to are both "AWB-1". Under Air only A1 matches, even though R2 carries the same
        // text.
        add("document of air", f, "A1");
        f.mode = HubMode::Road;
        add("document of road", f, "R2");
        f.mode = HubMode::All;
        add("document ignored under all modes", f, "O2 A2 O1 R1 A1 A3 R2");
    }
    void search()
    {
        QFETCH(QString, backend);
        QFETCH(DecSearchFilters, filters);
        QFETCH(QString, found);
        data::Connection* db = customer(backend);
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        // Each search row builds its own hub over all three modes.
        hub::DeclarationHub hub(*db, allModes());
        hub.search(filters);
        QCOMPARE(keysOf(allRows(hub)), found);
    }

    void pagesAndLines()
    {
        hub::DeclarationHub hub(m_sqlite->customer(), allModes());
        // Before any search the hub is at its end and fetches nothing.
        QVERIFY(hub.atEnd());
        QVERIFY(hub.fetch(5).empty());
        hub.search(filters());
        QCOMPARE(keysOf(hub.fetch(3)), QStringLiteral("O2 A2 O1"));
        QVERIFY(!hub.atEnd());
        // A declaration's lines are read when asked for, in their order; one
        // without lines has none.
        QCOMPARE(hub.lines({TransportMode::Ocean, 1}).at(0).dgClass, QStringLiteral("8"));
        QVERIFY(hub.lines({TransportMode::Air, 3}).empty());
        QVERIFY(hub.lines({TransportMode::Air, 99}).empty());
        const std::vector<hub::HubRow> second = hub.fetch(3);
        QCOMPARE(keysOf(second), QStringLiteral("R1 A1 A3"));
        const std::vector<hub::HubLine> air = hub.lines({TransportMode::Air, 1});
        // Air 1's lines come back by SortOrder, so UN1993 (SortOrder 1) comes first even though it
        // was inserted second.
        QCOMPARE(air.size(), size_t(2));
        QCOMPARE(air[0].unNumber, QStringLiteral("UN1993"));
        QCOMPARE(air[0].packingGroup, QStringLiteral("III"));
        QCOMPARE(air[1].qty, QStringLiteral("2 Fibreboard boxes x 10 L"));

        const hub::HubRow& a1 = second[1];
        // The row gives the shipper without its two leading blanks, though the search above
        // matched on the stored value.
        QCOMPARE(a1.shipper, QStringLiteral("ACME Chemicals\r\n1 Main St"));
        QCOMPARE(hub::HubRow::firstLine(a1.shipper), QStringLiteral("ACME Chemicals"));
        QCOMPARE(hub::HubRow::firstLine(QStringLiteral("Zeta\nBerlin\r\n")), QStringLiteral("Zeta"));
        QCOMPARE(hub::HubRow::firstLine(QStringLiteral("Zeta GmbH")), QStringLiteral("Zeta GmbH"));
        // The text before the first CR or LF is the first line, so a text that begins with a line
        // break has an empty first line.
        QCOMPARE(hub::HubRow::firstLine(QStringLiteral("\rZeta")), QString());
        QCOMPARE(a1.shipperContact, QStringLiteral("Anne O'Hara"));
        QCOMPARE(a1.docNo, QStringLiteral("AWB-1"));
        QCOMPARE(a1.signedOn, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));

        QCOMPARE(hub.lines({TransportMode::Road, 1}).at(0).qty, QStringLiteral("4"));
        QVERIFY(!hub.atEnd());
        // The last page holds only the one row left, after which the hub is at its end.
        QCOMPARE(keysOf(hub.fetch(3)), QStringLiteral("R2"));
        QVERIFY(hub.atEnd());
        QVERIFY(hub.fetch(3).empty());
    }

    // Read a page at a time, every row comes with its own lines, or with none
    // when they are not wanted.
    void everyRowWithItsLines()
    {
        hub::DeclarationHub hub(m_sqlite->customer(), allModes());
        for (const auto wanted : {hub::DeclarationHub::Lines::Wanted, hub::DeclarationHub::Lines::NotWanted}) {
            // The search is repeated for each pass, so the second pass reads from the start again.
            // forEachRow is given pages of two rows.
            hub.search(filters());
            QStringList read;
            hub.forEachRow([&](const hub::HubRow& row, const std::vector<hub::HubLine>& lines) {
                QStringList uns;
                for (const hub::HubLine& line : lines)
                    uns << line.unNumber;
                read << keysOf({row}) + QLatin1Char(':') + uns.join(QLatin1Char(','));
            }, wanted, 2);
            // With lines wanted, A1's lines come in SortOrder; with lines not wanted, every row
            // gets an empty list.
            QCOMPARE(read.join(QLatin1Char(' ')), wanted == hub::DeclarationHub::Lines::Wanted
                                                      ? QStringLiteral("O2: A2: O1:UN2794 R1:UN1203 A1:UN1993,UN1170 A3: R2:")
                                                      : QStringLiteral("O2: A2: O1: R1: A1: A3: R2:"));
        }
    }

    void onlyTheModesGiven()
    {
        // The hub covers only Ocean, so All finds only Ocean rows, and asking for Air finds
        // nothing.
        hub::DeclarationHub hub(m_sqlite->customer(), {TransportMode::Ocean});
        hub.search(filters());
        QCOMPARE(keysOf(allRows(hub)), QStringLiteral("O2 O1"));
        hub.search(filters(HubMode::Air));
        QVERIFY(allRows(hub).empty());
    }

    void deleteTakesLinesAndRespectsTheLock()
    {
        data::Connection& db = m_sqlite->customer();
        data::Transaction transaction(db);   // rolled back: the other tests keep the declarations
        security::LogonUser admin;
        admin.ID = 1;
        admin.LogonID = QStringLiteral("ADMIN");
        admin.Permissions = security::PermissionSet{security::upFullAccess};
        // With the last argument true, the delete is refused with RuleError even for full access.
        QVERIFY_THROWS_EXCEPTION(RuleError,
                                 declaration::deleteStoredDeclaration(db, TransportMode::Air, 1, admin, true));
        security::LogonUser reader = admin;
        reader.Permissions = security::PermissionSet{security::upReadOnly};
        // A read-only user gets AccessError.
        QVERIFY_THROWS_EXCEPTION(AccessError,
                                 declaration::deleteStoredDeclaration(db, TransportMode::Air, 3, reader, false));

        // The first delete returns true; the second returns false because the declaration is gone.
        QVERIFY(declaration::deleteStoredDeclaration(db, TransportMode::Air, 1, admin, false));
        QVERIFY(!declaration::deleteStoredDeclaration(db, TransportMode::Air, 1, admin, false));
        // The declaration's detail lines are deleted with it.
        QSqlQuery left = db.exec(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = 1"));
        QVERIFY(left.next());
        QCOMPARE(left.value(0).toInt(), 0);
        hub::DeclarationHub hub(db, allModes());
        hub.search(filters(HubMode::Air));
        QCOMPARE(keysOf(allRows(hub)), QStringLiteral("A2 A3"));
        transaction.rollback();
    }

    // Every page size reads the same rows in the same order as one page:
    // declarations signed at the same moment, with the same key in several
    // modes, unsigned ones with equal keys; on PostgreSQL two signed a
    // microsecond apart (a key read back to the millisecond would lose one).
    // A declaration stored while the reader is between pages neither shows a
    // row read already again nor hides one still to come.
    void pagesContinueWhereTheLastEnded_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << "sqlite";
        QTest::newRow("postgres") << "postgres";
    }
    void pagesContinueWhereTheLastEnded()
    {
        QFETCH(QString, backend);
        data::Connection* db = customer(backend);
        if (!db)
            QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");
        const bool postgres = db->dialect() == data::Dialect::PostgreSQL;
        data::Transaction transaction(*db);   // rolled back: the other tests keep their declarations
        // Inserts a minimal row with reference "P<id>". PostgreSQL is given the moment as text
        // cast to TIMESTAMP, SQLite as a QDateTime.
        const auto store = [&](const char* table, int id, const QVariant& signedOn) {
            const QString at = postgres ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
            db->exec(QStringLiteral("INSERT INTO %1 (ID, RefNumber, SignedOn) VALUES (?, ?, %2)").arg(QLatin1String(table), at),
                     {id, QStringLiteral("P%1").arg(id), signedOn});
        };
        // O1's moment.
        const QVariant sameMoment = postgres ? QVariant(QStringLiteral("2024-03-07 08:00:00"))
                                             : QVariant(QDateTime(QDate(2024, 3, 7), QTime(8, 0)));
        // Each table gets ID 10 signed at O1's moment and ID 12 unsigned, so equal moments and
        // equal keys recur across modes.
        for (const char* table : {"ShipDecIATA", "ShipDecIMO", "ShipDecCFR"}) {
            store(table, 10, sameMoment);
            store(table, 12, kNull);
        }
        store("ShipDecIATA", 11, sameMoment);
        store("ShipDecIMO", 9, sameMoment);
        // Equal moments are ordered by key, highest first, and equal keys by mode: Air, Ocean,
        // Road. This gives A11 A10 O10 R10 O9 O1, and among the unsigned A12 O12 R12 A3 R2.
        QString expected = QStringLiteral("O2 A2 A11 A10 O10 R10 O9 O1 R1 A1 A12 O12 R12 A3 R2");
        if (postgres) {
            // Both are newer than O1's moment by a microsecond or two, so they go before A11. A30,
            // the later of the two, comes first.
            store("ShipDecIATA", 31, QStringLiteral("2024-03-07 08:00:00.000001"));
            store("ShipDecIATA", 30, QStringLiteral("2024-03-07 08:00:00.000002"));
            expected.replace(QStringLiteral("A11"), QStringLiteral("A30 A31 A11"));
        }

        // Sizes 1 to 20 cover pages smaller than any tie group up to one page larger than the
        // whole result.
        for (int size = 1; size <= 20; ++size) {
            hub::DeclarationHub hub(*db, allModes());
            hub.search(filters());
            QStringList pages;
            while (!hub.atEnd())
                pages << keysOf(hub.fetch(size));
            // Removing empty page strings lets an empty final fetch pass without adding an extra
            // separator.
            pages.removeAll(QString());
            QVERIFY2(pages.join(QLatin1Char(' ')) == expected, qPrintable(QStringLiteral("pages of %1: %2").arg(size).arg(pages.join(QStringLiteral(" | ")))));
        }

        hub::DeclarationHub hub(*db, allModes());
        hub.search(filters());
        QCOMPARE(keysOf(hub.fetch(3)), expected.section(QLatin1Char(' '), 0, 2));
        // A40 sorts before anything read already, so it must not appear in the rest of the
        // reading.
        store("ShipDecIATA", 40, QDateTime(QDate(2025, 1, 1), QTime(9, 0)));   // newer than any: before the reader
        // O13 is unsigned with key 13, so it sorts just before A12, in the part still to be read.
        store("ShipDecIMO", 13, kNull);                                          // still to come
        // The remainder starts at the fourth key, with O13 placed before A12.
        QCOMPARE(keysOf(allRows(hub)), expected.section(QLatin1Char(' '), 3).replace(QStringLiteral("A12"), QStringLiteral("O13 A12")));
        transaction.rollback();
    }

    // However a date of signing is stored, the hub reads it as Qt's general
    // reading does (its quick reading of the usual forms gives the same).
    void signingDatesAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        for (const char* text : {"2024-03-05T10:07:09.123", "2024-03-05 10:07:09", "2024-03-05T10:07:09", "2024-03-05",
                                 "2024-03-05T10:07:09Z", "2024-02-30T10:00:00.000", "2024-03-05T25:00:00.000",
                                 "2024-3-5T10:00:00.000", "yesterday"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void signingDatesAsStored()
    {
        QFETCH(QString, stored);
        data::Connection& db = m_sqlite->customer();
        data::Transaction transaction(db);
        // ID 50 and the unique reference let the search below find only this row.
        db.exec(QStringLiteral("INSERT INTO ShipDecIATA (ID, RefNumber, SignedOn) VALUES (50, 'STORED-DATE', ?)"), {stored});
        hub::DeclarationHub hub(db, allModes());
        DecSearchFilters f = filters();
        f.ref = text(QStringLiteral("STORED-DATE"), {}, TextMatch::StartsWith);
        hub.search(f);
        const std::vector<hub::HubRow> rows = allRows(hub);
        QCOMPARE(rows.size(), size_t(1));
        // The expected value is Qt's own QVariant conversion of the stored text, whatever that
        // gives for the malformed rows.
        QCOMPARE(rows.front().signedOn, QVariant(stored).toDateTime());
        transaction.rollback();
    }

    void layoutIsRememberedPerUser()
    {
        data::Settings settings(m_sqlite->customer(), 1);
        // With nothing written yet, the mode reads as 0.
        QCOMPARE(hub::readHubLayout(settings).mode, 0);
        // The fields are page, mode and unMode, in that order.
        hub::writeHubLayout(settings, {1, 3, 2});
        const hub::HubLayout read = hub::readHubLayout(settings);
        QCOMPARE(read.page, 1);
        QCOMPARE(read.mode, 3);
        QCOMPARE(read.unMode, 2);
        // unMode 3 is refused here although mode 3 was kept above, so each field has its own
        // range. Every refused field reads back as 0.
        hub::writeHubLayout(settings, {7, -1, 3});   // out of range: the first entry
        QCOMPARE(hub::readHubLayout(settings).page, 0);
        QCOMPARE(hub::readHubLayout(settings).mode, 0);
        QCOMPARE(hub::readHubLayout(settings).unMode, 0);
        // Showing the hub at start is on until the "Show Startup Form" domain setting is turned
        // off. The setting is turned back on below because no transaction rolls it back.
        QVERIFY(hub::showHubAtStart(settings));
        settings.SetDomainBool(QStringLiteral("Show Startup Form"), false);
        QVERIFY(!hub::showHubAtStart(settings));
        settings.SetDomainBool(QStringLiteral("Show Startup Form"), true);
    }
};

VANTREL_TEST(TestDeclarationHub)
#include "tst_declaration_hub.moc"
