// The name an air line prints where the table text offers a choice: the
// "Proper Shipping Name" dialog, and the air window asking through it when a
// dangerous good is chosen, then showing the table text beside the line.

#include "ui/declaration/psn_choice_dialog.h"
#include "test_registry.h"
#include "tst_ship_dec_iata_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vantrel;
using namespace vantrel::ui;
using vantrel::test::AirWindowFixture;
using vantrel::test::child;

namespace {

// The same ID is used for the inserted rows and for choosing the entry in the window.
constexpr int kDryIceID = 120;
const QString kDryIceText = QStringLiteral("Carbon dioxide, solid or Dry ice");

// Dry ice as the public table names it, for passenger and cargo aircraft.
void addDryIce(data::Connection& reference)
{
    reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, Description, DGClass, ERInfo, NOS) "
                                  "VALUES (?, '1845', 'UN1845', ?, NULL, '9', 120, 0)"),
                   {kDryIceID, kDryIceText});
    // One packing row is added for each of the two transport types.
    for (const int type : {2, 3})
        reference.exec(QStringLiteral("INSERT INTO IATA_PackingGroup (DGRegID, PackingGroup, TransportTypeID, "
                                      "PI_Identifier, MaxQtyPerPackage, UnitOfMeasure) VALUES (?, '', ?, '954', 200, "
                                      "'kg')"),
                       {kDryIceID, type});
}

// Runs `act` on the name dialog that `trigger` opens (Cancel if `act` leaves
// it open); false when none opened.
bool onNameDialog(const std::function<void()>& trigger, const std::function<void(PsnChoiceDialog*)>& act)
{
    // The dialog is opened modally inside trigger(), which blocks, so a timer polling every 10 ms
    // is what finds and drives it from inside that loop.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<PsnChoiceDialog*>(QApplication::activeModalWidget())) {
            // The poll stops before act runs, so act is applied to the dialog only once.
            poll.stop();
            seen = true;
            act(dialog);
            // Rejecting a dialog that act left open lets trigger() return instead of hanging.
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    poll.start(10);
    trigger();
    // The poll is also stopped here, for the case where no dialog ever opened.
    poll.stop();
    return seen;
}

