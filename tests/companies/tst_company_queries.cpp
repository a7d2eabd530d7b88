/*
 * Tests the company queries against a fresh test::TestInstallation in each slot, so nothing
 * carries over between slots. Companies and contacts are added through addCompany and addContact.
 * The read functions are then checked for type filtering, ordering by name and then ID, paging
 * through ForEachCompany, lookup by ID, a company's contacts and first contact, the joined
 * company-and-contact selection, distinct field values, party type names, and customer reference
 * types. Two record sets, for contacts and for reference types, are also checked to read in the
 * same order and to write edits back to the tables.
 */
#include "core/companies/company_queries.h"
#include "core/companies/company_store.h"
#include "core/companies/cust_ref_types.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/base/errors.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <QTest>

using namespace vantrel;
using namespace vantrel::companies;

namespace {

// Fills only the type, name and region, passing 1 as the last argument, and returns the ID that
// addCompany gives the new company.
int insertCompany(data::Connection& c, int type, const QString& name, const QString& region = {})
{
    CompanyFields fields;
    fields.entityTypeID = type;
    fields.EntityName = name;
    fields.Region = region;
    return addCompany(c, fields, 1);
}

// Adds a contact with only a name to the company and returns the contact's new ID.
int contact(data::Connection& c, int entityID, const QString& name)
{
    ContactFields person;
    person.ContactName = name;
    return addContact(c, entityID, person, 1);
}

// Collects the column names in record order, so the tests can compare the exact columns and their
// sequence.
QStringList fieldNames(const QSqlRecord& record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

} // namespace

class TestCompanyQueries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void companyListFollowsTheFilter_data()
    {
        QTest::addColumn<TypeFilter>("filter");
        QTest::addColumn<QStringList>("names");
        // Type 1 is listed under shippers and type 2 under consignees. Delta, of type 3, appears
        // only under Both, and every list is in name order.
        QTest::newRow("both") << TypeFilter::Both << QStringList{"Alpha", "Bravo", "Delta", "Zulu"};
        QTest::newRow("shippers") << TypeFilter::Shippers << QStringList{"Bravo", "Zulu"};
        QTest::newRow("consignees") << TypeFilter::Consignees << QStringList{"Alpha"};
    }
    void companyListFollowsTheFilter()
    {
        QFETCH(TypeFilter, filter);
        QFETCH(QStringList, names);
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        // The companies are inserted out of name order, so the expected lists can only match if
        // the query sorts by name.
        insertCompany(c, 1, QStringLiteral("Zulu"));
        insertCompany(c, 2, QStringLiteral("Alpha"));
        insertCompany(c, 3, QStringLiteral("Delta"));   // a supplier: only under both
        insertCompany(c, 1, QStringLiteral("Bravo"));
        QStringList listed;
        for (const QSqlRecord& record : ReadCompanyList(c, filter)) {
            // Every filter returns the same six columns in this order.
            QCOMPARE(fieldNames(record), (QStringList{"ID", "EntityTypeID", "EntityName", "City", "Region", "Country"}));
            listed.append(record.value(QStringLiteral("EntityName")).toString());
        }
        QCOMPARE(listed, names);
    }

