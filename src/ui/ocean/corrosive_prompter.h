#pragma once
// The question whether a generic corrosive is a base or an acid, as the
// ocean window asks it: on the workstation a box with the buttons "&Base"
// and "&Acid" (Base stands for Yes, Acid for No); every other message, and
// every message of a prompter that is no message box (a test's script),
// goes to the window's prompter as it is.

#include "core/base/prompter.h"

class QWidget;

namespace vantrel::ui {

class CorrosivePrompter : public Prompter {
public:
    CorrosivePrompter(Prompter& next, QWidget* parent) : m_next(next), m_parent(parent) {}
    MessageButton prompt(const Message& message) override;

private:
    Prompter& m_next;
    QWidget* m_parent;
};

} // namespace vantrel::ui
