// The goods grids of the air, ocean and road windows ("Search DGs" and the
// goods of a part number) are headed with captions a clerk reads, the same
// caption for the same thing in every mode, never a stored column's name.

#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/part_number_page.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "tst_ship_dec_iata_fixture.h"
#include "tst_ship_dec_imo_fixture.h"

#include <QStandardItemModel>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

QStringList goodsGridHeaders(const QStandardItemModel* model)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    return texts;
}

} // namespace

class TestGoodsGridCaptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goodsGridsShowCaptions_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("captions");
        const QStringList shared{QStringLiteral("PSN"), QStringLiteral("Class"), QStringLiteral("UN Number"),
                                 QStringLiteral("Packing Group"), QStringLiteral("Subrisks")};
        QTest::newRow("air") << "air" << (shared + QStringList{QStringLiteral("Details")});
        QTest::newRow("ocean") << "ocean" << (shared + QStringList{QStringLiteral("Description")});
        QTest::newRow("road") << "road" << (shared + QStringList{QStringLiteral("Description"), QStringLiteral("N.O.S.")});
    }
    void goodsGridsShowCaptions()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, captions);
        const auto check = [&](const QWidget& window) {
            auto* search = window.findChild<DgSearchPage*>();
            QVERIFY(search);
            QCOMPARE(goodsGridHeaders(search->results()), captions);
            // The goods of a part number (air and road) read the same.
            if (auto* parts = window.findChild<PartNumberPage*>())
                QCOMPARE(goodsGridHeaders(parts->partDGs()), captions);
            else
                QCOMPARE(mode, QStringLiteral("ocean"));
        };
        if (mode == QLatin1String("air")) {
            test::AirWindowFixture f;
            check(*f.open());
        } else if (mode == QLatin1String("ocean")) {
            test::OceanWindowFixture f;
            check(*f.open());
        } else {
            test::RoadWindowFixture f;
            check(*f.open());
        }
    }
};

VANTREL_TEST(TestGoodsGridCaptions)
#include "tst_goods_grid_captions.moc"
