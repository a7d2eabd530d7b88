// A company's type as the register window offers it: the choices, what each
// stores, and the change of a stored company that takes it into the other
// type's lists at once.

#include "core/base/errors.h"
#include "core/companies/company_queries.h"
#include "core/companies/company_search.h"
#include "core/companies/company_store.h"
#include "core/companies/company_type.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::companies;

namespace {

// The query behind every record set in this file: all companies, whatever their type, in name
// order.
const QString kEveryCompany = QStringLiteral("SELECT * FROM Entity ORDER BY EntityName");

// The register window's company list under "Both", with its rules.
struct CompanyList {
    // Opens the record set with the company rules installed under the Both filter, so the tests
    // can locate any company.
    explicit CompanyList(data::Connection& customer)
        : set(customer, kEveryCompany, QStringLiteral("Entity"), {QStringLiteral("ID")})
    {
        installCompanyRules(set, customer, filter);
        set.open();
    }
    // Declared before set, so it already holds Both when the rules are installed. As a member, it
    // lives as long as the set the rules are installed on.
    TypeFilter filter = TypeFilter::Both;
    data::RecordSet set;
};

int add(data::Connection& customer, int type, const QString& name)
{
    CompanyFields fields;
    fields.entityTypeID = type;
    fields.EntityName = name;
    return addCompany(customer, fields, 1);
}

// Reads the list with ReadCompanyList, apart from any record set's buffer, so it shows only what
// has been stored.
QStringList namesOf(const data::Connection& customer, TypeFilter filter)
{
    QStringList names;
    for (const QSqlRecord& row : ReadCompanyList(customer, filter))
        names << row.value(QStringLiteral("EntityName")).toString();
    return names;
}

// Reads the type from the table, bypassing the record set, to prove that a change was written.
int storedType(const data::Connection& customer, int id)
{
    return customer.scalar(QStringLiteral("SELECT EntityTypeID FROM Entity WHERE ID = ?"), {id}).toInt();
}

} // namespace

class TestCompanyType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choicesAndStoredTypes_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("type");
        QTest::newRow("shipper") << 0 << 1;
        QTest::newRow("consignee") << 1 << 2;
        // Choices outside 0 and 1 map to type 0. Since no choice maps back to type 0, the round
        // trip is skipped for it.
        QTest::newRow("no choice") << -1 << 0;
        QTest::newRow("past the list") << 2 << 0;
    }
    void choicesAndStoredTypes()
    {
        QFETCH(int, choice);
        QFETCH(int, type);
        QCOMPARE(entityTypeForChoice(choice), type);
        if (type != 0)
            QCOMPARE(choiceForEntityType(type), choice);
    }

    void typesTheListsDoNotOfferShowNoChoice_data()
    {
        QTest::addColumn<int>("type");
        // Types 0, 3 and 4 have no place in the choice list, so each of them shows as -1.
        QTest::newRow("none") << 0;
        QTest::newRow("supplier") << 3;
        QTest::newRow("bill to") << 4;
    }
    void typesTheListsDoNotOfferShowNoChoice()
    {
        QFETCH(int, type);
        QCOMPARE(choiceForEntityType(type), -1);
    }

    void aConsigneeMadeShipperIsStoredAtOnceAndListedAsShipper()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const int id = add(db, kConsigneeType, QStringLiteral("Both Ways Ltd"));
        CompanyList list(db);
        QVERIFY(list.set.locate(QStringLiteral("ID"), id));
        QCOMPARE(namesOf(db, TypeFilter::Shippers), QStringList{});

        // Choice 0 is the shipper. setCompanyType posts at once, so the set is back in Browse and
        // the Shippers list already names the company.
        setCompanyType(list.set, choiceForEntityType(kShipperType));
        QCOMPARE(list.set.state(), data::RecordState::Browse);
        QCOMPARE(storedType(db, id), kShipperType);
        QCOMPARE(namesOf(db, TypeFilter::Shippers), QStringList{QStringLiteral("Both Ways Ltd")});
        QCOMPARE(namesOf(db, TypeFilter::Consignees), QStringList{});

        // and back
        setCompanyType(list.set, choiceForEntityType(kConsigneeType));
        QCOMPARE(storedType(db, id), kConsigneeType);
        QCOMPARE(namesOf(db, TypeFilter::Shippers), QStringList{});
    }

    void aPendingEditIsStoredWithTheType()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const int id = add(db, kConsigneeType, QStringLiteral("Acme"));
        CompanyList list(db);
        QVERIFY(list.set.locate(QStringLiteral("ID"), id));
        list.set.edit();
        // The City edit is still pending when the type is set, and the post that stores the type
        // stores it too.
        list.set.setValue(QStringLiteral("City"), QStringLiteral("Toronto"));
        setCompanyType(list.set, 0);
        QCOMPARE(list.set.state(), data::RecordState::Browse);
        QCOMPARE(db.scalar(QStringLiteral("SELECT City FROM Entity WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("Toronto"));
        QCOMPARE(storedType(db, id), kShipperType);
    }

    void aFailedPostKeepsTheChangeInEditAndStoresNothing()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const int id = add(db, kConsigneeType, QStringLiteral("Acme"));
        CompanyList list(db);
        QVERIFY(list.set.locate(QStringLiteral("ID"), id));
        list.set.edit();
        list.set.setValue(QStringLiteral("EntityName"), QStringLiteral("  "));
        // The blank name makes the post inside setCompanyType throw.
        QVERIFY_THROWS_EXCEPTION(RuleError, setCompanyType(list.set, 0));
        // The set stays in Edit with the new type in its buffer, while the table still holds the
        // consignee type.
        QCOMPARE(list.set.state(), data::RecordState::Edit);
        QCOMPARE(list.set.value(QStringLiteral("EntityTypeID")).toInt(), kShipperType);
        QCOMPARE(storedType(db, id), kConsigneeType);
    }

    void aNewCompanyTakesTheTypeWithItsFirstPost()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        CompanyList list(db);
        list.set.append();
        // On a row not yet stored, the type only goes into the buffer. The set stays in Insert and
        // nothing is written until a name is given and post is called.
        setCompanyType(list.set, 0);
        QCOMPARE(list.set.state(), data::RecordState::Insert);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Entity")).toInt(), 0);
        list.set.setValue(QStringLiteral("EntityName"), QStringLiteral("New Shipper"));
        list.set.post();
        QCOMPARE(namesOf(db, TypeFilter::Shippers), QStringList{QStringLiteral("New Shipper")});
    }

    void noChoiceChangesNothing()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        const int id = add(db, kConsigneeType, QStringLiteral("Acme"));
        CompanyList list(db);
        QVERIFY(list.set.locate(QStringLiteral("ID"), id));
        // Choice -1 and choice 2, which is past the two entries, are each refused with a
        // RuleError. The row stays in Browse and is still stored as a consignee.
        QVERIFY_THROWS_EXCEPTION(RuleError, setCompanyType(list.set, -1));
        QVERIFY_THROWS_EXCEPTION(RuleError, setCompanyType(list.set, 2));
        QCOMPARE(list.set.state(), data::RecordState::Browse);
        QCOMPARE(storedType(db, id), kConsigneeType);

        // A record set that was never opened is refused as well.
        data::RecordSet closed(db, kEveryCompany, QStringLiteral("Entity"), {QStringLiteral("ID")});
        QVERIFY_THROWS_EXCEPTION(RuleError, setCompanyType(closed, 0));
    }
};

VANTREL_TEST(TestCompanyType)
#include "tst_company_type.moc"
