#include "test_fixture.h"

#include "data/keys.h"
#include "shell/app_services.h"
#include "shell/errors.h"

namespace vantrel::test {

TestInstallation::TestInstallation()
{
    if (!m_dir.isValid())
        throw Error(QStringLiteral("No temporary folder for the test installation."));
    m_userSettings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("user-settings.ini")),
                                                 QSettings::IniFormat);
    reopen();
}

void TestInstallation::reopen()
{
    m_module.reset();
    m_module = makeDataModule(data::Installation(m_dir.filePath(QStringLiteral("data"))), m_prompter);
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
