/*
 * Tests the string and variant helpers: splitting on a separator, checking and converting numbers
 * with a fallback, and joining two parts. Data-driven rows list inputs and expected results. The
 * conversion rows pass a fallback (-1, 9 or 5), so any failed conversion shows up as that value.
 */
#include "core/base/text_utils.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

class TestTextUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("pieces");
        // SplitText keeps empty pieces at the ends and between separators, so n separators give
        // n+1 pieces, and an empty text gives one empty piece.
        QTest::newRow("empty text gives one empty piece") << "" << "|" << QStringList{""};
        QTest::newRow("no separator") << "abc" << "|" << QStringList{"abc"};
        QTest::newRow("adjacent separators") << "a||b" << "|" << QStringList{"a", "", "b"};
        QTest::newRow("trailing separator") << "a|" << "|" << QStringList{"a", ""};
        QTest::newRow("leading separator") << "|a" << "|" << QStringList{"", "a"};
        QTest::newRow("multi-character separator") << "x#13#10y#13#10" << "#13#10"
                                                   << QStringList{"x", "y", ""};
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, pieces);
        // The list starts with one entry, so the comparison shows that SplitText appends its
        // pieces after what is already there.
        QStringList list{QStringLiteral("kept")};
        SplitText(text, separator, list);
        QCOMPARE(list, QStringList{QStringLiteral("kept")} + pieces);
    }

    void splitTextOfLongText()
    {
        QString text;
        // Twenty thousand numbers, each followed by a comma, give 20001 pieces: the numbers 0 to
        // 19999 and one empty piece after the last comma.
        for (int i = 0; i < 20000; ++i)
            text += QString::number(i) + QLatin1Char(',');
        QStringList list;
        SplitText(text, QStringLiteral(","), list);
        QCOMPARE(list.size(), 20001);
        QCOMPARE(list.at(19999), QStringLiteral("19999"));
        QVERIFY(list.last().isEmpty());
    }

    void isNumeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("integer") << "42" << true;
        QTest::newRow("decimal") << "2.5" << true;
        QTest::newRow("negative exponent") << "-1e-3" << true;
        // Surrounding blanks and exponents are accepted, while an empty text, a unit suffix and
        // the word nan are not numbers.
        QTest::newRow("blank-padded") << " 7 " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "12kg" << false;
        QTest::newRow("nan") << "nan" << false;
    }
    void isNumeric()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QCOMPARE(IsNumeric(text), numeric);
    }

    void joinNonEmpty_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("joined");
        // Both parts are trimmed, and the separator goes between them only when both are
        // non-blank; two blank parts give an empty string.
        QTest::newRow("both") << " A " << "B " << "A, B";
        QTest::newRow("blank left") << "   " << "X" << "X";
        QTest::newRow("blank right") << "X" << "" << "X";
        QTest::newRow("both blank") << " " << " " << "";
    }
    void joinNonEmpty()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, joined);
        QCOMPARE(JoinNonEmpty(left, right, QStringLiteral(", ")), joined);
    }

    void strToIntOr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty gives default") << "" << -1;
        QTest::newRow("integer") << "15" << 15;
        QTest::newRow("decimal is no integer") << "1.5" << -1;
        QTest::newRow("text") << "abc" << -1;
    }
    void strToIntOr()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(StrToIntOr(text, -1), value);
    }

    void variantToIntOr_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("result");
        QTest::newRow("null") << QVariant() << 9;
        // A null string variant counts like a null variant. Numeric text is read after trimming
        // and a whole double converts, but a fraction or a value beyond the int range gives the
        // fallback.
        QTest::newRow("null string") << QVariant(QMetaType::fromType<QString>()) << 9;
        QTest::newRow("int") << QVariant(12) << 12;
        QTest::newRow("numeric text") << QVariant(QStringLiteral(" 34 ")) << 34;
        QTest::newRow("whole double") << QVariant(3.0) << 3;
        QTest::newRow("fraction is a conversion error") << QVariant(QStringLiteral("3.7")) << 9;
        QTest::newRow("too large") << QVariant(QStringLiteral("1e12")) << 9;
        QTest::newRow("text") << QVariant(QStringLiteral("x")) << 9;
    }
    void variantToIntOr()
    {
        QFETCH(QVariant, value);
        QFETCH(int, result);
        QCOMPARE(VariantToIntOr(value, 9), result);
    }

    void variantOr()
    {
        QCOMPARE(VariantOr(QVariant(), 5).toInt(), 5);
        QCOMPARE(VariantOr(QVariant(QMetaType::fromType<int>()), 5).toInt(), 5);
        // Only a null variant, typed or untyped, is replaced, so a valid 0 is kept.
        QCOMPARE(VariantOr(QVariant(0), 5).toInt(), 0);
    }
};

VANTREL_TEST(TestTextUtils)
#include "tst_text_utils.moc"
