/*
 * Sets the application's names, version, resources and icon at construction, and catches
 * exceptions thrown out of event delivery, handing their message to a handler that may be set
 * later.
 */
#include "ui/shell/vantrel_application.h"

#include "core/base/app_info.h"
#include "core/base/errors.h"
#include "ui/shell/compiled_resources.h"
#include "ui/shell/themed_icons.h"

#include <cstdio>

namespace vantrel::ui {

VantrelApplication::VantrelApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setOrganizationName(kOrganizationName);
    setApplicationName(kProductName);
    setApplicationVersion(productVersion());
    initUiResources();
    // Every window shows the program's icon.
    setWindowIcon(programIcon());
}

bool VantrelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // An Error is matched before std::exception; exceptions of any other type are not caught
        // here.
        return QApplication::notify(receiver, event);
    } catch (const Error& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    }
    // The event is reported as not handled after a caught error.
    return false;
}

void VantrelApplication::reportError(const QString& message)
{
    if (!m_errorHandler) {
        // Without a handler the message goes to stderr and the program keeps running.
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        return;
    }
    if (m_errorHandler(message))
        exit(1);
}

} // namespace vantrel::ui
