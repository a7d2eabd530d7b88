/*
 * Turns the text of a report project into a ReportProject, one line at a time. ParseReportProject
 * feeds each line to Parser::line. That method skips blanks and # comments, sends + lines to
 * continuation, and dispatches on the first word to report, page, band or element. Each of these
 * reads its attributes through an Attributes object, whose finish rejects any attribute left
 * unread. Elements go into the last band of the last report, so lines must come in order: report,
 * page, then bands, each followed by its elements. Parser::finish runs whole-file checks, and
 * every Error is rethrown prefixed with the file name and m_line.
 */
#include "output/report_parser.h"

#include "output/line_tokens.h"
#include "core/base/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <map>

namespace vantrel::output {

namespace {

// Limits past which a project is taken for a damaged file, not a layout.
constexpr double kMaxLength = 1000;    // millimetres, any length or position
constexpr int kMaxReports = 100;
constexpr int kMaxBands = 100;         // per report
constexpr int kMaxElements = 2000;     // per report
// Compared with the file size before anything is read, so a huge file is refused without loading
// it.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// The attributes of one line, consumed as they are read; what is left over is unknown.
class Attributes {
public:
    // Tokens from index first onward become keyed values or bare flags. Keys are lowercased, so
    // "x=1 X=2" throws "X is given twice"; "fill fill=white" throws as well. A quoted text with no
    // key in front is refused here.
    explicit Attributes(std::vector<LineToken> tokens, size_t first) : m_tokens(std::move(tokens))
    {
        for (size_t i = first; i < m_tokens.size(); ++i) {
            const LineToken& t = m_tokens[i];
            if (t.key.isEmpty())
                throw Error(QStringLiteral("the quoted text \"%1\" needs a name, e.g. text=\"...\"").arg(t.value));
            const QString key = t.key.toLower();
            if (m_values.count(key) || m_flags.contains(key))
                throw Error(QStringLiteral("%1 is given twice").arg(t.key));
            if (t.hasValue)
                m_values[key] = t.value;
            else
                m_flags.insert(key);
        }
    }

    // Lookups use the lowercase name passed in, matching the lowercased keys. Removing the flag is
    // what keeps finish from calling it unknown. A name given with a value is an error, not a
    // false.
    bool flag(const char* name)
    {
        const QString key = QString::fromLatin1(name);
        if (m_values.count(key))
            throw Error(QStringLiteral("%1 takes no value").arg(key));
        return m_flags.remove(key);
    }

    // Consumes the value, so each attribute can be read once. A bare word with this name throws
    // instead of reading as absent.
    std::optional<QString> text(const char* name)
    {
        const QString key = QString::fromLatin1(name);
        if (m_flags.contains(key))
            throw Error(QStringLiteral("%1 needs a value (%1=...)").arg(key));
        auto it = m_values.find(key);
        if (it == m_values.end())
            return std::nullopt;
        QString value = it->second;
        m_values.erase(it);
        return value;
    }

    // Goes through text, so the value is consumed. It rejects non-numbers, infinities, NaN,
    // negatives unless allowed, and magnitudes over kMaxLength. For example w=-5 gives "w=-5 is
    // not a positive number", and x=1500 gives "x=1500 is more than 1000 mm".
    std::optional<double> number(const char* name, bool allowNegative = false)
    {
        const std::optional<QString> value = text(name);
        if (!value)
            return std::nullopt;
        bool ok = false;
        const double number = value->toDouble(&ok);
        if (!ok || !std::isfinite(number) || (!allowNegative && number < 0))
            throw Error(QStringLiteral("%1=%2 is not a %3number").arg(QString::fromLatin1(name), *value,
                                                                      allowNegative ? QString() : QStringLiteral("positive ")));
        if (std::abs(number) > kMaxLength)
            throw Error(QStringLiteral("%1=%2 is more than %3 mm").arg(QString::fromLatin1(name), *value).arg(kMaxLength));
        return number;
    }

