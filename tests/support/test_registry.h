#pragma once
// Several QtTest classes in one test program: each file registers its class
// with VANTREL_TEST(Class) and the program's shared main runs them all.

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace vantrel::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

std::vector<TestFactory>& registeredTests();

struct TestRegistration {
    explicit TestRegistration(TestFactory factory) { registeredTests().push_back(std::move(factory)); }
};

// Runs every registered class; returns the number of failed classes.
int runRegisteredTests(int argc, char** argv, bool gui);

} // namespace vantrel::test

#define VANTREL_TEST(Class)                                                                        \
    static const ::vantrel::test::TestRegistration vantrel_test_registration_##Class(              \
        [] { return std::unique_ptr<QObject>(new Class); });
