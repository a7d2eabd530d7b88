// Nothing typed into a declaration window is lost, in every mode: every
// control of the declaration's pages is typed into, the declaration saved
// with the main window's Save, the window closed and the declaration opened
// again in a new one, where every control shows what was typed. Closing with
// an edit not yet saved asks. Undo takes back one edit: a text box's
// natively, a grid cell's from the window's stack.

#include "edit_walk.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "tst_ship_dec_iata_fixture.h"
#include "tst_ship_dec_imo_fixture.h"
#include "widget_lookup.h"

#include "core/air/air_columns.h"
#include "core/ocean/ocean_line_from_dg.h"
#include "core/declaration/header_columns.h"
#include "ui/main/main_actions.h"
#include "ui/main/main_form.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>

#include <functional>

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::ui;

namespace {

// How a mode's window is driven through the walk.
template <class Fixture>
struct ModeDrive {
    std::function<bool(Fixture&)> addLine;          // one goods line, on the declaration saved before
    std::vector<int> pages;                         // the pages walked, in this order
    const char* grid;                               // the goods lines grid whose cells are typed into (none: nullptr)
    QStringList skipped;                            // parts of control paths the walk leaves alone
};

QStringList differences(const QMap<QString, QString>& typed, const QMap<QString, QString>& reopened)
{
    QStringList found;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        const QString again = reopened.value(it.key(), QStringLiteral("<missing>"));
        if (!sameShown(it.value(), again))
            found << QStringLiteral("%1: typed \"%2\", shown again \"%3\"").arg(it.key(), it.value(), again);
    }
    return found;
}

void typeAndLeave(QLineEdit* edit, const QString& text)
{
    typeOver(edit, text);
    emit edit->editingFinished();   // as the Tab key to the next box
}

template <class Fixture>
std::vector<QWidget*> controlsOfPage(Fixture& f, int page, const QStringList& skipped)
{
    QWidget* pageWidget = f.form->PageControl()->widget(page);
    std::vector<QWidget*> controls;
    for (QWidget* widget : typedControls(f.form, skipped))
        if (pageWidget->isAncestorOf(widget) && widget->isVisibleTo(f.form))
            controls.push_back(widget);
    return controls;
}

template <class Fixture>
void showPage(Fixture& f, int page)
{
    f.form->PageControl()->setCurrentIndex(page);   // as a click on the tab
    QCOMPARE(f.form->PageControl()->currentIndex(), page);
}