    // Read a page at a time, the list is the one statement's, by name and
    // then key, at every page size: companies of the same name, of another
    // type between them.
    void companiesPageByPage()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        // Three companies named Acme, two named Bravo and two named Zulu, of mixed types, so ties
        // in name must be broken by ID across the filters.
        for (const auto& [type, name] : std::initializer_list<std::pair<int, const char*>>{
                 {1, "Zulu"}, {1, "Acme"}, {2, "Acme"}, {1, "Acme"}, {1, "Bravo"}, {2, "Bravo"}, {1, "Acme"}, {1, "Zulu"}})
            insertCompany(c, type, QLatin1String(name));
        for (const TypeFilter filter : {TypeFilter::Both, TypeFilter::Shippers, TypeFilter::Consignees}) {
            QStringList whole;
            for (const QSqlRecord& record : ReadCompanyList(c, filter))
                whole << record.value(QStringLiteral("EntityName")).toString() + QLatin1Char('/')
                             + record.value(QStringLiteral("ID")).toString();
            // Companies of one name by key.
            std::stable_sort(whole.begin(), whole.end(), [](const QString& a, const QString& b) {
                // Compares the name first and then the ID as a number, so an ID of 10 sorts after
                // 9, which a plain text comparison would not do.
                return std::pair(a.section(QLatin1Char('/'), 0, 0), a.section(QLatin1Char('/'), 1).toInt())
                     < std::pair(b.section(QLatin1Char('/'), 0, 0), b.section(QLatin1Char('/'), 1).toInt());
            });
            // Page sizes run from 1 up to one more than the number of rows, for example 1 to 9 for
            // the 8 companies under Both, so a page larger than the whole list is covered too.
            for (int size = 1; size <= int(whole.size()) + 1; ++size) {
                QStringList paged;
                // The callback receives each record in turn, and the last argument is the page
                // size.
                ForEachCompany(c, filter, [&](const QSqlRecord& record) {
                    QCOMPARE(fieldNames(record), (QStringList{"ID", "EntityTypeID", "EntityName", "City", "Region", "Country"}));
                    paged << record.value(QStringLiteral("EntityName")).toString() + QLatin1Char('/')
                                 + record.value(QStringLiteral("ID")).toString();
                }, size);
                QCOMPARE(paged, whole);
            }
        }
    }

    void aCompanyWithItsContactsByName()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        const int acme = insertCompany(c, 1, QStringLiteral("Acme"));
        contact(c, acme, QStringLiteral("Zed"));
        contact(c, acme, QStringLiteral("Amy"));
        const int other = insertCompany(c, 2, QStringLiteral("Other"));

        // Returns an empty optional for an unknown ID, as the check on other + 100 shows.
        const std::optional<QSqlRecord> found = ReadCompany(c, acme);
        QVERIFY(found.has_value());
        QCOMPARE(found->value(QStringLiteral("EntityName")).toString(), QStringLiteral("Acme"));
        QVERIFY(!ReadCompany(c, other + 100).has_value());

        QStringList names;
        for (const QSqlRecord& record : ReadContactsOf(c, acme))
            names.append(record.value(QStringLiteral("ContactName")).toString());
        // "Shipping" was not added here: addCompany gives every new company a contact of that
        // name. All three contacts come back in name order.
        QCOMPARE(names, (QStringList{"Amy", "Shipping", "Zed"}));
        QVERIFY(ReadContactsOf(c, other + 100).empty());

        // The window's set reads the same contacts and stores what is typed.
        int current = acme;
        data::RecordSet contacts = MakeContactsSet(c);
        installContactRules(contacts, c, current);
        // Opened with Acme's ID, the set holds Amy, Shipping and Zed, positioned on Amy first.
        contacts.open({acme});
        QCOMPARE(contacts.recordCount(), 3);
        QCOMPARE(contacts.value(QStringLiteral("ContactName")).toString(), QStringLiteral("Amy"));
        contacts.edit();
        contacts.setValue(QStringLiteral("Phone"), QStringLiteral("555-0100"));
        // After post, the typed phone number is in EntityContact, read back through a separate
        // query.
        contacts.post();
        QCOMPARE(c.scalar(QStringLiteral("SELECT Phone FROM EntityContact WHERE ContactName = 'Amy'")).toString(),
                 QStringLiteral("555-0100"));
    }

    void firstContactIsTheLowestID()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        const int alpha = insertCompany(c, 1, QStringLiteral("Alpha"));
        const int bravo = insertCompany(c, 1, QStringLiteral("Bravo"));
        // Each new company gets a default contact, and Bravo's is created later, so its ID is
        // higher than Alpha's.
        const int alphasDefault = FirstContactOf(c, alpha);
        const int bravosDefault = FirstContactOf(c, bravo);
        QVERIFY(alphasDefault > 0);
        QVERIFY(bravosDefault > alphasDefault);
        // Alpha's contact moves to Bravo and is older than Bravo's own.
        moveContact(c, alphasDefault, bravo);
        QCOMPARE(FirstContactOf(c, bravo), alphasDefault);
        QCOMPARE(FirstContactOf(c, alpha), 0);
        QCOMPARE(FirstContactOf(c, bravo + 100), 0);
    }

    void selectionIsTheCompanysOwnContact()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        const int acme = insertCompany(c, 1, QStringLiteral("Acme"), QStringLiteral("ON"));
        const int pat = contact(c, acme, QStringLiteral("Pat"));
        const int other = insertCompany(c, 2, QStringLiteral("Other"));

        // Joins the company with one of its contacts. The ID column holds the contact's ID, not
        // the company's.
        const std::optional<QSqlRecord> selection = ReadSelection(c, acme, pat);
        QVERIFY(selection.has_value());
        QCOMPARE(fieldNames(*selection),
                 (QStringList{"EntityName", "Address1", "Address2", "City", "Region", "Country", "PostalCode",
                              "ContactName", "Phone", "LocalAirport", "ID", "Info", "ContactInfo"}));
        QCOMPARE(selection->value(QStringLiteral("ContactName")).toString(), QStringLiteral("Pat"));
        QCOMPARE(selection->value(QStringLiteral("Region")).toString(), QStringLiteral("ON"));
        QCOMPARE(selection->value(QStringLiteral("ID")).toInt(), pat);
        // A contact that belongs to another company, or a contact ID of 0, gives no selection.
        QVERIFY(!ReadSelection(c, other, pat).has_value());
        QVERIFY(!ReadSelection(c, acme, 0).has_value());
    }

    void fieldListsHoldTheDistinctNonBlankValues()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        insertCompany(c, 1, QStringLiteral("A"), QStringLiteral("ON"));
        insertCompany(c, 1, QStringLiteral("B"), QStringLiteral("BC"));
        insertCompany(c, 2, QStringLiteral("C"), QStringLiteral("ON"));
        insertCompany(c, 2, QStringLiteral("D"), QStringLiteral("  "));
        insertCompany(c, 2, QStringLiteral("E"));
        // Region "ON" appears once even though two companies use it, and the all-blank and empty
        // regions are left out. The result is sorted.
        QCOMPARE(ReadFieldList(c, QStringLiteral("Region")), (QStringList{"BC", "ON"}));
        QCOMPARE(ReadFieldList(c, QStringLiteral("Country")), QStringList());
        // Asking for City is refused with RuleError, not answered with an empty list.
        QVERIFY_THROWS_EXCEPTION(RuleError, ReadFieldList(c, QStringLiteral("City")));
    }

    void partyTypeNamesByID()
    {
        test::TestInstallation installation;
        // Position 0 is empty, so each name sits at the index of its type ID: 1 is Shipper and 2
        // is Consignee.
        QCOMPARE(ReadPartyTypeNames(installation.customer()), (QStringList{QString(), "Shipper", "Consignee"}));
    }

    void custRefTypesByText()
    {
        test::TestInstallation installation;
        data::Connection& c = installation.customer();
        // A new installation has no customer reference types.
        QVERIFY(ReadCustRefTypes(c).empty());
        for (const char* text : {"PO Number", "Invoice", "Job"})
            c.exec(QStringLiteral("INSERT INTO CustRefTypes (CustRefType) VALUES (?)"), {QString::fromLatin1(text)});
        const std::vector<CustRefType> types = ReadCustRefTypes(c);
        QStringList texts;
        for (const CustRefType& type : types) {
            texts.append(type.text);
            QCOMPARE(c.scalar(QStringLiteral("SELECT CustRefType FROM CustRefTypes WHERE ID = ?"), {type.id}).toString(),
                     type.text);
        }
        // Read back in text order, not in the order inserted, and each ID matches its stored row.
        QCOMPARE(texts, (QStringList{"Invoice", "Job", "PO Number"}));

        // The editing set lists them the same way and stores a new one.
        const std::unique_ptr<data::RecordSet> set = MakeCustRefTypesSet(c);
        set->open();
        // The editing set opens on "Invoice", the same first entry as ReadCustRefTypes.
        QCOMPARE(set->value(QStringLiteral("CustRefType")).toString(), QStringLiteral("Invoice"));
        set->append();
        set->setValue(QStringLiteral("CustRefType"), QStringLiteral("Bill of Lading"));
        set->post();
        // "Bill of Lading" sorts before "Invoice", so the posted row becomes the first entry.
        QCOMPARE(ReadCustRefTypes(c).front().text, QStringLiteral("Bill of Lading"));
    }
};

VANTREL_TEST(TestCompanyQueries)
#include "tst_company_queries.moc"
