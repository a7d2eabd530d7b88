/*
 * Finds a data file of the program. The installed share folder beside the executable is tried
 * first. Only when the executable lies inside the build folder does the search go on, to the build
 * tree and then the source tree. The build and source folders come from compile-time macros that
 * default to empty, and an empty build folder ends the search after the share folder.
 */
#include "core/base/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef VANTREL_BUILD_FOLDER
#define VANTREL_BUILD_FOLDER ""
#endif
#ifndef VANTREL_SOURCE_FOLDER
#define VANTREL_SOURCE_FOLDER ""
#endif

namespace vantrel {

namespace {

// True when path is folder or lies inside it (both absolute and clean).
bool isInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    // The trailing slash keeps "/a/build2" from counting as inside "/a/build".
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

QString existing(const QString& path)
{
    // A cleaned path when the file exists, else empty; callers test for empty.
    return QFileInfo::exists(path) ? QDir::cleanPath(path) : QString();
}

} // namespace

ProgramFolders runningProgramFolders()
{
    return {QCoreApplication::applicationDirPath(), QString::fromUtf8(VANTREL_BUILD_FOLDER),
            QString::fromUtf8(VANTREL_SOURCE_FOLDER)};
}

QString findProgramFileIn(const ProgramFolders& folders, const QString& installed, const QString& inTree)
{
    if (folders.program.isEmpty())
        return {};
    // canonicalFilePath resolves links and is empty for a folder that does not exist, which ends
    // the search.
    const QString programFolder = QFileInfo(folders.program).canonicalFilePath();
    if (programFolder.isEmpty())
        return {};
    // The installed location is <program folder>/../share/vantrel/<installed>, and it wins over
    // any tree.
    if (QString found = existing(QDir(programFolder).filePath(QStringLiteral("../share/vantrel/") + installed));
        !found.isEmpty())
        return found;
    const QString buildFolder = folders.build.isEmpty() ? QString() : QFileInfo(folders.build).canonicalFilePath();
    // A program outside the build folder never looks in the build or source tree.
    if (!isInside(programFolder, buildFolder))
        return {};
    // The build tree is tried before the source tree; the source folder is used as given, without
    // being made canonical.
    for (const QString& root : {buildFolder, folders.source}) {
        if (root.isEmpty())
            continue;
        if (QString found = existing(QDir(root).filePath(inTree)); !found.isEmpty())
            return found;
    }
    return {};
}

QString findProgramFile(const QString& installed, const QString& inTree)
{
    return findProgramFileIn(runningProgramFolders(), installed, inTree);
}

} // namespace vantrel

#undef VANTREL_BUILD_FOLDER
#undef VANTREL_SOURCE_FOLDER
