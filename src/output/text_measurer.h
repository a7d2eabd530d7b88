#pragma once
// Fonts and text measures on the device a report is painted on, in millimetres.

#include <QFont>
#include <QStringList>

class QPaintDevice;

namespace vantrel::output {

// The family every report prints in (fonts-dejavu-core), the same on every computer.
QString ReportFontFamily();
// Makes sure the family is known to Qt; throws Error when it is not installed.
void EnsureReportFont();

class TextMeasurer {
public:
    explicit TextMeasurer(QPaintDevice* device);

    QFont Font(double points, bool bold) const;
    double PixelsPerMm() const { return m_pxPerMm; }
    double LineHeight(const QFont& font) const;   // mm
    // Word-wraps the text (line breaks kept) to lines no wider than width mm.
    QStringList Wrap(const QString& text, const QFont& font, double width) const;

private:
    QPaintDevice* m_device;
    double m_pxPerMm;
};

} // namespace vantrel::output
