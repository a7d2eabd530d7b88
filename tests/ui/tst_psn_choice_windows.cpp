// The name an ocean or road line prints where its table text offers a
// choice: the window asks through the "Proper Shipping Name" dialog when the
// entry is chosen, stores the chosen name, shows the table text under the
// grid, and chooses the name again from the grid; Cancel adds no line.

#include "core/declaration/psn_choice.h"
#include "core/ocean/ocean_columns.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "tst_ship_dec_imo_fixture.h"
#include "ui/declaration/psn_choice_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>

using namespace vantrel;
using namespace vantrel::ui;

namespace {

const QString kAlcoholText = QStringLiteral("Isopropanol or Isopropyl alcohol");
constexpr int kAlcoholID = 310;

// UN1219 as the public table names it, in the ocean and the road list.
void addAlcohol(data::Connection& reference)
{
    reference.exec(QStringLiteral("INSERT INTO DGRegs (ID, UN_Number, IDNumber, PSN, DGClass, NOS) VALUES (?, '1219', "
                                  "'UN1219', ?, '3', 0)"),
                   {kAlcoholID, kAlcoholText});
    for (const int mode : {2, 3})
        reference.exec(QStringLiteral("INSERT INTO DGRegTransportMode (DGRegID, TransportModeID) VALUES (?, ?)"),
                       {kAlcoholID, mode});
    reference.exec(QStringLiteral("INSERT INTO IMO_PackingGroup (ID, DGRegID, PackingGroup, Stowage, MarpolIdentifier, "
                                  "Class3) VALUES (31, ?, 'II', 'B', 'N', '0')"),
                   {kAlcoholID});
    reference.exec(QStringLiteral("INSERT INTO CFR_PackingGroup (DGRegID, PackingGroup, LtdQty) VALUES (?, 'II', '173.150')"),
                   {kAlcoholID});
}

// Runs `act` on the name dialog that `trigger` opens (Cancel if `act` leaves
// it open); false when none opened.
bool onWindowNameDialog(const std::function<void()>& trigger, const std::function<void(PsnChoiceDialog*)>& act)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<PsnChoiceDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        }
    });
    poll.start(10);
    trigger();
    poll.stop();
    return seen;
}

// Chooses `name` in the dialog, noting what it offered.
std::function<void(PsnChoiceDialog*)> choose(const QString& name, QStringList& offered)
{
    return [&offered, name](PsnChoiceDialog* dialog) {
        for (int i = 0; i < dialog->nameCombo()->count(); ++i)
            offered << dialog->nameCombo()->itemText(i);
        dialog->nameCombo()->setCurrentText(name);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    };
}

const QStringList kOffered{QStringLiteral("Isopropanol"), QStringLiteral("Isopropyl alcohol"), kAlcoholText};

} // namespace

class TestPsnChoiceWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oceanWindowAsksAndShowsTheTableText()
    {
        test::OceanWindowFixture f;
        addAlcohol(f.reference());
        OceanDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QStringList offered;
        QVERIFY(onWindowNameDialog([&] { QVERIFY(f.addDG(QStringLiteral("1219"), QStringLiteral("II"))); },
                                   choose(QStringLiteral("Isopropyl alcohol"), offered)));
        QCOMPARE(offered, kOffered);
        QCOMPARE(f.stored(ocean::OceanLineColumn::PSN, 1).toString(), QStringLiteral("Isopropyl alcohol"));
        QCOMPARE(form->CurrentPage(), ocean::OceanPage::DgDetails);
        QVERIFY(form->TableTextLabel()->isVisibleTo(form));
        QCOMPARE(form->TableTextLabel()->text(), QStringLiteral("Table text: ") + kAlcoholText);

        // Chosen again from the grid's menu.
        form->UpdateLineMenu();
        QVERIFY(form->LineNameAction()->isEnabled());
        form->SetPsnAsker([](const QString& tableText, const QStringList&) {
            return tableText == kAlcoholText ? std::optional<QString>(QStringLiteral("Isopropanol")) : std::nullopt;
        });
        form->LineNameAction()->trigger();
        QCOMPARE(f.stored(ocean::OceanLineColumn::PSN, 1).toString(), QStringLiteral("Isopropanol"));
        QVERIFY(form->TableTextLabel()->isVisibleTo(form));

        // A line whose table text is its only name: no table text, nothing to choose.
        QVERIFY(f.addDG(QStringLiteral("1942"), QStringLiteral("III")));
        QVERIFY(!form->TableTextLabel()->isVisibleTo(form));
        form->UpdateLineMenu();
        QVERIFY(!form->LineNameAction()->isEnabled());

        // Cancel: no line, and the clerk is told why.
        form->SetPsnAsker([](const QString&, const QStringList&) { return std::optional<QString>(); });
        QVERIFY(f.addDG(QStringLiteral("1219"), QStringLiteral("II")));
        QCOMPARE(f.lines().recordCount(), 2);
        QVERIFY(!f.prompter().messages().empty());
        QVERIFY2(f.prompter().messages().back().text.contains(QStringLiteral("no name to print was chosen")),
                 qPrintable(f.prompter().messages().back().text));
    }

    void roadWindowAsksAndShowsTheTableText()
    {
        test::RoadWindowFixture f;
        addAlcohol(f.reference());
        RoadDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QStringList offered;
        QVERIFY(onWindowNameDialog([&] { QVERIFY(f.addDG(QStringLiteral("1219"), kAlcoholID, QStringLiteral("II"))); },
                                   choose(QStringLiteral("Isopropanol"), offered)));
        QCOMPARE(offered, kOffered);
        QCOMPARE(f.asked, 0);   // no technical name for it
        const auto description = [&] {
            return f.db()
                .scalar(QStringLiteral("SELECT PSN FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = ? AND SortOrder = 1"),
                        {f.declaration().id()})
                .toString();
        };
        QCOMPARE(description(), QStringLiteral("UN1219 Isopropanol  Class 3  PG II"));
        QVERIFY(form->TableTextLabel()->isVisibleTo(form));
        QCOMPARE(form->TableTextLabel()->text(), QStringLiteral("Table text: ") + kAlcoholText);

        // Chosen again from the grid's menu, the Ltd. Qty. mark kept.
        f.declaration().SetLimitedQuantity(true);
        QVERIFY(form->LineNameAction()->isEnabled());
        form->SetPsnAsker([](const QString&, const QStringList&) {
            return std::optional<QString>(QStringLiteral("Isopropyl alcohol"));
        });
        form->ChooseLineName();
        QCOMPARE(description(), QStringLiteral("UN1219 Isopropyl alcohol  Class 3  PG II Ltd. Qty."));

        // Acetone offers no choice: nothing asked, no table text shown.
        int asked = 0;
        form->SetPsnAsker([&](const QString&, const QStringList&) {
            ++asked;
            return std::optional<QString>();
        });
        QVERIFY(f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II")));
        QCOMPARE(asked, 0);
        QCOMPARE(f.lines().recordCount(), 2);
        QVERIFY(!form->TableTextLabel()->isVisibleTo(form));
        QVERIFY(!form->LineNameAction()->isEnabled());

        // Cancel: no line.
        QVERIFY(f.addDG(QStringLiteral("1219"), kAlcoholID, QStringLiteral("II")));
        QCOMPARE(asked, 1);
        QCOMPARE(f.lines().recordCount(), 2);
        QVERIFY2(f.prompter().messages().back().text.contains(QStringLiteral("no name to print was chosen")),
                 qPrintable(f.prompter().messages().back().text));
    }
};

VANTREL_TEST(TestPsnChoiceWindows)
#include "tst_psn_choice_windows.moc"
