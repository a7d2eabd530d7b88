#pragma once
// Every message and question of the program goes through a Prompter. The
// windows answer with message boxes, the tests from a script, the command line
// from its options. A message names the command-line option that answers it
// when it is a question.

#include <QString>

#include <vector>

namespace vantrel {

// Values as the message-box results they stand for.
enum class MessageButton { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class MessageKind { Information, Warning, Question, Error };

struct Message {
    MessageKind kind = MessageKind::Information;
    QString text;
    QString caption;                       // empty: the application title
    std::vector<MessageButton> buttons{MessageButton::Ok};
    MessageButton defaultButton = MessageButton::Ok;
    QString option;                        // command-line option answering a question
};

// A warning with its OK button (caption empty: the application title).
inline Message WarningMessage(const QString& text, const QString& caption = {})
{
    Message message;
    message.kind = MessageKind::Warning;
    message.text = text;
    message.caption = caption;
    return message;
}

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows one message and returns the button chosen.
    virtual MessageButton prompt(const Message& message) = 0;

    // OK box. An empty caption means the application title.
    void ShowInfo(const QString& text, const QString& caption = {});
    // OK box with a warning sign.
    void ShowWarning(const QString& text, const QString& caption = {});
    // Yes/No; the default button is Yes when yesIsDefault, else No. True when Yes.
    bool AskYesNo(const QString& text, const QString& caption = {}, bool yesIsDefault = true,
                  const QString& option = {});
    // Shows text, a line break and the error's message with the given buttons;
    // shows nothing and returns None when show is false. An empty caption means
    // the application title followed by " Exception".
    MessageButton ShowError(const QString& text, const QString& error, bool show = true,
                            const QString& caption = {},
                            std::vector<MessageButton> buttons = {MessageButton::Ok},
                            const QString& option = {});
    // OK/Cancel; true when Cancel was pressed.
    bool AskOkCancel(const QString& text, const QString& option = {});
};

// The caption a message shows: its own, or the application title.
QString effectiveCaption(const Message& message);

} // namespace vantrel
