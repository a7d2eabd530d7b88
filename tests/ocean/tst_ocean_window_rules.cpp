// The rules the ocean window follows, apart from its widgets: which pages
// may be entered and what leaving one involves, which columns of a line may
// be changed, the labels and packages texts, the signatory's company; and
// what it reads and writes for the current line: the ocean list search, the
// texts and packagings of an entry, the edits of an empty row and "Apply".

#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/data/settings.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_dg_search.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "core/ocean/ocean_line_panels.h"
#include "core/ocean/ocean_window_rules.h"
#include "ocean_declaration_fixture.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::ocean;
using vantrel::test::OceanDeclarationFixture;
namespace C = OceanLineColumn;

namespace {

// A packing instruction for acetone (201, II) with its packagings, and one
// for large packagings that never counts.
void fillPackagings(const data::Connection& reference)
{
    // Three instructions for entry 201, group II: LP01 and P001 share PackingTypeID 1, and PP1 has
    // type 2. The test expects P001 as the instructions and PP1 as the packing provisions. LP01,
    // the large packagings, never appears even though its identifier sorts first.
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingType (DGRegID, PackingGroup, PackingTypeID, PI_Identifier) "
                                  "VALUES (201, 'II', 1, 'LP01'), (201, 'II', 1, 'P001'), (201, 'II', 2, 'PP1')"));
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingInstructions (Identifier, Content) VALUES "
                                  "('LP01', 'Large packagings.'), ('P001', 'Combination packagings.'), "
                                  "('PP1', 'No inner packagings.')"));
    // IP3's type is a padded ' Glass '. The expected inners {"Glass", "Plastics"} show that the
    // padded duplicate of IP1's 'Glass' appears once, and that the list is not in the order P001's
    // rows are inserted, where Plastics comes first.
    reference.exec(QStringLiteral("INSERT INTO PackagingInners (Identifier, PackageType) VALUES "
                                  "('IP1', 'Glass'), ('IP2', 'Plastics'), ('IP3', ' Glass ')"));
    reference.exec(QStringLiteral("INSERT INTO IMO_Inners (PI_Identifier, InnerIdentifier) VALUES "
                                  "('P001', 'IP2'), ('P001', 'IP1'), ('P001', 'IP3'), ('LP01', 'IP1')"));
    reference.exec(QStringLiteral("INSERT INTO PackagingOuters (Identifier, PackageTypeSingular, PackageTypePlural) VALUES "
                                  "('4G', 'Fibreboard Box', 'Fibreboard Boxes'), ('1A1', 'Steel Drum', 'Steel Drums'), "
                                  "('4C1', 'Wooden Box', 'Wooden Boxes')"));
    // For P001 in group II there are 4G and 4C1 as non-single outers and 1A1 as a single; the
    // extra 4C1 row is for group III. The test expects two outers and one single for group II, so
    // that III row must be left out.
    reference.exec(QStringLiteral("INSERT INTO IMO_Outers (PI_Identifier, OuterIdentifier, PackingGroup, IsSingle) VALUES "
                                  "('P001', '4G', 'II', 0), ('P001', '4C1', 'II', 0), ('P001', '4C1', 'III', 0), "
                                  "('P001', '1A1', 'II', 1)"));
    // Provision 144 has a text for TransportModeID 2 and another for mode 1. Entry 201 links only
    // mode 2, and only its text appears in the expected special provisions.
    reference.exec(QStringLiteral("INSERT INTO SpecialProvisions (TransportModeID, Identifier, Provision) VALUES "
                                  "(2, '144', 'An aqueous solution.'), (1, '144', 'Air text.')"));
    reference.exec(QStringLiteral("INSERT INTO IMO_SpecialProvisions (DGRegID, TransportModeID, SP_Identifier) "
                                  "VALUES (201, 2, '144')"));
}

} // namespace