// The walk of one mode: types, saves with the main window's Save, closes,
// reopens and compares.
template <class Fixture>
void everythingTypedIsStored(Fixture& f, const ModeDrive<Fixture>& drive)
{
    f.open();
    const int id = f.savedDeclaration();
    QVERIFY(id > 0);
    QVERIFY(drive.addLine(f));
    QVERIFY(f.form->SaveChanges());
    MainWindow main(f.installation.module(), f.prompter(), f.user);
    f.form->ShowIn(main.mdiArea());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());
    QCOMPARE(main.activeChild(), f.form.data());
    f.prompter().clear();

    QStringList unchanged;
    QMap<QString, QString> typed;
    QMap<QString, QString> typedCells;
    int n = 0;
    for (std::size_t p = 0; p < drive.pages.size(); ++p) {
        const int page = drive.pages[p];
        showPage(f, page);
        // The recently used parties are a picker: choosing copies the party, the list shows none.
        const std::vector<QWidget*> controls = controlsOfPage(f, page, drive.skipped + QStringList{QStringLiteral("RecentCombo")});
        for (QWidget* control : controls) {
            if (qEnvironmentVariableIsSet("VANTREL_WALK_TRACE"))
                qInfo("typing into %s", qPrintable(controlPath(control, f.form)));
            // Every control takes what is typed (one that kept its value would hide a loss).
            const QString before = shownValue(control);
            typeValue(control, ++n);
            if (shownValue(control) == before)
                unchanged << controlPath(control, f.form);
        }
        typed.insert(shownValues(f.form, controls));
        if (!drive.grid)
            continue;
        auto* grid = f.form->PageControl()->widget(page)->template findChild<QTableView*>(QLatin1String(drive.grid));
        if (!grid)
            continue;
        const QList<int> columns = editableColumns(*grid, 0);
        QVERIFY2(!columns.isEmpty(), drive.grid);
        QString lastTyped;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // The last cell of the last page is left open: Save takes it as it is.
            const bool last = p + 1 == drive.pages.size() && c + 1 == columns.size();
            const QString before = grid->model()->index(0, columns[c]).data().toString()
                                   + grid->model()->index(0, columns[c]).data(Qt::CheckStateRole).toString();
            lastTyped = typeIntoCell(*grid, 0, columns[c], ++n, !last);
            const QString after = grid->model()->index(0, columns[c]).data().toString()
                                  + grid->model()->index(0, columns[c]).data(Qt::CheckStateRole).toString();
            if (!last && after == before)
                unchanged << QStringLiteral("%1 cell %2").arg(QLatin1String(drive.grid)).arg(columns[c]);
        }
        typedCells = shownCells(*grid, 0);
        typedCells.insert(grid->model()->headerData(columns.last(), Qt::Horizontal).toString(), lastTyped);
    }
    QVERIFY2(unchanged.isEmpty(), qPrintable(QStringLiteral("took nothing: ") + unchanged.join(QStringLiteral(", "))
                                             + QStringLiteral("\nshown: ") + f.prompter().texts().join(QLatin1Char('\n'))));
    QVERIFY(typed.size() >= 8);

    // The last cell is still being typed into: something is to be saved.
    main.updateActions();
    QVERIFY(main.actions().SaveAction->isEnabled());
    main.actions().SaveAction->trigger();
    QVERIFY2(!f.form->HasUnsavedChanges(), qPrintable(f.prompter().texts().join(QLatin1Char('\n'))));
    // Closing asks nothing: everything is stored.
    const std::size_t shownBeforeClose = f.prompter().messages().size();
    QVERIFY(f.form->frameWidget()->close());
    QVERIFY(f.prompter().messages().size() == shownBeforeClose);
    QTRY_VERIFY(f.form.isNull());

    f.open(DeclarationWindow::omSearchAndOpen);
    QVERIFY(f.form->LoadDeclaration(id));
    QMap<QString, QString> reopened;
    QMap<QString, QString> reopenedCells;
    for (const int page : drive.pages) {
        showPage(f, page);
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            if (QWidget* control = controlAt(f.form, it.key()); control && f.form->PageControl()->widget(page)->isAncestorOf(control))
                reopened.insert(it.key(), shownValue(control));
        if (!drive.grid)
            continue;
        if (auto* grid = f.form->PageControl()->widget(page)->template findChild<QTableView*>(QLatin1String(drive.grid)))
            reopenedCells = shownCells(*grid, 0);
    }
    const QStringList lost = differences(typed, reopened) + differences(typedCells, reopenedCells);
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1Char('\n'))));
}

// Closing with an edit not saved asks the save question; Cancel keeps the window and the edit.
template <class Fixture>
void closingWithAnEditAsks(Fixture& f)
{
    f.open();
    QVERIFY(f.savedDeclaration() > 0);
    QLineEdit* document = f.form->headerEdit(f.declaration().kind().documentColumn);
    typeValue(document, 1, false);
    f.prompter().answer(MessageButton::Cancel);
    QVERIFY(!f.form->close());
    QCOMPARE(f.prompter().last().caption, QStringLiteral("Save Changes"));
    QCOMPARE(document->text(), QStringLiteral("11"));
    f.prompter().answer(MessageButton::Yes);
    const declaration::DeclarationKind& kind = f.declaration().kind();
    QVERIFY(f.form->close());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT %1 FROM %2").arg(kind.documentColumn, kind.headerTable)).toString(),
             QStringLiteral("11"));
}

