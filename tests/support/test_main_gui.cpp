#include "test_registry.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vantrel::test::runRegisteredTests(argc, argv, true);
}
