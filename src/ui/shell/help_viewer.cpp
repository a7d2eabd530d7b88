#include "shell/help_viewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vantrel::ui {

QString helpFolder()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString installed = program.absoluteFilePath(QStringLiteral("../share/vantrel/help"));
    if (QFileInfo::exists(installed + QStringLiteral("/index.html")))
        return QDir::cleanPath(installed);
    // A build folder: data/help of the source tree a few levels up.
    QDir up = program;
    for (int level = 0; level < 6; ++level) {
        const QString candidate = up.absoluteFilePath(QStringLiteral("data/help"));
        if (QFileInfo::exists(candidate + QStringLiteral("/index.html")))
            return QDir::cleanPath(candidate);
        if (!up.cdUp())
            break;
    }
    return {};
}

bool openHelpPage(const QString& page)
{
    const QString folder = helpFolder();
    if (folder.isEmpty())
        return false;
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    QUrl url = QUrl::fromLocalFile(QDir(folder).absoluteFilePath(file));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return QDesktopServices::openUrl(url);
}

} // namespace vantrel::ui
