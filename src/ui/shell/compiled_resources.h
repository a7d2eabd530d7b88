#pragma once
// Registers the pictures compiled into the window library; call before the first window.

namespace vantrel::ui {

void initUiResources();

} // namespace vantrel::ui
