/*
 * Checks the company store against a database: companies are added with a named contact and,
 * through addCompany, a default contact, then searched, listed, deleted and given contacts. The
 * same table of search cases runs on the default test installation and on one built against a
 * PostgreSQL server, so both databases must give the same rows. Each test builds a fresh
 * installation and fills it through the helpers in the anonymous namespace. It then compares what
 * searchCompanies or companyListQuery return, or what a direct SQL count reads back, with a fixed
 * expectation.
 */
#include "core/companies/company_search.h"
#include "core/companies/company_store.h"
#include "core/data/record_set.h"
#include "postgres_fixture.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTest>

using namespace vantrel;
using namespace vantrel::companies;

namespace {

// Adds a company of the given type and one named contact, and returns the company's ID. addCompany
// also stores a default contact (Shipping or Receiving, see newCompanyGetsItsDefaultContact), so
// each company made here ends up with two contacts.
int addCompanyWithContact(data::Connection& c, int type, const QString& name, const QString& contact)
{
    CompanyFields fields;
    fields.entityTypeID = type;
    fields.EntityName = name;
    const int id = addCompany(c, fields, 1);
    ContactFields person;
    person.ContactName = contact;
    addContact(c, id, person, 1);
    return id;
}

// Shippers: Abbott Labs (contact Ann), Zeta Corp (contact Gabby); consignees:
// Cargo Inc (contact Abe), O'Brien & Sons (contact Pat), 100% Pure (contact Lee).
void fill(data::Connection& c)
{
    addCompanyWithContact(c, 1, QStringLiteral("Abbott Labs"), QStringLiteral("Ann"));
    addCompanyWithContact(c, 1, QStringLiteral("Zeta Corp"), QStringLiteral("Gabby"));
    addCompanyWithContact(c, 2, QStringLiteral("Cargo Inc"), QStringLiteral("Abe"));
    addCompanyWithContact(c, 2, QStringLiteral("O'Brien & Sons"), QStringLiteral("Pat"));
    addCompanyWithContact(c, 2, QStringLiteral("100% Pure"), QStringLiteral("Lee"));
}

// A consignee whose names hold letters outside A to Z: MÜLLER GmbH (contact
// Jürgen Ångström).
void fillAccented(data::Connection& c)
{
    addCompanyWithContact(c, 2, QStringLiteral("MÜLLER GmbH"), QStringLiteral("Jürgen Ångström"));
}

// Gives one "company/contact" string for each row searchCompanies returns. The list is sorted so
// the comparison does not depend on the order of the search, and a company appears once for each
// of its contacts in the result.
QStringList found(data::Connection& c, const QString& text, TypeFilter filter)
{
    QStringList rows;
    for (const SearchRow& row : searchCompanies(c, text, filter))
        rows.append(row.EntityName + QLatin1Char('/') + row.ContactName);
    rows.sort();
    return rows;
}

void searchCases()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TypeFilter>("filter");
    QTest::addColumn<QStringList>("rows");
    // Rows match on the company name or on the contact name. Abbott Labs matches "ab" by its name,
    // so both its contacts come back. Zeta Corp matches only through Gabby, so Zeta Corp/Shipping
    // is left out.
    QTest::newRow("shippers only, by company or contact") << "ab" << TypeFilter::Shippers
                                                          << QStringList{"Abbott Labs/Ann", "Abbott Labs/Shipping", "Zeta Corp/Gabby"};
    QTest::newRow("a consignee's contact is no shipper") << "abe" << TypeFilter::Shippers << QStringList{};
    QTest::newRow("consignees") << "abe" << TypeFilter::Consignees << QStringList{"Cargo Inc/Abe"};
    QTest::newRow("quote searched literally") << "o'brien" << TypeFilter::Both
                                              << QStringList{"O'Brien & Sons/Pat", "O'Brien & Sons/Receiving"};
    QTest::newRow("percent is no wildcard") << "0%" << TypeFilter::Both
                                            << QStringList{"100% Pure/Lee", "100% Pure/Receiving"};
    // If the underscore were a wildcard, "a_n" would match the contact Ann; the empty result shows
    // it is taken as a literal character.
    QTest::newRow("underscore is no wildcard") << "a_n" << TypeFilter::Both << QStringList{};
    // Text made only of blanks matches every company of the filter, with all of its contacts.
    QTest::newRow("blank text lists the filter") << "  " << TypeFilter::Shippers
                                                 << QStringList{"Abbott Labs/Ann", "Abbott Labs/Shipping", "Zeta Corp/Gabby", "Zeta Corp/Shipping"};
    QTest::newRow("accented company name in lower case") << "müller" << TypeFilter::Both
                                                         << QStringList{"MÜLLER GmbH/Jürgen Ångström", "MÜLLER GmbH/Receiving"};
    QTest::newRow("accented contact name in upper case") << "JÜRGEN ÅNG" << TypeFilter::Consignees
                                                         << QStringList{"MÜLLER GmbH/Jürgen Ångström"};
    // Ångström is a consignee's contact, so a search of shippers finds nothing even though the
    // text matches.
    QTest::newRow("accented names keep their filter") << "ångström" << TypeFilter::Shippers << QStringList{};
    // Folding changes only case: an unaccented u does not match Ü.
    QTest::newRow("an accent is no other letter") << "muller" << TypeFilter::Both << QStringList{};
}

