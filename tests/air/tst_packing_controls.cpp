/*
 * Tests two things: PackingControlsOf, which turns a PackingFacts record (a packaging mode plus
 * flags about the line being edited) into the set of open packing controls and the caption of the
 * close button, and ReadPackingNumber, which parses a typed count or quantity. Each data row is
 * kept short by letter codes. factsOf turns a string of letters into the facts. openControls turns
 * the resulting controls back into letters in a fixed order, so one string comparison checks all
 * nine flags at once.
 */
#include "core/air/packing_controls.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::air;

// Registers PackagingMode with the meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(vantrel::air::PackagingMode)

namespace {

// Facts from letters: e editable, E being edited, g in the open all-packed-in-one,
// G in a closed one, a an all-packed-in-one is open, i inner / o outer / s single
// chosen, O inners offered, c inner count filled, q quantity filled, j inner just
// chosen, t the line has its text, x a number is invalid, f free-form text typed,
// n the quantity is a number.
PackingFacts factsOf(PackagingMode mode, const QString& f)
{
    PackingFacts facts;
    facts.mode = mode;
    facts.lineEditable = f.contains('e');
    facts.lineBeingEdited = f.contains('E');
    facts.inOpenAllPackedInOne = f.contains('g');
    facts.inClosedAllPackedInOne = f.contains('G');
    facts.allPackedInOneOpen = f.contains('a');
    facts.innerChosen = f.contains('i');
    facts.outerChosen = f.contains('o');
    facts.singleChosen = f.contains('s');
    facts.innersOffered = f.contains('O');
    facts.innerCountFilled = f.contains('c');
    facts.quantityFilled = f.contains('q');
    facts.justChoseInner = f.contains('j');
    facts.hasQuantityText = f.contains('t');
    // These two letters work in reverse: their presence clears the flag. With neither letter
    // present, the numbers count as valid and the free-form text as blank.
    facts.numbersValid = !f.contains('x');
    facts.freeFormTextBlank = !f.contains('f');
    facts.quantityIsNumber = f.contains('n');
    return facts;
}

// The open controls as letters: F free-form text, I inners per outer, Q quantity,
// U unit, P packages, 1 inner list, 2 outer list, 3 single list, C close.
QString openControls(const PackingControls& c)
{
    QString s;
    // The letters are emitted in this fixed order (F I Q U P 1 2 3 C), so every expected string in
    // the data must list its letters in the same order.
    const std::pair<bool, char> all[] = {{c.freeFormText, 'F'}, {c.innersPerOuter, 'I'}, {c.quantity, 'Q'},
                                         {c.unit, 'U'},         {c.packages, 'P'},       {c.innerList, '1'},
                                         {c.outerList, '2'},    {c.singleList, '3'},     {c.close, 'C'}};
    for (const auto& [open, letter] : all)
        if (open)
            s += QLatin1Char(letter);
    return s;
}

} // namespace

class TestPackingControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Data rows give the mode, the fact letters, the expected open-control letters and the close
    // caption. The rows are paired so that each pair differs in one fact, showing which fact opens
    // or closes a control.
    void availability_data()
    {
        QTest::addColumn<PackagingMode>("mode");
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("caption");
        const auto none = PackagingMode::None;
        const auto free = PackagingMode::FreeForm;
        const auto inner = PackagingMode::Inner;
        const auto single = PackagingMode::Single;
        const auto outerOnly = PackagingMode::OuterOnly;
        // For free form, C appears only when the line is editable, being edited, has text typed
        // and holds a total that is a number. Dropping any one of these, as the next three rows
        // do, closes it.
        QTest::newRow("free form, typed and edited") << free << "eEfn" << "FQUP123C" << "Close";
        QTest::newRow("free form, no text") << free << "eEn" << "FQUP123" << "Close";
        QTest::newRow("free form, not being edited") << free << "efn" << "FQUP123" << "Close";
        QTest::newRow("free form, total not a number") << free << "eEf" << "FQUP123" << "Close";
        // With nothing chosen and inners offered, only the inner and single lists open. The outer
        // list and the quantity fields wait for an inner.
        QTest::newRow("nothing chosen, inners offered: inner first") << none << "eO" << "13" << "Close";
        QTest::newRow("inner just chosen") << inner << "eOij" << "IQU13" << "Close";
        // Once both the inner count and the quantity are filled, the packages field (P) and the
        // outer list (2) open. A just-chosen inner alone opens neither.
        QTest::newRow("inner count and quantity typed") << inner << "eOicq" << "IQUP123" << "Close";
        // Choosing the outer closes its list again and opens C, captioned by the outer. The
        // following two rows show that existing text (t) or an invalid number (x) removes C again.
        QTest::newRow("outer chosen after the inner") << inner << "eOioc" << "IQUP13C" << "Close Outer";
        QTest::newRow("already composed") << inner << "eOioct" << "IQUP13" << "Close Outer";
        QTest::newRow("a number is invalid") << inner << "eOiocx" << "IQUP13" << "Close Outer";
        QTest::newRow("single chosen") << single << "eOs" << "QUP13C" << "Close Single";
        QTest::newRow("no inners offered: outer only") << outerOnly << "eo" << "QUP123C" << "Close Outer";
        QTest::newRow("no inners offered, nothing chosen") << none << "e" << "QUP123" << "Close";
        // Inside the open all-packed-in-one, only the inner list is offered, and C still shows.
        QTest::newRow("in the open all-packed-in-one") << inner << "eOiga" << "IQU1C" << "Close";
        QTest::newRow("another line while one is open") << none << "eOa" << "13" << "Close";
        // Without e nothing opens, but the caption is still chosen from the mode.
        QTest::newRow("in a closed all-packed-in-one") << inner << "OiG" << "" << "Close";
        QTest::newRow("not editable (grouped elsewhere or several rows)") << single << "Osn" << "" << "Close Single";
    }
    void availability()
    {
        QFETCH(PackagingMode, mode);
        QFETCH(QString, facts);
        QFETCH(QString, open);
        QFETCH(QString, caption);
        const PackingControls c = PackingControlsOf(factsOf(mode, facts));
        QCOMPARE(openControls(c), open);
        QCOMPARE(c.closeCaption, caption);
    }

    // Integer-only parsing reports the integer message; other parsing reports the number message.
    // Surrounding blanks are trimmed, and blank text is valid but carries no value.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("integerOnly");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");   // -1: no value
        QTest::addColumn<QString>("message");
        const QString integer = QStringLiteral("Invalid number.  Only an integer value is allowed.");
        const QString number = QStringLiteral("The value entered is not a valid number.");
        QTest::newRow("count") << " 4 " << true << true << 4.0 << "";
        QTest::newRow("count with decimals") << "2.5" << true << false << -1.0 << integer;
        QTest::newRow("count of letters") << "two" << true << false << -1.0 << integer;
        QTest::newRow("quantity") << "0.5" << false << true << 0.5 << "";
        QTest::newRow("quantity with a thousands separator") << "1,500" << false << false << -1.0 << number;
        QTest::newRow("quantity of letters") << "abc" << false << false << -1.0 << number;
        QTest::newRow("quantity nan") << "nan" << false << false << -1.0 << number;
        QTest::newRow("quantity inf") << "inf" << false << false << -1.0 << number;
        QTest::newRow("quantity beyond any") << "1e308" << false << false << -1.0 << number;
        QTest::newRow("blank is no value") << "  " << false << true << -1.0 << "";
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, integerOnly);
        QFETCH(bool, valid);
        QFETCH(double, value);
        QFETCH(QString, message);
        const PackingNumber n = ReadPackingNumber(text, integerOnly);
        QCOMPARE(n.valid, valid);
        QCOMPARE(n.message, message);
        // A data value of -1 means the parse must yield an empty optional rather than a number.
        if (value >= 0)
            QCOMPARE(n.value.value_or(-1), value);
        else
            QVERIFY(!n.value);
    }
};

VANTREL_TEST(TestPackingControls)
#include "tst_packing_controls.moc"