// On a new declaration with its parties and document number typed, Add is
// open, saves and shows the search of the goods; picking one makes one line.
template <class Fixture>
void addOpensTheGoodsSearch(Fixture& f, int searchPage, const std::function<bool()>& pick)
{
    f.open();
    f.pick(1, f.shipperID);
    f.pick(2, f.consigneeID);
    typeOver(f.form->headerEdit(f.declaration().kind().documentColumn), QStringLiteral("DOC-1"));
    QAction add;
    f.form->UpdateAddAction(&add);
    QVERIFY(add.isEnabled());
    f.form->AddRecord();
    QCOMPARE(f.form->PageControl()->currentIndex(), searchPage);
    QVERIFY(f.declaration().id() > 0);
    QVERIFY(pick());
    QCOMPARE(f.lines().recordCount(), 1);
}

ModeDrive<AirWindowFixture> airDrive()
{
    return {[](AirWindowFixture& f) {
                f.nextAnswer = QStringLiteral("xylene");
                return f.addDG(QStringLiteral("1090"), 130);
            },
            {int(air::AirPage::Declaration), int(air::AirPage::DgDetails)},
            nullptr,   // the air lines are changed through the packing panel, not in the grid
            {QStringLiteral("RoundingButton")}};
}

// A line of the public data: the clerk types its air packing instruction.
void addPublicDataAcetone(data::Connection& reference)
{
    reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, ERInfo, NOS) "
                                  "VALUES (130, '1090', 'UN1090', 'Acetone', '3', 127, 0)"));
    reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (130, 1)"));
    reference.exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                  "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure, Source) "
                                  "VALUES (130, 'II', 2, '173.202', 5, 'L', 'CFR')"));
}

} // namespace

class TestDeclarationEdits : public QObject {
    Q_OBJECT

private slots:
    void airKeepsEverythingTyped()
    {
        AirWindowFixture f;
        addPublicDataAcetone(f.reference());
        everythingTypedIsStored(f, airDrive());
    }

    void oceanKeepsEverythingTyped()
    {
        OceanWindowFixture f;
        everythingTypedIsStored(
            f, ModeDrive<OceanWindowFixture>{
                   [](OceanWindowFixture& f) {
                       // Acetone: its flash point, and no marine pollutant.
                       f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
                       f.prompter().answer(MessageButton::No);
                       return f.addDG(QStringLiteral("1090"), QStringLiteral("II"));
                   },
                   {int(ocean::OceanPage::Declaration), int(ocean::OceanPage::DgDetails)},
                   "DetGridTV",
                   // The packing composer writes the line's text on Apply (tested below), not values of its own.
                   {QStringLiteral("PackingPage/")}});
    }

    void roadKeepsEverythingTyped()
    {
        RoadWindowFixture f;
        everythingTypedIsStored(f, ModeDrive<RoadWindowFixture>{[](RoadWindowFixture& f) {
                                                                   return f.addDG(QStringLiteral("1090"), roadref::kAcetone,
                                                                                  QStringLiteral("II"));
                                                               },
                                                               {int(road::RoadPage::Declaration)},
                                                               "LinesGrid",
                                                               {}});
    }

    void closingWithAnUnsavedEditAsks()
    {
        {
            AirWindowFixture f;
            closingWithAnEditAsks(f);
        }
        {
            OceanWindowFixture f;
            closingWithAnEditAsks(f);
        }
        {
            RoadWindowFixture f;
            closingWithAnEditAsks(f);
        }
    }

