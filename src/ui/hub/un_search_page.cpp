/*
 * Looks up dangerous-goods entries by UN number and proper shipping name (PSN) for the transport
 * mode of the chosen tab (Air, Ocean or Road). A search asks the lookup built on the reference
 * connection for rows, which the page keeps in m_result; DgResultModel only points into those
 * rows. When a row becomes current, the page fetches that entry's details and fills the panes of
 * the current mode's tab. Changing the tab after a search asks the lookup to redo the search for
 * the new mode, keeping the chosen entry where it can, and then shows any message it returns.
 */
#include "ui/hub/un_search_page.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vantrel::ui {

// The result grid's rows: "UN No.", PSN, Description, "Class", "PG", "ER Info".
class DgResultModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps only the pointer, not a copy, so the rows must live as long as the model shows them;
    // showResult passes m_result.rows, which the page owns. The reset makes attached views ask for
    // every count and cell again.
    void setRows(const hub::DgRows* rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: a valid parent has no children, and a null pointer gives an empty grid.
        return parent.isValid() || !m_rows ? 0 : int(m_rows->size());
    }
    // Six columns, one for each title in headerData.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the display role has data, so no tooltips, alignment or colours come from this
        // model.
        if (!m_rows || role != Qt::DisplayRole || !index.isValid())
            return {};
        const hub::DgRow& row = (*m_rows)[size_t(index.row())];
        switch (index.column()) {
        case 0: return row.unNumber;
        case 1: return row.psn;
        case 2: return row.description;
        case 3: return row.dgClass;
        case 4: return row.packingGroup.toString();
        case 5: return row.erInfo.toString();
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Titles are indexed by section and bounded to 0..5; vertical headers and other roles go
        // to the base class.
        static const char* const titles[] = {"UN No.", "PSN", "Description", "Class", "PG", "ER Info"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
            return QString::fromLatin1(titles[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const hub::DgRows* m_rows = nullptr;
};

namespace {

// Built without a parent where the caller passes nullptr; adding it to titled()'s layout gives it
// one.
QPlainTextEdit* readOnlyPane(QWidget* parent)
{
    auto* pane = new QPlainTextEdit(parent);
    pane->setReadOnly(true);
    return pane;
}

// A title bar over a pane.
QWidget* titled(QLabel* title, QWidget* pane)
{
    // Zero margins and spacing keep the title flush on its pane. Auto-fill with the Mid role
    // paints the label as a bar, and stretch 1 gives the pane all the remaining height.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title->setAutoFillBackground(true);
    title->setBackgroundRole(QPalette::Mid);
    layout->addWidget(title);
    layout->addWidget(pane, 1);
    return box;
}

void setPaneText(QPlainTextEdit* pane, const QString& text)
{
    pane->setPlainText(text);
    pane->verticalScrollBar()->setValue(0);   // every pane shows its beginning
}

} // namespace

// The prompter is held by reference, so it must outlive the page.
UnSearchPage::UnSearchPage(const data::Connection& reference, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_lookup(reference)
    , m_prompter(prompter)
{
    buildControls();
}

UnSearchPage::~UnSearchPage() = default;

void UnSearchPage::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QHBoxLayout;
    m_unNumber = new QLineEdit(this);
    m_unNumber->setObjectName(QStringLiteral("UN_Number"));
    // The validator accepts at most four digits, and also empty text. The event filter below
    // refuses keys earlier, with a beep.
    m_unNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_unNumber));
    m_unNumber->installEventFilter(this);
    auto* unLabel = new QLabel(QStringLiteral("&UN Number:"), this);
    unLabel->setBuddy(m_unNumber);
    m_psn = new QLineEdit(this);
    m_psn->setObjectName(QStringLiteral("PSN"));
    auto* psnLabel = new QLabel(QStringLiteral("&PSN:"), this);
    psnLabel->setBuddy(m_psn);
    m_searchButton = new QPushButton(QStringLiteral("&Search"), this);
    m_searchButton->setObjectName(QStringLiteral("SearchUNButton"));
    fields->addWidget(unLabel);
    fields->addWidget(m_unNumber);
    fields->addWidget(psnLabel);
    fields->addWidget(m_psn, 1);
    fields->addWidget(m_searchButton);
    layout->addLayout(fields);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* gridBox = new QWidget(splitter);
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableView(gridBox);
    // The grid is the model's parent, so the model is destroyed with the grid.
    m_model = new DgResultModel(m_grid);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the PSN column stretches to fill the width.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    // Stays hidden until a search returns no rows.
    m_emptyLabel = new QLabel(gridBox);
    m_emptyLabel->setObjectName(QStringLiteral("EmptyText"));
    m_emptyLabel->hide();
    gridLayout->addWidget(m_grid, 1);
    gridLayout->addWidget(m_emptyLabel);

    m_tabs = new QTabWidget(splitter);
    m_tabs->setObjectName(QStringLiteral("UN_Tabs"));

    // Air: a page per transport type beside the special provisions.
    auto* air = new QSplitter(Qt::Horizontal);
    // Tab t here, m_airTitles[t], m_airTexts[t] and details.air[t] all refer to the same transport
    // type, in the order of typePages.
    m_airTypes = new QTabWidget(air);
    static const char* const typePages[] = {"Ltd. Qty.", "PAX", "CAO"};
    for (int t = 0; t < 3; ++t) {
        m_airTitles[t] = new QLabel(QStringLiteral("  Packing Instructions"));
        // A QTextEdit, not a plain pane, because fillPanes may set air instructions as HTML.
        m_airTexts[t] = new QTextEdit;
        m_airTexts[t]->setReadOnly(true);
        m_airTypes->addTab(titled(m_airTitles[t], m_airTexts[t]), QString::fromLatin1(typePages[t]));
    }
    m_airProvisions = readOnlyPane(nullptr);
    air->addWidget(titled(new QLabel(QStringLiteral("  Special Provisions")), m_airProvisions));
    // The tab order must match mode(), which turns tab index 0, 1 and 2 into TransportMode values
    // 1, 2 and 3; fillPanes fills this tab's panes when mode() is Air.
    m_tabs->addTab(air, QStringLiteral("Air"));

    auto* ocean = new QSplitter(Qt::Horizontal);
    m_oceanInstructions = readOnlyPane(nullptr);
    m_oceanProvisions = readOnlyPane(nullptr);
    m_oceanPackingProvisions = readOnlyPane(nullptr);
    ocean->addWidget(titled(new QLabel(QStringLiteral("  Packing Instructions")), m_oceanInstructions));
    ocean->addWidget(titled(new QLabel(QStringLiteral("  Special Provisions")), m_oceanProvisions));
    ocean->addWidget(titled(new QLabel(QStringLiteral("   Packing Provisions")), m_oceanPackingProvisions));
    m_tabs->addTab(ocean, QStringLiteral("Ocean"));

    auto* road = new QSplitter(Qt::Horizontal);
    m_roadInstructions = readOnlyPane(nullptr);
    m_roadProvisions = readOnlyPane(nullptr);
    road->addWidget(titled(new QLabel(QStringLiteral("Packing Instructions")), m_roadInstructions));
    road->addWidget(titled(new QLabel(QStringLiteral("Special Provisions and Exceptions")), m_roadProvisions));
    m_tabs->addTab(road, QStringLiteral("Road"));
    layout->addWidget(splitter, 1);

    connect(m_searchButton, &QPushButton::clicked, this, &UnSearchPage::search);
    connect(m_unNumber, &QLineEdit::returnPressed, this, &UnSearchPage::search);
    connect(m_psn, &QLineEdit::returnPressed, this, &UnSearchPage::search);
    // During showResult the model reset and selectRow can each change the current row; m_filling
    // skips those calls so the panes are filled once, afterwards.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_filling)
            fillPanes();
    });
    // Connected only after all tabs exist, so adding the tabs never reaches modeChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, &UnSearchPage::modeChanged);
}

