/*
 * Builds paths from the folder and program compiled in as VANTREL_SOURCE_DIR and VANTREL_CLI_PATH;
 * testsPath adds "tests/".
 */
#include "test_paths.h"

#include <QDir>

namespace vantrel::test {

QString sourcePath(const QString& relative)
{
    return QDir(QStringLiteral(VANTREL_SOURCE_DIR)).filePath(relative);
}

QString testsPath(const QString& relative)
{
    return sourcePath(QStringLiteral("tests/") + relative);
}

QString cliProgram()
{
    return QStringLiteral(VANTREL_CLI_PATH);
}

} // namespace vantrel::test
