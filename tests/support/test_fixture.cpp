#include "test_fixture.h"

#include "core/security/logon.h"
#include "core/security/user_accounts.h"

#include "core/data/keys.h"
#include "postgres_fixture.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>

namespace vantrel::test {

namespace {

const QString kDataFolder = QStringLiteral("data");

// The side files SQLite keeps beside a database while it is open.
const QStringList kSideFileSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

QString sideFileSuffix(const QString& fileName)
{
    for (const QString& suffix : kSideFileSuffixes)
        if (fileName.endsWith(suffix))
            return suffix;
    return {};
}

// The test program's new installation, made by a real first start the first
// time a copy is asked for, and closed before anything is copied from it.
class InstallationTemplate {
public:
    static InstallationTemplate& instance()
    {
        static InstallationTemplate shared;
        return shared;
    }

    // Fills folder with a copy of the installation and shows the prompter
    // what the first start showed.
    void copyTo(const QString& folder, Prompter& prompter)
    {
        if (!m_dir)
            build();
        copyInstallationFolder(m_dir->filePath(kDataFolder), folder);
        for (const Message& message : m_messages)
            prompter.prompt(message);
    }

private:
    void build()
    {
        auto dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid())
            throw Error(QStringLiteral("No temporary folder for the template installation."));
        const QString folder = dir->filePath(kDataFolder);
        ScriptedPrompter prompter;
        {
            auto module = makeDataModule(data::Installation(folder), prompter, false);
            module->create();
        }
        // Closing the last connection wrote the logs back; this makes sure of it.
        settleSqliteFiles(folder);
        m_messages = prompter.messages();
        m_dir = std::move(dir);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<Message> m_messages;
};

} // namespace

TestInstallation::TestInstallation() : TestInstallation(Start::Copy)
{
}

TestInstallation::TestInstallation(Start start)
{
    if (!m_dir.isValid())
        throw Error(QStringLiteral("No temporary folder for the test installation."));
    m_userSettings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("user-settings.ini")),
                                                 QSettings::IniFormat);
    if (start == Start::Copy && !everyInstallationStartsFirst())
        InstallationTemplate::instance().copyTo(m_dir.filePath(kDataFolder), m_prompter);
    reopen();
    // The tests log on as ADMIN with the delivered password: as if it had
    // been changed at the first logon. The tests of the first start keep the mark away.
    if (start == Start::Copy)
        markAdministratorPasswordChanged(customer());
}

TestInstallation::TestInstallation(const PostgresDatabase& server)
{
    if (!m_dir.isValid())
        throw Error(QStringLiteral("No temporary folder for the test installation."));
    m_userSettings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("user-settings.ini")),
                                                 QSettings::IniFormat);
    const data::Installation installation(m_dir.filePath(kDataFolder));
    installation.ensureFolder();
    const auto write = [](const QString& path, const QString& text) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Error(QStringLiteral("Unable to write %1.").arg(path));
        file.write(text.toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    write(installation.connectionFilePath(data::DatabaseRole::Customer), server.connectionFileText());
    write(installation.passwordFilePath(data::DatabaseRole::Customer), QStringLiteral("unused\n"));
    reopen();
}

void TestInstallation::reopen()
{
    m_module.reset();
    // The shipped reference data is imported only where a test asks for it (it takes a second).
    m_module = makeDataModule(data::Installation(m_dir.filePath(kDataFolder)), m_prompter, false);
    m_module->create();
}

int TestInstallation::addUser(const QString& logonID, const QString& storedPassword, int roleID)
{
    const int id = data::GetNextUserID(customer());
    customer().exec(QStringLiteral("INSERT INTO Users (ID, LogonID, LogonPassword, RoleID, FullName) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {id, logonID, storedPassword, roleID, QStringLiteral(" Test User ")});
    return id;
}

void markAdministratorPasswordChanged(data::Connection& customer)
{
    markUserPasswordChanged(customer, security::kAdministratorLogonID);
}

void markUserPasswordChanged(data::Connection& customer, const QString& logonID)
{
    const QVariant id = customer.scalar(QStringLiteral("SELECT ID FROM Users WHERE LogonID = ?"),
                                        {logonID.trimmed().toUpper()});
    if (id.isValid())
        security::setPasswordChangeRequired(customer, id.toInt(), false);
}

bool everyInstallationStartsFirst()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("VANTREL_TEST_FIRST_START"))
           == QLatin1String("1");
}

void settleSqliteFiles(const QString& folder)
{
    static int counter = 0;
    const QDir dir(folder);
    QStringList databases;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QString suffix = sideFileSuffix(name);
        const QString database = name.left(name.size() - suffix.size());
        if (!suffix.isEmpty() && dir.exists(database) && !databases.contains(database))
            databases.append(database);
    }
    for (const QString& database : databases) {
        // The last connection to close writes the log into the file and removes it.
        data::Connection connection(QStringLiteral("settle_%1").arg(++counter),
                                    data::ConnectionSettings{data::Dialect::SQLite, dir.filePath(database)});
        connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (!sideFileSuffix(name).isEmpty())
            throw Error(QStringLiteral("%1 is still open: %2 stays beside it.")
                            .arg(dir.filePath(name.left(name.size() - sideFileSuffix(name).size())), name));
}

void copyInstallationFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists())
        throw Error(QStringLiteral("There is no installation folder %1 to copy.").arg(from));
    if (!QDir().mkpath(to))
        throw Error(QStringLiteral("Unable to create %1.").arg(to));
    const QDir target(to);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString copy = target.filePath(entry.fileName());
        if (entry.isDir()) {
            copyInstallationFolder(entry.filePath(), copy);
            continue;
        }
        // A database with a log beside it is open somewhere: its file alone is not the database.
        if (!sideFileSuffix(entry.fileName()).isEmpty())
            throw Error(QStringLiteral("%1 belongs to a database that is still open; it is not copied.")
                            .arg(entry.filePath()));
        if (!QFile::copy(entry.filePath(), copy))
            throw Error(QStringLiteral("Unable to copy %1 to %2.").arg(entry.filePath(), copy));
        QFile::setPermissions(copy, entry.permissions());
    }
}

void writeTestFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QVERIFY2(file.write(content) == content.size(), qPrintable(path));
}

} // namespace vantrel::test
