/*
 * Checks the two display texts of a declaration line. PsnNos puts a technical name on its own line
 * after the PSN and adds the user detail after two blanks. ClassOrDivision adds the subrisk in
 * parentheses after the class. The data rows show that each input is trimmed first and that empty
 * parts are left out.
 */
#include "core/air/line_display.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel::air;

class TestLineDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void psnNos_data()
    {
        QTest::addColumn<QString>("psn");
        QTest::addColumn<QString>("technicalName");
        QTest::addColumn<QString>("userDetail");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PSN alone") << " Acetone " << "" << "  " << "Acetone";
        // The technical name is trimmed and follows a CR LF.
        QTest::newRow("technical name on its own line") << "Flammable liquid, n.o.s." << " (xylene) " << ""
                                                        << "Flammable liquid, n.o.s.\r\n(xylene)";
        // The user detail's leading CR LF is dropped.
        QTest::newRow("details after two blanks") << "Acetone" << "" << "\r\n90 %" << "Acetone  90 %";
        QTest::newRow("both") << "Paint" << "(toluene)" << "red" << "Paint\r\n(toluene)  red";
    }
    void psnNos()
    {
        QFETCH(QString, psn);
        QFETCH(QString, technicalName);
        QFETCH(QString, userDetail);
        QFETCH(QString, expected);
        QCOMPARE(PsnNos(psn, technicalName, userDetail), expected);
    }

    void classOrDivision_data()
    {
        QTest::addColumn<QString>("dgClass");
        QTest::addColumn<QString>("subrisk");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no subrisk") << " 3 " << " " << "3";
        QTest::newRow("subrisk wrapped") << "3" << "8" << "3 (8)";
        QTest::newRow("two subrisks") << "5.1" << "8, 6.1" << "5.1 (8, 6.1)";
        // A subrisk already in parentheses is not wrapped again.
        QTest::newRow("already wrapped") << "3" << "(8)" << "3 (8)";
    }
    void classOrDivision()
    {
        QFETCH(QString, dgClass);
        QFETCH(QString, subrisk);
        QFETCH(QString, expected);
        QCOMPARE(ClassOrDivision(dgClass, subrisk), expected);
    }
};

VANTREL_TEST(TestLineDisplay)
#include "tst_line_display.moc"
