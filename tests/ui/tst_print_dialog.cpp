// "Output Options" and the air window's print commands: the enabling of the
// boxes, the folder a destination shows, the checks of OK with a PDF file,
// the remembered choices, and a print from the window to PDF files with the
// shipped report project.

#include "ui/printing/print_dialog.h"
#include "output/report_system.h"
#include "test_registry.h"
#include "tst_ship_dec_iata_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

using namespace vantrel;

// Lets TransportMode be a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(vantrel::TransportMode)
using vantrel::test::AirWindowFixture;

namespace {

// Dialogs answered by the test; the output options may run a step first.
class TestDialogs : public printing::PrintDialogs {
public:
    // Records the choices the dialog would have opened with, then runs the hook while the print
    // run is waiting on this dialog. It returns choices only after that, so a hook that sets
    // choices changes the answer.
    std::optional<printing::PrintChoices> AskOutputOptions(const QString&, const printing::PrintChoices& start) override
    {
        started = start;
        if (duringRun)
            duringRun();
        return choices;
    }
    declaration::SigningDateChoice AskSigningDate(const QDate&, const QDate&) override
    {
        // Always today's date, so a run never stops at the signing date question.
        return declaration::SigningDateChoice::UseToday;
    }
    std::optional<QString> AskEmergencyContact(const QString&) override { return std::nullopt; }
    std::optional<printing::SimpleOutput> AskSimpleOutput(const QString&) override { return simple; }

    std::optional<printing::PrintChoices> choices;
    std::optional<printing::SimpleOutput> simple;
    std::function<void()> duringRun;
    // Empty until the run asks for output options; it lets a test check what the dialog would have
    // proposed.
    std::optional<printing::PrintChoices> started;   // what the dialog would have shown
};

// A stored air declaration that passes the check before printing.
void makePrintable(AirWindowFixture& f, const QString& waybill)
{
    f.open();
    QVERIFY(f.savedDeclaration(waybill) > 0);
    // No WHERE clause: every stored declaration gets the signatory.
    f.db().exec(QStringLiteral("UPDATE ShipDecIATA SET Signatory = 'Mary Keller'"));
    QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
    // Each line change goes between edit and post; the values are only stored on post.
    f.lines().edit();
    f.lines().setValue(QStringLiteral("IATA_TransportTypeID"), 2);
    f.lines().setValue(QStringLiteral("PackingInstruction"), QStringLiteral("355"));
    f.lines().setValue(QStringLiteral("QtyAndPackingType"), QStringLiteral("1 Fibreboard box x 5 L"));
    f.lines().post();
    f.header().edit();
    f.header().setValue(QStringLiteral("EmergencyContactInfo"), QStringLiteral("24h: CANUTEC 1-888-226-8832"));
    f.header().post();
    // Reloads the window so it shows what was just written to the database and the datasets.
    f.form->RefreshData();
}

} // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT

