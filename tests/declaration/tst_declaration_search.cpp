// The "Searc&h Decs" page: the condition it builds, and its searches on a
// customer database holding a few declarations (SQLite, and PostgreSQL when
// a test server is named).

#include "core/declaration/declaration_kind.h"
#include "core/air/air_kind.h"
#include "core/declaration/declaration_search.h"
#include "core/data/transaction.h"
#include "postgres_fixture.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QDateTime>
#include <QTest>

#include <memory>

using namespace vantrel;
using declaration::DateMatch;
using declaration::DeclarationSearchCriteria;
using data::Joiner;
using data::MatchMode;

// Registers DateMatch as a metatype so that it can be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(vantrel::declaration::DateMatch)

namespace {

// An invalid QVariant, bound as SQL NULL in the inserts.
const QVariant kNull;
// The group number given to lines that are in no overpack and not all packed in one. It is larger
// than group 1, so declaration 1's overpacked line comes first among its lines.
const int kNoGroup = 32767;

// Four declarations:
// 1 AWB-100, signed by Pat O'Brien on 5 March 2024 (a date), changed 6 March;
//   lines UN1993 Flammable liquid, n.o.s. (ethanol) and, in overpack 1,
//   UN1170 Ethanol solution without technical name.
// 2 AWB-200, VTL number 4711, customer reference C-9, signed 5 March 2024
//   15:30 (a date and time), changed 8 March; lines UN1993 with an empty
//   technical name and UN2794 class 8.
// 3 "100% sure", never signed, changed 7 March, no lines.
// 4 AWB-400, signed 1 February 2024, never stamped; line UN3286.
void addDeclarations(data::Connection& customer)
{
    // Twelve placeholders, bound in order by each call below.
    const QString header = QStringLiteral(
        "INSERT INTO ShipDecIATA (ID, Waybill, RefNumber, AddRefInfo, VTLNumber, CustRef, Signatory, SignedAt, "
        "SignedOn, Shipper, Consignee, UpdatedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Declaration 1 is signed on a plain date and declaration 2 on a date with a time, so an "On"
    // search must match both.
    customer.exec(header, {1, "AWB-100", "R-1", "first", kNull, kNull, "Pat O'Brien", "Toronto", QDate(2024, 3, 5),
                           "ACME Chemicals\r\n1 Main St", "Beta Labs", QDateTime(QDate(2024, 3, 6), QTime(10, 0))});
    customer.exec(header, {2, "AWB-200", "R-2", kNull, 4711, "C-9", "Lee Chan", "Montreal",
                           QDateTime(QDate(2024, 3, 5), QTime(15, 30)), "Gamma Inc", "Delta Ltd",
                           QDateTime(QDate(2024, 3, 8), QTime(9, 0))});
    // Declaration 3's waybill holds a literal percent sign, for the escaping cases.
    customer.exec(header, {3, "100% sure", kNull, kNull, kNull, kNull, kNull, kNull, kNull, "Gamma Inc", "Beta Labs",
                           QDateTime(QDate(2024, 3, 7), QTime(12, 0))});
    // Declaration 4 has a NULL UpdatedOn, so it sorts after every stamped declaration.
    customer.exec(header, {4, "AWB-400", kNull, kNull, 12, kNull, "Lee Chan", "Montreal", QDate(2024, 2, 1), "ACME",
                           "Omega", kNull});
    const QString line = QStringLiteral(
        "INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, TechnicalName, DGClass, Subrisk, "
        "QtyAndPackingType, AllPackedInOne, Overpack, UpdatedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QDateTime late(QDate(2030, 1, 1), QTime(0, 0));   // the lines' own stamps play no part
    customer.exec(line, {1, 1, "UN1993", "Flammable liquid, n.o.s.", "(ethanol)", "3", kNull, "1 Fibreboard box x 5 L",
                         kNoGroup, kNoGroup, late});
    // Overpack 1 here, against kNoGroup for every other line.
    customer.exec(line, {1, 2, "UN1170", "Ethanol solution", kNull, "3", kNull, "2 Fibreboard boxes x 10 L", kNoGroup,
                         1, late});
    // Empty strings rather than NULL for this line's technical name and subrisk.
    customer.exec(line, {2, 1, "UN1993", "Flammable liquid, n.o.s.", "", "3", "", "1 Steel drum x 60 L", kNoGroup,
                         kNoGroup, late});
    customer.exec(line, {2, 2, "UN2794", "Batteries, wet, filled with acid", kNull, "8", kNull,
                         "1 Plastic box x 40 kg G", kNoGroup, kNoGroup, late});
    customer.exec(line, {4, 1, "UN3286", "Flammable liquid, toxic, corrosive, n.o.s.", "(methanol)", "3", "6.1, 8",
                         "1 Glass x 1 L", kNoGroup, kNoGroup, late});
}

// Declaration 5, whose texts hold letters outside A to Z: shipper "MÜLLER
// GmbH", consignee "Ångström AB", signed by "Zoë Çelik" at "Αθήνα", never
// signed on a date; one line "Éther diéthylique" (class 3.1, so that no
// other search finds it). Added for one test and rolled back after it.
void addAccentedDeclaration(data::Connection& customer)
{
    // SignedOn and UpdatedOn are left out, so both are NULL.
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA (ID, Waybill, Signatory, SignedAt, Shipper, Consignee) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {5, "Lieferschein Nr. 5", "Zoë Çelik", "Αθήνα", "MÜLLER GmbH", "Ångström AB"});
    customer.exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, DGClass, "
                                 "AllPackedInOne, Overpack) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {5, 1, "UN1155", "Éther diéthylique", "3.1", kNoGroup, kNoGroup});
}

// "caption=text|caption=text" in the four rows, with the operations fields.
DeclarationSearchCriteria criteriaOf(const QString& layout, Joiner joiner, MatchMode match)
{
    // The operations fields, so that captions such as Customer Ref. and VTL Number can be named.
    const auto fields = declaration::DeclarationSearchFields(air::airKind(), true);
    DeclarationSearchCriteria criteria;
    criteria.joiner = joiner;
    criteria.match = match;
    // An empty layout gives no parts, and every row stays unused.
    const QStringList parts = layout.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (int i = 0; i < int(criteria.rows.size()); ++i) {
        // Each row starts unused with field -1, replacing the default rows, which point at fields
        // 0 to 3.
        criteria.rows[size_t(i)] = {-1, {}};
        if (i >= parts.size())
            continue;
        // The caption is the text before the first '='. The search text is everything after it,
        // any further '=' signs included.
        const QString caption = parts[i].section(QLatin1Char('='), 0, 0);
        // Captions are matched exactly, and the row takes the index of the matching field in the
        // list.
        for (size_t f = 0; f < fields.size(); ++f)
            if (fields[f].caption == caption)
                criteria.rows[size_t(i)] = {int(f), parts[i].section(QLatin1Char('='), 1)};
        // An unknown caption aborts the whole test run through qFatal.
        if (criteria.rows[size_t(i)].field < 0)
            qFatal("no field %s", qPrintable(caption));
    }
    return criteria;
}

// IDs in result order joined by commas, as "2,1,4"; no rows give an empty string.
QString idsOf(const std::vector<declaration::DeclarationSearchRow>& rows)
{
    QStringList ids;
    for (const declaration::DeclarationSearchRow& row : rows)
        ids << QString::number(row.id);
    return ids.join(QLatin1Char(','));
}

// PSNs in the order the lines came back.
QStringList psnsOf(const std::vector<declaration::DeclarationSearchLine>& lines)
{
    QStringList psns;
    for (const declaration::DeclarationSearchLine& line : lines)
        psns << line.psn;
    return psns;
}

} // namespace

class TestDeclarationSearch : public QObject {
    Q_OBJECT
private:
    // The SQLite installation lives for the whole run, while m_postgres stays null when no server
    // is available.
    std::unique_ptr<test::TestInstallation> m_sqlite;
    std::unique_ptr<test::PostgresDatabase> m_server;
    std::unique_ptr<test::TestInstallation> m_postgres;

