// The shipped help pages: every link and every page a window names exists,
// the contents list every page, and the search finds pages by their words.

#include "core/shell/help_pages.h"
#include "test_paths.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

// Points the tests at the help folder in the source tree, so they check the pages that ship rather
// than a copy.
QString shippedHelp()
{
    return test::sourcePath(QStringLiteral("data/help"));
}

// A failed open is recorded by QVERIFY, which returns from this helper only.
void write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT

private slots:
    // Broken links are joined with newlines and compared to an empty string, so a failure prints
    // every broken link at once. The floor of ten pages makes a folder with few or no pages fail,
    // even though such a folder has no broken links.
    void everyLinkLeadsToAPage()
    {
        const HelpLibrary help(shippedHelp());
        QVERIFY(help.hasIndex());
        QVERIFY(help.pages().size() >= 10);
        QCOMPARE(help.brokenLinks().join(QLatin1Char('\n')), QString());
    }

    // windowHelpPages yields pairs of a window name and a page. The failure message names both.
    void everyPageAWindowNamesExists()
    {
        const HelpLibrary help(shippedHelp());
        for (const auto& [window, page] : windowHelpPages())
            QVERIFY2(help.exists(page), qPrintable(window + QStringLiteral(" names ") + page));
    }

    // Every page is reached from the contents; every page has a title.
    void theContentsReachEveryPage()
    {
        // The index page is put in the set first, so it passes without an entry in its own
        // contents.
        const HelpLibrary help(shippedHelp());
        QSet<QString> listed{kHelpIndexPage};
        for (const HelpContentsEntry& entry : help.contents()) {
            QVERIFY2(help.exists(entry.target), qPrintable(entry.target));
            QVERIFY(!entry.caption.isEmpty());
            // A target may carry an anchor. Cutting at '#' turns "office.html#printers" into
            // "office.html", so a page reached only through a section still counts as listed.
            listed.insert(entry.target.section(QLatin1Char('#'), 0, 0));
        }
        for (const HelpPage& page : help.pages()) {
            QVERIFY2(listed.contains(page.file), qPrintable(page.file));
            QVERIFY2(!page.title.isEmpty(), qPrintable(page.file));
        }
        // A page's sections stand below it.
        const std::vector<HelpContentsEntry> contents = help.contents();
        // The printers section of office.html must sit one level below its page, which is level 1.
        const auto printers = std::find_if(contents.begin(), contents.end(),
                                           [](const HelpContentsEntry& e) { return e.target == QLatin1String("office.html#printers"); });
        QVERIFY(printers != contents.end());
        QCOMPARE(printers->level, 1);
    }

    // Search ignores case ("postgresql"), splits on blanks and ignores extra ones, and needs every
    // word: "cups zebrafish" finds nothing. A blank query finds nothing. office.html must be the
    // first hit for "postgresql".
    void searchFindsPagesByEveryWord()
    {
        const HelpLibrary help(shippedHelp());
        const std::vector<const HelpPage*> found = help.search(QStringLiteral("postgresql"));
        QVERIFY(!found.empty());
        QCOMPARE(found.front()->file, QStringLiteral("office.html"));
        const std::vector<const HelpPage*> both = help.search(QStringLiteral("  CUPS   queue "));
        QVERIFY(!both.empty());
        for (const HelpPage* page : both)
            QVERIFY(page->text.contains(QStringLiteral("CUPS"), Qt::CaseInsensitive)
                    && page->text.contains(QStringLiteral("queue"), Qt::CaseInsensitive));
        QVERIFY(help.search(QStringLiteral("cups zebrafish")).empty());
        QVERIFY(help.search(QStringLiteral("   ")).empty());
        // Words of the markup are no words of the page.
        QVERIFY(help.search(QStringLiteral("stylesheet")).empty());
    }

    // The check itself finds a missing page, a missing anchor and a missing picture.
    void brokenLinksAreFound()
    {
        // Expected as broken: a.html#gone, because a.html has no such id; b.html, because no such
        // file is written; and pic.png, a link to a file that is not there. The same-page
        // "#contents" link, the https link and the img src p.png are not in the expected list. The
        // &amp; in a.html's title is expected decoded to "&". The contents hold two entries, the
        // nested one at level 1.
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("index.html")),
              "<html><head><title>Start</title></head><body><ul id=\"contents\"><li><a href=\"a.html\">A</a>"
              "<ul><li><a href=\"a.html#here\">Here</a></li></ul></li></ul>"
              "<a href=\"a.html#gone\">x</a> <a href=\"b.html\">y</a> <a href=\"#contents\">z</a> "
              "<img src=\"p.png\"><a href=\"pic.png\">p</a> <a href=\"https://example.com/\">web</a></body></html>");
        write(dir.filePath(QStringLiteral("a.html")), "<html><head><title>A &amp; B</title></head><body><h2 id=\"here\">Here</h2></body></html>");
        const HelpLibrary help(dir.path());
        QCOMPARE(help.brokenLinks(),
                 (QStringList{"index.html: a.html#gone", "index.html: b.html", "index.html: pic.png"}));
        QCOMPARE(help.page(QStringLiteral("a.html"))->title, QStringLiteral("A & B"));
        QCOMPARE(help.contents().size(), std::size_t(2));
        QCOMPARE(help.contents().at(1).level, 1);
    }

    // The folder is never created, so no index is found. The message must name the folder with
    // native separators and the index page it looked for.
    void aMissingFolderNamesItself()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("help"));
        const HelpLibrary help(folder);
        QVERIFY(!help.hasIndex());
        const QString message = missingHelpMessage(folder);
        QVERIFY2(message.contains(QDir::toNativeSeparators(folder)) && message.contains(kHelpIndexPage), qPrintable(message));
    }
};

VANTREL_TEST(TestHelpPages)
#include "tst_help_pages.moc"
