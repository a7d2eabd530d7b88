#pragma once
// What every fuzz target shares: the application object Qt wants once per
// process, and the input as the text a reader would get from a file.

#include "core/base/errors.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace vantrel::fuzz {

// The process's application object, made on the first call.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "vantrel-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)application;
}

// The input read as a UTF-8 file is read (invalid bytes become U+FFFD).
inline QString inputText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A broken promise of the reader: reported like a sanitizer finding.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

#define VANTREL_FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) \
            ::vantrel::fuzz::fail(#condition); \
    } while (false)

} // namespace vantrel::fuzz
