// The label template format and the five shipped templates.

#include "label_fixture.h"
#include "test_registry.h"

#include "core/base/errors.h"
#include "core/labels/label_template.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::labels;

// Each slot reads templates through loadLabelTemplate or parseLabelTemplate and checks the parsed
// LabelTemplate; printerObject drives TemplateLabelPrinter against a test::KeepingOutput that
// records every print.
class TestLabelTemplates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names a shipped template file, its length in millimetres and its text field names
    // in file order; 101.6 is 4 in × 25.4 and 177.8 is 7 in × 25.4.
    void shippedTemplates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("length");
        QTest::addColumn<QStringList>("fields");
        const QStringList addresses{"ShipperAddr", "ConsigneeAddr"};
        QTest::newRow("address") << kAddress4Inch << 101.6 << addresses;
        QTest::newRow("PSN") << kPsn4Inch << 101.6 << QStringList{"PSN"};
        QTest::newRow("overpack 4") << kOverpack4Inch << 101.6 << QStringList{"PSN"};
        QTest::newRow("overpack 7") << kOverpack7Inch << 177.8 << QStringList{"PSN"};
        // The composite template must list both addresses before PSN, because the names are
        // compared as an ordered list.
        QTest::newRow("composite") << kComposite7Inch << 177.8 << addresses + QStringList{"PSN"};
    }

    void shippedTemplates()
    {
        QFETCH(QString, file);
        QFETCH(double, length);
        QFETCH(QStringList, fields);
        // The file is found under the shipped label folder by joining its name with "/"; QVERIFY
        // ends the row before any dereference of an empty optional.
        const std::optional<LabelTemplate> label = loadLabelTemplate(test::shippedLabelFolder() + "/" + file);
        QVERIFY(label);
        // Every shipped template is checked against 62 mm tape, so the printable band used below
        // is the same for all of them.
        QCOMPARE(label->tapeWidth, 62.0);
        QCOMPARE(label->length, length);
        QStringList names;
        for (const LabelTextField& field : label->fields) {
            names << field.name;
            // Inside the printable part of the 62 mm tape.
            QVERIFY(field.box.y >= 1.5 && field.box.y + field.box.height <= 60.5);
        }
        // The names come out in the order of the fields, so a template whose fields are reordered
        // fails here even with the same set of names.
        QCOMPARE(names, fields);
        // The lookup is case sensitive: lower-case "psn" gives -1, even in the templates whose
        // field is named "PSN".
        QCOMPARE(label->fieldIndex(QStringLiteral("psn")), -1);
    }

    void format()
    {
        // One text covers each keyword and the reader's leniencies: a "#" comment line, a CRLF
        // line ending, leading spaces, doubled quotes inside a quoted caption and a quoted font
        // name with a space.
        const LabelTemplate label = parseLabelTemplate(QStringLiteral(
            "# a comment\n"
            "label Test\r\n"
            "size tape=62 length=50\n"
            "  caption \"TO: \"\"A\"\"\" x=1 y=1 w=20 h=5 size=7 bold=yes\n"
            "text First x=1 y=6 w=40 h=20 font=\"DejaVu Serif\" size=14 min=9 align=center valign=center\n"
            "text Second x=0 y=30 w=50 h=32\n"
            "picture field=Hazard x=30 y=1 w=20 h=20\n"
            "picture code=3 x=30 y=30 w=20 h=20\n"
            "line x=0 y=28 w=50 weight=0.3\n"
            "frame x=0 y=0 w=50 h=62\n"));
        QCOMPARE(label.name, QStringLiteral("Test"));
        // Inside quotes each doubled quote stands for one literal quote, so "TO: ""A""" reads as
        // TO: "A".
        QCOMPARE(label.captions.at(0).text, QStringLiteral("TO: \"A\""));
        // Captions, pictures, lines and frames are kept in their own lists; only the two text
        // lines count as fields.
        QCOMPARE(label.fields.size(), std::size_t(2));
        const LabelTextField& first = label.fields[0];
        QCOMPARE(first.font, QStringLiteral("DejaVu Serif"));
        QCOMPARE(first.size, 14.0);
        QCOMPARE(first.minSize, 9.0);
        QCOMPARE(first.align, LabelAlign::Center);
        QVERIFY(first.centerVertically);
        // Second sets no size, so the 12 here is the default that a text field gets.
        QCOMPARE(label.fields[1].size, 12.0);
        QCOMPARE(label.fieldIndex(QStringLiteral("Second")), 1);
        // pictureIndex counts pictures only: Hazard is picture 0 although it comes after two text
        // lines.
        QCOMPARE(label.pictureIndex(QStringLiteral("Hazard")), 0);
        // The code= value is kept as text, not as a number.
        QCOMPARE(label.pictures[1].code, QStringLiteral("3"));
        // The line and the frame both end up in rules, which gives two entries.
        QCOMPARE(label.rules.size(), std::size_t(2));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString size = QStringLiteral("size tape=62 length=100\n");
        // Checks on the whole template carry no line number, since they apply after all lines are
        // read.
        QTest::newRow("no size") << "text A x=1 y=1 w=5 h=5" << "t.lbl: the template has no \"size\" line";
        QTest::newRow("no field") << size << "t.lbl: the template has no text field";
        // The keyword is refused before its keys are looked at, so the incomplete "x=1" alone does
        // not change the message.
        QTest::newRow("unknown keyword") << size + "barcode A x=1" << "t.lbl, line 2: unknown keyword \"barcode\"";
        QTest::newRow("unknown key") << size + "text A x=1 y=1 w=5 h=5 colour=red" << "t.lbl, line 2: unknown key \"colour\"";
        // x=60 plus w=50 ends at 110 mm on a 100 mm label; the message gives length × tape width.
        QTest::newRow("beyond the label") << size + "text A x=60 y=1 w=50 h=5"
                                          << "t.lbl, line 2: the box reaches beyond the label (100 x 62 mm)";
        QTest::newRow("not a number") << size + "text A x=1 y=1 w=five h=5"
                                      << "t.lbl, line 2: \"w\" must be a positive number in millimetres or points, not \"five\"";
        // "nan" reads as a number that every comparison lets through.
        QTest::newRow("not a finite width") << size + "text A x=1 y=1 w=nan h=5"
                                            << "t.lbl, line 2: \"w\" must be a positive number in millimetres or points, not \"nan\"";
        // The same "positive number" wording covers positions too, although format() accepts x=0.
        QTest::newRow("not a finite position") << size + "line x=NaN y=1 w=5"
                                               << "t.lbl, line 2: \"x\" must be a positive number in millimetres or points, not \"NaN\"";
        // A zero width is refused with the same message as text or NaN.
        QTest::newRow("zero width") << size + "text A x=1 y=1 w=0 h=5"
                                    << "t.lbl, line 2: \"w\" must be a positive number in millimetres or points, not \"0\"";
        QTest::newRow("missing height") << size + "text A x=1 y=1 w=5" << "t.lbl, line 2: \"h\" is missing";
        QTest::newRow("field twice") << size + "text A x=1 y=1 w=5 h=5\ntext A x=1 y=9 w=5 h=5"
                                     << "t.lbl, line 3: the field \"A\" is named twice";
        QTest::newRow("open quote") << size + "caption \"TO: x=1" << "t.lbl, line 2: a quoted text is not closed";
        // A second size line after a field is refused at its own line, even with valid values.
        QTest::newRow("size after fields") << "size tape=62 length=100\ntext A x=1 y=1 w=5 h=5\nsize tape=62 length=90"
                                           << "t.lbl, line 3: \"size\" comes before the fields";
        QTest::newRow("bad yes/no") << size + "text A x=1 y=1 w=5 h=5 bold=true"
                                    << "t.lbl, line 2: \"bold\" must be yes or no, not \"true\"";
        // A picture needs one of its two sources.
        QTest::newRow("picture without source") << size + "picture x=1 y=1 w=5 h=5"
                                                << "t.lbl, line 2: a picture has either field= or code=";
        // beside= must name a picture given by field=; the code= picture does not count, even
        // though it lies to the right of the text.
        QTest::newRow("beside a picture the template lacks")
            << size + "text A x=1 y=1 w=50 h=5 beside=Hazard\npicture code=3 x=60 y=1 w=20 h=20"
            << "t.lbl, line 2: the template has no picture field \"Hazard\" for the text to stand beside";
        // The picture starts at x=1, left of the text at x=10, so it cannot be stood beside.
        QTest::newRow("beside a picture at its left")
            << size + "picture field=Hazard x=1 y=1 w=20 h=20\ntext A x=10 y=1 w=50 h=5 beside=Hazard"
            << "t.lbl, line 3: the picture field \"Hazard\" does not lie at the right of the text";
        // Captions do not accept beside=, so it is reported as an unknown key.
        QTest::newRow("beside on a caption") << size + "caption \"TO:\" x=1 y=1 w=5 h=5 beside=Hazard"
                                             << "t.lbl, line 2: unknown key \"beside\"";
    }

    // A text beside a picture has its whole box without the picture and the
    // part left of the picture with it; the picture may be named after the text.
    void textBoxBesideAPicture_data()
    {
        // shown tells textBox whether the picture field has a picture; width is the expected box
        // width in millimetres.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("width");
        // The picture line comes after the text that names it, which shows that beside= is
        // resolved once the whole template is read.
        const QString label = QStringLiteral("size tape=62 length=101.6\n"
                                             "text PSN x=3.8 y=2 w=94 h=58 beside=Hazard\n"
                                             "picture field=Hazard x=65 y=12.2 w=35 h=35\n");
        QTest::newRow("no picture: the whole box") << label << false << 94.0;
        // The text keeps its x and stops one gap short of the picture: 65 − kPictureGapMm − 3.8.
        QTest::newRow("picture: up to the picture") << label << true << 65 - kPictureGapMm - 3.8;
        // Without beside= the picture is ignored even when shown, and the width stays 60.
        QTest::newRow("a field beside nothing keeps its box")
            << QStringLiteral("size tape=62 length=101.6\ntext PSN x=3.8 y=2 w=60 h=58\npicture field=Hazard x=65 y=1 w=35 h=35\n")
            << true << 60.0;
        // The box ends at 3.8 + 40 = 43.8 mm, well short of the picture at 65, so its width stays
        // 40.
        QTest::newRow("a box that ends before the picture keeps it")
            << QStringLiteral("size tape=62 length=101.6\ntext PSN x=3.8 y=2 w=40 h=58 beside=Hazard\npicture field=Hazard x=65 y=1 w=35 h=35\n")
            << true << 40.0;
    }

    void textBoxBesideAPicture()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QFETCH(double, width);
        const LabelTemplate label = parseLabelTemplate(text);
        // Only the width depends on the picture; the checks below expect the same height and x in
        // every row.
        const LabelBox box = label.textBox(label.fields.at(0), shown);
        // qFuzzyCompare is used because the expected width is a difference of doubles.
        QVERIFY(qFuzzyCompare(box.width, width));
        QCOMPARE(box.height, 58.0);
        QCOMPARE(box.x, 3.8);
    }

    void errors()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            // The file name argument becomes the prefix of every message; QFAIL catches a template
            // that parses without throwing.
            parseLabelTemplate(text, QStringLiteral("t.lbl"));
            QFAIL("no error");
        } catch (const RuleError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    // Checks the printer object's calls: Open, GetTextIndex, SetText and DoPrint with the job text
    // that carries the copy count.
    void printerObject()
    {
        test::KeepingOutput output;
        TemplateLabelPrinter printer(output);
        // A file that does not exist makes Open return false rather than throw.
        QVERIFY(!printer.Open(test::shippedLabelFolder() + "/missing.lbl"));
        QVERIFY(printer.Open(test::shippedLabelFolder() + "/" + kComposite7Inch));
        const int psn = printer.GetTextIndex(QStringLiteral("PSN"));
        QVERIFY(psn >= 0);
        QCOMPARE(printer.GetTextIndex(QStringLiteral("Nothing")), -1);
        // An index of -1, the value GetTextIndex returns for an unknown field, throws
        // LabelPrinterError.
        QVERIFY_THROWS_EXCEPTION(LabelPrinterError, printer.SetText(-1, QStringLiteral("x")));
        printer.SetText(psn, QStringLiteral("Acetone"));
        // The number after the comma is the copy count: ",3" gives 3 copies.
        printer.DoPrint(0, QStringLiteral("7\" Shipping Label,3"));
        // A job text with no comma prints one copy.
        printer.DoPrint(0, QStringLiteral("Printing..."));
        // ",0" (a count nobody set) prints once, as the printer object does.
        printer.DoPrint(0, QStringLiteral("none,0"));
        // One entry is recorded per DoPrint call, whatever the copy count.
        QCOMPARE(output.prints.size(), std::size_t(3));
        QCOMPARE(output.prints[2].copies, 1);
        QCOMPARE(output.prints[0].copies, 3);
        QCOMPARE(output.prints[0].psn(), QStringLiteral("Acetone"));
        // A field never set prints as an empty string and is still present in texts.
        QCOMPARE(output.prints[0].texts.at("ShipperAddr"), QString());
        QCOMPARE(output.prints[1].copies, 1);
        // A template opened anew starts with empty fields.
        QVERIFY(printer.Open(test::shippedLabelFolder() + "/" + kComposite7Inch));
        printer.DoPrint(0, QStringLiteral("again"));
        // prints[3] is the fourth print; the PSN set before the reopening is gone.
        QCOMPARE(output.prints[3].psn(), QString());
    }
};

VANTREL_TEST(TestLabelTemplates)
#include "tst_label_templates.moc"
