/*
 * Locates the help pages, finds the page a widget names, and builds HelpWindow: a search box and
 * results list above a contents tree filled from the HelpLibrary's index, beside a QTextBrowser
 * that shows the pages. Opening a contents item, a search result, the Contents button or a call
 * from outside all go through showPage, which sends unknown names to the index page and turns a
 * "#anchor" into a URL fragment. Typing in the search box reruns the library search through
 * showSearchResults and remembers the text, so picking a result can mark its first word in the
 * page. Back and forward follow the browser's own history.
 */
#include "ui/shell/help_viewer.h"

#include "core/base/program_files.h"
#include "ui/shell/themed_icons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace vantrel::ui {

QString helpFolder()
{
    // Two relative places of the index page are tried; the folder returned is the one holding
    // whichever index was found.
    const QString index = findProgramFile(QStringLiteral("help/") + kHelpIndexPage, QStringLiteral("data/help/") + kHelpIndexPage);
    return index.isEmpty() ? QString() : QFileInfo(index).absolutePath();
}

QString installedHelpFolder()
{
    // cleanPath resolves the "..", e.g. a program in /opt/vantrel/bin gives
    // /opt/vantrel/share/vantrel/help.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vantrel/help"));
}

QString helpPageOf(const QWidget* widget)
{
    // Walks from the widget up through its parents; at each level the explicit property wins over
    // the object-name table, and the nearest widget that names a page wins.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const QString page = w->property("helpPage").toString(); !page.isEmpty())
            return page;
        if (const QString page = helpPageOfWindow(w->objectName()); !page.isEmpty())
            return page;
    }
    return {};
}

namespace {

// The data role that holds an item's page target in both the contents tree and the results list,
// so both are read the same way.
constexpr int kTargetRole = Qt::UserRole;

QToolButton* toolButton(const QString& name, const QString& text, const QIcon& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

HelpWindow::HelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_library(std::make_unique<HelpLibrary>(folder))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vantrel Help"));
    // Without delete-on-close, closing only hides the window, so the same window and its history
    // can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_back = toolButton(QStringLiteral("HelpBack"), QStringLiteral("&Back"), themedIcon(QStringLiteral("go-previous"), QStyle::SP_ArrowBack), this);
    m_forward = toolButton(QStringLiteral("HelpForward"), QStringLiteral("&Forward"), themedIcon(QStringLiteral("go-next"), QStyle::SP_ArrowForward), this);
    QToolButton* home = toolButton(QStringLiteral("HelpHome"), QStringLiteral("&Contents"), themedIcon(QStringLiteral("go-home"), QStyle::SP_DirHomeIcon), this);
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    // Both stay disabled until the browser reports history through backwardAvailable and
    // forwardAvailable, connected below.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_back);
    tools->addWidget(m_forward);
    tools->addWidget(home);
    tools->addStretch();

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("HelpSearchEdit"));
    m_search->setPlaceholderText(QStringLiteral("Search the help"));
    m_search->setClearButtonEnabled(true);
    auto* searchCaption = new QLabel(QStringLiteral("&Search:"), this);
    searchCaption->setBuddy(m_search);
    m_contents = new QTreeWidget(this);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_contents->setHeaderHidden(true);
    m_contents->setRootIsDecorated(true);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("HelpResults"));
    // Hidden until the search text is non-blank; showSearchResults shows and hides it.
    m_results->hide();

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchCaption);
    searchRow->addWidget(m_search, 1);
    sideLayout->addLayout(searchRow);
    sideLayout->addWidget(m_results, 1);
    sideLayout->addWidget(m_contents, 2);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    // Relative links and images in the pages resolve against the help folder.
    m_browser->setSearchPaths({folder});

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(side);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    // The side starts 260 pixels wide and the page 640; extra width goes to the page through the
    // stretch factor.
    splitter->setSizes({260, 640});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(splitter, 1);

    // The contents: the index's list, its lines below their heading.
    std::vector<QTreeWidgetItem*> parents;
    for (const HelpContentsEntry& entry : m_library->contents()) {
        // parents[i] is the latest item at level i. Resizing to entry.level drops deeper items, so
        // the entry hangs under the last item one level up, or at the top for level 0 or below.
        // Example: levels 0, 1, 1, 0 give A with children B and C, then D at the top.
        parents.resize(std::size_t(std::max(entry.level, 0)));
        auto* item = parents.empty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.back());
        item->setText(0, entry.caption);
        item->setData(0, kTargetRole, entry.target);
        parents.push_back(item);
    }
    m_contents->expandAll();

    // Back and forward act on the browser's history; the availability signals below keep the
    // buttons' enabled state in step.
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] { showPage(kHelpIndexPage); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    // Both activation and a single click open the item's target.
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, kTargetRole).toString()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, kTargetRole).toString()); });
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::showSearchResults);
    // Enter makes the first result current, which opens it through the currentItemChanged handler
    // below.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_results->count() > 0)
            m_results->setCurrentRow(0);
    });
    connect(m_results, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Clearing the list reports a null current item, which is ignored.
        if (!item)
            return;
        showPage(item->data(kTargetRole).toString());
        // The first place of the first word, marked.
        const QString first = m_lastSearch.simplified().section(QLatin1Char(' '), 0, 0);
        if (!first.isEmpty())
            m_browser->find(first);
    });

    QSize size(940, 680);
    // The default 940×680 is cut to 90% of the primary screen's available area in each dimension,
    // e.g. a 1280×720 area gives 940×648.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showPage(const QString& page)
{
    // A name the library does not know shows the index page instead.
    const QString target = m_library->exists(page) ? page : kHelpIndexPage;
    // The file part is the text before the first "#"; e.g. "labels.html#sheets" loads labels.html
    // from the library's folder with the fragment "sheets".
    QUrl url = QUrl::fromLocalFile(QDir(m_library->folder()).filePath(target.section(QLatin1Char('#'), 0, 0)));
    if (const QString anchor = target.section(QLatin1Char('#'), 1); !anchor.isEmpty())
        url.setFragment(anchor);
    m_browser->setSource(url);
}

QString HelpWindow::currentPage() const
{
    const QUrl source = m_browser->source();
    // Only the file name is kept, so the folder never appears; the fragment is added back in the
    // form showPage accepts.
    QString page = QFileInfo(source.toLocalFile()).fileName();
    if (source.hasFragment())
        page += QLatin1Char('#') + source.fragment();
    return page;
}

void HelpWindow::search(const QString& text)
{
    m_search->setText(text);   // lists the results
}

void HelpWindow::focusSearch()
{
    m_search->setFocus();
    // Selecting the old text lets the next keystroke replace it.
    m_search->selectAll();
}

void HelpWindow::showSearchResults(const QString& text)
{
    // Stored before the early returns, so the result handler always marks words of the current
    // query.
    m_lastSearch = text;
    m_results->clear();
    const std::vector<const HelpPage*> found = m_library->search(text);
    // Blank or whitespace-only text hides the list and leaves it empty.
    m_results->setVisible(!text.trimmed().isEmpty());
    if (text.trimmed().isEmpty())
        return;
    if (found.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("No page holds \"%1\".").arg(text.trimmed()), m_results);
        // A placeholder with no flags cannot be selected or clicked.
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    for (const HelpPage* page : found) {
        auto* item = new QListWidgetItem(page->title, m_results);
        // Each result stores its page's file under the target role, which the result handler
        // passes to showPage.
        item->setData(kTargetRole, page->file);
    }
}

} // namespace vantrel::ui
