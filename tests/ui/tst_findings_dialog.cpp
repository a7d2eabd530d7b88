// The check before printing in every declaration window: the findings in a
// list (errors first, with level and line); "Go Back" prints nothing; past
// warnings "Print Anyway" goes on; past errors only a user who may sign the
// mode's declarations goes on, with a reason that the declaration's history
// keeps with the findings. A declaration without findings goes straight on.

#include "core/declaration/declaration_kind.h"
#include "core/ocean/ocean_kind.h"
#include "core/declaration/forced_print.h"
#include "output/report_system.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "tst_ship_dec_iata_fixture.h"
#include "tst_ship_dec_imo_fixture.h"
#include "ui/declaration/findings_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTableWidget>

using namespace vantrel;
using declaration::Finding;
using declaration::FindingLevel;

namespace {

// "Level line" of each row of the list.
QStringList rowsOf(const ui::FindingsDialog& dialog)
{
    QStringList rows;
    for (int i = 0; i < dialog.FindingsList()->rowCount(); ++i)
        rows << dialog.FindingsList()->item(i, 0)->text() + QLatin1Char(' ') + dialog.FindingsList()->item(i, 1)->text();
    return rows;
}

// Answers the findings dialog when it shows: records its rows, types the
// reason (when it asks for one) and clicks a button.
void answerWhenShown(bool printAnyway, QStringList& rows, const QString& reason = {})
{
    QTimer::singleShot(0, [printAnyway, &rows, reason] {
        if (auto* dialog = qobject_cast<ui::FindingsDialog*>(QApplication::activeModalWidget())) {
            rows = rowsOf(*dialog);
            if (dialog->ReasonEdit())
                dialog->ReasonEdit()->setText(reason);
            (printAnyway ? dialog->PrintAnywayButton() : dialog->GoBackButton())->click();
        } else {
            answerWhenShown(printAnyway, rows, reason);
        }
    });
}

// The output options counted and cancelled; the check's findings answered
// with `reason` (nullopt: go back), as the dialog would.
class CheckAnsweringDialogs : public test::CancellingPrintDialogs {
public:
    std::optional<QString> AskPrintDespiteFindings(const declaration::DeclarationKind&, const security::LogonUser&,
                                                   const std::vector<Finding>& findings) override
    {
        asked = findings;
        return reason;
    }
    std::optional<QString> reason;
    std::vector<Finding> asked;
};

// A saved declaration of the window's mode with one dangerous-goods line,
// shipped from the United States without a 24-hour emergency number: an
// error in every mode.
template <class Fixture>
void withoutEmergencyNumber(Fixture& f, const std::function<bool(Fixture&)>& addLine)
{
    f.reports = output::MakeReportSetup(output::FindReportProject());
    QVERIFY2(f.reports.createEngine, "the shipped report project was not found");
    f.open();
    QVERIFY(f.savedDeclaration() > 0);
    QVERIFY(addLine(f));
    f.form->SaveChanges();
    f.header().edit();
    f.header().setValue(QStringLiteral("ShipperCountry"), QStringLiteral("USA"));
    f.header().setValue(QStringLiteral("EmergencyContactInfo"), QString());
    f.header().post();
    f.form->RefreshData();
}

bool addAirLine(test::AirWindowFixture& f)
{
    return f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID);
}

bool addOceanLine(test::OceanWindowFixture& f)
{
    f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
    f.prompter().answer(MessageButton::No);
    return f.addDG(QStringLiteral("1090"), QStringLiteral("II"));
}

bool addRoadLine(test::RoadWindowFixture& f)
{
    return f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II"));
}

const security::PermissionSet kAirShipper{security::upIATA_Shipper};
const security::PermissionSet kOceanShipper{security::upIMO_Shipper};
const security::PermissionSet kRoadShipper{security::upCFR_Shipper};

// What a print of the declaration did: the output options asked, the check's
// findings asked about, the history's last entry.
struct Outcome {
    int outputOptionsAsked = 0;
    bool emergencyErrorAsked = false;
    QString lastAction;
    QString lastDetail;
    QString lastFindings;
    QStringList messages;
};

