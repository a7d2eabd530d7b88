#pragma once
// Runs a program as a child and measures it as a user of a terminal would
// feel it: when the first byte of its output arrives, when it ends, how much
// it wrote and the most memory it held while writing.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vantrel::bench {

// The peak resident size of a running process (VmHWM), or 0. The kernel's
// figure at the process's end would not do: a child started by a large
// parent carries the parent's peak across its exec.
inline long peakResidentKilobytes(pid_t process)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(process));
    std::FILE* status = std::fopen(path, "r");
    if (!status)
        return 0;
    long kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    return kilobytes;
}

struct ProcessRun {
    int exitCode = -1;
    double firstByteMs = 0;
    double totalMs = 0;
    long long bytes = 0;
    long peakKilobytes = 0;    // the peak seen while the output came (not measured with `forward`)
};

// The child gets the environment and the variables given; its standard
// output is read and thrown away (or left on ours with `forward`).
inline ProcessRun runAndDrain(const QString& program, const QStringList& arguments,
                              const std::vector<std::pair<const char*, const char*>>& variables, bool forward = false)
{
    ProcessRun run;
    std::vector<QByteArray> argumentBytes{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        argumentBytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : argumentBytes)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> environmentBytes;
    for (char** e = environ; *e; ++e)
        environmentBytes.emplace_back(*e);
    for (const auto& [name, value] : variables)
        environmentBytes.push_back(QByteArray(name) + '=' + value);
    std::vector<char*> envp;
    for (QByteArray& bytes : environmentBytes)
        envp.push_back(bytes.data());
    envp.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!forward) {
        if (pipe(pipeEnds) != 0)
            return run;
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (!forward) {
        close(pipeEnds[1]);
        if (spawned == 0) {
            char buffer[65536];
            for (;;) {
                const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
                if (got <= 0)
                    break;
                if (run.bytes == 0)
                    run.firstByteMs = since();
                run.bytes += got;
                run.peakKilobytes = std::max(run.peakKilobytes, peakResidentKilobytes(child));
            }
        }
        close(pipeEnds[0]);
    }
    if (spawned != 0)
        return run;
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
        run.totalMs = since();
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

} // namespace vantrel::bench
