#pragma once
// Messages and questions as message boxes.

#include "core/base/prompter.h"

class QWidget;

namespace vantrel::ui {

class GuiPrompter : public Prompter {
public:
    MessageButton prompt(const Message& message) override;
};

} // namespace vantrel::ui
