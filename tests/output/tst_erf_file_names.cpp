// The file names of the emergency response forms written as PDF files: the
// UN number in them comes from stored lines and never makes a path.

#include "core/printing/print_choices.h"
#include "test_registry.h"

#include <QTest>

using namespace vantrel;

class TestErfFileNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Valid numbers are trimmed and added after the form number; any separator, line break or
    // empty value leaves only the base name with the form number.
    void erfNames_data()
    {
        QTest::addColumn<QString>("unNumber");
        QTest::addColumn<QString>("name");
        QTest::newRow("UN number") << "UN1203" << "/out/Dec01 - ERF (03) UN1203.pdf";
        QTest::newRow("NA number, blanks around") << " NA1993 " << "/out/Dec01 - ERF (03) NA1993.pdf";
        QTest::newRow("four digits") << "1090" << "/out/Dec01 - ERF (03) 1090.pdf";
        QTest::newRow("a path climbing out") << "../../etc/x" << "/out/Dec01 - ERF (03).pdf";
        QTest::newRow("a path of its own") << "/tmp/UN1203" << "/out/Dec01 - ERF (03).pdf";
        QTest::newRow("separator after the number") << "UN1203/x" << "/out/Dec01 - ERF (03).pdf";
        QTest::newRow("backslash") << "UN12\\03" << "/out/Dec01 - ERF (03).pdf";
        QTest::newRow("line break") << "UN1203\nx" << "/out/Dec01 - ERF (03).pdf";
        QTest::newRow("empty") << "" << "/out/Dec01 - ERF (03).pdf";
    }
    void erfNames()
    {
        QFETCH(QString, unNumber);
        QFETCH(QString, name);
        // The expected names show the base path losing ".pdf" and gaining " - ERF (03)" for form
        // 3, with the form number written as two digits.
        const QString file = printing::ErfPdfName(QStringLiteral("/out/Dec01.pdf"), 3, unNumber);
        QCOMPARE(file, name);
    }
};

VANTREL_TEST(TestErfFileNames)
#include "tst_erf_file_names.moc"
