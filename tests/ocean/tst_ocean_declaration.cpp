// The ocean declaration record: numbering and stamping, the register
// write-back, lines from the ocean list with their questions, empty rows,
// the typed fields of a line, clone and delete (each in one transaction).

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/record_set.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "ocean_declaration_fixture.h"
#include "astral_text.h"
#include "postgres_fixture.h"
#include "test_registry.h"

#include <QSqlQuery>
#include <QTest>

using namespace vantrel;
using namespace vantrel::ocean;
using vantrel::test::OceanDeclarationFixture;

namespace {

// more is taken by value, so the caller's extra fields are kept. UN_Number, PSN and DGClass are
// then set last and overwrite any same keys in it. For example, line("UN1090") gives PSN "Goods of
// UN1090" and class 3.
QVariantMap line(const QString& un, QVariantMap more = {})
{
    more.insert(QStringLiteral("UN_Number"), un);
    more.insert(QStringLiteral("PSN"), QStringLiteral("Goods of ") + un);
    more.insert(QStringLiteral("DGClass"), QStringLiteral("3"));
    return more;
}

// Answers that fail the test when a question is asked that should not be.
OceanLineQuestions noQuestions()
{
    // Each callback fails the running test if it is called. It still returns a value so that its
    // lambda fits the callback's type. marinePollutant and marinePollutantAnswer are left unset
    // here.
    OceanLineQuestions q;
    q.sp76Authorization = [] { QTest::qFail("special provision 76 asked", __FILE__, __LINE__); return std::optional<QString>(); };
    q.technicalName = [] { QTest::qFail("technical name asked", __FILE__, __LINE__); return std::optional<QString>(); };
    q.flashPoint = [](const QString&, const QString&) {
        QTest::qFail("flash point asked", __FILE__, __LINE__);
        return std::optional<QString>(QStringLiteral("0"));
    };
    q.pollutantComponent = [] { QTest::qFail("component asked", __FILE__, __LINE__); return std::optional<QString>(); };
    return q;
}

// No question but the flash point of a class 3 entry, answered -20.
OceanLineQuestions flashPointOnly()
{
    // Starts from noQuestions, so any other question still fails the test. Only the flash point
    // callback is replaced, and it answers -20 to whatever question it is given.
    OceanLineQuestions q = noQuestions();
    q.flashPoint = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("-20")); };
    return q;
}

// With no group, the first row found for the UN number is returned. With a group, the first row of
// that packing group is returned. When nothing matches, a default entry comes back, which is why
// callers check that its id is above 0.
OceanDgEntry entry(data::Connection& reference, const QString& un, const QString& group = {})
{
    // The UN number is passed without the "UN" prefix, for example "1092"; the stored line later
    // shows "UN1092".
    const QList<OceanDgEntry> rows = OceanEntriesWithUnNumber(reference, un);
    for (const OceanDgEntry& row : rows)
        if (group.isEmpty() || row.packingGroup == group)
            return row;
    return {};
}

using test::astralText;

} // namespace

