#pragma once
// Answers the program's messages on the command line: information and
// warnings go to standard error, questions are answered by options.

#include "core/base/prompter.h"

#include <QMap>
#include <QString>
#include <QTextStream>

namespace vantrel::cli {

class CliPrompter : public Prompter {
public:
    // answers: option name (without "--") -> its value ("yes", "no", "ok", "cancel", ...)
    CliPrompter(QTextStream& err, QMap<QString, QString> answers);

    MessageButton prompt(const Message& message) override;

    // True once an error message was shown: the command then does not report success.
    bool errorShown() const { return m_errorShown; }

private:
    QTextStream& m_err;
    QMap<QString, QString> m_answers;
    bool m_errorShown = false;
};

} // namespace vantrel::cli
