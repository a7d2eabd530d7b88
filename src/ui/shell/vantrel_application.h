#pragma once
// The application object: errors that escape an event handler reach one
// handler instead of ending the process.

#include <QApplication>

#include <functional>

namespace vantrel::ui {

class VantrelApplication : public QApplication {
    Q_OBJECT
public:
    VantrelApplication(int& argc, char** argv);

    // Receives the message of an error no window handled; returns true when
    // the program is to end.
    void setErrorHandler(std::function<bool(const QString&)> handler) { m_errorHandler = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void reportError(const QString& message);

    std::function<bool(const QString&)> m_errorHandler;
};

} // namespace vantrel::ui
