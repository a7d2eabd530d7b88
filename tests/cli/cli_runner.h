#pragma once
// Runs the real vantrel-cli program and collects what it printed.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vantrel::test {

struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

// password: put into VANTREL_PASSWORD unless it is null; input: written to standard input.
inline CliResult runCli(const QStringList& arguments, const QString& password = {}, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VANTREL_PASSWORD"));
    if (!password.isNull())
        environment.insert(QStringLiteral("VANTREL_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VANTREL_CLI_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace vantrel::test
