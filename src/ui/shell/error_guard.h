#pragma once
// Running a window's action so that an error it raises is shown in an error
// box (caption: the application title) instead of leaving the event handler.

#include <QString>

#include <exception>
#include <functional>

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

// The text of an error: the program's own message, or what the library said.
QString errorMessageOf(const std::exception& error);

// Shows the text in an error box.
void showErrorText(Prompter& prompter, const QString& text);

// Runs the action; an error it raises is shown, and false returned.
bool runGuarded(Prompter& prompter, const std::function<void()>& action);

} // namespace vantrel::ui
