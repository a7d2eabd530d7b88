#pragma once
// The "Label Printer" page of Preferences: the label printer chosen among the
// CUPS print queues of this computer's print server, or PNG files written into
// a folder; "Test Print" prints one test label to the choice shown (stored or
// not) and says where it went. OK stores the choice as the installation's
// setting "Label Printer".

#include "core/labels/label_destination.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {
class Prompter;
namespace data {
class Settings;
}
} // namespace vantrel

namespace vantrel::ui {

class PreferencesDialog;

class LabelPrinterPage : public QWidget {
    Q_OBJECT
public:
    LabelPrinterPage(const data::Settings& settings, Prompter& prompter, QWidget* parent = nullptr);

    QComboBox* printerBox() const { return m_printer; }
    QLineEdit* folderEdit() const { return m_folder; }
    QPushButton* testPrintButton() const { return m_test; }
    // What the last test print said.
    QString outcome() const;

    // The choice shown.
    labels::LabelDestination chosen() const;
    // The reason the choice cannot be stored (PNG files without a folder), or nothing.
    std::optional<QString> check() const;
    void store() const;
    // "Test Print": one test label to the choice shown; true when it went out.
    bool testPrint();

private:
    void showChoice(const labels::LabelDestination& destination);
    void chooseFolder();
    void updateControls();

    const data::Settings& m_settings;
    Prompter& m_prompter;
    QComboBox* m_printer;
    QLineEdit* m_folder;
    QPushButton* m_browse;
    QPushButton* m_test;
    QLabel* m_outcome;
};

// Adds the page to the dialog's "General" pages; OK checks and stores it.
LabelPrinterPage* addLabelPrinterPage(PreferencesDialog& dialog, const data::Settings& settings, Prompter& prompter);

} // namespace vantrel::ui
