/*
 * Locates the report project file and builds the print set-up around it. The engine factory
 * captures the file path and the preview handler by value, so each call to createEngine loads the
 * project anew.
 */
#include "output/report_system.h"

#include "output/painting_report_engine.h"
#include "output/report_parser.h"
#include "core/base/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantrel::output {

QString FindReportProject(const QString& fileName)
{
    // A copy beside the executable takes precedence over the installed and source-tree copies.
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo(besideProgram).isFile())
        return besideProgram;
    return findProgramFile(QStringLiteral("reports/") + fileName, QStringLiteral("data/reports/") + fileName);
}

ReportSetup MakeReportSetup(const QString& projectFile, PreviewHandler preview)
{
    ReportSetup setup;
    if (projectFile.isEmpty())
        return setup;
    setup.pictureFolder = QFileInfo(projectFile).absolutePath();
    setup.createEngine = [projectFile, preview] { return CreateReportEngine(LoadReportProject(projectFile), preview); };
    return setup;
}

} // namespace vantrel::output
