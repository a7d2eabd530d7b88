// Road declarations: the description a line of dangerous goods stores (49
// CFR 172.202 order), its limited-quantity and reportable-quantity marks,
// and the road rules of the declaration on a real customer database with
// entries of the road list.

#include "core/base/errors.h"
#include "core/data/column_widths.h"
#include "core/data/connection.h"
#include "core/data/record_set.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_codes.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_labels.h"
#include "core/road/road_description.h"
#include "road_reference_fixture.h"
#include "astral_text.h"
#include "postgres_fixture.h"
#include "test_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::road;
namespace HeaderColumn = declaration::HeaderColumn;
namespace LineColumn = declaration::LineColumn;

using namespace vantrel::test::roadref;

// Tests road declarations on a real customer database. Before each test, init builds a fresh
// installation and user. Tests may replace the installation with one on PostgreSQL and change
// m_settings or m_user before calling road(), which reads both fields.
class TestRoadDeclaration : public QObject {
    Q_OBJECT

private:
    // Replaced by init before each test. The PostgreSQL tests swap it for an installation on a
    // server and reset it when they finish.
    std::unique_ptr<test::TestInstallation> m_installation;
    // Filled by init with full access before each test. signing narrows its permissions, and the
    // next init restores them.
    security::LogonUser m_user;
    // init does not reset this field. A test that changes it must set it back itself, as signing
    // does at its end.
    declaration::DeclarationSettings m_settings;

    // Each call builds a new declaration object on the current installation's customer and
    // reference databases. It uses m_user and m_settings as they are at that moment. A second
    // object made in the same test reads what the first one stored.
    std::unique_ptr<RoadDeclaration> road()
    {
        return std::make_unique<RoadDeclaration>(m_installation->customer(), m_installation->module().MainDB(), m_user,
                                                 m_installation->prompter(), m_settings);
    }

    // A null pg passes std::nullopt, so the entry is read without a packing group; a text narrows
    // the read to that group. A missing entry ends the whole run through qFatal instead of failing
    // one test.
    RoadEntry entry(int id, const char* pg = nullptr)
    {
        const std::optional<RoadEntry> found = ReadRoadEntry(
            m_installation->module().MainDB(), id, pg ? std::optional<QString>(QString::fromLatin1(pg)) : std::nullopt);
        if (!found)
            qFatal("no road entry %d", id);
        return *found;
    }