QStringList comboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class TestPsnChoiceDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogShowsTheTableTextAndNeedsAName()
    {
        PsnChoiceDialog dialog(kDryIceText, {QStringLiteral("Carbon dioxide, solid"), QStringLiteral("Dry ice")});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Proper Shipping Name"));
        QCOMPARE(dialog.tableTextLabel()->text(), kDryIceText);
        QVERIFY(dialog.nameCombo()->isEditable());
        QCOMPARE(comboItems(dialog.nameCombo()), (QStringList{"Carbon dioxide, solid", "Dry ice"}));
        // Without any edit, the name is the first proposal.
        QCOMPARE(dialog.name(), QStringLiteral("Carbon dioxide, solid"));
        QVERIFY(dialog.okButton()->isEnabled());
        dialog.nameCombo()->setEditText(QStringLiteral("   "));
        // A name of spaces only disables OK.
        QVERIFY(!dialog.okButton()->isEnabled());
        dialog.nameCombo()->setEditText(QStringLiteral(" dry ice "));
        QVERIFY(dialog.okButton()->isEnabled());
        // The name is trimmed but keeps its case, so " dry ice " becomes "dry ice".
        QCOMPARE(dialog.name(), QStringLiteral("dry ice"));
    }

    void askReturnsTheEditedNameOrNothing()
    {
        const QStringList proposals{QStringLiteral("Carbon dioxide, solid"), QStringLiteral("Dry ice")};
        std::optional<QString> answer;
        QVERIFY(onNameDialog([&] { answer = PsnChoiceDialog::Ask(nullptr, kDryIceText, proposals); },
                             [](PsnChoiceDialog* dialog) {
                                 dialog->nameCombo()->setCurrentIndex(1);
                                 QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                             }));
        // Ask returns the item that was picked once OK is clicked.
        QCOMPARE(answer, std::optional<QString>(QStringLiteral("Dry ice")));
        QVERIFY(onNameDialog([&] { answer = PsnChoiceDialog::Ask(nullptr, kDryIceText, proposals); },
                             [](PsnChoiceDialog* dialog) { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); }));
        // Cancel makes Ask return no value.
        QVERIFY(!answer);
    }

    // One Enter in the name box is OK, whether the name was picked from the
    // list (with the arrow keys) or typed; a blank name is never accepted.
    void oneEnterAcceptsTheName_data()
    {
        // Each row's answer is what Ask must return, and an empty optional means the dialog stays
        // open after Enter.
        QTest::addColumn<QString>("typed");        // typed over the first proposal; empty: nothing typed
        QTest::addColumn<int>("arrowsDown");       // then the Down key, this many times
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("first proposal") << QString() << 0 << std::optional<QString>(QStringLiteral("Carbon dioxide, solid"));
        QTest::newRow("picked with Down") << QString() << 1 << std::optional<QString>(QStringLiteral("Dry ice"));
        QTest::newRow("typed") << QStringLiteral("Ice, dry") << 0 << std::optional<QString>(QStringLiteral("Ice, dry"));
        QTest::newRow("blank") << QStringLiteral("  ") << 0 << std::optional<QString>();
    }
    void oneEnterAcceptsTheName()
    {
        QFETCH(QString, typed);
        QFETCH(int, arrowsDown);
        QFETCH(std::optional<QString>, answer);
        const QStringList proposals{QStringLiteral("Carbon dioxide, solid"), QStringLiteral("Dry ice")};
        std::optional<QString> given;
        bool stillOpen = false;
        QVERIFY(onNameDialog([&] { given = PsnChoiceDialog::Ask(nullptr, kDryIceText, proposals); },
                             [&](PsnChoiceDialog* dialog) {
                                 QLineEdit* box = dialog->nameCombo()->lineEdit();
                                 if (!typed.isEmpty()) {
                                     // Selecting all first makes the typed text replace the first
                                     // proposal instead of being added to it.
                                     box->selectAll();
                                     QTest::keyClicks(box, typed);
                                 }
                                 for (int i = 0; i < arrowsDown; ++i)
                                     QTest::keyClick(dialog->nameCombo(), Qt::Key_Down);
                                 QTest::keyClick(box, Qt::Key_Return);
                                 // Visibility is read before onNameDialog rejects a dialog that is
                                 // still open, so the blank row shows that Enter did not accept.
                                 stillOpen = dialog->isVisible();
                             }));
        QCOMPARE(given, answer);
        QCOMPARE(stillOpen, !answer.has_value());
    }

    // UN1845 chosen on the search page: the dialog asks, the line prints
    // "Dry ice", and the details page shows the table text under the grid
    // while that line is current.
    void dryIceAddedFromTheSearchPage()
    {
        AirWindowFixture f;
        // The dry ice entry goes into the module's main database, where the window looks up
        // dangerous goods.
        addDryIce(f.installation.module().MainDB());
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QStringList offered;
        QString shownText;
        // The add is the trigger, because choosing the entry is what opens the name dialog.
        QVERIFY(onNameDialog([&] { QVERIFY(f.addDG(QStringLiteral("1845"), kDryIceID)); },
                             [&](PsnChoiceDialog* dialog) {
                                 offered = comboItems(dialog->nameCombo());
                                 shownText = dialog->tableTextLabel()->text();
                                 dialog->nameCombo()->setCurrentText(QStringLiteral("Dry ice"));
                                 QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                             }));
        QCOMPARE(shownText, kDryIceText);
        // The proposals come first, and the full table text is offered as the last choice.
        QCOMPARE(offered, (QStringList{"Carbon dioxide, solid", "Dry ice", kDryIceText}));
        QCOMPARE(f.lines().recordCount(), 1);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT PSN FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
                               {f.declaration().id()})
                     .toString(),
                 QStringLiteral("Dry ice"));
        // After the line is added, the window moves to the details page.
        QCOMPARE(form->CurrentPage(), air::AirPage::DgDetails);
        QLabel* label = child<QLabel>(form, "TableTextLabel");
        QVERIFY(label->isVisibleTo(form));
        // The label shows the dry ice table text while that line is current.
        QCOMPARE(label->text(), QStringLiteral("Table text: ") + kDryIceText);

        // A line that prints its table text shows none; back on dry ice it shows again.
        QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
        QCOMPARE(f.lines().recordCount(), 2);
        // The new ethanol line becomes current, and it has no choice to show, so the label hides.
        QVERIFY(!label->isVisibleTo(form));
        child<QTableView>(form, "LinesGrid")->selectRow(0);
        // Selecting row 0 makes the dry ice line current again, and the label returns.
        QVERIFY(label->isVisibleTo(form));
        QCOMPARE(label->text(), QStringLiteral("Table text: ") + kDryIceText);
    }

    void cancelledOrRefusedNameAddsNoLine_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("warning");
        // The cancelled row expects the warning to quote the table text, and the other row expects
        // a name missing from that text to be refused.
        QTest::newRow("cancelled") << std::optional<QString>()
                                   << QStringLiteral("UN1845: no name to print was chosen from \"") + kDryIceText
                                          + QStringLiteral("\". The line was not added.");
        QTest::newRow("not of the table text") << std::optional<QString>(QStringLiteral("Solid CO2"))
                                               << QStringLiteral("\"Solid CO2\" is not in the table text");
    }
    void cancelledOrRefusedNameAddsNoLine()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, warning);
        AirWindowFixture f;
        addDryIce(f.installation.module().MainDB());
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        int asked = 0;
        // The asker replaces the dialog: it counts calls and answers only for the dry ice table
        // text.
        form->SetPsnAsker([&](const QString& tableText, const QStringList&) {
            ++asked;
            return tableText == kDryIceText ? answer : std::nullopt;
        });
        QVERIFY(f.addDG(QStringLiteral("1845"), kDryIceID));
        // The name is asked for exactly once.
        QCOMPARE(asked, 1);
        QCOMPARE(f.lines().recordCount(), 0);
        // Neither the model nor the detail table gains a line.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ShipDecIATA_Detail")).toInt(), 0);
        QVERIFY(!f.prompter().messages().empty());
        // The last message must be a warning that carries the expected wording.
        const Message& shown = f.prompter().messages().back();
        QCOMPARE(shown.kind, MessageKind::Warning);
        QVERIFY2(shown.text.contains(warning), qPrintable(shown.text));
        // The window stays on the search page, so the clerk can choose again.
        QCOMPARE(form->CurrentPage(), air::AirPage::SearchDgs);
    }
};

VANTREL_TEST(TestPsnChoiceDialog)
#include "tst_psn_choice_dialog.moc"
