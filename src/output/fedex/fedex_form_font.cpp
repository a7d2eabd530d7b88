/*
 * Builds the waybill's font (the form's family, then the fallback families in order) and lays out
 * single lines of text with it. It measures width and line height on a small monochrome image set
 * to 600 dpi and divides the results back into inches. Measuring goes through FedExFormFont and
 * FedExTextLine, which are also the calls painting uses. Glyph coverage is checked per character
 * against the form's family, then the fallbacks, then every installed family, and each answer is
 * cached. FedExMeasureFactory only hands out measures when the program runs with a
 * QGuiApplication.
 */
#include "output/fedex/fedex_form_font.h"

#include "core/base/errors.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextLayout>

namespace vantrel::output {

namespace {

// The resolution the measuring device is set to; every pixel result is divided by it, so 1200
// pixels is 2 inches.
constexpr int kMeasureDpi = 600;

// Example: a space (0x20) or a zero-width joiner (0x200D) returns true, so uncovered never reports
// it as missing.
bool printsNothing(char32_t c)
{
    // Blanks, controls, joiners and variation selectors take no glyph of their own.
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060
        || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0xFEFF;
}

bool familyHas(const QString& family, char32_t c)
{
    QFont font(family);
    // With merging off, inFontUcs4 answers for this family's own glyphs only, not for one Qt would
    // borrow from.
    font.setStyleStrategy(QFont::NoFontMerging);
    // Another family put in the place of a missing one does not count for it.
    if (!QFontDatabase::hasFamily(family))
        return false;
    return QFontMetricsF(font).inFontUcs4(uint(c));
}

} // namespace

QStringList FedExFallbackFamilies()
{
    return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK KR"),
            QStringLiteral("IPAGothic"),        QStringLiteral("IPAexGothic"),      QStringLiteral("DejaVu Sans")};
}

QFont FedExFormFont(const QString& family, double points)
{
    // A blank or whitespace-only family becomes "Arial"; surrounding spaces are trimmed off a
    // named one.
    QString first = family.trimmed().isEmpty() ? QStringLiteral("Arial") : family.trimmed();
    // A family that is not installed is named by the one the system puts in
    // its place: in a list of families Qt would skip it and take the
    // digits and letters from the next one.
    if (!QFontDatabase::hasFamily(first))
        first = QFontInfo(QFont(first)).family();
    QFont font(first);
    // The order of this list is the order Qt tries families for each character, so a glyph is
    // taken from the first family that has it.
    font.setFamilies(QStringList{first} + FedExFallbackFamilies());
    font.setStyle(QFont::StyleNormal);
    font.setWeight(QFont::Normal);
    font.setPointSizeF(points);
    // Unhinted, unkerned glyph advances do not shift with the device's resolution, which keeps the
    // 600 dpi measures valid when painting at 300 dpi or on a printer.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

std::unique_ptr<QTextLayout> FedExTextLine(const QString& text, const QFont& font, QPaintDevice* device)
{
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    // NoWrap keeps the whole text on the single line created below, however long it is.
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // Without leading, the line height is just the font's ascent and descent, so the line's top is
    // where the caller draws it.
    if (line.isValid())
        line.setLeadingIncluded(false);
    layout->endLayout();
    return layout;
}

FedExTextMeasure::FedExTextMeasure(QString family)
    : m_family(family.trimmed().isEmpty() ? QStringLiteral("Arial") : family.trimmed()), m_device(8, 8, QImage::Format_Mono)
{
    // 600 / 0.0254 is about 23622.05, rounded to 23622 dots per meter on both axes.
    const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

double FedExTextMeasure::widthInches(const QString& text, double points) const
{
    if (text.isEmpty())
        return 0;
    auto layout = FedExTextLine(text, FedExFormFont(m_family, points), const_cast<QImage*>(&m_device));
    const QRectF ink = layout->boundingRect();
    // Takes the larger of the advance width and the ink's right edge, so a glyph that overhangs
    // its advance still fits.
    return std::max(layout->lineAt(0).naturalTextWidth(), ink.right()) / kMeasureDpi;
}

double FedExTextMeasure::lineHeightInches(const QString& text, double points) const
{
    const QFont font = FedExFormFont(m_family, points);
    // Height of the form font alone; this is the answer for an empty text.
    const double plain = QFontMetricsF(font, const_cast<QImage*>(&m_device)).height();
    if (text.isEmpty())
        return plain / kMeasureDpi;
    auto layout = FedExTextLine(text, font, const_cast<QImage*>(&m_device));
    // A fallback font used for some characters can make the laid-out line taller than the form
    // font, and the larger height wins.
    return std::max(plain, layout->lineAt(0).height()) / kMeasureDpi;
}

bool FedExTextMeasure::covered(char32_t c) const
{
    // Cached answers, including negative ones, skip the family scans below; the cache is mutable
    // because callers hold a const measure.
    const auto known = m_coverage.constFind(c);
    if (known != m_coverage.constEnd())
        return known.value();
    // Either the form's own family has the glyph, or the font Qt resolves for that name (possibly
    // a substitute) does.
    bool found = familyHas(m_family, c) || QFontMetricsF(QFont(m_family)).inFontUcs4(uint(c));
    for (const QString& family : FedExFallbackFamilies())
        found = found || familyHas(family, c);
    // Any installed font the system falls back to.
    if (!found)
        for (const QString& family : QFontDatabase::families())
            if (familyHas(family, c)) {
                found = true;
                break;
            }
    m_coverage.insert(c, found);
    return found;
}

QString FedExTextMeasure::uncovered(const QString& text) const
{
    QString missing;
    // toUcs4 turns a surrogate pair into one character, so a character outside the BMP is tested
    // and reported as a single unit.
    for (const char32_t c : text.toUcs4()) {
        if (printsNothing(c) || covered(c))
            continue;
        const QString character = QString::fromUcs4(&c, 1);
        // Each missing character is listed once, in order of first appearance.
        if (!missing.contains(character))
            missing += character;
    }
    return missing;
}

fedex::FormMeasureFactory FedExMeasureFactory()
{
    return [](const QString& family) -> std::unique_ptr<fedex::FormTextMeasure> {
        // Fonts need the graphical part of Qt.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw Error(QStringLiteral("The FedEx air waybill cannot be measured here: the program runs without its "
                                       "graphical part."));
        return std::make_unique<FedExTextMeasure>(family);
    };
}

} // namespace vantrel::output
