// The road declaration window driven as a user would: a declaration made
// with its parties, a line of dangerous goods from the road list (with the
// technical name of an n.o.s. entry), a free line typed into the grid, the
// limited-quantity tick, the header controls that store at once, signing,
// the packing instructions page, printing with the totals check, and the
// main window's road items.

#include "ui/declaration/audit_list.h"
#include "core/data/column_widths.h"
#include "core/declaration/header_columns.h"
#include "core/printing/print_dialogs.h"
#include "core/road/road_columns.h"
#include "core/road/road_print_run.h"
#include "output/report_system.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "ui/declaration/declaration_search_page.h"
#include "ui/declaration/part_number_page.h"
#include "ui/declaration/signing_panel.h"
#include "ui/main/main_form.h"
#include "ui/printing/cfr_totals_form.h"
#include "ui/printing/gui_print_dialogs.h"
#include "ui/road/road_lines_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QDir>
#include <QTimer>

using namespace vantrel;
using namespace vantrel::ui;
using road::RoadPage;
using test::RoadWindowFixture;
namespace roadref = vantrel::test::roadref;
namespace LineColumn = declaration::LineColumn;
namespace RoadLineColumn = road::RoadLineColumn;

namespace {

// Records the totals asked; cancels the output options.
class TotalsDialogs : public test::CancellingPrintDialogs {
public:
    // Hands the computed totals back unchanged, so the print run goes on as if the user accepted
    // them, and it reaches the output options. The check argument is ignored here.
    printing::TotalsTexts AskTotals(const printing::TotalsTexts& computed, const printing::TotalsCheck&) override
    {
        asked = computed;
        return computed;
    }

    // Stays default-constructed unless a print run reaches the totals question, so empty texts
    // mean the totals were never asked.
    printing::TotalsTexts asked;
};

// The rule the road print run hands the totals dialog.
printing::TotalsCheck roadTotalsCheck(const printing::TotalsTexts& computed)
{
    // The lambda holds its own copy of the computed totals, so the check stays valid after the
    // caller's texts are gone. Each set of typed texts is judged by TotalsRefusal against that
    // copy.
    return [computed](const printing::TotalsTexts& typed) { return printing::TotalsRefusal(computed, typed); };
}

// Turns a field name into the lines model's column index, so tests can build indexes for setData,
// flags and data without hard-coding column positions.
int columnOf(RoadDeclarationWindow* form, const QString& field)
{
    return form->linesModel()->columnOf(field);
}

// Reads one value straight from the database, bypassing the form, so a test sees what was actually
// stored. A negative sortOrder (the default -1) selects a header row by ID. Otherwise it selects a
// detail row by declaration and SortOrder. Table and column are formatted into the SQL and only
// the values are bound, so pass only fixed names. Example: ("ShipDecCFR_Detail", "Weight", id,
// free) runs SELECT Weight FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ? AND SortOrder = ?.
QVariant storedValue(RoadWindowFixture& f, const QString& table, const QString& column, int id, int sortOrder = -1)
{
    if (sortOrder < 0)
        return f.db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(column, table), {id});
    return f.db().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE ShipDecCFR_ID = ? AND SortOrder = ?").arg(column, table), {id, sortOrder});
}

} // namespace

