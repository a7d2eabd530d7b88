/*
 * Builds the main window around an MDI area whose title joins the application title and the user's
 * logon ID, and turns an error that no window handled into a yes/no question through the Prompter.
 */
#include "shell/main_form.h"

#include "shell/app_info.h"
#include "shell/prompter.h"

#include <QMdiArea>
#include <QStatusBar>

namespace vantrel::ui {

bool askToCloseAfterError(Prompter& prompter, const QString& message)
{
    // The question repeats the error message below its first line, under the caption "<application
    // title> Exception"; the answer is returned as is.
    const bool yes = prompter.AskYesNo(
        QStringLiteral("The following error has occurred.  Would you like to close the Vantrel?\n") + message,
        kApplicationTitle + QStringLiteral(" Exception"), false);
    return yes;
}

TMainForm::TMainForm(data::TMainDM& dataModule, Prompter& prompter, const security::TDGUser& user,
                     QWidget* parent)
    : QMainWindow(parent), m_dataModule(dataModule), m_prompter(prompter), m_user(user)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kApplicationTitle + QStringLiteral(" - ") + user.LogonID);
    m_mdiArea = new QMdiArea(this);
    // Scroll bars appear only when child windows reach past the visible area.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    // The status bar is given an object name so it can be found by name.
    statusBar()->setObjectName(QStringLiteral("StatusLine"));
    resize(1024, 720);
}

bool TMainForm::handleUnhandledError(const QString& message)
{
    // A true answer means the program is to end.
    return askToCloseAfterError(m_prompter, message);
}

} // namespace vantrel::ui
