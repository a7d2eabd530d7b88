#pragma once
// "Export..." and "Import..." of the main window: the customer data to and
// from a backup file, with a progress bar, the program's questions and its
// messages.

#include <QString>

class QWidget;

namespace vantrel {
class Prompter;
namespace data {
class DataModule;
}
namespace security {
struct LogonUser;
}
} // namespace vantrel

namespace vantrel::ui {

class BackupCommands {
public:
    BackupCommands(QWidget* parent, data::DataModule& dataModule, Prompter& prompter, const security::LogonUser& user);

    // The whole commands, with their file dialogs.
    void exportWithDialog();
    void importWithDialog();

    // After the file dialog: export to, or import from, the file. Remembers the
    // path, shows progress and the outcome; returns true on success.
    bool exportTo(const QString& path);
    bool importFrom(const QString& path);

    // The file the dialogs start from: the last one used, or "My DG Data.sqlite"
    // in the user's documents folder.
    QString lastPath() const;

private:
    QWidget* m_parent;
    data::DataModule& m_dataModule;
    Prompter& m_prompter;
    const security::LogonUser& m_user;
};

} // namespace vantrel::ui
