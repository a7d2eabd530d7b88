/*
 * Puts the message under a fixed close-the-program question in a Yes/No prompt captioned with the
 * application title plus " Exception".
 */
#include "core/shell/unhandled_error.h"

#include "core/base/app_info.h"
#include "core/base/prompter.h"

namespace vantrel {

bool askToCloseAfterError(Prompter& prompter, const QString& message)
{
    return prompter.AskYesNo(
        QStringLiteral("The following error has occurred.  Would you like to close the Vantrel?\n") + message,
        kApplicationTitle + QStringLiteral(" Exception"), false);
}

} // namespace vantrel
