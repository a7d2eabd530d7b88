// Goods lines of an air declaration made from the reference data, and the
// closing of their packing, on a small reference data set.

#include "core/air/air_declaration.h"
#include "core/air/handling_info.h"
#include "core/air/line_from_dg.h"
#include "core/air/line_packing.h"
#include "core/air/packaging_lists.h"
#include "core/air/packing_details.h"
#include "air_declaration_fixture.h"
#include "air_reference_fixture.h"
#include "core/data/record_set.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::air;
using vantrel::test::AirDeclarationFixture;
namespace airref = vantrel::test::airref;

namespace {

// Test harness around AirDeclarationFixture. It adds goods lines through AddLineFromDG with
// scripted answers, records which questions were asked, and reads back what was stored so each
// test can check the saved row.
class Lines {
public:
    // The settings go by value into the fixture, so a test that changes appendDescriptionToPSN
    // affects only its own harness.
    explicit Lines(AirSettings settings = {}) : f(std::move(settings))
    {
        // The reference tables (DGRegs, IATA_PackingGroup and the rest) are filled before the
        // declaration is opened. Every later DgChoiceOf and ReadPackagingLists call reads them.
        airref::fillAirReference(f.installation().module().MainDB());
        // The new declaration is not stored here. The tests expect d().id() to stay 0 until a line
        // is accepted, and to stay 0 after a refusal.
        f.declaration().NewDeclaration();
    }

    AirDeclaration& d() { return f.declaration(); }
    // The main database of the installation module holds the reference rows. stored() reads the
    // declaration rows from the customer database.
    data::Connection& reference() { return f.installation().module().MainDB(); }

    // Adds the entry; technical names are answered with `answer` (nullopt: Cancel).
    AddLineResult add(int id, const QString& group, std::optional<QString> answer = QStringLiteral("asked"))
    {
        // DgChoiceOf needs an id and packing group the reference holds. If it finds none, add
        // returns a default result without calling AddLineFromDG, and asked and psnAsked keep
        // their values from any earlier call.
        const std::optional<DgChoice> choice = DgChoiceOf(reference(), id, group);
        if (!choice)
            return {};
        // The flags are reset only once a choice exists, so after a successful lookup they report
        // the questions of this call alone.
        asked = false;
        psnAsked = false;
        // The first callback answers the technical-name question with `answer`, where nullopt acts
        // as Cancel. The second answers the choice of the name to print from a table text, records
        // the text and proposals, and returns psnAnswer. Both capture by reference and are only
        // used during this call.
        return AddLineFromDG(
            d(), *choice, {},
            [&](const QString&) {
                asked = true;
                return answer;
            },
            [&](const QString& tableText, const QStringList& proposals) {
                psnAsked = true;
                askedTableText = tableText;
                askedProposals = proposals;
                return psnAnswer;
            });
    }

