// The "Sear&ch DGs" page finds names and descriptions with letters outside A
// to Z whatever the case they are stored or typed in, and its statement's
// condition on the reference database finds the same entries.

#include "core/air/dg_search.h"
#include "accented_reference.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vantrel;
using data::MatchMode;

// The page matches accented letters whatever their case in the PSN and Description fields, and the
// condition on IATADG alone selects the same entries.
class TestDgSearchFolding : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::TestInstallation> m_installation;

    // The installation's main database, filled with the accented reference data in initTestCase.
    data::Connection& reference() { return m_installation->module().MainDB(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        test::fillAccentedReference(reference());
    }
    void cleanupTestCase() { m_installation.reset(); }

    void accentedLettersIgnoreCase_data()
    {
        // Indexes follow DgSearchFields. A single criteria row is used, and the expected IDs are
        // given in UN number order.
        QTest::addColumn<int>("field");   // 1 PSN, 2 Description
        QTest::addColumn<QString>("text");
        QTest::addColumn<MatchMode>("match");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("upper-case name, any part") << 1 << "diéthyl" << MatchMode::AnyPart << QList<int>{test::kEtherID};
        QTest::newRow("lower-case name, entire field")
            << 1 << "ACÉTONE" << MatchMode::EntireField << QList<int>{test::kAcetoneID};
        QTest::newRow("from the start") << 1 << "Éther D" << MatchMode::FromStart << QList<int>{test::kEtherID};
        QTest::newRow("description") << 2 << "äTHER" << MatchMode::EntireField << QList<int>{test::kEtherID};
        QTest::newRow("plain letters as before") << 1 << "motor SPIRIT" << MatchMode::EntireField
                                                 << QList<int>{test::kMotorSpiritID};
        // Folding case does not drop accents: "ether" does not match an entry written with É.
        QTest::newRow("an accent is no other letter") << 1 << "ether" << MatchMode::AnyPart << QList<int>{};
    }
    void accentedLettersIgnoreCase()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(MatchMode, match);
        QFETCH(QList<int>, ids);
        air::DgSearchCriteria criteria;
        criteria.rows[0] = {field, text};
        // The second criteria row has no field (-1), so only the first row builds the condition.
        criteria.rows[1] = {-1, {}};
        criteria.match = match;

        QList<int> found;
        for (const air::DgSearchRow& row : air::DgSearch(reference()).search(criteria).rows)
            found.append(row.id);
        QCOMPARE(found, ids);

        // Running the same condition straight on IATADG, ordered by UN_Number, must select the
        // same IDs. The case folding therefore has to happen in the SQL condition, not only in
        // code that runs after the query.
        const data::SqlCondition condition = air::DgSearchCondition(criteria);
        QSqlQuery query = reference().exec(
            QStringLiteral("SELECT ID FROM IATADG WHERE") + condition.sql + QStringLiteral(" ORDER BY UN_Number"),
            condition.values);
        QList<int> selected;
        while (query.next())
            selected.append(query.value(0).toInt());
        QCOMPARE(selected, ids);
    }
};

VANTREL_TEST(TestDgSearchFolding)
#include "tst_dg_search_folding.moc"
