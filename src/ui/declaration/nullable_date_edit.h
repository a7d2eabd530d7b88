#pragma once
// A date box that may also be empty, as a date column without a value is:
// the empty state shows no text. Delete or Backspace with the whole text
// selected empties it; typing or the calendar gives it a date.

#include <QDate>
#include <QDateEdit>

#include <optional>

namespace vantrel::ui {

class NullableDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    std::optional<QDate> value() const;
    void setValue(const std::optional<QDate>& date);

signals:
    // The user gave a date or emptied the box.
    void valueEdited(const std::optional<QDate>& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_setting = false;
};

} // namespace vantrel::ui
