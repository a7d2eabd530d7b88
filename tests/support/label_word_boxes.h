#pragma once
// The words of a PDF file with their boxes, as poppler's pdftotext
// -bbox-layout reads them, and the checks a printed page must pass: no two
// words overlap, no word outside its cell or the page, every typed value in
// the text layer. For the label tests (sheet labels); points from the top
// left of the page.

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace vantrel::test {

struct LabelWord {
    int page = 0;        // from 0
    QRectF box;          // points
    QString text;
};

struct LabelWordBoxes {
    std::vector<QSizeF> pages;   // points
    std::vector<LabelWord> words;
    QString error;               // why the file could not be read; empty when read
};

// Runs pdftotext -bbox-layout on the file (error set when it cannot).
inline LabelWordBoxes readLabelWordBoxes(const QString& pdf)
{
    LabelWordBoxes result;
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("words.html"));
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, html});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        result.error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(run.readAllStandardError()) + run.errorString();
        return result;
    }
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("no output from pdftotext");
        return result;
    }
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).isEmpty()) {
            result.pages.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
            continue;
        }
        LabelWord word;
        word.page = static_cast<int>(result.pages.size()) - 1;
        word.box = QRectF(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                          QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()));
        word.text = match.captured(7)
                        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        result.words.push_back(word);
    }
    return result;
}

inline QString describeWord(const LabelWord& word)
{
    return QStringLiteral("\"%1\" (page %2 at %3,%4 %5x%6)")
        .arg(word.text)
        .arg(word.page + 1)
        .arg(word.box.x(), 0, 'f', 1)
        .arg(word.box.y(), 0, 'f', 1)
        .arg(word.box.width(), 0, 'f', 1)
        .arg(word.box.height(), 0, 'f', 1);
}

// Pairs of words of a page whose boxes overlap by more than `slack` points
// each way (boxes of neighbouring words and lines may touch).
inline QStringList overlappingLabelWords(const LabelWordBoxes& boxes, double slack = 0.5)
{
    QStringList found;
    for (std::size_t i = 0; i < boxes.words.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.words.size(); ++j) {
            const LabelWord& a = boxes.words[i];
            const LabelWord& b = boxes.words[j];
            if (a.page != b.page)
                continue;
            const QRectF shared = a.box.intersected(b.box);
            if (shared.width() > slack && shared.height() > slack)
                found << describeWord(a) + QStringLiteral(" over ") + describeWord(b);
        }
    return found;
}

// Words not wholly within one of the cells of their page (cells by page; a
// page without cells has its whole page as its cell).
inline QStringList labelWordsOutside(const LabelWordBoxes& boxes, const std::vector<std::vector<QRectF>>& cellsByPage,
                                     double slack = 0.5)
{
    QStringList found;
    for (const LabelWord& word : boxes.words) {
        std::vector<QRectF> cells;
        if (word.page >= 0 && word.page < static_cast<int>(cellsByPage.size()))
            cells = cellsByPage[static_cast<std::size_t>(word.page)];
        if (cells.empty() && word.page >= 0 && word.page < static_cast<int>(boxes.pages.size()))
            cells.emplace_back(QPointF(0, 0), boxes.pages[static_cast<std::size_t>(word.page)]);
        bool inside = false;
        for (const QRectF& cell : cells)
            inside = inside || cell.adjusted(-slack, -slack, slack, slack).contains(word.box);
        if (!inside)
            found << describeWord(word);
    }
    return found;
}

// The values whose text (blanks and line breaks aside) is not in the text
// layer of some page, read in order. Both sides are compared in their NFKC
// form: a PDF's text layer may name a CJK glyph by the compatibility
// character that shares it (U+2F2F for 工).
inline QStringList labelValuesMissing(const LabelWordBoxes& boxes, const QStringList& values)
{
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00a0}\\x{202f}]+"));
    std::vector<QString> pages(boxes.pages.size());
    for (const LabelWord& word : boxes.words)
        if (word.page >= 0 && word.page < static_cast<int>(pages.size()))
            pages[static_cast<std::size_t>(word.page)] += word.text.normalized(QString::NormalizationForm_KC);
    QStringList missing;
    for (const QString& value : values) {
        const QString compact = value.normalized(QString::NormalizationForm_KC).remove(blanks);
        bool found = false;
        for (QString page : pages)
            found = found || page.remove(blanks).contains(compact);
        if (!found)
            missing << value;
    }
    return missing;
}

} // namespace vantrel::test
