// Vantrel: shipper's declarations for dangerous goods.

#include "ui/shell/gui_prompter.h"
#include "ui/main/startup.h"
#include "ui/shell/vantrel_application.h"

#include <QSettings>

int main(int argc, char** argv)
{
    vantrel::ui::VantrelApplication app(argc, argv);
    vantrel::ui::GuiPrompter prompter;
    QSettings userSettings;
    vantrel::ui::ProgramStartup startup(prompter, userSettings, {});
    return startup.run(app);
}
