// The air data module: its reference lists on the small air data set and its
// questions about a declaration's lines on a customer database.

#include "core/air/iata_dm.h"
#include "air_reference_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::test::airref;

// Every test function reads one installation and one reference-list object that initTestCase
// builds once, so all of them see the same three declaration headers and four lines.
class TestIATADM : public QObject {
    Q_OBJECT
private:
    // Declared before m_dm, so it is destroyed after m_dm, which is built from this installation's
    // connections.
    std::unique_ptr<test::TestInstallation> m_installation;
    std::unique_ptr<air::AirReferenceLists> m_dm;

    // Adds a detail line with a fixed UN number and PSN; the arguments bind to the placeholders in
    // order, and type may be a null QVariant to leave the transport type empty.
    void addLine(int declaration, int sortOrder, const QString& dgClass, const QVariant& type, int batteries)
    {
        m_installation->customer().exec(
            QStringLiteral("INSERT INTO ShipDecIATA_Detail (ShipDecIATA_ID, SortOrder, UN_Number, PSN, DGClass, "
                           "IATA_TransportTypeID, NoOfAC_Batteries) VALUES (?, ?, 'UN1993', 'Line', ?, ?, ?)"),
            {declaration, sortOrder, dgClass, type, batteries});
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        fillAirReference(m_installation->module().MainDB());
        // Built only after fillAirReference, because the lists are read when the object is made
        // and are not read again until reload().
        m_dm = std::make_unique<air::AirReferenceLists>(m_installation->module().MainDB(), m_installation->customer());
        // Three headers: declaration 1 gets three lines, 2 gets one untyped line and 3 gets none.
        for (const int id : {1, 2, 3})
            m_installation->customer().exec(QStringLiteral("INSERT INTO ShipDecIATA (ID, Waybill) VALUES (?, 'W')"), {id});
        // Declaration 1 sums and peaks over its lines: batteries 0 + 2 + 1 = 3, the highest
        // transport type is 3, and the "7" line counts as class 7.
        addLine(1, 1, QStringLiteral("3"), 2, 0);
        addLine(1, 2, QStringLiteral("7"), 3, 2);
        addLine(1, 3, QStringLiteral("8"), 2, 1);
        // A null QVariant leaves the transport type empty, so declaration 2 has one line but no
        // type to report.
        addLine(2, 1, QStringLiteral("3"), QVariant(), 0);
    }

    void units()
    {
        // "kg G" is a single entry of the unit list, not two units.
        QCOMPARE(m_dm->units(), (QStringList{"L", "mL", "kg", "kg G"}));
        // The string form gives a unit's applicable units as they are stored.
        QCOMPARE(m_dm->applicableUnits(QLatin1String(kPlaceholderUnit)), QLatin1String(kPlaceholderUnits));
        // The key is trimmed before lookup (" 1 " finds "1"), and the list form splits the stored
        // text into its entries.
        QCOMPARE(m_dm->applicableUnitList(QStringLiteral(" 1 ")), (QStringList{"kg", "kg G"}));
        // A unit without applicable units gives an empty string; an unknown key such as "9" gives
        // an empty list.
        QCOMPARE(m_dm->applicableUnits(QStringLiteral("L")), QString());
        QVERIFY(m_dm->applicableUnitList(QStringLiteral("9")).isEmpty());
    }

    void hazardLabelImages()
    {
        // The class is trimmed, so "3 " finds the class 3 label, with small and medium images and
        // their format.
        const auto three = m_dm->hazardLabel(QStringLiteral("3 "));
        QVERIFY(three);
        QCOMPARE(three->small, labelImage(QStringLiteral("3")));
        QCOMPARE(three->medium, labelImage(QStringLiteral("3"), true));
        QCOMPARE(three->format, QStringLiteral("svg"));
        QVERIFY(m_dm->hazardLabel(QStringLiteral("CAO")));
        QVERIFY(!m_dm->hazardLabel(QStringLiteral("5.1")));   // a label of the data without an image
    }

    void transportTypesAndSegregation()
    {
        // The transport types are read from the reference data: three IDs, each with its own
        // description; an unknown ID such as 0 gives an empty string.
        QCOMPARE(m_dm->transportTypes().size(), size_t(3));
        QCOMPARE(m_dm->transportTypeDescription(2), QStringLiteral("Passenger and Cargo Aircraft"));
        QCOMPARE(m_dm->transportTypeDescription(3), QStringLiteral("Cargo Aircraft Only"));
        QCOMPARE(m_dm->transportTypeDescription(0), QString());
        // disallowed() gives the segregated classes joined with ", ", looks the class up trimmed,
        // and gives an empty string for a class with no entry.
        QCOMPARE(m_dm->disallowed(QStringLiteral("3")), QStringLiteral("5.1, 5.2"));
        QCOMPARE(m_dm->disallowed(QStringLiteral(" 5.1")), QStringLiteral("3"));
        QCOMPARE(m_dm->disallowed(QStringLiteral("4.1")), QString());
    }

    void questionsAboutTheLines_data()
    {
        QTest::addColumn<int>("declaration");
        QTest::addColumn<bool>("cao");
        QTest::addColumn<bool>("class7");
        QTest::addColumn<int>("batteries");
        QTest::addColumn<int>("maxType");   // 0: none
        // Declaration 1: its type 3 line makes it cargo aircraft only, its "7" line is class 7,
        // and its batteries sum to 3.
        QTest::newRow("CAO, class 7 and batteries") << 1 << true << true << 3 << 3;
        QTest::newRow("a line without type") << 2 << false << false << 0 << 0;
        // A declaration without lines and an ID that does not exist give the same answers as an
        // empty declaration.
        QTest::newRow("no lines") << 3 << false << false << 0 << 0;
        QTest::newRow("no declaration") << 99 << false << false << 0 << 0;
    }
    void questionsAboutTheLines()
    {
        QFETCH(int, declaration);
        QFETCH(bool, cao);
        QFETCH(bool, class7);
        QFETCH(int, batteries);
        QFETCH(int, maxType);
        QCOMPARE(m_dm->hasCAOLine(declaration), cao);
        QCOMPARE(m_dm->hasClass7Line(declaration), class7);
        QCOMPARE(m_dm->acBatteries(declaration), batteries);
        // maxTransportType() is empty when no line has a type, and value_or maps that to the 0 in
        // the data rows.
        QCOMPARE(m_dm->maxTransportType(declaration).value_or(0), maxType);
    }

    // Uses its own installation, so changing the reference data here does not disturb the shared
    // m_dm.
    void reloadReadsTheListsAgain()
    {
        test::TestInstallation installation;
        data::Connection& reference = installation.module().MainDB();
        fillAirReference(reference);
        air::AirReferenceLists dm(reference, installation.customer());
        reference.exec(QStringLiteral("INSERT INTO UnitsOfMeasure (Identifier, ApplicableUnits) VALUES ('g', NULL)"));
        reference.exec(QStringLiteral("UPDATE IATA_TransportTypes SET Description = 'PAX' WHERE ID = 2"));
        // The inserted unit is not seen yet: the lists hold what was read when the object was
        // made, still four units.
        QCOMPARE(dm.units().size(), 4);
        // reload() reads the units and the transport types again, so both changes show afterwards.
        dm.reload();
        QVERIFY(dm.units().contains(QStringLiteral("g")));
        QCOMPARE(dm.transportTypeDescription(2), QStringLiteral("PAX"));
    }
};

VANTREL_TEST(TestIATADM)
#include "tst_iata_dm.moc"