    // Same checks as number, but absence is an error rather than nullopt.
    double required(const char* name)
    {
        const std::optional<double> value = number(name);
        if (!value)
            throw Error(QStringLiteral("%1= is missing").arg(QString::fromLatin1(name)));
        return *value;
    }

    // Ends the line: anything not read is unknown.
    void finish(const QString& what)
    {
        // Keys from both containers are merged and sorted so the message lists them in a fixed
        // order. For example, leftover flags zeta and alpha are reported as "alpha, zeta".
        QStringList unknown;
        for (const auto& [key, value] : m_values)
            unknown << key;
        for (const QString& flag : m_flags)
            unknown << flag;
        if (!unknown.isEmpty()) {
            unknown.sort();
            throw Error(QStringLiteral("%1 does not know %2").arg(what, unknown.join(QStringLiteral(", "))));
        }
    }

private:
    std::vector<LineToken> m_tokens;
    std::map<QString, QString> m_values;
    QSet<QString> m_flags;
};

// QColor::fromString takes colour names and #rrggbb forms; anything it cannot read is an error.
QColor parseColor(const QString& text)
{
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        throw Error(QStringLiteral("\"%1\" is not a colour (e.g. black, red, #c00000)").arg(text));
    return color;
}

// Matches case-insensitively and returns on the first hit, so "a4" gives A4. The throw is reached
// only after every choice failed, by which time names lists all of them in the order given.
template <typename T>
T choose(const QString& value, const char* what, std::initializer_list<std::pair<const char*, T>> choices)
{
    QStringList names;
    for (const auto& [name, result] : choices) {
        if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return result;
        names << QString::fromLatin1(name);
    }
    throw Error(QStringLiteral("%1 \"%2\" is not one of %3").arg(QString::fromLatin1(what), value, names.join(QStringLiteral(", "))));
}

class Parser {
public:
    // folder is the base that relative picture paths are resolved against.
    Parser(QString folder) : m_folder(std::move(folder)) {}

    // The line is trimmed first, which also drops a trailing carriage return left by splitting on
    // newlines.
    void line(const QString& raw)
    {
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            return;
        if (trimmed.startsWith(QLatin1Char('+'))) {
            continuation(trimmed.mid(1));
            return;
        }
        std::vector<LineToken> tokens = SplitLine(trimmed);
        // Any word that is not report, page or band goes to element, where choose reports an
        // unknown keyword.
        const QString keyword = tokens.front().key.toLower();
        // A first token such as x=1 carries a value and so cannot be a keyword.
        if (tokens.front().hasValue)
            throw Error(QStringLiteral("a line starts with a keyword (report, page, band or an element kind)"));
        if (keyword == QLatin1String("report"))
            report(tokens);
        else if (keyword == QLatin1String("page"))
            page(tokens);
        else if (keyword == QLatin1String("band"))
            band(tokens);
        else
            element(keyword, tokens);
    }

    void finish()
    {
        if (m_project.reports.empty()) {
            m_line = 1;
            throw Error(QStringLiteral("the file describes no report"));
        }
        // A file cut short ends in a band that got none of its elements.
        const ReportDef& last = m_project.reports.back();
        // Only the last band of the last report is checked here, since a truncated file ends
        // there; other empty bands are accepted.
        if (!last.bands.empty() && last.bands.back().elements.empty()) {
            m_line = last.bands.back().line;
            throw Error(QStringLiteral("the file ends in a band without elements: it looks cut short"));
        }
        // checkReport sets m_line for each message, overriding the end-of-file line number.
        for (const ReportDef& report : m_project.reports)
            checkReport(report);
    }

    // Public so ParseReportProject can count lines and put the number in messages.
    int m_line = 0;
    ReportProject m_project;

private:
    QString m_folder;
    // Counts elements per report name across all its bands; kMaxElements caps this total, not a
    // per-band count.
    std::map<QString, int> m_elements;   // per report
    // Points into report.bands.back().elements. Every push that could move that element also
    // reassigns or clears this pointer, so it never dangles. Blank and comment lines leave it
    // alone, so a + line may follow them.
    ElementDef* m_lastText = nullptr;
    // The raw text is kept so each + line can append to it and the whole template can be parsed
    // again.
    QString m_lastTextSource;

