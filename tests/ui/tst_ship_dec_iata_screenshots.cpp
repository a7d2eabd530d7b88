// Pictures of the air declaration window for the documentation: a sample
// declaration with two lines, its declaration page, its "&DG Details" page
// and its two search pages at 1280 x 800. Runs only when VANTREL_SCREENSHOT_DIR names the folder
// for the pictures (tools/screenshots.sh sets it and runs this under Xvfb).

#include "tst_ship_dec_iata_fixture.h"

#include "core/declaration/psn_choice.h"
#include "core/refdata/reference_importer.h"
#include "ui/declaration/psn_choice_dialog.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QTabWidget>

using namespace vantrel;
using namespace vantrel::ui;
using air::AirPage;
using test::AirWindowFixture;
using vantrel::test::child;
using vantrel::test::packingPanel;

namespace {

// The shipped pictures of the labels the sample shows, in place of the fixture's stand-ins.
void useShippedLabelPictures(data::Connection& reference)
{
    // The fixture's label pictures are replaced only if the shipped labels folder has an index.csv
    // that opens; otherwise the function returns and the sample keeps the fixture's pictures.
    const QString labels = refdata::shippedReferenceFolder() + QStringLiteral("/labels");
    QFile index(labels + QStringLiteral("/index.csv"));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Only identifiers 3, 5.1 and 8 are loaded, because those are the labels of the two sample
    // lines' classes. Any other index row is passed over.
    const QStringList wanted{QStringLiteral("3"), QStringLiteral("5.1"), QStringLiteral("8")};
    while (!index.atEnd()) {
        // Each index row is split on plain commas with no quoting. Field 0 is matched against the
        // wanted identifiers and field 2 is the picture's file name inside the labels folder. A
        // row with fewer than three fields is skipped.
        const QStringList fields = QString::fromUtf8(index.readLine()).split(QLatin1Char(','));
        if (fields.size() < 3 || !wanted.contains(fields.at(0)))
            continue;
        QFile picture(labels + QLatin1Char('/') + fields.at(2));
        if (!picture.open(QIODevice::ReadOnly))
            continue;
        const QByteArray svg = picture.readAll();
        // The delete comes before the insert so that each chosen identifier ends with one
        // HazardLabels row, whether or not the fixture had one. The same SVG bytes fill both the
        // small and the medium label columns.
        reference.exec(QStringLiteral("DELETE FROM HazardLabels WHERE Identifier = ?"), {fields.at(0)});
        reference.exec(QStringLiteral("INSERT INTO HazardLabels (Identifier, Kind, SmallLabel, MediumLabel, ImageFormat) "
                                      "VALUES (?, 'label', ?, ?, 'svg')"),
                       {fields.at(0), svg, svg});
    }
}

// QLineEdit::setText does not emit textEdited, which Qt sends only for user edits. Emitting it by
// hand makes the window react as if the text had been typed.
void setText(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

} // namespace

// Each slot builds its own fixture and returns early through QSKIP when VANTREL_SCREENSHOT_DIR is
// empty, so an ordinary test run takes no pictures.
class TestShipDecIATAScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The declaration is built, saved, given two lines and signed. It is then loaded again, and
    // five pictures are grabbed in page order: declaration, history, DG details, declaration
    // search and DG search.
    void pagesOfASampleDeclaration()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        // mkpath also succeeds when the folder already exists, so runs may repeat into the same
        // folder.
        QVERIFY(QDir().mkpath(folder));
        AirWindowFixture f;
        useShippedLabelPictures(f.installation.module().MainDB());
        // Every control shows: the operations fields and the part-number page too.
        f.settings().SetDomainInt(QStringLiteral("VTLOPS DB Version"), 1);
        f.settings().SetDomainBool(QStringLiteral("Part Number Enabled"), true);
        // A customer reference type is inserted so the combo has a row 0 to select further down.
        f.db().exec(QStringLiteral("INSERT INTO CustRefTypes (CustRefType) VALUES ('Purchase order')"));
        AirDeclarationWindow* form = f.open();
        // The size is fixed so every picture comes out at 1280 x 800 whatever the screen.
        form->resize(1280, 800);
        f.pick(1, f.shipperID);
        f.pick(2, f.consigneeID);
        setText(child<QLineEdit>(form, "WaybillEdit"), QStringLiteral("014-1234 5675"));
        setText(child<QLineEdit>(form, "RefNumberEdit"), QStringLiteral("PO 4471"));
        setText(static_cast<QLineEdit*>(form->operationsFields()->field(QStringLiteral("VTLNumber"))), QStringLiteral("20417"));
        setText(static_cast<QLineEdit*>(form->operationsFields()->field(QStringLiteral("CustRef"))), QStringLiteral("C-88"));
        // setCurrentIndex does not emit activated, which Qt sends only when a user chooses.
        // Emitting it by hand lets the window store the chosen type.
        form->operationsFields()->custRefTypeCombo()->setCurrentIndex(0);
        emit form->operationsFields()->custRefTypeCombo()->activated(0);
        // The saved header has to exist before the lines, because the test later reloads the
        // declaration by its id.
        QVERIFY(form->SaveChanges());

