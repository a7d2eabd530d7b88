/*
 * Answers the program's messages without windows. A message with only an OK button, or none, is
 * printed to standard error after a prefix for its kind. A question with choices is answered from
 * the command's option that the message names. Without that option, or with a word not among its
 * buttons, a UsageError lists the option and the allowed words.
 */
#include "cli/support/cli_prompter.h"

#include "core/base/errors.h"

#include <algorithm>

namespace vantrel::cli {

namespace {

QString buttonWord(MessageButton button)
{
    // Each button maps to the lower-case word used both in the error text and to match answers.
    // None gives an empty string.
    switch (button) {
    case MessageButton::Ok: return QStringLiteral("ok");
    case MessageButton::Cancel: return QStringLiteral("cancel");
    case MessageButton::Abort: return QStringLiteral("abort");
    case MessageButton::Retry: return QStringLiteral("retry");
    case MessageButton::Ignore: return QStringLiteral("ignore");
    case MessageButton::Yes: return QStringLiteral("yes");
    case MessageButton::No: return QStringLiteral("no");
    case MessageButton::None: break;
    }
    return {};
}

} // namespace

CliPrompter::CliPrompter(QTextStream& err, QMap<QString, QString> answers)
    : m_err(err), m_answers(std::move(answers))
{
}

MessageButton CliPrompter::prompt(const Message& message)
{
    const bool onlyOk = message.buttons.size() == 1 && message.buttons.front() == MessageButton::Ok;
    if (onlyOk || message.buttons.empty()) {
        switch (message.kind) {
        case MessageKind::Information: m_err << "info: "; break;
        case MessageKind::Warning: m_err << "warning: "; break;
        // A question offering no real choice is printed as an error and marks that an error was
        // shown.
        case MessageKind::Question:
        case MessageKind::Error:
            m_err << "error: ";
            m_errorShown = true;
            break;
        }
        m_err << message.text << '\n';
        m_err.flush();
        return MessageButton::Ok;
    }

    QStringList words;
    for (MessageButton button : message.buttons)
        words.append(buttonWord(button));
    if (message.option.isEmpty() || !m_answers.contains(message.option)) {
        const QString option = message.option.isEmpty() ? QStringLiteral("(none)")
                                                        : QStringLiteral("--") + message.option;
        throw UsageError(message.text + QStringLiteral("\nThis question is answered by the option %1 %2.")
                                            .arg(option, words.join(QLatin1Char('|'))));
    }
    // The answer is trimmed and lower-cased, so " Yes " matches the yes button, provided the
    // message offers one.
    const QString answer = m_answers.value(message.option).trimmed().toLower();
    const auto it = std::find_if(message.buttons.begin(), message.buttons.end(),
                                 [&](MessageButton b) { return buttonWord(b) == answer; });
    if (it == message.buttons.end())
        throw UsageError(QStringLiteral("--%1 takes one of: %2.").arg(message.option, words.join(QLatin1Char('|'))));
    return *it;
}

} // namespace vantrel::cli
