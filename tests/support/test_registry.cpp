#include "test_registry.h"

#include <QProcessEnvironment>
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
    // VANTREL_TEST_CLASS=Name runs only the classes of that name (comma-separated).
    const QStringList only = QProcessEnvironment::systemEnvironment()
                                 .value(QStringLiteral("VANTREL_TEST_CLASS"))
                                 .split(QLatin1Char(','), Qt::SkipEmptyParts);
    int failed = 0;
    for (const TestFactory& factory : registeredTests()) {
        std::unique_ptr<QObject> test = factory();
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(test->metaObject()->className())))
            continue;
        if (QTest::qExec(test.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}

} // namespace vantrel::test
