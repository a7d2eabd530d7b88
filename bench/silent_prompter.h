#pragma once
// A prompter that shows nothing, so that a benchmark never waits for a person.

#include "core/base/prompter.h"

namespace vantrel::bench {

class SilentPrompter : public Prompter {
public:
    MessageButton prompt(const Message& message) override { return message.defaultButton; }
};

} // namespace vantrel::bench
