#pragma once
// The air window as the main window makes it.

#include "ui/declaration/declaration_window_modules.h"

namespace vantrel::ui {

const DeclarationWindowModule& airWindowModule();

} // namespace vantrel::ui
