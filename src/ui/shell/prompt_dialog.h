#pragma once
// A reusable question dialog: a white information panel and the buttons
// "&Yes", "&No" and "OK". The caller sets the size, caption, texts and the
// results of the buttons, and may keep one instance to show again.

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace vantrel::ui {

class PromptDialog : public QDialog {
    Q_OBJECT
public:
    explicit PromptDialog(QWidget* parent = nullptr);

    QLabel* Info() const { return m_info; }
    QPushButton* YesButton() const { return m_yes; }
    QPushButton* NoButton() const { return m_no; }
    QPushButton* OKButton() const { return m_ok; }
    QWidget* ButtonPanel() const { return m_buttonPanel; }

    void setText(const QString& text);
    // The results exec() returns for each button.
    void setButtonResults(int yesResult, int noResult, int okResult);

    // Places the buttons in the bottom panel: "&Yes" 2 pixels plus the width of
    // "&No" left of the centre, "&No" 4 pixels right of "&Yes", "OK" centred.
    void placeButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_info;
    QWidget* m_buttonPanel;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_ok;
    int m_yesResult = QDialog::Accepted;
    int m_noResult = QDialog::Rejected;
    int m_okResult = QDialog::Accepted;
};

} // namespace vantrel::ui
