#include "pdf_word_boxes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace vantrel::test {

namespace word_box_parts {

constexpr int kDpi = 144;
constexpr double kPxPerPt = kDpi / 72.0;
constexpr double kMinRule = 12;    // pt: longer than any glyph's stroke at the sizes the forms print in
constexpr int kRuleInk = 160;      // grey level darker than which a pixel belongs to a line
constexpr int kLetterInk = 235;    // grey level darker than which a pixel is ink at all

QString run(const QString& tool, const QStringList& arguments, bool* ok)
{
    QProcess process;
    process.start(tool, arguments);
    *ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString decoded(QString text)
{
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    for (auto m = numeric.match(text); m.hasMatch(); m = numeric.match(text, m.capturedStart() + 1)) {
        const char32_t code = m.captured(2).toUInt(nullptr, m.captured(1).isEmpty() ? 10 : 16);
        text.replace(m.capturedStart(), m.capturedLength(), QString::fromUcs4(&code, 1));
    }
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// A page rendered in grey levels (pdftoppm -gray writes binary PGM).
struct Gray {
    int width = 0, height = 0;
    QByteArray pixels;

    int at(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 255 : uchar(pixels[qsizetype(y) * width + x]);
    }
    bool dark(int x, int y, int level) const { return at(x, y) < level; }
};

Gray readPgm(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    // "P5", width, height, maximum, each after blanks, then one blank and the pixels.
    QList<QByteArray> fields;
    qsizetype at = 0;
    while (fields.size() < 4 && at < data.size()) {
        while (at < data.size() && QChar::isSpace(uchar(data[at])))
            ++at;
        const qsizetype start = at;
        while (at < data.size() && !QChar::isSpace(uchar(data[at])))
            ++at;
        fields << data.mid(start, at - start);
    }
    if (fields.size() < 4 || fields[0] != "P5" || fields[3] != "255")
        return {};
    Gray page;
    page.width = fields[1].toInt();
    page.height = fields[2].toInt();
    page.pixels = data.mid(at + 1);
    if (page.pixels.size() < qsizetype(page.width) * page.height)
        return {};
    return page;
}

// Runs of line ink at least kMinRule long, across and down the page, each
// merged with the runs beside it into one thin box (pixels).
std::vector<QRect> rulesOf(const Gray& page)
{
    const int minRun = int(kMinRule * kPxPerPt);
    std::vector<QRect> runs;
    auto addRun = [&](const QRect& run, bool across) {
        // Joins a run to the one just before it (the line's other pixel row or column).
        for (auto it = runs.rbegin(); it != runs.rend() && it - runs.rbegin() < 64; ++it) {
            const QRect& before = *it;
            const bool next = across ? before.bottom() + 1 == run.top() && std::abs(before.left() - run.left()) <= 2
                                           && std::abs(before.right() - run.right()) <= 2
                                     : before.right() + 1 == run.left() && std::abs(before.top() - run.top()) <= 2
                                           && std::abs(before.bottom() - run.bottom()) <= 2;
            if (next) {
                *it = before.united(run);
                return;
            }
        }
        runs.push_back(run);
    };
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width;) {
            if (!page.dark(x, y, kRuleInk)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < page.width && page.dark(end, y, kRuleInk))
                ++end;
            if (end - x >= minRun)
                addRun(QRect(QPoint(x, y), QPoint(end - 1, y)), true);
            x = end;
        }
    const size_t across = runs.size();
    for (int x = 0; x < page.width; ++x)
        for (int y = 0; y < page.height;) {
            if (!page.dark(x, y, kRuleInk)) {
                ++y;
                continue;
            }
            int end = y;
            while (end < page.height && page.dark(x, end, kRuleInk))
                ++end;
            if (end - y >= minRun)
                addRun(QRect(QPoint(x, y), QPoint(x, end - 1)), false);
            y = end;
        }
    // A filled area (a box struck out in black) is no line: only thin runs count.
    std::vector<QRect> thin;
    for (size_t i = 0; i < runs.size(); ++i)
        if ((i < across ? runs[i].height() : runs[i].width()) <= 6)
            thin.push_back(runs[i]);
    return thin;
}

QRectF toPoints(const QRect& px)
{
    return {px.left() / kPxPerPt, px.top() / kPxPerPt, (px.width()) / kPxPerPt, (px.height()) / kPxPerPt};
}

// The pixels of the ruled lines and their edges, one byte a pixel.
QByteArray ruleMask(const Gray& page, const std::vector<QRect>& rules)
{
    QByteArray mask(qsizetype(page.width) * page.height, '\0');
    for (const QRect& rule : rules) {
        const QRect edge = rule.adjusted(-1, -1, 1, 1).intersected(QRect(0, 0, page.width, page.height));
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            std::fill_n(mask.begin() + qsizetype(y) * page.width + edge.left(), edge.width(), '\1');
    }
    return mask;
}

// A printed word inks the band between 55 % and 80 % of its box, and its ink
// reaches the right end of its box: a word clipped at the bottom leaves the
// band empty, one clipped at the right stops short. Ink of the ruled lines
// does not count as the word's.
bool inked(const Gray& page, const QByteArray& rules, const QRectF& box, bool wholeWord)
{
    auto onRule = [&](int x, int y) { return rules[qsizetype(y) * page.width + x] != '\0'; };
    const int x0 = std::max(0, int(box.left() * kPxPerPt)), x1 = std::min(page.width - 1, int(box.right() * kPxPerPt));
    const int y0 = std::max(0, int(box.top() * kPxPerPt)), y1 = std::min(page.height - 1, int(box.bottom() * kPxPerPt));
    const int bandTop = std::max(y0, int((box.top() + 0.55 * box.height()) * kPxPerPt));
    const int bandBottom = std::min(y1, int((box.top() + 0.80 * box.height()) * kPxPerPt));
    if (x0 > x1 || y0 > y1)
        return false;
    int ink = 0;
    for (int y = bandTop; y <= bandBottom; ++y)
        for (int x = x0; x <= x1; ++x)
            ink += page.dark(x, y, kLetterInk) && !onRule(x, y) ? 1 : 0;
    if (ink < 3)
        return false;
    if (!wholeWord)
        return true;
    int right = -1;
    for (int x = x1; x >= x0 && right < 0; --x)
        for (int y = y0; y <= y1; ++y)
            if (page.dark(x, y, kLetterInk) && !onRule(x, y)) {
                right = x;
                break;
            }
    return right >= x1 - std::max(0.2 * (x1 - x0), 2.0 * kPxPerPt);
}

// A line that runs through a word: across its middle part (not the empty
// room above the letters or below the descenders) or down through it.
bool crosses(const QRectF& rule, const QRectF& word)
{
    const QRectF inner = word.adjusted(0.6, 0.2 * word.height(), -0.6, -0.12 * word.height());
    if (!inner.isValid())
        return false;
    const bool across = rule.width() > rule.height();
    if (across)
        return rule.top() < inner.bottom() && rule.bottom() > inner.top()
               && std::min(rule.right(), inner.right()) - std::max(rule.left(), inner.left()) >= std::min(3.0, 0.4 * inner.width());
    return rule.left() < inner.right() && rule.right() > inner.left()
           && std::min(rule.bottom(), inner.bottom()) - std::max(rule.top(), inner.top()) >= 0.5 * inner.height();
}

// The text without blanks, in compatibility form: the text layer of a CJK
// font gives some ideographs as the radicals that share their glyph
// (U+2F2F for U+5DE5), which read the same.
QString withoutBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace())
            out += c;
    return out;
}

