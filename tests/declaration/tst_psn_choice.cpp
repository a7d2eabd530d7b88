// The proper shipping name an air line prints, chosen from its table text:
// the names a text offers, the names a shipper may give, and, on the shipped
// reference data, that every entry offers names it accepts.

#include "core/air/psn_choice.h"
#include "reference_fixture.h"
#include "test_registry.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::air;

class TestPsnChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShippedReference> m_shipped;

private Q_SLOTS:
    void initTestCase() { m_shipped = std::make_unique<test::ShippedReference>(); }

    // Texts of the shipped table.
    void proposals_data()
    {
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("choice");

        QTest::newRow("two names") << "Carbon dioxide, solid or Dry ice"
                                   << QStringList{"Carbon dioxide, solid", "Dry ice", "Carbon dioxide, solid or Dry ice"}
                                   << true;
        QTest::newRow("description in parentheses")
            << "Paint (including paint, lacquer, enamel, stain, shellac solutions, varnish, polish, liquid filler and "
               "liquid lacquer base)"
            << QStringList{"Paint"} << true;
        QTest::newRow("includes") << "Gasoline includes gasoline mixed with ethyl alcohol, with not more than 10% alcohol"
                                  << QStringList{"Gasoline"} << true;
        QTest::newRow("including without parentheses")
            << "Lithium ion batteries including lithium ion polymer batteries" << QStringList{"Lithium ion batteries"}
            << true;
        QTest::newRow("including after a comma is part of the name")
            << "Ammonium nitrate, with not more than 0.2% combustible substances, including any organic substance "
               "calculated as carbon, to the exclusion of any other added substance"
            << QStringList{"Ammonium nitrate, with not more than 0.2% combustible substances, including any organic "
                           "substance calculated as carbon, to the exclusion of any other added substance"}
            << false;
        QTest::newRow("description inside a name, nested parentheses")
            << "Oxygen generator, chemical (including when contained in associated equipment, e.g., passenger service "
               "units (PSUs), portable breathing equipment (PBE), etc)"
            << QStringList{"Oxygen generator, chemical"} << true;
        QTest::newRow("description between an alternative and its qualifier")
            << "Printing ink, flammable or Printing ink related material (including printing ink thinning or reducing "
               "compound), flammable"
            << QStringList{"Printing ink, flammable", "Printing ink related material, flammable",
                           "Printing ink, flammable or Printing ink related material, flammable"}
            << true;
        QTest::newRow("(includes") << "Coating solution (includes surface treatments or coatings used for industrial or "
                                      "other purposes such as vehicle undercoating, drum or barrel lining)"
                                   << QStringList{"Coating solution"} << true;
        QTest::newRow("cross reference") << "Butane see also Petroleum gases, liquefied" << QStringList{"Butane"} << true;
        QTest::newRow("n.o.s. and the comma before or")
            << "Amines, solid, corrosive, n.o.s., or Polyamines, solid, corrosive n.o.s."
            << QStringList{"Amines, solid, corrosive, n.o.s.", "Polyamines, solid, corrosive n.o.s.",
                           "Amines, solid, corrosive, n.o.s., or Polyamines, solid, corrosive n.o.s."}
            << true;
        QTest::newRow("name beginning with a digit")
            << "2,4-Toluylenediamine, solid or 2,4-Toluenediamine, solid"
            << QStringList{"2,4-Toluylenediamine, solid", "2,4-Toluenediamine, solid",
                           "2,4-Toluylenediamine, solid or 2,4-Toluenediamine, solid"}
            << true;
        QTest::newRow("name in parentheses after or")
            << "Regulated medical waste, n.o.s. or Clinical waste, unspecified, n.o.s. or (BIO) Medical waste, n.o.s. or "
               "Biomedical waste, n.o.s., or Medical Waste n.o.s."
            << QStringList{"Regulated medical waste, n.o.s.", "Clinical waste, unspecified, n.o.s.",
                           "(BIO) Medical waste, n.o.s.", "Biomedical waste, n.o.s.", "Medical Waste n.o.s.",
                           "Regulated medical waste, n.o.s. or Clinical waste, unspecified, n.o.s. or (BIO) Medical "
                           "waste, n.o.s. or Biomedical waste, n.o.s., or Medical Waste n.o.s."}
            << true;
        // "or" inside one name.
        QTest::newRow("or between adjectives") << "Aluminum dross, wet or hot" << QStringList{"Aluminum dross, wet or hot"}
                                               << false;
        QTest::newRow("or in a condition") << "Acetyl peroxide, solid, or with more than 25 percent in solution"
                                           << QStringList{"Acetyl peroxide, solid, or with more than 25 percent in solution"}
                                           << false;
        QTest::newRow("or in parentheses") << "Radioactive material, surface contaminated objects (SCO-I or SCO-II) non "
                                              "fissile or fissile-excepted"
                                           << QStringList{"Radioactive material, surface contaminated objects (SCO-I or "
                                                          "SCO-II) non fissile or fissile-excepted"}
                                           << false;
        QTest::newRow("packing groups") << "Aerosols, corrosive, Packing Group II or III, (each not exceeding 1 L capacity)"
                                        << QStringList{"Aerosols, corrosive, Packing Group II or III, (each not "
                                                       "exceeding 1 L capacity)"}
                                        << false;
        QTest::newRow("lower-case second name") << "4-Methylmorpholine or n-methylmorpholine"
                                                << QStringList{"4-Methylmorpholine or n-methylmorpholine"} << false;
        QTest::newRow("plain name") << "Acetone" << QStringList{"Acetone"} << false;
        QTest::newRow("a trailing comma of the table stays") << "Lighters , non-pressurized, containing flammable liquid,"
                                                             << QStringList{"Lighters , non-pressurized, containing "
                                                                            "flammable liquid,"}
                                                             << false;
        QTest::newRow("empty") << "" << QStringList{} << false;
    }
    void proposals()
    {
        QFETCH(QString, tableText);
        QFETCH(QStringList, expected);
        QFETCH(bool, choice);
        QCOMPARE(psnProposals(tableText), expected);
        QCOMPARE(psnChoiceNeeded(tableText), choice);
    }

    void refusal_data()
    {
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("refused");   // a part of the warning; empty: accepted
        const QString dryIce = QStringLiteral("Carbon dioxide, solid or Dry ice");
        const QString ink = QStringLiteral("Printing ink, flammable or Printing ink related material (including "
                                           "printing ink thinning or reducing compound), flammable");
        QTest::newRow("proposal") << dryIce << "Dry ice" << "" << false << "";
        QTest::newRow("proposal in another case") << dryIce << "dry ICE" << "" << false << "";
        QTest::newRow("words without the comma") << dryIce << "Carbon dioxide solid" << "" << false << "";
        QTest::newRow("proposal joined across the description") << ink << "Printing ink related material, flammable"
                                                                << "" << false << "";
        QTest::newRow("words of the description") << ink << "printing ink thinning" << "" << false << "";
        QTest::newRow("blank") << dryIce << "   " << "" << false << "is blank";
        QTest::newRow("not in the text") << dryIce << "Frozen carbon dioxide" << "" << false
                                         << "\"Frozen carbon dioxide\" is not in the table text";
        QTest::newRow("words out of order") << dryIce << "ice Dry" << "" << false << "is not in the table text";
        QTest::newRow("part of a word") << dryIce << "Dry i" << "" << false << "is not in the table text";
        const QString longText = QStringLiteral("Dry ice ").repeated(93) + QStringLiteral("Dry ice");   // 751
        QTest::newRow("over the column") << longText << longText << "" << false << "1 characters too long";
        const QString fits = QStringLiteral("Dry ice ").repeated(92) + QStringLiteral("Dry");   // 739
        QTest::newRow("fits alone") << fits << fits << "01234567890" << false << "";
        QTest::newRow("over with the description appended")
            << fits << fits << "01234567890" << true << "2 characters too long: the line holds 750 characters with the "
                                                      "description the settings append";
    }
    void refusal()
    {
        QFETCH(QString, tableText);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, append);
        QFETCH(QString, refused);
        const std::optional<Message> refusal = psnRefusal(tableText, name, description, append);
        if (refused.isEmpty()) {
            QVERIFY2(!refusal, refusal ? qPrintable(refusal->text) : "");
            return;
        }
        QVERIFY(refusal);
        QVERIFY2(refusal->text.contains(refused), qPrintable(refusal->text));
        QCOMPARE(refusal->kind, MessageKind::Warning);
        QCOMPARE(refusal->caption, kPsnChoiceCaption);
    }

    void refusalNamesTheProposals()
    {
        const std::optional<Message> refusal =
            psnRefusal(QStringLiteral("Carbon dioxide, solid or Dry ice"), QStringLiteral("Solid CO2"), {}, false);
        QVERIFY(refusal);
        QVERIFY2(refusal->text.contains(QStringLiteral("(\"Carbon dioxide, solid\", \"Dry ice\", ")),
                 qPrintable(refusal->text));
    }

    void tableTextBesideTheLine_data()
    {
        QTest::addColumn<QString>("linePsn");
        QTest::addColumn<QString>("shown");
        const QString table = QStringLiteral("Carbon dioxide, solid or Dry ice");
        QTest::newRow("chosen name") << "Dry ice" << table;
        QTest::newRow("chosen name and description") << "Dry ice\r\npellets" << table;
        QTest::newRow("the table text") << table << "";
        QTest::newRow("the table text and description") << table + "\r\npellets" << "";
    }
    void tableTextBesideTheLine()
    {
        QFETCH(QString, linePsn);
        QFETCH(QString, shown);
        QCOMPARE(tableTextBeside(QStringLiteral("Carbon dioxide, solid or Dry ice "), linePsn), shown);
        QCOMPARE(tableTextBeside(QString(), linePsn), QString());
    }

    // Dry ice is printed under either of its names.
    void dryIceOnTheShippedData()
    {
        const QString table =
            m_shipped->db()
                .scalar(QStringLiteral("SELECT PSN FROM IATADG WHERE UN_Number = '1845'"))
                .toString();
        const int id = m_shipped->db().scalar(QStringLiteral("SELECT ID FROM IATADG WHERE UN_Number = '1845'")).toInt();
        QCOMPARE(tableTextOf(m_shipped->db(), id), QStringLiteral("Carbon dioxide, solid or Dry ice"));
        QCOMPARE(tableTextOf(m_shipped->db(), -1), QString());
        QVERIFY(psnChoiceNeeded(table));
        const QStringList proposals = psnProposals(table);
        QVERIFY(proposals.contains(QStringLiteral("Dry ice")));
        QVERIFY(proposals.contains(QStringLiteral("Carbon dioxide, solid")));
        QVERIFY(!psnRefusal(table, QStringLiteral("Dry ice"), {}, false));
        QVERIFY(!psnRefusal(table, QStringLiteral("Carbon dioxide, solid"), {}, false));
    }

    // Over the whole air list: every name offered is accepted, none is blank
    // or ends in a separating comma, and a text with neither "or" nor
    // descriptive words is printed as it stands.
    void everyEntryOfTheShippedData()
    {
        static const QRegularExpression mayOffer(QStringLiteral(" or |includ|e\\.g\\.| see "));
        QSqlQuery query = m_shipped->db().exec(QStringLiteral("SELECT DISTINCT PSN FROM IATADG"));
        int texts = 0;
        int choices = 0;
        while (query.next()) {
            const QString table = query.value(0).toString();
            ++texts;
            const QStringList proposals = psnProposals(table);
            QVERIFY2(!proposals.isEmpty(), qPrintable(table));
            for (const QString& name : proposals) {
                QVERIFY2(!name.isEmpty() && name == name.trimmed() && !name.endsWith(QLatin1String(", or")),
                         qPrintable(table));
                const std::optional<Message> refusal = psnRefusal(table, name, {}, false);
                QVERIFY2(!refusal, qPrintable(table + QStringLiteral(": ") + (refusal ? refusal->text : QString())));
            }
            if (!table.contains(mayOffer))
                QVERIFY2(!psnChoiceNeeded(table), qPrintable(table));
            choices += psnChoiceNeeded(table) ? 1 : 0;
        }
        QVERIFY(texts > 2000);
        QVERIFY2(choices > 200 && choices < 400, qPrintable(QString::number(choices)));
    }
};

VANTREL_TEST(TestPsnChoice)
#include "tst_psn_choice.moc"
