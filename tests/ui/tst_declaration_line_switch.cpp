// What the clerk typed for one goods line survives selecting another line
// before saving, in every mode: the packing typed into the air packing panel,
// the ocean packing chosen, the cells of a road line. The line left keeps it
// (stored as Save stores it), or, when it cannot be stored yet, the selection
// stays on that line and the clerk is told why.

#include "edit_walk.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "tst_ship_dec_iata_fixture.h"
#include "tst_ship_dec_imo_fixture.h"
#include "widget_lookup.h"

#include "core/ocean/ocean_line_from_dg.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTableView>

#include <functional>

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::ui;

namespace line_switch {

// How one mode's window is driven: its two lines, the page and grid of the
// lines, what is typed for the first line, and how that line is read back.
template <class Fixture>
struct LineSwitchDrive {
    std::function<bool(Fixture&)> addTwoLines;   // on the declaration saved before
    int page;                                    // the page the packing part is on
    const char* grid;                            // the goods lines grid there
    // Types into the part of the current line; what the line is to hold, by column.
    std::function<QMap<QString, QString>(Fixture&, QTableView&)> typeComplete;
    // What line 1 holds in a window the declaration was opened in again, as typeComplete names it.
    std::function<QMap<QString, QString>(Fixture&, const QStringList& names)> readBack;
    // Types an entry that cannot be stored yet (nothing: the mode has none).
    std::function<void(Fixture&)> typeIncomplete;
};

QTableView* linesGridOf(const DeclarationWindow* form, int page, const char* name)
{
    return form->PageControl()->widget(page)->findChild<QTableView*>(QLatin1String(name));
}

// A click on the row of the grid, as the clerk selects a line.
void clickLineRow(QTableView& grid, int row)
{
    int column = 0;
    while (column < grid.model()->columnCount() && grid.isColumnHidden(column))
        ++column;
    const QModelIndex index = grid.model()->index(row, column);
    grid.scrollTo(index);   // a low window shows few rows
    const QRect cell = grid.visualRect(index);
    QVERIFY(cell.isValid());
    QVERIFY2(grid.viewport()->rect().contains(cell.center()), "the row is not in view");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();   // the grid's own handling of the click, and what it queued
}

// The row's values of the columns, from the lines record set.
QMap<QString, QString> lineColumnValues(data::RecordSet& lines, int row, const QStringList& columns)
{
    lines.moveTo(row);
    QMap<QString, QString> values;
    for (const QString& column : columns)
        values.insert(column, lines.value(column).toString().trimmed());
    return values;
}

template <class Fixture>
void openWithTwoLines(Fixture& f, const LineSwitchDrive<Fixture>& drive)
{
    f.open();
    QVERIFY(f.savedDeclaration() > 0);
    QVERIFY(drive.addTwoLines(f));
    QVERIFY(f.form->SaveChanges());
    QCOMPARE(f.lines().recordCount(), 2);
    f.form->PageControl()->setCurrentIndex(drive.page);
    QCOMPARE(f.form->PageControl()->currentIndex(), drive.page);
    QTableView* grid = linesGridOf(f.form, drive.page, drive.grid);
    QVERIFY(grid);
    clickLineRow(*grid, 0);
    QCOMPARE(f.lines().currentIndex(), 0);
    f.prompter().clear();
}

// Types for line 1, selects line 2, saves, reopens and compares line 1.
template <class Fixture>
void checkTypedSurvivesSwitch(Fixture& f, const LineSwitchDrive<Fixture>& drive)
{
    openWithTwoLines(f, drive);
    if (QTest::currentTestFailed())
        return;
    QTableView* grid = linesGridOf(f.form, drive.page, drive.grid);
    const QMap<QString, QString> typed = drive.typeComplete(f, *grid);
    if (QTest::currentTestFailed())
        return;
    clickLineRow(*grid, 1);
    QVERIFY2(f.prompter().messages().empty(), qPrintable(f.prompter().texts().join(QLatin1Char('\n'))));
    QCOMPARE(f.lines().currentIndex(), 1);
    QCOMPARE(grid->currentIndex().row(), 1);
    QVERIFY(f.form->SaveChanges());
    QVERIFY(!f.form->HasUnsavedChanges());
    const int id = f.declaration().id();
    QVERIFY(f.form->close());
    QVERIFY2(f.prompter().messages().empty(), qPrintable(f.prompter().texts().join(QLatin1Char('\n'))));
    delete f.form.data();

    f.open(DeclarationWindow::omSearchAndOpen);
    QVERIFY(f.form->LoadDeclaration(id));
    f.form->PageControl()->setCurrentIndex(drive.page);
    const QMap<QString, QString> again = drive.readBack(f, typed.keys());
    QStringList lost;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        if (!sameShown(it.value(), again.value(it.key(), QStringLiteral("<missing>"))))
            lost << QStringLiteral("%1: typed \"%2\", stored \"%3\"").arg(it.key(), it.value(), again.value(it.key()));
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1Char('\n'))));
}

