#pragma once
// The program's help, shown in the program: a help window with the contents
// list, back and forward, a search over every page, and the page itself.

#include "core/shell/help_pages.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;

namespace vantrel::ui {

// The folder of the help pages: beside the installed program, or the source
// tree's data/help for a program run from its build folder. Empty when none.
QString helpFolder();
// Where an installed program keeps its help pages (<program>/../share/vantrel/help).
QString installedHelpFolder();

// The page a widget's window names: its property "helpPage", else its object
// name in the table of windows (windowHelpPages()), looked up from the widget
// through its parents. Empty when none names one.
QString helpPageOf(const QWidget* widget);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // folder must hold the help pages (HelpLibrary::hasIndex()).
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows a page ("air.html", "labels.html#sheets"); an unknown page shows the contents page.
    void showPage(const QString& page);
    // The page shown, with its anchor when one was asked for: "labels.html#sheets".
    QString currentPage() const;
    // Lists the pages that hold every word; the search box shows the text.
    void search(const QString& text);
    // Puts the cursor into the search box.
    void focusSearch();

    QTextBrowser* browser() const { return m_browser; }
    QTreeWidget* contentsList() const { return m_contents; }
    QListWidget* resultList() const { return m_results; }
    QLineEdit* searchEdit() const { return m_search; }
    const HelpLibrary& library() const { return *m_library; }

private:
    void showSearchResults(const QString& text);

    std::unique_ptr<HelpLibrary> m_library;
    QTextBrowser* m_browser;
    QTreeWidget* m_contents;
    QListWidget* m_results;
    QLineEdit* m_search;
    QToolButton* m_back;
    QToolButton* m_forward;
    QString m_lastSearch;
};

} // namespace vantrel::ui
