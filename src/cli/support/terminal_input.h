#pragma once
// Passwords typed on a terminal: read without showing them.

#include <QString>
#include <QTextStream>

namespace vantrel::cli {

// Reads the next line of `in` (standard input). When standard input is a
// terminal, the prompt goes to `err` first and what is typed is not shown;
// the terminal shows typing again afterwards, also when the line cannot be
// read or the program is ended by a signal (Ctrl+C, a kill) meanwhile.
// Otherwise (a pipe, a file) the line is read as it is, without a prompt.
QString readHiddenLine(QTextStream& in, QTextStream& err, const QString& prompt);

// Turns the echo of a terminal off for as long as it lives, and back to
// what it was when it ends or when one of the usual ending signals comes.
// Nothing happens when the file descriptor is not a terminal.
class HiddenTyping {
public:
    explicit HiddenTyping(int fd);
    ~HiddenTyping();
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

    // True when the echo was turned off.
    bool active() const { return m_active; }

private:
    bool m_active = false;
};

} // namespace vantrel::cli
