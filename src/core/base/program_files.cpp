#include "core/base/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantrel {

QString findProgramFile(const QString& installed, const QString& inTree)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (programFolder.isEmpty())
        return {};
    const QString besideProgram = QDir(programFolder).filePath(QStringLiteral("../share/vantrel/") + installed);
    if (QFileInfo::exists(besideProgram))
        return QDir::cleanPath(besideProgram);
    QDir dir(programFolder);
    for (int level = 0; level < 6; ++level) {
        const QString candidate = dir.filePath(inTree);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
        if (!dir.cdUp())
            break;
    }
    return {};
}

} // namespace vantrel