    // Adds two rows under one name, with " (sqlite)" and " (postgres)" appended and the backend as
    // the only data.
    static void addBackends(const char* name)
    {
        QTest::newRow(qPrintable(QStringLiteral("%1 (sqlite)").arg(QLatin1String(name)))) << QStringLiteral("sqlite");
        QTest::newRow(qPrintable(QStringLiteral("%1 (postgres)").arg(QLatin1String(name)))) << QStringLiteral("postgres");
    }

    // The customer database of the row's backend; skips the row when there is no PostgreSQL server.
    data::Connection* customer(const QString& backend)
    {
        if (backend == u"sqlite")
            return &m_sqlite->customer();
        // Null when initTestCase found no PostgreSQL server.
        return m_postgres ? &m_postgres->customer() : nullptr;
    }

// Declares a local db and leaves the test through QSKIP when it is null. It is used once per test
// function, after the backend was fetched.
#define CUSTOMER_OR_SKIP(backend)                                                                  \
    data::Connection* db = customer(backend);                                                      \
    if (!db)                                                                                       \
        QSKIP("no PostgreSQL test server (VANTREL_TEST_PG)");

private Q_SLOTS:
    // The four fixture declarations are added once per backend; tests that add rows do so inside a
    // transaction that is rolled back.
    void initTestCase()
    {
        m_sqlite = std::make_unique<test::TestInstallation>();
        addDeclarations(m_sqlite->customer());
        m_server = std::make_unique<test::PostgresDatabase>();
        // A named server that fails makes the test case fail. With no server named, the PostgreSQL
        // rows are skipped.
        if (!m_server->isAvailable()) {
            if (m_server->serverNamed())
                QFAIL(qPrintable(QStringLiteral("the PostgreSQL test server failed: ") + m_server->whyUnavailable()));
            return;
        }
        m_postgres = std::make_unique<test::TestInstallation>(*m_server);
        // The backend must really be PostgreSQL, or its rows would test SQLite twice.
        QCOMPARE(m_postgres->customer().dialect(), data::Dialect::PostgreSQL);
        addDeclarations(m_postgres->customer());
    }
    void cleanupTestCase()
    {
        // The PostgreSQL installation is released before the server it was opened on.
        m_postgres.reset();
        m_server.reset();
        m_sqlite.reset();
    }

