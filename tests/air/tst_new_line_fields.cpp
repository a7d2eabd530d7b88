/*
 * Checks the helpers that fill a new line's text fields. LinePsn appends a description to the PSN
 * only when asked. JoinSubrisks trims and joins subrisks. The two Answer functions turn what a
 * dialog returns into the stored technical name or user detail, with an empty optional standing
 * for a cancelled dialog.
 */
#include "core/air/new_line_fields.h"
#include "core/declaration/dialog_texts.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::air;


class TestNewLineFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linePsn_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("expected");
        // The description follows a CR LF only when the flag is true and the description is not
        // blank.
        QTest::newRow("setting off") << "containing lithium" << false << "Batteries";
        QTest::newRow("setting on") << "containing lithium" << true << "Batteries\r\ncontaining lithium";
        QTest::newRow("blank description") << "   " << true << "Batteries";
        QTest::newRow("empty description") << "" << true << "Batteries";
    }
    void linePsn()
    {
        QFETCH(QString, description);
        QFETCH(bool, append);
        QFETCH(QString, expected);
        QCOMPARE(LinePsn(QStringLiteral("Batteries"), description, append), expected);
    }

    void joinSubrisks()
    {
        // Each subrisk is trimmed and the pieces are joined with ", "; an empty list gives an
        // empty string.
        QCOMPARE(JoinSubrisks({QStringLiteral("8 "), QStringLiteral(" 6.1")}), QStringLiteral("8, 6.1"));
        QCOMPARE(JoinSubrisks({QStringLiteral("3")}), QStringLiteral("3"));
        QCOMPARE(JoinSubrisks({}), QString());
    }

    void technicalName_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<std::optional<QString>>("dialog");
        QTest::addColumn<QString>("expected");
        using T = std::optional<QString>;
        // The typed answer is trimmed of blanks and line breaks, then put in parentheses.
        QTest::newRow("typed name enclosed") << "" << T("\r\n acetone ") << "(acetone)";
        QTest::newRow("already enclosed") << "" << T("(acetone)") << "(acetone)";
        // An empty optional keeps the proposal, which is then put in parentheses; with no proposal
        // the result is empty.
        QTest::newRow("cancel keeps the proposal") << "ethanol" << T() << "(ethanol)";
        QTest::newRow("cancel without proposal") << "" << T() << "";
        // A blank answer clears even a proposed name.
        QTest::newRow("emptied in the dialog") << "ethanol" << T("  ") << "";
        // Only text that both starts and ends with a parenthesis counts as already enclosed.
        QTest::newRow("only opened") << "" << T("(acetone") << "((acetone)";
    }
    void technicalName()
    {
        QFETCH(QString, proposed);
        QFETCH(std::optional<QString>, dialog);
        QFETCH(QString, expected);
        QCOMPARE(vantrel::declaration::TechnicalNameAnswer(proposed, dialog), expected);
    }

    void userDetail()
    {
        const QString old = QStringLiteral("\r\nold");
        // A cancelled dialog keeps the old detail; an answer gets a leading CR LF unless it
        // already has one, so an empty answer leaves just the CR LF.
        QCOMPARE(vantrel::declaration::UserDetailAnswer(old, std::nullopt), old);
        QCOMPARE(vantrel::declaration::UserDetailAnswer(old, QStringLiteral("new")), QStringLiteral("\r\nnew"));
        QCOMPARE(vantrel::declaration::UserDetailAnswer(old, QStringLiteral("\r\nnew")), QStringLiteral("\r\nnew"));
        QCOMPARE(vantrel::declaration::UserDetailAnswer(old, QString()), QStringLiteral("\r\n"));
    }
};

VANTREL_TEST(TestNewLineFields)
#include "tst_new_line_fields.moc"
