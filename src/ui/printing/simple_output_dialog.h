#pragma once
// The output choice of the stand-alone emergency-response and TSCA runs:
// printer (with its set-up) or preview, and the number of copies.

#include "core/printing/print_dialogs.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace vantrel::ui {

class SimpleOutputDialog : public QDialog {
    Q_OBJECT

public:
    explicit SimpleOutputDialog(const QString& caption, QWidget* parent = nullptr);

    printing::SimpleOutput Output() const;

    QRadioButton* PrinterRadio() const { return m_toPrinter; }
    QRadioButton* PreviewRadio() const { return m_toPreview; }

private:
    QComboBox* m_printer;
    QRadioButton* m_toPrinter;
    QRadioButton* m_toPreview;
    QSpinBox* m_copies;
};

} // namespace vantrel::ui
