// The air window's "&All Packed In One..." and "&Overpack" menus walked as
// a user does: packing two lines in one all-packed-in-one and closing it,
// overpacking two lines and closing the overpack through its dialog, the
// marks of the open group's lines, and closing the window with a group open.

#include "tst_ship_dec_iata_fixture.h"

#include "ui/air/air_lines_model.h"
#include "core/air/overpack.h"
#include "ui/air/overpack_detail_form.h"
#include "test_registry.h"
#include "../cli/cli_runner.h"

#include <QAction>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace vantrel;
using namespace vantrel::ui;
using air::GroupKind;
using air::GroupMenuItem;
using test::AirWindowFixture;
using vantrel::test::child;
using vantrel::test::packingPanel;
using vantrel::test::groupsPanel;

namespace {

// Answers the outer-packaging dialog from the test; the overpack dialogs are not expected.
class ScriptedGroupDialogs : public air::GroupDialogs {
public:
    // Counts the call, keeps the offered names for the test to compare, and returns the scripted
    // choice. While `answer` is empty the window gets no choice, which it treats as a cancel: the
    // package stays open, as the first attempted close in the all-packed-in-one test shows.
    std::optional<air::OuterPackagingChoice> ChooseOuterPackaging(const QStringList& offered) override
    {
        ++asked;
        this->offered = offered;
        return answer;
    }
    // Declining here still counts in `asked`, so a test that compares `asked` would notice a call
    // it did not expect.
    bool OverpackDetails(const air::OverpackDetailsStart&, air::OverpackComposer&) override
    {
        ++asked;
        return false;
    }
    // Returns no quantity and counts the call in the same shared counter.
    std::optional<air::NetQuantity> AskNetQuantity(const QStringList&) override
    {
        ++asked;
        return std::nullopt;
    }

    // Empty until a test sets it; each call returns the same value until the test changes it.
    std::optional<air::OuterPackagingChoice> answer;
    // Overwritten on each call, so it holds only the last list offered.
    QStringList offered;
    // One counter shared by all three dialogs, so a comparison with it cannot tell which dialog
    // was asked.
    int asked = 0;
};

// A UN 1993 line packed for passenger aircraft: 4 glass inners of 0.5 L in fibreboard boxes.
void addPackedLine(AirWindowFixture& f, const QString& technicalName, const QString& outers = QStringLiteral("1"))
{
    // Every step goes through the form the fixture last opened, so `f.open()` must come before
    // this helper.
    AirDeclarationWindow* form = f.form;
    // UN 1993 is an n.o.s. entry, so adding it asks for a technical name, and the fixture's text
    // asker returns this value.
    f.nextAnswer = technicalName;
    QVERIFY(f.addDG(QStringLiteral("1993"), test::airref::kFlammableLiquidID));
    // The row is found by the identifier stored under `Qt::UserRole` rather than by its position;
    // `rowOf` gives -1 when the identifier is absent.
    packingPanel(form)->ChooseInnerRow(AirWindowFixture::rowOf(child<QListWidget>(form, "InnerList"), QStringLiteral("IP.1")));
    packingPanel(form)->EnterInnersPerOuter(QStringLiteral("4"));
    packingPanel(form)->EnterQuantity(QStringLiteral("0.5"));
    packingPanel(form)->ChooseOuterRow(AirWindowFixture::rowOf(child<QListWidget>(form, "OuterList"), QStringLiteral("4G")));
    packingPanel(form)->EnterPackages(outers);
    // Closing composes the line's quantity-and-type text. With the defaults that is 4 inners × 0.5
    // L = 2 L per fibreboard outer, the figure the lines test checks as "x 2 L".
    packingPanel(form)->CloseClick();
    QVERIFY(!f.lines().value(QStringLiteral("QtyAndPackingType")).toString().isEmpty());
}

// Reads the background of column 0. An invalid `QColor` means the model supplied no background,
// which the tests take to mean the line is in no open group.
QColor rowColour(AirDeclarationWindow* form, int row)
{
    return child<QTableView>(form, "LinesGrid")->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
}

// Reads the stored value rather than the model's. The grid row is mapped to the database through
// its `SortOrder`. The column name is pasted into the SQL with `arg`, so only fixed column names
// are passed.
QVariant storedLineValue(AirWindowFixture& f, const QString& column, int row)
{
    return f.db().scalar(QStringLiteral("SELECT %1 FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND SortOrder = ?")
                             .arg(column),
                         {f.declaration().id(), f.lines().valueAt(row, QStringLiteral("SortOrder"))});
}

// A throwaway `QAction` is handed to the window, which enables or disables it by its own rules;
// its state is read back and the action is then discarded.
bool printEnabled(AirDeclarationWindow* form)
{
    QAction print;
    form->UpdatePrintAction(&print);
    return print.isEnabled();
}

// Two packed lines, both selected.
void twoPackedLinesSelected(AirWindowFixture& f)
{
    // Returns the window that is already stored in `f.form`, which the tests then use.
    AirDeclarationWindow* form = f.open();
    // The declaration has to be stored first so that its lines have a `ShipDecIATA_ID` to hang
    // from.
    QVERIFY(f.savedDeclaration() > 0);
    addPackedLine(f, QStringLiteral("xylene"));
    addPackedLine(f, QStringLiteral("toluene"));
    QCOMPARE(f.lines().recordCount(), 2);
    // With every row selected, a group's New command takes both lines at once.
    child<QTableView>(form, "LinesGrid")->selectAll();
}

// Runs the action on the modal dialog once it shows.
template <typename Dialog>
void whenDialogShown(std::function<void(Dialog*)> action)
{
    // The zero-delay timer runs once the modal dialog's own event loop is turning. If the active
    // modal widget is not yet of the wanted type, the call schedules itself again and keeps
    // polling once per turn. For this reason it must be called before the command that opens the
    // dialog.
    QTimer::singleShot(0, [action] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            action(dialog);
        else
            whenDialogShown<Dialog>(action);
    });
}