    static QString nameOf(const std::vector<LineToken>& tokens, const char* what)
    {
        // The name must be a bare second word; "report 2x" fails the pattern because names start
        // with a letter or _.
        if (tokens.size() < 2 || tokens[1].hasValue || tokens[1].key.isEmpty())
            throw Error(QStringLiteral("%1 needs a name").arg(QString::fromLatin1(what)));
        static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!valid.match(tokens[1].key).hasMatch())
            throw Error(QStringLiteral("\"%1\" is not a valid name (letters, digits and _)").arg(tokens[1].key));
        return tokens[1].key;
    }

    ReportDef& currentReport(const char* what)
    {
        if (m_project.reports.empty())
            throw Error(QStringLiteral("%1 comes before any report line").arg(QString::fromLatin1(what)));
        return m_project.reports.back();
    }

    void report(const std::vector<LineToken>& tokens)
    {
        // Checked before the name, so the 101st report line fails even if it is otherwise valid.
        if (m_project.reports.size() >= size_t(kMaxReports))
            throw Error(QStringLiteral("a project holds at most %1 reports").arg(kMaxReports));
        ReportDef report;
        report.name = nameOf(tokens, "report");
        report.line = m_line;
        if (m_project.findReport(report.name))
            throw Error(QStringLiteral("the report %1 is described twice").arg(report.name));
        Attributes attributes(tokens, 2);
        if (const auto title = attributes.text("title")) {
            report.title = TextTemplate::Parse(*title);
            // Literal parts pass; a field part passes only when it is a parameter.
            for (const TemplatePart& part : report.title->Parts())
                if (!part.literal && part.field != FieldKind::Parameter)
                    throw Error(QStringLiteral("a report's title prints parameters only ({@Name})"));
        }
        attributes.finish(QStringLiteral("report"));
        m_project.reports.push_back(report);
        m_lastText = nullptr;
    }

    void page(const std::vector<LineToken>& tokens)
    {
        ReportDef& report = currentReport("page");
        // A report has at most one page line.
        if (report.hasPage)
            throw Error(QStringLiteral("the report %1 has a page already").arg(report.name));
        PageDef& page = report.page;
        page.name = nameOf(tokens, "page");
        Attributes attributes(tokens, 2);
        if (const auto size = attributes.text("size"))
            page.size = choose<QPageSize::PageSizeId>(*size, "size", {{"Letter", QPageSize::Letter}, {"A4", QPageSize::A4}, {"Legal", QPageSize::Legal}});
        if (const auto orientation = attributes.text("orientation"))
            page.orientation = choose<QPageLayout::Orientation>(*orientation, "orientation",
                                                                {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}});
        if (const auto margins = attributes.text("margins")) {
            // One number sets all four sides; four set left, top, right and bottom. For example
            // "10" gives 10 on every side, and "10,15,10,20" gives a top of 15 and a bottom of 20.
            // Two or three numbers are refused.
            const QStringList parts = margins->split(QLatin1Char(','));
            std::vector<double> values;
            for (const QString& part : parts) {
                bool ok = false;
                values.push_back(part.trimmed().toDouble(&ok));
                if (!ok || !std::isfinite(values.back()) || values.back() < 0 || values.back() > kMaxLength)
                    throw Error(QStringLiteral("margins=%1 is not one or four positive numbers (left,top,right,bottom)").arg(*margins));
            }
            if (values.size() == 1)
                page.margins = QMarginsF(values[0], values[0], values[0], values[0]);
            else if (values.size() == 4)
                page.margins = QMarginsF(values[0], values[1], values[2], values[3]);
            else
                throw Error(QStringLiteral("margins=%1 is not one or four positive numbers (left,top,right,bottom)").arg(*margins));
        }
        attributes.finish(QStringLiteral("page"));
        const QSizeF printable = page.printableSize();
        // After the margins, at least 20 must remain in each direction.
        if (printable.width() < 20 || printable.height() < 20)
            throw Error(QStringLiteral("the margins leave no room on the page"));
        // Set only after every check has passed, so a failed page line leaves the report without a
        // page.
        report.hasPage = true;
        m_lastText = nullptr;
    }

