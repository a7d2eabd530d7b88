/*
 * Tests the entity lookup helpers against a customer database holding three companies and four
 * contacts: the city and country pick lists, the contact query for a company, the company of a
 * contact, and the lists of recently used company and contact pairs. Each test builds its own test
 * installation and fills it through fillEntities, so no test sees another's rows.
 */
#include "core/data/entity_lookups.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::data;

namespace {

// Type 1 marks the shippers and type 2 the consignee in the rows below; city and country may be
// given as null variants.
void addCompany(Connection& c, int id, int type, const QString& name, const QVariant& city, const QVariant& country)
{
    c.exec(QStringLiteral("INSERT INTO Entity (ID, EntityTypeID, EntityName, City, Country) VALUES (?, ?, ?, ?, ?)"),
           {id, type, name, city, country});
}

void addContact(Connection& c, int id, int company, const QString& name)
{
    c.exec(QStringLiteral("INSERT INTO EntityContact (ID, EntityID, ContactName) VALUES (?, ?, ?)"), {id, company, name});
}

// Shippers 1 and 2, consignee 3; contacts 11, 12, 21, 31.
void fillEntities(Connection& c)
{
    addCompany(c, 1, 1, QStringLiteral("Acme Chemicals"), QStringLiteral("Toronto"), QStringLiteral("Canada"));
    // An empty city is stored as text, not as null, and the lookup test expects it to be left out
    // of the city list all the same.
    addCompany(c, 2, 1, QStringLiteral("Borealis Labs"), QStringLiteral(""), QStringLiteral("Canada"));
    // A QString-typed variant with no value binds as SQL NULL, so Canada stays the only country.
    addCompany(c, 3, 2, QStringLiteral("Cargo Receivers"), QStringLiteral("Austin"), QVariant(QMetaType::fromType<QString>()));
    addContact(c, 11, 1, QStringLiteral("Ann"));
    addContact(c, 12, 1, QStringLiteral("Bob"));
    addContact(c, 21, 2, QStringLiteral("Cid"));
    addContact(c, 31, 3, QStringLiteral("Dee"));
}

} // namespace

class TestEntityLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookupListsHoldDistinctNonEmptyValues()
    {
        test::TestInstallation installation;
        fillEntities(installation.customer());
        const LookupLists lists = loadLookupLists(installation.customer());
        // Cities come back sorted and without duplicates or empties: Austin and Toronto, with the
        // empty one of company 2 dropped.
        QCOMPARE(lists.cities, (QStringList{QStringLiteral("Austin"), QStringLiteral("Toronto")}));
        QCOMPARE(lists.countries, QStringList{QStringLiteral("Canada")});
        QStringList target{QStringLiteral("old")};
        // Index 0 and index 7 both replace the old content of target with the city list.
        CopyLookupList(lists, target, 0);
        QCOMPARE(target, lists.cities);
        CopyLookupList(lists, target, 7);
        QCOMPARE(target, lists.cities);
    }

    void companyWithOneOrAllContacts()
    {
        test::TestInstallation installation;
        fillEntities(installation.customer());
        // Contact 0 means every contact of company 1, so Ann and Bob give two rows.
        QSqlQuery all = OpenEntityContact(installation.customer(), 1, 0);
        int rows = 0;
        while (all.next())
            ++rows;
        QCOMPARE(rows, 2);
        // A nonzero contact narrows the query to that single row of the company.
        QSqlQuery one = OpenEntityContact(installation.customer(), 1, 12);
        QVERIFY(one.next());
        QCOMPARE(one.value(QStringLiteral("ContactName")).toString(), QStringLiteral("Bob"));
        QVERIFY(!one.next());
        QCOMPARE(CompanyOfContact(installation.customer(), 21), 2);
        // An unknown contact gives company 0 rather than an error.
        QCOMPARE(CompanyOfContact(installation.customer(), 99), 0);
    }

    void recentlyUsedLists_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("texts");
        // Each text is company, dash, contact; a count of 10 exceeds the three shipper contacts,
        // so all of them appear and the consignee's contact does not.
        QTest::newRow("first shippers by name") << 10 << "" << 1
                                                << QStringList{"Acme Chemicals - Ann", "Acme Chemicals - Bob", "Borealis Labs - Cid"};
        QTest::newRow("count limits") << 2 << "" << 1 << QStringList{"Acme Chemicals - Ann", "Acme Chemicals - Bob"};
        // Even a count of 0 yields one item.
        QTest::newRow("count 0 gives at most one") << 0 << "" << 1 << QStringList{"Acme Chemicals - Ann"};
        // Pairs are company=contact separated by commas; when given, only the pairs listed are
        // offered.
        QTest::newRow("stored pairs") << 10 << "2=21" << 1 << QStringList{"Borealis Labs - Cid"};
        // A consignee's contact named in the pairs never joins the shippers.
        QTest::newRow("pairs keep to the type") << 10 << "2=21,3=31" << 1 << QStringList{"Borealis Labs - Cid"};
        // "x=y" does not read as numbers and is skipped, while 3=31 still gives the type 2 entry.
        QTest::newRow("malformed pairs are ignored") << 10 << "x=y,3=31" << 2 << QStringList{"Cargo Receivers - Dee"};
    }
    void recentlyUsedLists()
    {
        QFETCH(int, count);
        QFETCH(QString, pairs);
        QFETCH(int, type);
        QFETCH(QStringList, texts);
        test::TestInstallation installation;
        fillEntities(installation.customer());
        QStringList got;
        for (const EntityListItem& item : FillEntityList(installation.customer(), count, pairs, type))
            got.append(item.text);
        // The list is sorted before the comparison, so the order FillEntityList returns does not
        // matter.
        got.sort();
        QCOMPARE(got, texts);
    }
};

VANTREL_TEST(TestEntityLookups)
#include "tst_entity_lookups.moc"