// The lines of a declaration as stored, without the time of their last change.
QStringList storedLines(data::Connection& db, int declarationID)
{
    // Rows come out in `SortOrder`, so two declarations built with the same steps give lists that
    // compare position by position.
    QStringList rows;
    QSqlQuery query = db.exec(QStringLiteral("SELECT * FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? ORDER BY SortOrder"),
                              {declarationID});
    while (query.next()) {
        QStringList fields;
        const QSqlRecord record = query.record();
        // `UpdatedOn` and the declaration's ID are left out because they differ between two
        // installations even when the lines match. Every other field becomes "name=value", and a
        // row's fields are joined with "; ".
        for (int i = 0; i < record.count(); ++i)
            if (record.fieldName(i) != QLatin1String("UpdatedOn") && record.fieldName(i) != QLatin1String("ShipDecIATA_ID"))
                fields << record.fieldName(i) + QLatin1Char('=') + record.value(i).toString();
        rows << fields.join(QStringLiteral("; "));
    }
    return rows;
}

} // namespace

// Each test builds its own fixture, so no window, database or prompter answer is carried from one
// test into the next.
class TestShipDecIATAGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anAllPackedInOneOfTwoLinesIsClosed()
    {
        AirWindowFixture f;
        // `QVERIFY` inside the helper returns only from the helper, so the test asks whether it
        // failed before going on.
        twoPackedLinesSelected(f);
        if (QTest::currentTestFailed())
            return;
        AirDeclarationWindow* form = f.form;
        ScriptedGroupDialogs dialogs;
        // The panel keeps a pointer to these local dialogs. The outer-packaging question is
        // therefore answered by the test and never shown.
        groupsPanel(form)->SetGroupDialogs(&dialogs);
        QVERIFY(child<QToolButton>(form, "AllPackedInOneButton")->isEnabled());
        // The menu's items are refreshed on demand, as they would be when the menu is shown, so
        // each check of their state follows an update.
        groupsPanel(form)->UpdateGroupMenu(GroupKind::AllPackedInOne);
        QVERIFY(child<QAction>(form, "AllPackedInOneNewAction")->isEnabled());
        QVERIFY(!child<QAction>(form, "AllPackedInOneOpenAndEditAction")->isEnabled());

        // With both lines selected, this opens one package and puts both lines in it.
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::New);
        const int package = f.declaration().openAllPackedInOne();
        QVERIFY(package != air::NoGroup);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(f.lines().valueAt(row, QStringLiteral("AllPackedInOne")).toInt(), package);
            // Joining the package clears each line's composed quantity text, so the line has to be
            // packed again inside the package.
            QVERIFY(f.lines().valueAt(row, QStringLiteral("QtyAndPackingType")).toString().isEmpty());
            QCOMPARE(rowColour(form, row), AirLinesModel::allPackedInOneColour());
        }
        // While it is open: New reads Close and Open and Edit is hidden; no overpack, no printing.
        groupsPanel(form)->UpdateGroupMenu(GroupKind::AllPackedInOne);
        QAction* close = child<QAction>(form, "AllPackedInOneNewAction");
        QCOMPARE(close->text(), QStringLiteral("Close All packed in one..."));
        QVERIFY(close->isEnabled());
        QVERIFY(!child<QAction>(form, "AllPackedInOneOpenAndEditAction")->isVisible());
        QVERIFY(!child<QToolButton>(form, "OverpackButton")->isEnabled());
        QVERIFY(!printEnabled(form));

        // The labels of the open package.
        std::vector<std::pair<GroupKind, int>> viewed;
        groupsPanel(form)->SetGroupLabelsViewer([&viewed](GroupKind kind, int group) { viewed.emplace_back(kind, group); });
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::ViewLabels);
        QCOMPARE(viewed.size(), size_t(1));
        QCOMPARE(viewed[0].second, package);

        // Closing refuses while the lines have no quantity.
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::New);
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Cannot Close All packed in one"));
        QCOMPARE(f.declaration().openAllPackedInOne(), package);
        QCOMPARE(dialogs.asked, 0);

        // Each line's quantity is closed with the package's inners.
        for (int row = 0; row < 2; ++row) {
            // Selecting a line of the open package lets it be packed again with inners only;
            // closing rebuilds its text.
            child<QTableView>(form, "LinesGrid")->selectRow(row);
            QVERIFY(child<QPushButton>(form, "ApplyButton")->isEnabled());
            packingPanel(form)->CloseClick();
            QVERIFY(!f.lines().value(QStringLiteral("QtyAndPackingType")).toString().isEmpty());
        }

        // Cancelled, the package stays open.
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::New);
        QCOMPARE(dialogs.asked, 1);
        QCOMPARE(dialogs.offered, (QStringList{"Fibreboard box", "Wooden box"}));
        QCOMPARE(f.declaration().openAllPackedInOne(), package);

        // Fibreboard box with a count of 2. The last line then gets "All packed in one Fibreboard
        // box X 2" after a CRLF, and the first line stores 2 packages.
        dialogs.answer = air::OuterPackagingChoice{QStringLiteral("Fibreboard box"), true, 2};
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::New);
        QCOMPARE(f.declaration().openAllPackedInOne(), air::NoGroup);
        QVERIFY(storedLineValue(f, QStringLiteral("QtyAndPackingType"), 1)
                    .toString()
                    .endsWith(QStringLiteral("\r\nAll packed in one Fibreboard box X 2")));
        QCOMPARE(storedLineValue(f, QStringLiteral("NoOfAllPackedInOnes"), 0).toInt(), 2);
        // Once the package is closed, the group colour is gone from every row.
        for (int row = 0; row < 2; ++row)
            QVERIFY(!rowColour(form, row).isValid());
        QVERIFY(printEnabled(form));
        QVERIFY(child<QToolButton>(form, "OverpackButton")->isEnabled());

        // A line of the closed package keeps its packing.
        child<QTableView>(form, "LinesGrid")->selectRow(0);
        QVERIFY(!child<QListWidget>(form, "InnerList")->isEnabled());
        QVERIFY(!child<QPushButton>(form, "ApplyButton")->isEnabled());
        // Its menu offers Open and Edit; reopened, that item reads Close and New is hidden.
        groupsPanel(form)->UpdateGroupMenu(GroupKind::AllPackedInOne);
        QCOMPARE(child<QAction>(form, "AllPackedInOneNewAction")->text(),
                 QStringLiteral("New All packed in one..."));
        QVERIFY(!child<QAction>(form, "AllPackedInOneNewAction")->isEnabled());
        // Reopening gives back the same group number, so the lines keep their membership rather
        // than joining a new package.
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::OpenAndEdit);
        QCOMPARE(f.declaration().openAllPackedInOne(), package);
        groupsPanel(form)->UpdateGroupMenu(GroupKind::AllPackedInOne);
        QVERIFY(!child<QAction>(form, "AllPackedInOneNewAction")->isVisible());
        QCOMPARE(child<QAction>(form, "AllPackedInOneOpenAndEditAction")->text(),
                 QStringLiteral("Close All packed in one..."));
        QCOMPARE(rowColour(form, 0), AirLinesModel::allPackedInOneColour());
        QVERIFY(child<QListWidget>(form, "InnerList")->isEnabled());
    }

    void anOverpackIsClosedThroughItsDialog()
    {
        AirWindowFixture f;
        twoPackedLinesSelected(f);
        if (QTest::currentTestFailed())
            return;
        AirDeclarationWindow* form = f.form;
        // No dialogs are set on the panel here, so closing goes through the window's own overpack
        // dialog.
        groupsPanel(form)->RunGroupCommand(GroupKind::Overpack, GroupMenuItem::New);
        const int overpack = f.declaration().openOverpack();
        QVERIFY(overpack != air::NoGroup);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(rowColour(form, row), AirLinesModel::overpackColour());
        QVERIFY(!child<QToolButton>(form, "AllPackedInOneButton")->isEnabled());
        QVERIFY(!printEnabled(form));
        // The lines' pop-up offers the same sub-menus, the all-packed-in-one one disabled now.
        QMenu* popup = nullptr;
        // The overpack sub-menu's action is also held by the lines' pop-up. The `QMenu` objects
        // that hold it are searched to find that pop-up.
        for (QObject* owner : child<QMenu>(form, "OverpackMenu")->menuAction()->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner))
                popup = menu;
        QVERIFY(popup);
        // Emitting `aboutToShow` makes the pop-up update its sub-menus as if it had been opened.
        emit popup->aboutToShow();
        QVERIFY(!child<QMenu>(form, "AllPackedInOneMenu")->menuAction()->isEnabled());
        QVERIFY(child<QMenu>(form, "OverpackMenu")->menuAction()->isEnabled());
        groupsPanel(form)->UpdateGroupMenu(GroupKind::Overpack);
        QCOMPARE(child<QAction>(form, "OverpackNewAction")->text(), QStringLiteral("Close Overpack"));

        // The window's own dialog: Apply composes, Commit stores.
        QString preview;
        // Set up before the command below, because that command blocks in the dialog's modal loop
        // until Commit is clicked.
        whenDialogShown<OverpackDetailDialog>([&preview](OverpackDetailDialog* dialog) {
            dialog->NumberOfOverpacksEdit()->setText(QStringLiteral("1"));
            dialog->ApplyButton()->click();
            preview = dialog->PreviewEdit()->toPlainText();
            dialog->CommitButton()->click();
        });
        groupsPanel(form)->RunGroupCommand(GroupKind::Overpack, GroupMenuItem::New);
        QVERIFY(preview.startsWith(QStringLiteral("Overpack used")));
        QCOMPARE(f.declaration().openOverpack(), air::NoGroup);
        QCOMPARE(storedLineValue(f, QStringLiteral("Overpack"), 0).toInt(), overpack);
        QCOMPARE(storedLineValue(f, QStringLiteral("OverpackDesc"), 0).toString(), QStringLiteral("Overpack used"));
        // The text is appended to the last line only. Two lines of 1 outer × 4 × 0.5 L each give
        // the 4 L total.
        const QString lastText = storedLineValue(f, QStringLiteral("QtyAndPackingType"), 1).toString();
        QVERIFY(lastText.contains(QStringLiteral("\r\nOverpack used")));
        QVERIFY(lastText.contains(QStringLiteral("Total net quantity 4 L")));
        for (int row = 0; row < 2; ++row)
            QVERIFY(!rowColour(form, row).isValid());
        QVERIFY(printEnabled(form));
        QVERIFY(child<QToolButton>(form, "AllPackedInOneButton")->isEnabled());
    }

    void theCommandLineStoresTheSameGroupsAsTheWindow()
    {
        // In the window: two packed lines in an all-packed-in-one of two
        // packages, then that package in an overpack.
        AirWindowFixture f;
        // The window's result is stored and then compared with the command line's, so the two
        // paths must produce the same rows field by field.
        twoPackedLinesSelected(f);
        if (QTest::currentTestFailed())
            return;
        AirDeclarationWindow* form = f.form;
        ScriptedGroupDialogs dialogs;
        dialogs.answer = air::OuterPackagingChoice{QStringLiteral("Fibreboard box"), true, 2};
        groupsPanel(form)->SetGroupDialogs(&dialogs);
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::New);
        for (int row = 0; row < 2; ++row) {
            child<QTableView>(form, "LinesGrid")->selectRow(row);
            packingPanel(form)->CloseClick();
        }
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::New);
        QCOMPARE(f.declaration().openAllPackedInOne(), air::NoGroup);
        // With the scripted dialogs removed, the overpack below is closed through the window's own
        // dialog.
        groupsPanel(form)->SetGroupDialogs(nullptr);
        child<QTableView>(form, "LinesGrid")->selectRow(0);
        // Opens the overpack. The New on the last line of this block, after the dialog handler is
        // set up, closes it.
        groupsPanel(form)->RunGroupCommand(GroupKind::Overpack, GroupMenuItem::New);
        whenDialogShown<OverpackDetailDialog>([](OverpackDetailDialog* dialog) {
            dialog->NumberOfOverpacksEdit()->setText(QStringLiteral("1"));
            dialog->ApplyButton()->click();
            dialog->CommitButton()->click();
        });
        groupsPanel(form)->RunGroupCommand(GroupKind::Overpack, GroupMenuItem::New);
        QCOMPARE(f.declaration().openOverpack(), air::NoGroup);
        const QStringList window = storedLines(f.db(), f.declaration().id());
        QCOMPARE(window.size(), 2);

        // The same from the command line, on an installation like the window's.
        AirWindowFixture c;
        const QString data = c.installation.path(QStringLiteral("data"));
        // Every call gets the installation's data path and user in front of its own arguments. A
        // non-zero exit writes the arguments and stderr to the log, and the result is still
        // returned for the test to check.
        const auto cli = [&](QStringList arguments) {
            arguments = QStringList{QStringLiteral("--data"), data, QStringLiteral("--user"), QStringLiteral("ADMIN")}
                        + arguments;
            const test::CliResult result = test::runCli(arguments, QStringLiteral("shipment"));
            if (result.code != 0)
                qWarning() << arguments << result.err;
            return result;
        };
        // The command prints the new declaration's ID, and that ID feeds every later call.
        const QString dec = cli({"air", "new", "--shipper", QString::number(c.shipperID), "--consignee",
                                 QString::number(c.consigneeID), "--waybill", "AWB-100"}).out.trimmed();
        for (const char* name : {"xylene", "toluene"}) {
            // `add-dg` prints the new line's number. The technical name is given as an option,
            // where the window asks for it.
            const QString line =
                cli({"air", "add-dg", "--dec", dec, "--dg", QString::number(test::airref::kFlammableLiquidID), "--pg", "II",
                     "--technical-name", name}).out.trimmed();
            QCOMPARE(cli({"air", "pack", "--dec", dec, "--line", line, "--type", "pax", "--inner", "IP.1", "--inners", "4",
                          "--qty", "0.5", "--outer", "4G", "--packages", "1"}).code, 0);
        }
        // Both lines join group 1. They are then packed again with `--apio 1` and inners only, as
        // was done in the window.
        QCOMPARE(cli({"air", "apio", "new", "--dec", dec, "--lines", "1,2"}).code, 0);
        for (const char* line : {"1", "2"})
            QCOMPARE(cli({"air", "pack", "--dec", dec, "--line", line, "--type", "pax", "--apio", "1", "--inner", "IP.1",
                          "--inners", "4", "--qty", "0.5"}).code, 0);
        QCOMPARE(cli({"air", "apio", "close", "--dec", dec, "--group", "1", "--outer", "Fibreboard box", "--packages",
                      "2"}).code, 0);
        QCOMPARE(cli({"air", "overpack", "new", "--dec", dec, "--lines", "1"}).code, 0);
        QCOMPARE(cli({"air", "overpack", "close", "--dec", dec, "--group", "1", "--overpacks", "1"}).code, 0);
        // Declaration IDs differ between the installations, but `storedLines` leaves the ID out,
        // so the lists can match.
        const QStringList commandLine = storedLines(c.db(), dec.toInt());
        QCOMPARE(commandLine, window);
        QVERIFY(window[1].contains(QStringLiteral("All packed in one Fibreboard box X 2")));
        // The 8 L here is twice the 4 L of the overpack test, where the same lines were overpacked
        // without an all-packed-in-one of 2 packages.
        QVERIFY(window[1].contains(QStringLiteral("Overpack used\r\nNo. 1\r\nTotal net quantity 8 L")));
    }

    void closingTheWindowClearsAnOpenPackage()
    {
        AirWindowFixture f;
        twoPackedLinesSelected(f);
        if (QTest::currentTestFailed())
            return;
        AirDeclarationWindow* form = f.form;
        groupsPanel(form)->RunGroupCommand(GroupKind::AllPackedInOne, GroupMenuItem::New);
        const int package = f.declaration().openAllPackedInOne();
        QVERIFY(package != air::NoGroup);

        // Answering No to the left-open question keeps the window and leaves the package open.
        f.prompter().answer(MessageButton::No);
        QVERIFY(!form->close());
        QCOMPARE(f.prompter().last().caption, air::kAllPackedInOneLeftOpenCaption);
        QCOMPARE(f.declaration().openAllPackedInOne(), package);

        const int declarationID = f.declaration().id();
        // Answering Yes closes the window and takes both lines out of the open package in the
        // database.
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(form->close());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                              "AND AllPackedInOne = ?"),
                               {declarationID, air::NoGroup})
                     .toInt(),
                 2);
    }

    void closingTheWindowClearsAnOpenOverpack()
    {
        AirWindowFixture f;
        twoPackedLinesSelected(f);
        if (QTest::currentTestFailed())
            return;
        AirDeclarationWindow* form = f.form;
        groupsPanel(form)->RunGroupCommand(GroupKind::Overpack, GroupMenuItem::New);
        QVERIFY(f.declaration().openOverpack() != air::NoGroup);
        const int declarationID = f.declaration().id();
        // The Yes answer is queued before closing, and the overpack's left-open question takes it;
        // afterwards both lines are in no overpack.
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(form->close());
        QCOMPARE(f.prompter().last().caption, air::kOverpackLeftOpenCaption);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? "
                                              "AND Overpack = ?"),
                               {declarationID, air::NoGroup})
                     .toInt(),
                 2);
    }
};

VANTREL_TEST(TestShipDecIATAGroups)
#include "tst_ship_dec_iata_groups.moc"
