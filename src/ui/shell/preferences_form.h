#pragma once
// The Preferences dialog: the installation's defaults and two options of the user.

#include "core/shell/preferences.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vantrel {
class Prompter;
namespace data {
class Settings;
struct CachedSettings;
}
} // namespace vantrel

namespace vantrel::ui {

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(const data::Settings& settings, data::CachedSettings& cached, Prompter& prompter,
                     QWidget* parent = nullptr);

    // The first page, or the page of a mode's emergency contact text.
    void selectFirstPage();
    void selectEmergencyInfo(TransportMode mode);
    // OK: checks, stores and closes; a message keeps the dialog open.
    void acceptPreferences();

    // A page of "General" that another part of the program adds (the label
    // printer's). On OK, after the dialog's own checks, every added page's
    // check runs (a message keeps the dialog open), then its store with the
    // dialog's values.
    struct AddedPage {
        std::function<std::optional<QString>()> check;
        std::function<void()> store;
    };
    void addGeneralPage(QWidget* page, const QString& title, AddedPage hooks);
    // Shows a page of "General" by its widget.
    void selectGeneralPage(QWidget* page);

    PreferencesValues values() const;
    QTabWidget* PrefTab() const { return m_tabs; }
    QPushButton* OKButton() const { return m_ok; }
    QLineEdit* edit(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    QPlainTextEdit* text(const QString& name) const;

private:
    QWidget* buildGeneral();
    QWidget* buildAirPage(const TransportModeFacts& mode);
    QWidget* buildModePage(const TransportModeFacts& mode);
    void showValues(const PreferencesValues& v);

    const data::Settings& m_settings;
    data::CachedSettings& m_cached;
    Prompter& m_prompter;
    QTabWidget* m_tabs;
    QTabWidget* m_generalTabs = nullptr;
    QSpinBox* m_entities = nullptr;
    QSpinBox* m_passwordLength = nullptr;
    QPushButton* m_ok;
    QString m_storedRounding;
    std::vector<AddedPage> m_addedPages;
};

} // namespace vantrel::ui