    // Checks the captions, columns and defaults that the search page starts from.
    void fieldLists()
    {
        QStringList plain, operations;
        for (const auto& field : declaration::DeclarationSearchFields(air::airKind(), false))
            plain << field.caption + QLatin1Char(':') + field.column;
        for (const auto& field : declaration::DeclarationSearchFields(air::airKind(), true))
            operations << field.caption;
        // Without operations fields there are ten captions with their columns, in this order.
        QCOMPARE(plain, (QStringList{"Waybill:Waybill", "Shipper's Ref. No.:RefNumber", "Add. Ref. No.:AddRefInfo",
                                     "PSN:PSN", "UN Number:UN_Number", "Class:DGClass", "Signer:Signatory",
                                     "Signed at:SignedAt", "Consignee Info:Consignee", "Shipper Info:Shipper"}));
        // The operations list puts Customer Ref. and VTL Number after Waybill, with the rest
        // following, two fields more in all.
        QCOMPARE(operations.mid(0, 4), (QStringList{"Waybill", "Customer Ref.", "VTL Number", "Shipper's Ref. No."}));
        QCOMPARE(operations.size(), plain.size() + 2);
        // VTL Number, index 2 of the operations fields, is numeric.
        QVERIFY(declaration::DeclarationSearchFields(air::airKind(), true)[2].numeric);
        QCOMPARE(declaration::dateMatchCaptions(), (QStringList{"On this date", "Before this date", "After this date"}));

        // The default rows point at fields 0 to 3 with empty texts, which alone cannot search; a
        // date by itself is enough.
        const DeclarationSearchCriteria defaults;
        for (int i = 0; i < 4; ++i)
            QCOMPARE(defaults.rows[size_t(i)].field, i);
        QCOMPARE(defaults.joiner, Joiner::And);
        QCOMPARE(defaults.match, MatchMode::AnyPart);
        QCOMPARE(defaults.dateMatch, DateMatch::On);
        QVERIFY(!defaults.canSearch());
        DeclarationSearchCriteria dated;
        dated.date = QDate(2024, 1, 1);
        QVERIFY(dated.canSearch());
    }

