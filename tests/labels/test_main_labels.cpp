// The label tests paint: a GUI application (offscreen), without the windows.
#include "test_registry.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The private CUPS server of the test run (tools/test-cups.sh), for this
    // program and the command-line runs it starts.
    if (qEnvironmentVariableIsSet("VANTREL_TEST_CUPS_SERVER"))
        qputenv("CUPS_SERVER", qgetenv("VANTREL_TEST_CUPS_SERVER"));
    QGuiApplication app(argc, argv);
    return vantrel::test::runRegisteredTests(argc, argv, true);
}