// The register window's list (companyListQuery) of a text and filter, by company name.
QStringList listed(data::Connection& c, TypeFilter filter, const QString& text)
{
    // Runs the list SQL built for the connection's dialect with its bound values. The names are
    // kept in the order the query returns them, unsorted, so the last check in checkCompanyList
    // also tests the ordering.
    const CompanyListQuery query = companyListQuery(c.dialect(), filter, text);
    QSqlQuery rows = c.exec(query.sql, query.values);
    QStringList names;
    while (rows.next())
        names.append(rows.value(QStringLiteral("EntityName")).toString());
    return names;
}

void checkCompanyList(data::Connection& c)
{
    fill(c);
    fillAccented(c);
    // The list has one row per company: MÜLLER GmbH is named once, though the search gives it two
    // rows.
    QCOMPARE(listed(c, TypeFilter::Both, QStringLiteral("müller")), QStringList{"MÜLLER GmbH"});
    // The company is found through its contact's name alone, as the search finds it.
    QCOMPARE(listed(c, TypeFilter::Consignees, QStringLiteral("ÅNGSTRÖM")), QStringList{"MÜLLER GmbH"});
    QCOMPARE(listed(c, TypeFilter::Shippers, QStringLiteral("ÅNGSTRÖM")), QStringList{});
    QCOMPARE(listed(c, TypeFilter::Both, QStringLiteral("0%")), QStringList{"100% Pure"});
    // A null text lists every consignee, in name order.
    QCOMPARE(listed(c, TypeFilter::Consignees, QString()),
             (QStringList{"100% Pure", "Cargo Inc", "MÜLLER GmbH", "O'Brien & Sons"}));
}

} // namespace

class TestCompanyStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both search tests share the case table built by searchCases.
    void search_data() { searchCases(); }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(TypeFilter, filter);
        QFETCH(QStringList, rows);
        // Each data row gets its own installation, so the companies are never added twice.
        test::TestInstallation installation;
        fill(installation.customer());
        fillAccented(installation.customer());
        QCOMPARE(found(installation.customer(), text, filter), rows);
    }

    void searchOnPostgres_data() { searchCases(); }
    // Runs the same cases as search on an installation built against a PostgreSQL server.
    void searchOnPostgres()
    {
        QFETCH(QString, text);
        QFETCH(TypeFilter, filter);
        QFETCH(QStringList, rows);
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        test::TestInstallation installation(server);
        fill(installation.customer());
        fillAccented(installation.customer());
        QCOMPARE(found(installation.customer(), text, filter), rows);
    }

    // The register window's list finds what the search finds, on both databases.
    void companyListIgnoresCaseOfAccentedLetters()
    {
        test::TestInstallation installation;
        checkCompanyList(installation.customer());
    }
    void companyListIgnoresCaseOfAccentedLettersOnPostgres()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        test::TestInstallation installation(server);
        checkCompanyList(installation.customer());
    }

    void newCompanyGetsItsDefaultContact()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        CompanyFields shipper;
        shipper.EntityName = QStringLiteral("Acme");
        // No type is set here; the stored default contact, Shipping, shows that the company is
        // taken as a shipper.
        const int shipperID = addCompany(c, shipper, 1);
        CompanyFields consignee;
        consignee.entityTypeID = 2;
        consignee.EntityName = QStringLiteral("Beta");
        const int consigneeID = addCompany(c, consignee, 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT ContactName FROM EntityContact WHERE EntityID = ?"), {shipperID}).toString(),
                 QStringLiteral("Shipping"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT ContactName FROM EntityContact WHERE EntityID = ?"), {consigneeID}).toString(),
                 QStringLiteral("Receiving"));
        // The company already has a contact, so ensureDefaultContact adds none and returns 0.
        QCOMPARE(ensureDefaultContact(c, shipperID), 0);
    }

    void blankNamesAreRefusedAndNothingIsStored()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        CompanyFields blank;
        // A name made only of blanks counts as no name.
        blank.EntityName = QStringLiteral("   ");
        try {
            addCompany(c, blank, 1);
            QFAIL("a company without a name must be refused");
        } catch (const RuleError& error) {
            QCOMPARE(error.message(), kBlankCompanyName);
        }
        // The refused add leaves no Entity row behind.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), 0);
        // With no company stored, ID 1 names no company and the contact has no name, so the add
        // must throw a RuleError.
        QVERIFY_THROWS_EXCEPTION(RuleError, addContact(c, 1, ContactFields{}, 1));
    }

    void recordSetRulesOfTheWindow()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        TypeFilter filter = TypeFilter::Consignees;
        data::RecordSet companies(c, QStringLiteral("SELECT * FROM Entity ORDER BY EntityName"), QStringLiteral("Entity"),
                                  {QStringLiteral("ID")});
        // With the filter on Consignees, a company posted through this record set is stored as
        // type 2, as checked below.
        installCompanyRules(companies, c, filter);
        companies.open();
        companies.append();
        try {
            // Posting the new row with no name throws the same RuleError as addCompany.
            companies.post();
            QFAIL("posting without a name must fail");
        } catch (const RuleError& error) {
            QCOMPARE(error.message(), kBlankCompanyName);
        }
        // After a failed post the row stays in Insert, so the name can be filled in and the row
        // posted again.
        QCOMPARE(companies.state(), data::RecordState::Insert);
        companies.setValue(QStringLiteral("EntityName"), QStringLiteral("Gamma Freight"));
        companies.post();
        const int id = companies.value(QStringLiteral("ID")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(companies.value(QStringLiteral("EntityTypeID")).toInt(), 2);
        // Unlike addCompany, posting through the record set stores no default contact, so
        // ensureDefaultContact adds one and returns a positive value.
        QVERIFY(ensureDefaultContact(c, id) > 0);

        int currentCompany = id;
        data::RecordSet contacts(c, QStringLiteral("SELECT * FROM EntityContact WHERE EntityID = ?"),
                                 QStringLiteral("EntityContact"), {QStringLiteral("ID")});
        // The contact rules take the company from currentCompany, so the new contact is posted
        // with EntityID set to that value.
        installContactRules(contacts, c, currentCompany);
        contacts.open({id});
        contacts.append();
        // A contact with no name is refused.
        QVERIFY_THROWS_EXCEPTION(RuleError, contacts.post());
        contacts.setValue(QStringLiteral("ContactName"), QStringLiteral("Dora"));
        contacts.post();
        QCOMPARE(contacts.value(QStringLiteral("EntityID")).toInt(), id);
        // A Phone that was never set is stored as an empty string, not as NULL.
        QVERIFY(!contacts.isNull(QStringLiteral("Phone")));
        QCOMPARE(contacts.value(QStringLiteral("Phone")).toString(), QString());
    }

    void deletingACompanyDeletesItsContacts()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        fill(c);
        const int zeta = c.scalar(QStringLiteral("SELECT ID FROM Entity WHERE EntityName = 'Zeta Corp'")).toInt();
        deleteCompany(c, zeta);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE EntityID = ?"), {zeta}).toInt(), 0);
        // Of the five companies that fill adds, four remain.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), 4);
        // A second delete of the same ID finds no company and throws.
        QVERIFY_THROWS_EXCEPTION(RuleError, deleteCompany(c, zeta));
    }

    void movingTheOnlyContactLeavesTheCompanyWithoutOneUntilCurrent()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        CompanyFields a;
        a.EntityName = QStringLiteral("Alpha");
        // Alpha and Bravo are each stored with one default contact.
        const int alpha = addCompany(c, a, 1);
        CompanyFields b;
        b.EntityName = QStringLiteral("Bravo");
        const int bravo = addCompany(c, b, 1);
        const int only = c.scalar(QStringLiteral("SELECT ID FROM EntityContact WHERE EntityID = ?"), {alpha}).toInt();
        moveContact(c, only, bravo);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE EntityID = ?"), {alpha}).toInt(), 0);
        // Bravo now holds its own default contact and the one moved from Alpha.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM EntityContact WHERE EntityID = ?"), {bravo}).toInt(), 2);
        // The move left Alpha with no contact, so ensureDefaultContact gives it a new one.
        QVERIFY(ensureDefaultContact(c, alpha) > 0);
        // Only two companies exist, so 999 names none of them and the move throws.
        QVERIFY_THROWS_EXCEPTION(RuleError, moveContact(c, only, 999));
    }
};

VANTREL_TEST(TestCompanyStore)
#include "tst_company_store.moc"
