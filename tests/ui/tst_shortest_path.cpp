// The shortest path of a clerk from the search hub to a printed one-line air
// declaration, action by action as the clerk takes it (each click, each typed
// field, each key that moves on counts as one). The README lists the same
// actions; the path must stay within 20.

#include "test_registry.h"
#include "tst_ship_dec_iata_fixture.h"
#include "widget_lookup.h"

#include "core/printing/print_dialogs.h"
#include "ui/declaration/signing_panel.h"
#include "ui/hub/startup_form.h"
#include "ui/main/main_actions.h"
#include "ui/main/main_form.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::ui;

namespace {

// The output options as the clerk answers them: "PDF File" and OK; a
// finding of the check before printing would take one more click.
class ClerkDialogs : public printing::PrintDialogs {
public:
    // The dialogs keep a reference to the caller's list. The list is declared before the dialogs
    // in the test, so it outlives them.
    explicit ClerkDialogs(QStringList& actions) : m_actions(actions) {}
    // The start choices are copied and only the destination and the forms flag are changed. The
    // two clicks an output dialog would take are recorded.
    std::optional<printing::PrintChoices> AskOutputOptions(const QString&, const printing::PrintChoices& start) override
    {
        printing::PrintChoices choices = start;
        choices.destination = printing::Destination::Pdf;
        choices.erf = false;   // the test's reference data has no emergency response forms
        m_actions << QStringLiteral("Output Options: click \"PDF File\"") << QStringLiteral("Output Options: OK");
        return choices;
    }
    // A signing date question would count as one more action. It is answered with today's date.
    declaration::SigningDateChoice AskSigningDate(const QDate&, const QDate&) override
    {
        m_actions << QStringLiteral("signing date question");
        return declaration::SigningDateChoice::UseToday;
    }
    // The emergency number comes from the office settings, and it is accepted without a recorded
    // action.
    std::optional<QString> AskEmergencyContact(const QString& number) override { return number; }
    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString&) override { return std::nullopt; }
    // Each finding is logged so a failing run shows why the check stopped. The empty string
    // returned lets printing go on, at the cost of one counted action.
    std::optional<QString> AskPrintDespiteFindings(const declaration::DeclarationKind&, const security::LogonUser&,
                                                   const std::vector<declaration::Finding>& findings) override
    {
        for (const declaration::Finding& finding : findings)
            qInfo("finding: %s", qPrintable(finding.message));
        m_actions << QStringLiteral("check before printing: go on");
        return QString();
    }

private:
    QStringList& m_actions;
};

// rowOf matches by prefix and returns the first item that matches, or -1 when none does.
int rowOf(const QComboBox* box, const QString& start)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(start))
            return i;
    return -1;
}

} // namespace