        // Line 1: a flammable liquid in glass inners and fibreboard boxes.
        f.nextAnswer = QStringLiteral("xylene");
        // The line is added from the reference list under UN 1993. The answer queued in nextAnswer
        // just above is used for the question this add asks.
        QVERIFY(f.addDG(QStringLiteral("1993"), test::airref::kFlammableLiquidID));
        // The packing steps run in the panel's order: inner row "IP.1", four inners per outer, a
        // quantity of 0.5, outer row "4G", two packages, then close. rowOf finds each row by its
        // text in the list.
        packingPanel(form)->ChooseInnerRow(AirWindowFixture::rowOf(child<QListWidget>(form, "InnerList"), QStringLiteral("IP.1")));
        packingPanel(form)->EnterInnersPerOuter(QStringLiteral("4"));
        packingPanel(form)->EnterQuantity(QStringLiteral("0.5"));
        packingPanel(form)->ChooseOuterRow(AirWindowFixture::rowOf(child<QListWidget>(form, "OuterList"), QStringLiteral("4G")));
        packingPanel(form)->EnterPackages(QStringLiteral("2"));
        packingPanel(form)->CloseClick();
        // Line 2: an oxidizer packed in free form.
        QVERIFY(f.addDG(QStringLiteral("3149"), test::airref::kPeroxideID));
        // Free-form text takes the place of choosing inner and outer rows.
        packingPanel(form)->EnterFreeFormText(QStringLiteral("1 Plastic jerrican x 1 L"));
        packingPanel(form)->EnterQuantity(QStringLiteral("1"));
        packingPanel(form)->CloseClick();
        // Exactly two detail rows are expected, one per add.
        QCOMPARE(f.lines().recordCount(), 2);
        // Signing comes after the lines so that the history tab has a signing entry to show.
        form->signingPanel()->SignClick();

        // Reloading from the database makes the pictures show the stored declaration rather than
        // the editing state. The load lands on the Declaration page.
        QVERIFY(form->LoadDeclaration(f.declaration().id()));
        QCOMPARE(form->CurrentPage(), AirPage::Declaration);
        QVERIFY(form->grab().save(folder + QStringLiteral("/air-declaration.png")));
        // The history beside the goods: created, changed and signed by ADMIN.
        child<QTabWidget>(form, "SummaryTabs")->setCurrentIndex(1);
        // The short wait lets the event loop lay out and paint the newly shown tab before grab
        // copies the window.
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/air-declaration-history.png")));
        // The summary tabs go back to the goods tab so later loads start from it.
        child<QTabWidget>(form, "SummaryTabs")->setCurrentIndex(0);

        QVERIFY(form->ChangePage(AirPage::DgDetails));
        // Selecting row 0 puts the details page on the flammable liquid line.
        child<QTableView>(form, "LinesGrid")->selectRow(0);
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/air-dg-details.png")));

