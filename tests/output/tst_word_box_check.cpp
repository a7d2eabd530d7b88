// The word-box check of tests/support on small PDFs drawn here, each with
// one fault a printed form can have: the check must name it, and find
// nothing on the sound page.

#include "output/text_measurer.h"
#include "pdf_word_boxes.h"
#include "test_registry.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::test;

class TestWordBoxCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A Letter page at 72 dpi (one unit a point) with a framed cell and the
    // word "Consignee" in it; fault names what goes wrong on it.
    QString draw(const QString& fault)
    {
        const QString file = m_dir.filePath(fault + QStringLiteral(".pdf"));
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font(output::ReportFontFamily());
        font.setPointSizeF(10);
        painter.setFont(font);
        painter.setPen(QPen(Qt::black, 0.8));
        painter.drawRect(QRectF(100, 100, 200, 40));
        painter.drawRect(QRectF(300, 100, 200, 40));
        const QRectF cell(104, 104, 190, 30);
        if (fault == QLatin1String("cut")) {
            // The lower half of the letters clipped away by a box too low.
            painter.save();
            painter.setClipRect(QRectF(104, 104, 190, 6));
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Consignee Halifax"));
            painter.restore();
        } else if (fault == QLatin1String("line")) {
            // A value that runs over into the next cell: the frame line crosses it.
            painter.drawText(QRectF(250, 104, 190, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Consignee Halifax"));
        } else if (fault == QLatin1String("outside")) {
            painter.drawText(QRectF(565, 104, 190, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Consignee Halifax"));
        } else {
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Consignee Halifax"));
        }
        if (fault == QLatin1String("overlap"))
            painter.drawText(QRectF(130, 106, 150, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Dartmouth"));
        if (fault != QLatin1String("missing"))
            painter.drawText(QRectF(304, 104, 190, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Rhein Labor GmbH"));
        painter.end();
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        output::EnsureReportFont();
    }

    void namesEachFault_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("finding");   // empty: the page is sound
        QTest::newRow("sound page") << "sound" << "";
        QTest::newRow("two words over one another") << "overlap" << "page 1: overlap 'Consignee' and 'Dartmouth'";
        QTest::newRow("a frame line through a value") << "line" << "page 1: ruled line through 'Consignee'";
        QTest::newRow("letters clipped by their box") << "cut" << "page 1: cut 'Consignee'";
        QTest::newRow("a word off the page") << "outside" << "page 1: outside 'Consign";
        QTest::newRow("a typed value not printed") << "missing" << "missing 'Rhein Labor GmbH'";
    }

    void namesEachFault()
    {
        QFETCH(QString, fault);
        QFETCH(QString, finding);
        const QStringList findings = wordBoxFindings(draw(fault), {QStringLiteral("Consignee Halifax"), QStringLiteral("Rhein Labor GmbH")});
        if (finding.isEmpty()) {
            QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(std::any_of(findings.begin(), findings.end(), [&](const QString& f) { return f.startsWith(finding); }),
                 qPrintable(findings.join(QLatin1Char('\n'))));
    }

    // The frame of the fixture is read back as four ruled lines, in points.
    void readsTheFrameLines()
    {
        const std::vector<PrintedPage> pages = readPrintedPages(draw(QStringLiteral("sound")));
        QCOMPARE(pages.size(), size_t(1));
        QCOMPARE(pages[0].size.toSize(), QSize(612, 792));
        int across = 0, down = 0;
        for (const QRectF& rule : pages[0].rules) {
            // The tops of both cells are one line; so are their bottoms.
            if (rule.left() < 101 && rule.right() > 499 && rule.height() < 3)
                ++across;
            // The side they share.
            if (rule.height() > 38 && qAbs(rule.center().x() - 300) < 1.5)
                ++down;
        }
        QCOMPARE(across, 2);
        QCOMPARE(down, 1);
        QVERIFY(pages[0].text().contains(QStringLiteral("Consignee Halifax Rhein Labor GmbH")));
    }

    // A value wrapped over lines, or broken after a hyphen, is still found.
    void findsWrappedValues()
    {
        const QString file = m_dir.filePath(QStringLiteral("wrapped.pdf"));
        {
            QPdfWriter writer(file);
            writer.setResolution(72);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            QFont font(output::ReportFontFamily());
            font.setPointSizeF(10);
            painter.setFont(font);
            painter.drawText(QRectF(100, 100, 90, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             QStringLiteral("Flammable liquid, n.o.s. (ethanol-toluene)"));
        }
        QVERIFY2(wordBoxFindings(file, {QStringLiteral("Flammable liquid, n.o.s. (ethanol-toluene)")}).isEmpty(),
                 qPrintable(wordBoxFindings(file, {QStringLiteral("Flammable liquid, n.o.s. (ethanol-toluene)")}).join(QLatin1Char('\n'))));
        QVERIFY(!wordBoxFindings(file, {QStringLiteral("Flammable liquid, n.o.s. (ethanol, toluene)")}).isEmpty());
    }
};

VANTREL_TEST(TestWordBoxCheck)
#include "tst_word_box_check.moc"
