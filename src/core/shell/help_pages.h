#pragma once
// The help pages the program ships (data/help, installed under
// share/vantrel/help): HTML files written by hand, read here for the help
// window's contents list and search, and for the check that every link and
// every page a window names exists.

#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vantrel {

// The page the help starts on; its list with id "contents" is the contents.
inline const QString kHelpIndexPage = QStringLiteral("index.html");

struct HelpPage {
    QString file;        // "air.html"
    QString title;       // its <title>
    QString text;        // its words, without the markup
    QStringList links;   // the links to pages of the folder ("labels.html#sheets", "#top")
    QSet<QString> anchors;   // the ids a link may name after "#"
};

// One line of the contents: a link of the index's contents list.
struct HelpContentsEntry {
    QString target;   // "air.html", "office.html#printers"
    QString caption;
    int level = 0;    // 0 for a top line, 1 for a line below it, ...
};

class HelpLibrary {
public:
    // Reads every .html file of the folder; none when it does not exist.
    explicit HelpLibrary(const QString& folder);

    const QString& folder() const { return m_folder; }
    // True when the folder holds the index page.
    bool hasIndex() const { return page(kHelpIndexPage) != nullptr; }
    const std::vector<HelpPage>& pages() const { return m_pages; }
    const HelpPage* page(const QString& file) const;

    std::vector<HelpContentsEntry> contents() const;
    // The pages that hold every word of the text (any letter case), the most
    // hits first (a word in the title counts more); none for an empty text.
    std::vector<const HelpPage*> search(const QString& text) const;
    // "page.html: target" for each link to a page or an anchor that does not exist.
    QStringList brokenLinks() const;
    // True when the target ("air.html", "office.html#printers") exists.
    bool exists(const QString& target) const;

private:
    QString m_folder;
    std::vector<HelpPage> m_pages;
    std::vector<HelpContentsEntry> m_contents;
};

// The page each window and dialog names, by its object name: "ShipDecIATA"
// → "air.html". A window that is not listed has the contents.
const std::vector<std::pair<QString, QString>>& windowHelpPages();
// The page of a window's object name; empty when it names none.
QString helpPageOfWindow(const QString& objectName);

// The message when the help folder holds no pages: it names the folder.
QString missingHelpMessage(const QString& folder);

} // namespace vantrel
