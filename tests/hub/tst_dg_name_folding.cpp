// The UN number lookup finds names with letters outside A to Z whatever the
// case they are stored or typed in; an accent is no other letter.

#include "core/hub/dg_lookup.h"
#include "accented_reference.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace vantrel;

class TestDgNameFolding : public QObject {
    Q_OBJECT
private:
    // Owns the database the lookup searches, so it has to outlive m_lookup.
    std::unique_ptr<test::TestInstallation> m_installation;
    std::unique_ptr<hub::DgLookup> m_lookup;

private Q_SLOTS:
    void initTestCase()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        // The accented reference rows go into the main database before the lookup over that
        // database is built.
        test::fillAccentedReference(m_installation->module().MainDB());
        m_lookup = std::make_unique<hub::DgLookup>(m_installation->module().MainDB());
    }
    void cleanupTestCase()
    {
        // Torn down in reverse order of creation, the lookup first, so it never outlives the
        // installation that holds its database.
        m_lookup.reset();
        m_installation.reset();
    }

    void namesIgnoreCase_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("psn");
        QTest::addColumn<QList<int>>("ids");
        // An empty number searches by the shipping name alone; each row lists the ids expected in
        // order, and an empty list means no match.
        QTest::newRow("upper-case name typed in lower case") << "" << "éther dié" << QList<int>{test::kEtherID};
        QTest::newRow("lower-case name typed in upper case") << "" << " ACÉTONE " << QList<int>{test::kAcetoneID};
        QTest::newRow("mixed case inside the name") << "" << "DiÉthYl" << QList<int>{test::kEtherID};
        QTest::newRow("with the UN number") << "115" << "Éther" << QList<int>{test::kEtherID};
        // Both criteria must hold: Éther matches by name but 1090 is not its number, so nothing
        // comes back.
        QTest::newRow("UN number rules out the name") << "1090" << "éther" << QList<int>{};
        QTest::newRow("plain letters as before") << "" << "MOTOR" << QList<int>{test::kMotorSpiritID};
        QTest::newRow("an accent is no other letter") << "" << "ether" << QList<int>{};
        QTest::newRow("nor the other way round") << "" << "acetone" << QList<int>{};
    }
    void namesIgnoreCase()
    {
        QFETCH(QString, number);
        QFETCH(QString, psn);
        QFETCH(QList<int>, ids);
        const hub::DgSearchResult result = m_lookup->search(TransportMode::Air, number, psn);
        QList<int> found;
        for (const hub::DgRow& row : result.rows)
            found.append(row.id);
        QCOMPARE(found, ids);
        // emptyText is filled exactly when the search returns no rows.
        QCOMPARE(result.emptyText.isEmpty(), !ids.isEmpty());
    }
};

VANTREL_TEST(TestDgNameFolding)
#include "tst_dg_name_folding.moc"
