#include "test_fixture.h"

#include "core/data/keys.h"
#include "postgres_fixture.h"
#include "core/shell/app_services.h"
#include "core/base/errors.h"

#include <QFile>

namespace vantrel::test {

TestInstallation::TestInstallation()
{
    if (!m_dir.isValid())
        throw Error(QStringLiteral("No temporary folder for the test installation."));
    m_userSettings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("user-settings.ini")),
                                                 QSettings::IniFormat);
    reopen();
}

TestInstallation::TestInstallation(const PostgresDatabase& server)
{
    if (!m_dir.isValid())
        throw Error(QStringLiteral("No temporary folder for the test installation."));
    m_userSettings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("user-settings.ini")),
                                                 QSettings::IniFormat);
    const data::Installation installation(m_dir.filePath(QStringLiteral("data")));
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
    m_module = makeDataModule(data::Installation(m_dir.filePath(QStringLiteral("data"))), m_prompter, false);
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

} // namespace vantrel::test
