/*
 * Runs the registered tests under a plain QCoreApplication, without GUI.
 */
#include "test_registry.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return vantrel::test::runRegisteredTests(argc, argv, false);
}