// The words of the page line by line down the page, each line from left to
// right: the order a value that pdftotext's reading order splits (columns
// set apart by wide blanks) is read in.
QString lineOrder(const PrintedPage& page)
{
    std::vector<const PrintedWord*> words;
    for (const PrintedWord& word : page.words)
        words.push_back(&word);
    std::stable_sort(words.begin(), words.end(), [](const PrintedWord* a, const PrintedWord* b) { return a->box.bottom() < b->box.bottom(); });
    std::vector<std::vector<const PrintedWord*>> lines;
    for (const PrintedWord* word : words) {
        if (lines.empty() || word->box.bottom() - lines.back().front()->box.bottom() > 0.3 * word->box.height())
            lines.emplace_back();
        lines.back().push_back(word);
    }
    QString text;
    for (std::vector<const PrintedWord*>& line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const PrintedWord* a, const PrintedWord* b) { return a->box.left() < b->box.left(); });
        for (const PrintedWord* word : line)
            text += word->text;
    }
    return text;
}

bool hasLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

struct Read {
    std::vector<PrintedPage> pages;
    std::vector<Gray> images;
    std::vector<QByteArray> ruleMasks;
};

Read readAll(const QString& pdf, bool keepImages)
{
    Read read;
    bool ok = false;
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &ok);
    if (!ok)
        return read;
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto match = item.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty()) {
            read.pages.push_back(PrintedPage{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}, {}});
            continue;
        }
        if (read.pages.empty())
            continue;
        const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                         QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        read.pages.back().words.push_back(PrintedWord{box, decoded(m.captured(7))});
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return read;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), pdf, folder.filePath(QStringLiteral("p"))}, &ok);
    if (!ok)
        return read;
    // p-1.pgm ... or p-01.pgm ...: in page order once sorted by their numbers.
    QStringList files = QDir(folder.path()).entryList({QStringLiteral("p-*.pgm")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt()
               < b.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
    });
    for (qsizetype n = 0; n < files.size() && n < qsizetype(read.pages.size()); ++n) {
        Gray image = readPgm(folder.filePath(files[n]));
        std::vector<QRect> rules;
        PrintedPage& page = read.pages[size_t(n)];
        // A stroke of a large letter (a parenthesis at 14 pt) lies within its word: no line.
        for (const QRect& rule : rulesOf(image)) {
            const QRectF points = toPoints(rule);
            if (std::none_of(page.words.begin(), page.words.end(),
                             [&](const PrintedWord& word) { return word.box.adjusted(-1, -1, 1, 1).contains(points); })) {
                rules.push_back(rule);
                page.rules.push_back(points);
            }
        }
        if (keepImages) {
            read.ruleMasks.push_back(ruleMask(image, rules));
            read.images.push_back(std::move(image));
        }
    }
    return read;
}

} // namespace word_box_parts

