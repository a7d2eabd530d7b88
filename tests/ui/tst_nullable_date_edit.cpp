// The date box that may be empty: no date shows as an empty box, its
// calendar opens on today without putting today in the box, and a date
// picked in the calendar is the box's value.

#include "ui/declaration/nullable_date_edit.h"
#include "test_registry.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>

using namespace vantrel::ui;

class TestNullableDateEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyBoxStaysEmptyWhenItsCalendarOpens()
    {
        NullableDateEdit edit;
        edit.setValue(QDate(2026, 3, 4));
        edit.setValue(std::nullopt);
        QSignalSpy edited(&edit, &NullableDateEdit::valueEdited);
        QCOMPARE(edit.value(), std::nullopt);
        QCOMPARE(edit.text().trimmed(), QString());

        QCalendarWidget* calendar = edit.calendarWidget();
        calendar->parentWidget()->show();   // the calendar's pop-up
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->monthShown(), QDate::currentDate().month());
        QCOMPARE(edit.value(), std::nullopt);
        QCOMPARE(edited.count(), 0);

        emit calendar->clicked(QDate(2026, 12, 24));
        QCOMPARE(edit.value(), std::optional<QDate>(QDate(2026, 12, 24)));
        QCOMPARE(edited.count(), 1);
    }

    void storedDateShowsAndEmptiesAgain()
    {
        NullableDateEdit edit;
        edit.setValue(QDate(2026, 1, 5));
        QCOMPARE(edit.text(), QStringLiteral("Jan 5, 2026"));
        edit.setValue(std::nullopt);
        QCOMPARE(edit.value(), std::nullopt);
    }
};

VANTREL_TEST(TestNullableDateEdit)
#include "tst_nullable_date_edit.moc"
