#pragma once
// The frame of the program: every working window is a child of its MDI area.

#include "security/dg_user.h"

#include <QMainWindow>

class QMdiArea;

namespace vantrel {
class Prompter;
namespace data {
class TMainDM;
}
} // namespace vantrel

namespace vantrel::ui {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(data::TMainDM& dataModule, Prompter& prompter, const security::TDGUser& user,
              QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdiArea; }
    data::TMainDM& dataModule() { return m_dataModule; }
    Prompter& prompter() { return m_prompter; }
    const security::TDGUser& currentUser() const { return m_user; }

    // An error that no window handled. Returns true when the program is to end.
    bool handleUnhandledError(const QString& message);

private:
    data::TMainDM& m_dataModule;
    Prompter& m_prompter;
    security::TDGUser m_user;
    QMdiArea* m_mdiArea;
};

// The question asked about an error that no window handled; true unless the
// user answers No (No is the default button).
bool askToCloseAfterError(Prompter& prompter, const QString& message);

} // namespace vantrel::ui