// Checks the window's rules as plain functions of facts passed in, and the line reads and writes
// against a fixture's reference and customer databases. Each database test builds its own fixture.
class TestOceanWindowRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One digit per page in the order of the column's comment. "nothing open" gives "0010", so
    // only Search Decs can be entered. A new declaration without lines leaves DG Details off
    // ("1011"), and having lines turns it on ("1111").
    void pagesFollowTheDeclaration_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("enabled");   // Declaration, DG Details, Search Decs, Search DGs
        QTest::newRow("nothing open") << false << false << 0 << "0010";
        QTest::newRow("a new declaration") << true << true << 0 << "1011";
        QTest::newRow("with lines") << true << true << 2 << "1111";
    }

    // The third fact is false in every row. The loop builds the digit string in the order of the
    // returned pages, so any page count other than four fails the comparison.
    void pagesFollowTheDeclaration()
    {
        QFETCH(bool, open);
        QFETCH(bool, hasRecord);
        QFETCH(int, lines);
        QFETCH(QString, enabled);
        const auto pages = OceanPagesEnabled({open, hasRecord, false, lines});
        QString found;
        for (const bool page : pages)
            found += page ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(found, enabled);
    }

    // Going by the test name, the third argument marks a new declaration and the fourth a change.
    // From Declaration to SearchDecs, a changed new declaration asks to cancel, while an unchanged
    // one is saved first instead. Going to SearchDgs, or leaving DgDetails with the third argument
    // false, does not ask.
    void onlyAChangedNewDeclarationAsksBeforeTheSearch()
    {
        QVERIFY(PlanOceanPageChange(OceanPage::Declaration, OceanPage::SearchDecs, true, true).askCancelNew);
        QVERIFY(!PlanOceanPageChange(OceanPage::Declaration, OceanPage::SearchDecs, true, false).askCancelNew);
        QVERIFY(PlanOceanPageChange(OceanPage::Declaration, OceanPage::SearchDecs, true, false).saveFirst);
        QVERIFY(!PlanOceanPageChange(OceanPage::Declaration, OceanPage::SearchDgs, true, true).askCancelNew);
        QVERIFY(!PlanOceanPageChange(OceanPage::DgDetails, OceanPage::SearchDecs, false, true).askCancelNew);
    }

    // Digits in the order new, add, delete lines, clone, print. "being edited" gives "01001": with
    // unsaved edits only add and print stay on. Delete lines needs a selected row ("11011" versus
    // "11111"). A new declaration with headerID 0 and no lines allows only add, and a reader gets
    // nothing there.
    void theRecordCommands_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("headerID");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("enabled");   // new, add, delete lines, clone, print
        QTest::newRow("a stored declaration with lines") << int(OceanPage::Declaration) << false << false << false << 0
                                                         << 7 << 2 << "11011";
        QTest::newRow("being edited") << int(OceanPage::Declaration) << true << true << false << 0 << 7 << 2 << "01001";
        QTest::newRow("DG Details, a row selected") << int(OceanPage::DgDetails) << false << false << false << 1 << 7
                                                    << 2 << "11111";
        QTest::newRow("DG Details, unsaved") << int(OceanPage::DgDetails) << true << true << false << 1 << 7 << 2
                                             << "01001";
        QTest::newRow("a reader") << int(OceanPage::SearchDecs) << false << false << true << 0 << 7 << 2 << "00011";
        QTest::newRow("a new declaration") << int(OceanPage::Declaration) << true << false << false << 0 << 0 << 0
                                           << "01000";
        QTest::newRow("a new declaration, a reader") << int(OceanPage::Declaration) << true << false << true << 0 << 0
                                                     << 0 << "00000";
    }

    // The add and delete rights are derived from readOnly, so no row pairs a reader with rights;
    // pageDataOpen is true in every row.
    void theRecordCommands()
    {
        QFETCH(int, page);
        QFETCH(bool, editing);
        QFETCH(bool, unsaved);
        QFETCH(bool, readOnly);
        QFETCH(int, selected);
        QFETCH(int, headerID);
        QFETCH(int, lines);
        QFETCH(QString, enabled);
        OceanCommandFacts facts;
        facts.page = OceanPage(page);
        facts.pageDataOpen = true;
        facts.pageDataEditing = editing;
        facts.unsavedChanges = unsaved;
        facts.readOnlyUser = readOnly;
        facts.addRight = !readOnly;
        facts.deleteRight = !readOnly;
        facts.selectedLineRows = selected;
        facts.headerID = headerID;
        facts.lineCount = lines;
        const OceanCommands c = OceanCommandsOf(facts);
        QString found;
        for (const bool command : {c.newDeclaration, c.add, c.deleteLines, c.clone, c.print})
            found += command ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(found, enabled);
    }

    // Digits: tick LTD QTY, tick MAR POL, regulation columns editable, LTD QTY page. ltdQtyType 0
    // clears both LTD QTY digits even with isLtdQty true ("0100"), while an absent type leaves
    // them on ("1101"). The page also needs isLtdQty: "potential pollutant" has it false and ends
    // in 0. "3077" typed without the UN prefix still clears the MAR POL tick ("0010"). Regulation
    // columns are editable only on an empty row (dgRegID 0).
    void whatALineLetsTheUserChange_data()
    {
        QTest::addColumn<int>("dgRegID");
        QTest::addColumn<QString>("marPol");
        QTest::addColumn<std::optional<int>>("ltdQtyType");
        QTest::addColumn<bool>("isLtdQty");
        QTest::addColumn<QString>("un");
        QTest::addColumn<QString>("rules");   // tick LTD QTY, tick MAR POL, regulation columns, LTD QTY page
        // The marine pollutant answer is the shipper's on every line but UN3077 and UN3082.
        QTest::newRow("an empty row") << 0 << "N" << std::optional<int>(0) << false << "" << "0110";
        QTest::newRow("potential pollutant") << 201 << " p " << std::optional<int>(1) << false << "UN1090" << "1100";
        QTest::newRow("a pollutant by its entry") << 201 << "" << std::optional<int>(1) << true << "UN1090" << "1101";
        QTest::newRow("no limited quantity") << 201 << "N" << std::optional<int>(0) << true << "UN1090" << "0100";
        QTest::newRow("the data says nothing") << 201 << "N" << std::optional<int>() << true << "UN1090" << "1101";
        QTest::newRow("always a marine pollutant") << 209 << "Y" << std::optional<int>() << false << "UN3082" << "1000";
        QTest::newRow("typed into an empty row") << 0 << "N" << std::optional<int>(0) << false << "3077" << "0010";
    }

    void whatALineLetsTheUserChange()
    {
        QFETCH(int, dgRegID);
        QFETCH(QString, marPol);
        QFETCH(std::optional<int>, ltdQtyType);
        QFETCH(bool, isLtdQty);
        QFETCH(QString, un);
        QFETCH(QString, rules);
        const OceanLineRules r = OceanLineRulesOf({dgRegID, marPol, ltdQtyType, isLtdQty, un});
        QString found;
        for (const bool rule : {r.ltdQtyTickable, r.marPolTickable, r.regulationEditable, r.ltdQtyPage})
            found += rule ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(found, rules);
    }

    // The count gets thousands separators (1200 gives "1,200") and the singular is used only for
    // 1, trimmed from "Drum ". A true second argument adds a "FishTree" label. Six lines each
    // ending in "\r\n" are not too long, but a seventh line is; an empty block is not.
    void smallTexts()
    {
        QCOMPARE(PackagesText(1200, QStringLiteral("Drum"), QStringLiteral("Drums")), QStringLiteral("1,200 Drums"));
        QCOMPARE(PackagesText(1, QStringLiteral("Drum "), QStringLiteral("Drums")), QStringLiteral("1 Drum"));
        QCOMPARE(OceanLabelsOfLine({QStringLiteral("3")}, true), (QStringList{"3", "FishTree"}));
        QCOMPARE(OceanLabelsOfLine({QStringLiteral("3")}, false), QStringList{"3"});
        QVERIFY(!PartyBlockTooLong(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n")));
        QVERIFY(PartyBlockTooLong(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng")));
        QVERIFY(!PartyBlockTooLong(QString()));
    }

    // The order of calls matters. An editable call with " Acme Ltd. " returns the trimmed name and
    // writes it to kCompanyNameSetting, which the next check reads back. A later non-editable call
    // then returns that stored name, where the first call had returned an empty string.
    void theSignatoryCompanyIsTheInstallationsOnceTyped()
    {
        OceanDeclarationFixture f;
        const data::Settings settings(f.customer());
        // Not editable: the installation's company, blank or not.
        QCOMPARE(SignatoryCompanyAtSigning(settings, false, QStringLiteral("Typed")), QString());
        QCOMPARE(SignatoryCompanyAtSigning(settings, true, QStringLiteral("  ")), QString());
        QCOMPARE(SignatoryCompanyAtSigning(settings, true, QStringLiteral(" Acme Ltd. ")), QStringLiteral("Acme Ltd."));
        QCOMPARE(settings.GetDomainString(kCompanyNameSetting), QStringLiteral("Acme Ltd."));
        QCOMPARE(SignatoryCompanyAtSigning(settings, false, QString()), QStringLiteral("Acme Ltd."));
    }

    // The helper searches with one criterion and an empty second joined by And, listing
    // "number/group" for each row. The results show unNumber without its "UN" prefix. Empty text
    // finds nothing, a quote in the text returns no rows without throwing, and field 7 throws
    // UsageError.
    void theOceanListIsSearchedByNumberNameOrDescription()
    {
        OceanDeclarationFixture f;
        const auto search = [&](int field, const QString& text) {
            QStringList found;
            for (const OceanDgEntry& e :
                 SearchOceanDGs(f.reference(), {OceanDgCriterion{field, text}, OceanDgCriterion{}}, data::Joiner::And,
                                data::MatchMode::AnyPart)
                     .rows)
                found << e.unNumber + QLatin1Char('/') + e.packingGroup;
            return found;
        };
        QCOMPARE(search(0, QStringLiteral("UN1263")), (QStringList{"1263/I", "1263/II", "1263/III"}));
        QCOMPARE(search(1, QStringLiteral("ACROLEIN")), QStringList{"1092/I"});
        QVERIFY(search(1, QString()).isEmpty());
        QVERIFY(search(1, QStringLiteral("O'Brien")).isEmpty());
        QVERIFY_THROWS_EXCEPTION(UsageError, search(7, QStringLiteral("1090")));
        // With EntireField, "1092" matches exactly one row, the prefix-free number compared whole;
        // its subrisks read as "3".
        const OceanDgSearchResult acrolein = SearchOceanDGs(
            f.reference(), {OceanDgCriterion{0, QStringLiteral("1092")}, OceanDgCriterion{}}, data::Joiner::And,
            data::MatchMode::EntireField);
        QCOMPARE(int(acrolein.rows.size()), 1);
        QCOMPARE(acrolein.rows.front().subrisks, QStringLiteral("3"));
        QVERIFY(!acrolein.limitReached);
    }

    // The padded group " II " still finds the II data. The update to IMO_PackingGroup row 1 shows
    // up as ltdQtyType 1 and "1 L" for entry 201. With the fourth argument true, the caption and
    // instructions become the fixed limited-quantity texts. The expected provisions text ends in
    // "\n ", and the captions carry two leading spaces.
    void theTextsAndPackagingsOfAnEntry()
    {
        OceanDeclarationFixture f;
        fillPackagings(f.reference());
        f.reference().exec(QStringLiteral("UPDATE IMO_PackingGroup SET LtdQtyType = '1', LtdQty = '1 L' WHERE ID = 1"));
        const OceanLineTexts texts = OceanLineTextsOf(f.reference(), 201, QStringLiteral(" II "), false);
        QCOMPARE(texts.ltdQtyType, std::optional<int>(1));
        QCOMPARE(texts.ltdQty, QStringLiteral("1 L"));
        QCOMPARE(texts.instructionCaption, QStringLiteral("  Packing Instructions"));
        QCOMPARE(texts.instructions, QStringLiteral("P001\nCombination packagings."));   // never the large packagings'
        QCOMPARE(texts.packingProvisions, QStringLiteral("PP1 - No inner packagings."));
        QCOMPARE(texts.specialProvisions, QStringLiteral("144\nAn aqueous solution.\n "));
        const OceanLineTexts limited = OceanLineTextsOf(f.reference(), 201, QStringLiteral("II"), true);
        QCOMPARE(limited.instructionCaption, QStringLiteral("  Instructions"));
        QCOMPARE(limited.instructions, kLimitedQuantityInstructions);
        QVERIFY(kLimitedQuantityInstructions.contains(QStringLiteral("30 kg")));
        QVERIFY(kLimitedQuantityInstructions.contains(QStringLiteral("20 kg")));

        // For group II the instruction is P001, not LP01; outers come as Fibreboard then Wooden,
        // and Steel Drum is the only single. Entry 202 has no IMO_PackingType rows, so it offers
        // no outers.
        const OceanPackagings packagings = OceanPackagingsOf(f.reference(), 201, QStringLiteral("II"));
        QCOMPARE(packagings.packingInstruction, QStringLiteral("P001"));
        QCOMPARE(packagings.inners, (QStringList{"Glass", "Plastics"}));
        QCOMPARE(int(packagings.outers.size()), 2);
        QCOMPARE(packagings.outers[0].singular, QStringLiteral("Fibreboard Box"));
        QCOMPARE(packagings.outers[1].plural, QStringLiteral("Wooden Boxes"));
        QCOMPARE(int(packagings.singles.size()), 1);
        // An entry without an instruction offers nothing.
        QVERIFY(OceanPackagingsOf(f.reference(), 202, QStringLiteral("I")).outers.empty());
    }

    // The mark is looked up through a separate artwork identifier. With both rows deleted the
    // lookup finds nothing; inserting only the artwork row makes the mark's lookup succeed. An
    // unknown identifier gives an empty optional.
    void theMarinePollutantMarkFindsTheShippedArtwork()
    {
        OceanDeclarationFixture f;
        f.reference().exec(QStringLiteral("DELETE FROM HazardLabels WHERE Identifier IN (?, ?)"),
                           {kMarinePollutantMark, kMarinePollutantArtwork});
        QVERIFY(!OceanLabelPictureOf(f.reference(), kMarinePollutantMark));
        f.reference().exec(QStringLiteral("INSERT INTO HazardLabels (Identifier, SmallLabel, MediumLabel, ImageFormat) "
                                          "VALUES (?, ?, ?, 'svg')"),
                           {kMarinePollutantArtwork, QByteArray("<svg/>"), QByteArray("<svg/>")});
        const auto picture = OceanLabelPictureOf(f.reference(), kMarinePollutantMark);
        QVERIFY(picture);
        QCOMPARE(picture->small, QByteArray("<svg/>"));
        QCOMPARE(picture->format, QStringLiteral("svg"));
        QVERIFY(!OceanLabelPictureOf(f.reference(), QStringLiteral("no-such-label")));
    }

    // The listed line comes from entry 201, with the flash point question answered "-20" through
    // the callback. For the empty row, std::nullopt means the edits were accepted: " un3082 " is
    // stored trimmed and upper-cased, "iii" as "III", the class into ClassSubrisk, the name
    // unchanged, and IsMarPol set to 1.
    void anEmptyRowTakesItsRegulationValuesAndAListLineDoesNot()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        const std::optional<OceanDgEntry> acetone = OceanEntryOf(f.reference(), 201, QStringLiteral("II"));
        QVERIFY(acetone);
        OceanLineQuestions flashPoint;
        flashPoint.flashPoint = [](const QString&, const QString&) { return std::optional<QString>(QStringLiteral("-20")); };
        const int listed = AddOceanLineFromDG(d, *acetone, flashPoint).sortOrder;
        QVERIFY(listed > 0);
        const int empty = d.AppendEmptyLine();
        EmptyRowEdits edits;
        edits.unNumber = QStringLiteral(" un3082 ");
        edits.dgClass = QStringLiteral("9");
        edits.packingGroup = QStringLiteral("iii");
        edits.psn = QStringLiteral("Environmentally hazardous substance, liquid, n.o.s.");
        QCOMPARE(EditEmptyRow(d, empty, edits), std::nullopt);
        QVERIFY(d.lines().locate(C::SortOrder, empty));
        QCOMPARE(d.lines().value(C::UN_Number).toString().trimmed(), QStringLiteral("UN3082"));
        QCOMPARE(d.lines().value(C::PackingGroup).toString().trimmed(), QStringLiteral("III"));
        QCOMPARE(d.lines().value(C::ClassSubrisk).toString().trimmed(), QStringLiteral("9"));
        QCOMPARE(d.lines().value(C::PSN).toString(), *edits.psn);
        QCOMPARE(d.lines().value(C::IsMarPol).toInt(), 1);   // UN3082 always is one

        // A returned value means refused. The class "5.1 (8)" is refused on the empty row, and the
        // same edits are refused on the listed line, which keeps UN1090 and leaves the set not
        // editing.
        EmptyRowEdits tooLong;
        tooLong.dgClass = QStringLiteral("5.1 (8)");
        QVERIFY(EditEmptyRow(d, empty, tooLong));
        QVERIFY(EditEmptyRow(d, listed, edits));
        QVERIFY(d.lines().locate(C::SortOrder, listed));
        QCOMPARE(d.lines().value(C::UN_Number).toString().trimmed(), QStringLiteral("UN1090"));
        QVERIFY(!d.lines().isEditing());
    }

    // A returned value means refused: a count of 0, kMaxPackages + 1, and an empty packaging.
    // 1,000,000 is accepted and stored both as "1,000,000 Steel Drums" and in NoOfOuters. A sort
    // order with no line (line + 5) throws RuleError.
    void applyStoresThePackagesOrRefuses()
    {
        OceanDeclarationFixture f;
        OceanDeclaration& d = f.declaration();
        d.NewDeclaration();
        const int line = d.AppendEmptyLine();
        const OceanPackaging drum{QStringLiteral("Steel Drum"), QStringLiteral("Steel Drums")};
        QVERIFY(ApplyPackages(d, line, 0, drum));
        QVERIFY(ApplyPackages(d, line, kMaxPackages + 1, drum));
        QVERIFY(ApplyPackages(d, line, 3, OceanPackaging{}));
        QCOMPARE(ApplyPackages(d, line, 1000000, drum), std::nullopt);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE QtyAndPackingType = "
                                         "'1,000,000 Steel Drums' AND NoOfOuters = 1000000")),
                 1);
        QVERIFY_THROWS_EXCEPTION(RuleError, ApplyPackages(d, line + 5, 1, drum));
    }
};

VANTREL_TEST(TestOceanWindowRules)
#include "tst_ocean_window_rules.moc"
