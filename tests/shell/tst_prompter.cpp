/*
 * Checks the message prompter through test::ScriptedPrompter, which records the messages it is
 * shown. It answers with a button queued by answer() or, when nothing is queued, with the default
 * button. last() gives the most recent recorded message, and effectiveCaption falls back to
 * kApplicationTitle when no caption was given.
 */
#include "scripted_prompter.h"
#include "core/base/app_info.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

class TestPrompter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionsDefaultToTheTitle()
    {
        test::ScriptedPrompter prompter;
        prompter.ShowInfo(QStringLiteral("Saved."));
        QCOMPARE(effectiveCaption(prompter.last()), kApplicationTitle);
        prompter.ShowInfo(QStringLiteral("x"), QStringLiteral("Own"));
        QCOMPARE(effectiveCaption(prompter.last()), QStringLiteral("Own"));
    }

    void askYesNoDefaultButton()
    {
        test::ScriptedPrompter prompter;
        // Unscripted, the scripted prompter presses Enter: the default button.
        QVERIFY(prompter.AskYesNo(QStringLiteral("Continue?")));
        QCOMPARE(prompter.last().defaultButton, MessageButton::Yes);
        // Passing false as the third argument makes No the default, so the unscripted answer is
        // No; a queued Yes overrides it.
        QVERIFY(!prompter.AskYesNo(QStringLiteral("Continue?"), {}, false));
        QCOMPARE(prompter.last().defaultButton, MessageButton::No);
        prompter.answer(MessageButton::Yes);
        QVERIFY(prompter.AskYesNo(QStringLiteral("Continue?"), {}, false));
    }

    void showErrorComposesTextAndCaption()
    {
        test::ScriptedPrompter prompter;
        // With false as the third argument, no message is recorded at all and None comes back.
        QCOMPARE(prompter.ShowError(QStringLiteral("Failed."), QStringLiteral("disk full"), false),
                 MessageButton::None);
        QVERIFY(prompter.messages().empty());

        prompter.answer(MessageButton::Retry);
        const MessageButton pressed = prompter.ShowError(
            QStringLiteral("Failed."), QStringLiteral("disk full"), true, {},
            {MessageButton::Retry, MessageButton::Cancel});
        QCOMPARE(pressed, MessageButton::Retry);
        QCOMPARE(prompter.last().text, QStringLiteral("Failed.\ndisk full"));
        // The shown text is the message and the detail joined by a newline, and the caption is the
        // title with Exception appended.
        QCOMPARE(prompter.last().caption, kApplicationTitle + QStringLiteral(" Exception"));
        QCOMPARE(prompter.last().kind, MessageKind::Error);
    }

    void askOkCancelIsTrueOnCancel()
    {
        test::ScriptedPrompter prompter;
        prompter.answer(MessageButton::Cancel);
        // AskOkCancel returns true when Cancel is pressed and false for Ok.
        QVERIFY(prompter.AskOkCancel(QStringLiteral("Discard?")));
        prompter.answer(MessageButton::Ok);
        QVERIFY(!prompter.AskOkCancel(QStringLiteral("Discard?")));
    }
};

VANTREL_TEST(TestPrompter)
#include "tst_prompter.moc"
