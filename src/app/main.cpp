// Vantrel: shipper's declarations for dangerous goods.

#include "ui/shell/gui_prompter.h"
#include "ui/main/startup.h"
#include "ui/shell/vantrel_application.h"

#include <QCommandLineParser>
#include <QIcon>
#include <QSettings>

int main(int argc, char** argv)
{
    vantrel::ui::VantrelApplication app(argc, argv);
    // The desktop entry and the icon installed with the program (share/applications, share/icons).
    QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vantrel")));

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
    options.dataFolder = parser.value(data);
    vantrel::ui::ProgramStartup startup(prompter, userSettings, options);
    return startup.run(app);
}
