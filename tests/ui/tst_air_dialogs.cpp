// The small air dialogs (technical name, additional PSN details, approval,
// signing date), the labels summary, and the air window asking through them.

#include "ui/air/all_labels_form.h"
#include "core/declaration/dialog_texts.h"
#include "core/declaration/signing_date_check.h"
#include "ui/declaration/technical_name_dlg.h"
#include "ui/declaration/verify_date_form.h"
#include "test_registry.h"
#include "tst_ship_dec_iata_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vantrel;
using namespace vantrel::ui;
using vantrel::test::AirWindowFixture;
using vantrel::test::child;

namespace {

// Runs `act` on the modal dialog of type D that `trigger` opens, then closes it
// if `act` did not. False when no such dialog opened; a modal dialog of
// another kind is cancelled.
template <class D>
bool onModal(const std::function<void()>& trigger, const std::function<void(D*)>& act)
{
    // seen records whether a dialog of type D ever became the active modal widget. It is the only
    // proof, because trigger() blocks inside the dialog's own event loop until the dialog closes.
    bool seen = false;
    // The timer fires inside the nested event loop that a modal dialog starts. Polling every 10 ms
    // is therefore how this lambda gets control while trigger() has not yet returned.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // qobject_cast yields null for any other type, so a message box or a dialog of another
        // class falls through to the else branch.
        if (auto* dialog = qobject_cast<D*>(modal)) {
            // The timer is stopped before act runs, so act is called once even if it spins an
            // event loop of its own.
            poll.stop();
            seen = true;
            act(dialog);
            // If act already clicked OK or Cancel, the dialog is hidden. Otherwise reject() ends
            // its loop so that trigger() can return.
            if (dialog->isVisible())
                dialog->reject();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            // Rejecting an unexpected modal dialog keeps trigger() from blocking on it forever.
            // The timer keeps running, so a D that opens afterwards is still found.
            other->reject();
        }
    });
    // The timer is started before trigger() so that its first tick can arrive inside the modal
    // loop.
    poll.start(10);
    trigger();
    // This stop only matters when no D ever appeared and the timer is still running.
    poll.stop();
    return seen;
}

// Prompts are written with carriage returns, and the label is expected to show them as line feeds.
// The expected text is converted the same way, for example "a\rb" becomes "a\nb".
QString shown(const QString& prompt)
{
    return QString(prompt).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Drawable medium pictures for the small reference data's labels, and small
// ones that cannot be drawn: a label that shows a picture shows its medium one.
void drawableMediumPictures(data::Connection& reference)
{
    // Every HazardLabels row gets the same pair: a small label that is not image data and a medium
    // label that is a 20×20 SVG. A count of drawn pictures above zero therefore proves that the
    // medium picture was used.
    reference.exec(QStringLiteral("UPDATE HazardLabels SET SmallLabel = ?, MediumLabel = ?"),
                   {QByteArray("<not a picture>"),
                    QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                               "<rect width=\"20\" height=\"20\" fill=\"red\"/></svg>")});
}

} // namespace

