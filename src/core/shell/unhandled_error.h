#pragma once
// The question asked about an error that no handler explained.

#include <QString>

namespace vantrel {

class Prompter;

// "The following error has occurred.  Would you like to close the Vantrel?"
// with the message; true unless the user answers No (No is the default button).
bool askToCloseAfterError(Prompter& prompter, const QString& message);

} // namespace vantrel