    // Lines of dangerous goods and of other goods, their marks, and the
    // stored declaration's copy.
    void checkLinesAndClone()
    {
        auto d = road();
        // Posting the header stores the declaration and gives it its id. Lines can only be added
        // after that, as aLineNeedsAStoredDeclaration shows.
        d->NewDeclaration();
        d->header().setValue(QStringLiteral("BillOfLadingNo"), QStringLiteral("BOL-7781"));
        d->header().setValue(RoadHeaderColumn::Carrier, QStringLiteral("Prairie Freight"));
        d->header().post();
        const int id = d->id();
        QVERIFY(id > 0);
        // A new declaration starts with ERInfoType::NotRequired.
        QCOMPARE(d->header().value(RoadHeaderColumn::ERInfoType).toInt(), int(ERInfoType::NotRequired));

        // AddLineFromDG returns the new line's sort order, here 1. The third argument is the flash
        // point, stored as typed; the comparison below trims it.
        QCOMPARE(d->AddLineFromDG(entry(kAcetone), std::nullopt, QStringLiteral("-18")), 1);
        QCOMPARE(d->lines().value(RoadLineColumn::IsDG).toString(), QStringLiteral("X"));
        // The acetone entry permits a limited quantity, so the line records 1 here.
        QCOMPARE(d->lines().value(RoadLineColumn::LtdQtyPermitted).toInt(), 1);
        QCOMPARE(d->lines().value(LineColumn::PSN).toString(), QStringLiteral("UN1090 Acetone  Class 3  PG II"));
        QCOMPARE(d->lines().value(RoadLineColumn::FlashPoint).toString().trimmed(), QStringLiteral("-18"));
        // Both setters act on the current line, the one just added. "RQ " goes in front of the
        // description and " Ltd. Qty." goes at its end.
        d->SetLimitedQuantity(true);
        d->SetReportableQuantity(true);
        QCOMPARE(d->lines().value(LineColumn::PSN).toString(), QStringLiteral("RQ UN1090 Acetone  Class 3  PG II Ltd. Qty."));
        QCOMPARE(d->lines().value(RoadLineColumn::IsLtdQty).toInt(), 1);

        // The "II" argument narrows the entry to packing group II. The typed technical name is
        // printed in parentheses after the name, and the subsidiary hazard in parentheses after
        // the class.
        QCOMPARE(d->AddLineFromDG(entry(kCorrosiveNos, "II"), QStringLiteral("caprylyl chloride")), 2);
        QCOMPARE(d->lines().value(LineColumn::PSN).toString(),
                 QStringLiteral("UN2920 Corrosive liquid, flammable, n.o.s. (caprylyl chloride)  Class 8 (3)  PG II"));
        QCOMPARE(d->lines().value(LineColumn::Subrisk).toString().trimmed(), QStringLiteral("3"));

        QCOMPARE(d->AddLineFromDG(entry(kNoExceptions), std::nullopt), 3);
        // This entry permits no limited quantity. Setting the mark is refused, but clearing it is
        // not.
        QCOMPARE(d->lines().value(RoadLineColumn::LtdQtyPermitted).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(RuleError, d->SetLimitedQuantity(true));
        d->SetLimitedQuantity(false);   // taking off what is not there is allowed
        QCOMPARE(d->lines().value(RoadLineColumn::IsLtdQty).toInt(), 0);

        // A free line takes the next sort order, 4, and is not dangerous goods. Both marks stay
        // off it, and the RQ mark is refused.
        QCOMPARE(d->AppendFreeLine(QStringLiteral("Empty pallets")), 4);
        QCOMPARE(d->lines().value(RoadLineColumn::IsDG).toString().trimmed(), QString());   // CHAR(1) on PostgreSQL
        QCOMPARE(d->lines().value(RoadLineColumn::IsLtdQty).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(RuleError, d->SetReportableQuantity(true));

        // What was stored reads back the same.
        auto again = road();
        again->LoadDeclaration(id, false);
        QCOMPARE(again->lines().recordCount(), 4);
        // locate moves the current record to the line with sort order 1, so the values below are
        // read from that line and not from whichever line loaded first.
        QVERIFY(again->lines().locate(LineColumn::SortOrder, 1));
        QCOMPARE(again->lines().value(LineColumn::PSN).toString(), QStringLiteral("RQ UN1090 Acetone  Class 3  PG II Ltd. Qty."));

        // The copy: the next number, the lines in their order, nothing of the shipment itself.
        const int copy = again->CloneCurrentDeclaration();
        // The copy gets a higher id, and the same object now holds the copy. The bill of lading
        // becomes a text that names the logon ID set in init. The carrier and signatory may be
        // either null or empty.
        QVERIFY(copy > id);
        QCOMPARE(again->id(), copy);
        QCOMPARE(again->header().value(QStringLiteral("BillOfLadingNo")).toString(), QStringLiteral("CLONED BY ADMIN"));
        QVERIFY(again->header().isNull(RoadHeaderColumn::Carrier) || again->header().value(RoadHeaderColumn::Carrier).toString().isEmpty());
        QVERIFY(again->header().isNull(HeaderColumn::Signatory) || again->header().value(HeaderColumn::Signatory).toString().isEmpty());
        QCOMPARE(again->lines().recordCount(), 4);
        // After the loop, the current line is sort order 4. That is why the description read next
        // is the free line's text.
        for (int order = 1; order <= 4; ++order)
            QVERIFY(again->lines().locate(LineColumn::SortOrder, order));
        QCOMPARE(again->lines().value(LineColumn::PSN).toString(), QStringLiteral("Empty pallets"));
    }

private slots:
    // Runs before each test. It fills the road reference data into the reference database and
    // gives the user full access.
    void init()
    {
        m_installation = std::make_unique<test::TestInstallation>();
        fillRoadReference(m_installation->module().MainDB());
        m_user.ID = 1;
        m_user.LogonID = QStringLiteral("ADMIN");
        m_user.SignatoryName = QStringLiteral("Dana Whitfield");
        m_user.Permissions = {security::upFullAccess};
    }

    // The rows show the layout ComposeDescription keeps. One blank separates the ID number and the
    // name, and two blanks come before the class, the packing group and the inhalation wording. An
    // empty class or packing group drops its whole part.
    void description_data()
    {
        QTest::addColumn<QString>("un");
        QTest::addColumn<QString>("psn");
        QTest::addColumn<bool>("nos");
        QTest::addColumn<QString>("technicalName");
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("subrisks");
        QTest::addColumn<QString>("pg");
        QTest::addColumn<QString>("inhalation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two blanks before class and group") << "UN1090" << "Acetone" << false << "" << "3" << "" << "II"
                                                           << "" << "UN1090 Acetone  Class 3  PG II";
        QTest::newRow("subsidiary hazard in parentheses")
            << "UN2920" << "Corrosive liquid, flammable, n.o.s." << true << "caprylyl chloride" << "8" << "3" << "II"
            << "" << "UN2920 Corrosive liquid, flammable, n.o.s. (caprylyl chloride)  Class 8 (3)  PG II";
        // Parentheses and blanks typed around the technical name are not doubled. " (xylene,
        // toluene) " prints as "(xylene, toluene)".
        QTest::newRow("technical name typed with its parentheses")
            << "UN1993" << "Flammable liquid, n.o.s." << true << " (xylene, toluene) " << "3" << "" << "III"
            << "" << "UN1993 Flammable liquid, n.o.s. (xylene, toluene)  Class 3  PG III";
        // A technical name of blanks only adds no parentheses. Neither does a technical name given
        // for an entry that is not n.o.s.
        QTest::newRow("n.o.s. without a technical name") << "UN1993" << "Flammable liquid, n.o.s." << true << "  " << "3" << ""
                                                         << "II" << "" << "UN1993 Flammable liquid, n.o.s.  Class 3  PG II";
        QTest::newRow("technical name of an entry that needs none") << "UN1090" << "Acetone" << false << "propanone" << "3"
                                                                    << "" << "II" << "" << "UN1090 Acetone  Class 3  PG II";
        QTest::newRow("no packing group") << "UN1956" << "Compressed gas, n.o.s." << true << "nitrogen, argon" << "2.2" << ""
                                          << "" << "" << "UN1956 Compressed gas, n.o.s. (nitrogen, argon)  Class 2.2";
        QTest::newRow("no class: no class part") << "UN0190" << "Samples, explosive" << false << "" << "" << "" << "" << ""
                                                 << "UN0190 Samples, explosive";
        QTest::newRow("no class, n.o.s., a group") << "UN9999" << "Thing, n.o.s." << true << "stuff" << "" << "" << "II"
                                                   << "" << "UN9999 Thing, n.o.s. (stuff)  PG II";
        QTest::newRow("inhalation hazard after the description")
            << "UN1017" << "Chlorine" << false << "" << "2.3" << "5.1, 8" << "" << "Poison-Inhalation Hazard Zone B"
            << "UN1017 Chlorine  Class 2.3 (5.1, 8)  Poison-Inhalation Hazard Zone B";
        QTest::newRow("inhalation hazard after the packing group")
            << "UN1092" << "Acrolein, stabilized" << false << "" << "6.1" << "3" << "I" << "Poison-Inhalation Hazard Zone A"
            << "UN1092 Acrolein, stabilized  Class 6.1 (3)  PG I  Poison-Inhalation Hazard Zone A";
        QTest::newRow("NA number, two subsidiary hazards") << "NA1993" << "Diesel fuel" << false << "" << "3" << "6.1, 8"
                                                           << "III" << "" << "NA1993 Diesel fuel  Class 3 (6.1, 8)  PG III";
    }

    // TechnicalNamePart turns the n.o.s. flag and the typed text into the technical-name part. The
    // parts are then passed to ComposeDescription in the order the layout prints them.
    void description()
    {
        QFETCH(QString, un);
        QFETCH(QString, psn);
        QFETCH(bool, nos);
        QFETCH(QString, technicalName);
        QFETCH(QString, dgClass);
        QFETCH(QString, subrisks);
        QFETCH(QString, pg);
        QFETCH(QString, inhalation);
        QFETCH(QString, expected);
        QCOMPARE(ComposeDescription({un, psn, TechnicalNamePart(nos, technicalName), dgClass, subrisks, pg, inhalation}),
                 expected);
    }

    // Each mark is added once however often it is set, and removing an absent mark changes
    // nothing. Three calls (false, true, true) on a text that already has the mark still leave one
    // " Ltd. Qty.".
    void marks()
    {
        const QString base = QStringLiteral("UN1090 Acetone  Class 3  PG II");
        QString text = WithLimitedQuantity(base, true);
        QCOMPARE(text, base + QStringLiteral(" Ltd. Qty."));
        text = WithLimitedQuantity(WithLimitedQuantity(WithLimitedQuantity(text, false), true), true);
        QCOMPARE(text, base + QStringLiteral(" Ltd. Qty."));
        // Removal ignores case and trailing blanks: base + " LTD. QTY.  " becomes base.
        QCOMPARE(WithLimitedQuantity(base + QStringLiteral(" LTD. QTY.  "), false), base);
        // Both marks together, each taken off on its own.
        text = WithReportableQuantity(text, true);
        QCOMPARE(text, QStringLiteral("RQ ") + base + QStringLiteral(" Ltd. Qty."));
        QCOMPARE(WithReportableQuantity(WithReportableQuantity(text, true), true), text);
        // Removing the RQ mark leaves the limited-quantity mark, and removing that as well gives
        // back the bare description.
        QCOMPARE(WithLimitedQuantity(WithReportableQuantity(text, false), false), base);
        QVERIFY(HasReportableQuantityMark(text) && HasLimitedQuantityMark(text));
    }

    // A text naming one or more sections permits a limited quantity. An empty text, " None " with
    // its blanks, and "no" do not.
    void limitedQuantityPermitted_data()
    {
        QTest::addColumn<QString>("ltdQty");
        QTest::addColumn<bool>("permitted");
        QTest::newRow("exceptions section") << "173.150" << true;
        QTest::newRow("two sections") << "173.306, 173.307" << true;
        QTest::newRow("none in the table") << "" << false;
        QTest::newRow("None") << " None " << false;
        QTest::newRow("no, any case") << "no" << false;
    }

    void limitedQuantityPermitted()
    {
        QFETCH(QString, ltdQty);
        QFETCH(bool, permitted);
        QCOMPARE(LimitedQuantityPermitted(ltdQty), permitted);
    }

    void entriesOfTheRoadList()
    {
        const std::vector<RoadEntry> groups = RoadEntriesOf(m_installation->module().MainDB(), QStringLiteral("UN2920"));
        QCOMPARE(groups.size(), size_t(2));
        QCOMPARE(groups[0].packingGroup, QStringLiteral("I"));
        QCOMPARE(groups[1].packingGroup, QStringLiteral("II"));
        QCOMPARE(groups[1].subrisks, QStringLiteral("3"));
        QCOMPARE(groups[1].ltdQty, QStringLiteral("173.154"));
        QVERIFY(groups[1].nos);
        QCOMPARE(groups[1].idNumber, QStringLiteral("UN2920"));
        // Reading a packing group the entry lacks gives no entry, and so does an ID that is not in
        // the road list.
        QVERIFY(!ReadRoadEntry(m_installation->module().MainDB(), kCorrosiveNos, QStringLiteral("III")));
        QVERIFY(!ReadRoadEntry(m_installation->module().MainDB(), 42));
    }


    // The settings turn on emergency contact display and give its text. The user has only the
    // signer permission, and Sign succeeds with it.
    void signing()
    {
        m_settings.displayEmergencyContactInfo = true;
        m_settings.emergencyContactInfo = QStringLiteral("CHEMTREC 1-800-424-9300");
        m_user.Permissions = {security::upCFR_Signer};
        auto d = road();
        d->NewDeclaration();
        d->header().post();
        const QDate today(2026, 12, 13);
        // The first signing fills in the signing date and the shipping date with the given day. It
        // takes the signatory from the user's SignatoryName and the emergency text from the
        // settings.
        QVERIFY(d->Sign(today));
        QCOMPARE(d->header().value(HeaderColumn::SignedOn).toDate(), today);
        QCOMPARE(d->header().value(RoadHeaderColumn::ShipDate).toDate(), today);
        QCOMPARE(d->header().value(HeaderColumn::Signatory).toString(), QStringLiteral("Dana Whitfield"));
        QCOMPARE(d->header().value(HeaderColumn::EmergencyContactInfo).toString(), QStringLiteral("CHEMTREC 1-800-424-9300"));
        // Signed again a day later: the signing date moves, the shipping date
        // and a typed emergency number stay.
        d->header().edit();
        // The header is edited and posted before the next Sign, so Sign runs on a stored header
        // that holds the typed emergency text.
        d->header().setValue(HeaderColumn::EmergencyContactInfo, QStringLiteral("CANUTEC 1-888-226-8832"));
        d->header().post();
        QVERIFY(d->Sign(today.addDays(1)));
        QCOMPARE(d->header().value(HeaderColumn::SignedOn).toDate(), today.addDays(1));
        QCOMPARE(d->header().value(RoadHeaderColumn::ShipDate).toDate(), today);
        QCOMPARE(d->header().value(HeaderColumn::EmergencyContactInfo).toString(), QStringLiteral("CANUTEC 1-888-226-8832"));
        // Restores default settings for the tests that follow, because init does not.
        m_settings = {};
    }

    void placardsAndEmergencyInformation()
    {
        auto d = road();
        d->NewDeclaration();
        d->header().post();
        // A placard cannot be marked affixed until the declaration is placarded. Clearing
        // Placarded also clears PlacardAffixed.
        QVERIFY_THROWS_EXCEPTION(RuleError, d->SetPlacardAffixed(true));
        d->SetPlacarded(true);
        d->SetPlacardAffixed(true);
        QCOMPARE(d->header().value(RoadHeaderColumn::PlacardAffixed).toInt(), 1);
        d->SetPlacarded(false);
        QCOMPARE(d->header().value(RoadHeaderColumn::Placarded).toInt(), 0);
        QCOMPARE(d->header().value(RoadHeaderColumn::PlacardAffixed).toInt(), 0);
        // ERInfoType::Msds is stored as 3, and the value -1 is stored as 0.
        d->SetERInfoType(int(ERInfoType::Msds));
        QCOMPARE(d->header().value(RoadHeaderColumn::ERInfoType).toInt(), 3);
        d->SetERInfoType(-1);
        QCOMPARE(d->header().value(RoadHeaderColumn::ERInfoType).toInt(), 0);
        // What was posted is what is stored.
        auto again = road();
        again->LoadDeclaration(d->id(), false);
        QCOMPARE(again->header().value(RoadHeaderColumn::Placarded).toInt(), 0);
        QCOMPARE(again->header().value(RoadHeaderColumn::ERInfoType).toInt(), 0);
    }

    // The grid's edits: texts within their columns, marks the line can take.
    void editingALine()
    {
        auto d = road();
        d->NewDeclaration();
        d->header().post();
        // The line is added without a flash point, so the stored flash point starts empty.
        d->AddLineFromDG(entry(kAcetone), std::nullopt);
        RoadLineEdits edits;
        // Only the fields set on the edits are applied. Units and weight are stored with
        // surrounding blanks trimmed, and limitedQuantity adds the mark to the description.
        edits.units = QStringLiteral(" 4 drums ");
        edits.weight = QStringLiteral("480 kg");
        edits.limitedQuantity = true;
        d->EditLine(1, edits);
        QCOMPARE(d->lines().value(RoadLineColumn::NoOfUnits).toString(), QStringLiteral("4 drums"));
        QCOMPARE(d->lines().value(LineColumn::PSN).toString(), QStringLiteral("UN1090 Acetone  Class 3  PG II Ltd. Qty."));
        RoadLineEdits tooLong;
        // This text is longer than the flash point column holds, so the edit is refused. An edit
        // of sort order 9, which no line has, is refused too.
        tooLong.flashPoint = QStringLiteral("-18 degrees C");
        QVERIFY_THROWS_EXCEPTION(RuleError, d->EditLine(1, tooLong));
        QVERIFY_THROWS_EXCEPTION(RuleError, d->EditLine(9, edits));
        auto again = road();
        again->LoadDeclaration(d->id(), false);
        QVERIFY(again->lines().locate(LineColumn::SortOrder, 1));
        // The reload shows the refused flash point was never stored, while the weight from the
        // first edit was.
        QCOMPARE(again->lines().value(RoadLineColumn::FlashPoint).toString().trimmed(), QString());
        QCOMPARE(again->lines().value(RoadLineColumn::Weight).toString(), QStringLiteral("480 kg"));
    }

    // Numbers that cannot exist are refused by the line, in the grid and on
    // the command line alike, and the line keeps what it held.
    void impossibleValuesAreRefused_data()
    {
        // field picks which edit the value goes into, and refusal is the exact message expected. A
        // flash point must lie between -273.15 and 1000 °C. Weights, quantities and unit counts
        // must be finite, and weights and unit counts above zero. Text that is not a number is
        // refused.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("flash point nan") << "flash" << "nan" << "The flash point \"nan\" is not a finite number.";
        QTest::newRow("flash point inf") << "flash" << "inf" << "The flash point \"inf\" is not a finite number.";
        QTest::newRow("flash point 99999") << "flash" << "99999" << "The flash point \"99999\" is above 1000 \u00B0C: no flash point is that high.";
        QTest::newRow("flash point below absolute zero")
            << "flash" << "-273.16" << "The flash point \"-273.16\" is below absolute zero (-273.15 \u00B0C): no flash point is that low.";
        QTest::newRow("flash point in words") << "flash" << "minus 20" << "The flash point \"minus 20\" is not a number.";
        QTest::newRow("weight below zero") << "weight" << "-5 kg" << "The weight \"-5 kg\" must be above zero.";
        QTest::newRow("weight NaN") << "weight" << "NaN L" << "The weight \"NaN L\" is not a finite number.";
        QTest::newRow("total quantity inf") << "total" << "inf L" << "The total quantity \"inf L\" is not a finite number.";
        QTest::newRow("no units") << "units" << "0 drums" << "The number of units \"0 drums\" must be above zero.";
    }
    // Good values are stored first. Then one field is edited with the row's value, and the test
    // checks that the exact message comes back and that the reloaded line still holds all four
    // earlier values.
    void impossibleValuesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        auto d = road();
        d->NewDeclaration();
        d->header().post();
        d->AddLineFromDG(entry(kAcetone), std::nullopt, QStringLiteral("-18"));
        RoadLineEdits kept;
        kept.units = QStringLiteral("4 drums");
        kept.weight = QStringLiteral("480 kg");
        kept.totalQty = QStringLiteral("800 L");
        d->EditLine(1, kept);
        RoadLineEdits edits;
        (field == u"flash" ? edits.flashPoint : field == u"weight" ? edits.weight : field == u"total" ? edits.totalQty : edits.units) = value;
        try {
            d->EditLine(1, edits);
            QFAIL("stored");
        } catch (const RuleError& error) {
            QCOMPARE(error.message(), refusal);
        }
        auto again = road();
        again->LoadDeclaration(d->id(), false);
        QVERIFY(again->lines().locate(LineColumn::SortOrder, 1));
        QCOMPARE(again->lines().value(RoadLineColumn::FlashPoint).toString().trimmed(), QStringLiteral("-18"));
        QCOMPARE(again->lines().value(RoadLineColumn::Weight).toString(), QStringLiteral("480 kg"));
        QCOMPARE(again->lines().value(RoadLineColumn::TotalQty).toString(), QStringLiteral("800 L"));
        QCOMPARE(again->lines().value(RoadLineColumn::NoOfUnits).toString(), QStringLiteral("4 drums"));

        // A new line with a flash point that cannot exist is not added.
        if (field == u"flash") {
            // The count is read straight from the detail table. It stays 1, so the refused line
            // left no row behind.
            QVERIFY_THROWS_EXCEPTION(RuleError, d->AddLineFromDG(entry(kAcetone), std::nullopt, value));
            QCOMPARE(m_installation->customer()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ?"), {d->id()})
                         .toInt(),
                     1);
        }
    }

    // The shipper's marine pollutant answer: given on adding a line or later,
    // never answered until then; UN3077 and UN3082 always are; lines of other
    // goods are none; a copy keeps the answers.
    void marinePollutantAnswers()
    {
        // The answer lambda reads IsMarPol directly from the stored detail row. It maps SQL null
        // to an invalid QVariant, so "not answered" compares differently from an answer of 0.
        auto d = road();
        d->NewDeclaration();
        d->header().post();
        const auto answer = [&](int sortOrder) -> QVariant {
            const QVariant stored = m_installation->customer().scalar(
                QStringLiteral("SELECT IsMarPol FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ? AND SortOrder = ?"),
                {d->id(), sortOrder});
            return data::isNullValue(stored) ? QVariant() : QVariant(stored.toInt());
        };
        QCOMPARE(d->AddLineFromDG(entry(kAcetone), std::nullopt), 1);
        QCOMPARE(answer(1), QVariant());
        // This entry is stored as a marine pollutant without being asked. The error below names it
        // UN3082.
        QCOMPARE(d->AddLineFromDG(entry(kEnvironmentallyHazardous), QStringLiteral("cyproconazole")), 2);
        QCOMPARE(answer(2), QVariant(1));
        // The fifth argument gives the shipper's answer, here yes. Giving no for the UN3082 entry
        // is refused, and the row count staying 4 shows that no line was stored.
        QCOMPARE(d->AddLineFromDG(entry(kAcetone), std::nullopt, {}, {}, true), 3);
        QCOMPARE(answer(3), QVariant(1));
        QCOMPARE(d->AppendFreeLine(QStringLiteral("Empty pallets")), 4);
        QVERIFY_THROWS_EXCEPTION(RuleError,
                                 d->AddLineFromDG(entry(kEnvironmentallyHazardous), QStringLiteral("cyproconazole"), {}, {}, false));
        QCOMPARE(m_installation->customer()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ?"), {d->id()})
                     .toInt(),
                 4);

        RoadLineEdits no;
        no.marinePollutant = false;
        d->EditLine(1, no);
        QCOMPARE(answer(1), QVariant(0));
        for (const int refused : {2, 4}) {
            try {
                d->EditLine(refused, no);
                QFAIL("stored");
            } catch (const RuleError& error) {
                QCOMPARE(error.message(), refused == 2 ? QStringLiteral("UN3082 is always a marine pollutant: it cannot be marked "
                                                                        "as not being one.")
                                                       : QStringLiteral("Only a line of dangerous goods can be a marine pollutant."));
            }
        }
        QCOMPARE(answer(2), QVariant(1));
        QCOMPARE(answer(4), QVariant());

        const int original = d->id();
        // The object now holds the copy, and answer reads with d->id(). So these checks show that
        // the copy's lines kept answers 0, 1 and 1.
        const int copy = d->CloneCurrentDeclaration();
        QVERIFY(copy > original);
        QCOMPARE(answer(1), QVariant(0));
        QCOMPARE(answer(2), QVariant(1));
        QCOMPARE(answer(3), QVariant(1));
    }

    void labels()
    {
        // RoadLabelText removes the ID number, matching case-insensitively, and turns each
        // carriage return and line feed into a blank. It then appends the literal text #13#10 and
        // the ID number. "RQ un1090 Acetone\r\nClass 3" becomes "RQ  Acetone  Class 3" plus the
        // tail.
        QCOMPARE(RoadLabelText(QStringLiteral("UN1090 Acetone  Class 3  PG II"), QStringLiteral("UN1090")),
                 QStringLiteral("Acetone  Class 3  PG II#13#10UN1090"));
        QCOMPARE(RoadLabelText(QStringLiteral("RQ un1090 Acetone\r\nClass 3 Ltd. Qty."), QStringLiteral("UN1090")),
                 QStringLiteral("RQ  Acetone  Class 3 Ltd. Qty.#13#10UN1090"));
        auto d = road();
        d->NewDeclaration();
        d->header().setValue(QStringLiteral("ShipperCompany"), QStringLiteral("Northern Resins"));
        d->header().post();
        d->AddLineFromDG(entry(kAcetone), std::nullopt);
        d->AppendFreeLine(QStringLiteral("Empty pallets"));
        d->AddLineFromDG(entry(kCorrosiveNos, "II"), QStringLiteral("caprylyl chloride"));
        // The label job takes the shipper from ShipperCompany and makes one item per
        // dangerous-goods line, in line order. Each item here prints one label, and a declaration
        // never created gives no items.
        const declaration::LabelJob job = RoadLabelItems(*d);
        QVERIFY2(job.shipper.startsWith(QStringLiteral("Northern Resins")), qPrintable(job.shipper));
        // The free line has no label.
        QCOMPARE(job.items.size(), size_t(2));
        QCOMPARE(job.items[0].text, QStringLiteral("Acetone  Class 3  PG II#13#10UN1090"));
        QCOMPARE(job.items[1].text,
                 QStringLiteral("Corrosive liquid, flammable, n.o.s. (caprylyl chloride)  Class 8 (3)  PG II#13#10UN2920"));
        QCOMPARE(job.items[0].props.LabelCount(), 1);
        QVERIFY(RoadLabelItems(*road()).items.empty());
    }

    // A line's text counts its characters as the databases do (one for an
    // emoji): exactly the column's width is stored whole, one more is
    // refused and the line keeps what it held, on SQLite and on PostgreSQL.
    void astralTextsFillTheirColumns_data()
    {
        // One row for each backend and line column, six in all.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("column");
        for (const QString& backend : {QStringLiteral("sqlite"), QStringLiteral("postgres")})
            for (const QString& column : {RoadLineColumn::NoOfUnits, RoadLineColumn::Weight, LineColumn::PSN})
                QTest::newRow(qPrintable(backend + QLatin1Char(' ') + column)) << backend << column;
    }
    // For PostgreSQL, the installation is replaced by one on a server. No reference data is loaded
    // there because only a free line is used. The column's width comes from the customer schema.
    void astralTextsFillTheirColumns()
    {
        QFETCH(QString, backend);
        QFETCH(QString, column);
        std::unique_ptr<test::PostgresDatabase> server;
        if (backend == u"postgres") {
            server = std::make_unique<test::PostgresDatabase>();
            VANTREL_REQUIRE_POSTGRES(*server);
            m_installation = std::make_unique<test::TestInstallation>(*server);
        }
        const std::optional<int> width = data::customerColumnWidth(QStringLiteral("ShipDecCFR_Detail"), column);
        QVERIFY(width);
        const auto text = &test::astralText;
        // The lambda puts the value into the edit field that matches the column. The PSN column is
        // written through the description edit.
        const auto edits = [&column](const QString& value) {
            RoadLineEdits e;
            (column == RoadLineColumn::NoOfUnits ? e.units : column == RoadLineColumn::Weight ? e.weight : e.description) = value;
            return e;
        };
        {
            auto d = road();
            d->NewDeclaration();
            d->header().post();
            QCOMPARE(d->AppendFreeLine(QStringLiteral("Empty pallets")), 1);
            // astralText gives a text of the requested character count. The query requires the
            // stored value to be equal to it and the database's LENGTH to equal the width, so the
            // whole text was stored.
            const QString full = text(*width);
            d->EditLine(1, edits(full));
            const QString stored = QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ? AND %1 = ? "
                                                  "AND LENGTH(%1) = ?").arg(column);
            QCOMPARE(m_installation->customer().scalar(stored, {d->id(), full, *width}).toInt(), 1);
            try {
                // One character over the width is refused, with a message giving both counts. The
                // stored row still holds the full text afterwards.
                d->EditLine(1, edits(text(*width + 1)));
                QFAIL("a text one character longer than its column was accepted");
            } catch (const RuleError& error) {
                QVERIFY2(error.message().contains(QStringLiteral("has %1 characters; the line holds %2").arg(*width + 1).arg(*width)),
                         qPrintable(error.message()));
            }
            QCOMPARE(m_installation->customer().scalar(stored, {d->id(), full, *width}).toInt(), 1);
        }
        // Drops the installation, and with it any server connection, before server goes out of
        // scope.
        m_installation.reset();
    }

    void linesAndClone() { checkLinesAndClone(); }

    // The installation on the server replaces the one init built, so the road reference data has
    // to be filled in again before the shared checks run.
    void linesAndCloneOnPostgres()
    {
        test::PostgresDatabase server;
        VANTREL_REQUIRE_POSTGRES(server);
        m_installation = std::make_unique<test::TestInstallation>(server);
        fillRoadReference(m_installation->module().MainDB());
        checkLinesAndClone();
        m_installation.reset();
    }

    // The declaration was never created and posted, so adding a line throws.
    void aLineNeedsAStoredDeclaration()
    {
        auto d = road();
        QVERIFY_THROWS_EXCEPTION(Error, d->AddLineFromDG(entry(kAcetone), std::nullopt));
    }
};

VANTREL_TEST(TestRoadDeclaration)
#include "tst_road_declaration.moc"
