#pragma once
// Whether a folder already holds an installation. A folder that holds none
// becomes one only when the user says so (vantrel-cli init, or Yes to the
// window's question): a mistyped folder never silently becomes a new
// installation with the delivered administrator password.

#include "core/data/installation.h"

#include <QString>

namespace vantrel::data {

// True when the installation's folder is missing, or holds neither its
// machine settings, nor its database bookkeeping, nor a customer database
// file. A folder the user may not look into is not judged here: opening
// the installation tells why it cannot be used.
bool holdsNoInstallation(const Installation& installation);

// The question the window asks before it creates an installation in a
// folder that holds none.
QString createInstallationQuestion(const Installation& installation);

} // namespace vantrel::data
