#include "test_registry.h"

#include <QStandardPaths>
#include <QTest>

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
    int failed = 0;
    for (const TestFactory& factory : registeredTests()) {
        std::unique_ptr<QObject> test = factory();
        if (QTest::qExec(test.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}

} // namespace vantrel::test
