#include "cli/support/terminal_input.h"

#include <csignal>
#include <iterator>

#include <termios.h>
#include <unistd.h>

namespace vantrel::cli {

namespace {

// The terminal as it was, for the signal handler (one hidden line at a time).
struct termios g_saved {};
volatile sig_atomic_t g_fd = -1;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous[sizeof(kEndingSignals) / sizeof(kEndingSignals[0])] {};

// Puts the terminal back and lets the signal do what it would have done:
// the action before ours comes back, and the signal raised again arrives as
// soon as this handler returns.
void restoreAndRaise(int signal)
{
    if (g_fd >= 0)
        ::tcsetattr(g_fd, TCSANOW, &g_saved);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        if (kEndingSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    ::raise(signal);
}

} // namespace

HiddenTyping::HiddenTyping(int fd)
{
    if (g_fd >= 0 || !::isatty(fd) || ::tcgetattr(fd, &g_saved) != 0)
        return;
    g_fd = fd;
    struct sigaction action {};
    action.sa_handler = restoreAndRaise;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
        ::sigaction(kEndingSignals[i], nullptr, &g_previous[i]);
        // A signal the program ignores (nohup) does not end it: left as it is.
        if (g_previous[i].sa_handler != SIG_IGN)
            ::sigaction(kEndingSignals[i], &action, nullptr);
    }
    struct termios hidden = g_saved;
    hidden.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK);
    hidden.c_lflag |= ECHONL;   // the Enter still moves to the next line
    // What was typed before the prompt was shown is discarded.
    if (::tcsetattr(fd, TCSAFLUSH, &hidden) != 0) {
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
        g_fd = -1;
        return;
    }
    m_active = true;
}

HiddenTyping::~HiddenTyping()
{
    if (!m_active)
        return;
    ::tcsetattr(g_fd, TCSANOW, &g_saved);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    g_fd = -1;
}

QString readHiddenLine(QTextStream& in, QTextStream& err, const QString& prompt)
{
    if (!::isatty(STDIN_FILENO))
        return in.readLine();
    const HiddenTyping hidden(STDIN_FILENO);
    err << prompt;
    err.flush();
    return in.readLine();
}

} // namespace vantrel::cli