    // Each row gives the rows layout, joiner, date and date match, and the exact SQL and values
    // that DeclarationSearchCondition must produce for SQLite.
    void condition_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<Joiner>("joiner");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<DateMatch>("dateMatch");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        const QDate day(2024, 3, 5);
        const QDate next(2024, 3, 6);
        // Before compares with the day itself, so 5 March is excluded.
        QTest::newRow("date only, before") << "" << Joiner::And << day << DateMatch::Before << " WHERE SignedOn < ?"
                                           << QVariantList{day};
        // On is a half-open range from the day to the next day, so 5 March 15:30 falls between 5
        // and 6 March.
        QTest::newRow("date only, on") << "" << Joiner::And << day << DateMatch::On
                                       << " WHERE SignedOn >= ? AND SignedOn < ?" << QVariantList{day, next};
        // After binds the next day, 6 March, so the day itself is excluded.
        QTest::newRow("date only, after") << "" << Joiner::And << day << DateMatch::After << " WHERE SignedOn >= ?"
                                          << QVariantList{next};
        // The rows are joined in brackets and the date is ANDed after them, so the date limits
        // both OR branches. "A" becomes "%a%", lower case, for any-part matching.
        QTest::newRow("rows and date")
            << "Waybill=A|Signer=B" << Joiner::Or << day << DateMatch::Before
            << " WHERE ( FoldCase(Waybill) LIKE FoldCase(?) ESCAPE '\\' OR FoldCase(Signatory) LIKE FoldCase(?) "
               "ESCAPE '\\' ) AND SignedOn < ?"
            << QVariantList{"%a%", "%b%", day};
        // The apostrophe travels in a bound value, never in the SQL text.
        QTest::newRow("rows only") << "Signer=O'Brien" << Joiner::And << QDate() << DateMatch::On
                                   << " WHERE FoldCase(Signatory) LIKE FoldCase(?) ESCAPE '\\'"
                                   << QVariantList{"%o'brien%"};
        // The numeric VTL column is cast to text so that LIKE can match part of it.
        QTest::newRow("VTL number as text")
            << "VTL Number=47" << Joiner::And << QDate() << DateMatch::On
            << " WHERE FoldCase(CAST(VTLNumber AS VARCHAR(30))) LIKE FoldCase(?) ESCAPE '\\'"
            << QVariantList{"%47%"};
        // No rows and no date give empty SQL and no values.
        QTest::newRow("nothing") << "" << Joiner::And << QDate() << DateMatch::On << "" << QVariantList{};
    }
    void condition()
    {
        QFETCH(QString, rows);
        QFETCH(Joiner, joiner);
        QFETCH(QDate, date);
        QFETCH(DateMatch, dateMatch);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        DeclarationSearchCriteria criteria = criteriaOf(rows, joiner, MatchMode::AnyPart);
        if (date.isValid())
            criteria.date = date;
        criteria.dateMatch = dateMatch;
        const data::SqlCondition condition =
            declaration::DeclarationSearchCondition(data::Dialect::SQLite, air::airKind(), criteria, true);
        QCOMPARE(condition.sql, sql);
        QCOMPARE(condition.values, values);
    }

    // Field 10 lies past the ten plain fields, so the condition throws UsageError. With the
    // operations fields there are twelve, and it is accepted.
    void fieldOutsideTheListIsRefused()
    {
        DeclarationSearchCriteria criteria;
        criteria.rows[0] = {10, QStringLiteral("x")};   // ten fields without the operations fields
        QVERIFY_THROWS_EXCEPTION(UsageError, declaration::DeclarationSearchCondition(
                                                 data::Dialect::SQLite, air::airKind(), criteria, false));
        QVERIFY(!declaration::DeclarationSearchCondition(data::Dialect::SQLite, air::airKind(), criteria, true)
                     .isEmpty());
    }

