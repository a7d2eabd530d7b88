#pragma once
// "Label Sizes and Sheet Layout": edits the label sizes, page margins, label
// borders and font sizes of the five sheet layouts, kept per user. The rules
// are core/labels/sheet_layout.h.

#include "core/data/settings.h"
#include "core/labels/sheet_layout.h"

#include <QDialog>

#include <utility>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTableWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class LabelLayoutDialog : public QDialog {
    Q_OBJECT

public:
    // Opens on the layout of that index.
    LabelLayoutDialog(const data::Settings& settings, int layoutIndex, Prompter& prompter, QWidget* parent = nullptr);

    int layoutIndex() const;
    // "Apply": stores the fourteen values of the shown layout. False when
    // they could not be stored (the reason shown; "Apply" stays open).
    bool apply();

private:
    void showLayout(int index);
    labels::SheetLayout shownLayout() const;
    void changed();

    data::Settings m_settings;
    Prompter& m_prompter;
    QComboBox* m_layouts = nullptr;
    std::vector<std::pair<double labels::SheetLayout::*, QDoubleSpinBox*>> m_measures;
    QTableWidget* m_fonts = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_showing = false;
};

} // namespace vantrel::ui
