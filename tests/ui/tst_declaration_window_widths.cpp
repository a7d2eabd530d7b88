// Every text box of the air, ocean and road windows that shows a column of
// the declaration's header (the party blocks, the references, the signing
// place, the ocean signatory's company, the road carrier, the airports,
// the customer reference) takes as many characters as that column holds.

#include "core/data/column_widths.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "tst_ship_dec_iata_fixture.h"
#include "tst_ship_dec_imo_fixture.h"

#include <QComboBox>
#include <QLineEdit>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

// The number of boxes compared; each one's width is its column's.
int compareWidths(const QWidget& window, const QString& table)
{
    int compared = 0;
    const auto compare = [&](const QLineEdit* edit, const QString& name, const QString& suffix) {
        if (!name.endsWith(suffix))
            return;
        const QString column = name.chopped(suffix.size());
        // The signatory box shows the name and title together.
        if (column == QLatin1String("Signatory"))
            return;
        const std::optional<int> width = data::customerColumnWidth(table, column);
        if (!width)
            return;
        QVERIFY2(edit->maxLength() == *width,
                 qPrintable(QStringLiteral("%1: %2 characters, the column holds %3")
                                .arg(name)
                                .arg(edit->maxLength())
                                .arg(*width)));
        ++compared;
    };
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        compare(edit, edit->objectName(), QStringLiteral("Edit"));
    for (const QComboBox* box : window.findChildren<QComboBox*>())
        if (box->isEditable())
            compare(box->lineEdit(), box->objectName(), QStringLiteral("Combo"));
    return compared;
}

} // namespace

class TestDeclarationWindowWidths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textBoxesTakeTheirColumnsWidths_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("boxes");
        const QStringList parties{QStringLiteral("ShipperCompanyEdit"), QStringLiteral("ShipperPostalCodeEdit"),
                                  QStringLiteral("ShipperPhoneEdit"), QStringLiteral("ConsigneeNameEdit"),
                                  QStringLiteral("SignedAtEdit"), QStringLiteral("CustRefEdit")};
        QTest::newRow("air") << QStringLiteral("air")
                             << (parties + QStringList{QStringLiteral("WaybillEdit"),
                                                       QStringLiteral("DepartureAirportCombo")});
        QTest::newRow("ocean") << QStringLiteral("ocean")
                               << (parties + QStringList{QStringLiteral("SignatoryCompanyEdit"),
                                                         QStringLiteral("BookingNoEdit")});
        QTest::newRow("road") << QStringLiteral("road")
                              << (parties + QStringList{QStringLiteral("CarrierCombo"),
                                                        QStringLiteral("BillOfLadingNoEdit")});
    }

    void textBoxesTakeTheirColumnsWidths()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, boxes);
        const auto check = [&](const QWidget& window, const QString& table) {
            // The boxes named are among those compared: each is there.
            for (const QString& name : boxes)
                QVERIFY2(window.findChild<QWidget*>(name), qPrintable(name));
            QVERIFY(compareWidths(window, table) >= 20);
        };
        if (mode == QLatin1String("air")) {
            test::AirWindowFixture f;
            check(*f.open(), QStringLiteral("ShipDecIATA"));
        } else if (mode == QLatin1String("ocean")) {
            test::OceanWindowFixture f;
            check(*f.open(), QStringLiteral("ShipDecIMO"));
        } else {
            test::RoadWindowFixture f;
            check(*f.open(), QStringLiteral("ShipDecCFR"));
        }
    }
};

VANTREL_TEST(TestDeclarationWindowWidths)
#include "tst_declaration_window_widths.moc"
