/*
 * Supplies the version text that VANTREL_VERSION fixes at build time.
 */
#include "core/base/app_info.h"

namespace vantrel {

QString productVersion()
{
    return QStringLiteral(VANTREL_VERSION);
}

} // namespace vantrel
