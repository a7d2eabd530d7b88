#include "ui/declaration/nullable_date_edit.h"

#include "core/base/date_text.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::ui {

NullableDateEdit::NullableDateEdit(QWidget* parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("DateText"));
    m_calendarButton = new QToolButton(this);
    m_calendarButton->setObjectName(QStringLiteral("CalendarButton"));
    m_calendarButton->setArrowType(Qt::DownArrow);
    m_calendarButton->setFocusPolicy(Qt::NoFocus);
    m_calendarButton->setToolTip(QStringLiteral("Choose the date in a calendar (F4)"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_calendarButton);
    // Never narrower than the longest date it shows (a squeezed layout would
    // scroll the text and show "026" of a year).
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest, m_edit->fontMetrics().horizontalAdvance(displayDate(QDate(2026, month, 28))));
    const QMargins margins = m_edit->textMargins();
    m_edit->setMinimumWidth(widest + margins.left() + margins.right() + 16);
    setFocusProxy(m_edit);
    setSizePolicy(m_edit->sizePolicy());

    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_calendar = new QCalendarWidget(m_popup);
    auto* popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_calendar);
    m_calendar->installEventFilter(this);
    const auto picked = [this](QDate date) {
        m_popup->hide();
        setDate(date);
        m_edit->setFocus(Qt::PopupFocusReason);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, picked);
    connect(m_calendar, &QCalendarWidget::activated, this, picked);
    connect(m_calendarButton, &QToolButton::clicked, this, &NullableDateEdit::showCalendar);

    // A whole date typed (its year in full) is the box's value at once, so
    // that a save from the tool bar, which leaves the focus in the box,
    // stores it; its text is tidied when the box is left.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        static const QRegularExpression fullYear(QStringLiteral("\\d{4}"));
        std::optional<QDate> date;
        if (!typed.trimmed().isEmpty()) {
            const TypedDate read = readTypedDate(typed);
            if (!read.read() || !typed.contains(fullYear))
                return;
            date = read.date;
        }
        if (date == m_value)
            return;
        m_value = date;
        emit valueEdited(date);
    });
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        takeTypedText();
        emit editingFinished();
    });
    m_edit->installEventFilter(this);
}

void NullableDateEdit::setValue(const std::optional<QDate>& date)
{
    m_value = date && date->isValid() ? date : std::nullopt;
    m_refusal.clear();
    showValue();
}

void NullableDateEdit::setDate(const QDate& date)
{
    giveValue(date.isValid() ? std::optional<QDate>(date) : std::nullopt);
}

QString NullableDateEdit::text() const
{
    return m_edit->text();
}

void NullableDateEdit::giveValue(const std::optional<QDate>& date)
{
    m_refusal.clear();
    const bool changed = date != m_value;
    m_value = date;
    showValue();
    // A copy goes out: a listener may set the box again while it is told.
    if (changed)
        emit valueEdited(date);
}

void NullableDateEdit::showValue()
{
    m_edit->setText(m_value ? displayDate(*m_value) : QString());
    m_edit->setModified(false);
}

bool NullableDateEdit::takeTypedText()
{
    const QString typed = m_edit->text();
    if (typed == (m_value ? displayDate(*m_value) : QString())) {
        m_refusal.clear();
        return true;
    }
    const TypedDate read = readTypedDate(typed);
    if (!read.read()) {
        // The date stays what it was, and the box says why; the text is
        // selected for typing again.
        m_refusal = read.refusal;
        showValue();
        m_edit->selectAll();
        QToolTip::showText(mapToGlobal(QPoint(0, height())), m_refusal, this);
        emit refused(m_refusal);
        return false;
    }
    giveValue(read.date);
    return true;
}

void NullableDateEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_calendarButton->setEnabled(!readOnly);
}

bool NullableDateEdit::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void NullableDateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    takeTypedText();
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

bool NullableDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar opens on the box's date, an empty box's on today. The
    // selection is set quietly: selecting a date in it would put that date
    // in the box.
    if (watched == m_calendar && event->type() == QEvent::Show) {
        const QDate shown = m_value.value_or(QDate::currentDate());
        const QSignalBlocker quiet(m_calendar);
        m_calendar->setSelectedDate(shown);
        m_calendar->setCurrentPage(shown.year(), shown.month());
    }
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A text that is no date keeps the Enter: nothing else happens
            // (a search, the dialog's default button) with the old date.
            return !takeTypedText();
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (isReadOnly())
                return true;
            if (key->modifiers() & Qt::AltModifier) {
                showCalendar();
                return true;
            }
            if (takeTypedText())
                giveValue(m_value ? m_value->addDays(key->key() == Qt::Key_Up ? 1 : -1) : QDate::currentDate());
            return true;
        case Qt::Key_F4:
            showCalendar();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrel::ui
