#include "ui/shell/vantrel_application.h"
#include "test_registry.h"

int main(int argc, char** argv)
{
    // The private CUPS server of the test run (tools/test-cups.sh), for the
    // windows that list or print to its queues.
    if (qEnvironmentVariableIsSet("VANTREL_TEST_CUPS_SERVER"))
        qputenv("CUPS_SERVER", qgetenv("VANTREL_TEST_CUPS_SERVER"));
    vantrel::ui::VantrelApplication app(argc, argv);
    return vantrel::test::runRegisteredTests(argc, argv, true);
}
