#include "ui/declaration/nullable_date_edit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace vantrel::ui {

namespace {
// The minimum stands for "no date" and shows as an empty box.
const QDate kNoDate(1900, 1, 1);
} // namespace

NullableDateEdit::NullableDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("MMM d, yyyy"));
    setMinimumDate(kNoDate);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kNoDate);
    calendarWidget()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!m_setting)
            emit valueEdited(date == kNoDate ? std::nullopt : std::optional<QDate>(date));
    });
}

std::optional<QDate> NullableDateEdit::value() const
{
    return date() == kNoDate ? std::nullopt : std::optional<QDate>(date());
}

void NullableDateEdit::setValue(const std::optional<QDate>& value)
{
    QScopedValueRollback guard(m_setting, true);
    const QDate wanted = value && value->isValid() ? *value : kNoDate;
    if (wanted != date())
        setDate(wanted);
}

bool NullableDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // An empty box opens its calendar on today. The calendar's selection is
    // set quietly: selecting a date in it would put that date in the box.
    if (watched == calendarWidget() && event->type() == QEvent::Show && !value()) {
        QCalendarWidget* calendar = calendarWidget();
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(QDate::currentDate());
        calendar->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    }
    return QDateEdit::eventFilter(watched, event);
}

void NullableDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && (lineEdit()->selectedText() == lineEdit()->text() || value() == std::nullopt)) {
        setDate(kNoDate);
        event->accept();
        return;
    }
    if (!value() && event->text().size() == 1 && event->text().at(0).isDigit()) {
        // Typing into an empty box starts from today's date.
        setDate(QDate::currentDate());
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace vantrel::ui
