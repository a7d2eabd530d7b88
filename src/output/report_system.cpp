#include "report_system.h"

#include "painting_report_engine.h"
#include "report_parser.h"
#include "shell/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantrel::output {

QString FindReportProject(const QString& fileName)
{
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo(besideProgram).isFile())
        return besideProgram;
    return findProgramFile(QStringLiteral("reports/") + fileName, QStringLiteral("data/reports/") + fileName);
}

ReportSetup MakeReportSetup(const QString& projectFile)
{
    ReportSetup setup;
    if (projectFile.isEmpty())
        return setup;
    setup.pictureFolder = QFileInfo(projectFile).absolutePath();
    setup.createEngine = [projectFile] { return CreateReportEngine(LoadReportProject(projectFile)); };
    return setup;
}

} // namespace vantrel::output
