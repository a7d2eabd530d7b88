// The proper shipping name a line of any mode prints, chosen from its table
// text: the names a text offers, the names a shipper may give, and, on the
// shipped reference data, that every entry offers names it accepts.

#include "core/declaration/psn_choice.h"
#include "reference_fixture.h"
#include "test_registry.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::declaration;

// Test object for the proper-shipping-name choice; it holds the shipped reference data, which only
// the whole-table check reads.
class TestPsnChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShippedReference> m_shipped;

private Q_SLOTS:
    // Runs once before the first test slot, so the shipped reference database is opened once for
    // the class and not once for each data row.
    void initTestCase() { m_shipped = std::make_unique<test::ShippedReference>(); }

    // Texts of the shipped table.
    void proposals_data()
    {
        // tableText is the text as the table stores it, expected is what psnProposals must return
        // in exactly this order, and choice is what psnChoiceNeeded must answer. In these rows
        // choice is true exactly when the list is not the table text alone.
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("choice");

        // Two alternatives give each alternative in turn and then the whole text as the last
        // proposal. QCOMPARE on a QStringList compares element by element, so the order is part of
        // what is tested.
        QTest::newRow("two names") << "Carbon dioxide, solid or Dry ice"
                                   << QStringList{"Carbon dioxide, solid", "Dry ice", "Carbon dioxide, solid or Dry ice"}
                                   << true;
        // A parenthesised description is dropped. Only one proposal remains, yet a choice is still
        // needed because the name to print differs from the table text.
        QTest::newRow("description in parentheses")
            << "Paint (including paint, lacquer, enamel, stain, shellac solutions, varnish, polish, liquid filler and "
               "liquid lacquer base)"
            << QStringList{"Paint"} << true;
        QTest::newRow("one of two names") << "Isopropanol or Isopropyl alcohol"
                                          << QStringList{"Isopropanol", "Isopropyl alcohol", "Isopropanol or Isopropyl alcohol"}
                                          << true;
        // The word "includes" starts a description even without parentheses, and everything after
        // it is dropped.
        QTest::newRow("includes") << "Gasoline includes gasoline mixed with ethyl alcohol, with not more than 10% alcohol"
                                  << QStringList{"Gasoline"} << true;
        // "including" without a comma before it starts a description; compare the next row.
        QTest::newRow("including without parentheses")
            << "Lithium ion batteries including lithium ion polymer batteries" << QStringList{"Lithium ion batteries"}
            << true;
        // After a comma, "including" belongs to the name, so the whole text is the only proposal
        // and no choice is needed.
        QTest::newRow("including after a comma is part of the name")
            << "Ammonium nitrate, with not more than 0.2% combustible substances, including any organic substance "
               "calculated as carbon, to the exclusion of any other added substance"
            << QStringList{"Ammonium nitrate, with not more than 0.2% combustible substances, including any organic "
                           "substance calculated as carbon, to the exclusion of any other added substance"}
            << false;
        // The description's inner parentheses, "(PSUs)" and "(PBE)", do not end it early: the
        // whole group up to its matching close is removed.
        QTest::newRow("description inside a name, nested parentheses")
            << "Oxygen generator, chemical (including when contained in associated equipment, e.g., passenger service "
               "units (PSUs), portable breathing equipment (PBE), etc)"
            << QStringList{"Oxygen generator, chemical"} << true;
        // The description sits between the second alternative and the qualifier ", flammable".
        // Once it is removed, the qualifier joins that second alternative only. The first
        // alternative keeps its own qualifier, and the whole-text proposal is rebuilt without the
        // description.
        QTest::newRow("description between an alternative and its qualifier")
            << "Printing ink, flammable or Printing ink related material (including printing ink thinning or reducing "
               "compound), flammable"
            << QStringList{"Printing ink, flammable", "Printing ink related material, flammable",
                           "Printing ink, flammable or Printing ink related material, flammable"}
            << true;
        // The same as "includes", but opened by a parenthesis.
        QTest::newRow("(includes") << "Coating solution (includes surface treatments or coatings used for industrial or "
                                      "other purposes such as vehicle undercoating, drum or barrel lining)"
                                   << QStringList{"Coating solution"} << true;
        // "see also" and the reference after it, including ", liquefied", are cut from the name.
        QTest::newRow("cross reference") << "Butane see also Petroleum gases, liquefied" << QStringList{"Butane"} << true;
        // The comma before "or" is dropped from the first alternative, while its ", n.o.s." stays.
        // The whole-text proposal keeps ", or" as the table wrote it.
        QTest::newRow("n.o.s. and the comma before or")
            << "Amines, solid, corrosive, n.o.s., or Polyamines, solid, corrosive n.o.s."
            << QStringList{"Amines, solid, corrosive, n.o.s.", "Polyamines, solid, corrosive n.o.s.",
                           "Amines, solid, corrosive, n.o.s., or Polyamines, solid, corrosive n.o.s."}
            << true;
        // A second alternative that begins with a digit is still split off; compare the lower-case
        // second name further down.
        QTest::newRow("name beginning with a digit")
            << "2,4-Toluylenediamine, solid or 2,4-Toluenediamine, solid"
            << QStringList{"2,4-Toluylenediamine, solid", "2,4-Toluenediamine, solid",
                           "2,4-Toluylenediamine, solid or 2,4-Toluenediamine, solid"}
            << true;
        // Five alternatives. "(BIO)" opens an alternative and stays part of its name instead of
        // being taken as a description. The last split is after ", or", and that comma is dropped
        // just as in the n.o.s. row.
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
        // "or" followed by a condition after a comma does not start an alternative.
        QTest::newRow("or in a condition") << "Acetyl peroxide, solid, or with more than 25 percent in solution"
                                           << QStringList{"Acetyl peroxide, solid, or with more than 25 percent in solution"}
                                           << false;
        // "or" inside parentheses, and the lower-case "or fissile-excepted", both stay within one
        // name; the parentheses are not removed as a description either.
        QTest::newRow("or in parentheses") << "Radioactive material, surface contaminated objects (SCO-I or SCO-II) non "
                                              "fissile or fissile-excepted"
                                           << QStringList{"Radioactive material, surface contaminated objects (SCO-I or "
                                                          "SCO-II) non fissile or fissile-excepted"}
                                           << false;
        // "II or III" lists packing groups and is not split, even though "III" is upper-case.
        QTest::newRow("packing groups") << "Aerosols, corrosive, Packing Group II or III, (each not exceeding 1 L capacity)"
                                        << QStringList{"Aerosols, corrosive, Packing Group II or III, (each not "
                                                       "exceeding 1 L capacity)"}
                                        << false;
        // A second name starting with a lower-case letter is not taken as an alternative.
        QTest::newRow("lower-case second name") << "4-Methylmorpholine or n-methylmorpholine"
                                                << QStringList{"4-Methylmorpholine or n-methylmorpholine"} << false;
        QTest::newRow("plain name") << "Acetone" << QStringList{"Acetone"} << false;
        // Without a choice the text is returned verbatim: the space before the first comma and the
        // trailing comma are kept, not tidied.
        QTest::newRow("a trailing comma of the table stays") << "Lighters , non-pressurized, containing flammable liquid,"
                                                             << QStringList{"Lighters , non-pressurized, containing "
                                                                            "flammable liquid,"}
                                                             << false;
        // Empty text yields no proposals at all and needs no choice. The whole-table check below
        // requires every shipped text to yield at least one.
        QTest::newRow("empty") << "" << QStringList{} << false;
    }
    // Both functions are checked against the same row, so their answers must agree for every text.
    void proposals()
    {
        QFETCH(QString, tableText);
        QFETCH(QStringList, expected);
        QFETCH(bool, choice);
        QCOMPARE(psnProposals(tableText), expected);
        QCOMPARE(psnChoiceNeeded(tableText), choice);
    }

    // Rows for psnRefusal, which is given the table text, the name typed, and a 750-character
    // column that also stores "besides" further characters.
    void refusal_data()
    {
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("besides");       // characters the column holds besides the name
        QTest::addColumn<QString>("refused");   // a part of the warning; empty: accepted
        const QString dryIce = QStringLiteral("Carbon dioxide, solid or Dry ice");
        const QString ink = QStringLiteral("Printing ink, flammable or Printing ink related material (including "
                                           "printing ink thinning or reducing compound), flammable");
        // The accepted rows show the name need not be a proposal word for word. Case is ignored, a
        // missing comma is tolerated, a joined proposal is accepted, and so are words taken from
        // the description.
        QTest::newRow("proposal") << dryIce << "Dry ice" << 0 << "";
        QTest::newRow("proposal in another case") << dryIce << "dry ICE" << 0 << "";
        QTest::newRow("words without the comma") << dryIce << "Carbon dioxide solid" << 0 << "";
        QTest::newRow("proposal joined across the description") << ink << "Printing ink related material, flammable"
                                                                << 0 << "";
        QTest::newRow("words of the description") << ink << "printing ink thinning" << 0 << "";
        // A name of only spaces is refused as blank, not as absent from the text.
        QTest::newRow("blank") << dryIce << "   " << 0 << "is blank";
        QTest::newRow("not in the text") << dryIce << "Frozen carbon dioxide" << 0
                                         << "\"Frozen carbon dioxide\" is not in the table text";
        // The words must appear in the text's order ("ice Dry") and as whole words ("Dry i").
        QTest::newRow("words out of order") << dryIce << "ice Dry" << 0 << "is not in the table text";
        QTest::newRow("part of a word") << dryIce << "Dry i" << 0 << "is not in the table text";
        // "Dry ice " is 8 characters: 93 repeats are 744, and "Dry ice" adds 7, making 751, one
        // more than the 750 the column holds.
        const QString longText = QStringLiteral("Dry ice ").repeated(93) + QStringLiteral("Dry ice");   // 751
        QTest::newRow("over the column") << longText << longText << 0 << "1 characters too long";
        // 92 repeats are 736, and "Dry" adds 3, making 739. With 11 characters beside it, that is
        // exactly 750 and fits. With 13 it is 752, so the refusal reports 2 too many and names the
        // column's 750 and its label.
        const QString fits = QStringLiteral("Dry ice ").repeated(92) + QStringLiteral("Dry");   // 739
        QTest::newRow("fits alone") << fits << fits << 0 << "";
        QTest::newRow("fits with what is stored beside it") << fits << fits << 11 << "";
        QTest::newRow("over with what is stored beside it")
            << fits << fits << 13 << "2 characters too long: the line holds 750 characters with the rest of the line";
    }
    void refusal()
    {
        QFETCH(QString, tableText);
        QFETCH(QString, name);
        QFETCH(int, besides);
        QFETCH(QString, refused);
        // The third field of PsnColumn is the wording the refusal uses for what is stored beside
        // the name.
        const std::optional<Message> refusal =
            psnRefusal(tableText, name, PsnColumn{750, besides, QStringLiteral("the rest of the line")});
        // An empty expected part means the name must be accepted; any refusal text is printed as
        // the failure message.
        if (refused.isEmpty()) {
            QVERIFY2(!refusal, refusal ? qPrintable(refusal->text) : "");
            return;
        }
        QVERIFY(refusal);
        // Only a fragment of the text is compared, but the kind and caption are checked in full.
        QVERIFY2(refusal->text.contains(refused), qPrintable(refusal->text));
        QCOMPARE(refusal->kind, MessageKind::Warning);
        QCOMPARE(refusal->caption, kPsnChoiceCaption);
    }

    // Called without a column argument. The refusal lists the proposals quoted and separated by ",
    // " in psnProposals order, so the first two are followed by the third.
    void refusalNamesTheProposals()
    {
        const std::optional<Message> refusal =
            psnRefusal(QStringLiteral("Carbon dioxide, solid or Dry ice"), QStringLiteral("Solid CO2"));
        QVERIFY(refusal);
        QVERIFY2(refusal->text.contains(QStringLiteral("(\"Carbon dioxide, solid\", \"Dry ice\", ")),
                 qPrintable(refusal->text));
    }

    // tableTextBeside gives the table text to show beside the line when the line's name differs
    // from it, and gives empty when the line prints the table text itself.
    void tableTextBesideTheLine_data()
    {
        QTest::addColumn<QString>("linePsn");
        QTest::addColumn<QString>("shown");
        const QString table = QStringLiteral("Carbon dioxide, solid or Dry ice");
        QTest::newRow("chosen name") << "Dry ice" << table;
        // What follows "\r\n" is the line's description and is ignored when comparing names.
        QTest::newRow("chosen name and description") << "Dry ice\r\npellets" << table;
        QTest::newRow("the table text") << table << "";
        QTest::newRow("the table text and description") << table + "\r\npellets" << "";
    }
    void tableTextBesideTheLine()
    {
        QFETCH(QString, linePsn);
        QFETCH(QString, shown);
        // The table text is passed with a trailing space, yet the expected result has none, so the
        // text is trimmed both for comparing and for showing. A null table text always gives an
        // empty result.
        QCOMPARE(tableTextBeside(QStringLiteral("Carbon dioxide, solid or Dry ice "), linePsn), shown);
        QCOMPARE(tableTextBeside(QString(), linePsn), QString());
    }

    // The name the command line's --psn gives, or the refusal naming the choice.
    void nameToPrint_data()
    {
        QTest::addColumn<QString>("tableText");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("name");      // empty: refused
        QTest::addColumn<QString>("refused");   // a part of the refusal
        const QString gasoline =
            QStringLiteral("Gasoline includes gasoline mixed with ethyl alcohol, with not more than 10% alcohol");
        const QString alcohol = QStringLiteral("Isopropanol or Isopropyl alcohol");
        // With no choice to make and nothing given, the table text itself is printed.
        QTest::newRow("no choice, none given") << "Acetone" << "" << "Acetone" << "";
        // A given name that differs only in case is answered with the table's spelling, not the
        // given one.
        QTest::newRow("no choice, the table text given") << "Acetone" << "ACETONE" << "Acetone" << "";
        // When the text offers no choice, any name other than the text is refused.
        QTest::newRow("no choice, another name given")
            << "Acetone" << "Propanone" << "" << "offers no other name to print than itself";
        // Gasoline needs a choice, but a given proposal settles it.
        QTest::newRow("description left out") << gasoline << "Gasoline" << "Gasoline" << "";
        // A blank given name where a choice is needed is refused, and the refusal lists every
        // proposal in order.
        QTest::newRow("choice needed, none given")
            << alcohol << "  " << ""
            << "The table text \"Isopropanol or Isopropyl alcohol\" offers \"Isopropanol\", \"Isopropyl alcohol\", "
               "\"Isopropanol or Isopropyl alcohol\"; choose the name to print.";
        // The given name is trimmed before it is matched and returned.
        QTest::newRow("one of two") << alcohol << " Isopropyl alcohol " << "Isopropyl alcohol" << "";
        QTest::newRow("a name not in the text") << alcohol << "Rubbing alcohol" << ""
                                                << "\"Rubbing alcohol\" is not in the table text";
    }
    void nameToPrint()
    {
        QFETCH(QString, tableText);
        QFETCH(QString, given);
        QFETCH(QString, name);
        QFETCH(QString, refused);
        const PsnAnswer answer = psnToPrint(tableText, given);
        QCOMPARE(answer.name, name);
        // Exactly one of the name and the refusal is set.
        QCOMPARE(answer.refusal.has_value(), name.isEmpty());
        if (answer.refusal)
            QVERIFY2(answer.refusal->contains(refused), qPrintable(*answer.refusal));
    }

    // Rows for technicalNameAsked. The flag alone suffices, and otherwise "n.o.s." in the name
    // counts in any case and with or without its final period.
    void technicalNameAskedForNosEntries_data()
    {
        QTest::addColumn<bool>("nos");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asked");
        QTest::newRow("marked") << true << "Pesticides" << true;
        QTest::newRow("n.o.s. in the name") << false << "Petroleum distillates, n.o.s." << true;
        QTest::newRow("without its period, any case") << false << "Organotin compounds, liquid, N.O.S" << true;
        QTest::newRow("a named substance") << false << "Acetone" << false;
    }
    void technicalNameAskedForNosEntries()
    {
        QFETCH(bool, nos);
        QFETCH(QString, name);
        QFETCH(bool, asked);
        QCOMPARE(technicalNameAsked(nos, name), asked);
    }

    // Over the whole shipped table (every mode's entries): every name offered
    // is accepted, none is blank or ends in a separating comma, and a text
    // with neither "or" nor descriptive words is printed as it stands.
    void everyEntryOfTheShippedData()
    {
        // Texts without any of these markers must not need a choice. The check runs one way only:
        // a text that has a marker may still need none.
        static const QRegularExpression mayOffer(QStringLiteral(" or |includ|e\\.g\\.| see "));
        // DISTINCT collapses texts repeated across modes, so each text is checked and counted
        // once.
        QSqlQuery query = m_shipped->db().exec(QStringLiteral("SELECT DISTINCT PSN FROM DGRegs"));
        int texts = 0;
        int choices = 0;
        while (query.next()) {
            const QString table = query.value(0).toString();
            ++texts;
            const QStringList proposals = psnProposals(table);
            QVERIFY2(!proposals.isEmpty(), qPrintable(table));
            for (const QString& name : proposals) {
                // A proposal must not be empty, must have no surrounding spaces, and must not keep
                // the ", or" from which it was split.
                QVERIFY2(!name.isEmpty() && name == name.trimmed() && !name.endsWith(QLatin1String(", or")),
                         qPrintable(table));
                // Each proposal must pass psnRefusal with the default column; the refusal text is
                // appended to the failure output.
                const std::optional<Message> refusal = psnRefusal(table, name);
                QVERIFY2(!refusal, qPrintable(table + QStringLiteral(": ") + (refusal ? refusal->text : QString())));
            }
            if (!table.contains(mayOffer))
                QVERIFY2(!psnChoiceNeeded(table), qPrintable(table));
            choices += psnChoiceNeeded(table) ? 1 : 0;
        }
        // The counts make sure the query read the whole table and that splitting stays within the
        // expected range: more than 2000 texts and between 200 and 400 choices.
        QVERIFY(texts > 2000);
        QVERIFY2(choices > 200 && choices < 400, qPrintable(QString::number(choices)));
    }
};

VANTREL_TEST(TestPsnChoice)
#include "tst_psn_choice.moc"