    void band(const std::vector<LineToken>& tokens)
    {
        ReportDef& report = currentReport("band");
        if (report.bands.size() >= size_t(kMaxBands))
            throw Error(QStringLiteral("the report %1 has more than %2 bands").arg(report.name).arg(kMaxBands));
        // Overlay and other band heights come from the page, so the page line must come first.
        if (!report.hasPage)
            throw Error(QStringLiteral("a band comes before the page line of the report %1").arg(report.name));
        if (tokens.size() < 2 || tokens[1].hasValue)
            throw Error(QStringLiteral("band needs its kind: overlay, title, pageheader, detail, rowsend, summary or pagefooter"));
        BandDef band;
        band.line = m_line;
        band.kind = choose<BandKind>(tokens[1].key, "band kind",
                                     {{"overlay", BandKind::Overlay}, {"title", BandKind::Title},
                                      {"pageheader", BandKind::PageHeader}, {"detail", BandKind::Detail},
                                      {"rowsend", BandKind::RowsEnd}, {"summary", BandKind::Summary},
                                      {"pagefooter", BandKind::PageFooter}});
        Attributes attributes(tokens, 2);
        // data= is read for every kind; checkReport later refuses column fields where
        // report.dataSetOf gives no data set.
        band.dataSet = attributes.text("data").value_or(QString());
        if (band.kind == BandKind::Overlay) {
            // height= is never read for an overlay, so giving one makes finish throw "band does
            // not know height".
            band.height = report.page.printableSize().height();
        } else {
            band.height = attributes.required("height");
            if (band.height > report.page.printableSize().height())
                throw Error(QStringLiteral("height=%1 is taller than the printable page (%2 mm)")
                                .arg(band.height).arg(report.page.printableSize().height()));
        }
        // Each flag is read only for the kinds that take it. fill goes with rowsend and detail,
        // keep with detail, and bottom with title, summary and rowsend. On any other kind, finish
        // rejects the flag as unknown.
        if (band.kind == BandKind::RowsEnd)
            band.fill = attributes.flag("fill");
        if (band.kind == BandKind::Detail) {
            band.keep = attributes.flag("keep");
            band.fill = attributes.flag("fill");
            if (band.dataSet.isEmpty())
                throw Error(QStringLiteral("a detail band needs data=<data set>"));
        }
        if (band.kind == BandKind::Title || band.kind == BandKind::Summary || band.kind == BandKind::RowsEnd)
            band.bottom = attributes.flag("bottom");
        // The check is against the band just before this one in the list; that band's elements may
        // lie in between.
        if (band.kind == BandKind::RowsEnd
            && (report.bands.empty() || report.bands.back().kind != BandKind::Detail))
            throw Error(QStringLiteral("a rowsend band follows the detail band whose rows it ends"));
        attributes.finish(QStringLiteral("band"));
        report.bands.push_back(band);
        m_lastText = nullptr;
    }

