#include "label_output/png_label_output.h"

#include "core/data/owner_only_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vantrel::labels {

namespace {
// Less compression than the default (zlib level 3, not 6): a label is written
// in less time, for files a little larger.
constexpr int kPngQuality = 60;
} // namespace

QString escapeIndexText(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

QString unescapeIndexText(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            out += next == QLatin1Char('n') ? QStringLiteral("\r\n") : next == QLatin1Char('t') ? QStringLiteral("\t") : QString(next);
        } else {
            out += text.at(i);
        }
    }
    return out;
}

PngLabelOutput::PngLabelOutput(const QString& folder, LabelPictures pictures)
    : m_folder(folder), m_pictures(std::move(pictures))
{
    if (!QDir().mkpath(folder))
        throw LabelPrinterError(QStringLiteral("The label folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    QFile index(QDir(folder).filePath(kPngIndexFile));
    if (index.open(QIODevice::ReadOnly))
        while (!index.atEnd())
            if (!index.readLine().trimmed().isEmpty())
                ++m_next;
}

void PngLabelOutput::print(const LabelPrint& label)
{
    const QImage image = RenderLabel(label, m_pictures);
    const QString file = QStringLiteral("%1_%2_x%3.png")
                             .arg(m_next, 4, 10, QLatin1Char('0'))
                             .arg(QFileInfo(label.templateFile).completeBaseName())
                             .arg(label.copies);
    QSaveFile png(QDir(m_folder).filePath(file));
    if (!data::openOwnerOnly(png, QIODevice::WriteOnly) || !image.save(&png, "PNG", kPngQuality) || !png.commit())
        throw LabelPrinterError(QStringLiteral("The label %1 cannot be written: %2").arg(QDir::toNativeSeparators(png.fileName()), png.errorString()));
    QStringList cells{file, QString::number(label.copies), escapeIndexText(label.jobText)};
    for (const auto& [name, text] : label.texts)
        cells << name + QLatin1Char('=') + escapeIndexText(text);
    QFile index(QDir(m_folder).filePath(kPngIndexFile));
    if (!data::openOwnerOnly(index, QIODevice::Append | QIODevice::WriteOnly)
        || index.write((cells.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8()) < 0 || !index.flush())
        throw LabelPrinterError(QStringLiteral("The label index %1 cannot be written: %2").arg(QDir::toNativeSeparators(index.fileName()), index.errorString()));
    ++m_next;
}

} // namespace vantrel::labels
