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

// Puts the terminal back and lets the signal do what it would have done
// (SA_RESETHAND restored the default action; the raised signal arrives as
// soon as the handler returns).
void restoreAndRaise(int signal)
{
    if (g_fd >= 0)
        ::tcsetattr(g_fd, TCSANOW, &g_saved);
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
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &action, &g_previous[i]);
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
