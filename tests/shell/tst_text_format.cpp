/*
 * Tests the helpers that wrap text in brackets and print short dates. EnsureEnclosed and
 * EnsureEnclosedWithPrefix run with fixed bracket strings. FormatShortDate runs with the C locale
 * and with a French locale, both passed in explicitly and set as the default.
 */
#include "core/shell/text_format.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

class TestTextFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ensureEnclosed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QString>("expected");
        QTest::newRow("already enclosed") << "(24h)" << false << "(24h)";
        QTest::newRow("plain text") << "24h" << false << "(24h)";
        QTest::newRow("empty stays empty") << "" << false << "";
        // Text counts as enclosed only when it both starts with the opening bracket and ends with
        // the closing one. Otherwise both are added, so a lone bracket gets doubled, as when (24h
        // becomes ((24h).
        QTest::newRow("only opened") << "(24h" << false << "((24h)";
        QTest::newRow("only closed") << "24h)" << false << "(24h))";
        // Without trimming, the surrounding blanks fail the enclosed check and end up inside the
        // new brackets.
        QTest::newRow("blanks kept without trimming") << " (24h) " << false << "( (24h) )";
        QTest::newRow("blanks trimmed first") << " (24h) " << true << "(24h)";
        QTest::newRow("blank text trims to empty") << "   " << true << "";
        QTest::newRow("blank text kept") << " " << false << "( )";
        QTest::newRow("single opening bracket") << "(" << false << "(()";
    }
    void ensureEnclosed()
    {
        QFETCH(QString, text);
        QFETCH(bool, trim);
        QFETCH(QString, expected);
        QCOMPARE(EnsureEnclosed(text, QStringLiteral("("), QStringLiteral(")"), trim), expected);
    }

    void ensureEnclosedWithPrefix()
    {
        const auto enclose = [](const QString& text, bool trim) {
            return EnsureEnclosedWithPrefix(text, QStringLiteral("["), QStringLiteral("]"), trim,
                                            QStringLiteral(" "));
        };
        // The prefix goes in front of any non-empty result, whether the brackets were added or
        // already there; empty text, or blank text that is trimmed, stays empty with no prefix.
        QCOMPARE(enclose(QStringLiteral("UN1993"), false), QStringLiteral(" [UN1993]"));
        QCOMPARE(enclose(QStringLiteral("[UN1993]"), false), QStringLiteral(" [UN1993]"));
        QCOMPARE(enclose(QString(), false), QString());
        QCOMPARE(enclose(QStringLiteral("  "), true), QString());
    }

    void formatShortDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // The expected form is the short month name, the day padded with a space to two places and
        // a four-digit year, so the year 987 prints as 0987.
        QTest::newRow("one-digit day") << QDate(2010, 1, 5) << "Jan  5 2010";
        QTest::newRow("two-digit day") << QDate(2010, 12, 24) << "Dec 24 2010";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "Feb 29 2024";
        QTest::newRow("early year") << QDate(987, 7, 1) << "Jul  1 0987";
        QTest::newRow("invalid date") << QDate() << "";
    }
    void formatShortDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(FormatShortDate(date, QLocale::c()), expected);
    }

    void formatShortDateUsesTheLocalesMonthNames()
    {
        const QLocale french(QLocale::French, QLocale::France);
        const QString month = french.monthName(5, QLocale::ShortFormat);
        QCOMPARE(FormatShortDate(QDate(2010, 5, 3), french), month + QStringLiteral("  3 2010"));
        QLocale::setDefault(french);
        const QString byDefault = FormatShortDate(QDate(2010, 5, 3));
        // The default locale is restored at once so that later tests format in the C locale again.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(byDefault, month + QStringLiteral("  3 2010"));
    }
};

VANTREL_TEST(TestTextFormat)
#include "tst_text_format.moc"
