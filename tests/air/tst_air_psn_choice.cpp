// What the air lines add to the name choice: the air list's table text, and
// the description the settings append counted against the PSN column.

#include "core/air/new_line_fields.h"
#include "core/air/psn_choice.h"
#include "reference_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::air;

class TestAirPsnChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShippedReference> m_shipped;

private Q_SLOTS:
    void initTestCase() { m_shipped = std::make_unique<test::ShippedReference>(); }

    // Dry ice is printed under either of its names.
    void dryIceOnTheShippedData()
    {
        const int id = m_shipped->db().scalar(QStringLiteral("SELECT ID FROM IATADG WHERE UN_Number = '1845'")).toInt();
        const QString table = tableTextOf(m_shipped->db(), id);
        QCOMPARE(table, QStringLiteral("Carbon dioxide, solid or Dry ice"));
        QCOMPARE(tableTextOf(m_shipped->db(), -1), QString());
        QVERIFY(declaration::psnChoiceNeeded(table));
        QVERIFY(!declaration::psnRefusal(table, QStringLiteral("Dry ice"), AirPsnColumn({}, false)));
        QVERIFY(!declaration::psnRefusal(table, QStringLiteral("Carbon dioxide, solid"), AirPsnColumn({}, false)));
    }

    // The description the settings append counts against the column only when appended.
    void appendedDescriptionTakesRoom_data()
    {
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("refused");
        QTest::newRow("not appended") << false << "";
        QTest::newRow("appended") << true
                                  << "2 characters too long: the line holds 750 characters with the description the "
                                     "settings append";
    }
    void appendedDescriptionTakesRoom()
    {
        QFETCH(bool, append);
        QFETCH(QString, refused);
        const QString fits = QStringLiteral("Dry ice ").repeated(92) + QStringLiteral("Dry");   // 739
        const QString description = QStringLiteral("01234567890");                            // + CR LF: 13
        QCOMPARE(int(LinePsn(fits, description, append).size()), append ? 752 : 739);
        const std::optional<Message> refusal = declaration::psnRefusal(fits, fits, AirPsnColumn(description, append));
        QCOMPARE(refusal.has_value(), !refused.isEmpty());
        if (refusal)
            QVERIFY2(refusal->text.contains(refused), qPrintable(refusal->text));
    }
};

VANTREL_TEST(TestAirPsnChoice)
#include "tst_air_psn_choice.moc"
