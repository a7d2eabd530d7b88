#pragma once
// The about box: product name, version, comments and legal notice.

#include <QDialog>

class QLabel;

namespace vantrel::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QLabel* ProductName() const { return m_productName; }
    QLabel* Version() const { return m_version; }
    QLabel* Comments() const { return m_comments; }

private:
    QLabel* m_productName;
    QLabel* m_version;
    QLabel* m_comments;
    QLabel* m_copyright;
};

} // namespace vantrel::ui
