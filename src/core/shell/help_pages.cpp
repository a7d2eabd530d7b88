/*
 * Reads every HTML help page of one folder once, in the HelpLibrary constructor, and answers later
 * questions from that copy: lookup by file, word search, the index's contents tree and link
 * checks. readPage turns each file into plain text, title, in-folder links and anchor ids with
 * regular expressions rather than an HTML parser. readContents walks the nested lists of the index
 * page to give each link a depth. The window table maps object names to targets that exists() can
 * check.
 */
#include "core/shell/help_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vantrel {

namespace {

// The text of a piece of markup: tags dropped, the few entities the pages use read.
QString plainText(QString html)
{
    // Script, style and head blocks are removed whole first, so their contents never reach the
    // text or the search; the lazy match with \1 stops at the first closing tag of the same name.
    static const QRegularExpression hidden(QStringLiteral("<(script|style|head)\\b.*?</\\1>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression numeric(QStringLiteral("&#(\\d+);"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    html.remove(hidden);
    // A tag becomes a space, not nothing, so words on either side of it stay apart; runs of spaces
    // are folded at the end.
    html.replace(tag, QStringLiteral(" "));
    QString text;
    qsizetype last = 0;
    // Numeric entities are rebuilt piece by piece: "A&#66;C" becomes "A", the character 66, then
    // "C", giving "ABC".
    for (auto it = numeric.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        text += html.mid(last, m.capturedStart() - last) + QChar(m.captured(1).toUInt());
        last = m.capturedEnd();
    }
    text += html.mid(last);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // &amp; is read last, so "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.replace(space, QStringLiteral(" ")).trimmed();
}

bool isExternal(const QString& link)
{
    // A link starting with a scheme such as "https:" or "mailto:" is external. "air.html" and
    // "#top" reach "." or "#" before any colon, so they stay internal.
    static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
    return scheme.match(link).hasMatch();
}

HelpPage readPage(const QString& path)
{
    HelpPage page;
    page.file = QFileInfo(path).fileName();
    QFile file(path);
    // A file that cannot be opened still yields a page with its file name, so page() finds it, but
    // it has no title, text, links or anchors.
    if (!file.open(QIODevice::ReadOnly))
        return page;
    const QString html = QString::fromUtf8(file.readAll());
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    page.title = plainText(title.match(html).captured(1));
    page.text = plainText(html);
    static const QRegularExpression href(QStringLiteral("<a\\b[^>]*\\bhref=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    // Only href values in double quotes are collected.
    for (auto it = href.globalMatch(html); it.hasNext();)
        if (const QString link = it.next().captured(1); !isExternal(link))
            page.links << link;
    static const QRegularExpression id(QStringLiteral("\\b(?:id|name)=\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    // Both id and name attributes count as anchors, on any element.
    for (auto it = id.globalMatch(html); it.hasNext();)
        page.anchors.insert(it.next().captured(1));
    return page;
}

// The links of the index's list with id "contents", with their depth.
std::vector<HelpContentsEntry> readContents(const QString& path)
{
    std::vector<HelpContentsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QString html = QString::fromUtf8(file.readAll());
    // Only the first ul with id "contents" is used; without one the contents stay empty.
    static const QRegularExpression list(QStringLiteral("<ul\\b[^>]*\\bid=\"contents\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = list.match(html);
    if (!start.hasMatch())
        return entries;
    static const QRegularExpression token(QStringLiteral("<ul\\b[^>]*>|</ul>|<a\\b[^>]*\\bhref=\"([^\"]*)\"[^>]*>(.*?)</a>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    int depth = 0;
    // Matching starts at that ul, so its own tag sets depth to 1. Each nested ul adds one, each
    // </ul> takes one, and the walk ends when the outer list closes. For <ul
    // id="contents"><li><a>A</a><ul><li><a>B</a></ul></ul>, A gets level 0 and B level 1.
    for (auto it = token.globalMatch(html, start.capturedStart()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(0);
        if (text.startsWith(QStringLiteral("</"))) {
            if (--depth == 0)
                break;
        } else if (text.startsWith(QStringLiteral("<ul"), Qt::CaseInsensitive)) {
            ++depth;
        } else {
            entries.push_back({m.captured(1), plainText(m.captured(2)), depth - 1});
        }
    }
    return entries;
}

} // namespace

HelpLibrary::HelpLibrary(const QString& folder) : m_folder(folder)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // Pages are kept in file-name order.
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        m_pages.push_back(readPage(dir.filePath(name)));
    // The contents are read only when index.html is among the loaded pages.
    if (hasIndex())
        m_contents = readContents(dir.filePath(kHelpIndexPage));
}

const HelpPage* HelpLibrary::page(const QString& file) const
{
    const auto found = std::find_if(m_pages.begin(), m_pages.end(), [&](const HelpPage& p) { return p.file == file; });
    return found == m_pages.end() ? nullptr : &*found;
}

std::vector<HelpContentsEntry> HelpLibrary::contents() const
{
    return m_contents;
}

std::vector<const HelpPage*> HelpLibrary::search(const QString& text) const
{
    // Each whitespace-separated word must occur somewhere in the page's text, as a substring in
    // any case, or the page is dropped.
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<std::pair<int, const HelpPage*>> hits;
    if (words.isEmpty())
        return {};
    for (const HelpPage& page : m_pages) {
        int score = 0;
        bool all = true;
        for (const QString& word : words) {
            const int inText = int(page.text.count(word, Qt::CaseInsensitive));
            if (inText == 0) {
                all = false;
                break;
            }
            // Example: a word found 3 times in the text and once in the title scores 3 + 10 = 13;
            // scores of all words add up.
            score += inText + 10 * int(page.title.count(word, Qt::CaseInsensitive));
        }
        if (all)
            hits.emplace_back(score, &page);
    }
    // The stable sort keeps file-name order among pages with equal scores.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const HelpPage*> result;
    for (const auto& hit : hits)
        result.push_back(hit.second);
    return result;
}

bool HelpLibrary::exists(const QString& target) const
{
    // The target is split at the first "#": "office.html#printers" gives "office.html" and
    // "printers". With no "#" the anchor is empty and only the page must exist.
    const QString file = target.section(QLatin1Char('#'), 0, 0);
    const QString anchor = target.section(QLatin1Char('#'), 1);
    const HelpPage* found = page(file);
    return found && (anchor.isEmpty() || found->anchors.contains(anchor));
}

QStringList HelpLibrary::brokenLinks() const
{
    QStringList broken;
    for (const HelpPage& page : m_pages)
        for (const QString& link : page.links) {
            // A link within the page names only an anchor; a picture or style sheet is a file.
            const QString target = link.startsWith(QLatin1Char('#')) ? page.file + link : link;
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            // An .html target is checked against the loaded pages and their anchors. Any other
            // file only has to exist on disk, relative to the folder.
            const bool ok = file.endsWith(QStringLiteral(".html")) ? exists(target)
                                                                     : QFileInfo::exists(QDir(m_folder).filePath(file));
            if (!ok)
                broken << page.file + QStringLiteral(": ") + link;
        }
    return broken;
}

const std::vector<std::pair<QString, QString>>& windowHelpPages()
{
    // helpPageOfWindow returns the first entry whose name matches exactly; several windows may
    // share a page.
    static const std::vector<std::pair<QString, QString>> pages{
        {QStringLiteral("MainForm"), QStringLiteral("first-start.html")},
        {QStringLiteral("PasswordForm"), QStringLiteral("first-start.html#password")},
        {QStringLiteral("StartupForm"), QStringLiteral("search-hub.html")},
        {QStringLiteral("ShipDecIATA"), QStringLiteral("air.html")},
        {QStringLiteral("ShipDecIMO"), QStringLiteral("ocean.html")},
        {QStringLiteral("ShipDecCFR"), QStringLiteral("road.html")},
        {QStringLiteral("CFRTotalsForm"), QStringLiteral("road.html#totals")},
        {QStringLiteral("ShipConForm"), QStringLiteral("companies.html")},
        {QStringLiteral("UserForm"), QStringLiteral("office.html#users")},
        {QStringLiteral("RoleForm"), QStringLiteral("office.html#roles")},
        {QStringLiteral("PreferencesDialog"), QStringLiteral("preferences.html")},
        {QStringLiteral("LabelPrinterPage"), QStringLiteral("office.html#printers")},
        {QStringLiteral("LabelDialog"), QStringLiteral("labels.html#manual")},
        {QStringLiteral("ShipLabelDlg"), QStringLiteral("labels.html#manual")},
        {QStringLiteral("SheetLabelForm"), QStringLiteral("labels.html#sheets")},
        {QStringLiteral("LabelLayoutDlg"), QStringLiteral("labels.html#sheets")},
        {QStringLiteral("TFedExWizard"), QStringLiteral("printing.html#fedex")},
    };
    return pages;
}

QString helpPageOfWindow(const QString& objectName)
{
    for (const auto& [name, page] : windowHelpPages())
        if (name == objectName)
            return page;
    return {};
}

QString missingHelpMessage(const QString& folder)
{
    // The folder is shown with the platform's own separators.
    return QStringLiteral("The help pages could not be opened: the folder %1 holds no help pages (%2 is missing). "
                          "Reinstall the program, or ask whoever set it up to put the help pages there.")
        .arg(QDir::toNativeSeparators(folder), kHelpIndexPage);
}

} // namespace vantrel