    void element(const QString& keyword, const std::vector<LineToken>& tokens)
    {
        // The keyword is checked before the report and band, so a misspelt keyword is reported as
        // such.
        const ElementKind kind = choose<ElementKind>(keyword, "keyword",
                                                     {{"text", ElementKind::Text}, {"memo", ElementKind::Memo},
                                                      {"rect", ElementKind::Rect}, {"line", ElementKind::Line},
                                                      {"picture", ElementKind::Picture}, {"hatch", ElementKind::Hatch}});
        ReportDef& report = currentReport("an element");
        if (report.bands.empty())
            throw Error(QStringLiteral("the element comes before any band line"));
        // The count rises before the element is built; a later error ends the parse anyway.
        if (++m_elements[report.name] > kMaxElements)
            throw Error(QStringLiteral("the report %1 has more than %2 elements").arg(report.name).arg(kMaxElements));
        ElementDef element;
        element.kind = kind;
        element.line = m_line;
        element.name = nameOf(tokens, "the element");
        if (report.findElement(element.name))
            throw Error(QStringLiteral("the report %1 has an element named %2 already").arg(report.name, element.name));
        Attributes attributes(tokens, 2);
        if (kind == ElementKind::Line) {
            const double x1 = attributes.required("x1"), y1 = attributes.required("y1");
            const double x2 = attributes.required("x2"), y2 = attributes.required("y2");
            // The two points become the top-left and bottom-right corners, so x2 < x1 gives a
            // negative width.
            element.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
            element.border = attributes.number("width").value_or(0.3);
        } else {
            element.box = QRectF(attributes.required("x"), attributes.required("y"), attributes.required("w"), attributes.required("h"));
        }
        element.stretch = attributes.flag("stretch");
        element.hidden = attributes.flag("hidden");
        if (kind == ElementKind::Text || kind == ElementKind::Memo) {
            // The default size is 8; sizes outside 3 to 120 are refused, including a given size
            // such as 2.5.
            element.fontSize = attributes.number("size").value_or(8);
            if (element.fontSize < 3 || element.fontSize > 120)
                throw Error(QStringLiteral("size=%1 is not a font size between 3 and 120 points").arg(element.fontSize));
            element.bold = attributes.flag("bold");
            Qt::Alignment horizontal = Qt::AlignLeft, vertical = Qt::AlignTop;
            if (const auto align = attributes.text("align"))
                horizontal = choose<Qt::Alignment>(*align, "align", {{"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}});
            if (const auto valign = attributes.text("valign")) {
                // A memo that gives valign fails here rather than in finish.
                if (kind == ElementKind::Memo)
                    throw Error(QStringLiteral("a memo is always aligned at the top (no valign)"));
                vertical = choose<Qt::Alignment>(*valign, "valign", {{"top", Qt::AlignTop}, {"middle", Qt::AlignVCenter}, {"bottom", Qt::AlignBottom}});
            }
            element.align = horizontal | vertical;
            // An absent text= gives an empty template. The source is kept for + lines that follow.
            m_lastTextSource = attributes.text("text").value_or(QString());
            element.text = TextTemplate::Parse(m_lastTextSource);
            if (const auto continued = attributes.text("continued")) {
                // The check looks at the band this element is joining, which is the last band.
                if (kind != ElementKind::Text || report.bands.back().kind != BandKind::Detail)
                    throw Error(QStringLiteral("continued= belongs to a text of a detail band (the heading a row repeats on the next page)"));
                element.continuedText = TextTemplate::Parse(*continued);
            }
            // Text-like kinds read color here; the branch below covers other kinds, so no element
            // reads it twice.
            if (const auto color = attributes.text("color"))
                element.color = parseColor(*color);
        }
        if (kind == ElementKind::Rect) {
            element.border = attributes.number("border").value_or(0.3);
            if (const auto fill = attributes.text("fill"))
                element.fill = choose<RectFill>(*fill, "fill", {{"none", RectFill::None}, {"white", RectFill::White}, {"black", RectFill::Black}});
        }
        if (kind == ElementKind::Rect || kind == ElementKind::Line || kind == ElementKind::Hatch) {
            if (const auto color = attributes.text("color"))
                element.color = parseColor(*color);
            else if (kind == ElementKind::Hatch)
                element.color = QColor(0xd4, 0x10, 0x1c);
        }
        if (kind == ElementKind::Picture) {
            if (const auto file = attributes.text("file"))
                element.pictureFile = QDir(m_folder).absoluteFilePath(*file);
        }
        // finish comes before the push, so a line with an unknown attribute never enters the
        // model.
        attributes.finish(keyword);
        checkMemo(element);
        report.bands.back().elements.push_back(element);
        m_lastText = (kind == ElementKind::Text || kind == ElementKind::Memo) ? &report.bands.back().elements.back() : nullptr;
    }

    // Also run after each + line, since appended text can bring in a page field.
    static void checkMemo(const ElementDef& element)
    {
        if (element.kind != ElementKind::Memo)
            return;
        for (const TemplatePart& part : element.text.Parts())
            if (!part.literal && (part.field == FieldKind::PageNumber || part.field == FieldKind::PageCount))
                throw Error(QStringLiteral("page numbers are printed by a text element, not by a memo"));
    }

    void continuation(const QString& rest)
    {
        if (!m_lastText)
            throw Error(QStringLiteral("a + line continues the text of the text or memo line just above it, and there is none"));
        const std::vector<LineToken> tokens = SplitLine(rest);
        // Exactly one token, a quoted text with no key; "+ text=\"x\"" is refused.
        if (tokens.size() != 1 || !tokens.front().key.isEmpty())
            throw Error(QStringLiteral("a + line holds one quoted text"));
        // Appended with no separator: text="Hello " followed by + "world" gives "Hello world".
        m_lastTextSource += tokens.front().value;
        m_lastText->text = TextTemplate::Parse(m_lastTextSource);
        checkMemo(*m_lastText);
    }

    void checkReport(const ReportDef& report)
    {
        m_line = report.line;
        if (!report.hasPage)
            throw Error(QStringLiteral("the report %1 has no page line").arg(report.name));
        if (report.bands.empty())
            throw Error(QStringLiteral("the report %1 has no band: it prints nothing (is the file cut short?)").arg(report.name));
        for (const BandDef& band : report.bands) {
            // The data set comes from report.dataSetOf, not directly from band.dataSet.
            const QString dataSet = report.dataSetOf(band);
            for (const ElementDef& element : band.elements) {
                m_line = element.line;
                // Only the first column is named in the message, even when several are read.
                if (dataSet.isEmpty() && !element.text.Columns().isEmpty())
                    throw Error(QStringLiteral("the element %1 reads the column {%2}, but its band has no data set (data=...)")
                                    .arg(element.name, element.text.Columns().constFirst()));
            }
        }
    }
};

} // namespace

// Because m_line is raised before each line is handled, messages count lines from 1. The catch
// prefixes file and line to errors from line and from finish alike; finish and checkReport set
// m_line themselves.
ReportProject ParseReportProject(const QString& text, const QString& fileName, const QString& folder)
{
    Parser parser(folder);
    parser.m_project.file = fileName;
    const QStringList lines = text.split(QLatin1Char('\n'));
    try {
        for (const QString& line : lines) {
            ++parser.m_line;
            parser.line(line);
        }
        parser.finish();
    } catch (const Error& error) {
        throw Error(QStringLiteral("%1, line %2: %3").arg(QDir::toNativeSeparators(fileName)).arg(parser.m_line).arg(error.message()));
    }
    return std::move(parser.m_project);
}

ReportProject LoadReportProject(const QString& file)
{
    QFile in(file);
    // Open errors carry Qt's own reason from errorString.
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The report file %1 cannot be read: %2").arg(QDir::toNativeSeparators(file), in.errorString()));
    // The size is checked after opening and before readAll, so an oversized file is never read
    // into memory.
    if (in.size() > kMaxFileSize)
        throw Error(QStringLiteral("The report file %1 is larger than %2 MB: it is no report project.")
                        .arg(QDir::toNativeSeparators(file))
                        .arg(kMaxFileSize / (1024 * 1024)));
    const QString text = QString::fromUtf8(in.readAll());
    const QFileInfo info(file);
    // The absolute path names the file in messages, and its folder becomes the base for picture
    // paths.
    return ParseReportProject(text, info.absoluteFilePath(), info.absolutePath());
}

} // namespace vantrel::output
