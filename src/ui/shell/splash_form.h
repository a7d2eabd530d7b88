#pragma once
// The window shown while the program starts.

#include <QWidget>

namespace vantrel::ui {

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vantrel::ui
