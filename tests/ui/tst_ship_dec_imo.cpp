// The ocean declaration window driven as a user would: a declaration made
// with its parties and voyage, lines from the ocean list with their
// questions, empty rows appended and inserted, the ticks stored at once,
// the segregation issues of two lines that must be kept apart, packing,
// signing with the signatory's company, cloning, the searches, the page
// changes of a new declaration, and the main window's ocean items.

#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_dg_search.h"
#include "test_registry.h"
#include "tst_ship_dec_imo_fixture.h"
#include "print_run_recording.h"
#include "ui/companies/ship_con_form.h"
#include "ui/declaration/audit_list.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/declaration/party_block.h"
#include "ui/declaration/signing_panel.h"
#include "ui/main/main_form.h"
#include "ui/ocean/ocean_lines_model.h"
#include "ui/shell/gui_prompter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

using namespace vantrel;
using namespace vantrel::ui;
using ocean::OceanPage;
using test::OceanWindowFixture;
namespace C = ocean::OceanLineColumn;

namespace {

QStringList sortOrders(OceanWindowFixture& f)
{
    QStringList found;
    // Lists the current declaration's detail rows by SortOrder as "order:UN number". The UN number
    // is trimmed, so an empty row shows as "3:". This lets one comparison check both order and
    // content after appending, inserting or deleting.
    QSqlQuery q = f.db().exec(QStringLiteral("SELECT SortOrder, UN_Number FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ? "
                                             "ORDER BY SortOrder"),
                              {f.declaration().id()});
    while (q.next())
        found << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString().trimmed();
    return found;
}

QStringList issuesOf(QListWidget* list)
{
    // Returns every item's text in list order, including the empty items that separate one issue
    // from the next.
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Adds acetone with a flash point of -18 and no marine pollutant.
bool addAcetone(OceanWindowFixture& f)
{
    // The queue for the flash point caption holds a single answer, -18. The No answers the marine
    // pollutant question, so no component is asked.
    f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
    f.prompter().answer(MessageButton::No);
    return f.addDG(QStringLiteral("1090"), QStringLiteral("II"));
}

} // namespace

// Every slot builds its own OceanWindowFixture, so no state is shared between tests.
class TestShipDecIMO : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewDeclarationIsStoredWithItsPartiesAndVoyage()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QCOMPARE(form->windowTitle(), QStringLiteral("IMO Shipper's Declaration"));
        QCOMPARE(form->CurrentPage(), OceanPage::Declaration);
        // The DG details tab stays disabled until the declaration has a line, and the operations
        // panel is hidden without the operations setting.
        QVERIFY(!form->PageControl()->isTabEnabled(int(OceanPage::DgDetails)));
        QVERIFY(form->OperationsPanel()->isHidden());
        QCOMPARE(form->InfoTabs()->tabText(form->InfoTabs()->currentIndex()), QStringLiteral("&Voyage Info"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ShipsName")), QStringLiteral("MV Atlantic Star"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("PortOfLoading")), QStringLiteral("Halifax"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ContainerNo")), QStringLiteral("MSKU 123456-7"));
        // savedDeclaration stores the header under the given booking number and returns its ID,
        // which is greater than zero once stored.
        const int id = f.savedDeclaration(QStringLiteral("BK-2026-77"));
        QVERIFY(id > 0);
        QSqlQuery row = f.db().exec(QStringLiteral("SELECT BookingNo, ShipsName, PortOfLoading, ContainerNo, "
                                                   "ShipperCompany, ConsigneeCompany FROM ShipDecIMO WHERE ID = ?"),
                                    {id});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("BK-2026-77"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("MV Atlantic Star"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("Halifax"));
        QCOMPARE(row.value(3).toString(), QStringLiteral("MSKU 123456-7"));
        // No party is picked in this test, yet the stored companies are the fixture's shipper and
        // consignee names.
        QCOMPARE(row.value(4).toString(), QStringLiteral("Northern Chemicals"));
        QCOMPARE(row.value(5).toString(), QStringLiteral("O'Brien Labs"));
        QVERIFY(form->PartyTabs()->tabText(0).endsWith(QStringLiteral("Northern Chemicals")));
        QVERIFY(form->PageControl()->isTabEnabled(int(OceanPage::SearchDgs)));
        QVERIFY(!form->PageControl()->isTabEnabled(int(OceanPage::DgDetails)));   // no line yet
    }

    // The boxes of the multimodal form that the declaration feeds: typed in
    // the window, stored with the declaration; the cube of a line in its grid.
    void theFormsOtherBoxesAreStored()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        // Each column name serves both to find the header edit and as the SQL column checked
        // below. The masses are compared as the same text that was typed, separators included.
        const std::vector<std::pair<QString, QString>> typed{{ocean::OceanHeaderColumn::ForwarderRef, "FWD-20931"},
                                                             {ocean::OceanHeaderColumn::Carrier, "Atlantic Container Line"},
                                                             {ocean::OceanHeaderColumn::Destination, "Rouen, France"},
                                                             {ocean::OceanHeaderColumn::ShippingMarks, "NC/OBL 1-12"},
                                                             {ocean::OceanHeaderColumn::TareMass, "2,230"},
                                                             {ocean::OceanHeaderColumn::TotalGrossMass, "7,481.5"},
                                                             {ocean::OceanHeaderColumn::HaulierName, "Maritime Haulage"},
                                                             {ocean::OceanHeaderColumn::VehicleRegNo, "NS 4471 TR"}};
        for (const auto& [column, text] : typed) {
            QLineEdit* edit = form->headerEdit(column);
            QVERIFY2(edit, qPrintable(column));
            OceanWindowFixture::type(edit, text);
        }
        // The date edit is found by its object name, the column name followed by "Edit".
        // valueEdited is emitted as though a user had chosen the date.
        auto* sailing = form->findChild<NullableDateEdit*>(ocean::OceanHeaderColumn::SailingOn + QStringLiteral("Edit"));
        QVERIFY(sailing);
        emit sailing->valueEdited(QDate(2026, 12, 16));
        const int id = f.savedDeclaration(QStringLiteral("BK-2026-78"));
        QVERIFY(id > 0);
        for (const auto& [column, text] : typed)
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT %1 FROM ShipDecIMO WHERE ID = ?").arg(column), {id}).toString(), text);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SailingOn FROM ShipDecIMO WHERE ID = ?"), {id}).toDate(), QDate(2026, 12, 16));

        QVERIFY(addAcetone(f));
        OceanLinesModel* model = form->linesModel();
        // columnOf gives a negative value for an absent column, which is why the index is checked
        // before use.
        const int cube = model->columnOf(ocean::OceanLineColumn::Cube);
        QVERIFY(cube >= 0);
        // setData writes through to ShipDecIMO_Detail at once, as the query right after shows.
        QVERIFY(model->setData(model->index(0, cube), QStringLiteral("2.75 m3")));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Cube FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ?"), {id}).toString(),
                 QStringLiteral("2.75 m3"));
        // A cube that cannot exist is refused, and nothing is stored.
        QVERIFY(!model->setData(model->index(0, cube), QStringLiteral("-1 m3")));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT Cube FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ?"), {id}).toString(),
                 QStringLiteral("2.75 m3"));
    }

    void theCompanyPickerHandsBackItsChoice()
    {
        OceanWindowFixture f;
        // The setting makes the consignee's contact info part of the header, and the Entity row is
        // given a value for it to carry.
        f.settings().SetDomainBool(QStringLiteral("IMO_DisplayConsigneeContactInfo"), true);
        f.db().exec(QStringLiteral("UPDATE Entity SET ContactInfo = ? WHERE ID = ?"),
                    {QStringLiteral("Call before delivery"), f.consigneeID});
        OceanDeclarationWindow* form = f.open();
        CompanyWindow* picker = form->OpenCompanyPicker(companies::Party::Consignee);
        QVERIFY(picker);
        QCOMPARE(picker->EntityType(), 2);
        // SelectCurrent hands the picker's current company back to the window. The window writes
        // company and contact info into the header, adds one entry to the recent combo and renames
        // the party tab.
        picker->SelectCurrent();
        QCOMPARE(f.header().value(QStringLiteral("ConsigneeCompany")).toString(), QStringLiteral("O'Brien Labs"));
        QCOMPARE(f.header().value(QStringLiteral("ConsigneeContactInfo")).toString(), QStringLiteral("Call before delivery"));
        QCOMPARE(form->partyBlock(companies::Party::Consignee)->recentCombo()->count(), 1);
        QVERIFY(form->PartyTabs()->tabText(1).endsWith(QStringLiteral("O'Brien Labs")));
    }

    void addingADangerousGoodAsksItsQuestionsInOrder_data()
    {
        // There are two rows: a pollutant, which adds the component question and stores the
        // component in parentheses, and a non-pollutant, which stores no technical name.
        QTest::addColumn<bool>("pollutant");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("technicalName");
        QTest::newRow("a pollutant, with its component") << true << QStringLiteral("xylene")
                                                         << QStringLiteral("(xylene)");
        QTest::newRow("no pollutant") << false << QString() << QString();
    }

    void addingADangerousGoodAsksItsQuestionsInOrder()
    {
        QFETCH(bool, pollutant);
        QFETCH(QString, component);
        QFETCH(QString, technicalName);
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // The flash point is asked until it is a number; Cancel asks again.
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("abc"), std::nullopt, QString(), QStringLiteral("-18")};
        f.texts[ocean::kComponentCaption] = {component};
        f.prompter().answer(pollutant ? MessageButton::Yes : MessageButton::No);
        QVERIFY(f.addDG(QStringLiteral("1090"), QStringLiteral("II")));
        // The component question, when asked, comes only after the flash point has been settled.
        QStringList expected{ocean::kFlashPointCaption, ocean::kFlashPointCaption, ocean::kFlashPointCaption,
                             ocean::kFlashPointCaption};
        if (pollutant)
            expected << ocean::kComponentCaption;
        QCOMPARE(f.asked, expected);
        const QStringList texts = f.prompter().texts();
        // The 'abc' message is expected twice while the empty-text message is expected once, so
        // the cancelled ask is shown with the earlier error text.
        QCOMPARE(texts.count(QStringLiteral("'abc' is not a valid number.  Please reenter the flash point")), 2);
        QCOMPARE(texts.count(QStringLiteral("'' is not a valid number.  Please reenter the flash point")), 1);
        QVERIFY(texts.contains(QStringLiteral("Is UN1090 a marine pollutant?")));
        QVERIFY(!f.prompter().unansweredQuestion());
        QCOMPARE(f.stored(C::FlashPoint, 1).toString(), QStringLiteral("-18"));
        QCOMPARE(f.stored(C::IsMarPol, 1).toInt(), pollutant ? 1 : 0);
        QCOMPARE(f.stored(C::TechnicalName, 1).toString(), technicalName);
        // After the add the window is on the DG details page with the current cell in the UN
        // number column.
        QCOMPARE(form->CurrentPage(), OceanPage::DgDetails);
        QCOMPARE(form->LinesGrid()->currentIndex().column(), form->linesModel()->columnOf(C::UN_Number));
    }

    void aNewDeclarationIsStoredByItsFirstLine()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        f.pick(1, f.shipperID);
        // The header has not been stored yet, which an ID of 0 shows.
        QVERIFY(f.declaration().id() == 0);
        // Adding the first line stores the header too, with the shipper picked above, and the line
        // gets SortOrder 1.
        QVERIFY(addAcetone(f));
        QVERIFY(f.declaration().id() > 0);
        QCOMPARE(sortOrders(f), QStringList{QStringLiteral("1:UN1090")});
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT ShipperCompany FROM ShipDecIMO WHERE ID = ?"),
                               {f.declaration().id()}).toString(),
                 QStringLiteral("Northern Chemicals"));
        QCOMPARE(form->CurrentPage(), OceanPage::DgDetails);
    }

    void anNosEntryTakesItsTechnicalNameAndCancelAddsNothing()
    {
        OceanWindowFixture f;
        f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // For this n.o.s. entry the technical name is asked first, and the answer is stored
        // wrapped in parentheses.
        f.texts[QStringLiteral("Technical Name")] = {QStringLiteral("ETHANOL, TOLUENE")};
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("13")};   // class 3: asked after the name
        QVERIFY(f.addDG(QStringLiteral("1993"), QStringLiteral("II")));
        QCOMPARE(f.stored(C::FlashPoint, 1).toString(), QStringLiteral("13"));
        QCOMPARE(f.stored(C::TechnicalName, 1).toString(), QStringLiteral("(ETHANOL, TOLUENE)"));
        // Cancelled: an n.o.s. entry without its name is no line.
        QVERIFY(f.addDG(QStringLiteral("1993"), QStringLiteral("II")));
        QCOMPARE(sortOrders(f), QStringList{QStringLiteral("1:UN1993")});
    }

    void aGenericCorrosiveIsAskedAfterItsNameAndBeforeItsFlashPoint()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.texts[QStringLiteral("Technical Name")] = {QStringLiteral("ACETIC ACID")};
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("39")};
        // The prompter is cleared so that the message counts below cover this add only.
        f.prompter().clear();
        f.prompter().answer(MessageButton::No);   // an acid
        QVERIFY(f.addDG(QStringLiteral("2920"), QStringLiteral("II")));
        QCOMPARE(f.asked, (QStringList{QStringLiteral("Technical Name"), ocean::kFlashPointCaption}));
        // messagesWhenAsked records the message count at each text question. The values 0 and 1
        // show that the corrosive question fell between the name and the flash point.
        QCOMPARE(f.messagesWhenAsked, (std::vector<int>{0, 1}));
        QCOMPARE(f.prompter().messages().size(), std::size_t(1));
        QCOMPARE(f.prompter().last().caption, ocean::kCorrosiveCaption);
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("Is UN2920, PG II,  Corrosive liquid")));
        QCOMPARE(f.stored(C::CorrosiveType, 1).toString().trimmed(), QStringLiteral("ACID"));
        QCOMPARE(f.stored(C::FlashPoint, 1).toString(), QStringLiteral("39"));
        // Asked once: opening the declaration again does not ask.
        QVERIFY(form->LoadDeclaration(f.declaration().id()));
        // The question text is still counted once after the reload, because the stored ACID answer
        // is reused.
        QCOMPARE(f.prompter().texts().filter(QStringLiteral("a base (PH greater than 7)")).size(), 1);
    }

    // On the workstation the question's buttons are "&Base" and "&Acid".
    void theCorrosiveQuestionOffersBaseAndAcid()
    {
        OceanWindowFixture f;
        // GuiPrompter shows real message boxes. A modal box runs its own event loop, so a timer
        // polls activeModalWidget every 20 ms to answer it.
        GuiPrompter boxes;
        OceanDeclarationWindow* form = f.open(OceanDeclarationWindow::omNewDeclaration, &boxes);
        QVERIFY(f.savedDeclaration() > 0);
        f.texts[QStringLiteral("Technical Name")] = {QStringLiteral("SODIUM HYDROXIDE")};
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("61")};
        QStringList buttons;
        QStringList others;
        QTimer answer;
        answer.setInterval(20);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Any other box is recorded and rejected so the add can go on, and the QVERIFY2 below
            // then fails with their texts.
            if (box->objectName() != QStringLiteral("CorrosiveQuestion")) {
                others << box->text();
                box->reject();
                return;
            }
            const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
            if (!folder.isEmpty() && QDir().mkpath(folder))
                box->grab().save(folder + QStringLiteral("/ocean-corrosive-question.png"));
            QAbstractButton* base = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                if (button->text() == ocean::kCorrosiveBaseButton)
                    base = button;
            }
            if (base)
                base->click();
        });
        answer.start();
        QVERIFY(f.addDG(QStringLiteral("2920"), QStringLiteral("II")));
        answer.stop();
        QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1Char('\n'))));
        // The order of QMessageBox buttons follows the platform's layout, so the texts are sorted
        // before they are compared.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&Acid", "&Base"}));
        QCOMPARE(f.stored(C::CorrosiveType, 1).toString().trimmed(), QStringLiteral("BASE"));
        QCOMPARE(form->CurrentPage(), OceanPage::DgDetails);
    }

    void emptyRowsAreAppendedAndInsertedInPlace()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(addAcetone(f));
        QVERIFY(addAcetone(f));
        // Appending adds an empty row at SortOrder 3, whose LtdQty is "None".
        form->AppendEmptyRow();
        QCOMPARE(sortOrders(f), (QStringList{"1:UN1090", "2:UN1090", "3:"}));
        QCOMPARE(f.stored(C::LtdQty, 3).toString().trimmed(), QStringLiteral("None"));
        QVERIFY(f.lines().locate(C::SortOrder, 2));
        form->UpdateLineMenu();
        QVERIFY(form->InsertRowAction()->isEnabled());
        // Acetone is not an n.o.s. entry, so the technical name action is disabled for it.
        QVERIFY(!form->TechnicalNameAction()->isEnabled());
        // The insert goes at the current line, SortOrder 2. Rows 2 and 3 move down to 3 and 4, and
        // the new empty row becomes current at 2.
        form->InsertEmptyRowHere();
        QCOMPARE(sortOrders(f), (QStringList{"1:UN1090", "2:", "3:UN1090", "4:"}));
        QCOMPARE(f.lines().value(C::SortOrder).toInt(), 2);

        // An empty row takes a typed UN number; a line from the list does not.
        OceanLinesModel* model = form->linesModel();
        const int un = model->columnOf(C::UN_Number);
        // Typing "un1263" into the empty row at model row 1 is stored upper-cased as UN1263.
        QVERIFY(model->setData(model->index(1, un), QStringLiteral("un1263")));
        QCOMPARE(f.stored(C::UN_Number, 2).toString().trimmed(), QStringLiteral("UN1263"));
        // A line taken from the list has a read-only UN number, and setData on it is refused with
        // the stored value unchanged.
        QVERIFY(!(model->flags(model->index(0, un)) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(model->index(0, un), QStringLiteral("UN9999")));
        QCOMPARE(f.stored(C::UN_Number, 1).toString().trimmed(), QStringLiteral("UN1090"));
        // The marine pollutant tick is the shipper's on every row, half ticked
        // until answered; UN3082 typed into an empty row ticks it for good.
        const int marpol = model->columnOf(C::IsMarPol);
        QVERIFY(model->flags(model->index(0, marpol)) & Qt::ItemIsUserCheckable);
        QVERIFY(model->flags(model->index(1, marpol)) & Qt::ItemIsUserCheckable);
        // Model row 3 is the appended row, SortOrder 4, which is why the stored check just below
        // reads SortOrder 4.
        QCOMPARE(model->data(model->index(3, marpol), Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        // Typing UN3082 into it stores IsMarPol as 1 and shows it Checked. The tick then stops
        // being user-checkable.
        QVERIFY(model->setData(model->index(3, un), QStringLiteral("UN3082")));
        QCOMPARE(f.stored(C::IsMarPol, 4).toInt(), 1);
        QCOMPARE(model->data(model->index(3, marpol), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!(model->flags(model->index(3, marpol)) & Qt::ItemIsUserCheckable));
        // On a row with a typed UN number the shipper can still untick it, which stores 0.
        QVERIFY(model->setData(model->index(1, marpol), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(f.stored(C::IsMarPol, 2).toInt(), 0);
        QCOMPARE(model->data(model->index(1, marpol), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void theTicksAreStoredAtOnce()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(addAcetone(f));
        form->AppendEmptyRow();
        OceanLinesModel* model = form->linesModel();
        const int ltd = model->columnOf(C::IsLtdQty);
        // An empty row offers no limited quantity tick.
        QVERIFY(!(model->flags(model->index(1, ltd)) & Qt::ItemIsUserCheckable));   // an empty row: no limited quantity
        QVERIFY(model->setData(model->index(0, ltd), Qt::Checked, Qt::CheckStateRole));
        // The tick is written at once, so the lines table is not left in edit mode.
        QVERIFY(!f.lines().isEditing());
        QCOMPARE(f.stored(C::IsLtdQty, 1).toInt(), 1);
        const int marpol = model->columnOf(C::IsMarPol);
        QVERIFY(model->setData(model->index(0, marpol), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(f.stored(C::IsMarPol, 1).toInt(), 1);
        QCOMPARE(model->data(model->index(0, ltd)).toString(), QStringLiteral("LTD QTY"));

        // The limited quantity's page, instructions and mark.
        QVERIFY(f.lines().locate(C::SortOrder, 1));
        QCOMPARE(form->CurrentPage(), OceanPage::DgDetails);
        QCOMPARE(form->PackingPages()->currentIndex(), 0);
        QVERIFY(!form->PackingPages()->isTabEnabled(1));
        QCOMPARE(form->LimitPerInnerLabel()->text(), QStringLiteral("Limit Per Inner Packaging: 1 L"));
        QCOMPARE(form->InstructionsCaption()->text(), QStringLiteral("  Instructions"));
        QCOMPARE(form->InstructionsText()->toPlainText(), ocean::kLimitedQuantityInstructions);
        QCOMPARE(form->HazardLabelTabs()->count(), 1);
        QCOMPARE(form->HazardLabelTabs()->tabText(0), QStringLiteral("UN1090"));

        // Unticked: the packing page, the instruction, the labels with the pollutant mark.
        QVERIFY(model->setData(model->index(0, ltd), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(f.stored(C::IsLtdQty, 1).toInt(), 0);
        QCOMPARE(form->PackingPages()->currentIndex(), 1);
        QVERIFY(!form->PackingPages()->isTabEnabled(0));
        QVERIFY(form->InstructionsText()->toPlainText().startsWith(QStringLiteral("P001\n")));
        QCOMPARE(form->PackingProvisionsText()->toPlainText(), QStringLiteral("PP1 - Aerosols need no inner packagings."));
        QStringList tabs;
        for (int i = 0; i < form->HazardLabelTabs()->count(); ++i)
            tabs << form->HazardLabelTabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"All", "3", "FishTree"}));
    }

    void twoLinesThatMustBeKeptApartShowTheirIssues()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(addAcetone(f));
        // With a single line there is nothing to keep apart.
        QCOMPARE(form->SegregationIssues(0)->count(), 0);
        QVERIFY(f.addDG(QStringLiteral("1942"), QStringLiteral("III")));
        // Each issue is listed from both lines' sides, and each is followed by an empty item. The
        // same list appears on pages 0 and 1, whose labels turn bold and blinking.
        const QStringList expected{QStringLiteral("UN1090, PG II and UN1942, PG III"), QString(),
                                   QStringLiteral("UN1942, PG III and UN1090, PG II"), QString()};
        for (int page : {0, 1}) {
            QCOMPARE(issuesOf(form->SegregationIssues(page)), expected);
            QVERIFY(form->SegregationLabel(page)->font().bold());
            QVERIFY(form->SegregationLabel(page)->property("blinking").toBool());
        }
        // Acetone shipped as a limited quantity takes no part.
        OceanLinesModel* model = form->linesModel();
        // Ticking limited quantity on acetone removes it from the check, which empties the issues
        // and resets the label.
        QVERIFY(model->setData(model->index(0, model->columnOf(C::IsLtdQty)), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(form->SegregationIssues(1)->count(), 0);
        QVERIFY(!form->SegregationLabel(1)->font().bold());
        QVERIFY(!form->SegregationLabel(1)->property("blinking").toBool());
        // Opening the declaration again finds the same.
        QVERIFY(model->setData(model->index(0, model->columnOf(C::IsLtdQty)), Qt::Unchecked, Qt::CheckStateRole));
        // Loading again recomputes the issues from the stored lines rather than keeping the edited
        // state.
        QVERIFY(form->LoadDeclaration(f.declaration().id()));
        QCOMPARE(issuesOf(form->SegregationIssues(1)), expected);
    }

    void deletingALineTakesItsIssuesAway()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(addAcetone(f));
        QVERIFY(f.addDG(QStringLiteral("1942"), QStringLiteral("III")));
        QVERIFY(form->SegregationIssues(1)->count() > 0);
        QVERIFY(f.lines().locate(C::SortOrder, 2));
        form->LinesGrid()->clearSelection();
        f.prompter().answer(MessageButton::Yes);
        form->DeleteRecord();
        QCOMPARE(sortOrders(f), QStringList{QStringLiteral("1:UN1090")});
        QCOMPARE(form->SegregationIssues(1)->count(), 0);
    }

    void applyWritesTheNumberAndTypeOfPackages()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(addAcetone(f));
        QCOMPARE(form->OuterCombo()->count(), 1);
        QCOMPARE(form->SingleCombo()->count(), 1);
        // The instruction names no inner packagings, so the inner combo is disabled and Apply
        // stays off until an outer is chosen.
        QVERIFY(!form->InnerCombo()->isEnabled());   // the instruction names no inner packagings
        QVERIFY(!form->ApplyButton()->isEnabled());
        form->OuterCombo()->setCurrentIndex(0);
        emit form->OuterCombo()->activated(0);
        form->PackagesSpin()->setValue(1200);
        QVERIFY(form->ApplyButton()->isEnabled());
        // ApplyPackaging writes "1,200 Fibreboard Boxes", with a thousands separator and the
        // plural, and stores NoOfOuters as 1200. Apply is then disabled until something changes.
        form->ApplyPackaging();
        QCOMPARE(f.stored(C::QtyAndPackingType, 1).toString(), QStringLiteral("1,200 Fibreboard Boxes"));
        QCOMPARE(f.stored(C::NoOfOuters, 1).toInt(), 1200);
        QVERIFY(!form->ApplyButton()->isEnabled());
        // A single clears the outer; one package takes the singular.
        form->OuterCombo()->setCurrentIndex(0);
        emit form->OuterCombo()->activated(0);
        form->SingleCombo()->setCurrentIndex(0);
        emit form->SingleCombo()->activated(0);
        // Choosing a single clears the outer choice, leaving index -1.
        QCOMPARE(form->OuterCombo()->currentIndex(), -1);
        form->PackagesSpin()->setValue(1);
        form->ApplyPackaging();
        // A count of 1 takes the singular packaging name.
        QCOMPARE(f.stored(C::QtyAndPackingType, 1).toString(), QStringLiteral("1 Steel Drum"));
    }

    void signingWritesTheSignatoryAndTheCompany()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        QVERIFY(id > 0);
        // Without an installation company the box is typed into, and its text is kept for the next.
        QVERIFY(!form->SignatoryCompanyEdit()->isReadOnly());
        form->SignatoryCompanyEdit()->setText(QStringLiteral("Acme Shipping Ltd."));
        form->signingPanel()->signButton()->click();
        QSqlQuery row = f.db().exec(
            QStringLiteral("SELECT Signatory, SignatoryTitle, SignedAt, SignatoryCompany, SignedOn FROM ShipDecIMO WHERE ID = ?"),
            {id});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("Mary Keller"));
        QCOMPARE(row.value(1).toString(), QStringLiteral("DG Officer"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("Halifax"));
        QCOMPARE(row.value(3).toString(), QStringLiteral("Acme Shipping Ltd."));
        // SignedOn only has to be set; its value is not compared.
        QVERIFY(!row.value(4).isNull());
        QCOMPARE(form->signingPanel()->signatoryBox()->text(), QStringLiteral("Mary Keller/DG Officer"));
        QCOMPARE(f.settings().GetDomainString(QStringLiteral("CompanyName")), QStringLiteral("Acme Shipping Ltd."));

        // The next window takes the installation's company and keeps it.
        delete f.form.data();
        OceanDeclarationWindow* next = f.open();
        QVERIFY(next->SignatoryCompanyEdit()->isReadOnly());
        QVERIFY(f.savedDeclaration(QStringLiteral("BK-200")) > 0);
        next->signingPanel()->signButton()->click();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SignatoryCompany FROM ShipDecIMO WHERE ID = ?"),
                               {f.declaration().id()}).toString(),
                 QStringLiteral("Acme Shipping Ltd."));
        QCOMPARE(next->SignatoryCompanyEdit()->text(), QStringLiteral("Acme Shipping Ltd."));
    }

    void leavingTheCompanyBoxStoresIt()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        QVERIFY(id > 0);
        form->SignatoryCompanyEdit()->setText(QStringLiteral("Harbour Agents"));
        // editingFinished alone stores the company, and the header is not left in edit mode.
        emit form->SignatoryCompanyEdit()->editingFinished();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SignatoryCompany FROM ShipDecIMO WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("Harbour Agents"));
        QVERIFY(!f.header().isEditing());
    }

    void aShipperWithoutSigningRightsSignsNothing()
    {
        // The fixture's user holds only upIMO_Shipper, which gives no signing right.
        OceanWindowFixture f({security::upIMO_Shipper});
        OceanDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        QVERIFY(id > 0);
        QVERIFY(!form->signingPanel()->isEnabled());
        // Calling SignClick directly still ends at the rights message, and neither Signatory nor
        // SignatoryCompany is written.
        form->SignClick();
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("You do not have signing rights.")));
        QVERIFY(f.db().scalar(QStringLiteral("SELECT Signatory FROM ShipDecIMO WHERE ID = ?"), {id}).isNull());
        QVERIFY(f.db().scalar(QStringLiteral("SELECT SignatoryCompany FROM ShipDecIMO WHERE ID = ?"), {id}).isNull());
    }

    void cloneAndSearchFindTheDeclarations()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration(QStringLiteral("BK-CLONE-1"));
        QVERIFY(addAcetone(f));
        QVERIFY(f.addDG(QStringLiteral("1942"), QStringLiteral("III")));
        // The clone becomes the current declaration with a higher ID and the booking number
        // "CLONED BY ADMIN". It has the same lines in the same order.
        form->CloneCurrentDeclaration();
        const int copy = f.declaration().id();
        QVERIFY(copy > id);
        QCOMPARE(form->CurrentPage(), OceanPage::Declaration);
        QCOMPARE(f.header().value(QStringLiteral("BookingNo")).toString(), QStringLiteral("CLONED BY ADMIN"));
        QCOMPARE(sortOrders(f), (QStringList{"1:UN1090", "2:UN1942"}));
        // The copy's lines are checked as the original's were.
        QCOMPARE(form->SegregationIssues(1)->count(), 4);

        QVERIFY(form->ChangePage(OceanPage::SearchDecs));
        DeclarationSearchPage* search = form->decSearchPage();
        // "clone-1" finds the original's booking number "BK-CLONE-1", so the search matches part
        // of the text in another case. It finds one row, not the copy.
        search->textEdit(0)->setText(QStringLiteral("clone-1"));
        search->Search();
        QCOMPARE(int(search->rows().size()), 1);
        QCOMPARE(search->rows().front().id, id);
        // GoToDeclaration opens the found row's declaration on the Declaration page.
        search->GoToDeclaration();
        QCOMPARE(form->CurrentPage(), OceanPage::Declaration);
        QCOMPARE(f.declaration().id(), id);
    }

    void leavingANewDeclarationForTheSearch()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        // Untouched: no question, nothing stored.
        QVERIFY(form->ChangePage(OceanPage::SearchDecs));
        QVERIFY(f.prompter().messages().empty());
        form->NewDeclaration();
        QCOMPARE(form->CurrentPage(), OceanPage::Declaration);
        // Changed: the question; No keeps it, Yes throws it away.
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("BookingNo")), QStringLiteral("BK-DRAFT"));
        f.prompter().answer(MessageButton::No);
        // After typing, leaving asks kCancelNewQuestion. No keeps the window on the declaration
        // and ChangePage returns false; Yes discards it, leaving no ShipDecIMO rows.
        QVERIFY(!form->ChangePage(OceanPage::SearchDecs));
        QCOMPARE(f.prompter().last().text, ocean::kCancelNewQuestion);
        QCOMPARE(form->CurrentPage(), OceanPage::Declaration);
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(form->ChangePage(OceanPage::SearchDecs));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO")).toInt(), 0);
    }

    void closingAnUntouchedNewDeclarationAsksNothing()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        // close returns true for an untouched new declaration, asks nothing and stores nothing.
        QVERIFY(form->close());
        QVERIFY(f.prompter().messages().empty());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO")).toInt(), 0);
    }

    void theFirstKeyInTheGridWarnsOnce()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(addAcetone(f));
        f.prompter().clear();
        // Each Escape closes the editor that the digit opened. The regulation change warning is
        // expected once over both keys.
        QTest::keyClick(form->LinesGrid(), Qt::Key_5);
        QTest::keyClick(form->LinesGrid(), Qt::Key_Escape);
        QTest::keyClick(form->LinesGrid(), Qt::Key_6);
        QTest::keyClick(form->LinesGrid(), Qt::Key_Escape);
        QCOMPARE(f.prompter().texts().count(ocean::kRegulationChangeWarning), 1);
    }

    void theDgSearchStopsAtAThousandRows()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // BEGIN and COMMIT put the thousand rows and their links into one transaction. Their IDs
        // start at 5000 and their UN numbers at 3000.
        f.reference().exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 1000; ++i) {
            f.reference().exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, PSN, DGClass) VALUES (?, ?, ?, '9')"),
                               {5000 + i, QString::number(3000 + i), QStringLiteral("Test article %1").arg(i)});
            f.reference().exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, 2)"),
                               {5000 + i});
        }
        f.reference().exec(QStringLiteral("COMMIT"));
        QVERIFY(form->ChangePage(OceanPage::SearchDgs));
        form->dgSearchPage()->textEdit(0)->clear();
        form->dgSearchPage()->textEdit(1)->setText(QStringLiteral("test article"));
        form->dgSearchPage()->Search();
        // The search for "test article" fills exactly 1000 result rows and then shows
        // kRowLimitMessage.
        QCOMPARE(form->dgSearchPage()->results()->rowCount(), 1000);
        QCOMPARE(f.prompter().last().text, ocean::kRowLimitMessage);
    }

    void theContextMenuEditsTheTechnicalNameAndTheDetails()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // The first name answers the add and the second answers the menu action. The third trigger
        // below finds the queue empty and changes nothing.
        f.texts[QStringLiteral("Technical Name")] = {QStringLiteral("ETHANOL"), QStringLiteral("(METHANOL)")};
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("13")};
        QVERIFY(f.addDG(QStringLiteral("1993"), QStringLiteral("II")));
        form->UpdateLineMenu();
        QVERIFY(form->TechnicalNameAction()->isEnabled());
        QVERIFY(form->UserDetailAction()->isEnabled());
        form->TechnicalNameAction()->trigger();
        QCOMPARE(f.stored(C::TechnicalName, 1).toString(), QStringLiteral("(METHANOL)"));
        f.texts[QStringLiteral("Additional PSN Details")] = {QStringLiteral("in solution")};
        form->UserDetailAction()->trigger();
        QCOMPARE(f.stored(C::UserDetail, 1).toString(), QStringLiteral("in solution"));
        // Cancel changes nothing.
        form->TechnicalNameAction()->trigger();
        QCOMPARE(f.stored(C::TechnicalName, 1).toString(), QStringLiteral("(METHANOL)"));
        QAbstractItemModel* summary = form->SummaryGrid()->model();
        // Summary column 3 is titled "PSN (TN)". It joins the PSN, the stored technical name and
        // the user detail with spaces.
        QCOMPARE(summary->headerData(3, Qt::Horizontal).toString(), QStringLiteral("PSN (TN)"));
        QCOMPARE(summary->index(0, 3).data().toString(),
                 QStringLiteral("Flammable liquid, n.o.s. (METHANOL) in solution"));
    }

    void anOperationsInstallationShowsItsPanel()
    {
        OceanWindowFixture f;
        // The operations panel is shown only when the VTLOPS DB Version setting is set, here to 3.
        f.settings().SetDomainInt(QStringLiteral("VTLOPS DB Version"), 3);
        OceanDeclarationWindow* form = f.open();
        QVERIFY(!form->OperationsPanel()->isHidden());
        QVERIFY(f.savedDeclaration() > 0);
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            form->grab().save(folder + QStringLiteral("/ocean-operations.png"));
    }

    void aPartyBlockLongerThanThePrintoutWarnsOncePerDeclaration()
    {
        OceanWindowFixture f;
        const int tall = f.addCompany(1, QStringLiteral("Harbour Stores"), QStringLiteral("Lee Wong"));
        // The address holds four CRLF-separated lines, and the party block then runs longer than
        // the printout.
        f.db().exec(QStringLiteral("UPDATE Entity SET Address1 = ? WHERE ID = ?"),
                    {QStringLiteral("Building 4\r\nDock 2\r\nGate 7\r\nPier 9"), tall});
        f.open();
        f.pick(1, f.shipperID);
        // The fixture's shipper fits, so picking it gives no warning.
        QVERIFY(!f.prompter().texts().contains(ocean::kSixLinesWarning));
        f.pick(1, tall);
        // Picking the tall company twice gives kSixLinesWarning only once for this declaration.
        f.pick(1, tall);
        QCOMPARE(f.prompter().texts().count(ocean::kSixLinesWarning), 1);
    }

    void printingRunsTheOceanFormAndLabelsListTheLines()
    {
        OceanWindowFixture f;
        auto recording = std::make_shared<test::Recording>();
        // The report engine is replaced by a recorder that puts each run into the shared
        // recording. The scripted dialogs return default print choices, so no real dialog opens.
        f.reports.createEngine = [recording] { return std::make_unique<test::RecordingEngine>(recording); };
        OceanDeclarationWindow* form = f.open();
        test::ScriptedDialogs dialogs;
        dialogs.choices = printing::PrintChoices{};
        form->SetPrintDialogs(&dialogs);
        QVERIFY(f.savedDeclaration(QStringLiteral("BK-PRINT")) > 0);
        QVERIFY(addAcetone(f));
        OceanLinesModel* model = form->linesModel();
        QVERIFY(model->setData(model->index(0, model->columnOf(C::QtyAndPackingType)), QStringLiteral("4 Boxes")));
        QVERIFY(model->setData(model->index(0, model->columnOf(C::GrossWeight)), QStringLiteral("25 kg")));
        QVERIFY(model->setData(model->index(0, model->columnOf(C::NetWeight)), QStringLiteral("20 kg")));
        QVERIFY(model->setData(model->index(0, model->columnOf(C::NetQuantity)), QStringLiteral("24 L")));
        form->signingPanel()->signButton()->click();
        const int historyBefore = form->HistoryList()->topLevelItemCount();
        // After signing, labels can be printed, and LabelItems gives one item naming UN1090.
        QVERIFY(form->CanPrintLabels());
        const declaration::LabelJob job = form->LabelItems();
        QCOMPARE(int(job.items.size()), 1);
        QVERIFY(job.items.front().text.contains(QStringLiteral("UN1090")));
        form->Print();
        QVERIFY(!recording->runs.empty());
        QCOMPARE(recording->runs.front().report, QStringLiteral("ShipDecIMO"));
        // Print runs the "ShipDecIMO" report and adds one history entry.
        QCOMPARE(form->HistoryList()->topLevelItemCount(), historyBefore + 1);
    }

    void deletingTheDeclarationStartsANewOne()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        QVERIFY(addAcetone(f));
        f.prompter().answer(MessageButton::Yes);
        // After the Yes, the declaration's detail rows and header are deleted. The window goes
        // back to a new declaration with ID 0, the DG details tab disabled and no issues.
        form->DeleteCurrentDeclaration();
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO_Detail WHERE ShipDecIMO_ID = ?"), {id}).toInt(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIMO WHERE ID = ?"), {id}).toInt(), 0);
        QCOMPARE(form->CurrentPage(), OceanPage::Declaration);
        QCOMPARE(f.declaration().id(), 0);
        QVERIFY(!form->PageControl()->isTabEnabled(int(OceanPage::DgDetails)));
        QCOMPARE(form->SegregationIssues(0)->count(), 0);
    }

    void theMainWindowOpensOceanWindows()
    {
        OceanWindowFixture f;
        f.open();
        const int id = f.savedDeclaration(QStringLiteral("BK-MAIN"));
        // The fixture's window is destroyed first, so findChild below can only find a window that
        // the main window created.
        delete f.form.data();
        MainWindow main(f.installation.module(), f.prompter(), f.user);
        // Menu gating decides which File items show, and the new ocean item must be visible for
        // the trigger to create a window.
        main.applyFileMenuGating();
        QVERIFY(main.menuItem(QStringLiteral("NewOceanItem"))->isVisible());
        main.menuItem(QStringLiteral("NewOceanItem"))->trigger();
        auto* created = main.findChild<OceanDeclarationWindow*>();
        QVERIFY(created);
        QCOMPARE(created->CurrentPage(), OceanPage::Declaration);
        auto* opened = qobject_cast<OceanDeclarationWindow*>(main.OpenDeclaration(TransportMode::Ocean, id));
        QVERIFY(opened);
        QCOMPARE(opened->declaration().id(), id);
        // An ID with no stored declaration gives a null window.
        QVERIFY(!main.OpenDeclaration(TransportMode::Ocean, id + 1000));
    }
};

VANTREL_TEST(TestShipDecIMO)
#include "tst_ship_dec_imo.moc"
