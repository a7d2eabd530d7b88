/*
 * Registers the compiled ui_resources with Qt, once however often it is called.
 */
#include "ui/shell/compiled_resources.h"

#include <QtGlobal>

// Kept outside the namespace, since Q_INIT_RESOURCE cannot be used inside one.
static void registerUiResources()
{
    Q_INIT_RESOURCE(ui_resources);
}

namespace vantrel::ui {

void initUiResources()
{
    static const bool registered = (registerUiResources(), true);
    Q_UNUSED(registered);
}

} // namespace vantrel::ui