bool UnSearchPage::eventFilter(QObject* watched, QEvent* event)
{
    // The UN number takes the digits 0 to 9 and Backspace; a fifth digit only
    // replaces selected text. A refused key sounds the beep and is dropped.
    if (watched == m_unNumber && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Backspace, keys that produce no text (arrows, Home, Delete) and the listed shortcuts
        // pass through unchanged.
        if (key->key() == Qt::Key_Backspace || text.isEmpty() || key->matches(QKeySequence::Paste)
            || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)
            || key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Undo))
            return QWidget::eventFilter(watched, event);
        // These pass so that Return and Enter still trigger search through returnPressed, and Tab
        // moves focus.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab
            || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
            return QWidget::eventFilter(watched, event);
        const bool digit = text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
        // Example: with "1234" and nothing selected, typing "5" beeps and is dropped; with "34"
        // selected, it gives "125".
        if (!digit || (m_unNumber->text().size() >= 4 && !m_unNumber->hasSelectedText())) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int UnSearchPage::modeIndex() const { return m_tabs->currentIndex(); }

void UnSearchPage::setModeIndex(int index)
{
    // Out-of-range indexes, such as a stored value larger than the tab count, are ignored.
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

// Tab 0 maps to mode value 1, tab 1 to 2, and tab 2 to 3.
TransportMode UnSearchPage::mode() const { return TransportMode(m_tabs->currentIndex() + 1); }

// Empty before any search and whenever the last result had rows, because the label is hidden then.
QString UnSearchPage::emptyText() const { return m_emptyLabel->isHidden() ? QString() : m_emptyLabel->text(); }

int UnSearchPage::currentRow() const
{
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    // -1 when the grid has no current index, for example after a reset.
    return current.isValid() ? current.row() : -1;
}

void UnSearchPage::selectRow(int row)
{
    // Out-of-range rows are ignored and leave the selection unchanged.
    if (row >= 0 && row < m_model->rowCount())
        m_grid->selectRow(row);
}

void UnSearchPage::reloadReferenceData() { m_lookup.reload(); }

// Restores the air titles and shows all three air tabs again, undoing what fillPanes hid.
// Resetting m_lastAirEntry makes the next Air fill rewrite the special provisions.
void UnSearchPage::clearPanes()
{
    for (int t = 0; t < 3; ++t) {
        m_airTexts[t]->clear();
        m_airTitles[t]->setText(QStringLiteral("  Packing Instructions"));
        m_airTypes->setTabVisible(t, true);
    }
    for (QPlainTextEdit* pane : {m_airProvisions, m_oceanInstructions, m_oceanProvisions, m_oceanPackingProvisions,
                                 m_roadInstructions, m_roadProvisions})
        pane->clear();
    m_lastAirEntry = 0;
}

// The panes are cleared before searching, so a failed search shows a warning with blank panes
// while the grid keeps its old rows. A successful search selects row 0.
void UnSearchPage::search()
{
    clearPanes();
    hub::DgSearchResult result;
    try {
        result = m_lookup.search(mode(), m_unNumber->text(), m_psn->text());
    } catch (const Error& error) {
        m_prompter.ShowWarning(error.message());
        return;
    }
    showResult(std::move(result), 0);
}

void UnSearchPage::showResult(hub::DgSearchResult result, int row)
{
    m_filling = true;   // the panes are filled once, for the row finally chosen
    m_result = std::move(result);
    // Marks that a search has happened; from now on, modeChanged searches again for the new mode.
    m_resultOpen = true;
    m_model->setRows(&m_result.rows);
    m_emptyLabel->setText(m_result.emptyText);
    m_emptyLabel->setVisible(m_result.rows.empty());
    if (!m_result.rows.empty()) {
        // A row outside the result falls back to 0: asking for row 5 of 3 rows selects row 0.
        m_grid->selectRow(row >= 0 && row < int(m_result.rows.size()) ? row : 0);
    }
    m_filling = false;
    // Does nothing when no row is current, as with an empty result.
    fillPanes();
}

void UnSearchPage::fillPanes()
{
    const int row = currentRow();
    // Skips filling when there is no current row or the index lies outside the result.
    if (row < 0 || row >= int(m_result.rows.size()))
        return;
    const hub::DgRow& entry = m_result.rows[size_t(row)];
    // Details are fetched for each fill, using the mode, the entry id and the packing group as
    // text.
    const hub::DgDetails details = m_lookup.details(mode(), entry.id, entry.packingGroup.toString());
    switch (mode()) {
    case TransportMode::Air:
        for (int t = 0; t < 3; ++t) {
            const hub::AirTypePane& pane = details.air[size_t(t)];
            m_airTitles[t]->setText(pane.title);
            // HTML is used only when Qt judges the text to be rich; otherwise it is set as plain
            // text.
            if (Qt::mightBeRichText(pane.instructions))
                m_airTexts[t]->setHtml(pane.instructions);
            else
                m_airTexts[t]->setPlainText(pane.instructions);
            m_airTexts[t]->verticalScrollBar()->setValue(0);
            // A type whose pane reports not visible loses its tab; a negative activeAirPage below
            // leaves the current tab unchanged.
            m_airTypes->setTabVisible(t, pane.visible());
        }
        if (details.activeAirPage >= 0)
            m_airTypes->setCurrentIndex(details.activeAirPage);
        // Moving to another row with the same id keeps the provisions text and its scroll
        // position.
        if (entry.id != m_lastAirEntry) {
            setPaneText(m_airProvisions, details.airSpecialProvisions);
            m_lastAirEntry = entry.id;
        }
        break;
    case TransportMode::Ocean:
        setPaneText(m_oceanInstructions, details.oceanInstructions);
        setPaneText(m_oceanProvisions, details.oceanSpecialProvisions);
        setPaneText(m_oceanPackingProvisions, details.oceanPackingProvisions);
        break;
    case TransportMode::Road:
        setPaneText(m_roadInstructions, details.roadInstructions);
        setPaneText(m_roadProvisions, details.roadSpecialProvisions);
        break;
    }
}

void UnSearchPage::modeChanged(int index)
{
    // m_lastMode is updated before the early return, so a change made before any search is still
    // recorded.
    const int previous = m_lastMode;
    m_lastMode = index;
    if (!m_resultOpen || index == previous)
        return;   // before any search a change only records the page
    // The current row is copied so that the pointer given to switchMode does not refer into
    // m_result, which showResult then replaces.
    const int row = currentRow();
    std::optional<hub::DgRow> current;
    if (row >= 0 && row < int(m_result.rows.size()))
        current = m_result.rows[size_t(row)];
    clearPanes();
    hub::DgModeSwitch outcome;
    try {
        // Passes null when no row is current. outcome.row chooses the row showResult selects, with
        // the same fallback to 0.
        outcome = m_lookup.switchMode(mode(), m_unNumber->text(), m_psn->text(), current ? &*current : nullptr);
    } catch (const Error& error) {
        m_prompter.ShowWarning(error.message());
        return;
    }
    // The message is copied first and shown only after the grid and panes display the new result.
    const QString message = outcome.message;
    showResult(std::move(outcome.result), outcome.row);
    // Only a non-empty message is shown, titled with the lookup's not-found caption.
    if (!message.isEmpty())
        m_prompter.ShowInfo(message, hub::DgLookup::notFoundCaption());
}

} // namespace vantrel::ui