// Tests of the three memo dialogs, the signing-date form, the labels summary and the air
// declaration window that opens them. Modal dialogs are driven through onModal, and messages are
// read back from the scripted prompter.
class TestAirDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The columns are the text given to SetText, what the memo then shows, and what GetText
    // returns. The memo drops one leading line break and shows breaks as LF. GetText puts "\r\n"
    // in front of non-empty text and writes each break as "\r\n", for example "a\r\nb" → memo
    // "a\nb" → "\r\na\r\nb". Empty text stays empty.
    void setTextAndGetText_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("got");
        QTest::newRow("stored answer") << "\r\n(xylene)" << "(xylene)" << "\r\n(xylene)";
        QTest::newRow("plain") << "toluene" << "toluene" << "\r\ntoluene";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("one CR, then one LF") << "\r\r\nX" << "\nX" << "\r\nX";
        QTest::newRow("LF alone") << "\n\nX" << "\nX" << "\r\nX";
        QTest::newRow("line breaks inside") << "a\r\nb" << "a\nb" << "\r\na\r\nb";
    }
    // The same rows hold for all three dialogs. For CaaDialog only the round trip through SetText
    // and GetText is compared, not its memo.
    void setTextAndGetText()
    {
        QFETCH(QString, given);
        QFETCH(QString, memo);
        QFETCH(QString, got);
        TechnicalNameDialog technical;
        technical.SetText(given);
        QCOMPARE(technical.Memo()->toPlainText(), memo);
        QCOMPARE(technical.GetText(), got);
        UserDetailDialog detail;
        detail.SetText(given);
        QCOMPARE(detail.Memo()->toPlainText(), memo);
        QCOMPARE(detail.GetText(), got);
        CaaDialog caa;
        caa.SetText(given);
        QCOMPARE(caa.GetText(), got);
    }

    // Each memo is spelled in two ways: as dialog text, and with each LF typed as CRLF. Both
    // spellings must give the same technical-name answer, and the user-detail functions must both
    // yield the dialog text.
    void getTextAgreesWithWhatTheLinesStore()
    {
        for (const QString& memo : {QStringLiteral("toluene"), QStringLiteral(" toluene "), QStringLiteral("(toluene)"),
                                   QStringLiteral("a\nb"), QStringLiteral("\nlate start")}) {
            const QString dialogText = declaration::DialogTextOf(memo);
            // Example: "a\nb" becomes "a\r\nb". A memo without breaks is unchanged.
            const QString typed = QString(memo).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            QCOMPARE(declaration::TechnicalNameAnswer(QStringLiteral("(old)"), dialogText),
                     declaration::TechnicalNameAnswer(QStringLiteral("(old)"), typed));
            QCOMPARE(declaration::UserDetailAnswer(QStringLiteral("old"), typed), dialogText);
            QCOMPARE(declaration::UserDetailFromDialog(QStringLiteral("old"), dialogText), dialogText);
        }
        // Cancel keeps the old details; an emptied memo clears them.
        QCOMPARE(declaration::UserDetailFromDialog(QStringLiteral("\r\nold"), std::nullopt), QStringLiteral("\r\nold"));
        // An empty QString is an emptied memo and gives an empty result. The window test below
        // expects this to reach the database as NULL.
        QCOMPARE(declaration::UserDetailFromDialog(QStringLiteral("\r\nold"), QString()), QString());
    }

    // The OK button follows the memo. Empty or whitespace-only text disables it. A length over the
    // column limit disables it and shows the limit label.
    void technicalNameNeedsTextThatFitsItsColumn()
    {
        TechnicalNameDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Technical Name"));
        QCOMPARE(dialog.PromptLabel()->text(),
                 QStringLiteral("A technical name is required for this dangerous good to be shipped.   Please enter the "
                                "appropriate technical name, or click Cancel to return to the DG Search tab."));
        QCOMPARE(dialog.OkButton()->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.CancelButton()->text(), QStringLiteral("Cancel"));
        QVERIFY(dialog.OkButton()->isDefault());
        QCOMPARE(dialog.Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.Memo()->setPlainText(QStringLiteral(" \n "));
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.Memo()->setPlainText(QStringLiteral("xylene"));
        QVERIFY(dialog.OkButton()->isEnabled());

        // Stored in parentheses, the column holds 250 characters.
        dialog.Memo()->setPlainText(QString(248, QLatin1Char('x')));
        QVERIFY(dialog.OkButton()->isEnabled());
        QVERIFY(dialog.LimitLabel()->isHidden());
        dialog.Memo()->setPlainText(QString(249, QLatin1Char('x')));
        QVERIFY(!dialog.OkButton()->isEnabled());
        QVERIFY(!dialog.LimitLabel()->isHidden());
        QCOMPARE(dialog.LimitLabel()->text(), declaration::TechnicalNameTooLong(1));
        QVERIFY(dialog.LimitLabel()->text().startsWith(QStringLiteral("This technical name is 1 character too long.")));
        // Text already in parentheses is 1 + 248 + 1 = 250 characters and is accepted. The
        // parentheses are therefore not counted a second time.
        dialog.Memo()->setPlainText(QStringLiteral("(") + QString(248, QLatin1Char('x')) + QStringLiteral(")"));
        QVERIFY(dialog.OkButton()->isEnabled());
    }

    // Columns are the memo and how many characters it exceeds kUserDetailWidth by. The stored text
    // has a leading "\r\n", and each break takes two characters. Worked cases: 98 + 2 = 100 fits.
    // 99 + 2 = 101 is one over. 48 + 2 + 49 + 2 = 101 is one over. A memo that already starts with
    // a break gets no second prefix, so 2 + 98 = 100.
    void userDetailsAreRefusedWhenTooLongForTheColumn_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("over");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("98 and the line break in front") << QString(98, QLatin1Char('d')) << 0;
        QTest::newRow("99") << QString(99, QLatin1Char('d')) << 1;
        QTest::newRow("a line break counts as two")
            << QString(48, QLatin1Char('d')) + QStringLiteral("\n") + QString(49, QLatin1Char('d')) << 1;
        QTest::newRow("beginning with a line break") << QStringLiteral("\n") + QString(98, QLatin1Char('d')) << 0;
    }
    void userDetailsAreRefusedWhenTooLongForTheColumn()
    {
        QFETCH(QString, memo);
        QFETCH(int, over);
        UserDetailDialog dialog;
        dialog.Memo()->setPlainText(memo);
        // UserDetailExcess and the dialog must agree: OK is enabled and the label hidden exactly
        // when the excess is zero.
        QCOMPARE(declaration::UserDetailExcess(memo), over);
        QCOMPARE(dialog.OkButton()->isEnabled(), over == 0);
        QCOMPARE(dialog.LimitLabel()->isHidden(), over == 0);
        if (over == 0)
            QVERIFY(dialog.GetText().size() <= declaration::kUserDetailWidth);
        else
            QCOMPARE(dialog.LimitLabel()->text(), declaration::UserDetailTooLong(over));
    }

    // Both prompt texts are compared after shown() turns their carriage returns into line feeds.
    void userDetailAndApprovalTexts()
    {
        UserDetailDialog detail;
        QCOMPARE(detail.windowTitle(), QStringLiteral("Additional PSN Details"));
        QCOMPARE(detail.PromptLabel()->text(),
                 shown(QStringLiteral("Whatever you type below will be appended to the PSN text printed on the "
                                      "shipper's declaration.\r(Text is limited to a maximum of 100 characters.)")));
        QVERIFY(detail.OkButton()->isDefault());
        QVERIFY(detail.OkButton()->isEnabled());   // no text is fine: the details are cleared

        CaaDialog caa;
        QCOMPARE(caa.windowTitle(), QStringLiteral("Enter CAA Information"));
        QCOMPARE(caa.PromptLabel()->text(),
                 shown(QStringLiteral(
                     "Special Provision 76 applies to transport of this dangerous good.  Special authorization must be "
                     "obtained from the pertinent ruling authority before ocean transport can be allowed.\r\rIf you "
                     "have already obtained authorization to ship these dangerous goods from a competent authority, "
                     "you must enter the details now to proceed.")));
        // The CAA memo, unlike the user details, needs some non-blank text before OK is enabled.
        QVERIFY(!caa.OkButton()->isEnabled());
        caa.Memo()->setPlainText(QStringLiteral("  "));
        QVERIFY(!caa.OkButton()->isEnabled());
        caa.Memo()->setPlainText(QString(400, QLatin1Char('a')));   // no column limit of its own
        QVERIFY(caa.OkButton()->isEnabled());
        caa.OkButton()->click();
        QCOMPARE(caa.result(), int(QDialog::Accepted));
    }

    // PrintDate falls back to today only for a null date. The check is needed only for a date
    // before today. Today, a later date and a null date need no check.
    void signingDateRules()
    {
        const QDate today(2010, 1, 5);
        QCOMPARE(declaration::PrintDate(QDate(), today), today);
        QCOMPARE(declaration::PrintDate(QDate(2009, 12, 31), today), QDate(2009, 12, 31));
        QVERIFY(declaration::SigningDateCheckNeeded(QDate(2010, 1, 4), today));
        QVERIFY(!declaration::SigningDateCheckNeeded(today, today));
        QVERIFY(!declaration::SigningDateCheckNeeded(QDate(2010, 1, 6), today));   // a later date prints as it is
        QVERIFY(!declaration::SigningDateCheckNeeded(QDate(), today));
        QCOMPARE(declaration::VerifyDateText(QDate()), QString());
    }

    // The form shows today and the declaration's date in the current locale as dd-MMM-yyyy, both
    // read-only. The two tick boxes choose between them.
    void verifySigningDateOffersOneOfTwoDates()
    {
        const QDate today(2010, 1, 5);
        const QDate signedOn(2009, 12, 24);
        SigningDateDialog form(today, signedOn);
        QCOMPARE(form.windowTitle(), QStringLiteral("Verify Signing Date"));
        QCOMPARE(form.TodaysDate()->text(), QLocale().toString(today, QStringLiteral("dd-MMM-yyyy")));
        QVERIFY(form.TodaysDate()->text().startsWith(QStringLiteral("05-")));
        QVERIFY(form.ShipDecDate()->text().endsWith(QStringLiteral("-2009")));
        QVERIFY(form.TodaysDate()->isReadOnly());
        QVERIFY(form.ShipDecDate()->isReadOnly());
        QCOMPARE(form.UseTodayCheck()->text(), QStringLiteral("Use today's date."));
        QCOMPARE(form.UseDecDateCheck()->text(), QStringLiteral("Use date from dec."));
        QCOMPARE(form.OkButton()->text(), QStringLiteral("OK"));
        QCOMPARE(form.CancelButton()->text(), QStringLiteral("Cancel Printing"));
        QVERIFY(form.findChildren<QLabel*>().constFirst()->text().startsWith(
            QStringLiteral("The date of signing specified on the shipper's declaration is not today's date.  Which")));

        // The two boxes always hold opposite values.
        QVERIFY(form.UseTodayCheck()->isChecked());
        QVERIFY(!form.UseDecDateCheck()->isChecked());
        // Ticking the declaration-date box clears today's box.
        form.UseDecDateCheck()->click();
        QVERIFY(!form.UseTodayCheck()->isChecked());
        form.UseDecDateCheck()->click();   // clearing one ticks the other
        QVERIFY(form.UseTodayCheck()->isChecked());
        QVERIFY(!form.UseDecDateCheck()->isChecked());
        form.UseTodayCheck()->click();
        QVERIFY(form.UseDecDateCheck()->isChecked());

        // Choice is read after OK from whichever box is ticked. Cancel gives CancelPrinting
        // whatever is ticked.
        form.OkButton()->click();
        QCOMPARE(form.Choice(), declaration::SigningDateChoice::UseDeclarationDate);
        form.UseTodayCheck()->click();
        form.OkButton()->click();
        QCOMPARE(form.Choice(), declaration::SigningDateChoice::UseToday);
        form.CancelButton()->click();
        QCOMPARE(form.Choice(), declaration::SigningDateChoice::CancelPrinting);

        // The printing's entry.
        declaration::SigningDateChoice choice = declaration::SigningDateChoice::UseToday;
        // Ask runs the form modally, and onModal presses Cancel inside it. choice starts as
        // UseToday, so the comparison proves that Ask's own result was stored.
        QVERIFY(onModal<SigningDateDialog>(
            [&] { choice = SigningDateDialog::Ask(nullptr, today, signedOn, false); },
            [](SigningDateDialog* dialog) { dialog->CancelButton()->click(); }));
        QCOMPARE(choice, declaration::SigningDateChoice::CancelPrinting);
    }

    // The summary gets one entry per label identifier. A label whose small picture cannot be drawn
    // shows its medium picture. A label without any picture shows its identifier as text.
    void labelsSummaryShowsUpToNinePlaces()
    {
        test::TestInstallation installation;
        test::airref::fillAirReference(installation.module().MainDB());
        drawableMediumPictures(installation.module().MainDB());
        const air::AirReferenceLists dm(installation.module().MainDB(), installation.customer());

        // Of these three, only 5.1 lacks a picture, so two are drawn.
        AirLabelsSummaryWindow three(dm, {QStringLiteral("3"), QStringLiteral("5.1"), QStringLiteral("8")});
        QCOMPARE(three.windowTitle(), QStringLiteral("All Labels"));
        QCOMPARE(three.places(), 3);
        QCOMPARE(three.picturesShown(), 2);   // 5.1 has no picture: its identifier shows
        QVERIFY(!three.findChildren<QLabel*>(QString(), Qt::FindChildrenRecursively).isEmpty());
        bool identifierShown = false;
        for (const QLabel* label : three.findChildren<QLabel*>())
            identifierShown = identifierShown || label->text() == QLatin1String("5.1");
        QVERIFY(identifierShown);
        const QList<QPushButton*> buttons = three.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text().remove(QLatin1Char('&')), QStringLiteral("OK"));

        // A repeated identifier is shown twice: four labels give four pictures, six places, and a
        // window at least as wide and taller than the three-label one.
        AirLabelsSummaryWindow four(dm, {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("8"), QStringLiteral("CAO")});
        QCOMPARE(four.places(), 6);
        QCOMPARE(four.picturesShown(), 4);
        // "> width - 1" means at least as wide.
        QVERIFY(four.width() > three.width() - 1);
        QVERIFY(four.height() > three.height());

        // Ten labels: the warning, then the first nine.
        const QStringList ten{"2.1", "3", "4.1", "5.1", "6.1", "6.2", "7", "8", "9", "CAO"};
        QStringList seen;
        QVERIFY(onModal<AirLabelsSummaryWindow>(
            [&] { QVERIFY(ShowAllLabels(nullptr, installation.prompter(), dm, ten)); },
            [&](AirLabelsSummaryWindow* form) {
                seen = form->shownLabels();
                form->accept();
            }));
        // mid(0, 9) is the first nine identifiers, in the given order.
        QCOMPARE(seen, ten.mid(0, 9));
        QCOMPARE(installation.prompter().messages().size(), std::size_t(1));
        QCOMPARE(installation.prompter().last().text,
                 QStringLiteral("Unable to display all the labels applicable to this shipment."));
        QCOMPARE(installation.prompter().last().caption, QStringLiteral("Warning"));

        // No label: nothing shows.
        installation.prompter().clear();
        // An empty list makes ShowAllLabels return false without a dialog or a message, so onModal
        // also reports false.
        QVERIFY(!onModal<AirLabelsSummaryWindow>(
            [&] { QVERIFY(!ShowAllLabels(nullptr, installation.prompter(), dm, {})); },
            [](AirLabelsSummaryWindow*) {}));
        QVERIFY(installation.prompter().messages().empty());
    }

    // The fixture answers the first technical-name question with nextAnswer, and the answer is
    // stored in parentheses.
    void theWindowAsksThroughTheDialogs()
    {
        AirWindowFixture f;
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.nextAnswer = QStringLiteral("xylene");
        QVERIFY(f.addDG(QStringLiteral("1993"), test::airref::kFlammableLiquidID));
        QCOMPARE(f.lines().value(QStringLiteral("TechnicalName")).toString(), QStringLiteral("(xylene)"));
        form->SetTextAsker({});   // the window's own dialogs from here on

        QString memoShown;
        // The memo shows the stored "(xylene)" unchanged. " toluene " is stored trimmed and
        // wrapped as "(toluene)".
        QVERIFY(onModal<TechnicalNameDialog>([&] { form->EditTechnicalName(); },
                                           [&](TechnicalNameDialog* dialog) {
                                               memoShown = dialog->Memo()->toPlainText();
                                               dialog->Memo()->setPlainText(QStringLiteral(" toluene "));
                                               dialog->OkButton()->click();
                                           }));
        QCOMPARE(memoShown, QStringLiteral("(xylene)"));
        // This reads one column of the current detail line straight from the database, by
        // declaration id and the line's SortOrder, rather than from the window.
        const auto stored = [&](const char* column) {
            return f.db()
                .scalar(QStringLiteral("SELECT ") + QLatin1String(column)
                            + QStringLiteral(" FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ? AND SortOrder = ?"),
                        {f.declaration().id(), f.lines().value(QStringLiteral("SortOrder"))})
                .toString();
        };
        QCOMPARE(stored("TechnicalName"), QStringLiteral("(toluene)"));

        // Details too long for the column cannot be confirmed; what fits is stored as typed.
        bool okWhenTooLong = true;
        // 99 characters leave OK disabled. 98 characters are stored with the "\r\n" prefix, 100 in
        // all.
        QVERIFY(onModal<UserDetailDialog>([&] { form->EditUserDetail(); },
                                        [&](UserDetailDialog* dialog) {
                                            dialog->Memo()->setPlainText(QString(99, QLatin1Char('d')));
                                            okWhenTooLong = dialog->OkButton()->isEnabled();
                                            dialog->Memo()->setPlainText(QString(98, QLatin1Char('d')));
                                            dialog->OkButton()->click();
                                        }));
        QVERIFY(!okWhenTooLong);
        QCOMPARE(stored("UserDetail"), QStringLiteral("\r\n") + QString(98, QLatin1Char('d')));

        // The dialog shows the stored details without their leading line break; emptying it clears them.
        QVERIFY(onModal<UserDetailDialog>([&] { form->EditUserDetail(); },
                                        [&](UserDetailDialog* dialog) {
                                            // The memo shows the 98 characters without the stored
                                            // leading "\r\n".
                                            memoShown = dialog->Memo()->toPlainText();
                                            dialog->Memo()->clear();
                                            dialog->OkButton()->click();
                                        }));
        QCOMPARE(memoShown, QString(98, QLatin1Char('d')));
        // Emptying the memo stores NULL. The query covers every line of the declaration, not just
        // one.
        QVERIFY(f.db()
                    .scalar(QStringLiteral("SELECT UserDetail FROM ShipDecIATA_Detail WHERE ShipDecIATA_ID = ?"),
                            {f.declaration().id()})
                    .isNull());
    }

    // The two DG lines give three labels, and 5.1 has no picture, so two are drawn. With fewer
    // than ten labels no warning is shown.
    void viewAllLabelsForShipment()
    {
        AirWindowFixture f;
        drawableMediumPictures(f.installation.module().MainDB());
        AirDeclarationWindow* form = f.open();
        QVERIFY(f.savedDeclaration() > 0);
        f.nextAnswer = QStringLiteral("xylene");
        QVERIFY(f.addDG(QStringLiteral("1993"), test::airref::kFlammableLiquidID));
        QVERIFY(f.addDG(QStringLiteral("3149"), test::airref::kPeroxideID));
        QAction* view = child<QAction>(form, "ViewAllLabelsAction");
        QVERIFY(view);
        QCOMPARE(view->text(), QStringLiteral("View All Labels for Shipment"));

        QStringList seen;
        int pictures = -1;
        QVERIFY(onModal<AirLabelsSummaryWindow>([&] { view->trigger(); },
                                             [&](AirLabelsSummaryWindow* summary) {
                                                 seen = summary->shownLabels();
                                                 pictures = summary->picturesShown();
                                                 summary->accept();
                                             }));
        QCOMPARE(seen, (QStringList{"3", "5.1", "8"}));
        QCOMPARE(pictures, 2);
        QVERIFY(f.prompter().messages().empty());
    }
};

VANTREL_TEST(TestAirDialogs)
#include "tst_air_dialogs.moc"
