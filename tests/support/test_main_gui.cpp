#include "ui/shell/vantrel_application.h"
#include "test_registry.h"

int main(int argc, char** argv)
{
    vantrel::ui::VantrelApplication app(argc, argv);
    return vantrel::test::runRegisteredTests(argc, argv, true);
}
