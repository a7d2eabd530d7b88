// Pictures of the ocean declaration window for the documentation: a sample
// declaration with two lines that must be kept apart, on its declaration
// page and on "&DG Details", at the size the window opens with. Runs only
// when VANTREL_SCREENSHOT_DIR names the folder for the pictures
// (tools/screenshots.sh sets it and runs this under Xvfb).

#include "core/ocean/ocean_columns.h"
#include "test_registry.h"
#include "tst_ship_dec_imo_fixture.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/declaration/signing_panel.h"
#include "ui/ocean/ocean_lines_model.h"

#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace vantrel;
using namespace vantrel::ui;
using test::OceanWindowFixture;

class TestShipDecIMOScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void declarationAndLines()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        OceanWindowFixture f;
        TShipDecIMO* form = f.open();
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ShipsName")), QStringLiteral("MV Atlantic Star"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("VoyageNo")), QStringLiteral("0417W"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("PortOfLoading")), QStringLiteral("Halifax"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("PortOfDischarge")), QStringLiteral("Rotterdam"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("RefNumber")), QStringLiteral("PO 4471"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("PackerName")), QStringLiteral("J. Tremblay, Supervisor"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ContainerType")), QStringLiteral("20' dry van"));
        OceanWindowFixture::type(form->headerEdit(QStringLiteral("ContainerNo")), QStringLiteral("MSKU 123456-7"));
        QVERIFY(f.savedDeclaration(QStringLiteral("BK-2026-0417")) > 0);
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
        f.texts[ocean::kComponentCaption] = {QString()};
        f.prompter().answer(MessageButton::Yes);
        QVERIFY(f.addDG(QStringLiteral("1090"), QStringLiteral("II")));
        form->OuterCombo()->setCurrentIndex(0);
        emit form->OuterCombo()->activated(0);
        form->PackagesSpin()->setValue(40);
        form->ApplyPackaging();
        OceanLinesModel* model = form->linesModel();
        model->setData(model->index(0, model->columnOf(ocean::OceanLineColumn::GrossWeight)), QStringLiteral("820 kg"));
        QVERIFY(f.addDG(QStringLiteral("1942"), QStringLiteral("III")));
        model->setData(model->index(1, model->columnOf(ocean::OceanLineColumn::QtyAndPackingType)),
                       QStringLiteral("10 Bags"));
        form->SignatoryCompanyEdit()->setText(QStringLiteral("Northern Chemicals Inc."));
        form->signingPanel()->signButton()->click();
        QVERIFY(f.lines().locate(ocean::OceanLineColumn::SortOrder, 1));
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-dg-details.png")));
        QVERIFY(form->ChangePage(ocean::OceanPage::Declaration));
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-declaration.png")));
        form->InfoTabs()->setCurrentIndex(1);
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-packing-certification.png")));
        QVERIFY(form->ChangePage(ocean::OceanPage::SearchDgs));
        form->dgSearchPage()->textEdit(0)->setText(QStringLiteral("1"));
        form->dgSearchPage()->Search();
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/ocean-search-dgs.png")));
    }
};

VANTREL_TEST(TestShipDecIMOScreenshots)
#include "tst_ship_dec_imo_screenshots.moc"
