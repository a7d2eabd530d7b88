// Pictures of the ocean declaration window for the documentation: a sample
// declaration with two lines that must be kept apart, on its declaration
// page and on "&DG Details", at the size the window opens with. Runs only
// when VANTREL_SCREENSHOT_DIR names the folder for the pictures
// (tools/screenshots.sh sets it and runs this under Xvfb).

#include "core/ocean/ocean_columns.h"
#include "test_registry.h"
#include "tst_ship_dec_imo_fixture.h"
#include "core/declaration/dialog_texts.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/psn_choice_dialog.h"
#include "ui/declaration/signing_panel.h"
#include "ui/ocean/ocean_lines_model.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace vantrel;
using namespace vantrel::ui;
using test::OceanWindowFixture;

// Each picture test builds its own fixture, and with it its own installation and window, so
// neither test depends on the other having run first.
class TestShipDecIMOScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The declaration and lines pictures are taken in this order: DG Details, Declaration, the
    // second info tab, then Search DGs. Each page is reached by a call and allowed 50 ms for
    // pending events before the window is grabbed.
    void declarationAndLines()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        // With the variable empty, the test is skipped rather than failed, so an ordinary test run
        // writes no files.
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        // QDir::mkpath also returns true when the folder already exists, so repeated runs pass
        // this check.
        QVERIFY(QDir().mkpath(folder));
        OceanWindowFixture f;
        OceanDeclarationWindow* form = f.open();
        // The header fields are typed before the save, so the saved declaration already carries
        // them.
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ShipsName")), QStringLiteral("MV Atlantic Star"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("VoyageNo")), QStringLiteral("0417W"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("PortOfLoading")), QStringLiteral("Halifax"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("PortOfDischarge")), QStringLiteral("Rotterdam"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("RefNumber")), QStringLiteral("PO 4471"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("PackerName")), QStringLiteral("J. Tremblay, Supervisor"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ContainerType")), QStringLiteral("20' dry van"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ContainerNo")), QStringLiteral("MSKU 123456-7"));
        // The test requires a positive result from the save before any line is added.
        QVERIFY(f.savedDeclaration(QStringLiteral("BK-2026-0417")) > 0);
        // The text asker pops one answer per caption in order. An empty QString is a real answer,
        // so the component question does not get Cancel; only a caption with no answers left
        // returns std::nullopt.
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
        f.texts[ocean::kComponentCaption] = {QString()};
        // This Yes answers the next question the scripted prompter is asked while the acetone line
        // is added.
        f.prompter().answer(MessageButton::Yes);
        // addDG keeps only the found row whose fourth column reads "II".
        QVERIFY(f.addDG(QStringLiteral("1090"), QStringLiteral("II")));
        // A programmatic setCurrentIndex does not emit activated, so the signal is emitted by
        // hand, as a user's pick would emit it.
        form->OuterCombo()->setCurrentIndex(0);
        emit form->OuterCombo()->activated(0);
        form->PackagesSpin()->setValue(40);
        form->ApplyPackaging();
        OceanLinesModel* model = form->linesModel();
        // columnOf finds the column by its name, so this edit does not depend on the grid's column
        // order.
        model->setData(model->index(0, model->columnOf(ocean::OceanLineColumn::GrossWeight)), QStringLiteral("820 kg"));
        // Ammonium nitrate is class 5.1, and acetone is class 3. The fixture's table lists that
        // pair in both directions, which puts the two lines on the declaration that must be kept
        // apart.
        QVERIFY(f.addDG(QStringLiteral("1942"), QStringLiteral("III")));
        model->setData(model->index(1, model->columnOf(ocean::OceanLineColumn::QtyAndPackingType)),
                       QStringLiteral("10 Bags"));
        form->SignatoryCompanyEdit()->setText(QStringLiteral("Northern Chemicals Inc."));
        // Signing is possible because the fixture's default permissions include the ocean signer
        // right.
        form->signingPanel()->signButton()->click();
        // This makes the line with SortOrder 1 the current one, so the DG Details picture shows
        // the first line.
        QVERIFY(f.lines().locate(ocean::OceanLineColumn::SortOrder, 1));
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-dg-details.png")));
        QVERIFY(form->ChangePage(ocean::OceanPage::Declaration));
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-declaration.png")));
        // Index 1 is the second tab, and its picture is saved as the packing certification.
        form->InfoTabs()->setCurrentIndex(1);
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-packing-certification.png")));
        QVERIFY(form->ChangePage(ocean::OceanPage::SearchDgs));
        // The text "1" goes into the first search field, and the search is run directly rather
        // than by pressing a key.
        form->dgSearchPage()->textEdit(0)->setText(QStringLiteral("1"));
        form->dgSearchPage()->Search();
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-search-dgs.png")));
    }

    // The name dialog over the window as UN1219 is chosen, and the lines
    // with the chosen name, chlorine and a marine pollutant, the table text
    // under the grid.
    void namesChosenFromTheTableText()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        OceanWindowFixture f;
        data::Connection& reference = f.reference();
        // These entries are added after the fixture is built but before the window opens. UN1219's
        // name joins two names with "or", and the test waits for the name choice dialog when that
        // entry is added.
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) VALUES "
                                      "(310, '1219', 'UN1219', 'Isopropanol or Isopropyl alcohol', '3', 0), "
                                      "(311, '1017', 'UN1017', 'Chlorine', '2.3', 0)"));
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (310, 2), (311, 2)"));
        // Chlorine's packing group is empty, so its addDG call passes an empty QString to match
        // that row.
        reference.exec(QStringLiteral("INSERT INTO IMO_PackingGroup (ID, DGRegID, PackingGroup, Stowage, MarpolIdentifier, "
                                      "Class3) VALUES (31, 310, 'II', 'B', 'N', '1'), (32, 311, '', 'D', 'N', '0')"));
        reference.exec(QStringLiteral("INSERT INTO DGRegSubrisk (DGRegID, PackingGroup, Subrisk, SortOrder) VALUES "
                                      "(311, '', '5.1', 1), (311, '', '8', 2)"));
        reference.exec(QStringLiteral("INSERT INTO CFR_SpecialProvisions (DGRegID, PackingGroup, SpecialProvision) VALUES "
                                      "(311, '', '2'), (311, '', 'B9'), (311, '', 'T50')"));
        OceanDeclarationWindow* form = f.open();
        // A fixed size keeps the composed picture and the grid pictures at the same dimensions.
        form->resize(1280, 900);
        QVERIFY(f.savedDeclaration(QStringLiteral("BK-2026-0502")) > 0);
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("12")};
        // This answers the one technical name question asked while the three lines are added.
        f.texts[declaration::kTechnicalNameCaption] = {QStringLiteral("toluene")};
        // The dialog as it opens over the window, then "Isopropyl alcohol" chosen.
        bool seen = false;
        // The name dialog is modal, so addDG does not return while it is open. A timer polled
        // every 10 ms runs inside the dialog's own event loop and finds it there.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<PsnChoiceDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The timer is stopped first because QTest::qWait below processes events, and the
            // timer could otherwise fire this slot again.
            poll.stop();
            seen = true;
            dialog->nameCombo()->setCurrentText(QStringLiteral("Isopropyl alcohol"));
            QTest::qWait(50);
            // A window grab does not include the separate dialog, so the dialog's grab is painted
            // onto it. It is centred across and sits a third of the way down. For example, a
            // 400×300 dialog over a 1280×900 grab lands at (440, 200).
            QPixmap picture = form->grab();
            const QPixmap shown = dialog->grab();
            QPainter painter(&picture);
            painter.drawPixmap((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 3, shown);
            painter.setPen(Qt::darkGray);
            // The rectangle starts one pixel outside the dialog's top-left corner, so the grey
            // frame surrounds the pasted dialog.
            painter.drawRect((picture.width() - shown.width()) / 2 - 1, (picture.height() - shown.height()) / 3 - 1,
                             shown.width() + 1, shown.height() + 1);
            painter.end();
            QVERIFY(picture.save(folder + QStringLiteral("/ocean-name-dialog.png")));
            // Clicking OK ends the dialog's loop, which lets addDG return and the test go on.
            dialog->okButton()->click();
        });
        poll.start(10);
        QVERIFY(f.addDG(QStringLiteral("1219"), QStringLiteral("II")));
        // The timer is stopped again in case the dialog never appeared, and seen then fails the
        // test.
        poll.stop();
        QVERIFY(seen);
        QVERIFY(f.addDG(QStringLiteral("1017"), QString()));
        // UN3082 is not inserted by this test, so its row must come from the fixture's reference
        // data.
        QVERIFY(f.addDG(QStringLiteral("3082"), QStringLiteral("III")));
        OceanLinesModel* model = form->linesModel();
        const auto put = [&](int row, const QString& column, const QString& text) {
            model->setData(model->index(row, model->columnOf(column)), text);
        };
        put(0, ocean::OceanLineColumn::QtyAndPackingType, QStringLiteral("4 Boxes"));
        put(1, ocean::OceanLineColumn::QtyAndPackingType, QStringLiteral("1 Cylinder"));
        put(2, ocean::OceanLineColumn::QtyAndPackingType, QStringLiteral("2 Drums"));
        put(0, ocean::OceanLineColumn::GrossWeight, QStringLiteral("22 kg"));
        put(1, ocean::OceanLineColumn::GrossWeight, QStringLiteral("90 kg"));
        put(2, ocean::OceanLineColumn::GrossWeight, QStringLiteral("420 kg"));
        QVERIFY(f.lines().locate(ocean::OceanLineColumn::SortOrder, 1));
        // Selecting the first line, which has the chosen name, is what the visibility check on the
        // table text label depends on.
        form->LinesGrid()->selectRow(0);
        QTest::qWait(50);
        QVERIFY(form->TableTextLabel()->isVisibleTo(form));
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-form-names.png")));
    }
};

VANTREL_TEST(TestShipDecIMOScreenshots)
#include "tst_ship_dec_imo_screenshots.moc"
