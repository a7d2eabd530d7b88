/*
 * Runs the main window's backup export and import of the customer data. Each dialog command opens
 * a file dialog at the remembered path. exportTo and importFrom then store the chosen path in the
 * user's settings, open a delayed progress dialog and hand the copy to the data layer with a
 * callback that drives that dialog. An Error thrown anywhere in these steps is shown through the
 * prompter after a fixed failure text; success shows a done message. Import asks a yes/no question
 * before any file dialog appears.
 */
#include "ui/shell/backup_commands.h"

#include "core/data/customer_backup.h"
#include "core/data/documents_folder.h"
#include "core/data/main_dm.h"
#include "core/data/settings.h"
#include "core/security/dg_user.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>

#include <memory>

namespace vantrel::ui {

namespace {

// Key under which each user's last backup path is stored; renaming it makes every stored path
// unreachable.
const QString kPathSetting = QStringLiteral("Path to MDB Backup File");

// A progress bar for long copies; it appears only when a copy takes a while.
std::unique_ptr<QProgressDialog> progressDialog(QWidget* parent, const QString& label)
{
    // The range 0..100 matches the percentages reportTo sets, and the null cancel text means no
    // cancel button is shown.
    auto dialog = std::make_unique<QProgressDialog>(label, QString(), 0, 100, parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    // Closes the dialog once the value reaches the maximum of 100.
    dialog->setAutoClose(true);
    return dialog;
}

data::BackupProgress reportTo(QProgressDialog* dialog)
{
    return [dialog](qint64 done, qint64 total) {
        // Scales progress to percent, e.g. done 250 of total 1000 gives 25; a total of 0 gives
        // 100, which also closes the dialog.
        dialog->setValue(total > 0 ? int(done * 100 / total) : 100);
        // Lets the dialog paint during the synchronous copy while keeping user input out, so no
        // other command starts mid-copy.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

} // namespace

BackupCommands::BackupCommands(QWidget* parent, data::DataModule& dataModule, Prompter& prompter,
                               const security::LogonUser& user)
    : m_parent(parent), m_dataModule(dataModule), m_prompter(prompter), m_user(user)
{
}

QString BackupCommands::lastPath() const
{
    // Settings are bound to the customer database and the user's ID, so each user has a separate
    // remembered path.
    const data::Settings settings(m_dataModule.CustDB(), m_user.ID);
    return settings.GetUserString(kPathSetting, QDir(data::DocumentsFolder()).filePath(QStringLiteral("My DG Data.sqlite")));
}

void BackupCommands::exportWithDialog()
{
    try {
        // Runs before the file dialog so that a failure ends the command without asking for a
        // file.
        data::backupTemplateTables();
    } catch (const Error& error) {
        m_prompter.ShowInfo(error.message());
        return;
    }
    QFileDialog dialog(m_parent, QStringLiteral("Save Export File to..."), lastPath(),
                       QStringLiteral("Backup files (*.sqlite);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sqlite"));
    // Prefills the name field with the last file, not only its folder.
    dialog.selectFile(lastPath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    exportTo(dialog.selectedFiles().first());
}

void BackupCommands::importWithDialog()
{
    if (!m_prompter.AskYesNo(data::kImportQuestion, data::kImportQuestionCaption, false))
        return;
    const QString path = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Select Import File"), lastPath(),
                                                      QStringLiteral("Backup files (*.sqlite);;All files (*)"));
    if (path.isEmpty())
        return;
    importFrom(path);
}

bool BackupCommands::exportTo(const QString& path)
{
    try {
        // The path is stored before the copy, so it is remembered even when the export then fails.
        data::Settings(m_dataModule.CustDB(), m_user.ID).SetUserString(kPathSetting, path);
        auto progress = progressDialog(m_parent, QStringLiteral("Exporting the customer data..."));
        data::exportCustomerData(m_dataModule.CustDB(), path, data::backupTemplateTables(), reportTo(progress.get()));
    } catch (const Error& error) {
        m_prompter.ShowInfo(data::kExportFailed + QLatin1Char('\n') + error.message());
        return false;
    }
    m_prompter.ShowInfo(data::kExportDone);
    return true;
}

bool BackupCommands::importFrom(const QString& path)
{
    try {
        data::Settings(m_dataModule.CustDB(), m_user.ID).SetUserString(kPathSetting, path);
        auto progress = progressDialog(m_parent, QStringLiteral("Importing the customer data..."));
        data::importCustomerData(m_dataModule.CustDB(), path, data::backupTemplateTables(), reportTo(progress.get()));
    } catch (const Error& error) {
        m_prompter.ShowInfo(data::kImportFailed + QLatin1Char('\n') + error.message());
        return false;
    }
    m_prompter.ShowInfo(data::kImportDone);
    return true;
}

} // namespace vantrel::ui