    // Dry ice as the public table names it: two names in one text.
    static constexpr int kDryIceID = 120;
    // The PSN column holds two names joined by " or ", which makes AddLineFromDG ask which one to
    // print. Both packing-group rows carry an empty PackingGroup, so the tests add dry ice with an
    // empty group.
    void addDryIce(const QString& description = {})
    {
        reference().exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, Description, DGClass, "
                                        "ERInfo, NOS) VALUES (?, '1845', 'UN1845', 'Carbon dioxide, solid or Dry ice', "
                                        "?, '9', 120, 0)"),
                         {kDryIceID, description});
        // One IATA_PackingGroup row is inserted for transport type 2 and one for type 3.
        for (const int type : {2, 3})
            reference().exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                            "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure) VALUES (?, '', ?, '954', "
                                            "200, 'kg')"),
                             {kDryIceID, type});
    }

    // Reads the saved row rather than the in-memory record set, so a passing check proves the
    // value reached ShipDecIATA_Detail. The row is found by declaration id and the SortOrder of
    // the current line.
    QVariant stored(const char* column)
    {
        return f.customer().scalar(QStringLiteral("SELECT ") + QLatin1String(column)
                                       + QStringLiteral(" FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                                   {d().id(), d().lines().value(QStringLiteral("SortOrder"))});
    }

    // Builds a PackingEntry the way the packing dialog would. It uses the packaging lists for the
    // current line's DGRegID, packing group and the given transport type.
    PackingEntry entry(TransportType type, const QString& inner, const QString& outer, const QString& single)
    {
        data::RecordSet& lines = d().lines();
        const PackagingLists lists = ReadPackagingLists(reference(), lines.value(QStringLiteral("DGRegID")).toInt(),
                                                        int(type), lines.value(QStringLiteral("PackingGroup")).toString(),
                                                        false);
        PackingEntry e;
        e.type = type;
        // The packing instruction comes from the column that PackingInstructionColumn names for
        // this type. It is trimmed because these columns read back padded; the tests trim PAX_PI
        // and CAO_PI the same way.
        e.packingInstruction = lines.value(PackingInstructionColumn(type)).toString().trimmed();
        // An empty identifier leaves that packaging slot unset. A given one is looked up by
        // FindPackaging in the matching list, and tests such as singlePackaging verify that it was
        // found.
        if (!inner.isEmpty())
            e.inner = FindPackaging(lists.inners, inner);
        if (!outer.isEmpty())
            e.outer = FindPackaging(lists.outers, outer);
        if (!single.isEmpty())
            e.single = FindPackaging(lists.singles, single);
        e.tabUnit = lines.value(QStringLiteral("UnitOfMeasure")).toString().trimmed();
        return e;
    }

    // The line's own special provisions are passed so that ClosePacking can apply them, for
    // example A51 for the wet battery.
    QtyAndPackingResult close(const PackingEntry& e)
    {
        const int dg = d().lines().value(QStringLiteral("DGRegID")).toInt();
        return ClosePacking(d(), e, ReadSpecialProvisions(reference(), dg).identifiers);
    }

    // Owns the databases, the declaration and the scripted prompter. The members below hold only
    // the answers and records of the most recent add call.
    AirDeclarationFixture f;
    bool asked = false;
    // Stays nullopt unless a test sets it, which makes the name-choice callback answer as Cancel.
    std::optional<QString> psnAnswer;   // the name to print where the table text offers a choice
    bool psnAsked = false;
    QString askedTableText;
    QStringList askedProposals;
};

} // namespace

