// The date box that may be empty: no date shows as an empty box, its
// calendar opens on today without putting today in the box, a date picked
// in the calendar is the box's value, and a typed date is taken as meant or
// refused with the reason, the box keeping its date.

#include "core/base/date_text.h"
#include "ui/declaration/nullable_date_edit.h"
#include "test_registry.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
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

    void initTestCase()
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanupTestCase() { QLocale::setDefault(m_locale); }

    void typedDateIsTakenOnEnterOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");     // the box's date after Enter; invalid: empty
        QTest::addColumn<bool>("refused");
        const QDate before(2026, 1, 30);
        QTest::newRow("month name") << "Jan 31, 2026" << QDate(2026, 1, 31) << false;
        QTest::newRow("day first, month in full") << "31 January 2026" << QDate(2026, 1, 31) << false;
        QTest::newRow("numbers") << "1/31/2026" << QDate(2026, 1, 31) << false;
        QTest::newRow("ISO") << "2026-02-01" << QDate(2026, 2, 1) << false;
        QTest::newRow("emptied") << "" << QDate() << false;
        QTest::newRow("misspelt month") << "Jna 31, 2026" << before << true;
        QTest::newRow("no such day") << "Feb 30, 2026" << before << true;
    }
    void typedDateIsTakenOnEnterOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(bool, refused);
        NullableDateEdit edit;
        edit.setValue(QDate(2026, 1, 30));
        QSignalSpy edited(&edit, &NullableDateEdit::valueEdited);
        QSignalSpy refusals(&edit, &NullableDateEdit::refused);
        QLineEdit* box = edit.lineEdit();
        box->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        const std::optional<QDate> expected = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
        QCOMPARE(edit.value(), expected);
        // The box shows the date it holds, as every window shows dates.
        QCOMPARE(edit.text(), expected ? vantrel::displayDate(*expected) : QString());
        QCOMPARE(refusals.count(), refused ? 1 : 0);
        QCOMPARE(edit.refusal().isEmpty(), !refused);
        if (refused) {
            QVERIFY2(edit.refusal().startsWith(QLatin1Char('"') + typed + QStringLiteral("\" is not a date: ")),
                     qPrintable(edit.refusal()));
            QCOMPARE(box->selectedText(), edit.text());   // ready to be typed again
        }
        // Told once when the date changed; never when it was refused.
        QCOMPARE(edited.count(), refused ? 0 : 1);
    }

    // A whole date typed is the box's value before the box is left, so a
    // save from the tool bar (the focus still in the box) stores it.
    void wholeTypedDateIsTheValueAtOnce()
    {
        NullableDateEdit edit;
        QTest::keyClicks(edit.lineEdit(), QStringLiteral("Jan 31"));
        QCOMPARE(edit.value(), std::nullopt);   // no year yet: taken only on Enter or leaving
        QTest::keyClicks(edit.lineEdit(), QStringLiteral(", 2026"));
        QCOMPARE(edit.value(), std::optional<QDate>(QDate(2026, 1, 31)));
        QCOMPARE(edit.text(), QStringLiteral("Jan 31, 2026"));
    }

    void upAndDownStepADay()
    {
        NullableDateEdit edit;
        edit.setValue(QDate(2026, 2, 28));
        QTest::keyClick(edit.lineEdit(), Qt::Key_Up);
        QCOMPARE(edit.value(), std::optional<QDate>(QDate(2026, 3, 1)));
        QTest::keyClick(edit.lineEdit(), Qt::Key_Down);
        QTest::keyClick(edit.lineEdit(), Qt::Key_Down);
        QCOMPARE(edit.text(), QStringLiteral("Feb 27, 2026"));
    }

    void storedDateShowsAndEmptiesAgain()
    {
        NullableDateEdit edit;
        edit.setValue(QDate(2026, 1, 5));
        QCOMPARE(edit.text(), QStringLiteral("Jan 5, 2026"));
        edit.setValue(std::nullopt);
        QCOMPARE(edit.value(), std::nullopt);
    }

    // A picture of the box with its calendar open, when VANTREL_SCREENSHOT_DIR names a folder.
    void calendarPicture()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOT_DIR is not set");
        QVERIFY(QDir().mkpath(folder));
        NullableDateEdit edit;
        edit.setValue(QDate(2026, 1, 31));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.showCalendar();
        QWidget* popup = edit.calendarWidget()->parentWidget();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QVERIFY(edit.grab().save(folder + QStringLiteral("/date-box.png")));
        QVERIFY(popup->grab().save(folder + QStringLiteral("/date-box-calendar.png")));
        popup->hide();
    }

private:
    QLocale m_locale;
};

VANTREL_TEST(TestNullableDateEdit)
#include "tst_nullable_date_edit.moc"