    // Each case runs on both backends against the four fixture declarations; ids lists the
    // expected IDs in result order.
    void search_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<Joiner>("joiner");
        QTest::addColumn<MatchMode>("match");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<DateMatch>("dateMatch");
        QTest::addColumn<QString>("ids");   // in the order listed
        struct Case {
            const char* name;
            const char* rows;
            Joiner joiner;
            MatchMode match;
            QDate date;
            DateMatch dateMatch;
            const char* ids;
        };
        // Results come newest change first and unstamped last: 2 (8 March), 1 (6 March), then 4.
        // Class=3 lists declaration 1 once despite its two class 3 lines. A typed % or _ is
        // literal, so only "100% sure" matches and no waybill holds AWB_. Flammable with class 8
        // finds nothing because both must hold on one line. OR finds 2 by class and 1 by waybill.
        // Before 1 March only 4 was signed; after 5 March none was, since 15:30 counts as that
        // day.
        const Case cases[] = {
            {"PSN, newest change first", "PSN=flammable", Joiner::And, MatchMode::AnyPart, {}, DateMatch::On, "2,1,4"},
            {"each declaration once", "Class=3", Joiner::And, MatchMode::EntireField, {}, DateMatch::On, "2,1,4"},
            {"UN number with prefix", "UN Number=UN1993", Joiner::And, MatchMode::EntireField, {}, DateMatch::On, "2,1"},
            {"apostrophe", "Signer=o'brien", Joiner::And, MatchMode::AnyPart, {}, DateMatch::On, "1"},
            {"percent typed", "Waybill=100%", Joiner::And, MatchMode::AnyPart, {}, DateMatch::On, "3"},
            {"percent alone", "Waybill=%", Joiner::And, MatchMode::AnyPart, {}, DateMatch::On, "3"},
            {"underscore typed", "Waybill=AWB_", Joiner::And, MatchMode::AnyPart, {}, DateMatch::On, ""},
            {"VTL number", "VTL Number=471", Joiner::And, MatchMode::AnyPart, {}, DateMatch::On, "2"},
            {"VTL number entire", "VTL Number=12", Joiner::And, MatchMode::EntireField, {}, DateMatch::On, "4"},
            {"customer reference", "Customer Ref.=c-9", Joiner::And, MatchMode::EntireField, {}, DateMatch::On, "2"},
            {"shipper from start", "Shipper Info=acme", Joiner::And, MatchMode::FromStart, {}, DateMatch::On, "1,4"},
            {"rows and, one line each", "PSN=flammable|Class=8", Joiner::And, MatchMode::AnyPart, {}, DateMatch::On, ""},
            {"rows or", "Waybill=awb-1|Class=8", Joiner::Or, MatchMode::AnyPart, {}, DateMatch::On, "2,1"},
            {"or with a date", "Waybill=AWB-100|Waybill=AWB-400", Joiner::Or, MatchMode::EntireField,
             QDate(2024, 3, 1), DateMatch::Before, "4"},
            {"on the day, date and date with time", "", Joiner::And, MatchMode::AnyPart, QDate(2024, 3, 5),
             DateMatch::On, "2,1"},
            {"before the day", "", Joiner::And, MatchMode::AnyPart, QDate(2024, 3, 5), DateMatch::Before, "4"},
            {"after the day", "", Joiner::And, MatchMode::AnyPart, QDate(2024, 3, 5), DateMatch::After, ""},
            {"after the day before", "", Joiner::And, MatchMode::AnyPart, QDate(2024, 3, 4), DateMatch::After, "2,1"},
        };
        // Each case becomes two rows: its name followed by the backend.
        for (const Case& c : cases)
            for (const char* backend : {"sqlite", "postgres"})
                QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(QLatin1String(c.name), QLatin1String(backend))))
                    << QString::fromLatin1(backend) << QString::fromUtf8(c.rows) << c.joiner << c.match << c.date
                    << c.dateMatch << QString::fromLatin1(c.ids);
    }
    // criteriaOf resolves captions against the operations fields, the same list the search below
    // is built with.
    void search()
    {
        QFETCH(QString, backend);
        QFETCH(QString, rows);
        QFETCH(Joiner, joiner);
        QFETCH(MatchMode, match);
        QFETCH(QDate, date);
        QFETCH(DateMatch, dateMatch);
        QFETCH(QString, ids);
        CUSTOMER_OR_SKIP(backend)
        DeclarationSearchCriteria criteria = criteriaOf(rows, joiner, match);
        if (date.isValid())
            criteria.date = date;
        criteria.dateMatch = dateMatch;
        // Searches with the operations fields, the list criteriaOf indexes.
        declaration::DeclarationSearch search(*db, air::airKind(), true);
        QCOMPARE(idsOf(search.search(criteria)), ids);
    }

    void showAllAndTheRowColumns_data()
    {
        QTest::addColumn<QString>("backend");
        addBackends("show all");
    }
    void showAllAndTheRowColumns()
    {
        QFETCH(QString, backend);
        CUSTOMER_OR_SKIP(backend)
        declaration::DeclarationSearch search(*db, air::airKind(), false);
        const auto rows = search.showAll();
        // Declarations 2, 3 and 1 were changed on 8, 7 and 6 March; 4 was never stamped.
        QCOMPARE(idsOf(rows), QStringLiteral("2,3,1,4"));   // never stamped last
        const declaration::DeclarationSearchRow& second = rows[0];
        QCOMPARE(second.documentNumber, QStringLiteral("AWB-200"));
        // The VTL number comes back as an int, and is empty when NULL.
        QCOMPARE(second.vtlNumber, std::optional<int>(4711));
        QCOMPARE(second.custRef, QStringLiteral("C-9"));
        QCOMPARE(second.refNumber, QStringLiteral("R-2"));
        QCOMPARE(second.signatory, QStringLiteral("Lee Chan"));
        QCOMPARE(second.signedAt, QStringLiteral("Montreal"));
        QCOMPARE(second.signedOn, QDate(2024, 3, 5));
        QCOMPARE(second.consignee, QStringLiteral("Delta Ltd"));
        // Declaration 3 was never signed and has no VTL number.
        QCOMPARE(rows[1].signedOn, QDate());
        QVERIFY(!rows[1].vtlNumber);
        QCOMPARE(rows[2].signedOn, QDate(2024, 3, 5));
        QCOMPARE(rows[2].addRefInfo, QStringLiteral("first"));
        // The multi-line shipper text comes back with its CR LF.
        QCOMPARE(rows[2].shipper, QStringLiteral("ACME Chemicals\r\n1 Main St"));
    }

    // Read a page at a time, the result is the one statement's, row for row
    // and in its order, at every page size: declarations changed at the same
    // moment, signed on the same day, never changed or never signed, several
    // lines matching one declaration.
    void pagesGiveTheWholeResult_data()
    {
        QTest::addColumn<QString>("backend");
        addBackends("pages");
    }
    void pagesGiveTheWholeResult()
    {
        QFETCH(QString, backend);
        CUSTOMER_OR_SKIP(backend)
        data::Transaction transaction(*db);   // rolled back: the other tests keep their declarations
        const QString header = QStringLiteral(
            "INSERT INTO ShipDecIATA (ID, Waybill, SignedOn, UpdatedOn) VALUES (?, ?, ?, ?)");
        // Declarations 10 to 13 share declaration 3's change time, to force ties in the ordering.
        const QDateTime moment(QDate(2024, 3, 7), QTime(12, 0));   // declaration 3's change
        const QDate day(2024, 3, 5);
        // Ties on UpdatedOn and SignedOn, NULLs in both, and declaration 18 signed earlier with no
        // stamp.
        const std::tuple<int, QVariant, QVariant> added[] = {
            {10, day, moment},   {11, day, moment}, {12, kNull, moment}, {13, kNull, moment},
            {14, day, kNull},    {15, day, kNull},  {16, kNull, kNull},  {17, kNull, kNull},
            {18, QDate(2024, 2, 1), kNull}};
        for (const auto& [id, signedOn, updatedOn] : added)
            db->exec(header, {id, QStringLiteral("AWB-%1").arg(id), signedOn, updatedOn});
        // Two matching lines for declaration 11, so a join over lines could list it twice.
        db->exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, "
                                "AllPackedInOne, Overpack) VALUES (?, ?, ?, ?, ?, ?)"),
                 {11, 1, "UN1993", "Flammable liquid, n.o.s.", kNoGroup, kNoGroup});
        db->exec(QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, "
                                "AllPackedInOne, Overpack) VALUES (?, ?, ?, ?, ?, ?)"),
                 {11, 2, "UN1993", "Flammable liquid, n.o.s.", kNoGroup, kNoGroup});
        // One text per row built from several columns, so the comparison catches a row shifted
        // between pages.
        const auto text = [](const declaration::DeclarationSearchRow& row) {
            return QStringList{QString::number(row.id), row.documentNumber, row.refNumber, row.signedOn.toString(Qt::ISODate),
                               row.shipper, row.consignee, row.signatory}
                .join(QLatin1Char('|'));
        };
        DeclarationSearchCriteria awb;
        awb.rows[0] = {0, QStringLiteral("AWB")};
        DeclarationSearchCriteria un;
        // Row 0 is emptied; row 3 is the one that searches.
        un.rows[0] = {};
        un.rows[3] = {4, QStringLiteral("1993")};   // "UN Number": declarations 1, 2 and 11 (twice)
        declaration::DeclarationSearch search(*db, air::airKind(), false);
        // No criteria means showAll, otherwise search is used; forEachRow takes the same optional.
        for (const std::optional<DeclarationSearchCriteria>& criteria :
             {std::optional<DeclarationSearchCriteria>(), std::optional(awb), std::optional(un)}) {
            QStringList whole;
            for (const declaration::DeclarationSearchRow& row : criteria ? search.search(*criteria) : search.showAll())
                whole << text(row);
            QVERIFY(whole.size() >= 3);
            // Page sizes run from 1 to one more than the result, so every split and a single short
            // page are covered.
            for (int size = 1; size <= int(whole.size()) + 1; ++size) {
                QStringList paged;
                search.forEachRow(criteria, [&](const declaration::DeclarationSearchRow& row) { paged << text(row); }, size);
                QVERIFY2(paged == whole, qPrintable(QStringLiteral("pages of %1:\n%2\nwhole:\n%3")
                                                        .arg(size)
                                                        .arg(paged.join(QLatin1Char('\n')), whole.join(QLatin1Char('\n')))));
            }
        }
        // The ties at 7 March 12:00 put signed 11 and 10 before unsigned 13, 12 and 3, with higher
        // IDs first within each group.
        QVERIFY(idsOf(search.showAll()).startsWith(QStringLiteral("2,11,10,13,12,3")));
        transaction.rollback();
    }

    void linesOfAResult_data()
    {
        QTest::addColumn<QString>("backend");
        addBackends("lines");
    }
    // lines(id) returns one declaration's lines under the last search's condition.
    void linesOfAResult()
    {
        QFETCH(QString, backend);
        CUSTOMER_OR_SKIP(backend)
        declaration::DeclarationSearch search(*db, air::airKind(), true);
        // lines() returns nothing until a search or showAll has run.
        QVERIFY(search.lines(1).empty());   // before the first search

        // showAll sets no condition, so lines() returns every line of a declaration.
        search.showAll();
        const auto all = search.lines(1);
        // Overpacked lines first; a line without technical name keeps its PSN.
        QCOMPARE(psnsOf(all), (QStringList{"Ethanol solution", "Flammable liquid, n.o.s. (ethanol)"}));
        QCOMPARE(all[0].declarationID, 1);
        QCOMPARE(all[0].unNumber, QStringLiteral("UN1170"));
        QCOMPARE(all[0].qtyAndPackingType, QStringLiteral("2 Fibreboard boxes x 10 L"));
        QCOMPARE(all[0].dgClass, QStringLiteral("3"));
        // Declaration 2's empty technical name leaves its PSN as it is, with nothing appended.
        QCOMPARE(psnsOf(search.lines(2)), (QStringList{"Flammable liquid, n.o.s.", "Batteries, wet, filled with acid"}));
        const auto toxic = search.lines(4);
        QCOMPARE(toxic.size(), size_t(1));
        // The subrisk comes back as stored, "6.1, 8".
        QCOMPARE(toxic[0].subrisk, QStringLiteral("6.1, 8"));
        // Declaration 3 has no lines.
        QVERIFY(search.lines(3).empty());

        // Under a condition: only the lines that match it.
        search.search(criteriaOf(QStringLiteral("PSN=ethanol"), Joiner::And, MatchMode::AnyPart));
        // The PSN row looks at the PSN column alone, so the line whose technical name is
        // "(ethanol)" is not returned.
        QCOMPARE(psnsOf(search.lines(1)), (QStringList{"Ethanol solution"}));
        // Declaration 2 has no line whose PSN holds ethanol.
        QVERIFY(search.lines(2).empty());

        // An OR between the rows does not bring in another declaration's lines.
        search.search(criteriaOf(QStringLiteral("Waybill=AWB-100|Waybill=AWB-200"), Joiner::Or, MatchMode::EntireField));
        // Both lines of declaration 1 return, each tagged with ID 1; the waybill row picks the
        // declaration, not its lines.
        const auto first = search.lines(1);
        QCOMPARE(first.size(), size_t(2));
        for (const auto& line : first)
            QCOMPARE(line.declarationID, 1);
    }

    void accentedLettersIgnoreCase_data()
    {
        QTest::addColumn<QString>("backend");
        addBackends("accented letters");
    }
    void accentedLettersIgnoreCase()
    {
        QFETCH(QString, backend);
        CUSTOMER_OR_SKIP(backend)
        data::Transaction fixture(*db);   // never committed: the other tests do not see declaration 5
        addAccentedDeclaration(*db);
        struct Case {
            const char* rows;
            MatchMode match;
            const char* ids;
        };
        // Each case's search text differs in case from the stored text, from accented Latin
        // letters to Greek.
        const Case cases[] = {
            {"Shipper Info=müller", MatchMode::AnyPart, "5"},
            {"Consignee Info=ÅNGSTRÖM", MatchMode::FromStart, "5"},
            {"Signer=zoË çELIK", MatchMode::EntireField, "5"},
            {"Signed at=ΑΘΉΝΑ", MatchMode::EntireField, "5"},
            {"PSN=ÉTHER|Waybill=LIEFERSCHEIN", MatchMode::FromStart, "5"},
            {"Shipper Info=muller", MatchMode::AnyPart, ""},          // an accent is no other letter
            {"Consignee Info=ångström", MatchMode::EntireField, ""},  // " AB" follows
        };
        // Each search replaces the condition that lines() later follows.
        declaration::DeclarationSearch search(*db, air::airKind(), true);
        for (const Case& c : cases)
            QVERIFY2(idsOf(search.search(criteriaOf(QString::fromUtf8(c.rows), Joiner::And, c.match))) == c.ids,
                     c.rows);
        // The lines of a result follow the same condition.
        search.search(criteriaOf(QStringLiteral("PSN=DIÉTHYL"), Joiner::And, MatchMode::AnyPart));
        // DIÉTHYL in upper case finds the line's lower-case diéthylique.
        QCOMPARE(psnsOf(search.lines(5)), QStringList{"Éther diéthylique"});
    }
};

#undef CUSTOMER_OR_SKIP

VANTREL_TEST(TestDeclarationSearch)
#include "tst_declaration_search.moc"
