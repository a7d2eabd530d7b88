// The air declaration window's goods lines: adding them from the dangerous
// goods and part-number searches, the transport tabs, packing with the lists
// and boxes, free form, the texts and labels beside them, and the line pop-up.

#include "tst_ship_dec_iata_fixture.h"

#include "core/air/packing_controls.h"
#include "core/data/transaction.h"
#include "test_registry.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

using namespace vantrel;
using namespace vantrel::ui;
using air::AirPage;
using air::TransportType;
using test::AirWindowFixture;
using vantrel::test::child;
using vantrel::test::packingPanel;
using vantrel::test::cargoOnlyShown;
using vantrel::test::checkedRounding;
using vantrel::test::shownPackagingMode;
using vantrel::test::shownTransportType;
namespace airref = vantrel::test::airref;

namespace {

// Hidden tabs stay in the bar, so only the visible ones are collected. Captions keep their '&'
// mnemonics as shown.
QStringList visibleTabs(const QTabBar* tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            captions << tabs->tabText(i);
    return captions;
}

// Collects every tab of a `QTabWidget`; hazard-label tabs are not hidden one by one.
QStringList tabTexts(const QTabWidget* tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

} // namespace

class TestShipDecIATALines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aForbiddenEntryIsRefused()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // `addDG` reports that the row was found and selected, which is true even though adding
        // the line is then refused.
        QVERIFY(f.addDG(QStringLiteral("1541"), airref::kForbiddenID));
        QCOMPARE(f.prompter().last().text, QStringLiteral("This dangerous good is forbidden to transport via PAX or CAO"));
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Disallowed"));
        // The refusal stores no line, and the window stays on the search page.
        QCOMPARE(f.lines().recordCount(), 0);
        QCOMPARE(form->CurrentPage(), AirPage::SearchDgs);
    }

    void anNosEntryAsksForItsTechnicalName()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        // The shipper is set but the declaration is not saved, so adding the first line has to
        // store it.
        f.pick(1, f.shipperID);
        // The first line of a new declaration stores the declaration first.
        f.nextAnswer = QStringLiteral("xylene");
        QVERIFY(f.addDG(QStringLiteral("1993"), airref::kFlammableLiquidID));
        QCOMPARE(f.asked, 1);
        QVERIFY(f.declaration().id() > 0);
        // The name is stored in parentheses, and the grid shows it under the PSN after a CRLF.
        QCOMPARE(f.lines().value(QStringLiteral("TechnicalName")).toString(), QStringLiteral("(xylene)"));
        QCOMPARE(f.lines().value(QStringLiteral("UN_Number")).toString().trimmed(), QStringLiteral("UN1993"));
        QCOMPARE(form->CurrentPage(), AirPage::DgDetails);
        QCOMPARE(visibleTabs(child<QTabBar>(form, "TransportTabs")), (QStringList{"Ltd. &Qty.", "PA&X", "&CAO"}));
        QCOMPARE(shownTransportType(form), std::optional<TransportType>(TransportType::PassengerAndCargo));
        QCOMPARE(child<QTableView>(form, "LinesGrid")->model()->index(0, 1).data().toString(),
                 QStringLiteral("Flammable liquid, n.o.s.\r\n(xylene)"));

        // Cancelled, or answered blank: no line without its technical name.
        for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
            const int warnings = int(f.prompter().messages().size());
            f.nextAnswer = answer;
            f.addDG(QStringLiteral("1993"), airref::kFlammableLiquidID);
            QCOMPARE(f.lines().recordCount(), 1);
            QCOMPARE(int(f.prompter().messages().size()), warnings + 1);
            QVERIFY(f.prompter().messages().back().text.contains(QStringLiteral("a technical name is required")));
        }
        // One question for the first line and one for each refused attempt.
        QCOMPARE(f.asked, 3);

        // The pop-up's "Edit Technical Name" changes the first line's name,
        // and does not blank it.
        QVERIFY(form->ChangePage(air::AirPage::DgDetails));
        child<QTableView>(form, "LinesGrid")->selectRow(0);
        // A name of blanks cannot replace an existing one, so the name is left as it was.
        f.nextAnswer = QStringLiteral(" ");
        form->EditTechnicalName();
        QCOMPARE(f.lines().value(QStringLiteral("TechnicalName")).toString(), QStringLiteral("(xylene)"));
        QVERIFY(f.prompter().messages().back().text.contains(QStringLiteral("cannot be removed")));
        QCOMPARE(f.lines().value(QStringLiteral("TechnicalName")).toString(), QStringLiteral("(xylene)"));
        f.nextAnswer = QStringLiteral("toluene");
        form->EditTechnicalName();
        // The question opens with the current stored name, parentheses included.
        QCOMPARE(f.lastAskedText, QStringLiteral("(xylene)"));
        // Read back from the database, which shows that the edit was posted rather than only held
        // in the record set.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT TechnicalName FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                              "AND SortOrder = ?"),
                               {f.declaration().id(), f.lines().value(QStringLiteral("SortOrder"))})
                     .toString(),
                 QStringLiteral("(toluene)"));
        f.nextAnswer = QStringLiteral("90 % solution");
        form->EditUserDetail();
        // `UserDetail` is stored with a leading CRLF in front of the typed text.
        QCOMPARE(f.lines().value(QStringLiteral("UserDetail")).toString(), QStringLiteral("\r\n90 % solution"));
        // The edits leave the record in browse state, not in edit.
        QCOMPARE(f.lines().state(), data::RecordState::Browse);
        QVERIFY(!child<QAction>(form, "EditQuantityAction")->isEnabled());
    }

    void packingPaxWithInnerAndOuterComposesTheText()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.nextAnswer = QStringLiteral("xylene");
        QVERIFY(f.addDG(QStringLiteral("1993"), airref::kFlammableLiquidID));
        // On the default PAX tab, UN 1993 uses instruction 355 with a maximum of 5 L per package.
        QCOMPARE(child<QLabel>(form, "PackingInstructionCaption")->text(),
                 QStringLiteral("Packing Instruction 355; Max. Qty. per Package: 5.00 L"));
        QVERIFY(child<QTextEdit>(form, "PackingInstructionText")->toPlainText().contains(QStringLiteral("Packing Instruction 355")));
        QVERIFY(child<QPlainTextEdit>(form, "SpecialProvisionsText")->toPlainText().startsWith(QStringLiteral("A3")));
        QCOMPARE(child<QListWidget>(form, "InnerList")->count(), 2);
        // Until a list is chosen the panel is in mode None. Only the single-packaging list is
        // offered; the quantity and outer list are disabled.
        QCOMPARE(shownPackagingMode(form), std::optional<air::PackagingMode>(air::PackagingMode::None));
        QCOMPARE(child<QLabel>(form, "QuantityCaption")->text(), QStringLiteral("Quantity per Receptacle:"));
        QVERIFY(!child<QLineEdit>(form, "QuantityEdit")->isEnabled());
        QVERIFY(!child<QListWidget>(form, "OuterList")->isEnabled());
        QVERIFY(child<QListWidget>(form, "SingleList")->isEnabled());

        packingPanel(form)->ChooseInnerRow(AirWindowFixture::rowOf(child<QListWidget>(form, "InnerList"), QStringLiteral("IP.1")));
        QCOMPARE(shownPackagingMode(form), std::optional<air::PackagingMode>(air::PackagingMode::Inner));
        QCOMPARE(child<QLabel>(form, "QuantityCaption")->text(), QStringLiteral("Quantity per Inner:"));
        QVERIFY(child<QLineEdit>(form, "InnersPerOuterEdit")->isEnabled());
        QVERIFY(!child<QLineEdit>(form, "PackagesEdit")->isEnabled());
        QVERIFY(child<QPlainTextEdit>(form, "PackingRequirementsText")->toPlainText().contains(QStringLiteral("Glass inner packagings")));

        // A count must be an integer.
        f.prompter().clear();
        // 2.5 is refused as a count, and the field stays null.
        packingPanel(form)->EnterInnersPerOuter(QStringLiteral("2.5"));
        QCOMPARE(f.prompter().last().text, QStringLiteral("Invalid number.  Only an integer value is allowed."));
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Constraint Violation"));
        QVERIFY(f.lines().isNull(QStringLiteral("NoOfInnersPerOuter")));

        // Once the inners per outer and the quantity are entered, the outer list opens.
        packingPanel(form)->EnterInnersPerOuter(QStringLiteral("4"));
        packingPanel(form)->EnterQuantity(QStringLiteral("0.5"));
        QVERIFY(child<QListWidget>(form, "OuterList")->isEnabled());
        packingPanel(form)->ChooseOuterRow(AirWindowFixture::rowOf(child<QListWidget>(form, "OuterList"), QStringLiteral("4G")));
        QCOMPARE(child<QLabel>(form, "PackagesCaption")->text(), QStringLiteral("No. of Outers:"));
        QVERIFY(child<QLineEdit>(form, "PackagesEdit")->isEnabled());
        QVERIFY(!child<QPushButton>(form, "ApplyButton")->isEnabled());   // the number of packages is missing
        packingPanel(form)->EnterPackages(QStringLiteral("2"));
        QCOMPARE(child<QPushButton>(form, "ApplyButton")->text(), QStringLiteral("Close Outer"));
        QVERIFY(child<QPushButton>(form, "ApplyButton")->isEnabled());
        packingPanel(form)->CloseClick();

        QCOMPARE(f.lines().state(), data::RecordState::Browse);
        // 4 inners × 0.5 L = 2 L per outer, and 2 outers make the plural "2 Fibreboard boxes x 2
        // L". Transport type 2 is stored for the PAX tab.
        QCOMPARE(f.lines().value(QStringLiteral("QtyAndPackingType")).toString(), QStringLiteral("2 Fibreboard boxes x 2 L"));
        QCOMPARE(f.lines().value(QStringLiteral("IATA_TransportTypeID")).toInt(), 2);
        QCOMPARE(f.lines().value(QStringLiteral("PackingInstruction")).toString().trimmed(), QStringLiteral("355"));
        // The text shows in column 4 of the lines grid, and column 7 names the aircraft type.
        QCOMPARE(child<QTableView>(form, "LinesGrid")->model()->index(0, 4).data().toString(), QStringLiteral("2 Fibreboard boxes x 2 L"));
        QCOMPARE(child<QTableView>(form, "LinesGrid")->model()->index(0, 7).data().toString(),
                 QStringLiteral("Passenger and Cargo Aircraft"));
        QCOMPARE(child<QTableView>(form, "SummaryGrid")->model()->index(0, 4).data().toString(), QStringLiteral("2 Fibreboard boxes x 2 L"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT QtyAndPackingType FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
                               {f.declaration().id()})
                     .toString(),
                 QStringLiteral("2 Fibreboard boxes x 2 L"));
        QVERIFY(!child<QPushButton>(form, "ApplyButton")->isEnabled());   // closed: nothing left to close
        QVERIFY(!cargoOnlyShown(form));

        // A quantity beyond the inner's maximum is refused and nothing changes.
        packingPanel(form)->EnterQuantity(QStringLiteral("1.5"));
        QVERIFY(f.lines().value(QStringLiteral("QtyAndPackingType")).toString().isEmpty());
        packingPanel(form)->CloseClick();
        QVERIFY(f.prompter().last().text.startsWith(
            QStringLiteral("Cannot create Quantity and Type identifier because the value \r\nentered in")));
        // The refused close posts nothing, so the database keeps the 0.5 stored before.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT QtyPerInner FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
                               {f.declaration().id()})
                     .toDouble(),
                 0.5);
    }

    void caoClosesTheShipmentToCargoAircraft()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.nextAnswer = QStringLiteral("xylene");
        QVERIFY(f.addDG(QStringLiteral("1993"), airref::kFlammableLiquidID));
        // Switching to CAO changes the instruction to 366 and the maximum to 60 L.
        packingPanel(form)->SelectTransportTab(TransportType::CargoOnly);
        QCOMPARE(shownTransportType(form), std::optional<TransportType>(TransportType::CargoOnly));
        QCOMPARE(child<QLabel>(form, "PackingInstructionCaption")->text(),
                 QStringLiteral("Packing Instruction 366; Max. Qty. per Package: 60.00 L"));
        // A single packaging has no inners, so the inners-per-outer field is disabled and the
        // quantity is per single.
        packingPanel(form)->ChooseSingleRow(AirWindowFixture::rowOf(child<QListWidget>(form, "SingleList"), QStringLiteral("1A1")));
        QCOMPARE(shownPackagingMode(form), std::optional<air::PackagingMode>(air::PackagingMode::Single));
        QCOMPARE(child<QLabel>(form, "QuantityCaption")->text(), QStringLiteral("Quantity per Single:"));
        QVERIFY(!child<QLineEdit>(form, "InnersPerOuterEdit")->isEnabled());
        packingPanel(form)->EnterQuantity(QStringLiteral("20"));
        packingPanel(form)->EnterPackages(QStringLiteral("1"));
        QCOMPARE(child<QPushButton>(form, "ApplyButton")->text(), QStringLiteral("Close Single"));
        packingPanel(form)->CloseClick();
        // 1 drum × 20 L. Transport type 3 is stored for the CAO tab, and the cargo-only panel is
        // highlighted.
        QCOMPARE(f.lines().value(QStringLiteral("QtyAndPackingType")).toString(), QStringLiteral("1 Steel drum x 20 L"));
        QCOMPARE(f.lines().value(QStringLiteral("IATA_TransportTypeID")).toInt(), 3);
        QVERIFY(cargoOnlyShown(form));
        // The hazard labels of the line, with "CAO" on the cargo-aircraft tab.
        QCOMPARE(tabTexts(child<QTabWidget>(form, "HazardLabelTabs")), (QStringList{"All", "3", "CAO"}));
    }

    void aRepeatedCaoAllowanceShowsNoTab()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // This entry asks for no technical name, so `asked` stays 0.
        QVERIFY(f.addDG(QStringLiteral("1170"), airref::kEthanolSolutionID));
        QCOMPARE(f.asked, 0);
        // Only the PAX tab is visible; it uses instruction 355 with 60 L.
        QCOMPARE(visibleTabs(child<QTabBar>(form, "TransportTabs")), (QStringList{"PA&X"}));
        QCOMPARE(shownTransportType(form), std::optional<TransportType>(TransportType::PassengerAndCargo));
        QCOMPARE(child<QLabel>(form, "PackingInstructionCaption")->text(),
                 QStringLiteral("Packing Instruction 355; Max. Qty. per Package: 60.00 L"));
    }

    void freeFormTakesTheTypedTextAndTotal()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // Infectious substances open in free form: the clerk types the text, the total, the unit
        // and the packages, and the instruction comes prefilled as 620.
        QVERIFY(f.addDG(QStringLiteral("2814"), airref::kInfectiousID));
        QCOMPARE(visibleTabs(child<QTabBar>(form, "TransportTabs")), (QStringList{"PA&X", "&CAO"}));
        QCOMPARE(shownPackagingMode(form), std::optional<air::PackagingMode>(air::PackagingMode::FreeForm));
        QCOMPARE(child<QLabel>(form, "QuantityCaption")->text(), QStringLiteral("Enter Total Quantity:"));
        QVERIFY(child<QLabel>(form, "QuantityCaption")->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(!child<QLineEdit>(form, "FreeFormEdit")->isReadOnly());
        QVERIFY(child<QLineEdit>(form, "QuantityEdit")->isEnabled());
        // The number of packages is what the labels count; the unit is the clerk's.
        QVERIFY(child<QLineEdit>(form, "PackagesEdit")->isEnabled());
        QVERIFY(child<QComboBox>(form, "UnitCombo")->isVisibleTo(form));
        QCOMPARE(child<QComboBox>(form, "UnitCombo")->currentText(), QStringLiteral("mL"));
        QCOMPARE(child<QLineEdit>(form, "ClerkPackingInstructionEdit")->text(), QStringLiteral("620"));
        QVERIFY(!child<QPushButton>(form, "ApplyButton")->isEnabled());

        packingPanel(form)->EnterFreeFormText(QStringLiteral("1 Fibreboard box x 60 mL"));
        packingPanel(form)->EnterQuantity(QStringLiteral("60"));
        QVERIFY(child<QPushButton>(form, "ApplyButton")->isEnabled());
        // 60 mL is refused as over the DG's maximum. The transport type stays null, which shows
        // the line was not closed.
        packingPanel(form)->CloseClick();
        QCOMPARE(f.prompter().last().text, QStringLiteral("You have exceeded the maximum quantity allowed for this DG."));
        QVERIFY(f.lines().isNull(QStringLiteral("IATA_TransportTypeID")));

        // 40 mL is accepted. The typed text is stored in `QtyAndPackingTypeHolder`, along with the
        // instruction, the unit and 1 outer.
        packingPanel(form)->EnterFreeFormText(QStringLiteral("1 Fibreboard box x 40 mL"));
        packingPanel(form)->EnterQuantity(QStringLiteral("40"));
        packingPanel(form)->CloseClick();
        QCOMPARE(f.lines().state(), data::RecordState::Browse);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT QtyAndPackingTypeHolder FROM ShipDecIATA_Detail "
                                              "WHERE ShipDecIATA_ID = ?"),
                               {f.declaration().id()})
                     .toString(),
                 QStringLiteral("1 Fibreboard box x 40 mL"));
        QCOMPARE(f.lines().value(QStringLiteral("IATA_TransportTypeID")).toInt(), 2);
        QCOMPARE(f.lines().value(QStringLiteral("PackingInstruction")).toString(), QStringLiteral("620"));
        QCOMPARE(f.lines().value(QStringLiteral("UnitOfMeasure")).toString().trimmed(), QStringLiteral("mL"));
        QCOMPARE(f.lines().value(QStringLiteral("NoOfOuters")).toInt(), 1);
        QVERIFY(!child<QPushButton>(form, "ApplyButton")->isEnabled());
        // Class 6.2 brings its sentence into the handling information.
        QVERIFY(form->HandlingInfoEdit()->toPlainText().startsWith(QStringLiteral("Prior arrangements")));
    }

    // A line of the public data: its 49 CFR section is shown as such and never
    // printed; the clerk types the air instruction, the unit and the packages.
    void aPublicDataLineTakesTheClerksEntries()
    {
        // DG 130 is added to the reference database with an entry whose source is CFR, before the
        // window opens, so the search and the packing panel see it.
        AirWindowFixture f;
        data::Connection& reference = f.installation.module().MainDB();
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, ERInfo, NOS) "
                                      "VALUES (130, '1090', 'UN1090', 'Acetone', '3', 127, 0)"));
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (130, 1)"));
        reference.exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                      "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure, Source) "
                                      "VALUES (130, 'II', 2, '173.202', 5, 'L', 'CFR')"));
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), 130));
        QCOMPARE(shownPackagingMode(form), std::optional<air::PackagingMode>(air::PackagingMode::FreeForm));
        QVERIFY2(child<QLabel>(form, "PackingInstructionCaption")->text().startsWith(
                     QStringLiteral("49 CFR 173.202 (US packaging section, not an air packing instruction)")),
                 qPrintable(child<QLabel>(form, "PackingInstructionCaption")->text()));
        // The clerk's instruction field starts empty because the 49 CFR section is not copied into
        // it.
        QCOMPARE(child<QLineEdit>(form, "ClerkPackingInstructionEdit")->text(), QString());

        packingPanel(form)->EnterFreeFormText(QStringLiteral("2 Fibreboard boxes x 50 mL"));
        packingPanel(form)->EnterQuantity(QStringLiteral("100"));
        child<QComboBox>(form, "UnitCombo")->setCurrentText(QStringLiteral("mL"));
        packingPanel(form)->EnterPackages(QStringLiteral("2"));
        // Typed key by key, as a clerk would type it. "353" is then stored as the line's packing
        // instruction.
        QTest::keyClicks(child<QLineEdit>(form, "ClerkPackingInstructionEdit"), QStringLiteral("353"));
        packingPanel(form)->CloseClick();
        QCOMPARE(f.lines().value(QStringLiteral("QtyAndPackingType")).toString(),
                 QStringLiteral("2 Fibreboard boxes x 50 mL"));
        QCOMPARE(f.lines().value(QStringLiteral("PackingInstruction")).toString(), QStringLiteral("353"));
        QCOMPARE(f.lines().value(QStringLiteral("UnitOfMeasure")).toString().trimmed(), QStringLiteral("mL"));
        QCOMPARE(f.lines().value(QStringLiteral("NoOfOuters")).toInt(), 2);
        // After closing, the clerk's instruction can no longer be edited.
        QVERIFY(child<QLineEdit>(form, "ClerkPackingInstructionEdit")->isReadOnly());
    }

    void anAircraftBatteryAsksForA51()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("2794"), airref::kWetBatteryID));
        QCOMPARE(shownTransportType(form), std::optional<TransportType>(TransportType::PassengerAndCargo));
        // No inner packagings: the outer is chosen first and the quantity is per outer.
        QVERIFY(child<QListWidget>(form, "OuterList")->isEnabled());
        // This entry has no inner packagings. Choosing the 4H2 outer puts the panel in outer-only
        // mode, and the quantity is per outer.
        packingPanel(form)->ChooseOuterRow(AirWindowFixture::rowOf(child<QListWidget>(form, "OuterList"), QStringLiteral("4H2")));
        QCOMPARE(shownPackagingMode(form), std::optional<air::PackagingMode>(air::PackagingMode::OuterOnly));
        QCOMPARE(child<QLabel>(form, "QuantityCaption")->text(), QStringLiteral("Quantity per Outer:"));
        packingPanel(form)->EnterQuantity(QStringLiteral("80"));
        packingPanel(form)->EnterPackages(QStringLiteral("1"));
        // The Yes answer is queued before closing because the A51 question comes during the close.
        f.prompter().answer(MessageButton::Yes);
        packingPanel(form)->CloseClick();
        QVERIFY(f.prompter().last().text.contains(QStringLiteral("Special Provision A51")));
        QCOMPARE(f.lines().value(QStringLiteral("QtyAndPackingType")).toString(), QStringLiteral("1 Plastic box x 80 kg G"));
        // Accepting A51 writes it to the authorization column and adds the passenger-aircraft
        // sentence to the header's handling information.
        QVERIFY(f.lines().value(QStringLiteral("AuthorizationColumn")).toString().startsWith(QStringLiteral("A51 ")));
        QVERIFY(f.header().value(QStringLiteral("AddHandlingInfo")).toString().contains(
            QStringLiteral("this aircraft battery is allowed on a passenger aircraft")));
        QVERIFY(form->HandlingInfoEdit()->toPlainText().contains(QStringLiteral("Special Provision A51")));
    }

    void aPlaceholderUnitOffersItsUnits()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.nextAnswer = QStringLiteral("soil");
        QVERIFY(f.addDG(QStringLiteral("3077"), airref::kPlaceholderUnitID));
        // The unit combo is shown with two units and starts on "kg G". Choosing "kg" changes the
        // unit in the composed text.
        QVERIFY(!child<QComboBox>(form, "UnitCombo")->isHidden());
        QCOMPARE(child<QComboBox>(form, "UnitCombo")->currentText(), QStringLiteral("kg G"));
        QCOMPARE(child<QComboBox>(form, "UnitCombo")->count(), 2);
        child<QComboBox>(form, "UnitCombo")->setCurrentText(QStringLiteral("kg"));
        packingPanel(form)->EnterFreeFormText(QStringLiteral("2 Bags x 100 kg"));
        packingPanel(form)->EnterQuantity(QStringLiteral("200"));
        packingPanel(form)->CloseClick();
        QCOMPARE(f.lines().value(QStringLiteral("QtyAndPackingType")).toString(), QStringLiteral("2 Bags x 100 kg"));
        // Rounding changes the quantity's display only.
        packingPanel(form)->SetRounding(2);
        QCOMPARE(checkedRounding(form), 2);
    }

    void labelsOfALineWithSeveralRisks()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.nextAnswer = QStringLiteral("blend");
        QVERIFY(f.addDG(QStringLiteral("3286"), airref::kToxicCorrosiveID));
        // Group I flies on cargo aircraft only: its tab adds the "CAO" label.
        QCOMPARE(f.lines().value(QStringLiteral("PackingGroup")).toString(), QStringLiteral("I"));
        QCOMPARE(visibleTabs(child<QTabBar>(form, "TransportTabs")), (QStringList{"&CAO"}));
        QCOMPARE(tabTexts(child<QTabWidget>(form, "HazardLabelTabs")), (QStringList{"All", "3", "6.1", "8", "CAO"}));
        QCOMPARE(f.lines().value(QStringLiteral("Subrisk")).toString(), QStringLiteral("6.1, 8"));
        // Column 2 of the grid shows the class with its subsidiary risks in parentheses.
        QCOMPARE(child<QTableView>(form, "LinesGrid")->model()->index(0, 2).data().toString(), QStringLiteral("3 (6.1, 8)"));
    }

    void aPartNumberProposesItsTechnicalName()
    {
        AirWindowFixture f;
        // The part-number page works only with this domain setting on. The part is inserted into
        // the installation's database, not the reference one.
        f.settings().SetDomainBool(QStringLiteral("Part Number Enabled"), true);
        f.db().exec(QStringLiteral("INSERT INTO PartNumber (PartNo, UNNumber, PSN, TechnicalName, PackingGroup) "
                                   "VALUES ('P-100', 'UN1993', ?, 'xylene', 'II')"),
                    {QString::fromLatin1(airref::kFlammableLiquidPsn)});
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(form->ChangePage(AirPage::PartNumbers));
        // The lowercase partial text "p-1" still finds P-100.
        form->partNumberPage()->partNumberEdit()->setText(QStringLiteral("p-1"));
        form->partNumberPage()->Search();
        QCOMPARE(form->partNumberPage()->partResults()->rowCount(), 1);
        QCOMPARE(form->partNumberPage()->partDGs()->rowCount(), 1);
        QVERIFY(form->partNumberPage()->selectButton()->isEnabled());
        f.nextAnswer.reset();   // the proposal is kept when the question is cancelled
        form->partNumberPage()->SelectPartDG(0);
        // The question opens with the part's technical name, without parentheses. That name is
        // kept, in parentheses, when the question is cancelled.
        QCOMPARE(f.lastAskedText, QStringLiteral("xylene"));
        QCOMPARE(f.lines().value(QStringLiteral("TechnicalName")).toString(), QStringLiteral("(xylene)"));
        QCOMPARE(form->CurrentPage(), AirPage::DgDetails);
    }

    void theDgSearchSaysWhenItStops()
    {
        AirWindowFixture f;
        // Enough entries to reach the limit of 1000 rows.
        data::Connection& reference = f.installation.module().MainDB();
        {
            // The 1000 inserts run in one transaction, which is committed before the window opens.
            data::Transaction transaction(reference);
            for (int i = 0; i < 1000; ++i) {
                // UN numbers are "9" plus i padded to three digits, so i = 7 gives "9007". Every
                // entry is class 3 with PSN "Test liquid i".
                reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, PSN, DGClass, NOS) VALUES (?, ?, ?, '3', 0)"),
                               {5000 + i, QStringLiteral("9%1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Test liquid %1").arg(i)});
                reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, 1)"),
                               {5000 + i});
            }
            transaction.commit();
        }
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(form->ChangePage(AirPage::SearchDgs));
        // With every search text empty, both Search and Select are disabled.
        QVERIFY(!form->dgSearchPage()->searchButton()->isEnabled());
        QVERIFY(!form->dgSearchPage()->selectButton()->isEnabled());
        QCOMPARE(form->dgSearchPage()->fieldCombo(0)->currentText(), QStringLiteral("UN Number"));
        QCOMPARE(form->dgSearchPage()->fieldCombo(1)->currentText(), QStringLiteral("PSN"));
        // The second field searches the PSN, so "acid" matches two entries.
        form->dgSearchPage()->textEdit(1)->setText(QStringLiteral("acid"));
        QVERIFY(form->dgSearchPage()->searchButton()->isEnabled());
        form->dgSearchPage()->Search();
        QCOMPARE(form->dgSearchPage()->results()->rowCount(), 2);   // the wet battery and the peroxide mixture
        QVERIFY(form->dgSearchPage()->selectButton()->isEnabled());
        f.prompter().clear();
        form->dgSearchPage()->textEdit(1)->setText(QStringLiteral("liquid"));
        form->dgSearchPage()->Search();
        // "liquid" matches the 1000 test entries plus "Flammable liquid, n.o.s.", at least 1001
        // rows. The search stops at 1000 and says so.
        QCOMPARE(form->dgSearchPage()->results()->rowCount(), 1000);
        QVERIFY(f.prompter().last().text.startsWith(
            QStringLiteral("The maximum number of rows that can be returned from the database is 1000.")));
    }
};

VANTREL_TEST(TestShipDecIATALines)
#include "tst_ship_dec_iata_lines.moc"
