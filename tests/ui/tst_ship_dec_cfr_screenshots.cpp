// A picture of the road declaration window for the documentation: a sample
// bill of lading with two lines of dangerous goods and a free line, the
// placards they call for and the segregation beside them, on its
// declaration page at the size the window opens with. Runs only when
// VANTREL_SCREENSHOT_DIR names the folder for the pictures
// (tools/screenshots.sh sets it and runs this under Xvfb).

#include "core/road/road_columns.h"
#include "core/road/road_segregation.h"
#include "reference_fixture.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "ui/declaration/psn_choice_dialog.h"
#include "ui/declaration/signing_panel.h"
#include "ui/road/road_lines_model.h"
#include "ui/shell/gui_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QPushButton>
#include <QDir>
#include <QSqlQuery>
#include <QTableView>

using namespace vantrel;
using namespace vantrel::ui;
using test::RoadWindowFixture;

// Four picture tests, each skipped unless VANTREL_SCREENSHOT_DIR is set. Each one builds its
// window from the road fixture and saves PNG files into that folder.
class TestShipDecCFRScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void declarationPage()
    {
        // Every test reads the folder itself and skips when it is empty, so an ordinary run writes
        // no files.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        // mkpath also creates missing parent folders, and it succeeds when the folder already
        // exists.
        QVERIFY(QDir().mkpath(folder));
        RoadWindowFixture f;
        // The highway segregation table of the shipped reference data.
        test::ShippedReference shipped;
        // Copies every row of the two shipped segregation tables into the test reference. One "?"
        // is written per column, so a three-column row gives VALUES (?,?,?) filled in the shipped
        // column order.
        for (const QString& table : {QStringLiteral("CFR_SegregationCategories"), QStringLiteral("CFR_Segregation")}) {
            QSqlQuery rows = shipped.db().exec(QStringLiteral("SELECT * FROM %1").arg(table));
            while (rows.next()) {
                QVariantList values;
                QStringList marks;
                for (int i = 0; i < rows.record().count(); ++i) {
                    values << rows.value(i);
                    marks << QStringLiteral("?");
                }
                f.installation.module().MainDB().exec(
                    QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))), values);
            }
        }
        // The fixture's technical-name asker returns this name, so a line that asks for one gets
        // it without a dialog.
        f.technicalName = QStringLiteral("caprylyl chloride");
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration(QStringLiteral("BOL-2026-0417")) > 0);
        RoadWindowFixture::type(form->headerEdit(QStringLiteral("RefNumber")), QStringLiteral("PO 4471"));
        RoadWindowFixture::type(form->headerEdit(QStringLiteral("FreightCharges")), QStringLiteral("240.00"));
        RoadWindowFixture::type(form->headerEdit(QStringLiteral("EmergencyContactInfo")), QStringLiteral("1-800-424-9300"));
        // The carrier is typed as edit text, and CarrierLeft is called as if focus had left the
        // combo before the save.
        form->CarrierCombo()->setEditText(QStringLiteral("Prairie Freight"));
        form->CarrierLeft();
        QVERIFY(form->SaveChanges());
        form->PlacardedBox()->click();
        RoadWindowFixture::type(form->headerEdit(QStringLiteral("PlacardTypes")), QStringLiteral("FLAMMABLE, CORROSIVE"));
        QVERIFY(form->SaveChanges());

        QVERIFY(f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II")));
        RoadLinesModel* model = form->linesModel();
        int row = f.lines().currentIndex();
        model->setData(model->index(row, model->columnOf(road::RoadLineColumn::NoOfUnits)), QStringLiteral("4 drums"));
        model->setData(model->index(row, model->columnOf(road::RoadLineColumn::Weight)), QStringLiteral("820 kg"));
        QVERIFY(f.addDG(QStringLiteral("2920"), test::roadref::kCorrosiveNos, QStringLiteral("II")));
        row = f.lines().currentIndex();
        model->setData(model->index(row, model->columnOf(road::RoadLineColumn::NoOfUnits)), QStringLiteral("2 cartons"));
        model->setData(model->index(row, model->columnOf(road::RoadLineColumn::Weight)), QStringLiteral("60 kg"));
        // The free line has no dangerous goods entry. Its PSN column is looked up by name, while
        // the other columns use RoadLineColumn.
        form->AppendFreeLine();
        row = f.lines().currentIndex();
        model->setData(model->index(row, model->columnOf(QStringLiteral("PSN"))), QStringLiteral("Printed paper, cartons"));
        model->setData(model->index(row, model->columnOf(road::RoadLineColumn::NoOfUnits)), QStringLiteral("2 pallets"));
        model->setData(model->index(row, model->columnOf(road::RoadLineColumn::Weight)), QStringLiteral("300 kg"));
        // Signing and then reloading shows the stored, signed declaration. The short wait lets
        // pending paints finish before the grab.
        form->signingPanel()->signButton()->click();
        QVERIFY(form->LoadDeclaration(f.declaration().id()));
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/road-declaration.png")));
    }

    // The name dialog over the window as UN1219 is chosen, and the bill of
    // lading with the chosen name and chlorine's inhalation hazard wording,
    // the table text under the grid.
    void namesChosenFromTheTableText()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        RoadWindowFixture f;
        data::Connection& reference = f.installation.module().MainDB();
        // Adds two entries for transport mode 3: id 310, whose PSN joins two names with "or", and
        // id 311, chlorine, with an empty packing group, subsidiary risks 5.1 and 8, and three
        // special provisions.
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) VALUES "
                                      "(310, '1219', 'UN1219', 'Isopropanol or Isopropyl alcohol', '3', 0), "
                                      "(311, '1017', 'UN1017', 'Chlorine', '2.3', 0)"));
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (310, 3), (311, 3)"));
        reference.exec(QStringLiteral("INSERT INTO CFR_PackingGroup (DGRegID, PackingGroup, LtdQty) VALUES "
                                      "(310, 'II', '173.150'), (311, '', NULL)"));
        reference.exec(QStringLiteral("INSERT INTO DGRegSubrisk (DGRegID, PackingGroup, Subrisk, SortOrder) VALUES "
                                      "(311, '', '5.1', 1), (311, '', '8', 2)"));
        reference.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) VALUES "
                                      "(311, '', '2'), (311, '', 'B9'), (311, '', 'T50')"));
        RoadDeclarationWindow* form = f.open();
        form->resize(1500, 900);   // the descriptions whole
        QVERIFY(f.savedDeclaration(QStringLiteral("BOL-2026-0502")) > 0);
        RoadWindowFixture::type(form->headerEdit(QStringLiteral("EmergencyContactInfo")), QStringLiteral("1-800-424-9300"));
        QVERIFY(form->SaveChanges());
        // The name dialog is modal, so addDG does not return while it is open. A 10 ms timer
        // polling the active modal widget is what acts on it.
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<PsnChoiceDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            seen = true;
            // After a name is chosen, the window is grabbed and the dialog drawn over it, centred
            // across and a third of the way down. A 1500 wide window and a 600 wide dialog give x
            // = 450, with a dark grey frame one pixel outside.
            dialog->nameCombo()->setCurrentText(QStringLiteral("Isopropyl alcohol"));
            QTest::qWait(50);
            QPixmap picture = form->grab();
            const QPixmap shown = dialog->grab();
            QPainter painter(&picture);
            painter.drawPixmap((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 3, shown);
            painter.setPen(Qt::darkGray);
            painter.drawRect((picture.width() - shown.width()) / 2 - 1, (picture.height() - shown.height()) / 3 - 1,
                             shown.width() + 1, shown.height() + 1);
            painter.end();
            QVERIFY(picture.save(folder + QStringLiteral("/road-name-dialog.png")));
            // OK closes the dialog so addDG can go on.
            dialog->okButton()->click();
        });
        poll.start(10);
        QVERIFY(f.addDG(QStringLiteral("1219"), 310, QStringLiteral("II")));
        // Stopped in case no dialog appeared. seen then stays false and the next check fails.
        poll.stop();
        QVERIFY(seen);
        RoadLinesModel* model = form->linesModel();
        model->setData(model->index(0, model->columnOf(road::RoadLineColumn::NoOfUnits)), QStringLiteral("4 drums"));
        model->setData(model->index(0, model->columnOf(road::RoadLineColumn::Weight)), QStringLiteral("720 kg"));
        // Chlorine is searched with an empty group to match its rows stored with packing group ''.
        QVERIFY(f.addDG(QStringLiteral("1017"), 311, QString()));
        model->setData(model->index(1, model->columnOf(road::RoadLineColumn::NoOfUnits)), QStringLiteral("1 cylinder"));
        model->setData(model->index(1, model->columnOf(road::RoadLineColumn::Weight)), QStringLiteral("90 kg"));
        // The line with SortOrder 1 is made current and grid row 0 is selected, so the table text
        // label under the grid is visible for the picture.
        QVERIFY(f.lines().locate(QStringLiteral("SortOrder"), 1));
        form->LinesGrid()->selectRow(0);
        QTest::qWait(50);
        QVERIFY(form->TableTextLabel()->isVisibleTo(form));
        QVERIFY(form->grab().save(folder + QStringLiteral("/road-form-names.png")));
    }

    // The question whether a corrosive is a liquid or a solid, as a message box; Cancel leaves it unanswered.
    void physicalStateQuestion()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        // A GuiPrompter rather than the fixture's scripted one, so a real QMessageBox is shown and
        // can be grabbed.
        GuiPrompter prompter;
        bool grabbed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The box can be the active modal widget before it is shown. Polling waits until it is
            // visible, then 150 ms more for painting.
            if (!box || !box->isVisible())
                return;
            poll.stop();
            QTest::qWait(150);
            grabbed = box->grab().save(folder + QStringLiteral("/road-state-question.png"));
            // After Cancel, AskPhysicalState must return false, as checked below.
            box->button(QMessageBox::Cancel)->click();
        });
        poll.start(50);
        QVERIFY(!road::AskPhysicalState(prompter, 3, QStringLiteral("UN1907 Soda lime with more than 4 percent sodium "
                                                                    "hydroxide  Class 8  PG III")));
        QVERIFY(grabbed);
    }

    // "Search DGs" after a search by UN number: the grid headed with the
    // captions every mode's goods grid shows.
    void searchDgsPage()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        RoadWindowFixture f;
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration(QStringLiteral("BOL-2026-0417")) > 0);
        QVERIFY(form->ChangePage(road::RoadPage::SearchDgs));
        // The first search field gets "1". At least one result row must exist before the page is
        // grabbed.
        form->dgSearchPage()->textEdit(0)->setText(QStringLiteral("1"));
        form->dgSearchPage()->Search();
        QVERIFY(form->dgSearchPage()->results()->rowCount() > 0);
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/road-search-dgs.png")));
    }
};

// Registers the screenshot tests with the suite's runner.
VANTREL_TEST(TestShipDecCFRScreenshots)
#include "tst_ship_dec_cfr_screenshots.moc"
