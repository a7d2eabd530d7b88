#pragma once
// The road window as the main window makes it.

#include "ui/declaration/declaration_window_modules.h"

namespace vantrel::ui {

const DeclarationWindowModule& roadWindowModule();

} // namespace vantrel::ui
