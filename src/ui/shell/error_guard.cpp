/*
 * Turns an exception into message text and shows it as an error through a Prompter; runGuarded
 * combines the two so that a failing action reports its error and returns false instead of
 * propagating.
 */
#include "ui/shell/error_guard.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"

namespace vantrel::ui {

QString errorMessageOf(const std::exception& error)
{
    // The program's own Error gives its message as a QString; any other std::exception falls back
    // to what(), decoded in the local 8-bit encoding.
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

void showErrorText(Prompter& prompter, const QString& text)
{
    Message message;
    message.kind = MessageKind::Error;
    message.text = text;   // caption: the application title
    prompter.prompt(message);
}

bool runGuarded(Prompter& prompter, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        showErrorText(prompter, errorMessageOf(e));
        return false;
    }
}

} // namespace vantrel::ui