// Each *_data slot supplies rows to the slot of the same name without the suffix through QFETCH.
class TestAirLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The flag set by the table decides alone. A PSN containing "n.o.s." in any letter case also
    // needs a technical name when the flag is clear, while a named substance needs none.
    void technicalNameNeeded_data()
    {
        QTest::addColumn<QString>("psn");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("needed");
        QTest::newRow("marked by the table") << "Toxic solid, organic" << true << true;
        QTest::newRow("n.o.s. left unmarked") << "Alcohols, n.o.s." << false << true;
        QTest::newRow("N.O.S. in capitals") << "ALCOHOLS, N.O.S." << false << true;
        QTest::newRow("a named substance") << "Acetone" << false << false;
    }

    void technicalNameNeeded()
    {
        QFETCH(QString, psn);
        QFETCH(bool, marked);
        QFETCH(bool, needed);
        DgChoice choice;
        choice.psn = psn;
        choice.nos = marked;
        QCOMPARE(NeedsTechnicalName(choice), needed);
    }

    // This is the first line of a new declaration, so its SortOrder is 1. Its typed technical name
    // "xylene" is stored wrapped as "(xylene)". The table text here is a single name, so no name
    // to print is asked for.
    void addedLineTakesTheReferenceData()
    {
        Lines t;
        const AddLineResult added = t.add(airref::kToxicCorrosiveID, QStringLiteral("II"), QStringLiteral("xylene"));
        QVERIFY(!added.refusal);
        QCOMPARE(added.sortOrder, 1);
        QCOMPARE(added.tab, TransportType::PassengerAndCargo);
        QVERIFY(t.asked);
        QVERIFY(!t.psnAsked);      // the table text is the name
        QVERIFY(t.d().id() > 0);   // the new declaration was stored first
        QCOMPARE(t.stored("UN_Number").toString(), QStringLiteral("UN3286"));
        QCOMPARE(t.stored("PSN").toString(), QLatin1String(airref::kToxicCorrosivePsn));
        QCOMPARE(t.stored("TechnicalName").toString(), QStringLiteral("(xylene)"));
        QCOMPARE(t.stored("Subrisk").toString(), QStringLiteral("6.1, 8"));
        QCOMPARE(t.stored("PackingGroup").toString(), QStringLiteral("II"));
        QCOMPARE(t.stored("PAX_PI").toString().trimmed(), QStringLiteral("352"));
        QCOMPARE(t.stored("CAO_PI").toString().trimmed(), QStringLiteral("363"));
        // No limited-quantity instruction is stored for this entry, and the column stays null
        // rather than blank.
        QVERIFY(t.stored("LtdQtyPI").isNull());
        QCOMPARE(t.stored("CAO_MaxQty").toDouble(), 5.0);
        QCOMPARE(t.stored("AllPackedInOne").toInt(), NoGroup);
        QCOMPARE(t.stored("Approved").toInt(), 0);
    }

    // " toluene " is trimmed and then parenthesized, while "(toluene)" is not wrapped a second
    // time. Cancel, blanks only, or 249 characters refuse the line. An entry that is not N.O.S. is
    // never asked, and the "-" marker stands for an empty stored name, because an empty cell
    // already means refused.
    void technicalNameOfNosEntries_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("stored");   // empty: no line is added
        QTest::newRow("typed") << airref::kFlammableLiquidID << std::optional<QString>(" toluene ") << true << "(toluene)";
        QTest::newRow("already in parentheses") << airref::kFlammableLiquidID << std::optional<QString>("(toluene)")
                                                << true << "(toluene)";
        QTest::newRow("cancelled: refused") << airref::kFlammableLiquidID << std::optional<QString>() << true << "";
        QTest::newRow("blank: refused") << airref::kFlammableLiquidID << std::optional<QString>("  ") << true << "";
        QTest::newRow("too long: refused") << airref::kFlammableLiquidID << std::optional<QString>(QString(249, QLatin1Char('x')))
                                           << true << "";
        QTest::newRow("not an N.O.S. entry") << airref::kEthanolSolutionID << std::optional<QString>("x") << false
                                             << "-";
    }
    void technicalNameOfNosEntries()
    {
        QFETCH(int, id);
        QFETCH(std::optional<QString>, answer);
        QFETCH(bool, asked);
        QFETCH(QString, stored);
        Lines t;
        // Each entry is added in the packing group the reference holds for it; any other group
        // makes add return before anything is asked.
        const QString group = id == airref::kFlammableLiquidID ? QStringLiteral("II") : QStringLiteral("III");
        const AddLineResult result = t.add(id, group, answer);
        QCOMPARE(t.asked, asked);
        if (stored.isEmpty()) {
            // Nothing is stored without a technical name that fits its column.
            QCOMPARE(result.sortOrder, 0);
            QVERIFY(result.refusal);
            QVERIFY2(result.refusal->text.contains(QStringLiteral("technical name")), qPrintable(result.refusal->text));
            QCOMPARE(t.f.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")).toInt(), 0);
            return;
        }
        QVERIFY(result.sortOrder > 0);
        // The "-" marker maps to an expected empty TechnicalName.
        QCOMPARE(t.stored("TechnicalName").toString(), stored == QLatin1String("-") ? QString() : stored);
    }

    // The proposals are the parts of the table text split at " or ", then the whole text. An
    // answer is accepted when it is one of them after trimming, or words of the text typed in
    // another case, which are stored as typed. With appendDescriptionToPSN the description follows
    // the chosen name after CRLF.
    void nameChosenFromTheTableText_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("stored");   // empty: refused
        QTest::addColumn<QString>("refusal");
        using T = std::optional<QString>;
        QTest::newRow("one of the names") << T("Dry ice") << false << "Dry ice" << "";
        QTest::newRow("the other, trimmed") << T(" Carbon dioxide, solid ") << false << "Carbon dioxide, solid" << "";
        QTest::newRow("typed words of it") << T("carbon dioxide") << false << "carbon dioxide" << "";
        QTest::newRow("the description follows the chosen name")
            << T("Dry ice") << true << "Dry ice\r\nin pellets" << "";
        QTest::newRow("cancelled") << T() << false << "" << "UN1845: no name to print was chosen from \"Carbon dioxide, "
                                                           "solid or Dry ice\". The line was not added.";
        QTest::newRow("blank") << T("  ") << false << "" << "is blank";
        QTest::newRow("not of the table text") << T("Solid CO2") << false << "" << "is not in the table text";
    }
    void nameChosenFromTheTableText()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(bool, append);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        AirSettings settings;
        settings.appendDescriptionToPSN = append;
        Lines t(settings);
        t.addDryIce(QStringLiteral("in pellets"));
        t.psnAnswer = answer;
        // An empty group matches the dry-ice packing-group rows, whose PackingGroup is empty.
        const AddLineResult result = t.add(Lines::kDryIceID, QString());
        QVERIFY(t.psnAsked);
        QCOMPARE(t.askedTableText, QStringLiteral("Carbon dioxide, solid or Dry ice"));
        // The proposals come in order: the first part, the second part, then the whole table text.
        QCOMPARE(t.askedProposals,
                 (QStringList{"Carbon dioxide, solid", "Dry ice", "Carbon dioxide, solid or Dry ice"}));
        if (stored.isEmpty()) {
            QCOMPARE(result.sortOrder, 0);
            QVERIFY(result.refusal);
            QCOMPARE(result.refusal->kind, MessageKind::Warning);
            QVERIFY2(result.refusal->text.contains(refusal), qPrintable(result.refusal->text));
            // The name is refused before the header is saved, so no ShipDecIATA row or id exists.
            QCOMPARE(t.d().id(), 0);   // not even the new header was stored
            QCOMPARE(t.f.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")).toInt(), 0);
            return;
        }
        QVERIFY(!result.refusal);
        QCOMPARE(result.sortOrder, 1);
        QCOMPARE(t.stored("PSN").toString(), stored);
        QCOMPARE(t.stored("UN_Number").toString(), QStringLiteral("UN1845"));
    }

    // The forbidden check runs before the header is saved. The caption and text checked here are
    // what the user sees.
    void forbiddenGoodIsRefusedBeforeAnythingIsStored()
    {
        Lines t;
        const AddLineResult refused = t.add(airref::kForbiddenID, QStringLiteral("I"));
        QVERIFY(refused.refusal);
        QCOMPARE(refused.refusal->text, QStringLiteral("This dangerous good is forbidden to transport via PAX or CAO"));
        QCOMPARE(refused.refusal->caption, QStringLiteral("Disallowed"));
        QCOMPARE(refused.sortOrder, 0);
        QCOMPARE(t.d().id(), 0);   // not even the new header was stored
        QCOMPARE(t.f.customer().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA")).toInt(), 0);
    }

    // Opening group 1 makes the next added line join it through AllPackedInOne while Overpack
    // stays NoGroup. Only the second line is checked.
    void lineAddedWhileAGroupIsOpenJoinsIt()
    {
        Lines t;
        t.add(airref::kEthanolSolutionID, QStringLiteral("III"));
        t.d().setOpenAllPackedInOne(1);
        t.add(airref::kFlammableLiquidID, QStringLiteral("II"));
        QCOMPARE(t.stored("AllPackedInOne").toInt(), 1);
        QCOMPARE(t.stored("Overpack").toInt(), NoGroup);
    }

    // The description is joined to the PSN with CRLF, the same separator the dry-ice case uses.
    void descriptionAppendedWhenTheSettingSaysSo()
    {
        AirSettings settings;
        settings.appendDescriptionToPSN = true;
        Lines t(settings);
        t.add(airref::kToxicCorrosiveID, QStringLiteral("II"));
        QCOMPARE(t.stored("PSN").toString(),
                 QLatin1String(airref::kToxicCorrosivePsn) + QStringLiteral("\r\n") + airref::kToxicCorrosiveDescription);
    }

    // The per-package quantity is innersPerOuter × quantity = 4 × 0.5 = 2 L, and 2 outers give the
    // plural "boxes". The text is stored in both QtyAndPackingType and its Holder column.
    // PassengerAndCargo is stored as transport type 2, and the declaration's maximum transport
    // type becomes 2.
    void innersInOuters()
    {
        Lines t;
        t.add(airref::kFlammableLiquidID, QStringLiteral("II"));
        PackingEntry e = t.entry(TransportType::PassengerAndCargo, QStringLiteral("IP.1"), QStringLiteral("4G"), {});
        e.innersPerOuter = 4;
        e.quantity = 0.5;
        e.packages = 2;
        const QtyAndPackingResult result = t.close(e);
        QCOMPARE(int(result.status), int(QtyAndPackingResult::Status::Composed));
        QCOMPARE(t.stored("QtyAndPackingType").toString(), QStringLiteral("2 Fibreboard boxes x 2 L"));
        QCOMPARE(t.stored("QtyAndPackingTypeHolder").toString(), QStringLiteral("2 Fibreboard boxes x 2 L"));
        QCOMPARE(t.stored("IATA_TransportTypeID").toInt(), 2);
        QCOMPARE(t.stored("PackingInstruction").toString(), QStringLiteral("355"));
        QCOMPARE(t.stored("InnerIdentifier").toString().trimmed(), QStringLiteral("IP.1"));
        QCOMPARE(t.stored("OuterIdentifier").toString().trimmed(), QStringLiteral("4G"));
        QCOMPARE(t.stored("NoOfInnersPerOuter").toInt(), 4);
        QCOMPARE(t.stored("NoOfOuters").toInt(), 2);
        QCOMPARE(t.stored("UnitOfMeasure").toString().trimmed(), QStringLiteral("L"));
        QCOMPARE(t.d().MaxTransportType(), 2);
    }

    // Here 2 × 0.25 = 0.5 L in one package gives the singular "box". A limited-quantity entry also
    // stores "Limited Quantity " with its trailing space in AuthorizationColumn.
    void oneOuterUsesTheSingularAndLimitedQuantityItsAuthorization()
    {
        Lines t;
        t.add(airref::kFlammableLiquidID, QStringLiteral("II"));
        PackingEntry e = t.entry(TransportType::LimitedQuantity, QStringLiteral("IP.1"), QStringLiteral("4G"), {});
        e.innersPerOuter = 2;
        e.quantity = 0.25;
        e.packages = 1;
        QCOMPARE(int(t.close(e).status), int(QtyAndPackingResult::Status::Composed));
        QCOMPARE(t.stored("QtyAndPackingType").toString(), QStringLiteral("1 Fibreboard box x 0.5 L"));
        QCOMPARE(t.stored("AuthorizationColumn").toString(), QStringLiteral("Limited Quantity "));
        QCOMPARE(t.stored("PackingInstruction").toString(), QStringLiteral("Y341"));
    }

    // 1.5 L in a single inner exceeds the inner maximum, and 6 × 1.0 = 6 L per package exceeds the
    // package maximum. Zero quantity leaves nothing to pack. Each case is matched only by the
    // start of its message.
    void refusalsLeaveTheLineAsItWas_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("inners");
        QTest::addColumn<QString>("start");
        QTest::newRow("inner maximum") << 1.5 << 1 << "Cannot create Quantity and Type identifier because the value \r\nentered";
        QTest::newRow("package maximum") << 1.0 << 6 << "Cannot create Quantity and Type identifier because the \"Maximum";
        QTest::newRow("nothing to pack") << 0.0 << 4 << "Cannot create Quantity and Type identifier because the quantity";
    }
    void refusalsLeaveTheLineAsItWas()
    {
        QFETCH(double, quantity);
        QFETCH(int, inners);
        QFETCH(QString, start);
        Lines t;
        t.add(airref::kFlammableLiquidID, QStringLiteral("II"));
        PackingEntry e = t.entry(TransportType::PassengerAndCargo, QStringLiteral("IP.1"), QStringLiteral("4G"), {});
        e.innersPerOuter = inners;
        e.quantity = quantity;
        e.packages = 1;
        const QtyAndPackingResult result = t.close(e);
        QCOMPARE(int(result.status), int(QtyAndPackingResult::Status::Refused));
        QVERIFY2(result.message->text.startsWith(start), qPrintable(result.message->text));
        // A refusal writes none of the packing columns and leaves the line record set out of edit
        // mode.
        QVERIFY(t.stored("QtyAndPackingType").isNull());
        QVERIFY(t.stored("IATA_TransportTypeID").isNull());
        QVERIFY(t.stored("InnerIdentifier").isNull());
        QVERIFY(!t.d().lines().isEditing());
    }

    // With single packaging there are no inners, so the text is packages × quantity ("3 Steel
    // drums x 60 L"). NoOfInnersPerOuter stays null and the cargo-only instruction is stored.
    void singlePackaging()
    {
        Lines t;
        t.add(airref::kFlammableLiquidID, QStringLiteral("II"));
        PackingEntry e = t.entry(TransportType::CargoOnly, {}, {}, QStringLiteral("1A1"));
        QVERIFY(e.single);
        e.quantity = 60;
        e.packages = 3;
        QCOMPARE(int(t.close(e).status), int(QtyAndPackingResult::Status::Composed));
        QCOMPARE(t.stored("QtyAndPackingType").toString(), QStringLiteral("3 Steel drums x 60 L"));
        QCOMPARE(t.stored("PackingInstruction").toString(), QStringLiteral("366"));
        QVERIFY(t.stored("NoOfInnersPerOuter").isNull());
    }

    void aircraftBatteryUnderA51()
    {
        Lines t;
        t.add(airref::kWetBatteryID, QString());
        PackingEntry e = t.entry(TransportType::PassengerAndCargo, {}, QStringLiteral("4H2"), {});
        QVERIFY(e.outer);
        e.quantity = 80;   // above the 30 kg G of the reference, within A51's 100
        e.packages = 1;
        // The scripted Yes answers the A51 question. The last prompter message carries option
        // "a51", which shows that this was the question asked.
        t.f.prompter().answer(MessageButton::Yes);
        QCOMPARE(int(t.close(e).status), int(QtyAndPackingResult::Status::Composed));
        QCOMPARE(t.f.prompter().messages().back().option, QStringLiteral("a51"));
        QVERIFY(t.stored("AuthorizationColumn").toString().startsWith(QStringLiteral("A51 ")));
        // Accepting A51 counts one aircraft battery on the line and adds the A51 sentence to the
        // header's additional handling information.
        QCOMPARE(t.stored("NoOfAC_Batteries").toInt(), 1);
        const QString info = t.d().header().value(QStringLiteral("AddHandlingInfo")).toString();
        QVERIFY(info.contains(A51BatterySentence()));
    }

    // Answering No keeps the reference maximum, so 80 kg is refused and no battery is counted.
    void declinedA51KeepsTheReferenceMaximum()
    {
        Lines t;
        t.add(airref::kWetBatteryID, QString());
        PackingEntry e = t.entry(TransportType::PassengerAndCargo, {}, QStringLiteral("4H2"), {});
        e.quantity = 80;
        e.packages = 1;
        t.f.prompter().answer(MessageButton::No);
        const QtyAndPackingResult result = t.close(e);
        QCOMPARE(int(result.status), int(QtyAndPackingResult::Status::Refused));
        QVERIFY(result.message->text.contains(QStringLiteral("value of 30 kg G has been exceeded")));
        QCOMPARE(t.stored("NoOfAC_Batteries").toInt(), 0);
    }

    // Adding the peroxide line writes the sunlight sentence into the header. Deleting that line,
    // after Yes to the deletion question, empties AddHandlingInfo again.
    void sunlightSentenceForA20()
    {
        Lines t;
        t.add(airref::kPeroxideID, QStringLiteral("II"));
        QVERIFY(t.d().header().value(QStringLiteral("AddHandlingInfo")).toString().contains(ProtectFromSunlightSentence()));
        t.f.prompter().answer(MessageButton::Yes);
        QVERIFY(t.d().DeleteLines({1}));
        QCOMPARE(t.d().header().value(QStringLiteral("AddHandlingInfo")).toString(), QString());
    }

    // CloseFreeForm returns a message when total exceeds tabMaximum, and nullopt once it accepts.
    // The first attempt is 61 against 60 and stores nothing; the second is 50 and is stored with
    // QtyPerInner set to the total.
    void freeForm()
    {
        Lines t;
        t.add(airref::kEthanolSolutionID, QStringLiteral("III"));
        FreeFormEntry entry;
        entry.packingInstruction = QStringLiteral("355");
        entry.tabMaximum = 60.0;
        entry.text = QStringLiteral("1 Steel drum x 61 L");
        entry.total = 61;
        const std::optional<Message> over = CloseFreeForm(t.d(), entry);
        QVERIFY(over);
        QCOMPARE(over->text, QStringLiteral("You have exceeded the maximum quantity allowed for this DG."));
        QVERIFY(t.stored("QtyAndPackingType").isNull());
        entry.text = QStringLiteral("2 Jerricans x 25 L");
        entry.total = 50;
        QVERIFY(!CloseFreeForm(t.d(), entry));
        QCOMPARE(t.stored("QtyAndPackingType").toString(), QStringLiteral("2 Jerricans x 25 L"));
        QCOMPARE(t.stored("QtyAndPackingTypeHolder").toString(), QStringLiteral("2 Jerricans x 25 L"));
        QCOMPARE(t.stored("IATA_TransportTypeID").toInt(), 2);
        QCOMPARE(t.stored("QtyPerInner").toDouble(), 50.0);
    }
};

// Registers the test class. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
VANTREL_TEST(TestAirLines)
#include "tst_air_lines.moc"
