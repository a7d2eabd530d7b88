/*
 * Turns the usual message shapes into one Message each and hands it to the subclass's prompt,
 * which alone decides how it is shown and answered. The helpers only fill in the kind, the
 * buttons, the default button and the command-line option, and read the answer back as a bool or a
 * button.
 */
#include "core/base/prompter.h"

#include "core/base/app_info.h"

namespace vantrel {

QString effectiveCaption(const Message& message)
{
    return message.caption.isEmpty() ? kApplicationTitle : message.caption;
}

void Prompter::ShowInfo(const QString& text, const QString& caption)
{
    prompt(Message{MessageKind::Information, text, caption, {MessageButton::Ok}, MessageButton::Ok, {}});
}

void Prompter::ShowWarning(const QString& text, const QString& caption)
{
    prompt(Message{MessageKind::Warning, text, caption, {MessageButton::Ok}, MessageButton::Ok, {}});
}

bool Prompter::AskYesNo(const QString& text, const QString& caption, bool yesIsDefault,
                        const QString& option)
{
    const Message message{MessageKind::Question, text, caption,
                          {MessageButton::Yes, MessageButton::No},
                          yesIsDefault ? MessageButton::Yes : MessageButton::No, option};
    return prompt(message) == MessageButton::Yes;
}

MessageButton Prompter::ShowError(const QString& text, const QString& error, bool show,
                                  const QString& caption, std::vector<MessageButton> buttons,
                                  const QString& option)
{
    if (!show)
        return MessageButton::None;
    if (buttons.empty())
        buttons = {MessageButton::Ok};
    Message message;
    message.kind = MessageKind::Error;
    message.text = text + QLatin1Char('\n') + error;
    // The caption is filled in here rather than left to effectiveCaption, so an error shows the
    // title followed by " Exception" instead of the plain title.
    message.caption = caption.isEmpty() ? kApplicationTitle + QStringLiteral(" Exception") : caption;
    // The default is taken before the buttons are moved out below, since the vector is not to be
    // read after the move; with buttons {Retry, Cancel} the default is Retry.
    message.defaultButton = buttons.front();
    message.buttons = std::move(buttons);
    message.option = option;
    return prompt(message);
}

bool Prompter::AskOkCancel(const QString& text, const QString& option)
{
    const Message message{MessageKind::Question, text, {},
                          {MessageButton::Ok, MessageButton::Cancel}, MessageButton::Ok, option};
    return prompt(message) == MessageButton::Cancel;
}

} // namespace vantrel
