#pragma once
// A date box that may also be empty, as a date column without a value is:
// the empty state shows no text. The date is typed as a clerk writes it
// ("Jan 31, 2026", "31 January 2026", "1/31/2026"; core/base/date_text.h
// reads it) and taken on Enter or on leaving the box; the button beside it
// opens a calendar. What cannot be read as a date is never turned into
// another date: the box says why and keeps the date it had. Emptying the
// text empties the box; Up and Down step a day.

#include <QDate>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace vantrel::ui {

class NullableDateEdit : public QWidget {
    Q_OBJECT

public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    std::optional<QDate> value() const { return m_value; }
    // Shows the date (or nothing) without telling anybody.
    void setValue(const std::optional<QDate>& date);
    // The date as the user would give it: valueEdited when it changes.
    void setDate(const QDate& date);

    // The text shown (the date as the windows show dates, or what is being typed).
    QString text() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QCalendarWidget* calendarWidget() const { return m_calendar; }
    QToolButton* calendarButton() const { return m_calendarButton; }
    // The reason the last text typed was not taken; empty after one that was.
    const QString& refusal() const { return m_refusal; }

    // Takes what is typed: true when it was read (a date or empty), false
    // when it was refused (the date kept, the reason shown).
    bool takeTypedText();
    // A read-only box shows its date and takes none.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // Opens the calendar below the box.
    void showCalendar();

signals:
    // The user gave a date or emptied the box.
    void valueEdited(const std::optional<QDate>& date);
    // The user left the box or pressed Enter in it.
    void editingFinished();
    // What was typed is not a date; the box kept its date.
    void refused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveValue(const std::optional<QDate>& date);
    void showValue();

    std::optional<QDate> m_value;
    QString m_refusal;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_calendarButton = nullptr;
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace vantrel::ui