private slots:
    // Copies follow their ticks and the destination: preview disables both copies boxes, and PDF
    // enables the folder, the file name and Browse.
    void theBoxesFollowTheDestination()
    {
        AirWindowFixture f;
        const data::Settings settings = f.settings();
        printing::PrintChoices start;
        start.shipDec = true;
        start.erf = false;
        start.folder = QStringLiteral("/home/u/Documents/");
        ui::OutputOptionsDialog dialog(settings, f.prompter(), start, QStringLiteral("/home/u/Documents"));
        QVERIFY(dialog.PrinterRadio()->isChecked());
        QVERIFY(dialog.ShipDecCopies()->isEnabled());
        QVERIFY(!dialog.ErfCopies()->isEnabled());   // not ticked
        QVERIFY(!dialog.FolderEdit()->isEnabled());
        dialog.ErfCheck()->setChecked(true);
        QVERIFY(dialog.ErfCopies()->isEnabled());

        dialog.PreviewRadio()->setChecked(true);
        QVERIFY(!dialog.ShipDecCopies()->isEnabled());
        QVERIFY(!dialog.ErfCopies()->isEnabled());

        // Stored after the dialog is built, so the folder shown is read when PDF is chosen;
        // "/srv/decs" shows as "/srv/decs/".
        settings.SetUserString(QStringLiteral("Last Folder Saved To"), QStringLiteral("/srv/decs"));
        dialog.PdfRadio()->setChecked(true);
        QVERIFY(dialog.FolderEdit()->isEnabled());
        QVERIFY(dialog.FileNameEdit()->isEnabled());
        QVERIFY(dialog.BrowseButton()->isEnabled());
        QCOMPARE(dialog.FolderEdit()->text(), QStringLiteral("/srv/decs/"));
        QCOMPARE(dialog.ShipDecCopies()->minimum(), 1);
    }

    // The folder "decs" does not exist inside the temporary root, so OK with a name asks whether
    // to create it.
    void okWithAPdfFileChecksTheFolderAndTheName()
    {
        AirWindowFixture f;
        const data::Settings settings = f.settings();
        QTemporaryDir root;
        printing::PrintChoices start;
        start.destination = printing::Destination::Pdf;
        start.folder = root.filePath(QStringLiteral("decs"));
        ui::OutputOptionsDialog dialog(settings, f.prompter(), start, root.path());

        // A blank name keeps the dialog open.
        dialog.FileNameEdit()->setText(QString());
        dialog.accept();
        // accept returned without closing, so result() stays at Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.prompter().last().text, QStringLiteral("You must specify a file name to save to a PDF."));

        // The folder question: No keeps it open, Yes creates the folder.
        dialog.FileNameEdit()->setText(QStringLiteral("Dec01"));
        // The prompter answers the folder question with No, and Yes on the next attempt.
        f.prompter().answer(MessageButton::No);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QDir(start.folder).exists());
        f.prompter().answer(MessageButton::Yes);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QDir(start.folder).exists());
        QCOMPARE(settings.GetUserString(QStringLiteral("Last Folder Saved To")), start.folder);
        // Each default is the opposite of the value expected, so the checks only pass if OK stored
        // the choices.
        QCOMPARE(settings.GetUserBool(QStringLiteral("PDF was selected previously"), false), true);
        QCOMPARE(settings.GetUserBool(QStringLiteral("Printer was selected previously"), true), false);
    }

    // Cancel still stores the ticks, and RememberedPrintChoices reads them back for the next
    // opening.
    void cancelRemembersTheTicks()
    {
        AirWindowFixture f;
        const data::Settings settings = f.settings();
        {
            ui::OutputOptionsDialog dialog(settings, f.prompter(), printing::PrintChoices{}, QString());
            dialog.TscaCheck()->setChecked(true);
            dialog.HatchingCheck()->setChecked(true);
            dialog.reject();
        }
        const printing::PrintChoices again = printing::RememberedPrintChoices(settings, QString());
        QCOMPARE(again.tsca, true);
        QCOMPARE(again.hatching, true);
        ui::OutputOptionsDialog reopened(settings, f.prompter(), again, QString());
        QVERIFY(reopened.TscaCheck()->isChecked());
        QVERIFY(reopened.HatchingCheck()->isChecked());
    }

    // Each mode's dialog offers what its declaration has: the TSCA
    // declaration for air only, the booking copy and the hatching bars for
    // air and ocean, not for the bill of lading. A hidden choice is not
    // chosen, and stays remembered for the modes that show it.
    void eachModeShowsItsOwnChoices_data()
    {
        QTest::addColumn<TransportMode>("mode");
        QTest::addColumn<bool>("tsca");
        QTest::addColumn<bool>("bookingCopy");
        QTest::addColumn<bool>("hatching");
        QTest::newRow("air") << TransportMode::Air << true << true << true;
        QTest::newRow("ocean") << TransportMode::Ocean << false << true << true;
        QTest::newRow("road") << TransportMode::Road << false << false << false;
    }
    void eachModeShowsItsOwnChoices()
    {
        QFETCH(TransportMode, mode);
        QFETCH(bool, tsca);
        QFETCH(bool, bookingCopy);
        QFETCH(bool, hatching);
        AirWindowFixture f;
        const data::Settings settings = f.settings();
        printing::PrintChoices start;
        start.tsca = true;
        start.bookingCopy = true;
        start.hatching = true;
        // PrintOptionsShownFor(mode) decides which of the choices this dialog shows.
        ui::OutputOptionsDialog dialog(settings, f.prompter(), start, QString(), printing::PrintOptionsShownFor(mode));
        // The title only names the mode in the picture saved below.
        dialog.setWindowTitle(QStringLiteral("Print %1 Shipper's Declaration").arg(transportModeName(mode)));
        dialog.show();
        // isVisibleTo(&dialog) asks whether the control shows whenever the dialog does, apart from
        // the dialog's own state.
        QCOMPARE(dialog.TscaCheck()->isVisibleTo(&dialog), tsca);
        QCOMPARE(dialog.TscaCopies()->isVisibleTo(&dialog), tsca);
        QCOMPARE(dialog.BookingCopyCheck()->isVisibleTo(&dialog), bookingCopy);
        QCOMPARE(dialog.HatchingCheck()->isVisibleTo(&dialog), hatching);
        QVERIFY(dialog.ShipDecCheck()->isVisibleTo(&dialog));
        QVERIFY(dialog.ErfCheck()->isVisibleTo(&dialog));
        // No "Copies:" box without its document.
        int copiesLabels = 0;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == u"Copies:" && label->isVisibleTo(&dialog))
                ++copiesLabels;
        // One "Copies:" label each for the declaration and the ERF, plus one for the TSCA
        // declaration on air: 3 for air, 2 otherwise.
        QCOMPARE(copiesLabels, tsca ? 3 : 2);
        const printing::PrintChoices chosen = dialog.Choices();
        // The start ticked all three, so a false here means a hidden choice is reported as not
        // chosen.
        QCOMPARE(chosen.tsca, tsca);
        QCOMPARE(chosen.bookingCopy, bookingCopy);
        QCOMPARE(chosen.hatching, hatching);

        // A picture is saved only when the variable names a folder; otherwise this step is skipped
        // without failing.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(dialog.grab().save(
                QDir(folder).filePath(QStringLiteral("print-dialog-%1.png").arg(transportModeName(mode).toLower()))));
        }
        dialog.reject();
        const printing::PrintChoices again = printing::RememberedPrintChoices(settings, QString());
        // Cancel in a mode that hides them still leaves TSCA and hatching remembered as ticked.
        QVERIFY(again.tsca);
        QVERIFY(again.hatching);
    }

    void theWindowPrintsItsDeclarationToPdfFiles()
    {
        AirWindowFixture f;
        // createEngine stays empty when no report project is found, which the next check turns
        // into a failure with that reason.
        f.reports = output::MakeReportSetup(output::FindReportProject());
        QVERIFY2(f.reports.createEngine, "the shipped report project was not found");
        // Complete for the acceptance check, so that the run goes straight on.
        makePrintable(f, QStringLiteral("AWB-100"));

        QTemporaryDir out;
        TestDialogs dialogs;
        dialogs.choices = printing::PrintChoices{};
        dialogs.choices->destination = printing::Destination::Pdf;
        dialogs.choices->folder = out.path();
        dialogs.choices->fileName = QStringLiteral("Dec01");
        dialogs.choices->erf = false;
        // Closing the window while the run is in progress is refused.
        bool closed = true;
        // The hook runs inside AskOutputOptions, so CloseQuery is asked while Print is still
        // running. closed starts true, so the check fails if the hook never runs.
        dialogs.duringRun = [&] { closed = f.form->CloseQuery(); };
        f.form->SetPrintDialogs(&dialogs);
        f.prompter().clear();
        f.form->Print();

        QVERIFY(!closed);
        // front() is the first message, the refusal to close, which comes before anything the run
        // says afterwards.
        QCOMPARE(f.prompter().messages().front().text, QStringLiteral("Unable to close until print job completes"));
        // The file name "Dec01" becomes "Dec01 - DEC.pdf" in the chosen folder; the ERF is off, so
        // only one file is written.
        QCOMPARE(f.form->LastPrintResult().files, QStringList{out.filePath(QStringLiteral("Dec01 - DEC.pdf"))});
        // More than 1000 bytes means a rendered document, not an empty file.
        QVERIFY(QFile(out.filePath(QStringLiteral("Dec01 - DEC.pdf"))).size() > 1000);
        QVERIFY(!f.form->PrintInProgress());
    }

    // "PDF File" proposes the declaration's name in the documents folder, and
    // the run says where it wrote. The name loses what a file name cannot hold.
    void thePdfFileIsNamedAfterTheDeclarationInTheDocumentsFolder()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // The guard is made before HOME changes, so HOME is restored however the test returns.
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        qputenv("HOME", home.path().toLocal8Bit());
        // The dialog proposes the documents folder under HOME, so a fresh one is made inside the
        // temporary home.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));

        AirWindowFixture f;
        f.reports = output::MakeReportSetup(output::FindReportProject());
        QVERIFY2(f.reports.createEngine, "the shipped report project was not found");
        // The slash and the colon each become "_" and the spaces stay: "AWB 125/88:7" is proposed
        // as "AWB 125_88_7 - DEC.pdf".
        makePrintable(f, QStringLiteral("AWB 125/88:7"));
        TestDialogs dialogs;
        f.form->SetPrintDialogs(&dialogs);
        // What the dialog proposes is what OK writes.
        dialogs.duringRun = [&] {
            dialogs.choices = dialogs.started;
            dialogs.choices->destination = printing::Destination::Pdf;
            dialogs.choices->erf = false;
        };
        f.prompter().clear();
        f.form->Print();

        QVERIFY(dialogs.started);
        QCOMPARE(dialogs.started->fileName, QStringLiteral("AWB 125_88_7 - DEC.pdf"));
        // Compared as absolute paths so a trailing separator or a relative form does not fail the
        // check.
        QCOMPARE(QDir(dialogs.started->folder).absolutePath(), QDir(documents).absolutePath());
        const QString written = QDir(documents).filePath(QStringLiteral("AWB 125_88_7 - DEC.pdf"));
        QCOMPARE(f.form->LastPrintResult().files, QStringList{written});
        QVERIFY(QFile(written).size() > 1000);
        // The message gives the path with the platform's own separators.
        QCOMPARE(f.prompter().last().text,
                 QStringLiteral("The declaration was written to %1.").arg(QDir::toNativeSeparators(written)));
    }

    void theProposedNameIsSafe_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << "AWB-100" << "AWB-100 - DEC.pdf";
        QTest::newRow("delimiters") << "12/34\\56" << "12_34_56 - DEC.pdf";
        QTest::newRow("refused by some systems") << "a:b*c?\"d<e>f|g" << "a_b_c__d_e_f_g - DEC.pdf";
        // "../..x" comes out as "_..x", so the proposal neither starts with dots nor names a
        // parent folder.
        QTest::newRow("a hidden or parent name") << "../..x" << "_..x - DEC.pdf";
        QTest::newRow("control character") << QStringLiteral("A\tB") << "A_B - DEC.pdf";
        // Only spaces: "Declaration" is proposed instead of an empty name.
        QTest::newRow("nothing") << "  " << "Declaration - DEC.pdf";
    }

    void theProposedNameIsSafe()
    {
        QFETCH(QString, declaration);
        QFETCH(QString, proposed);
        // ProposedPdfFileName cleans the declaration's name and adds " - DEC.pdf".
        QCOMPARE(printing::ProposedPdfFileName(declaration), proposed);
        // The proposal is written under its own name, not "... - DEC - DEC.pdf".
        QCOMPARE(printing::DeclarationPdfName(printing::PdfBaseName(QStringLiteral("/tmp/") + proposed)),
                 QStringLiteral("/tmp/") + proposed);
    }

    // The fixture's report setup is never filled here, so Print ends with a message naming the
    // missing "ShipDec.rav".
    void withoutAReportProjectTheWindowSaysSo()
    {
        AirWindowFixture f;
        f.open();
        QVERIFY(f.savedDeclaration() > 0);
        QVERIFY(f.addDG(QStringLiteral("1170"), test::airref::kEthanolSolutionID));
        f.prompter().clear();
        f.form->Print();
        QVERIFY(f.prompter().last().text.contains(QStringLiteral("ShipDec.rav")));
    }
};

VANTREL_TEST(TestPrintDialog)
#include "tst_print_dialog.moc"