        // The shared search pages, as the air window shows them.
        QVERIFY(form->ChangePage(AirPage::SearchDecs));
        form->decSearchPage()->ShowAll();
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/air-search-decs.png")));
        QVERIFY(form->ChangePage(AirPage::SearchDgs));
        // The first search box is cleared and "acid" goes into the second, so the search matches
        // on that text alone.
        form->dgSearchPage()->textEdit(0)->clear();
        form->dgSearchPage()->textEdit(1)->setText(QStringLiteral("acid"));
        form->dgSearchPage()->Search();
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/air-search-dgs.png")));
        // No prompt may be left waiting without an answer across the whole run.
        QCOMPARE(f.prompter().unansweredQuestion(), false);
    }

    // The name dialog for dry ice, and the details page of the line that prints "Dry ice".
    void nameChosenFromTheTableText()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        const QString dryIce = QStringLiteral("Carbon dioxide, solid or Dry ice");
        {
            // The dialog gets the full table text and the proposals psnProposals derives from it,
            // with "Dry ice" selected. The braces destroy it before the fixture is built.
            PsnChoiceDialog dialog(dryIce, declaration::psnProposals(dryIce));
            dialog.nameCombo()->setCurrentText(QStringLiteral("Dry ice"));
            dialog.show();
            // grab is taken only after the window is exposed, so the picture is not blank.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::qWait(50);
            QVERIFY(dialog.grab().save(folder + QStringLiteral("/psn-choice.png")));
        }

        AirWindowFixture f;
        useShippedLabelPictures(f.installation.module().MainDB());
        data::Connection& reference = f.installation.module().MainDB();
        // A DGRegs row with ID 120 for UN 1845 is added under the full table name. It carries
        // packing instruction 954 with 200 kg per package for transport types 2 and 3.
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, Description, DGClass, ERInfo, "
                                      "NOS) VALUES (120, '1845', 'UN1845', ?, NULL, '9', 120, 0)"),
                       {dryIce});
        for (const int type : {2, 3})
            reference.exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                          "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure) VALUES (120, '', ?, '954', "
                                          "200, 'kg')"),
                           {type});
        AirDeclarationWindow* form = f.open();
        // The window is taller here, at 960, so the details page fits.
        form->resize(1280, 960);
        // The asker is replaced by a function that answers "Dry ice" at once, so adding UN 1845
        // opens no dialog.
        form->SetPsnAsker([](const QString&, const QStringList&) { return std::optional<QString>(QStringLiteral("Dry ice")); });
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
        // The second line is added by the reference ID 120 inserted above.
        QVERIFY(f.addDG(QStringLiteral("1845"), 120));
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/air-dg-details-table-text.png")));
    }

    // A line of the public data packed in free form: its 49 CFR section shown
    // as such, and the clerk's own air packing instruction, unit and packages.
    void aLineOfThePublicData()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        AirWindowFixture f;
        useShippedLabelPictures(f.installation.module().MainDB());
        data::Connection& reference = f.installation.module().MainDB();
        // A DGRegs row with ID 130 for acetone is added and linked to transport mode 1.
        reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, ERInfo, NOS) "
                                      "VALUES (130, '1090', 'UN1090', 'Acetone', '3', 127, 0)"));
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (130, 1)"));
        // Two packing rows are added for PI "173.202" with Source 'CFR': 5 L for type 2 and 60 L
        // for type 3. The instruction text "49 CFR 173.202" follows so the section can be shown.
        for (const auto& [type, max] : {std::pair{2, 5}, std::pair{3, 60}})
            reference.exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                          "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure, Source) "
                                          "VALUES (130, 'II', ?, '173.202', ?, 'L', 'CFR')"),
                           {type, max});
        reference.exec(QStringLiteral("INSERT INTO IATA_PackingInstructions (Identifier, Instructions) "
                                      "VALUES ('173.202', '49 CFR 173.202')"));
        AirDeclarationWindow* form = f.open();
        form->resize(1280, 800);
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), 130));
        packingPanel(form)->EnterFreeFormText(QStringLiteral("2 Fibreboard boxes x 500 mL"));
        packingPanel(form)->EnterQuantity(QStringLiteral("1000"));
        // The unit is set to mL so that the 1000 entered above reads as 1000 mL.
        child<QComboBox>(form, "UnitCombo")->setCurrentText(QStringLiteral("mL"));
        packingPanel(form)->EnterPackages(QStringLiteral("2"));
        child<QLineEdit>(form, "ClerkPackingInstructionEdit")->setText(QStringLiteral("353"));
        // QLineEdit::setText clears the modified flag. Setting it again makes the clerk's packing
        // instruction count as entered by the user.
        child<QLineEdit>(form, "ClerkPackingInstructionEdit")->setModified(true);
        packingPanel(form)->CloseClick();
        QTest::qWait(50);
        QVERIFY(form->grab().save(folder + QStringLiteral("/air-dg-details-public-data.png")));
    }
};

VANTREL_TEST(TestShipDecIATAScreenshots)
#include "tst_ship_dec_iata_screenshots.moc"
