// Vantrel: shipper's declarations for dangerous goods.

#include "ui/shell/gui_prompter.h"
#include "ui/main/startup.h"
#include "ui/shell/vantrel_application.h"

#include <QCommandLineParser>
#include <QSettings>

int main(int argc, char** argv)
{
    // The application object comes first, because parser.process(app) reads the arguments from it.
    vantrel::ui::VantrelApplication app(argc, argv);
    // The desktop entry installed with the program (share/applications); the
    // application object gives every window the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));

    // On --help, --version or an unknown option, process() prints and ends the program itself.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shipper's declarations for dangerous goods."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("The installation folder (default: the configured one, "
                                                 "else ~/.local/share/vantrel)."),
                                  QStringLiteral("DIR"));
    parser.addOption(data);
    parser.process(app);

    vantrel::ui::GuiPrompter prompter;
    QSettings userSettings;
    vantrel::ui::StartupOptions options;
    // When --data is absent, value() returns an empty string, and the help text then points to the
    // configured folder.
    options.dataFolder = parser.value(data);
    // The prompter and userSettings are declared before startup, so they are destroyed after it.
    vantrel::ui::ProgramStartup startup(prompter, userSettings, options);
    return startup.run(app);
}