QString PrintedPage::text() const
{
    QStringList all;
    for (const PrintedWord& word : words)
        all << word.text;
    return all.join(QLatin1Char(' '));
}

std::vector<PrintedPage> readPrintedPages(const QString& pdf)
{
    return word_box_parts::readAll(pdf, false).pages;
}

QStringList wordBoxFindings(const QString& pdf, const QStringList& typedValues)
{
    using namespace word_box_parts;
    const Read read = readAll(pdf, true);
    QStringList findings;
    if (read.pages.empty())
        return {QStringLiteral("%1: no pages could be read").arg(pdf)};
    if (read.images.size() != read.pages.size())
        findings << QStringLiteral("%1: the pages could not be rendered").arg(pdf);
    QString all, byLines;
    for (size_t n = 0; n < read.pages.size(); ++n) {
        const PrintedPage& page = read.pages[n];
        const QString at = QStringLiteral("page %1: ").arg(n + 1);
        byLines += withoutBlanks(lineOrder(page));
        for (size_t i = 0; i < page.words.size(); ++i) {
            const PrintedWord& word = page.words[i];
            all += withoutBlanks(word.text);
            const QString where = QStringLiteral(" at (%1, %2) pt").arg(word.box.left(), 0, 'f', 0).arg(word.box.top(), 0, 'f', 0);
            if (word.box.left() < -0.5 || word.box.top() < -0.5 || word.box.right() > page.size.width() + 0.5
                || word.box.bottom() > page.size.height() + 0.5)
                findings << at + QStringLiteral("outside '%1'").arg(word.text) + where;
            for (size_t j = i + 1; j < page.words.size(); ++j) {
                const QRectF& other = page.words[j].box;
                const double w = std::min(word.box.right(), other.right()) - std::max(word.box.left(), other.left());
                const double h = std::min(word.box.bottom(), other.bottom()) - std::max(word.box.top(), other.top());
                if (w > 0.8 && h > 0.25 * std::min(word.box.height(), other.height()))
                    findings << at + QStringLiteral("overlap '%1' and '%2'").arg(word.text, page.words[j].text) + where;
            }
            for (const QRectF& rule : page.rules)
                if (crosses(rule, word.box)) {
                    findings << at + QStringLiteral("ruled line through '%1'").arg(word.text) + where;
                    break;
                }
            if (n < read.images.size() && hasLetters(word.text)
                && !inked(read.images[n], read.ruleMasks[n], word.box, word.text.size() > 1))
                findings << at + QStringLiteral("cut '%1'").arg(word.text) + where;
        }
    }
    for (const QString& value : typedValues) {
        const QString wanted = withoutBlanks(value);
        if (wanted.isEmpty() || all.contains(wanted) || byLines.contains(wanted))
            continue;
        // Name the first word that is not where it should be.
        qsizetype found = 0;
        while (found < wanted.size() && all.contains(wanted.left(found + 1)))
            ++found;
        findings << QStringLiteral("missing '%1' (the text stops matching at '%2')").arg(value.simplified(), wanted.mid(found, 12));
    }
    return findings;
}

QStringList valuesMissingInDrawingOrder(const QString& pdf, const QStringList& values)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    tool.waitForFinished(60000);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput()).remove(blanks);
    QStringList missing;
    for (const QString& value : values)
        if (!text.contains(QString(value).remove(blanks)))
            missing << QStringLiteral("missing '%1'").arg(value);
    return missing;
}

QStringList pdfPageTexts(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    tool.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void keepPdfForPictures(const QString& pdf, const QString& name)
{
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString kept = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QFile::remove(kept);
    QFile::copy(pdf, kept);
}

} // namespace vantrel::test
