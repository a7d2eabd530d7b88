// "Acceptance Check" before the air window prints its declaration: the
// findings in a list (errors first, with level and line), "Go Back" prints
// nothing, "Print Anyway" goes on to the output options, and a declaration
// without findings goes straight on.

#include "ui/air/acceptance_dialog.h"
#include "output/report_system.h"
#include "test_registry.h"
#include "tst_ship_dec_iata_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace vantrel;
using vantrel::test::AirWindowFixture;

namespace {

// Counts the output options asked; answers Cancel.
using CountingDialogs = test::CancellingPrintDialogs;

// "Level line" of each row of the list.
QStringList rowsOf(const ui::AcceptanceDialog& dialog)
{
    QStringList rows;
    for (int i = 0; i < dialog.FindingsList()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = dialog.FindingsList()->topLevelItem(i);
        rows << item->text(0) + QLatin1Char(' ') + item->text(1);
    }
    return rows;
}

// Answers the acceptance dialog when it shows: records its rows and clicks a button.
void answerWhenShown(bool printAnyway, QStringList& rows)
{
    QTimer::singleShot(0, [printAnyway, &rows] {
        if (auto* dialog = qobject_cast<ui::AcceptanceDialog*>(QApplication::activeModalWidget())) {
            rows = rowsOf(*dialog);
            (printAnyway ? dialog->PrintAnywayButton() : dialog->GoBackButton())->click();
        } else {
            answerWhenShown(printAnyway, rows);
        }
    });
}

// A saved declaration with one packed line of ethanol solution and no emergency number.
void packedDeclaration(AirWindowFixture& f)
{
    f.open();
    QVERIFY(f.savedDeclaration() > 0);
    f.header().edit();
    f.header().setValue(QStringLiteral("Signatory"), QStringLiteral("Mary Keller"));
    f.header().post();
    QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
    f.lines().edit();
    f.lines().setValue(QStringLiteral("IATA_TransportTypeID"), 2);
    f.lines().setValue(QStringLiteral("PackingInstruction"), QStringLiteral("355"));
    f.lines().setValue(QStringLiteral("QtyAndPackingType"), QStringLiteral("1 Fibreboard box x 5 L"));
    f.lines().post();
    f.form->RefreshData();
}

} // namespace

class TestAcceptanceDialog : public QObject {
    Q_OBJECT

private slots:
    void errorsComeFirstWithTheSafeDefault()
    {
        const std::vector<air::Finding> findings{{air::FindingLevel::Warning, 0, QStringLiteral("Type the number.")},
                                                 {air::FindingLevel::Error, 2, QStringLiteral("Pack the line.")}};
        ui::AcceptanceDialog dialog(findings);
        QCOMPARE(rowsOf(dialog), (QStringList{"Error 2", "Warning All"}));
        QCOMPARE(dialog.FindingsList()->topLevelItem(0)->text(2), QStringLiteral("Pack the line."));
        QVERIFY(dialog.GoBackButton()->isDefault());
        ui::AcceptanceDialog warnings({findings[0]});
        QVERIFY(warnings.PrintAnywayButton()->isDefault());
    }

    void goBackPrintsNothing()
    {
        AirWindowFixture f;
        f.reports = output::MakeReportSetup(output::FindReportProject());
        packedDeclaration(f);
        CountingDialogs dialogs;
        f.form->SetPrintDialogs(&dialogs);
        QStringList rows;
        answerWhenShown(false, rows);
        f.form->Print();
        QCOMPARE(rows, QStringList{"Warning All"});
        QCOMPARE(dialogs.outputOptionsAsked, 0);
        QVERIFY(f.form->LastPrintResult().stopped);
        QVERIFY(f.form->LastPrintResult().files.isEmpty());
        QVERIFY(!f.form->PrintInProgress());
    }

    void printAnywayGoesOn()
    {
        AirWindowFixture f;
        f.reports = output::MakeReportSetup(output::FindReportProject());
        packedDeclaration(f);
        CountingDialogs dialogs;
        f.form->SetPrintDialogs(&dialogs);
        QStringList rows;
        answerWhenShown(true, rows);
        f.form->Print();
        QCOMPARE(rows, QStringList{"Warning All"});
        QCOMPARE(dialogs.outputOptionsAsked, 1);
    }

    void noFindingsGoStraightOn()
    {
        AirWindowFixture f;
        f.reports = output::MakeReportSetup(output::FindReportProject());
        packedDeclaration(f);
        f.header().edit();
        f.header().setValue(QStringLiteral("EmergencyContactInfo"), QStringLiteral("24h: CANUTEC 1-888-226-8832"));
        f.header().post();
        CountingDialogs dialogs;
        f.form->SetPrintDialogs(&dialogs);
        bool shown = false;
        QTimer watch;
        watch.setSingleShot(true);
        connect(&watch, &QTimer::timeout, [&shown] {
            if (auto* dialog = qobject_cast<ui::AcceptanceDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->GoBackButton()->click();
            }
        });
        watch.start(0);
        f.form->Print();
        QVERIFY(!shown);
        QCOMPARE(dialogs.outputOptionsAsked, 1);
    }
};

VANTREL_TEST(TestAcceptanceDialog)
#include "tst_acceptance_dialog.moc"
