#pragma once
// The fonts a FedEx waybill prints in: the form's font (the print page's
// choice, "Arial" unless set), then fonts for the scripts it lacks (Noto Sans
// CJK, fonts-noto-cjk, or IPA Gothic for Japanese), and the measures of
// texts in them that the rules fit the values with.

#include "core/fedex/form_fit.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>

class QPaintDevice;
class QTextLayout;

namespace vantrel::output {

// The families tried after the form's font, in order.
QStringList FedExFallbackFamilies();

// The form's font at the size, with the fallbacks, unhinted so that a text
// measures the same on the screen, in a PDF and on a printer.
QFont FedExFormFont(const QString& family, double points);

// One line of text laid out on the device (a QTextLayout with one line),
// ready to be drawn with its top left corner at a point.
std::unique_ptr<QTextLayout> FedExTextLine(const QString& text, const QFont& font, QPaintDevice* device);

class FedExTextMeasure : public fedex::FormTextMeasure {
public:
    explicit FedExTextMeasure(QString family);

    QString family() const override { return m_family; }
    double widthInches(const QString& text, double points) const override;
    double lineHeightInches(const QString& text, double points) const override;
    QString uncovered(const QString& text) const override;

private:
    bool covered(char32_t character) const;

    QString m_family;
    QImage m_device;   // the resolution texts are measured at
    mutable QHash<char32_t, bool> m_coverage;
};

// The measures the waybill's rules take: FedExTextMeasure of the family.
fedex::FormMeasureFactory FedExMeasureFactory();

} // namespace vantrel::output