// Each slot builds its own RoadWindowFixture and window, so no state carries from one test to the
// next and the slots can run in any order.
class TestShipDecCFR : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDeclarationWithLinesIsStoredAndSigned()
    {
        RoadWindowFixture f;
        RoadDeclarationWindow* form = f.open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Road Bill of Lading"));
        QCOMPARE(form->CurrentPage(), RoadPage::Declaration);
        // savedDeclaration stores a new declaration and returns its ID. A non-positive ID means
        // the save failed, so every later lookup by id would find nothing.
        const int id = f.savedDeclaration(QStringLiteral("BOL-7781"));
        QVERIFY(id > 0);
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("BillOfLadingNo"), id).toString(),
                 QStringLiteral("BOL-7781"));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("ShipperCompany"), id).toString(),
                 QStringLiteral("Northern Chemicals"));

        // A dangerous good from the road list: the declaration page shows it.
        QVERIFY(f.addDG(QStringLiteral("UN1090"), roadref::kAcetone, QStringLiteral("II")));
        QCOMPARE(form->CurrentPage(), RoadPage::Declaration);
        // Acetone is not an n.o.s. entry, so no technical name was asked and the counter is still
        // zero.
        QCOMPARE(f.asked, 0);
        QCOMPARE(f.lines().recordCount(), 1);
        // The SortOrder is kept because later steps move the current record, and locate needs this
        // key to come back to the acetone line.
        const int acetone = f.lines().value(LineColumn::SortOrder).toInt();
        QCOMPARE(f.lines().value(LineColumn::PSN).toString(), QStringLiteral("UN1090 Acetone  Class 3  PG II"));
        QCOMPARE(f.lines().value(RoadLineColumn::IsDG).toString(), QStringLiteral("X"));

        // An n.o.s. entry asks for its technical name.
        f.technicalName = QStringLiteral("ethanol");
        QVERIFY(f.addDG(QStringLiteral("2920"), roadref::kCorrosiveNos, QStringLiteral("II")));
        // The n.o.s. entry asks exactly once and takes the answer from f.technicalName, which then
        // appears in brackets in the shipping name.
        QCOMPARE(f.asked, 1);
        QCOMPARE(f.lines().value(LineColumn::PSN).toString(),
                 QStringLiteral("UN2920 Corrosive liquid, flammable, n.o.s. (ethanol)  Class 8 (3)  PG II"));

        // A free line, typed into the grid.
        form->AppendFreeLine();
        // Two dangerous-goods lines plus the new free line make three, and the free line becomes
        // the current record.
        QCOMPARE(f.lines().recordCount(), 3);
        const int free = f.lines().value(LineColumn::SortOrder).toInt();
        RoadLinesModel* model = form->linesModel();
        const int row = f.lines().currentIndex();
        // Each successful setData is written through to the database at once. The storedValue
        // checks below read the detail row directly, without any save call.
        QVERIFY(model->setData(model->index(row, columnOf(form, LineColumn::PSN)), QStringLiteral("Paper cartons")));
        QVERIFY(model->setData(model->index(row, columnOf(form, RoadLineColumn::Weight)), QStringLiteral("120 kg")));
        QVERIFY(model->setData(model->index(row, columnOf(form, RoadLineColumn::NoOfUnits)), QStringLiteral("4 pallets")));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("PSN"), id, free).toString(),
                 QStringLiteral("Paper cartons"));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("Weight"), id, free).toString(),
                 QStringLiteral("120 kg"));
        // A typed line carries no dangerous-goods mark, so IsDG is blank, not "X".
        QVERIFY(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("IsDG"), id, free).toString().trimmed().isEmpty());
        // A text longer than its column is refused, the stored one kept.
        QVERIFY(!model->setData(model->index(row, columnOf(form, RoadLineColumn::Weight)), QString(51, QLatin1Char('9'))));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("Weight"), id, free).toString(),
                 QStringLiteral("120 kg"));
        QVERIFY(f.prompter().last().text.contains(QStringLiteral("50")));

        // Down on the last line appends another.
        form->LinesGrid()->setFocus();
        // Pressing Down on the last row appends a fourth line and moves the current record to
        // index 3.
        QTest::keyClick(form->LinesGrid(), Qt::Key_Down);
        QCOMPARE(f.lines().recordCount(), 4);
        QCOMPARE(f.lines().currentIndex(), 3);
        // Moves the current record back to the free line for the checks that follow.
        QVERIFY(f.lines().locate(LineColumn::SortOrder, free));

        // The Ltd. Qty. tick: read-only on the free line, stored on the acetone line.
        const int tick = columnOf(form, RoadLineColumn::IsLtdQty);
        // The Ltd. Qty. box is not checkable on a free line, and setting it there is refused.
        QVERIFY(!(model->flags(model->index(row, tick)) & Qt::ItemIsUserCheckable));
        QVERIFY(!model->setData(model->index(row, tick), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(f.lines().locate(LineColumn::SortOrder, acetone));
        const int acetoneRow = f.lines().currentIndex();
        QVERIFY(model->flags(model->index(acetoneRow, tick)) & Qt::ItemIsUserCheckable);
        // Checked, unchecked, then checked again leaves it checked. The PSN below carries " Ltd.
        // Qty." only once, so unticking removes the suffix and ticking again does not stack it.
        for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::Checked})
            QVERIFY(model->setData(model->index(acetoneRow, tick), state, Qt::CheckStateRole));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("PSN"), id, acetone).toString(),
                 QStringLiteral("UN1090 Acetone  Class 3  PG II Ltd. Qty."));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("IsLtdQty"), id, acetone).toInt(), 1);
        QCOMPARE(model->data(model->index(acetoneRow, tick), Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // The Mar. Pol. tick: half ticked until the shipper answers, none on the free line.
        const int marpol = columnOf(form, RoadLineColumn::IsMarPol);
        // An unanswered Mar. Pol. question shows as PartiallyChecked. Ticking stores 1 and
        // unticking stores 0, with no way back to the half state.
        QCOMPARE(model->data(model->index(acetoneRow, marpol), Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        QVERIFY(!(model->flags(model->index(row, marpol)) & Qt::ItemIsUserCheckable));
        QVERIFY(model->setData(model->index(acetoneRow, marpol), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("IsMarPol"), id, acetone).toInt(), 1);
        QVERIFY(model->setData(model->index(acetoneRow, marpol), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("IsMarPol"), id, acetone).toInt(), 0);
        // A weight that cannot exist is refused, the stored one kept.
        QVERIFY(!model->setData(model->index(row, columnOf(form, RoadLineColumn::Weight)), QStringLiteral("-5 kg")));
        QCOMPARE(f.prompter().last().text, QStringLiteral("The weight \"-5 kg\" must be above zero."));
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR_Detail"), QStringLiteral("Weight"), id, free).toString(),
                 QStringLiteral("120 kg"));

        // Signing: today, the shipping date when there was none, the signatory.
        form->signingPanel()->signButton()->click();
        const QDate today = QDate::currentDate();
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("SignedOn"), id).toDate(), today);
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("ShipDate"), id).toDate(), today);
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("Signatory"), id).toString(),
                 QStringLiteral("Mary Keller"));
        QCOMPARE(form->signingPanel()->signatoryBox()->text(), QStringLiteral("Mary Keller"));
        // Four detail rows are stored: the two dangerous goods, the free line and the empty line
        // appended by Down.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ?"), {id}).toInt(), 4);
        // The history tab beside the lines: created, changed, signed.
        QStringList actions;
        // Column 2 of the history list holds the action. The list must contain "created" and end
        // with "signed"; the failure message shows the whole sequence.
        for (int i = 0; i < form->HistoryList()->topLevelItemCount(); ++i)
            actions << form->HistoryList()->topLevelItem(i)->text(2);
        QVERIFY2(actions.contains(QStringLiteral("created")) && actions.constLast() == QLatin1String("signed"),
                 qPrintable(actions.join(QLatin1Char(','))));
    }

    // The header's line edits take as many characters as their columns hold.
    void headerEditsTakeTheColumnWidths()
    {
        RoadWindowFixture f;
        RoadDeclarationWindow* form = f.open();
        for (const char* column : {"BillOfLadingNo", "RefNumber", "AddRefInfo", "DeclaredValuePer", "RemitCODtoName",
                                   "RemitCODtoAddr", "PlacardTypes", "EmergencyContactInfo"}) {
            // The edits are found by object name, the column name followed by "Edit". A missing
            // edit or a missing width fails with the column named in the message.
            const QString name = QString::fromLatin1(column);
            auto* edit = form->findChild<QLineEdit*>(name + QStringLiteral("Edit"));
            QVERIFY2(edit, column);
            const std::optional<int> width = data::customerColumnWidth(QStringLiteral("ShipDecCFR"), name);
            QVERIFY2(width, column);
            QCOMPARE(edit->maxLength(), *width);
        }
    }

    void headerControlsStoreAtOnce()
    {
        RoadWindowFixture f;
        RoadDeclarationWindow* form = f.open();
        const int id = f.savedDeclaration();
        QVERIFY(id > 0);
        // Affixed can only be ticked once Placarded is ticked.
        QVERIFY(!form->AffixedBox()->isEnabled());
        form->PlacardedBox()->click();
        QVERIFY(form->AffixedBox()->isEnabled());
        form->AffixedBox()->click();
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("PlacardAffixed"), id).toInt(), 1);
        // The tick was stored without leaving the header in an editing state, so no save is
        // pending.
        QVERIFY(!f.header().isEditing());
        // Without placards none are affixed.
        form->PlacardedBox()->click();
        QVERIFY(!form->AffixedBox()->isEnabled());
        QVERIFY(!form->AffixedBox()->isChecked());
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("Placarded"), id).toInt(), 0);
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("PlacardAffixed"), id).toInt(), 0);

        // Collect and prepaid exclude each other; they are stored with the next save.
        form->CollectBox()->click();
        QVERIFY(!form->PrepaidBox()->isChecked());
        QVERIFY(form->SaveChanges());
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("CODCollect"), id).toInt(), 1);
        form->PrepaidBox()->click();
        QVERIFY(!form->CollectBox()->isChecked());
        QVERIFY(form->SaveChanges());
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("CODCollect"), id).toInt(), 0);

        // The emergency information choice posts; the carrier is kept with the next save.
        form->ERInfoTypeCombo()->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, because Qt sends that signal only for user
        // choices. It is emitted here so the handler posts ERInfoType at once.
        emit form->ERInfoTypeCombo()->activated(2);
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("ERInfoType"), id).toInt(), 2);
        form->CarrierCombo()->setEditText(QStringLiteral("Prairie Freight"));
        // setEditText alone stores nothing; CarrierLeft stands for focus leaving the combo, and
        // the carrier is written by the following SaveChanges.
        form->CarrierLeft();
        QVERIFY(form->SaveChanges());
        QCOMPARE(storedValue(f, QStringLiteral("ShipDecCFR"), QStringLiteral("Carrier"), id).toString(),
                 QStringLiteral("Prairie Freight"));

        // A second window offers the carrier used.
        f.form->close();
        // The first window is closed and deleted before the second opens, so the second one's
        // carrier list and loaded values come from the database, not from a live window.
        delete f.form.data();
        // omSearchAndOpen starts on the declaration search page, and the carrier list already
        // offers the carrier stored earlier.
        RoadDeclarationWindow* second = f.open(RoadDeclarationWindow::omSearchAndOpen);
        QCOMPARE(second->CurrentPage(), RoadPage::SearchDecs);
        QVERIFY(second->CarrierCombo()->findText(QStringLiteral("Prairie Freight")) >= 0);
        QVERIFY(second->LoadDeclaration(id));
        QCOMPARE(second->ERInfoTypeCombo()->currentIndex(), 2);
        QCOMPARE(second->CarrierCombo()->currentText(), QStringLiteral("Prairie Freight"));
        // Loading restores the stored choices; Placarded is off because it was unticked and stored
        // as 0 above.
        QVERIFY(!second->PlacardedBox()->isChecked());
    }

    void packingInstructionsPageShowsTheCurrentLine()
    {
        RoadWindowFixture f;
        data::Connection& reference = f.installation.module().MainDB();
        // Adds to the reference database a provision identifier for acetone in group II and its
        // text, the rows the packing instructions page reads. INSERT OR REPLACE keeps the second
        // insert from failing if that identifier is already present.
        reference.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) VALUES (?, 'II', 'IB2')"),
                       {roadref::kAcetone});
        reference.exec(QStringLiteral("INSERT OR REPLACE INTO SpecialProvisions (TransportModeID, Identifier, Provision) VALUES (3, 'IB2', 'Authorized IBCs.')"));
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), roadref::kAcetone, QStringLiteral("II")));
        // Page 1 of the line pages shows the current line's provisions, identifier then text, each
        // ending in a newline.
        form->ShowLinePage(1);
        QCOMPARE(form->SpecialProvisionsText()->toPlainText(), QStringLiteral("IB2\nAuthorized IBCs.\n"));
        form->ShowLinePage(0);
        form->AppendFreeLine();
        form->ShowLinePage(1);
        // The free line is now current and has no provisions, so the page is empty, not left
        // showing acetone's.
        QVERIFY(form->SpecialProvisionsText()->toPlainText().isEmpty());
    }

    void searchPagesFindAndOpen()
    {
        RoadWindowFixture f;
        RoadDeclarationWindow* form = f.open();
        // No dangerous goods before the declaration is stored.
        QVERIFY(!form->PageControl()->isTabEnabled(int(RoadPage::SearchDgs)));
        const int id = f.savedDeclaration(QStringLiteral("BOL-FIND"));
        QVERIFY(form->PageControl()->isTabEnabled(int(RoadPage::SearchDgs)));
        QVERIFY(form->ChangePage(RoadPage::SearchDecs));
        form->decSearchPage()->ShowAll();
        // Only one declaration exists in the fixture's database, so listing all gives one row.
        QCOMPARE(int(form->decSearchPage()->rows().size()), 1);
        form->decSearchPage()->SelectResult(0);
        form->decSearchPage()->GoToDeclaration();
        QCOMPARE(form->CurrentPage(), RoadPage::Declaration);
        // Going to the chosen result loads that declaration into the same window on the
        // declaration page.
        QCOMPARE(f.declaration().id(), id);
    }

    void aPartNumberMakesALineWithItsTechnicalNameAndFlashPoint()
    {
        RoadWindowFixture f;
        f.db().exec(QStringLiteral("INSERT INTO PartNumber (PartNo, UNNumber, PSN, TechnicalName, PackingGroup, FlashPoint) "
                                   "VALUES ('CLN-20', 'UN2920', 'Corrosive liquid, flammable, n.o.s.', 'ethanol', 'II', ' 23 ')"));
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(form->ChangePage(RoadPage::PartNumbers));
        PartNumberPage* page = form->partNumberPage();
        // Lowercase "cln" finds the part stored as 'CLN-20', so the search is not an exact,
        // case-sensitive match.
        page->partNumberEdit()->setText(QStringLiteral("cln"));
        page->Search();
        QCOMPARE(int(page->parts().size()), 1);
        page->SelectPart(0);
        QCOMPARE(page->partDGs()->rowCount(), 1);
        // Set before choosing the part's dangerous good, because the n.o.s. entry asks for its
        // technical name while the line is made.
        f.technicalName = QStringLiteral("ethanol");
        page->SelectPartDG(0);
        QCOMPARE(form->CurrentPage(), RoadPage::Declaration);
        QCOMPARE(f.lines().recordCount(), 1);
        QCOMPARE(f.lines().value(LineColumn::PSN).toString(),
                 QStringLiteral("UN2920 Corrosive liquid, flammable, n.o.s. (ethanol)  Class 8 (3)  PG II"));
        QCOMPARE(f.lines().value(RoadLineColumn::FlashPoint).toString(), QStringLiteral("23"));
    }

    void printAsksForTheTotals()
    {
        RoadWindowFixture f;
        f.reports = output::MakeReportSetup(output::FindReportProject());
        // Without the report project no engine can be created and printing cannot run, so the test
        // stops with this message.
        QVERIFY2(f.reports.createEngine, "the shipped report project was not found");
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        // A bill of lading the check lets through: its emergency response number.
        RoadWindowFixture::type(form->headerEdit(QStringLiteral("EmergencyContactInfo")), QStringLiteral("1-800-424-9300"));
        QVERIFY(form->SaveChanges());
        QVERIFY(f.addDG(QStringLiteral("1090"), roadref::kAcetone, QStringLiteral("II")));
        RoadLinesModel* model = form->linesModel();
        const int row = f.lines().currentIndex();
        // With 2.5 drums on the only line, the package count asked below is 3; the 35.5 kg weight
        // appears as the start of the weight total.
        QVERIFY(model->setData(model->index(row, columnOf(form, RoadLineColumn::NoOfUnits)), QStringLiteral("2.5 drums")));
        QVERIFY(model->setData(model->index(row, columnOf(form, RoadLineColumn::Weight)), QStringLiteral("35.5 kg")));
        TotalsDialogs dialogs;
        form->SetPrintDialogs(&dialogs);
        QAction print;
        // The action is enabled only when the window can print the current declaration.
        form->UpdatePrintAction(&print);
        QVERIFY(print.isEnabled());
        form->Print();
        QCOMPARE(dialogs.asked.packages, QStringLiteral("Total Package Count = 3"));
        QVERIFY(dialogs.asked.weight.startsWith(QStringLiteral("Total Gross Weight = 35.5")));
        // The output options were asked once and cancelled by the dialogs, so the run produced no
        // files.
        QCOMPARE(dialogs.outputOptionsAsked, 1);
        QVERIFY(form->LastPrintResult().files.isEmpty());
    }

    // The emergency response forms on their own ask their own small output
    // choice, not the declaration's output options; a declaration asked for
    // that way prints nothing.
    void emergencyFormsPrintOnTheirOwn()
    {
        class FormsDialogs : public test::CancellingPrintDialogs {
        public:
            // Records each caption and returns no choice, which cancels that output step.
            std::optional<printing::SimpleOutput> AskSimpleOutput(const QString& caption) override
            {
                captions << caption;
                return std::nullopt;
            }
            QStringList captions;
        };
        RoadWindowFixture f;
        f.reports = output::MakeReportSetup(output::FindReportProject());
        QVERIFY2(f.reports.createEngine, "the shipped report project was not found");
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), roadref::kAcetone, QStringLiteral("II")));
        FormsDialogs dialogs;
        form->SetPrintDialogs(&dialogs);

        // Printing the declaration this way asks neither the small choice nor the output options.
        form->PrintDocument(PrintedDocument::Declaration);
        QVERIFY(dialogs.captions.isEmpty());
        QCOMPARE(dialogs.outputOptionsAsked, 0);

        form->PrintDocument(PrintedDocument::EmergencyForms);
        QCOMPARE(dialogs.captions, QStringList{QStringLiteral("ERF Output Options")});
        QCOMPARE(dialogs.outputOptionsAsked, 0);
        // Cancelling the small output choice stops the run and leaves no files.
        QVERIFY(form->LastPrintResult().stopped);
        QVERIFY(form->LastPrintResult().files.isEmpty());
    }

    void theTotalsDialogGivesTheEditedTexts()
    {
        RoadWindowFixture f;
        GuiPrintDialogs gui(nullptr, f.settings(), f.prompter(), QString());
        const printing::TotalsTexts computed{QStringLiteral("Total Package Count = 25"), QStringLiteral("Total Gross Weight = 10 kg")};
        for (const bool ok : {true, false}) {
            // AskTotals blocks in the dialog's modal loop. A zero-delay timer runs inside that
            // loop, finds the dialog as the active modal widget, edits it and then closes it.
            QTimer::singleShot(0, [ok] {
                auto* form = qobject_cast<RoadTotalsDialog*>(QApplication::activeModalWidget());
                QVERIFY(form);
                QCOMPARE(form->windowTitle(), QStringLiteral("Verify Totals on CFR Shipper's Declaration"));
                form->packagesEdit()->setText(QStringLiteral("Total Package Count = 5"));
                ok ? form->accept() : form->reject();
            });
            const printing::TotalsTexts answered = gui.AskTotals(computed, roadTotalsCheck(computed));
            // Accepting returns the edited package text; rejecting returns the computed texts
            // unchanged. The weight text is never edited, so it matches either way.
            QCOMPARE(answered.packages, ok ? QStringLiteral("Total Package Count = 5") : computed.packages);
            QCOMPARE(answered.weight, computed.weight);
        }
    }

    // OK with a total that cannot exist says why and keeps the dialog open.
    void theTotalsDialogRefusesTotalsThatCannotExist()
    {
        RoadWindowFixture f;
        const printing::TotalsTexts computed{QStringLiteral("Total Package Count = 25"), QStringLiteral("Total Gross Weight = 10 kg")};
        RoadTotalsDialog form(computed, roadTotalsCheck(computed), &f.prompter());
        form.packagesEdit()->setText(QStringLiteral("Total Package Count = nan"));
        // accept runs the check first. A refused total leaves the result Rejected, keeps the
        // dialog open and prompts with the reason.
        form.accept();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.prompter().last().text, QStringLiteral("The total package count \"nan\" is not a finite number."));
        // The package total is made valid so the next refusal can only come from the weight.
        form.packagesEdit()->setText(QStringLiteral("Total Package Count = 26"));
        form.weightEdit()->setText(QStringLiteral("Total Gross Weight = -5 kg"));
        form.accept();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(f.prompter().last().text, QStringLiteral("The total gross weight \"-5 kg\" must be above zero."));
        // A screenshot is saved only when the environment variable names a folder, which is
        // created if missing.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            form.show();
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(form.grab().save(QDir(folder).filePath(QStringLiteral("road-totals-dialog.png"))));
        }
        form.weightEdit()->setText(QStringLiteral("Total Gross Weight = 12 kg"));
        // Once both totals pass, the dialog accepts, and totals() returns the texts as edited.
        form.accept();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.totals().weight, QStringLiteral("Total Gross Weight = 12 kg"));
    }

    void theMainWindowOpensRoadWindows()
    {
        RoadWindowFixture f;
        MainWindow main(f.installation.module(), f.prompter(), f.user);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Menu items are looked up by object name; both road items must exist and be visible.
        QAction* newRoad = main.menuItem(QStringLiteral("NewRoadItem"));
        QVERIFY(newRoad && newRoad->isVisible());
        QVERIFY(main.menuItem(QStringLiteral("OpenRoadItem"))->isVisible());
        newRoad->trigger();
        auto* created = qobject_cast<RoadDeclarationWindow*>(main.activeChild());
        QVERIFY(created);
        QCOMPARE(created->CurrentPage(), RoadPage::Declaration);
        // The main window identifies the new child as a road declaration, and updateActions
        // renames the New action to match.
        QCOMPARE(main.activeChildWindow(), ActiveChild::declaration(TransportMode::Road));
        main.updateActions();
        QCOMPARE(main.actions().NewAction->text(), QStringLiteral("&New Shipper's Declaration"));

        // The fixture's save helper works on f.form, so it is pointed at the main window's child
        // for the save and then cleared.
        f.form = created;
        const int id = f.savedDeclaration(QStringLiteral("BOL-HUB"));
        f.form = nullptr;
        QVERIFY(id > 0);
        auto* opened = qobject_cast<RoadDeclarationWindow*>(main.OpenDeclaration(TransportMode::Road, id));
        // Opening by ID gives a new window, not the one already created, holding the stored
        // declaration.
        QVERIFY(opened && opened != created);
        QCOMPARE(opened->declaration().id(), id);
        auto* copy = qobject_cast<RoadDeclarationWindow*>(main.CloneDeclaration(TransportMode::Road, id));
        QVERIFY(copy);
        // The Open road item opens a window on the declaration search page, not on a declaration.
        main.menuItem(QStringLiteral("OpenRoadItem"))->trigger();
        auto* search = qobject_cast<RoadDeclarationWindow*>(main.activeChild());
        QVERIFY(search);
        QCOMPARE(search->CurrentPage(), RoadPage::SearchDecs);
    }
};

// The class is declared in this source file with Q_OBJECT, so its moc output is included here;
// VANTREL_TEST registers the class.
VANTREL_TEST(TestShipDecCFR)
#include "tst_ship_dec_cfr.moc"
