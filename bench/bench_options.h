#pragma once
// The benchmarks' own options, taken out of the arguments before the rest
// (Google Benchmark's, Qt's) read them.

#include <QString>

#include <cstring>

namespace vantrel::bench {

// Takes "--NAME VALUE" out of the arguments and gives VALUE, or an empty
// text when the option is not there.
inline QString takeOption(int& argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) != 0)
            continue;
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        for (int j = i; j + 2 <= argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        return value;
    }
    return {};
}

} // namespace vantrel::bench
