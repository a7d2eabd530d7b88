/*
 * Tests the list of recent shippers or consignees: a list of at most "length" items, each a text
 * with a company and a contact id. Add puts an unknown text on top, drops the oldest beyond the
 * length, and leaves a known text where it is. setItems loads the items read from the database in
 * the order of a stored "company=contact" string, and StoredForm writes that string back newest
 * first. The last test runs the text lookup, the per-kind user setting, and the read-back through
 * a test installation's database.
 */
#include "core/declaration/declaration_kind.h"
#include "core/air/air_kind.h"
#include "core/declaration/recent_parties.h"
#include "core/companies/company_store.h"
#include "core/data/entity_lookups.h"
#include "core/data/settings.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::declaration;

namespace {

// "A=1" stands for the item "A" of company 1 and contact 1; a list of them
// separated by blanks is a list of items.
std::vector<RecentParty> itemsOf(const QString& spec)
{
    // "=1" gives an empty text with both ids 1, and a part without "=" gives id 0, because the
    // section after the sign is empty.
    std::vector<RecentParty> items;
    for (const QString& part : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int id = part.section(QLatin1Char('='), 1).toInt();
        items.push_back({part.section(QLatin1Char('='), 0, 0), id, id});
    }
    return items;
}

QString textsOf(const RecentParties& list)
{
    QStringList texts;
    for (const RecentParty& item : list.items())
        texts << item.text;
    return texts.join(QLatin1Char(' '));
}

// The stored form passed is empty, so the items keep the order of the spec.
RecentParties listOf(int length, const QString& spec)
{
    RecentParties list(length);
    std::vector<data::EntityListItem> read;
    for (const RecentParty& item : itemsOf(spec))
        read.push_back({item.text, item.entityID, item.contactID});
    list.setItems(read, {});
    return list;
}

} // namespace

class TestRecentParties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void add_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<QString>("after");
        QTest::newRow("new goes to the top") << 15 << "B=2 C=3" << "A=1" << true << "A B C";
        QTest::newRow("a known one keeps its place") << 15 << "B=2 C=3 D=4" << "C=3" << false << "B C D";
        QTest::newRow("known by its text, not its ids") << 15 << "B=2 C=3" << "C=9" << false << "B C";
        QTest::newRow("the oldest falls off the end") << 3 << "B=2 C=3 D=4" << "A=1" << true << "A B C";
        // The list read holds three items but the length is 2, so D is cut before C is looked up.
        QTest::newRow("a list read longer than its length is cut") << 2 << "B=2 C=3 D=4" << "C=3" << false << "B C";
        QTest::newRow("into an empty list") << 15 << "" << "A=1" << true << "A";
        QTest::newRow("an empty text adds nothing") << 15 << "B=2" << "=1" << false << "B";
        // A length of 0 still keeps one item.
        QTest::newRow("length 0 counts as 1") << 0 << "B=2" << "A=1" << true << "A";
    }
    void add()
    {
        QFETCH(int, length);
        QFETCH(QString, before);
        QFETCH(QString, added);
        QFETCH(bool, inserted);
        QFETCH(QString, after);
        RecentParties list = listOf(length, before);
        QCOMPARE(list.Add(itemsOf(added).front()), inserted);
        QCOMPARE(textsOf(list), after);
    }

    // Pairs are written newest first. After the third Add the length of 2 leaves Delta and Zeta,
    // giving "3=9,7=0", and contact 0 is written as "=0".
    void storedFormHoldsTheFirstLengthPairs()
    {
        RecentParties list(2);
        QCOMPARE(list.StoredForm(), QString());
        list.Add({QStringLiteral("Acme - Bob"), 12, 40});
        QCOMPARE(list.StoredForm(), QStringLiteral("12=40"));
        list.Add({QStringLiteral("Zeta - Ann"), 7, 0});
        list.Add({QStringLiteral("Delta - Sue"), 3, 9});
        QCOMPARE(list.StoredForm(), QStringLiteral("3=9,7=0"));
    }

    // The stored form's space before "2=20" is tolerated and "junk" is skipped. "Beta - Joe",
    // absent from it, goes last, and StoredForm then writes its pair without the space.
    void itemsReadBackFollowTheStoredOrder()
    {
        // The register gives the items in its own order; the list shows them as they were stored.
        RecentParties list(15);
        list.setItems({{QStringLiteral("Acme - Bob"), 1, 10},
                       {QStringLiteral("Beta - Ann"), 2, 20},
                       {QStringLiteral("Beta - Joe"), 2, 21},
                       {QStringLiteral("Cora - Sue"), 3, 30}},
                      QStringLiteral("3=30, 2=20,junk,1=10"));
        QCOMPARE(textsOf(list), QStringLiteral("Cora - Sue Beta - Ann Acme - Bob Beta - Joe"));
        QCOMPARE(list.StoredForm(), QStringLiteral("3=30,2=20,1=10,2=21"));
    }

    void textAndStorageGoThroughTheDatabase()
    {
        test::TestInstallation installation;
        data::Connection& db = installation.customer();
        companies::CompanyFields fields;
        fields.entityTypeID = 1;
        // The apostrophe checks that the name comes back unchanged through the lookups.
        fields.EntityName = QStringLiteral("O'Neil Freight");
        const int company = companies::addCompany(db, fields, 1);
        db.exec(QStringLiteral("UPDATE EntityContact SET ContactName = 'Ann Lee' WHERE EntityID = ?"), {company});
        const int contact = db.scalar(QStringLiteral("SELECT ID FROM EntityContact WHERE EntityID = ?"), {company}).toInt();

        QCOMPARE(RecentPartyText(db, company, contact), QStringLiteral("O'Neil Freight - Ann Lee"));
        // Contact 0 still yields the text with the contact's name for this company.
        QCOMPARE(RecentPartyText(db, company, 0), QStringLiteral("O'Neil Freight - Ann Lee"));
        // An unknown contact or company gives an empty text.
        QCOMPARE(RecentPartyText(db, company, contact + 100), QString());
        QCOMPARE(RecentPartyText(db, company + 100, contact), QString());

        RecentParties shippers(15), consignees(15);
        shippers.Add({RecentPartyText(db, company, contact), company, contact});
        const data::Settings settings(db, 1);
        StoreRecentParties(settings, air::airKind(), shippers, consignees);
        QCOMPARE(settings.GetUserString(RecentShippersKey(air::airKind())), QStringLiteral("%1=%2").arg(company).arg(contact));
        // An empty list is stored as an empty string.
        QCOMPARE(settings.GetUserString(RecentConsigneesKey(air::airKind())), QString());
        // Read back as the window reads it.
        RecentParties again(15);
        const QString stored = settings.GetUserString(RecentShippersKey(air::airKind()));
        again.setItems(data::FillEntityList(db, again.length(), stored, 1), stored);
        QCOMPARE(textsOf(again), QStringLiteral("O'Neil Freight - Ann Lee"));
    }
};

VANTREL_TEST(TestRecentParties)
#include "tst_recent_parties.moc"