class TestShortestPath : public QObject {
    Q_OBJECT

private slots:
    // This test walks the path from the hub to the print, then compares the number of recorded
    // actions with the limit.
    void fromTheHubToAPrintedAirDeclaration()
    {
        // HOME points at a temporary folder that has a Documents folder, so anything the run
        // writes under the home folder is discarded. The scope guard restores HOME on every exit,
        // including a failed QVERIFY.
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        qputenv("HOME", home.path().toLocal8Bit());
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));

        AirWindowFixture f;
        // The office's set-up, once: the 24-hour number every declaration carries.
        f.settings().SetDomainBool(QStringLiteral("IATA_DisplayEmergencyContactInfo"), true);
        f.settings().SetDomainString(QStringLiteral("IATA_EmergencyContactInfo"), QStringLiteral("CANUTEC 1-888-226-8832"));
        MainWindow main(f.installation.module(), f.prompter(), f.user);
        main.show();
        // The focus checks below only hold once the main window is the active window.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        SearchHubWindow* hub = main.showStartupForm();
        QVERIFY(hub);

        QStringList actions;
        // act records an action before running it, so every counted step appears in the printed
        // list.
        const auto act = [&](const QString& what, const std::function<void()>& doIt) {
            actions << what;
            doIt();
        };

        // This finds the hub button whose text contains both "Air" and "New"; if several match,
        // the last one wins.
        QPushButton* newAir = nullptr;
        for (QPushButton* button : hub->findChildren<QPushButton*>())
            if (button->text().contains(QLatin1String("Air")) && button->text().contains(QLatin1String("New")))
                newAir = button;
        QVERIFY(newAir);
        // The ampersand marking the shortcut letter is removed, so the action reads as the button
        // shows.
        act(QStringLiteral("hub: click \"%1\"").arg(newAir->text().remove(QLatin1Char('&'))), [&] { newAir->click(); });
        auto* form = qobject_cast<AirDeclarationWindow*>(main.activeChild());
        QVERIFY(form);
        f.form = form;
        ClerkDialogs dialogs(actions);
        form->SetPrintDialogs(&dialogs);

        // Each party costs two actions: opening its recent list, then choosing the company.
        // activated is emitted by hand because setCurrentIndex alone does not emit it.
        for (const auto& [party, company] : {std::pair{companies::Party::Shipper, QStringLiteral("Northern Chemicals")},
                                             std::pair{companies::Party::Consignee, QStringLiteral("O'Brien Labs")}}) {
            QComboBox* recent = form->partyBlock(party)->recentCombo();
            const int row = rowOf(recent, company);
            QVERIFY2(row >= 0, qPrintable(company));
            act(QStringLiteral("open the %1 list").arg(party == companies::Party::Shipper ? "Shipper:" : "Consignee:"),
                [&] { recent->setFocus(); });
            act(QStringLiteral("click %1").arg(company), [&] {
                recent->setCurrentIndex(row);
                emit recent->activated(row);
            });
            // After the shipper is chosen, focus must already be on the consignee list, so no
            // extra action is needed to reach it.
            if (party == companies::Party::Shipper)
                QCOMPARE(QApplication::focusWidget(), form->partyBlock(companies::Party::Consignee)->recentCombo());
        }
        auto* waybill = child<QLineEdit>(form, "WaybillEdit");
        QCOMPARE(QApplication::focusWidget(), waybill);   // the focus moved on
        act(QStringLiteral("type the air waybill number"), [&] { typeInto(waybill, QStringLiteral("014-12345675")); });
        act(QStringLiteral("click \"Sign\""), [&] { form->signingPanel()->signButton()->click(); });
        // The enabled state of the actions is refreshed before Add is checked.
        main.updateActions();
        QVERIFY(main.actions().AddAction->isEnabled());
        act(QStringLiteral("click \"Add New DG to this Dec.\""), [&] { main.actions().AddAction->trigger(); });
        QCOMPARE(form->CurrentPage(), air::AirPage::SearchDgs);
        QLineEdit* un = form->dgSearchPage()->textEdit(0);
        QCOMPARE(QApplication::focusWidget(), un);
        act(QStringLiteral("type the UN number"), [&] { QTest::keyClicks(un, QStringLiteral("1170")); });
        act(QStringLiteral("Enter (search)"), [&] { QTest::keyClick(un, Qt::Key_Return); });
        // After the search, the focus must have left the UN field for the results. Enter on the
        // results then adds the entry as the declaration's one line.
        QWidget* results = QApplication::focusWidget();
        QVERIFY(results && results != un);
        act(QStringLiteral("Enter (the good found)"), [&] { QTest::keyClick(results, Qt::Key_Return); });
        QCOMPARE(form->CurrentPage(), air::AirPage::DgDetails);
        QCOMPARE(f.declaration().lines().recordCount(), 1);
        auto* text = child<QLineEdit>(form, "FreeFormEdit");
        QCOMPARE(QApplication::focusWidget(), text);
        act(QStringLiteral("type the quantity and type of packing"),
            [&] { QTest::keyClicks(text, QStringLiteral("1 Fibreboard box x 5 L")); });
        auto* quantity = child<QLineEdit>(form, "QuantityEdit");
        act(QStringLiteral("click the total quantity"), [&] { quantity->setFocus(); });
        act(QStringLiteral("type the total quantity"), [&] { QTest::keyClicks(quantity, QStringLiteral("5")); });
        // The button labelled "Close" is the one named ApplyButton.
        act(QStringLiteral("click \"Close\""), [&] { child<QPushButton>(form, "ApplyButton")->click(); });
        // A packing instruction on the line shows the details were applied. If there is none, the
        // prompter's texts explain why.
        QVERIFY2(!f.declaration().lines().value(QStringLiteral("PackingInstruction")).toString().isEmpty(),
                 qPrintable(f.prompter().texts().join(QLatin1Char('\n'))));
        main.updateActions();
        QVERIFY(main.actions().PrintShipDecAction->isEnabled());
        act(QStringLiteral("click \"Print\""), [&] { main.actions().PrintShipDecAction->trigger(); });
        // The run must write exactly one PDF, larger than 1000 bytes, named after the waybill
        // number.
        QCOMPARE(form->LastPrintResult().files.size(), 1);
        const QString written = form->LastPrintResult().files.front();
        QVERIFY(QFile(written).size() > 1000);
        QCOMPARE(QFileInfo(written).fileName(), QStringLiteral("014-12345675 - DEC.pdf"));
        // The closing OK is added by hand because the scripted prompter answers that message. The
        // next check confirms it was the last message.
        actions << QStringLiteral("OK on \"The declaration was written to ...\"");
        QVERIFY(f.prompter().last().text.startsWith(QStringLiteral("The declaration was written to ")));

        for (int i = 0; i < actions.size(); ++i)
            qInfo("%d. %s", i + 1, qPrintable(actions[i]));
        // The failure text gives the count, which, with the numbered list above it, shows which
        // step went over 20.
        QVERIFY2(actions.size() <= 20, qPrintable(QString::number(actions.size())));
    }
};

VANTREL_TEST(TestShortestPath)
#include "tst_shortest_path.moc"
