#pragma once
// A prompter for tests: records every message and answers questions from a queue.

#include "core/base/prompter.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace vantrel::test {

class ScriptedPrompter : public Prompter {
public:
    MessageButton prompt(const Message& message) override;

    // Queues the answer to the next question (a message with more than one button).
    void answer(MessageButton button) { m_answers.push_back(button); }

    const std::vector<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    const Message& last() const { return m_messages.back(); }
    void clear() { m_messages.clear(); }
    bool unansweredQuestion() const { return m_unanswered; }

private:
    std::vector<Message> m_messages;
    std::deque<MessageButton> m_answers;
    bool m_unanswered = false;
};

} // namespace vantrel::test
