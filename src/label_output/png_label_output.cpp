#include "label_output/png_label_output.h"

#include "core/labels/label_printer_choice.h"

#include "core/base/errors.h"
#include "core/data/output_file.h"
#include "core/data/owner_only_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace vantrel::labels {

namespace {
// Less compression than the default (zlib level 1, not 6; the writer's scale
// of 0 to 100 maps to levels 0 to 9): a palette label is written in a fraction
// of the time, for files a little larger.
constexpr int kPngCompression = 11;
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
    // The folder may come from a setting an office shares: it is used only
    // when it is a real folder the user reaches without another user's link.
    try {
        data::requireNoForeignLinks(folder);
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
            throw LabelPrinterError(QStringLiteral("The label printer's PNG folder %1 cannot be created.")
                                        .arg(QDir::toNativeSeparators(folder))
                                    + QStringLiteral("\r\n\r\n") + kChooseLabelPrinter);
        data::requireNoForeignLinks(folder);
        m_next += static_cast<int>(indexLines().size());
    } catch (const Error& error) {
        throw LabelPrinterError(error.message());
    }
}

QByteArrayList PngLabelOutput::indexLines() const
{
    QByteArrayList lines;
    const std::optional<QByteArray> index = data::readExistingOutput(QDir(m_folder).filePath(kPngIndexFile));
    if (index)
        for (const QByteArray& line : index->split('\n'))
            if (!line.trimmed().isEmpty())
                lines.append(line);
    return lines;
}

QString lastPngLabelFile(const QString& folder)
{
    try {
        const std::optional<QByteArray> index = data::readExistingOutput(QDir(folder).filePath(kPngIndexFile));
        if (!index)
            return {};
        const QList<QByteArray> lines = index->trimmed().split('\n');
        return QString::fromUtf8(lines.constLast().split('\t').constFirst()).trimmed();
    } catch (const Error&) {
        return {};
    }
}

void PngLabelOutput::print(const LabelPrint& label)
{
    const QImage image = RenderLabel(label, m_pictures);
    const QString file = QStringLiteral("%1_%2_x%3.png")
                             .arg(m_next, 4, 10, QLatin1Char('0'))
                             .arg(QFileInfo(label.templateFile).completeBaseName())
                             .arg(label.copies);
    QStringList cells{file, QString::number(label.copies), escapeIndexText(label.jobText)};
    for (const auto& [name, text] : label.texts)
        cells << name + QLatin1Char('=') + escapeIndexText(text);
    QByteArray written;
    QString path;
    try {
        // The index first: a folder whose index is not the program's file
        // gets no label either.
        QByteArrayList lines = indexLines();
        QBuffer encoded(&written);
        encoded.open(QIODevice::WriteOnly);
        QImageWriter writer(&encoded, "png");
        writer.setCompression(kPngCompression);
        data::OutputFile png(QDir(m_folder).filePath(file));
        if (!writer.write(image) || png.device().write(written) != written.size())
            throw LabelPrinterError(QStringLiteral("The label %1 cannot be written: %2")
                                        .arg(QDir::toNativeSeparators(png.path()), png.device().errorString()));
        png.commit();
        path = png.path();
        // The index is written anew beside the old one and put in its place:
        // a file that stands under its name is never added to.
        lines.append(cells.join(QLatin1Char('\t')).toUtf8());
        data::OutputFile index(QDir(m_folder).filePath(kPngIndexFile));
        if (index.device().write(lines.join('\n') + '\n') < 0)
            throw LabelPrinterError(QStringLiteral("The label index %1 cannot be written: %2")
                                        .arg(QDir::toNativeSeparators(index.path()), index.device().errorString()));
        index.commit();
    } catch (const LabelPrinterError&) {
        throw;
    } catch (const Error& error) {
        throw LabelPrinterError(error.message());
    }
    ++m_next;
    deliver({file, written, QStringLiteral("file ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())});
}

} // namespace vantrel::labels
