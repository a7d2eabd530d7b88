#include "output/text_measurer.h"

#include "core/base/errors.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>

namespace vantrel::output {

QString ReportFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

void EnsureReportFont()
{
    // Fonts need the graphical part of Qt: a program without it cannot paint.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Documents cannot be printed here: the program runs without its graphical part."));
    if (QFontDatabase::hasFamily(ReportFontFamily()))
        return;
    const QDir folder(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(folder.filePath(QString::fromLatin1(file)));
    if (!QFontDatabase::hasFamily(ReportFontFamily()))
        throw Error(QStringLiteral("The font %1 that the reports print in is not installed (package fonts-dejavu-core).")
                        .arg(ReportFontFamily()));
}

TextMeasurer::TextMeasurer(QPaintDevice* device)
    : m_device(device), m_pxPerMm(device->logicalDpiY() / 25.4)
{
}

QFont TextMeasurer::Font(double points, bool bold) const
{
    QFont font(ReportFontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // No ligatures: the PDF's text reads back letter for letter.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double TextMeasurer::LineHeight(const QFont& font) const
{
    return QFontMetricsF(font, m_device).lineSpacing() / m_pxPerMm;
}

QStringList TextMeasurer::Wrap(const QString& text, const QFont& font, double width) const
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const double widthPx = width * m_pxPerMm;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace vantrel::output