template <class Fixture>
Outcome printWithReason(Fixture& f, const std::optional<QString>& reason)
{
    CheckAnsweringDialogs dialogs;
    dialogs.reason = reason;
    f.form->SetPrintDialogs(&dialogs);
    f.form->Print();
    Outcome outcome;
    outcome.outputOptionsAsked = dialogs.outputOptionsAsked;
    for (const Finding& finding : dialogs.asked)
        if (finding.level == FindingLevel::Error && finding.message.contains(QLatin1String("24-hour")))
            outcome.emergencyErrorAsked = true;
    const std::vector<declaration::AuditEntry> history = f.declaration().AuditTrail();
    if (!history.empty()) {
        outcome.lastAction = history.back().action;
        outcome.lastDetail = history.back().detail;
        outcome.lastFindings = history.back().findings;
    }
    outcome.messages = f.prompter().texts();
    f.form->SetPrintDialogs(nullptr);
    return outcome;
}

// The three cases of one mode: a shipper who may not pass the errors, a
// signer who goes back, a signer who prints anyway with a reason (and says
// Yes to the print run's own questions that follow: its missing signatory
// and missing data).
template <class Fixture>
void refusedThenForced(const security::PermissionSet& shipperOnly, const std::function<bool(Fixture&)>& addLine,
                       int runQuestions)
{
    {
        Fixture shipper(shipperOnly);
        withoutEmergencyNumber(shipper, addLine);
        const Outcome refused = printWithReason(shipper, QStringLiteral("The carrier said so"));
        QVERIFY(refused.emergencyErrorAsked);
        QCOMPARE(refused.outputOptionsAsked, 0);
        QVERIFY(shipper.form->LastPrintResult().stopped);
        QVERIFY(refused.lastAction != QLatin1String("print forced"));
        QVERIFY2(refused.messages.join(QLatin1Char('\n')).contains(QLatin1String("may not print a declaration with errors")),
                 qPrintable(refused.messages.join(QLatin1Char('\n'))));
    }
    Fixture signer;
    withoutEmergencyNumber(signer, addLine);
    const Outcome back = printWithReason(signer, std::nullopt);
    QVERIFY(back.emergencyErrorAsked);
    QCOMPARE(back.outputOptionsAsked, 0);
    QVERIFY(back.lastAction != QLatin1String("print forced"));

    for (int i = 0; i < runQuestions; ++i)
        signer.prompter().answer(MessageButton::Yes);
    const Outcome forced = printWithReason(signer, QStringLiteral("Number on the attached sheet"));
    QVERIFY2(forced.outputOptionsAsked == 1, qPrintable(forced.messages.join(QStringLiteral(" | ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    QCOMPARE(forced.lastAction, QStringLiteral("print forced"));
    QCOMPARE(forced.lastDetail, QStringLiteral("Number on the attached sheet"));
    QVERIFY2(forced.lastFindings.contains(QLatin1String("error: There is no 24-hour emergency response telephone number")),
             qPrintable(forced.lastFindings));
}

// A saved, signed air declaration with one packed line of ethanol solution
// and an emergency number: nothing to find.
void cleanAirDeclaration(test::AirWindowFixture& f)
{
    f.reports = output::MakeReportSetup(output::FindReportProject());
    f.open();
    QVERIFY(f.savedDeclaration() > 0);
    QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
    f.lines().edit();
    f.lines().setValue(QStringLiteral("IATA_TransportTypeID"), 2);
    f.lines().setValue(QStringLiteral("PackingInstruction"), QStringLiteral("355"));
    f.lines().setValue(QStringLiteral("QtyAndPackingType"), QStringLiteral("1 Fibreboard box x 5 L"));
    f.lines().post();
    f.header().edit();
    f.header().setValue(QStringLiteral("Signatory"), QStringLiteral("Mary Keller"));
    f.header().setValue(QStringLiteral("EmergencyContactInfo"), QStringLiteral("24h: CANUTEC 1-888-226-8832"));
    f.header().post();
    f.form->RefreshData();
}

} // namespace

class TestFindingsDialog : public QObject {
    Q_OBJECT

private slots:
    void errorsComeFirstWithTheSafeDefault()
    {
        security::LogonUser signer;
        signer.LogonID = QStringLiteral("ADMIN");
        signer.Permissions = {security::upIMO_Signer};
        const std::vector<Finding> findings{{FindingLevel::Warning, 0, QStringLiteral("Type the number.")},
                                            {FindingLevel::Error, 2, QStringLiteral("Pack the line.")}};
        ui::FindingsDialog dialog(ocean::oceanKind(), signer, findings);
        QCOMPARE(dialog.windowTitle(), ocean::oceanKind().checkTitle);
        QCOMPARE(rowsOf(dialog), (QStringList{"Error 2", "Warning All"}));
        QCOMPARE(dialog.FindingsList()->item(0, 2)->text(), QStringLiteral("Pack the line."));
        QVERIFY(dialog.GoBackButton()->isDefault());
        ui::FindingsDialog warnings(ocean::oceanKind(), signer, {findings[0]});
        QVERIFY(warnings.PrintAnywayButton()->isDefault());
        QVERIFY(warnings.PrintAnywayButton()->isEnabled());
        QVERIFY(!warnings.ReasonEdit());
    }

    void errorsArePassedBySignersWithAReason_data()
    {
        QTest::addColumn<int>("permission");
        QTest::addColumn<bool>("reasonAsked");
        QTest::newRow("ocean signer") << int(security::upIMO_Signer) << true;
        QTest::newRow("ocean shipper") << int(security::upIMO_Shipper) << false;
        QTest::newRow("air signer, ocean declaration") << int(security::upIATA_Signer) << false;
    }

    void errorsArePassedBySignersWithAReason()
    {
        QFETCH(int, permission);
        QFETCH(bool, reasonAsked);
        security::LogonUser user;
        user.LogonID = QStringLiteral("CLERK");
        user.Permissions = {security::TDGUserPermission(permission)};
        ui::FindingsDialog dialog(ocean::oceanKind(), user, {{FindingLevel::Error, 1, QStringLiteral("Add the UN number.")}});
        QVERIFY(!dialog.PrintAnywayButton()->isEnabled());
        QCOMPARE(dialog.ReasonEdit() != nullptr, reasonAsked);
        QCOMPARE(dialog.RefusalLabel() != nullptr, !reasonAsked);
        if (reasonAsked) {
            dialog.ReasonEdit()->setText(QStringLiteral("   "));
            QVERIFY(!dialog.PrintAnywayButton()->isEnabled());
            dialog.ReasonEdit()->setText(QStringLiteral(" Agreed  with the carrier "));
            QVERIFY(dialog.PrintAnywayButton()->isEnabled());
            QCOMPARE(dialog.reason(), QStringLiteral("Agreed with the carrier"));
        } else {
            QVERIFY(dialog.RefusalLabel()->text().contains(QLatin1String("CLERK may not print")));
        }
    }

    void theAirWindowRefusesThenForces()
    {
        refusedThenForced<test::AirWindowFixture>(kAirShipper, &addAirLine, 2);
    }

    void theOceanWindowRefusesThenForces()
    {
        refusedThenForced<test::OceanWindowFixture>(kOceanShipper, &addOceanLine, 2);
    }

    void theRoadWindowRefusesThenForces()
    {
        refusedThenForced<test::RoadWindowFixture>(kRoadShipper, &addRoadLine, 0);
    }

    void theDialogItselfGoesBackOrOn()
    {
        test::AirWindowFixture f;
        cleanAirDeclaration(f);
        f.header().edit();
        f.header().setValue(QStringLiteral("EmergencyContactInfo"), QString());
        f.header().post();
        // The scripted output options, the real findings dialog.
        class RealCheck : public test::CancellingPrintDialogs {
        public:
            std::optional<QString> AskPrintDespiteFindings(const declaration::DeclarationKind& kind,
                                                           const security::LogonUser& user,
                                                           const std::vector<Finding>& findings) override
            {
                return ui::askPrintDespiteFindings(kind, user, findings, nullptr);
            }
        } dialogs;
        f.form->SetPrintDialogs(&dialogs);
        QStringList rows;
        answerWhenShown(false, rows);
        f.form->Print();
        QCOMPARE(rows, QStringList{"Warning All"});
        QCOMPARE(dialogs.outputOptionsAsked, 0);
        QVERIFY(f.form->LastPrintResult().stopped);
        QVERIFY(!f.form->PrintInProgress());
        answerWhenShown(true, rows);
        f.form->Print();
        QCOMPARE(dialogs.outputOptionsAsked, 1);
    }

    void noFindingsGoStraightOn()
    {
        test::AirWindowFixture f;
        cleanAirDeclaration(f);
        CheckAnsweringDialogs dialogs;
        f.form->SetPrintDialogs(&dialogs);
        f.form->Print();
        QVERIFY(dialogs.asked.empty());
        QCOMPARE(dialogs.outputOptionsAsked, 1);
    }
};

VANTREL_TEST(TestFindingsDialog)
#include "tst_findings_dialog.moc"
