#pragma once
// Runs the real vantrel-cli program and collects what it printed.

#include "test_fixture.h"
#include "test_paths.h"

#include "core/base/errors.h"
#include "core/data/connection.h"

#include <QByteArray>
#include <QDebug>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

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
    process.start(cliProgram(), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Makes folder an installation as "vantrel-cli init --data folder" makes it.
// The real init runs once per test program, in a folder kept until the program
// ends; every folder after it is a copy of that one's files. The tests of init
// itself run the command. The result is init's when it failed, else code 0.
// With VANTREL_TEST_FIRST_START=1 every folder gets a real init.
// The ADMIN account of the installation has its delivered password but need
// not change it (as if it had been changed once): the tests log on with it.
inline void markPasswordChanged(const QString& folder)
{
    data::Connection db(QStringLiteral("cli-test-mark"),
                              data::ConnectionSettings{data::Dialect::SQLite,
                                                       folder + QStringLiteral("/VantrelCustomer.sqlite")});
    markAdministratorPasswordChanged(db);
}

// A user that "user add" made logs on with the password given there and goes
// on, as if the user had replaced it at the first logon ("user passwd").
inline void markUserPasswordChanged(const QString& folder, const QString& logonID)
{
    data::Connection db(QStringLiteral("cli-test-mark-user"),
                        data::ConnectionSettings{data::Dialect::SQLite, folder + QStringLiteral("/VantrelCustomer.sqlite")});
    markUserPasswordChanged(db, logonID);
}

inline CliResult initInstallation(const QString& folder)
{
    if (everyInstallationStartsFirst()) {
        const CliResult init = runCli({QStringLiteral("init"), QStringLiteral("--data"), folder});
        if (init.code == 0)
            markPasswordChanged(folder);
        return init;
    }
    static std::unique_ptr<QTemporaryDir> initialised;
    try {
        if (!initialised) {
            auto dir = std::make_unique<QTemporaryDir>();
            if (!dir->isValid())
                return {-1, {}, QStringLiteral("no temporary folder for the initialised installation")};
            const CliResult init = runCli({QStringLiteral("init"), QStringLiteral("--data"), dir->path()});
            if (init.code != 0)
                return init;
            markPasswordChanged(dir->path());
            // The program has ended; a log it may have left goes into its database first.
            settleSqliteFiles(dir->path());
            initialised = std::move(dir);
        }
        copyInstallationFolder(initialised->path(), folder);
    } catch (const Error& error) {
        return {-1, {}, error.message()};
    }
    return {0, {}, {}};
}

// The text of a PDF as pdftotext lays it out, on one line with single blanks.
inline QString pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QStringLiteral("pdftotext (poppler-utils) is not installed");
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

// Runs one statement on the customer database of the installation in
// dataFolder, as a test sets up what the commands cannot (the program is
// not running then).
inline void execOnCustomer(const QString& dataFolder, const QString& sql, const QVariantList& values = {})
{
    const data::Connection db(QStringLiteral("cli-test-customer"),
                              data::ConnectionSettings{data::Dialect::SQLite,
                                                       dataFolder + QStringLiteral("/VantrelCustomer.sqlite")});
    db.exec(sql, values);
}

// A test installation in a folder of its own and the ADMIN logon on it (the
// password the tests give it): a test runs commands as the administrator
// and, through run(), takes what a command printed, warning about a refusal.
class AdminInstallation {
public:
    bool init() { return m_dir.isValid() && initInstallation(m_dir.path()).code == 0; }
    QString path() const { return m_dir.path(); }

    CliResult admin(const QStringList& arguments) const
    {
        return runCli(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--user"), QStringLiteral("ADMIN")}
                          + arguments,
                      QStringLiteral("shipment"));
    }

    QString run(const QStringList& arguments) const
    {
        const CliResult result = admin(arguments);
        if (result.code != 0)
            qWarning() << arguments << result.err;
        return result.out.trimmed();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace vantrel::test
