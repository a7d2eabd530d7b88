#include "core/printing/print_run.h"

#include "core/base/prompter.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel::printing {

QString PictureFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (folder.isEmpty())
        return {};
    const QString named = dir.filePath(fileName);
    if (QFileInfo(named).isFile())
        return named;
    const QString png = dir.filePath(QFileInfo(fileName).completeBaseName() + QStringLiteral(".png"));
    if (QFileInfo(png).isFile())
        return png;
    return {};
}

void ShowPicture(ReportEngine& engine, const QString& element, const QString& file)
{
    engine.SetElementVisible(element, !file.isEmpty() && engine.LoadPicture(element, file));
}

void ReportFailure(Prompter& prompter, PrintResult& result, const QString& what, const QString& reason)
{
    const QString text = QStringLiteral("Unable to output the %1 for the following reason:\r\n").arg(what) + reason;
    result.errors << text;
    Message message{MessageKind::Error, text, kReportOutputAborted};
    prompter.prompt(message);
}

} // namespace vantrel::printing
