#pragma once
// Fonts and text measures on the device a report is painted on, in millimetres.

#include <QFont>
#include <QStringList>

#include <map>

class QPaintDevice;

namespace vantrel::output {

// The family every report prints in (fonts-dejavu-core), the same on every computer.
QString ReportFontFamily();
// The families a report's text falls back to for what DejaVu Sans has no
// letters for: Japanese, Chinese and Korean (fonts-noto-cjk, else the IPA
// fonts), those of them that are installed.
QStringList ReportFallbackFamilies();

// The smallest size a text is shrunk to so that it fits its box: below it a
// printed form is no longer legible.
constexpr double kSmallestTextPoints = 6;

// A text set in a fixed box: its size, its lines and whether all of it fits.
struct FittedText {
    QFont font;
    QStringList lines;
    double lineHeight = 0;   // mm
    bool fits = true;
};
// Makes sure the family is known to Qt; throws Error when it is not installed.
void EnsureReportFont();

class TextMeasurer {
public:
    explicit TextMeasurer(QPaintDevice* device);

    QFont Font(double points, bool bold) const;
    double PixelsPerMm() const { return m_pxPerMm; }
    double LineHeight(const QFont& font) const;   // mm
    // Word-wraps the text (line breaks kept) to lines no wider than width mm.
    // Numbers stay with their units and codes with their parts ("5 °C",
    // "PG II", "Class 5.1 (8)", "x 4 L"): a line breaks before or after them.
    QStringList Wrap(const QString& text, const QFont& font, double width) const;
    // The text wrapped in a box of size mm (inside its padding) at `points`,
    // or at the largest smaller size down to kSmallestTextPoints (or `points`
    // when that is smaller) at which every line fits and no word is broken.
    // fits is false when it does not fit even then; its lines are then those
    // at the smallest size.
    FittedText Fit(const QString& text, double points, bool bold, const QSizeF& box) const;
    // The characters of the text that no installed font has a letter for (they
    // would print as empty boxes), each once, in the order they first come.
    QString MissingCharacters(const QString& text, const QFont& font) const;

private:
    QPaintDevice* m_device;
    double m_pxPerMm;
    mutable std::map<std::pair<QString, char32_t>, bool> m_covered;   // (font, character) -> printable
};

} // namespace vantrel::output
