/*
 * Records every message in order and answers questions from the queue filled by answer(); an
 * unscripted question gets its default button and sets m_unanswered.
 */
#include "scripted_prompter.h"

namespace vantrel::test {

MessageButton ScriptedPrompter::prompt(const Message& message)
{
    m_messages.push_back(message);
    // Messages with zero or one button are not questions: they consume no queued answer.
    if (message.buttons.size() <= 1)
        return message.buttons.empty() ? MessageButton::Ok : message.buttons.front();
    if (m_answers.empty()) {
        // A question nobody scripted: answer with the default, and say so.
        m_unanswered = true;
        return message.defaultButton;
    }
    const MessageButton answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Message& message : m_messages)
        result.append(message.text);
    return result;
}

} // namespace vantrel::test
