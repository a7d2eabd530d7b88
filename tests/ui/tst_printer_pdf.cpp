// "Print to File (PDF)" of the print dialogs and previews: the program writes
// the file itself, owner-only and never through a link; a real printer is
// painted on as before.

#include "core/base/errors.h"
#include "test_registry.h"
#include "ui/shell/printer_pdf.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vantrel;

namespace {

// One text line is painted; the QPainter ends the page when it goes out of scope.
void paintPage(QPagedPaintDevice& device)
{
    QPainter painter(&device);
    painter.drawText(QPointF(100, 100), QStringLiteral("UN1203 Gasoline"));
}

// lstat reports on a link itself rather than its target; the mode is masked to 07777 and given in
// octal, or "missing" when the path does not exist.
QString permissionBits(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    return QString::number(status.st_mode & 07777, 8);
}

} // namespace

class TestPrinterPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPdfFileIsWrittenByTheProgram()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("preview.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Under umask 002, a file created with the usual 0666 would come out 0664, so reading 600
        // afterwards shows the program set owner-only access itself; the old mask is put back
        // straight after.
        const mode_t old = ::umask(002);
        const bool painted = ui::paintPrinterPdf(printer, paintPage);
        ::umask(old);
        QVERIFY(painted);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        QCOMPARE(permissionBits(file), QStringLiteral("600"));
    }

    void aLinkUnderTheNameIsRefused()
    {
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("victim"));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("theirs");
        }
        const QString link = dir.filePath(QStringLiteral("preview.pdf"));
        // preview.pdf is made a link to a file the program must not overwrite.
        QVERIFY(QFile::link(victim, link));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(link);
        // Writing through the link is refused with a RuleError.
        QVERIFY_THROWS_EXCEPTION(RuleError, ui::paintPrinterPdf(printer, paintPage));
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The link's target still holds its original bytes, so nothing was written through the
        // link.
        QCOMPARE(file.readAll(), QByteArray("theirs"));
    }

    // A printer that is no PDF file is left to the caller.
    void aPrinterIsPaintedOnAsBefore()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::NativeFormat);
        bool called = false;
        // For a native printer, the function returns false and never calls the paint function,
        // leaving the printing to the caller.
        QVERIFY(!ui::paintPrinterPdf(printer, [&](QPagedPaintDevice&) { called = true; }));
        QVERIFY(!called);
    }
};

VANTREL_TEST(TestPrinterPdf)
#include "tst_printer_pdf.moc"
