// Element texts: fields, parameters, page variables and conditional segments.

#include "core/base/errors.h"
#include "test_registry.h"
#include "output/text_template.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::output;

class TestTextTemplate : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a template with its expansion under the resolver in expands(). Braces name a
    // column, {@…} a parameter and {#Page}/{#Pages} page variables. Square brackets make a segment
    // that prints only when every field inside it has non-blank text. For example, in "{DGClass}[
    // ({Blank})]" the segment is dropped because Blank resolves to empty. Doubled braces or
    // brackets print as single literal characters.
    void expands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("literal") << "Air Waybill No." << "Air Waybill No.";
        QTest::newRow("column") << "{DGClass}" << "3";
        QTest::newRow("parameter") << "Signed: {@Signatory}" << "Signed: Jane Doe";
        QTest::newRow("page of pages") << "Page {#Page} of {#Pages} Pages" << "Page 2 of 3 Pages";
        QTest::newRow("segment printed") << "{DGClass}[ ({Subrisk})]" << "3 (6.1)";
        QTest::newRow("segment blank") << "{DGClass}[ ({Blank})]" << "3";
        QTest::newRow("segment null") << "{PSN}[ ({Null})]" << "Methanol";
        QTest::newRow("segment spaces only") << "{PSN}[ ({Spaces})]" << "Methanol";
        // DGClass resolves to "3", but Blank is empty, so the whole bracketed part drops rather
        // than printing "3/", and only the trailing x is left.
        QTest::newRow("segment needs every field") << "[{DGClass}/{Blank}]x" << "x";
        QTest::newRow("two segments") << "{PSN}[ ({Blank})][ {Subrisk}]" << "Methanol 6.1";
        QTest::newRow("segment without fields") << "[always]" << "always";
        QTest::newRow("unset parameter is blank") << "A[ {@Unset}]" << "A";
        QTest::newRow("doubled characters") << "{{x}} [[y]]" << "{x} [y]";
    }

    void expands()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const TextTemplate tpl = TextTemplate::Parse(text);
        // Page variables answer 2 and 3 whatever their name, and only the parameter Signatory is
        // known. Column names are matched lower-cased, so {DGClass} and {dgclass} resolve alike.
        // Any other name returns a null QString, which the rows treat as blank.
        const QString result = tpl.Expand([](FieldKind kind, const QString& name) -> QString {
            if (kind == FieldKind::PageNumber)
                return QStringLiteral("2");
            if (kind == FieldKind::PageCount)
                return QStringLiteral("3");
            if (kind == FieldKind::Parameter)
                return name == QLatin1String("Signatory") ? QStringLiteral("Jane Doe") : QString();
            const QString key = name.toLower();
            if (key == QLatin1String("dgclass"))
                return QStringLiteral("3");
            if (key == QLatin1String("subrisk"))
                return QStringLiteral("6.1");
            if (key == QLatin1String("psn"))
                return QStringLiteral("Methanol");
            // Three blanks are returned so the "segment spaces only" row can show that a value of
            // nothing but spaces still counts as blank and drops its segment.
            if (key == QLatin1String("spaces"))
                return QStringLiteral("   ");
            return QString();
        });
        QCOMPARE(result, expected);
    }

    // CleanValue trims blanks only at line ends, turns CR LF and lone CR into LF, and drops blank
    // lines at the end while keeping empty lines inside. For example, "Acme  \r\nChicago\r\n"
    // becomes "Acme\nChicago".
    void cleansValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing blanks") << "020-12345675   " << "020-12345675";
        QTest::newRow("leading blanks kept") << "  3" << "  3";
        QTest::newRow("CR LF") << "Acme  \r\nChicago\r\n" << "Acme\nChicago";
        QTest::newRow("CR alone") << "a\rb" << "a\nb";
        QTest::newRow("blank lines at the end") << "a\n \n\n" << "a";
        QTest::newRow("blank line inside kept") << "a\n\nb" << "a\n\nb";
    }

    void cleansValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(CleanValue(value), expected);
    }

    void listsItsColumns()
    {
        // Columns lists plain fields only: the parameter and the page variable are left out.
        // Fields inside segments count too, in order of first appearance. {a} adds nothing after
        // {A}, since names that differ only in case are listed once.
        QCOMPARE(TextTemplate::Parse(QStringLiteral("{A} {@P} {#Page}[{B}{a}]")).Columns(), (QStringList{"A", "B"}));
    }
};

VANTREL_TEST(TestTextTemplate)
#include "tst_text_template.moc"
