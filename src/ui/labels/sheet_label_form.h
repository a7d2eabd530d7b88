#pragma once
// "Shipping Labels on Sheets": shows a declaration's label texts one by one
// and prints the shown one on sheets of label stock through a print preview
// that paints the sheets as they print (to a printer or a PDF file). Its
// rules are core/labels/sheet_run.h and core/labels/sheet_layout.h.

#include "core/base/transport_mode.h"
#include "core/data/settings.h"
#include "core/labels/sheet_run.h"
#include "ui/labels/label_widgets.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSettings;
class QSpinBox;
class QSplitter;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class SheetLabelWindow : public QDialog {
    Q_OBJECT

public:
    // overpackItems: an air declaration's overpack items (for air, "Show
    // &Overpack Labels" shows them). mode: the declaration's. settings: the
    // user's; workstation: the user-scope settings of this workstation (font
    // and layout).
    SheetLabelWindow(declaration::LabelJob job, std::vector<declaration::LabelItem> overpackItems, TransportMode mode,
                    const data::Settings& settings, QSettings& workstation, Prompter& prompter,
                    QWidget* parent = nullptr);

    const labels::SheetLabelSelection& selection() const { return m_selection; }
    const labels::SheetLayout& layout() const { return m_layout; }
    // The run the preview and the printer get: the shown label with its edits.
    labels::SheetRun currentRun();
    // Paints the current run on a printer (the preview's and the print dialog's).
    void paintOn(QPrinter& printer);

    void done(int result) override;

private:
    void showItem();
    void takeEdits();
    void updateSheets();
    void chooseLayout(int index);
    void editLayouts();
    void chooseFont();
    void preview();
    void toggleOverpacks();
    void fillPrintTypes();
    void restoreGeometry();
    void storeGeometry();

    labels::SheetLabelSelection m_selection;
    data::Settings m_settings;
    QSettings& m_workstation;
    Prompter& m_prompter;
    labels::SheetFontChoice m_font;
    labels::SheetLayout m_layout;
    QSplitter* m_splitter = nullptr;
    label_widgets::LabelItemControls m_item;
    QSpinBox* m_start = nullptr;
    QLabel* m_sheets = nullptr;
    QComboBox* m_layouts = nullptr;
    QComboBox* m_printTypes = nullptr;
    QLabel* m_fontLabel = nullptr;
    QPushButton* m_overpacks = nullptr;
    bool m_showing = false;
};

} // namespace vantrel::ui
