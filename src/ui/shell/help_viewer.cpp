#include "ui/shell/help_viewer.h"

#include "core/base/program_files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vantrel::ui {

QString helpFolder()
{
    const QString index = findProgramFile(QStringLiteral("help/index.html"), QStringLiteral("data/help/index.html"));
    return index.isEmpty() ? QString() : QFileInfo(index).absolutePath();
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