class TestOceanDeclaration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The header gets its id only when the first line is stored: 0 before, above 0 after. addLine
    // returns each line's sort order, 1 and then 2. A second NewDeclaration takes the next id and
    // restarts the sort order at 1.
    void newDeclarationIsNumberedByItsFirstLine()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        QCOMPARE(d.id(), 0);
        QCOMPARE(f.addLine(line(QStringLiteral("UN1090"))), 1);
        const int first = d.id();
        QVERIFY(first > 0);
        // count returns the query's first value as a number, so these two checks read UpdatedBy as
        // 1 on both the header and the line.
        QCOMPARE(f.count(QStringLiteral("SELECT UpdatedBy FROM ShipDecIMO WHERE ID = ?"), {first}), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT UpdatedBy FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ?"), {first}), 1);
        QVERIFY(!d.lines().isNull(QStringLiteral("UpdatedOn")));
        // A line added without IsLtdQty is stored with 0.
        QCOMPARE(d.lines().value(QStringLiteral("IsLtdQty")).toInt(), 0);
        QCOMPARE(f.addLine(line(QStringLiteral("UN1993"))), 2);
        d.NewDeclaration();
        f.addLine(line(QStringLiteral("UN1263")));
        // The next declaration's id is exactly one above the first, and its first line starts
        // again at SortOrder 1.
        QCOMPARE(d.id(), first + 1);
        QCOMPARE(d.lines().value(QStringLiteral("SortOrder")).toInt(), 1);
    }

    // Lines opened on DetailID 0 with no declaration behind them. append() must throw RuleError
    // and store no row.
    void lineWithoutDeclarationIsRefused()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.lines().open(QVariantMap{{QStringLiteral("DetailID"), 0}});
        QVERIFY_THROWS_EXCEPTION(RuleError, d.lines().append());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 0);
    }

    // The shipper's text block starts with the company name and a CRLF. Once the party is
    // unlocked, an edited city is saved back into the Entity row in the customer data, and the
    // block is rebuilt with it.
    void headerSaveWritesAnUnlockedPartyBack()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        // Copies the shipper and its contact from the register into the header fields.
        d.CopyPartyFromRegister(Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.Save();
        QVERIFY(d.header().value(QStringLiteral("Shipper")).toString().startsWith(QStringLiteral("Northern Chemicals\r\n")));
        // Only after this unlock does the next Save write the edited city back to the register.
        d.SetPartyUnlocked(Party::Shipper, true);
        d.header().edit();
        d.header().setValue(QStringLiteral("ShipperCity"), QStringLiteral("Laval"));
        d.Save();
        // The register itself now holds the city typed on the declaration.
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT City FROM Entity WHERE ID = ?"), {f.shipperID()}).toString(),
                 QStringLiteral("Laval"));
        QVERIFY(d.header().value(QStringLiteral("Shipper")).toString().contains(QStringLiteral("Laval")));
    }

    // Adding UN1092 from the reference data asks nothing here; any question would fail the test
    // through noQuestions. The line takes its texts, class, subsidiary risk and packing group from
    // the entry.
    void lineTakesOverWhatTheEntryGives()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        const OceanDgEntry acrolein = entry(f.reference(), QStringLiteral("1092"));
        QVERIFY(acrolein.id > 0);
        // The new declaration is stored before the line, so the result carries sort order 1 and no
        // refusal.
        const OceanAddResult added = AddOceanLineFromDG(d, acrolein, noQuestions());
        QVERIFY(!added.refusal);
        QCOMPARE(added.sortOrder, 1);
        QVERIFY(d.id() > 0);   // the new declaration was stored first
        const data::RecordSet& l = d.lines();
        QCOMPARE(l.value(QStringLiteral("UN_Number")).toString().trimmed(), QStringLiteral("UN1092"));
        QCOMPARE(l.value(QStringLiteral("PSN")).toString(), QStringLiteral("Acrolein, stabilized"));
        QCOMPARE(l.value(QStringLiteral("DGClass")).toString(), QStringLiteral("6.1"));
        QCOMPARE(l.value(QStringLiteral("Subrisk")).toString(), QStringLiteral("3"));
        // ClassSubrisk joins the class and the subsidiary risk in parentheses: "6.1" and "3" give
        // "6.1 (3)".
        QCOMPARE(l.value(QStringLiteral("ClassSubrisk")).toString().trimmed(), QStringLiteral("6.1 (3)"));
        QCOMPARE(l.value(QStringLiteral("PackingGroup")).toString(), QStringLiteral("I"));
        // The 49 CFR vessel stowage columns; the public data has no EmS,
        // segregation group or limited quantity: they stay empty.
        QCOMPARE(l.value(QStringLiteral("Stowage")).toString(), QStringLiteral("D"));
        QCOMPARE(l.value(QStringLiteral("Segregation")).toString(), QStringLiteral("25, 40"));
        QVERIFY(l.isNull(QStringLiteral("EmS")));
        QVERIFY(l.isNull(QStringLiteral("LtdQtyType")));
        QVERIFY(l.isNull(QStringLiteral("SegregationClasses")));
        // The line records the entry's segregation id, the one used by the checks.
        QCOMPARE(l.value(QStringLiteral("IMO_SegregationID")).toInt(), acrolein.segregationID);
        QCOMPARE(l.value(QStringLiteral("MarPol")).toString().trimmed(), QStringLiteral("N"));
        // The data does not know: the shipper's answer is still to come.
        QVERIFY(l.isNull(QStringLiteral("IsMarPol")));
        QCOMPARE(l.value(QStringLiteral("IsLtdQty")).toInt(), 0);
        // Both answers are left null for the shipper to give later; only IsLtdQty gets a 0.
        QVERIFY(l.isNull(QStringLiteral("CorrosiveType")));
    }

    // The flash point is asked where the manual marks the entry, and where the
    // data carries no mark at all (the public tables) for an entry of class 3.
    void flashPointAskedForClass3_data()
    {
        // un is passed without the "UN" prefix, and asked is what entry() must report in class3.
        QTest::addColumn<QString>("un");
        QTest::addColumn<QVariant>("mark");   // IMO_PackingGroup.Class3
        QTest::addColumn<bool>("asked");
        // A null mark and a blank " " mark both fall back to the class, so class 3 asks and class
        // 6.1 does not. An explicit mark of 0 or 1 overrides the class.
        QTest::newRow("class 3 without a mark") << "1090" << QVariant() << true;
        QTest::newRow("class 3, blank mark") << "1090" << QVariant(QStringLiteral(" ")) << true;
        QTest::newRow("class 3 marked 0 by the manual") << "1090" << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("class 6.1 without a mark") << "1092" << QVariant() << false;
        QTest::newRow("class 6.1 marked 1 by the manual") << "1092" << QVariant(QStringLiteral("1")) << true;
    }
    // The mark is written to the entry's IMO_PackingGroup row and the entry is read again. class3
    // must then match asked, and the flash point is asked once or never.
    void flashPointAskedForClass3()
    {
        QFETCH(QString, un);
        QFETCH(QVariant, mark);
        QFETCH(bool, asked);
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        // segregationID is the IMO_PackingGroup row's id, and the UPDATE below uses it as that
        // row's key.
        const int group = entry(f.reference(), un).segregationID;
        f.reference().exec(QStringLiteral("UPDATE IMO_PackingGroup SET Class3 = ? WHERE ID = ?"), {mark, group});
        const OceanDgEntry chosen = entry(f.reference(), un);
        QCOMPARE(chosen.class3, asked);

        OceanLineQuestions q = noQuestions();
        int questions = 0;
        // Counts every flash point question. It answers -20 only to the question built for this UN
        // number, so a question about another number gets no answer.
        q.flashPoint = [&](const QString& question, const QString&) {
            ++questions;
            return question == FlashPointQuestion(QStringLiteral("UN") + un) ? std::optional<QString>(QStringLiteral("-20"))
                                                                             : std::optional<QString>();
        };
        const OceanAddResult added = AddOceanLineFromDG(d, chosen, q);
        QVERIFY(!added.refusal);
        QCOMPARE(questions, asked ? 1 : 0);
        // An asked question stores the answer -20; otherwise FlashPoint stays null.
        if (asked)
            QCOMPARE(d.lines().value(QStringLiteral("FlashPoint")).toString(), QStringLiteral("-20"));
        else
            QVERIFY(d.lines().isNull(QStringLiteral("FlashPoint")));
    }

    // Walks the entry questions in the order the code asks them: special provision 76, then the
    // technical name of an n.o.s. entry, then the flash point, then the potential marine pollutant
    // and its component. A refusal or cancel at the first two stages stores no line.
    void entryQuestions()
    {
        // Licensed data would mark these: the flash point to give, a potential
        // pollutant, an n.o.s. entry, special provision 76.
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        OceanDgEntry acetone = entry(f.reference(), QStringLiteral("1090"));
        // Marks acetone with a flash point to give (Class3 '1'), MarpolIdentifier 'P' and EmS F-E.
        f.reference().exec(QStringLiteral("UPDATE IMO_PackingGroup SET Class3 = '1', MarpolIdentifier = 'P', EmS = 'F-E' "
                                          "WHERE ID = ?"), {acetone.segregationID});
        // The reference rows are changed and the entry is read again, so the added line sees NOS,
        // special provision 76 and the new marks.
        f.reference().exec(QStringLiteral("UPDATE DGRegs SET NOS = 1 WHERE ID = ?"), {acetone.id});
        f.reference().exec(QStringLiteral("INSERT INTO DGRegSpecialProvisions (DGRegID, TransportModeID, PackingGroup, "
                                          "SP_Identifier, Source) VALUES (?, 2, '', '76', 'IMDG')"), {acetone.id});
        acetone = entry(f.reference(), QStringLiteral("1090"));

        OceanLineQuestions q;
        int authorizationAsked = 0;
        // The line is refused, and no other callback is reached: technicalName and the rest are
        // still unset at this point.
        q.sp76Authorization = [&] { ++authorizationAsked; return std::optional<QString>(); };   // Cancel
        QVERIFY(AddOceanLineFromDG(d, acetone, q).refusal);
        QCOMPARE(authorizationAsked, 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 0);

        // The authorization is now answered, but a blank technical name refuses the line with
        // OceanTechnicalNameRequired. Still no row is stored.
        q.sp76Authorization = [] { return std::optional<QString>(QStringLiteral(" CA 2026/17 ")); };
        q.technicalName = [] { return std::optional<QString>(QStringLiteral("  ")); };
        const OceanAddResult blank = AddOceanLineFromDG(d, acetone, q);
        QCOMPARE(blank.refusal.value_or(QString()), OceanTechnicalNameRequired(acetone));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 0);

        q.technicalName = [] { return std::optional<QString>(QStringLiteral("ACETONE")); };
        // The four answers given in turn: "" and "abc" are not numbers, a null QString means
        // Cancel, and " -18 " is accepted.
        QStringList flashAnswers{QStringLiteral(""), QStringLiteral("abc"), QString(), QStringLiteral(" -18 ")};
        QStringList refusals;
        // Records the refusal each call passes in. Any other question gets -18.
        q.flashPoint = [&](const QString& question, const QString& refusal) -> std::optional<QString> {
            refusals << refusal;
            if (question != FlashPointQuestion(QStringLiteral("UN1090")))
                return QStringLiteral("-18");
            const QString answer = flashAnswers.takeFirst();
            return answer.isNull() ? std::nullopt : std::optional<QString>(answer);   // null: Cancel
        };
        q.marinePollutant = [](const QString& question) { return question == QStringLiteral("Is UN1090 a marine pollutant?"); };
        q.pollutantComponent = [] { return std::optional<QString>(QStringLiteral("TOLUENE")); };
        const OceanAddResult added = AddOceanLineFromDG(d, acetone, q);
        QVERIFY(!added.refusal);
        // The question is asked four times. The first call carries no refusal. The refusal then
        // quotes the last answer that was not a number: "", then "abc". The cancel is not a number
        // either, so the fourth call quotes 'abc' again. A cancel re-asks the question instead of
        // refusing the line.
        QCOMPARE(refusals, (QStringList{QString(), QStringLiteral("'' is not a valid number.  Please reenter the flash point"),
                                        QStringLiteral("'abc' is not a valid number.  Please reenter the flash point"),
                                        QStringLiteral("'abc' is not a valid number.  Please reenter the flash point")}));
        const data::RecordSet& l = d.lines();
        // The accepted " -18 " is stored trimmed, and so is the authorization " CA 2026/17 ".
        QCOMPARE(l.value(QStringLiteral("FlashPoint")).toString(), QStringLiteral("-18"));
        QCOMPARE(l.value(QStringLiteral("IsMarPol")).toInt(), 1);
        // The component is added inside the technical name's parentheses: "ACETONE" and "TOLUENE"
        // give "(ACETONE, TOLUENE)".
        QCOMPARE(l.value(QStringLiteral("TechnicalName")).toString(), QStringLiteral("(ACETONE, TOLUENE)"));
        QCOMPARE(l.value(QStringLiteral("SP76_Authorization")).toString(), QStringLiteral("CA 2026/17"));
        QCOMPARE(l.value(QStringLiteral("EmS")).toString(), QStringLiteral("F-E"));

        // "No" to the potential pollutant: no component question.
        OceanLineQuestions no = q;
        // This adds a second acetone line, and d.lines() then stands on it. Answering No to the
        // pollutant question must not ask for a component.
        no.flashPoint = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("-18")); };
        no.marinePollutant = [](const QString&) { return false; };
        no.pollutantComponent = noQuestions().pollutantComponent;
        AddOceanLineFromDG(d, acetone, no);
        QCOMPARE(d.lines().value(QStringLiteral("IsMarPol")).toInt(), 0);
        QCOMPARE(d.lines().value(QStringLiteral("TechnicalName")).toString(), QStringLiteral("(ACETONE)"));
    }

    // The line's answer: the shipper's when given, else the entry's code
    // ("P" asks, "N" leaves it open, any other code is a pollutant); UN3077
    // and UN3082 always are.
    void marpolCodeOfTheEntry_data()
    {
        QTest::addColumn<QString>("un");
        QTest::addColumn<QString>("code");
        // invalid means no answer was given beforehand. isMarPol invalid means the stored value
        // must be NULL, the question never answered.
        QTest::addColumn<QVariant>("clerk");       // the answer given beforehand; invalid: none
        QTest::addColumn<QVariant>("isMarPol");    // invalid: NULL, never answered
        QTest::addColumn<bool>("componentAsked");
        QTest::newRow("N: not known, left open") << "1090" << "N" << QVariant() << QVariant() << false;
        QTest::newRow("empty: a pollutant") << "1090" << "" << QVariant() << QVariant(1) << true;
        QTest::newRow("a listed entry: a pollutant") << "1090" << "Y" << QVariant() << QVariant(1) << true;
        QTest::newRow("the shipper's yes over N") << "1090" << "N" << QVariant(true) << QVariant(1) << true;
        QTest::newRow("the shipper's no over a listed entry") << "1090" << "Y" << QVariant(false) << QVariant(0) << false;
        // The code "P" would normally ask the question, but the answer given beforehand is used
        // instead. marinePollutant fails the test if it is asked anyway.
        QTest::newRow("the shipper's answer instead of the question") << "1090" << "P" << QVariant(false) << QVariant(0) << false;
        QTest::newRow("UN3082 always, its technical name names it") << "3082" << "N" << QVariant() << QVariant(1) << false;
    }
    // Changes only the in-memory entry's marpol code, not the reference row. A component is asked
    // exactly when the line becomes a pollutant, except for UN3082.
    void marpolCodeOfTheEntry()
    {
        QFETCH(QString, un);
        QFETCH(QString, code);
        QFETCH(QVariant, clerk);
        QFETCH(QVariant, isMarPol);
        QFETCH(bool, componentAsked);
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        OceanDgEntry goods = entry(f.reference(), un);
        QVERIFY(goods.id > 0);
        goods.marpol = code;
        OceanLineQuestions q = flashPointOnly();
        q.technicalName = [] { return std::optional<QString>(QStringLiteral("cyproconazole")); };
        if (clerk.isValid())
            q.marinePollutantAnswer = clerk.toBool();
        // No row ever reaches the pollutant question: either the answer is given beforehand or the
        // code does not ask.
        q.marinePollutant = [](const QString&) -> bool { QTest::qFail("asked", __FILE__, __LINE__); return true; };
        bool asked = false;
        // An empty component answer does not refuse the line.
        q.pollutantComponent = [&] { asked = true; return std::optional<QString>(QString()); };
        QVERIFY(!AddOceanLineFromDG(d, goods, q).refusal);
        const QVariant stored = d.lines().value(QStringLiteral("IsMarPol"));
        // NULL is expected exactly when the row gives no isMarPol.
        QCOMPARE(data::isNullValue(stored), !isMarPol.isValid());
        if (isMarPol.isValid())
            QCOMPARE(stored.toInt(), isMarPol.toInt());
        QCOMPARE(asked, componentAsked);
    }

    // UN3082 is always a marine pollutant. A No given beforehand refuses the add, and an edit to
    // No is refused. Both leave the stored answer at 1.
    void un3082CannotBeAnsweredNo()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        OceanLineQuestions q = noQuestions();
        q.technicalName = [] { return std::optional<QString>(QStringLiteral("cyproconazole")); };
        q.marinePollutantAnswer = false;
        const OceanAddResult refused = AddOceanLineFromDG(d, entry(f.reference(), QStringLiteral("3082")), q);
        QCOMPARE(refused.refusal.value_or(QString()),
                 QStringLiteral("UN3082 is always a marine pollutant: it cannot be marked as not being one."));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 0);
        // Without the prior answer, UN3082 is added and stored with IsMarPol 1.
        q.marinePollutantAnswer.reset();
        QVERIFY(!AddOceanLineFromDG(d, entry(f.reference(), QStringLiteral("3082")), q).refusal);
        LineEdits no;
        no.isMarPol = false;
        // The edit's refusal leaves the line's IsMarPol at 1, as the count below confirms.
        QCOMPARE(d.EditLine(1, no).value_or(QString()),
                 QStringLiteral("UN3082 is always a marine pollutant: it cannot be marked as not being one."));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE IsMarPol = 1")), 1);
    }

    // An entry text that does not fit its line column refuses the whole add. Neither attempt
    // stores a row.
    void entryTextsTooLongForTheLineAreRefused()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        OceanDgEntry acetone = entry(f.reference(), QStringLiteral("1090"));
        acetone.ems = QStringLiteral("F-E, S-D, X");   // 11 characters: EmS keeps 10
        const OceanAddResult refused = AddOceanLineFromDG(d, acetone, flashPointOnly());
        QVERIFY(refused.refusal);
        QVERIFY2(refused.refusal->contains(QStringLiteral("EmS \"F-E, S-D, X\" is longer than the 10 characters")),
                 qPrintable(*refused.refusal));
        // The entry is read again so that only the subsidiary risks exceed their column this time.
        acetone = entry(f.reference(), QStringLiteral("1090"));
        acetone.subrisks = QStringLiteral("2.1, 5.1, 6.1");   // the class with them takes 19 of 15
        QVERIFY(AddOceanLineFromDG(d, acetone, flashPointOnly()).refusal);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 0);
    }

    void descriptionAppendedToThePsn_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("psn");
        // With appendDescriptionToPSN on, the description follows the PSN after a CRLF. A blank
        // description adds neither a line break nor text.
        QTest::newRow("appended after a line break") << "stabilized with 0.1 % hydroquinone"
                                                     << "Acrolein, stabilized\r\nstabilized with 0.1 % hydroquinone";
        QTest::newRow("a blank description: no line break") << "   " << "Acrolein, stabilized";
    }
    void descriptionAppendedToThePsn()
    {
        QFETCH(QString, description);
        QFETCH(QString, psn);
        declaration::DeclarationSettings settings;
        settings.appendDescriptionToPSN = true;
        // The fixture takes the settings, so the declaration built from it appends descriptions.
        OceanDeclarationFixture f(settings);
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        OceanDgEntry acrolein = entry(f.reference(), QStringLiteral("1092"));
        acrolein.description = description;
        AddOceanLineFromDG(d, acrolein, noQuestions());
        QCOMPARE(d.lines().value(QStringLiteral("PSN")).toString(), psn);
    }

    // An empty row goes after the last line. It gets DGRegID 0 and a blank UN number, with MarPol
    // "N", LtdQtyType 0 and LtdQty "None" as defaults. It is stored at once, so the declaration
    // then holds two rows.
    void emptyRow()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        f.addLine(line(QStringLiteral("UN1090")));
        QCOMPARE(d.AppendEmptyLine(), 2);
        const data::RecordSet& l = d.lines();
        QCOMPARE(l.value(QStringLiteral("SortOrder")).toInt(), 2);
        QCOMPARE(l.value(QStringLiteral("DGRegID")).toInt(), 0);
        QCOMPARE(l.value(QStringLiteral("UN_Number")).toString().trimmed(), QString());
        QCOMPARE(l.value(QStringLiteral("MarPol")).toString().trimmed(), QStringLiteral("N"));
        QVERIFY(l.isNull(QStringLiteral("IsMarPol")));   // the shipper answers once the goods are typed
        QCOMPARE(l.value(QStringLiteral("LtdQtyType")).toInt(), 0);
        QCOMPARE(l.value(QStringLiteral("LtdQty")).toString().trimmed(), QStringLiteral("None"));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ?"), {d.id()}), 2);
    }

    void emptyRowInsertedInPlace()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        for (const char* un : {"UN1090", "UN1092", "UN1263"})
            f.addLine(line(QLatin1String(un)));
        QCOMPARE(d.InsertEmptyLine(2), 2);
        QCOMPARE(d.lines().value(QStringLiteral("SortOrder")).toInt(), 2);
        QCOMPARE(d.lines().value(QStringLiteral("DGRegID")).toInt(), 0);
        QStringList stored;
        QSqlQuery rows = f.customer().exec(QStringLiteral("SELECT SortOrder, UN_Number FROM ShipDecIMO_Detail "
                                                          "WHERE ShipDecIMO_ID = ? ORDER BY SortOrder"), {d.id()});
        while (rows.next())
            stored << rows.value(0).toString() + QLatin1Char(' ') + rows.value(1).toString().trimmed();
        QCOMPARE(stored, (QStringList{"1 UN1090", "2 ", "3 UN1092", "4 UN1263"}));
        QCOMPARE(d.lines().recordCount(), 4);
        // Position 9 lies outside the four lines, so a RuleError is thrown before anything
        // changes.
        QVERIFY_THROWS_EXCEPTION(RuleError, d.InsertEmptyLine(9));

        // A row that cannot be stored leaves every line in its place.
        f.customer().exec(QStringLiteral("CREATE TRIGGER NoEmptyRows BEFORE INSERT ON ShipDecIMO_Detail "
                                         "WHEN NEW.DGRegID = 0 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // The trigger refuses any row with DGRegID 0, so the insert at 1 fails after the other
        // lines would have moved. UN1090 still reads SortOrder 1, since count returns that value,
        // and four lines remain loaded.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.InsertEmptyLine(1));
        QCOMPARE(f.count(QStringLiteral("SELECT SortOrder FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? "
                                        "AND UN_Number = 'UN1090'"), {d.id()}), 1);
        QCOMPARE(d.lines().recordCount(), 4);
    }

    void typedFields_data()
    {
        QTest::addColumn<QString>("field");      // the edit to make
        QTest::addColumn<QString>("value");
        // The refusal is matched by its start; an empty refusal means the edit was stored.
        QTest::addColumn<QString>("refusal");    // start of the refusal, empty when stored
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");     // "<null>" for NULL
        // The added line starts with flash point -20 from flashPointOnly and no gross weight. A
        // refused flash point therefore leaves "-20", and a refused gross weight leaves NULL.
        QTest::newRow("flash point") << "flash" << " -18.5 " << "" << "FlashPoint" << "-18.5";
        QTest::newRow("flash point no number keeps the one given") << "flash" << "-18 C" << "'-18 C' is not a valid number." << "FlashPoint" << "-20";
        QTest::newRow("flash point cleared") << "flash" << "" << "" << "FlashPoint" << "<null>";
        QTest::newRow("gross weight") << "gross" << "25 kg" << "" << "GrossWeight" << "25 kg";
        // "25.000 kg G" has 11 characters, one more than the 10 the gross weight column holds.
        QTest::newRow("gross weight too long") << "gross" << "25.000 kg G" << "The gross weight takes at most 10" << "GrossWeight" << "<null>";
        QTest::newRow("net quantity") << "netq" << "20 L" << "" << "NetQuantity" << "20 L";
        QTest::newRow("technical name enclosed") << "tn" << "xylene" << "" << "TechnicalName" << "(xylene)";
        QTest::newRow("user detail") << "detail" << "lot 7" << "" << "UserDetail" << "lot 7";
        QTest::newRow("authorization") << "sp76" << "CA 17" << "" << "SP76_Authorization" << "CA 17";
        QTest::newRow("quantity and packing") << "qty" << "4 Boxes" << "" << "QtyAndPackingType" << "4 Boxes";
        QTest::newRow("limited quantity where the entry says nothing") << "ltd" << "1" << "" << "IsLtdQty" << "1";
        QTest::newRow("marine pollutant answered by the shipper") << "marpol" << "1" << "" << "IsMarPol" << "1";
        QTest::newRow("not a marine pollutant") << "marpol" << "0" << "" << "IsMarPol" << "0";
        // The flash point must be a finite number, from absolute zero up to 1000. -273.16 is below
        // -273.15, and 1e308 is above 1000.
        QTest::newRow("flash point nan") << "flash" << "nan" << "The flash point \"nan\" is not a finite number." << "FlashPoint"
                                         << "-20";
        QTest::newRow("flash point below absolute zero") << "flash" << "-273.16" << "The flash point \"-273.16\" is below absolute zero"
                                                         << "FlashPoint" << "-20";
        QTest::newRow("flash point 1e308") << "flash" << "1e308" << "The flash point \"1e308\" is above 1000" << "FlashPoint" << "-20";
        QTest::newRow("gross weight below zero") << "gross" << "-5 kg" << "The gross weight \"-5 kg\" must be above zero."
                                                 << "GrossWeight" << "<null>";
        QTest::newRow("net quantity not a number") << "netq" << "NaN L" << "The net quantity \"NaN L\" is not a finite number."
                                                   << "NetQuantity" << "<null>";
    }
    void typedFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        AddOceanLineFromDG(d, entry(f.reference(), QStringLiteral("1090")), flashPointOnly());
        LineEdits e;
        if (field == QLatin1String("flash")) e.flashPoint = value;
        if (field == QLatin1String("gross")) e.grossWeight = value;
        if (field == QLatin1String("netq")) e.netQuantity = value;
        if (field == QLatin1String("tn")) e.technicalName = value;
        if (field == QLatin1String("detail")) e.userDetail = value;
        if (field == QLatin1String("sp76")) e.sp76Authorization = value;
        if (field == QLatin1String("qty")) e.qtyAndPackingType = value;
        if (field == QLatin1String("ltd")) e.isLtdQty = value == QLatin1String("1");
        if (field == QLatin1String("marpol")) e.isMarPol = value == QLatin1String("1");
        // EditLine returns the refusal text, or nothing when the edit was stored.
        const std::optional<QString> why = d.EditLine(1, e);
        QCOMPARE(why.has_value(), !refusal.isEmpty());
        if (why)
            QVERIFY2(why->startsWith(refusal), qPrintable(*why));
        QCOMPARE(d.lines().state(), data::RecordState::Browse);
        const QVariant inDatabase = f.customer().scalar(
            QStringLiteral("SELECT %1 FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? AND SortOrder = 1").arg(column), {d.id()});
        QCOMPARE(data::isNullValue(inDatabase) ? QStringLiteral("<null>") : inDatabase.toString().trimmed(), stored);
    }

    // A line's text counts its characters as the databases do (one for an
    // emoji): exactly the column's width is stored whole, one more is
    // refused and the line keeps what it held, on SQLite and on PostgreSQL.
    void astralTextsFillTheirColumns_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        // Each field is tried on both backends. psn and class write to an empty row through
        // EmptyRowEdits; gross and detail edit a line added from an entry.
        for (const QString& backend : {QStringLiteral("sqlite"), QStringLiteral("postgres")}) {
            QTest::newRow(qPrintable(backend + QStringLiteral(" gross weight"))) << backend << "gross" << "GrossWeight";
            QTest::newRow(qPrintable(backend + QStringLiteral(" PSN details"))) << backend << "detail" << "UserDetail";
            QTest::newRow(qPrintable(backend + QStringLiteral(" empty row's PSN"))) << backend << "psn" << "PSN";
            QTest::newRow(qPrintable(backend + QStringLiteral(" empty row's class"))) << backend << "class" << "DGClass";
        }
    }
    void astralTextsFillTheirColumns()
    {
        QFETCH(QString, backend);
        QFETCH(QString, field);
        QFETCH(QString, column);
        std::unique_ptr<test::PostgresDatabase> server;
        std::unique_ptr<OceanDeclarationFixture> fixture;
        // The PostgreSQL rows need a running server and work on a PostgresDatabase. The SQLite
        // rows use the fixture's own database.
        if (backend == u"postgres") {
            server = std::make_unique<test::PostgresDatabase>();
            VANTREL_REQUIRE_POSTGRES(*server);
            fixture = std::make_unique<OceanDeclarationFixture>(*server);
        } else {
            fixture = std::make_unique<OceanDeclarationFixture>();
        }
        OceanDeclarationFixture& f = *fixture;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        const bool emptyRow = field == u"psn" || field == u"class";
        const int sortOrder = emptyRow ? (f.addLine(line(QStringLiteral("UN1090"))), d.AppendEmptyLine()) : 1;
        if (!emptyRow)
            QVERIFY(!AddOceanLineFromDG(d, entry(f.reference(), QStringLiteral("1090")), flashPointOnly()).refusal);
        // The column's width in the customer schema decides both the text that must fit and the
        // text that must be refused.
        const std::optional<int> width = data::customerColumnWidth(QStringLiteral("ShipDecIMO_Detail"), column);
        QVERIFY(width);
        const auto write = [&](const QString& text) {
            if (emptyRow) {
                EmptyRowEdits e;
                (field == u"psn" ? e.psn : e.dgClass) = text;
                return EditEmptyRow(d, sortOrder, e);
            }
            LineEdits e;
            (field == u"gross" ? e.grossWeight : e.userDetail) = text;
            return d.EditLine(sortOrder, e);
        };
        // The row must hold exactly this text and have exactly width characters by the database's
        // LENGTH. A text cut short or stored in a different length would not match.
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? AND SortOrder = ? "
                                              "AND %1 = ? AND LENGTH(%1) = ?").arg(column);
        const QString full = astralText(*width);
        const std::optional<QString> refusal = write(full);
        QVERIFY2(!refusal, qPrintable(refusal.value_or(QString())));
        QCOMPARE(f.count(stored, {d.id(), sortOrder, full, *width}), 1);

        // One character past the width is refused. The message names the limit and ends with the
        // count given, for example "has 11." for a width of 10.
        const std::optional<QString> longer = write(astralText(*width + 1));
        QVERIFY(longer);
        QVERIFY2(longer->contains(QStringLiteral("at most %1 characters").arg(*width)), qPrintable(*longer));
        QVERIFY2(longer->endsWith(QStringLiteral("has %1.").arg(*width + 1)), qPrintable(*longer));
        // The refused edit leaves the full text in place, and the record set is back in Browse.
        QCOMPARE(f.count(stored, {d.id(), sortOrder, full, *width}), 1);
        QCOMPARE(d.lines().state(), data::RecordState::Browse);
    }

    // An empty row has no entry that permits a limited quantity, so the edit is refused and
    // IsLtdQty is stored as 0. Sort orders with no line behind them throw RuleError.
    void limitedQuantityOnlyWhereTheEntryPermitsIt()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        // No line exists before it, so the empty row is row 1.
        const int row = d.AppendEmptyLine();   // an empty row is not permitted one
        LineEdits e;
        e.isLtdQty = true;
        QVERIFY(d.EditLine(row, e));
        QCOMPARE(f.count(QStringLiteral("SELECT IsLtdQty FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ?"), {d.id()}), 0);
        QVERIFY_THROWS_EXCEPTION(RuleError, d.EditLine(row + 5, e));
    }

    // The original is filled, given three lines and signed. The clone gets a higher id and becomes
    // the current declaration. Its BookingNo is replaced by "CLONED BY ADMIN", and its references,
    // contact info and signature are blanked. Ship, packing, container and party fields match the
    // original's stored values.
    void cloneCopiesLinesInOrderWithTheirAnswers()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.CopyPartyFromRegister(Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        for (const auto& [column, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"BookingNo", "BK-1"}, {"RefNumber", "PO 9"}, {"AddRefInfo", "rush"}, {"CustRef", "C-1"},
                 {"VTLNumber", 42}, {"ConsigneeContactInfo", "call"}, {"ShipsName", "MV Baltic"},
                 {"VoyageNo", "12E"}, {"PortOfLoading", "Halifax"}, {"PackerName", "J. Roy"},
                 {"PackerSignedOn", QDate(2026, 12, 1)}, {"ContainerNo", "MSCU 1234565"}, {"SealNo", "77"},
                 {"AddHandlingInfo", "Keep cool"}})
            d.header().setValue(QLatin1String(column), value);
        const QVariantMap corrosive{{QStringLiteral("CorrosiveType"), "ACID"}, {QStringLiteral("AcidSegText"), "Away from bases"}};
        f.addLine(line(QStringLiteral("UN1090"), corrosive));
        f.addLine(line(QStringLiteral("UN2794"), {{QStringLiteral("FlashPoint"), "-18"}, {QStringLiteral("IsMarPol"), 1}}));
        f.addLine(line(QStringLiteral("UN1263"), corrosive));
        // Sign must succeed before the clone.
        QVERIFY(d.Sign());
        const int original = d.id();

        f.prompter().clear();
        // The clone returns its new id, or 0 when refused.
        const int copy = d.CloneCurrentDeclaration();
        QVERIFY(copy > original);
        QCOMPARE(d.id(), copy);
        const data::RecordSet& h = d.header();
        QCOMPARE(h.value(QStringLiteral("BookingNo")).toString(), QStringLiteral("CLONED BY ADMIN"));
        for (const char* blank : {"RefNumber", "AddRefInfo", "CustRef", "VTLNumber", "Signatory", "SignatoryTitle",
                                  "SignatoryCompany", "SignedAt", "SignedOn", "ConsigneeContactInfo"})
            QVERIFY2(h.isNull(QLatin1String(blank)) || h.value(QLatin1String(blank)).toString().isEmpty(), blank);
        for (const char* kept : {"ShipsName", "VoyageNo", "PortOfLoading", "PackerName", "PackerSignedOn", "ContainerNo",
                                 "SealNo", "AddHandlingInfo", "Shipper", "Consignee", "ShipperContactID"})
            QCOMPARE(h.value(QLatin1String(kept)).toString(),
                     f.customer().scalar(QStringLiteral("SELECT %1 FROM ShipDecIMO WHERE ID = ?").arg(QLatin1String(kept)),
                                         {original}).toString());
        const data::RecordSet& l = d.lines();
        QCOMPARE(l.recordCount(), 3);
        const QStringList order{QStringLiteral("UN1090"), QStringLiteral("UN2794"), QStringLiteral("UN1263")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(l.valueAt(i, QStringLiteral("SortOrder")).toInt(), i + 1);
            QCOMPARE(l.valueAt(i, QStringLiteral("UN_Number")).toString().trimmed(), order[i]);
            // The base-or-acid answer goes with the line, as every other answer does.
            QCOMPARE(data::isNullValue(l.valueAt(i, QStringLiteral("CorrosiveType"))), i == 1);
            QCOMPARE(l.valueAt(i, QStringLiteral("AcidSegText")).toString(), i == 1 ? QString() : QStringLiteral("Away from bases"));
        }
        QCOMPARE(l.valueAt(0, QStringLiteral("CorrosiveType")).toString().trimmed(), QStringLiteral("ACID"));
        QCOMPARE(l.valueAt(1, QStringLiteral("FlashPoint")).toString(), QStringLiteral("-18"));
        QCOMPARE(l.valueAt(1, QStringLiteral("IsMarPol")).toInt(), 1);
        // The original keeps its answers.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? "
                                        "AND CorrosiveType = 'ACID'"), {original}), 2);
    }

    // Three states refuse the clone with a return of 0. A saved declaration with no lines refuses
    // it; lines being edited and unsaved refuse it; a header being edited refuses it. Only the one
    // header ever exists.
    void cloneRefusesUnsavedChanges()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.Save();
        QCOMPARE(d.CloneCurrentDeclaration(), 0);
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("The clone operation cannot proceed because there\r\n")));
        f.addLine(line(QStringLiteral("UN1090")));
        d.lines().edit();
        d.lines().setValue(QStringLiteral("GrossWeight"), QStringLiteral("25 kg"));
        QCOMPARE(d.CloneCurrentDeclaration(), 0);
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("This shipper's declaration has been modified, but not saved.")));
        // The line edit is dropped so that the header edit alone is checked next.
        d.lines().cancel();
        d.header().edit();
        d.header().setValue(QStringLiteral("BookingNo"), QStringLiteral("typed"));
        QCOMPARE(d.CloneCurrentDeclaration(), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO")), 1);
    }

    // The trigger refuses every line insert. The clone returns 0, the declaration stays the
    // original, and no second header is left, so the new header goes with the failed lines.
    void cloneFailingHalfwayLeavesNothing()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        f.addLine(line(QStringLiteral("UN1090")));
        const int original = d.id();
        f.customer().exec(QStringLiteral("CREATE TRIGGER NoLineCopies BEFORE INSERT ON ShipDecIMO_Detail "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QCOMPARE(d.CloneCurrentDeclaration(), 0);
        QCOMPARE(d.id(), original);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO")), 1);
    }

    // A No answer deletes nothing, and the question defaults to No. With a trigger blocking the
    // header delete, Yes throws DatabaseError and both lines remain. Lines and header are only
    // removed together.
    void deleteTakesLinesAndHeaderTogether()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        f.addLine(line(QStringLiteral("UN1090")));
        f.addLine(line(QStringLiteral("UN1993")));
        const int id = d.id();

        f.prompter().answer(MessageButton::No);
        QVERIFY(!d.DeleteCurrentDeclaration());
        QCOMPARE(f.prompter().last().text, QStringLiteral("Please confirm that you wish to delete this Ocean Shipper's Declaration."));
        QCOMPARE(f.prompter().last().defaultButton, MessageButton::No);

        // A header that cannot go keeps its lines too.
        f.customer().exec(QStringLiteral("CREATE TRIGGER KeepHeader BEFORE DELETE ON ShipDecIMO "
                                         "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        f.prompter().answer(MessageButton::Yes);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, d.DeleteCurrentDeclaration());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ?"), {id}), 2);
        f.customer().exec(QStringLiteral("DROP TRIGGER KeepHeader"));

        // The declaration is loaded again before the second attempt.
        d.LoadDeclaration(id);
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(d.DeleteCurrentDeclaration());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 0);
        // After a successful delete, the header is ready for a new declaration and is in Insert
        // state.
        QCOMPARE(d.header().state(), data::RecordState::Insert);
    }

    // One selected row gets a singular question; several get a question that counts them. No
    // deletes nothing. Yes deletes the selected lines, and UN1263 is the only one left.
    void deletingLinesAsksTheOceanQuestion()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        const int first = f.addLine(line(QStringLiteral("UN1090")));
        const int second = f.addLine(line(QStringLiteral("UN1993")));
        f.addLine(line(QStringLiteral("UN1263")));
        f.prompter().answer(MessageButton::No);
        QVERIFY(!d.DeleteLines({first}));
        QCOMPARE(f.prompter().last().text, QStringLiteral("Delete the selected row?"));
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(d.DeleteLines({first, second}));
        QCOMPARE(f.prompter().last().text, QStringLiteral("You have selected 2 rows for deletion.  Continue?"));
        QCOMPARE(d.lines().recordCount(), 1);
        QCOMPARE(d.lines().value(QStringLiteral("UN_Number")).toString().trimmed(), QStringLiteral("UN1263"));
    }

    void postgresWalk()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        OceanDeclarationFixture f(server);
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.header().setValue(QStringLiteral("PackerSignedOn"), QDate(2026, 12, 1));
        QVERIFY(!AddOceanLineFromDG(d, entry(f.reference(), QStringLiteral("1092")), noQuestions()).refusal);
        QCOMPARE(d.AppendEmptyLine(), 2);
        LineEdits e;
        e.flashPoint = QStringLiteral("-18");
        e.grossWeight = QStringLiteral("25 kg");
        e.technicalName = QStringLiteral("acrylic aldehyde");
        QVERIFY(!d.EditLine(1, e));
        QCOMPARE(d.InsertEmptyLine(1), 1);   // every line moves down, one at a time
        // Answers are set in SQL on all three lines, so the clone's copy of them can be counted.
        f.customer().exec(QStringLiteral("UPDATE ShipDecIMO_Detail SET CorrosiveType = 'N/A', AcidSegText = 'x' WHERE ShipDecIMO_ID = ?"),
                          {d.id()});
        QVERIFY(d.Sign());
        const int copy = d.CloneCurrentDeclaration();
        QVERIFY(copy > 0);
        QCOMPARE(d.lines().recordCount(), 3);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? "
                                        "AND CorrosiveType = 'N/A' AND AcidSegText = 'x'"), {copy}), 3);
        // The acrolein line now sits at SortOrder 2 in the copy, with its technical name in
        // parentheses.
        QCOMPARE(f.customer().scalar(QStringLiteral("SELECT TechnicalName FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? "
                                                    "AND SortOrder = 2"), {copy}).toString(),
                 QStringLiteral("(acrylic aldehyde)"));
        f.prompter().answer(MessageButton::Yes);
        // d is the clone here, so its third line is deleted and then the clone itself. The
        // original keeps one header and three lines.
        QVERIFY(d.DeleteLines({3}));
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(d.DeleteCurrentDeclaration());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO")), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail")), 3);
    }
};

VANTREL_TEST(TestOceanDeclaration)
#include "tst_ocean_declaration.moc"