    // The packing typed on the DG Details tab and not closed with its
    // "Close": closing the window asks, and Yes stores the instruction, the
    // quantity, the packages and the transport type.
    void airPackingTypedAndNotClosedIsSavedOnClosing()
    {
        AirWindowFixture f;
        addPublicDataAcetone(f.reference());
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), 130));
        QVERIFY(f.form->SaveChanges());
        typeAndLeave(child<QLineEdit>(form, "ClerkPackingInstructionEdit"), QStringLiteral("343"));
        typeAndLeave(child<QLineEdit>(form, "FreeFormEdit"), QStringLiteral("2 Fibreboard boxes x 1 L"));
        typeAndLeave(child<QLineEdit>(form, "QuantityEdit"), QStringLiteral("2"));
        // The last box is not left: closing takes it as it is.
        typeOver(child<QLineEdit>(form, "PackagesEdit"), QStringLiteral("2"));
        QVERIFY(form->HasUnsavedChanges());
        f.prompter().answer(MessageButton::Yes);
        const int id = f.declaration().id();
        QVERIFY(form->close());
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Save Changes"));
        const auto stored = [&](const char* column) {
            return f.db()
                .scalar(QStringLiteral("SELECT %1 FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?").arg(QLatin1String(column)),
                        {id});
        };
        QCOMPARE(stored("PackingInstruction").toString().trimmed(), QStringLiteral("343"));
        QCOMPARE(stored("IATA_TransportTypeID").toInt(), 2);
        QCOMPARE(stored("NoOfOuters").toInt(), 2);
        QCOMPARE(stored("QtyAndPackingTypeHolder").toString(), QStringLiteral("2 Fibreboard boxes x 1 L"));
    }

    // Save refuses, with the reason, packing entries it cannot close; the entries stay.
    void airPackingThatCannotBeClosedRefusesTheSave()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.nextAnswer = QStringLiteral("xylene");
        QVERIFY(f.addDG(QStringLiteral("1993"), airref::kFlammableLiquidID));
        QVERIFY(f.form->SaveChanges());
        packingPanel(form)->ChooseSingleRow(AirWindowFixture::rowOf(child<QListWidget>(form, "SingleList"), QStringLiteral("1A1")));
        // The quantity is missing: "Close" cannot compose the line.
        f.prompter().clear();
        QVERIFY(!form->SaveChanges());
        QVERIFY2(f.prompter().last().text.contains(QStringLiteral("not complete")), qPrintable(f.prompter().last().text));
        QVERIFY(form->HasUnsavedChanges());
        typeAndLeave(child<QLineEdit>(form, "QuantityEdit"), QStringLiteral("2"));
        typeOver(child<QLineEdit>(form, "PackagesEdit"), QStringLiteral("1"));
        QVERIFY2(form->SaveChanges(), qPrintable(f.prompter().texts().join(QLatin1Char('\n'))));
        QCOMPARE(f.lines().value(QStringLiteral("QtyAndPackingType")).toString(), QStringLiteral("1 Steel drum x 2 L"));
        QVERIFY(!form->HasUnsavedChanges());
    }

    void addOnADeclarationWithoutLinesOpensTheGoodsSearch()
    {
        {
            AirWindowFixture f;
            addOpensTheGoodsSearch(f, int(air::AirPage::SearchDgs), [&f] {
                return f.selectFoundDG(QStringLiteral("1170"), [](const QStandardItemModel&, int) { return true; });
            });
            QCOMPARE(f.form->CurrentPage(), air::AirPage::DgDetails);
        }
        {
            OceanWindowFixture f;
            addOpensTheGoodsSearch(f, int(ocean::OceanPage::SearchDgs), [&f] {
                f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
                f.prompter().answer(MessageButton::No);
                return f.selectFoundDG(QStringLiteral("1090"), [](const QStandardItemModel& rows, int row) {
                    return rows.item(row, 3)->text() == QStringLiteral("II");
                });
            });
        }
        {
            RoadWindowFixture f;
            const auto pickAcetone = [&f] {
                return f.selectFoundDG(QStringLiteral("1090"), [](const QStandardItemModel& rows, int row) {
                    return rows.item(row, 3)->text() == QStringLiteral("II");
                });
            };
            addOpensTheGoodsSearch(f, int(road::RoadPage::SearchDgs), pickAcetone);
            // A blank line added with "+" before the good is picked becomes the good's line.
            f.form->AppendFreeLine();
            QCOMPARE(f.lines().recordCount(), 2);
            f.form->AddRecord();
            QVERIFY(pickAcetone());
            QCOMPARE(f.lines().recordCount(), 2);
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecCFR_Detail WHERE DGRegID IS NULL")).toInt(), 0);
        }
    }

    // The ocean packing chosen and not applied: Save applies it, or refuses
    // with the reason when it cannot be applied yet.
    void oceanPackingChosenIsAppliedBySave()
    {
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
        f.prompter().answer(MessageButton::No);
        QVERIFY(f.addDG(QStringLiteral("1090"), QStringLiteral("II")));
        QVERIFY(form->SaveChanges());
        QVERIFY(form->ChangePage(ocean::OceanPage::DgDetails));
        typeValue(form->PackagesSpin(), 0);
        QVERIFY(form->HasUnsavedChanges());
        f.prompter().clear();
        QVERIFY(!form->SaveChanges());
        QVERIFY2(f.prompter().last().text.contains(QStringLiteral("not complete")), qPrintable(f.prompter().last().text));
        typeValue(form->SingleCombo(), 0);
        QVERIFY(form->SaveChanges());
        QCOMPARE(f.stored(QStringLiteral("QtyAndPackingType"), 1).toString(), QStringLiteral("1 Steel Drum"));
        QVERIFY(!form->HasUnsavedChanges());
    }

    // Ctrl+Z takes back exactly one edit: in a text box the last typing, in a
    // grid the last cell; Redo puts it back.
    void undoTakesBackOneEdit()
    {
        RoadWindowFixture f;
        f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), roadref::kAcetone, QStringLiteral("II")));
        QVERIFY(f.form->SaveChanges());
        MainWindow main(f.installation.module(), f.prompter(), f.user);
        f.form->ShowIn(main.mdiArea());
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());

        // A text box: the second box's typing goes, the first's stays.
        QLineEdit* bill = f.form->BillOfLadingEdit();
        QLineEdit* reference = f.form->headerEdit(declaration::HeaderColumn::RefNumber);
        QVERIFY(reference);
        typeOver(bill, QStringLiteral("BOL-7"));
        typeOver(reference, QStringLiteral("REF-9"));
        QTest::keyClick(reference, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(reference->text(), QString());
        QCOMPARE(f.header().value(declaration::HeaderColumn::RefNumber).toString(), QString());
        QCOMPARE(bill->text(), QStringLiteral("BOL-7"));
        QVERIFY(f.form->SaveChanges());

        // A grid: two cells typed, Ctrl+Z on the grid takes back the second only.
        QTableView* grid = f.form->LinesGrid();
        QList<int> typedColumns;
        for (const int column : editableColumns(*grid, 0))
            if (!(grid->model()->flags(grid->model()->index(0, column)) & Qt::ItemIsUserCheckable))
                typedColumns << column;
        QVERIFY(typedColumns.size() >= 2);
        const auto cell = [grid](int column) { return grid->model()->index(0, column).data().toString(); };
        const QString firstBefore = cell(typedColumns[0]);
        const QString secondBefore = cell(typedColumns[1]);
        typeIntoCell(*grid, 0, typedColumns[0], 1);
        typeIntoCell(*grid, 0, typedColumns[1], 2);
        const QString firstTyped = cell(typedColumns[0]);
        QVERIFY(firstTyped != firstBefore);
        QVERIFY(cell(typedColumns[1]) != secondBefore);
        grid->setFocus();
        main.updateActions();
        QVERIFY(main.actions().EditUndoCmd->isEnabled());
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(typedColumns[1]), secondBefore);
        QCOMPARE(cell(typedColumns[0]), firstTyped);
        main.updateActions();
        QVERIFY(main.actions().EditRedoCmd->isEnabled());
        main.actions().EditRedoCmd->trigger();
        QVERIFY(cell(typedColumns[1]) != secondBefore);
    }

    // "Cancel" asks before it throws the edits away; No keeps them.
    void discardingAsksFirst()
    {
        OceanWindowFixture f;
        f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QLineEdit* document = f.form->headerEdit(f.declaration().kind().documentColumn);
        typeOver(document, QStringLiteral("BK-200"));
        f.prompter().answer(MessageButton::No);
        QVERIFY(!f.form->DiscardChanges());
        QCOMPARE(f.prompter().last().text,
                 QStringLiteral("Discard all changes made to this declaration since it was last saved?"));
        QCOMPARE(document->text(), QStringLiteral("BK-200"));
        QVERIFY(f.form->HasUnsavedChanges());
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(f.form->DiscardChanges());
        QCOMPARE(document->text(), QStringLiteral("BK-100"));
        QVERIFY(!f.form->HasUnsavedChanges());
    }
};

VANTREL_TEST(TestDeclarationEdits)
#include "tst_declaration_edits.moc"
