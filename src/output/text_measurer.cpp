/*
 * Supplies the report font and measures text on a paint device in millimetres, converting through
 * the device's vertical logical DPI. EnsureReportFont registers DejaVu Sans from the system folder
 * when Qt does not know it yet, and throws if the family is still missing. Font builds the font
 * used both to measure and to paint. Wrap breaks text into lines, Fit shrinks the size until the
 * wrapped lines fit a box, and MissingCharacters finds letters that no font can draw, caching each
 * answer per family and character.
 */
#include "output/text_measurer.h"

#include "core/base/errors.h"
#include "core/printing/quantity_text.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vantrel::output {

QString ReportFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QStringList ReportFallbackFamilies()
{
    QStringList installed;
    // Only the families Qt reports as installed are returned, in this order of preference; the
    // list may be empty.
    for (const char* family : {"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK KR", "IPAGothic",
                               "IPAPGothic", "Droid Sans Fallback"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
            installed << QString::fromLatin1(family);
    return installed;
}

void EnsureReportFont()
{
    // Fonts need the graphical part of Qt: a program without it cannot paint.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Documents cannot be printed here: the program runs without its graphical part."));
    if (QFontDatabase::hasFamily(ReportFontFamily()))
        return;
    // When the family is unknown, the two TTF files are registered from this fixed folder. A
    // failed add is not checked here but caught by the family check that follows.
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
    // The fallback families follow DejaVu Sans, so letters it lacks are drawn from them in list
    // order.
    font.setFamilies(QStringList{ReportFontFamily()} + ReportFallbackFamilies());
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
    // Each paragraph is laid out on its own, so an explicit line break always ends a line, and an
    // empty paragraph yields an empty line.
    for (const QString& paragraph : printing::KeepUnitsAndCodesTogether(text).split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, m_device);
        QTextOption option;
        // Lines break at word boundaries. A word wider than the line is broken anywhere, which Fit
        // detects separately.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Trailing spaces left at a break are dropped from the stored line.
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

FittedText TextMeasurer::Fit(const QString& text, double points, bool bold, const QSizeF& box) const
{
    // The floor is 6 points, or the element's own size when that is smaller: points 10 gives 6,
    // while points 4 stays 4, so text is never grown.
    const double floor = std::min(points, kSmallestTextPoints);
    FittedText fitted;
    // Half points down from the element's size: the largest that fits.
    for (double size = points;; size = std::max(floor, size - 0.5)) {
        fitted.font = Font(size, bold);
        fitted.lines = Wrap(text, fitted.font, box.width());
        fitted.lineHeight = LineHeight(fitted.font);
        const QFontMetricsF metrics(fitted.font, m_device);
        // The widest piece a line may not break inside (a word; in Japanese or Chinese a letter).
        double widest = 0;
        // Wrap may break an overlong word anywhere, so the line count alone cannot reveal a broken
        // word. Each piece between line-break opportunities is therefore also measured against the
        // box width.
        for (const QString& paragraph : printing::KeepUnitsAndCodesTogether(text).split(QLatin1Char('\n'))) {
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
            for (qsizetype start = 0, end = breaks.toNextBoundary(); end > 0; start = end, end = breaks.toNextBoundary())
                widest = std::max(widest, metrics.horizontalAdvance(paragraph.mid(start, end - start).trimmed()) / m_pxPerMm);
        }
        // The 1e-6 tolerance keeps a piece or a line stack exactly as large as the box from
        // failing through rounding.
        fitted.fits = widest <= box.width() + 1e-6 && fitted.lines.size() * fitted.lineHeight <= box.height() + 1e-6;
        if (fitted.fits || size <= floor)
            return fitted;
    }
}

QString TextMeasurer::MissingCharacters(const QString& text, const QFont& font) const
{
    QString missing;
    // The cache key is the primary family only, so fonts that differ in size or weight share
    // entries.
    const QString key = font.family();
    for (const char32_t c : text.toUcs4()) {
        // Control characters, spaces, format characters and non-spacing marks are skipped and
        // never reported.
        if (c < 0x20 || QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format || QChar::category(c) == QChar::Mark_NonSpacing)
            continue;
        auto known = m_covered.find({key, c});
        if (known == m_covered.end()) {
            // Set as the painter sets it, with the fallback families: a letter no font has is glyph 0, the empty box.
            QTextLayout layout(QString::fromUcs4(&c, 1), font, m_device);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool printable = true;
            // A character counts as printable only when no glyph in any run is index 0.
            for (const QGlyphRun& run : layout.glyphRuns())
                for (const quint32 glyph : run.glyphIndexes())
                    printable = printable && glyph != 0;
            known = m_covered.emplace(std::make_pair(key, c), printable).first;
        }
        const QString letter = QString::fromUcs4(&c, 1);
        // Each missing character is added once, keeping the order of first appearance.
        if (!known->second && !missing.contains(letter))
            missing += letter;
    }
    return missing;
}

} // namespace vantrel::output
