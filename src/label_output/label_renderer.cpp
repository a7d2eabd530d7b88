#include "label_output/label_renderer.h"

#include "core/base/program_files.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace vantrel::labels {

namespace {

constexpr double kDotsPerMm = kLabelDpi / 25.4;

int dots(double mm)
{
    return static_cast<int>(std::lround(mm * kDotsPerMm));
}

QRectF boxRect(const LabelBox& box)
{
    return QRectF(box.x * kDotsPerMm, box.y * kDotsPerMm, box.width * kDotsPerMm, box.height * kDotsPerMm);
}

QFont labelFont(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    // Points at 300 dpi: pixel sizes keep the measure free of the screen's dpi.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize / 72.0 * kLabelDpi))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Text laid out with word wrap (words longer than the width break anywhere)
// on a width in dots; each paragraph (LF or CR LF) starts a new line.
struct TextBlock {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    double height = 0;
    double width = 0;
    bool brokenWord = false;   // a word wider than the width was broken within
};

TextBlock layOutLabelText(const QString& text, const QFont& font, double width, Qt::Alignment align)
{
    TextBlock block;
    const QString plain = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(align);
    double y = 0;
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        while (true) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
            block.width = std::max(block.width, line.naturalTextWidth());
            const int end = line.textStart() + line.textLength();
            if (end > 0 && end < paragraph.size() && !paragraph.at(end - 1).isSpace() && !paragraph.at(end).isSpace())
                block.brokenWord = true;
        }
        layout->endLayout();
        block.paragraphs.push_back(std::move(layout));
    }
    block.height = y;
    return block;
}

Qt::Alignment alignment(LabelAlign align)
{
    switch (align) {
    case LabelAlign::Center:
        return Qt::AlignHCenter;
    case LabelAlign::Right:
        return Qt::AlignRight;
    case LabelAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

void drawBlock(QPainter& painter, const TextBlock& block, const QRectF& rect, bool centerVertically)
{
    const double top = rect.top() + (centerVertically ? std::max(0.0, (rect.height() - block.height) / 2) : 0);
    painter.save();
    painter.setClipRect(rect);
    for (const auto& layout : block.paragraphs)
        layout->draw(&painter, QPointF(rect.left(), top));
    painter.restore();
}

// The text laid out at the largest size, from the field's size down to its
// smallest in half points, at which it fits the box without a word broken
// within (the smallest when none).
TextBlock fitted(const LabelTextField& field, const QRectF& rect, const QString& text, double& size)
{
    size = field.size;
    TextBlock block = layOutLabelText(text, labelFont(field.font, size, field.bold), rect.width(), alignment(field.align));
    while ((block.height > rect.height() || block.brokenWord) && size - 0.5 >= field.minSize) {
        size -= 0.5;
        block = layOutLabelText(text, labelFont(field.font, size, field.bold), rect.width(), alignment(field.align));
    }
    return block;
}

void drawField(QPainter& painter, const LabelTextField& field, const LabelBox& box, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const QRectF rect = boxRect(box);
    double size = 0;
    const TextBlock block = fitted(field, rect, text, size);
    drawBlock(painter, block, rect, field.centerVertically);
}

void drawPicture(QPainter& painter, const LabelBox& box, const QString& file)
{
    QSvgRenderer svg(file);
    if (!svg.isValid())
        return;
    QRectF rect = boxRect(box);
    const QSizeF size = svg.defaultSize().isEmpty() ? rect.size() : QSizeF(svg.defaultSize());
    const QSizeF fitted = size.scaled(rect.size(), Qt::KeepAspectRatio);
    rect = QRectF(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    svg.render(&painter, rect);
}

// The image in grey levels (QImage's own conversion takes several times as long).
QImage greyLevels(const QImage& image)
{
    QImage grey(image.size(), QImage::Format_Grayscale8);
    grey.setDotsPerMeterX(image.dotsPerMeterX());
    grey.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = grey.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            to[x] = static_cast<uchar>(qGray(from[x]));
    }
    return grey;
}

} // namespace

LabelPictures::LabelPictures(const QString& folder)
    : m_folder(folder)
{
    QFile index(QDir(folder).filePath(QStringLiteral("index.csv")));
    if (!index.open(QIODevice::ReadOnly))
        return;
    bool header = true;
    while (!index.atEnd()) {
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        if (header) {
            header = false;
            continue;
        }
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() >= 3 && !cells.at(2).isEmpty())
            m_files.insert(cells.at(0), cells.at(2));
    }
}

QString LabelPictures::fileOf(const QString& code) const
{
    const QString file = m_files.value(code);
    return file.isEmpty() ? QString() : QDir(m_folder).filePath(file);
}

QString shippedPictureFolder()
{
    return findProgramFile(QStringLiteral("reference/labels"), QStringLiteral("data/reference/labels"));
}

QImage RenderLabel(const LabelPrint& print, const LabelPictures& pictures)
{
    const LabelTemplate& label = *print.label;
    QImage image(dots(label.length), dots(label.tapeWidth), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(kLabelDpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(kLabelDpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    for (const LabelRule& rule : label.rules) {
        QPen pen(Qt::black, rule.weight * kDotsPerMm);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF rect = boxRect(rule.box);
        if (rule.box.width > 0 && rule.box.height > 0)
            painter.drawRect(rect);
        else
            painter.drawLine(rect.topLeft(), rect.bottomRight());
    }
    painter.setPen(Qt::black);
    for (const LabelCaption& caption : label.captions) {
        const QRectF rect = boxRect(caption.box);
        drawBlock(painter,
                  layOutLabelText(caption.text, labelFont(caption.font, caption.size, caption.bold), rect.width(),
                                  alignment(caption.align)),
                  rect, false);
    }
    // The pictures shown decide the boxes of the texts beside them.
    std::vector<std::pair<const LabelPicture*, QString>> shown;
    QStringList shownFields;
    for (const LabelPicture& picture : label.pictures) {
        QString code = picture.code;
        if (!picture.field.isEmpty()) {
            const auto set = print.pictures.find(picture.field);
            code = set == print.pictures.end() ? QString() : set->second;
        }
        if (const QString file = pictures.fileOf(code); !file.isEmpty()) {
            shown.emplace_back(&picture, file);
            shownFields << picture.field;
        }
    }
    for (const LabelTextField& field : label.fields) {
        const auto text = print.texts.find(field.name);
        if (text != print.texts.end())
            drawField(painter, field, label.textBox(field, !field.beside.isEmpty() && shownFields.contains(field.beside)),
                      text->second);
    }
    for (const auto& [picture, file] : shown)
        drawPicture(painter, picture->box, file);
    const bool coloured = !shown.empty();
    painter.end();
    // The label printer prints black only: grey levels are all a label needs
    // (a quarter of the bytes), unless it carries a coloured picture.
    return coloured ? image : greyLevels(image);
}

double RenderTextMeasurer::textHeightMm(const QString& text, const QString& font, double pointSize, bool bold,
                                        double widthMm) const
{
    const TextBlock block = layOutLabelText(text, labelFont(font, pointSize, bold), widthMm * kDotsPerMm, Qt::AlignLeft);
    return block.brokenWord ? std::numeric_limits<double>::infinity() : block.height / kDotsPerMm;
}

double FittedPointSize(const LabelTextField& field, const LabelBox& box, const QString& text)
{
    double size = 0;
    fitted(field, boxRect(box), text, size);
    return size;
}

bool RenderTextMeasurer::showsPicture(const QString& labelCode) const
{
    return !m_pictures.fileOf(labelCode).isEmpty();
}

} // namespace vantrel::labels
