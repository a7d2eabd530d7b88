// The quantity and type of packing as the printed form sets it: no line
// break between a number and its unit, or inside "x 12 x 400 mL"; a break
// may come before an "x" that follows a word.

#include "core/printing/quantity_text.h"
#include "test_registry.h"

#include <QTest>

using vantrel::printing::KeepQuantitiesTogether;

class TestQuantityText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptTogether_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");   // "_" for a no-break space
        QTest::newRow("one package") << "1 Fibreboard box x 2.5 L" << "1 Fibreboard box x_2.5_L";
        QTest::newRow("inners") << "2 Fibreboard boxes x 12 x 400 mL" << "2 Fibreboard boxes x_12_x_400_mL";
        QTest::newRow("gross mass") << "1 Plastic box x 25 kg G" << "1 Plastic box x_25_kg_G";
        QTest::newRow("decimal comma") << "Total 0,5 kg" << "Total 0,5_kg";
        QTest::newRow("words stay breakable") << "All packed in one" << "All packed in one";
        QTest::newRow("a count before a word") << "3 Jerricans" << "3 Jerricans";
        QTest::newRow("a unit-like word") << "4 Large boxes" << "4 Large boxes";
        QTest::newRow("line breaks kept") << "1 Box x 1 L\r\nOverpack used" << "1 Box x_1_L\r\nOverpack used";
    }
    void keptTogether()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QCOMPARE(KeepQuantitiesTogether(text), QString(printed).replace(QLatin1Char('_'), QChar(0x00A0)));
    }
};

VANTREL_TEST(TestQuantityText)
#include "tst_quantity_text.moc"