// An entry that cannot be stored keeps the selection on its line, says why, and stays.
template <class Fixture>
void checkIncompleteKeepsLine(Fixture& f, const LineSwitchDrive<Fixture>& drive)
{
    openWithTwoLines(f, drive);
    if (QTest::currentTestFailed())
        return;
    QTableView* grid = linesGridOf(f.form, drive.page, drive.grid);
    drive.typeIncomplete(f);
    QVERIFY(f.form->HasUnsavedChanges());
    clickLineRow(*grid, 1);
    QCOMPARE(f.lines().currentIndex(), 0);
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(grid->selectionModel()->isRowSelected(0));
    QVERIFY(!grid->selectionModel()->isRowSelected(1));
    QCOMPARE(f.prompter().messages().size(), std::size_t(1));
    QCOMPARE(f.prompter().last().caption, QStringLiteral("Another Goods Line"));
    QVERIFY2(f.prompter().last().text.contains(QStringLiteral("not complete, so it cannot be stored, and the line stays selected")),
             qPrintable(f.prompter().last().text));
    // What was typed is still there for the clerk to complete.
    QVERIFY(f.form->HasUnsavedChanges());
}

// Acetone as the air data of the public list has it: no packaging lists, a free-form entry.
void addAirAcetone(data::Connection& reference)
{
    reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, ERInfo, NOS) "
                                  "VALUES (130, '1090', 'UN1090', 'Acetone', '3', 127, 0)"));
    reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (130, 1)"));
    reference.exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                  "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure, Source) "
                                  "VALUES (130, 'II', 2, '173.202', 5, 'L', 'CFR')"));
}

void typeAndTab(QLineEdit* edit, const QString& text)
{
    typeOver(edit, text);
    emit edit->editingFinished();   // as the Tab key to the next box
}

LineSwitchDrive<AirWindowFixture> airSwitchDrive(bool acetoneFirst)
{
    return {[acetoneFirst](AirWindowFixture& f) {
                f.nextAnswer = QStringLiteral("xylene");
                if (acetoneFirst)
                    return f.addDG(QStringLiteral("1090"), 130) && f.addDG(QStringLiteral("1993"), airref::kFlammableLiquidID);
                return f.addDG(QStringLiteral("1993"), airref::kFlammableLiquidID) && f.addDG(QStringLiteral("1090"), 130);
            },
            int(air::AirPage::DgDetails),
            "LinesGrid",
            [](AirWindowFixture& f, QTableView&) {
                typeAndTab(child<QLineEdit>(f.form, "ClerkPackingInstructionEdit"), QStringLiteral("343"));
                typeAndTab(child<QLineEdit>(f.form, "FreeFormEdit"), QStringLiteral("2 Fibreboard boxes x 1 L"));
                typeAndTab(child<QLineEdit>(f.form, "QuantityEdit"), QStringLiteral("2"));
                // The last box is not left: the click on the other line takes it as it is.
                typeOver(child<QLineEdit>(f.form, "PackagesEdit"), QStringLiteral("3"));
                return QMap<QString, QString>{{QStringLiteral("PackingInstruction"), QStringLiteral("343")},
                                              {QStringLiteral("IATA_TransportTypeID"), QStringLiteral("2")},
                                              {QStringLiteral("NoOfOuters"), QStringLiteral("3")},
                                              {QStringLiteral("QtyAndPackingTypeHolder"),
                                               QStringLiteral("2 Fibreboard boxes x 1 L")}};
            },
            [](AirWindowFixture& f, const QStringList& columns) { return lineColumnValues(f.lines(), 0, columns); },
            [](AirWindowFixture& f) {
                // A single packaging chosen, its quantity missing: "Close" cannot compose the line.
                packingPanel(f.form)->SelectTransportTab(air::TransportType::PassengerAndCargo);
                packingPanel(f.form)->ChooseSingleRow(
                    AirWindowFixture::rowOf(child<QListWidget>(f.form, "SingleList"), QStringLiteral("1A1")));
            }};
}

LineSwitchDrive<OceanWindowFixture> oceanSwitchDrive()
{
    return {[](OceanWindowFixture& f) {
                // Acetone twice: its flash point, and no marine pollutant.
                f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18"), QStringLiteral("-18")};
                f.prompter().answer(MessageButton::No);
                if (!f.addDG(QStringLiteral("1090"), QStringLiteral("II")))
                    return false;
                f.prompter().answer(MessageButton::No);
                return f.addDG(QStringLiteral("1090"), QStringLiteral("II"));
            },
            int(ocean::OceanPage::DgDetails),
            "DetGridTV",
            [](OceanWindowFixture& f, QTableView&) {
                typeValue(f.form->PackagesSpin(), 0, false);
                typeValue(f.form->SingleCombo(), 0);
                return QMap<QString, QString>{{QStringLiteral("QtyAndPackingType"), QStringLiteral("1 Steel Drum")}};
            },
            [](OceanWindowFixture& f, const QStringList& columns) { return lineColumnValues(f.lines(), 0, columns); },
            [](OceanWindowFixture& f) {
                // A number of packages without a packaging: "Apply" is not open.
                typeValue(f.form->PackagesSpin(), 0);
            }};
}

