#include "test_registry.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <exception>

namespace vantrel::test {

std::vector<TestFactory>& registeredTests()
{
    static std::vector<TestFactory> tests;
    return tests;
}

int runRegisteredTests(int argc, char** argv, bool)
{
    // Keeps QSettings and the user's folders out of the real home folder.
    QStandardPaths::setTestModeEnabled(true);
    // VANTREL_TEST_CLASS=Name runs only the classes of that name (comma-separated).
    const QStringList only = QProcessEnvironment::systemEnvironment()
                                 .value(QStringLiteral("VANTREL_TEST_CLASS"))
                                 .split(QLatin1Char(','), Qt::SkipEmptyParts);
    int failed = 0;
    for (const TestFactory& factory : registeredTests()) {
        std::unique_ptr<QObject> test = factory();
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(test->metaObject()->className())))
            continue;
        // QtTest reports an exception that escapes a test function and then
        // throws it on; caught here, it fails its class instead of ending the
        // program in a fatal-signal handler that never returns.
        try {
            if (QTest::qExec(test.get(), argc, argv) != 0)
                ++failed;
        } catch (const std::exception& e) {
            qCritical("%s: unhandled exception: %s", test->metaObject()->className(), e.what());
            ++failed;
        } catch (...) {
            qCritical("%s: unhandled exception", test->metaObject()->className());
            ++failed;
        }
    }
    return failed;
}

} // namespace vantrel::test
