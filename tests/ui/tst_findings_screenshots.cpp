// Pictures of the check before printing for the documentation: the ocean
// and road windows with their findings dialog over them, for a declaration
// shipped from the United States without a 24-hour emergency number, as a
// shipper without the signer's right and as a signer who types the reason.
// Runs only when VANTREL_SCREENSHOT_DIR names the folder for the pictures
// (tools/screenshots.sh sets it and runs this under Xvfb).

#include "output/report_system.h"
#include "test_registry.h"
#include "tst_ship_dec_cfr_fixture.h"
#include "tst_ship_dec_imo_fixture.h"
#include "ui/declaration/findings_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace vantrel;

namespace {

// Scripted output options (cancelled), the real findings dialog.
class RealFindingsDialog : public test::CancellingPrintDialogs {
public:
    std::optional<QString> AskPrintDespiteFindings(const declaration::DeclarationKind& kind, const security::LogonUser& user,
                                                   const std::vector<declaration::Finding>& findings) override
    {
        return ui::askPrintDespiteFindings(kind, user, findings, window);
    }
    QWidget* window = nullptr;
};

// The window with the dialog drawn over it, saved; then "Go Back".
template <class Fixture>
void pictureOfTheCheck(Fixture& f, const QString& file, const QString& reason)
{
    RealFindingsDialog dialogs;
    dialogs.window = f.form;
    f.form->SetPrintDialogs(&dialogs);
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ui::FindingsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        seen = true;
        if (dialog->ReasonEdit())
            dialog->ReasonEdit()->setText(reason);
        QTest::qWait(50);
        QPixmap picture = f.form->grab();
        const QPixmap shown = dialog->grab();
        QPainter painter(&picture);
        const QPoint at((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 3);
        painter.drawPixmap(at, shown);
        painter.setPen(Qt::darkGray);
        painter.drawRect(at.x() - 1, at.y() - 1, shown.width() + 1, shown.height() + 1);
        painter.end();
        QVERIFY(picture.save(file));
        dialog->GoBackButton()->click();
    });
    poll.start(10);
    f.form->Print();
    poll.stop();
    QVERIFY(seen);
    f.form->SetPrintDialogs(nullptr);
}

template <class Fixture>
void shippedFromTheUnitedStates(Fixture& f)
{
    f.header().edit();
    f.header().setValue(QStringLiteral("ShipperCountry"), QStringLiteral("USA"));
    f.header().setValue(QStringLiteral("EmergencyContactInfo"), QString());
    f.header().post();
    f.form->RefreshData();
}

} // namespace

class TestFindingsScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oceanCheck()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        test::OceanWindowFixture f;
        f.reports = output::MakeReportSetup(output::FindReportProject());
        f.open();
        QVERIFY(f.savedDeclaration(QStringLiteral("BK-2026-0611")) > 0);
        f.texts[ocean::kFlashPointCaption] = {QStringLiteral("-18")};
        f.prompter().answer(MessageButton::No);
        QVERIFY(f.addDG(QStringLiteral("1090"), QStringLiteral("II")));
        f.form->SaveChanges();
        shippedFromTheUnitedStates(f);
        pictureOfTheCheck(f, folder + QStringLiteral("/ocean-check-dialog.png"),
                          QStringLiteral("24-hour number on the carrier's booking"));
    }

    void roadCheck()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        test::RoadWindowFixture f({security::upCFR_Shipper});
        f.reports = output::MakeReportSetup(output::FindReportProject());
        f.open();
        QVERIFY(f.savedDeclaration(QStringLiteral("BOL-2026-0611")) > 0);
        QVERIFY(f.addDG(QStringLiteral("1090"), test::roadref::kAcetone, QStringLiteral("II")));
        f.form->SaveChanges();
        shippedFromTheUnitedStates(f);
        pictureOfTheCheck(f, folder + QStringLiteral("/road-check-dialog.png"), QString());
    }
};

VANTREL_TEST(TestFindingsScreenshots)
#include "tst_findings_screenshots.moc"