LineSwitchDrive<RoadWindowFixture> roadSwitchDrive()
{
    return {[](RoadWindowFixture& f) {
                return f.addDG(QStringLiteral("1090"), roadref::kAcetone, QStringLiteral("II"))
                       && f.addDG(QStringLiteral("1090"), roadref::kAcetone, QStringLiteral("II"));
            },
            int(road::RoadPage::Declaration),
            "LinesGrid",
            [](RoadWindowFixture& f, QTableView& grid) {
                // Two cells of the line: the first closed with Enter, the last still being typed into.
                QList<int> typedColumns;
                for (const int column : editableColumns(grid, 0))
                    if (!(grid.model()->flags(grid.model()->index(0, column)) & Qt::ItemIsUserCheckable))
                        typedColumns << column;
                if (typedColumns.size() < 2) {
                    QTest::qFail("the road line has fewer than two cells to type into", __FILE__, __LINE__);
                    return QMap<QString, QString>{};
                }
                QMap<QString, QString> typed;
                for (int i = 0; i < 2; ++i) {
                    const QString text = typeIntoCell(grid, 0, typedColumns[i], 7 + i, i == 0);
                    typed.insert(grid.model()->headerData(typedColumns[i], Qt::Horizontal).toString(), text);
                }
                Q_UNUSED(f);
                return typed;
            },
            [](RoadWindowFixture& f, const QStringList&) { return shownCells(*f.form->LinesGrid(), 0); },
            {}};
}

} // namespace line_switch

using namespace line_switch;

class TestDeclarationLineSwitch : public QObject {
    Q_OBJECT

private slots:
    void typedForALineSurvivesSelectingAnother_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("air") << QStringLiteral("air");
        QTest::newRow("ocean") << QStringLiteral("ocean");
        QTest::newRow("road") << QStringLiteral("road");
    }

    void typedForALineSurvivesSelectingAnother()
    {
        QFETCH(QString, mode);
        if (mode == QLatin1String("air")) {
            AirWindowFixture f;
            addAirAcetone(f.reference());
            line_switch::checkTypedSurvivesSwitch(f, airSwitchDrive(true));
        } else if (mode == QLatin1String("ocean")) {
            OceanWindowFixture f;
            line_switch::checkTypedSurvivesSwitch(f, oceanSwitchDrive());
        } else {
            RoadWindowFixture f;
            line_switch::checkTypedSurvivesSwitch(f, roadSwitchDrive());
        }
    }

    // Road has no entry that could be incomplete: its cells are stored as typed.
    void incompleteEntryKeepsTheLine_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("air") << QStringLiteral("air");
        QTest::newRow("ocean") << QStringLiteral("ocean");
    }

    void incompleteEntryKeepsTheLine()
    {
        QFETCH(QString, mode);
        if (mode == QLatin1String("air")) {
            AirWindowFixture f;
            addAirAcetone(f.reference());
            line_switch::checkIncompleteKeepsLine(f, airSwitchDrive(false));
            // The window after the refused change, to be looked at.
            if (const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR"); !folder.isEmpty()) {
                f.form->resize(1280, 800);
                QCoreApplication::processEvents();
                QVERIFY(f.form->grab().save(folder + QStringLiteral("/air-line-kept.png")));
            }
            // Completed, the switch goes through and the packing is stored for the line left.
            typeAndTab(child<QLineEdit>(f.form, "QuantityEdit"), QStringLiteral("2"));
            typeOver(child<QLineEdit>(f.form, "PackagesEdit"), QStringLiteral("1"));
            clickLineRow(*linesGridOf(f.form, int(air::AirPage::DgDetails), "LinesGrid"), 1);
            QCOMPARE(f.lines().currentIndex(), 1);
            QVERIFY(f.form->SaveChanges());
            QCOMPARE(lineColumnValues(f.lines(), 0, {QStringLiteral("QtyAndPackingType")}).value(QStringLiteral("QtyAndPackingType")),
                     QStringLiteral("1 Steel drum x 2 L"));
        } else {
            OceanWindowFixture f;
            line_switch::checkIncompleteKeepsLine(f, oceanSwitchDrive());
            QCOMPARE(f.form->PackagesSpin()->value(), 1);
        }
    }

    // Discarded entries are gone: the next line is selected without a question.
    void discardedEntriesLetTheLineGo()
    {
        OceanWindowFixture f;
        openWithTwoLines(f, oceanSwitchDrive());
        typeValue(f.form->PackagesSpin(), 0);
        QVERIFY(f.form->HasUnsavedChanges());
        f.form->CancelChanges();
        QVERIFY(!f.form->HasUnsavedChanges());
        clickLineRow(*f.form->LinesGrid(), 1);
        QCOMPARE(f.lines().currentIndex(), 1);
        QVERIFY(f.prompter().messages().empty());
    }
};

VANTREL_TEST(TestDeclarationLineSwitch)
#include "tst_declaration_line_switch.moc"
