/*
 * The search hub MDI window, with two tabs: declaration search and the UN number search page. The
 * search tab has one "new declaration" button per transport mode, a filter group, and a splitter
 * with the result grid over HubResultModel and the goods-lines grid over HubLinesModel. filters()
 * gathers the boxes, search() runs the result model's search and selects the first row, and that
 * selection loads the lines through currentRowChanged. New, open, clone and advanced-search
 * requests go out through HubWindowActions callbacks, each used only when set. The hub searches
 * only the modes the user may open, and creating or deleting needs the change permission for the
 * mode.
 */
#include "ui/hub/startup_form.h"
#include "ui/declaration/printed_copies_list.h"

#include "ui/declaration/declaration_window_modules.h"

#include "core/base/prompter.h"
#include "core/declaration/declaration_kind.h"
#include "core/declaration/declaration_settings.h"
#include "core/declaration/stored_declaration.h"
#include "core/security/access.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/hub/hub_models.h"
#include "ui/hub/un_search_page.h"
#include "ui/shell/error_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::ui {

namespace {

const QString kDeleteQuestion =
    QStringLiteral("Please confirm that you wish to delete the currently selected Shipper's Declaration.");
const QString kDeleteCaption = QStringLiteral("Delete Current Shipper's Dec.");

// Modes in transportModes() order that the user may open. An empty list leaves the Search button
// disabled.
std::vector<TransportMode> openableModes(const security::LogonUser& user)
{
    std::vector<TransportMode> modes;
    for (const TransportModeFacts* mode : transportModes())
        if (security::allows(user.Permissions, security::Operation::OpenDeclarations, mode->mode))
            modes.push_back(mode->mode);
    return modes;
}

// A read-only grid that selects one whole row at a time, with no row numbers.
QTableView* makeGrid(QWidget* parent, const QString& name)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Three rows at the least, whatever share the splitter gives it.
    grid->setMinimumHeight(grid->fontMetrics().height() + 12 + 3 * grid->verticalHeader()->defaultSectionSize()
                           + 2 * grid->frameWidth() + 2);
    return grid;
}

// Every column at least as wide as its caption, whatever caption the mode gives it.
void keepCaptionsWhole(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const auto widen = [header] {
        // Stops before the last section, which stretches to fill the width. With 8 columns,
        // sections 0 to 6 are widened.
        for (int section = 0; section + 1 < header->count(); ++section)
            header->resizeSection(section, std::max(header->sectionSize(section), header->sectionSizeHint(section)));
    };
    widen();
    // Reads grid->model(), so it must run after setModel. It widens again whenever captions
    // change, such as the document column after a mode change.
    QObject::connect(grid->model(), &QAbstractItemModel::headerDataChanged, header, widen);
}

hub::TextFilter filterOf(const QLineEdit* from, const QLineEdit* to, const QComboBox* match)
{
    // The combo's index is taken as the TextMatch value, so its items must stay in the order
    // textMatchCaptions gives.
    return {from->text(), to->text(), hub::TextMatch(match->currentIndex())};
}

} // namespace

SearchHubWindow::SearchHubWindow(const ChildFormContext& context, const data::Connection& reference,
                           HubWindowActions actions, QWidget* parent)
    : ChildWindow(context, parent),
      m_actions(std::move(actions)),
      m_hub(std::make_unique<hub::DeclarationHub>(context.customer, openableModes(context.user)))
{
    setObjectName(QStringLiteral("StartupForm"));
    setWindowTitle(QStringLiteral("Vantrel - Va Rera Dazeziz"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("MainPages"));
    m_pages->addTab(buildSearchPage(), QStringLiteral("Search Existing Declarations"));
    m_unPage = new UnSearchPage(reference, context.prompter, m_pages);
    m_pages->addTab(m_unPage, QStringLiteral("Search for UN Numbers"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);
    // Brings the document-number fields and the grid caption into line with the first mode before
    // the window shows, and leaves Open and Clone disabled while there are no rows.
    modesClick();
    updateButtons();
}

SearchHubWindow::~SearchHubWindow()
{
    // A window that was never shown writes nothing, so its default layout never replaces the
    // remembered one.
    if (!m_shown)
        return;
    try {
        hub::writeHubLayout(settings(), layout());
    } catch (const std::exception&) {
        // A window that closes never stops on its remembered layout.
    }
}

QWidget* SearchHubWindow::buildSearchPage()
{
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);

    auto* newRow = new QHBoxLayout;
    newRow->setContentsMargins(6, 0, 6, 0);
    newRow->setSpacing(6);
    for (const DeclarationWindowModule* module : declarationWindowModules()) {
        const TransportMode mode = module->mode;
        auto* button = new QPushButton(module->hubNewCaption, page);
        button->setMinimumHeight(button->sizeHint().height() + 8);
        // Creating needs the change permission for that mode; the buttons are otherwise shown
        // disabled.
        button->setEnabled(security::allows(currentUser().Permissions, security::Operation::ChangeDeclarations, mode));
        connect(button, &QPushButton::clicked, this, [this, mode] {
            // The action is optional: with no callback set, the click does nothing.
            if (m_actions.newDeclaration)
                m_actions.newDeclaration(mode);
        });
        newRow->addWidget(button, 1);
    }
    layout->addLayout(newRow);
    layout->addWidget(buildFilters());

    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("ResultSplitter"));
    m_results = new HubResultModel(*m_hub, this);
    m_resultGrid = makeGrid(splitter, QStringLiteral("ResultGrid"));
    m_resultGrid->setModel(m_results);
    keepCaptionsWhole(m_resultGrid);
    m_lines = new HubLinesModel(this);
    m_linesGrid = makeGrid(splitter, QStringLiteral("LinesGrid"));
    m_linesGrid->setModel(m_lines);
    keepCaptionsWhole(m_linesGrid);
    splitter->addWidget(m_resultGrid);
    splitter->addWidget(m_linesGrid);
    // The results take three parts of the height for each one the lines take.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    // Taken after setModel, which replaces the view's selection model; one taken earlier would
    // never signal.
    connect(m_resultGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SearchHubWindow::currentRowChanged);
    connect(m_resultGrid, &QTableView::doubleClicked, this, [this] { openCurrent(); });
    // A reset, from a search, refreshes Open and Clone.
    connect(m_results, &QAbstractItemModel::modelReset, this, &SearchHubWindow::updateButtons);
    return page;
}

SearchHubWindow::FilterRow SearchHubWindow::makeRow(const QString& name, bool parties, const QString& firstBox,
                                              const QString& secondBox)
{
    FilterRow row;
    // Made without a parent; the grid reparents each widget when it is added.
    row.from = new QLineEdit;
    row.from->setObjectName(name + QStringLiteral("From"));
    row.to = new QLineEdit;
    row.to->setObjectName(name + QStringLiteral("To"));
    row.match = new QComboBox;
    row.match->setObjectName(name + QStringLiteral("Match"));
    row.match->addItems(hub::textMatchCaptions());
    // Only party rows get the two tick boxes. Other code tests row.first before touching them.
    if (parties) {
        row.first = new QCheckBox(firstBox);
        row.second = new QCheckBox(secondBox);
    }
    wireRow(row);
    return row;
}

void SearchHubWindow::wireRow(FilterRow& row)
{
    // Leaving a "from" field while its "to" field is empty copies the text there.
    QLineEdit* from = row.from;
    QLineEdit* to = row.to;
    // Example: typing "ABC" in From and leaving gives an empty, enabled To the value "ABC", a
    // range of ABC to ABC.
    connect(from, &QLineEdit::editingFinished, this, [from, to] {
        if (to->isEnabled() && to->text().isEmpty())
            to->setText(from->text());
    });
    QComboBox* match = row.match;
    // This also fires on programmatic changes, as clearAll makes. Leaving Range empties To so that
    // a hidden bound cannot take part in the search.
    connect(match, &QComboBox::currentIndexChanged, this, [this, match, to] {
        const bool range = match->currentIndex() == int(hub::TextMatch::Range);
        if (!range)
            to->clear();
        to->setEnabled(range && match->isEnabled());
    });
    if (row.first) {
        // Typing into a party field with neither box ticked ticks both.
        QCheckBox* first = row.first;
        QCheckBox* second = row.second;
        // Bound to textEdited, so only typing ticks the boxes. Clearing or filling the fields from
        // code does not.
        const auto tickBoth = [first, second] {
            if (!first->isChecked() && !second->isChecked()) {
                first->setChecked(true);
                second->setChecked(true);
            }
        };
        connect(from, &QLineEdit::textEdited, this, tickBoth);
        connect(to, &QLineEdit::textEdited, this, tickBoth);
    }
}

QGroupBox* SearchHubWindow::buildFilters()
{
    auto* group = new QGroupBox;
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    m_modes = new QComboBox;
    m_modes->setObjectName(QStringLiteral("Modes"));
    // The index is taken as the HubMode value, so the captions must follow the enum's order.
    m_modes->addItems(hub::hubModeCaptions());
    // activated fires only on a user's choice, so showEvent and clearAll call modesClick
    // themselves after changing the mode from code.
    connect(m_modes, &QComboBox::activated, this, [this] { modesClick(); });
    grid->addWidget(new QLabel(QStringLiteral("Mode:")), 0, 0);
    grid->addWidget(m_modes, 0, 1);

    const auto toLabel = [] { return new QLabel(QStringLiteral("to")); };
    m_ref = makeRow(QStringLiteral("Ref"), false, {}, {});
    grid->addWidget(new QLabel(QStringLiteral("Shipper's Ref. No.:")), 1, 0);
    grid->addWidget(m_ref.from, 1, 1);
    grid->addWidget(toLabel(), 1, 2);
    grid->addWidget(m_ref.to, 1, 3);
    grid->addWidget(m_ref.match, 1, 4);

    m_sigDateFrom = new NullableDateEdit;
    m_sigDateFrom->setObjectName(QStringLiteral("SigDateFrom"));
    m_sigDateTo = new NullableDateEdit;
    m_sigDateTo->setObjectName(QStringLiteral("SigDateTo"));
    // Leaving "From" with a date later than "To" (an empty "To" counts as earliest) moves "To" along.
    connect(m_sigDateFrom, &NullableDateEdit::editingFinished, this, [this] {
        const std::optional<QDate> from = m_sigDateFrom->value();
        const std::optional<QDate> to = m_sigDateTo->value();
        // Example: From the 10th and To the 1st move To to the 10th. An earlier From leaves To as
        // it is.
        if (from && (!to || *from > *to))
            m_sigDateTo->setValue(from);
    });
    // On two lines where the window is narrow.
    auto* sigDateLabel = new QLabel(QStringLiteral("Declaration Signature Date:"));
    sigDateLabel->setWordWrap(true);
    grid->addWidget(sigDateLabel, 2, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("From")));
    dates->addWidget(m_sigDateFrom, 1);
    grid->addLayout(dates, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("To")), 2, 2);
    grid->addWidget(m_sigDateTo, 2, 3);

    m_doc = makeRow(QStringLiteral("DocNo"), false, {}, {});
    // The caption for all modes; modesClick replaces it as the mode changes.
    m_docLabel = new QLabel(hub::documentCaption(hub::HubMode::All));
    m_docLabel->setObjectName(QStringLiteral("DocNoLabel"));
    grid->addWidget(m_docLabel, 3, 0);
    grid->addWidget(m_doc.from, 3, 1);
    grid->addWidget(toLabel(), 3, 2);
    grid->addWidget(m_doc.to, 3, 3);
    grid->addWidget(m_doc.match, 3, 4);

    m_company = makeRow(QStringLiteral("Shipper"), true, QStringLiteral("Shipper"), QStringLiteral("Consignee"));
    grid->addWidget(new QLabel(QStringLiteral("Company:")), 4, 0);
    grid->addWidget(m_company.from, 4, 1);
    grid->addWidget(toLabel(), 4, 2);
    grid->addWidget(m_company.to, 4, 3);
    grid->addWidget(m_company.match, 4, 4);
    grid->addWidget(m_company.first, 4, 5);
    grid->addWidget(m_company.second, 4, 6);

    m_contact = makeRow(QStringLiteral("Contact"), true, QStringLiteral("Ship. Contact"), QStringLiteral("Con. Contact"));
    grid->addWidget(new QLabel(QStringLiteral("Contact:")), 5, 0);
    grid->addWidget(m_contact.from, 5, 1);
    grid->addWidget(toLabel(), 5, 2);
    grid->addWidget(m_contact.to, 5, 3);
    grid->addWidget(m_contact.match, 5, 4);
    grid->addWidget(m_contact.first, 5, 5);
    grid->addWidget(m_contact.second, 5, 6);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);

    auto* buttons = new QVBoxLayout;
    m_searchButton = new QPushButton(QStringLiteral("&Search"));
    m_searchButton->setObjectName(QStringLiteral("SearchButton"));
    // With no mode the user may open, there is nothing to search.
    m_searchButton->setEnabled(!m_hub->modes().empty());
    m_openButton = new QPushButton(QStringLiteral("Open &Dec."));
    m_cloneButton = new QPushButton(QStringLiteral("&Clone Dec."));
    auto* clear = new QPushButton(QStringLiteral("Clear All"));
    auto* copies = new QPushButton(QStringLiteral("&Printed Copies"));
    copies->setObjectName(QStringLiteral("PrintedCopiesButton"));
    connect(copies, &QPushButton::clicked, this, &SearchHubWindow::showPrintedCopies);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchHubWindow::search);
    connect(m_openButton, &QPushButton::clicked, this, &SearchHubWindow::openCurrent);
    connect(m_cloneButton, &QPushButton::clicked, this, &SearchHubWindow::cloneCurrent);
    connect(clear, &QPushButton::clicked, this, &SearchHubWindow::clearAll);
    for (QPushButton* button : {m_searchButton, m_openButton, m_cloneButton, copies, clear})
        buttons->addWidget(button);
    buttons->addStretch(1);
    // The button column spans all six filter rows at column 7.
    grid->addLayout(buttons, 0, 7, 6, 1);

    auto* advanced = new QGroupBox(QStringLiteral("    Advanced Search   "));
    auto* advancedButtons = new QVBoxLayout(advanced);
    for (const DeclarationWindowModule* module : declarationWindowModules()) {
        const TransportMode mode = module->mode;
        auto* button = new QPushButton(module->hubSearchCaption);
        button->setEnabled(security::allows(currentUser().Permissions, security::Operation::OpenDeclarations, mode));
        connect(button, &QPushButton::clicked, this, [this, mode] {
            if (m_actions.advancedSearch)
                m_actions.advancedSearch(mode);
        });
        advancedButtons->addWidget(button);
    }
    advancedButtons->addStretch(1);
    // Above the party tick boxes, where the filters leave room: beside the
    // buttons it would make the window wider than a small screen.
    grid->addWidget(advanced, 0, 5, 4, 2);
    return group;
}

QMdiSubWindow* SearchHubWindow::placeIn(QMdiArea* area)
{
    QMdiSubWindow* frame = ShowIn(area);
    const QSize client = area->viewport()->size();
    // Wider or taller where its content needs it, as far as the area has room.
    PlaceFrame(QRect(client.width() * 5 / 100, client.height() * 5 / 100, client.width() * 90 / 100,
                     client.height() * 85 / 100));
    return frame;
}

void SearchHubWindow::showEvent(QShowEvent* event)
{
    ChildWindow::showEvent(event);
    // Only the first show restores the remembered tab and modes; later shows keep what the user
    // set.
    if (m_shown)
        return;
    m_shown = true;
    const hub::HubLayout remembered = hub::readHubLayout(settings());
    m_modes->setCurrentIndex(remembered.mode);
    m_unPage->setModeIndex(remembered.unMode);
    m_pages->setCurrentIndex(remembered.page);
    // Needed because setting the index from code does not fire activated, so the document fields
    // would still follow the old mode.
    modesClick();
    // Page 1 is the UN number tab.
    if (remembered.page == 1)
        m_unPage->unNumberEdit()->setFocus();
}

void SearchHubWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter on the search page searches; the focus goes to the button first,
    // so that leaving the current field has its effect, as with a click.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_pages->currentIndex() == 0
        && m_searchButton->isEnabled()) {
        m_searchButton->setFocus(Qt::OtherFocusReason);
        search();
        event->accept();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void SearchHubWindow::modesClick()
{
    const hub::HubMode mode = hub::HubMode(m_modes->currentIndex());
    const bool single = mode != hub::HubMode::All;
    const QString caption = hub::documentCaption(mode);
    m_docLabel->setText(caption);
    m_docLabel->setEnabled(single);
    // Each mode change empties the document-number fields, whose meaning depends on the mode.
    m_doc.from->clear();
    m_doc.to->clear();
    m_doc.from->setEnabled(single);
    m_doc.match->setEnabled(single);
    // Under all modes, every document field is disabled. In a single mode, To opens only for
    // Range.
    m_doc.to->setEnabled(single && m_doc.match->currentIndex() == int(hub::TextMatch::Range));
    QString column = caption;
    // Example: "AWB #:" becomes "AWB #".
    column.chop(1);   // the grid's caption has no colon
    m_results->setDocumentCaption(column);
}

hub::DecSearchFilters SearchHubWindow::filters() const
{
    hub::DecSearchFilters f;
    f.mode = hub::HubMode(m_modes->currentIndex());
    f.signedFrom = m_sigDateFrom->value();
    f.signedTo = m_sigDateTo->value();
    f.ref = filterOf(m_ref.from, m_ref.to, m_ref.match);
    f.docNo = filterOf(m_doc.from, m_doc.to, m_doc.match);
    f.company = filterOf(m_company.from, m_company.to, m_company.match);
    f.shipper = m_company.first->isChecked();
    f.consignee = m_company.second->isChecked();
    f.contact = filterOf(m_contact.from, m_contact.to, m_contact.match);
    f.shipperContact = m_contact.first->isChecked();
    f.consigneeContact = m_contact.second->isChecked();
    return f;
}

hub::HubLayout SearchHubWindow::layout() const
{
    // In the field order that showEvent reads back: tab, search mode, then UN mode.
    return {m_pages->currentIndex(), m_modes->currentIndex(), m_unPage->modeIndex()};
}

void SearchHubWindow::search()
{
    const hub::DecSearchFilters f = filters();
    // When the search throws, the columns are still resized, and the selection and buttons still
    // follow whatever rows the model holds.
    runGuarded(prompter(), [&] { m_results->search(f); });
    // The columns fit the first page and their captions.
    m_resultGrid->resizeColumnsToContents();
    if (m_results->rowCount() > 0)
        m_resultGrid->setCurrentIndex(m_results->index(0, 0));
    else
        m_lines->setLines({});
    updateButtons();
}

void SearchHubWindow::clearAll()
{
    for (FilterRow* row : {&m_ref, &m_doc, &m_company, &m_contact}) {
        // Setting Range first fires the match handler. To is then enabled explicitly, since that
        // handler keeps it disabled while the match combo is.
        row->match->setCurrentIndex(int(hub::TextMatch::Range));
        row->from->clear();
        row->to->clear();
        row->to->setEnabled(true);
        if (row->first) {
            row->first->setChecked(false);
            row->second->setChecked(false);
        }
    }
    m_sigDateFrom->setValue(std::nullopt);
    m_sigDateTo->setValue(std::nullopt);
    // Last, because it disables the document fields again when the mode covers all modes, undoing
    // what the loop enabled.
    modesClick();   // the document fields follow the mode
}

const hub::HubRow* SearchHubWindow::currentRow() const
{
    // Null when the grid has no current row.
    return m_results->rowAt(m_resultGrid->currentIndex().row());
}

void SearchHubWindow::currentRowChanged()
{
    const hub::HubRow* row = currentRow();
    // The lines are read from the hub for each row change, by the row's mode and id.
    m_lines->setLines(row ? m_hub->lines({row->mode, row->id}) : std::vector<hub::HubLine>{});
    m_linesGrid->resizeColumnsToContents();
    updateButtons();
}

void SearchHubWindow::updateButtons()
{
    // Open and Clone depend on rows being present, not on a selection; with none current, their
    // handlers do nothing.
    const bool rows = m_results->rowCount() > 0;
    m_openButton->setEnabled(rows);
    m_cloneButton->setEnabled(rows);
}

void SearchHubWindow::openCurrent()
{
    if (const hub::HubRow* row = currentRow(); row && m_actions.openDeclaration)
        m_actions.openDeclaration(row->mode, row->id);
}

void SearchHubWindow::cloneCurrent()
{
    if (const hub::HubRow* row = currentRow(); row && m_actions.cloneDeclaration)
        m_actions.cloneDeclaration(row->mode, row->id);
}

bool SearchHubWindow::CanDeleteDeclaration()
{
    const hub::HubRow* row = currentRow();
    // Deleting needs the change permission for the row's own mode.
    return row && security::allows(currentUser().Permissions, security::Operation::ChangeDeclarations, row->mode);
}

// What the archive keeps of the current row's prints; a deleted declaration's stay there.
void SearchHubWindow::showPrintedCopies()
{
    if (const hub::HubRow* row = currentRow())
        showPrintedCopiesDialog(this, customer(), prompter(), row->mode, row->id);
}

void SearchHubWindow::DeleteCurrentDeclaration()
{
    const hub::HubRow* row = currentRow();
    if (!row || !CanDeleteDeclaration())
        return;
    if (!prompter().AskYesNo(kDeleteQuestion, kDeleteCaption, false, QStringLiteral("confirm")))
        return;
    // Copied out of the row, whose storage the model owns and replaces on the next search.
    const TransportMode mode = row->mode;
    const int id = row->id;
    runGuarded(prompter(), [&] {
        declaration::DeclarationSettings declarationSettings;
        // The settings are read afresh on each delete, so the lock on signed declarations follows
        // the current setting for that kind.
        declaration::readDeclarationSettings(settings(), declaration::declarationKind(mode), declarationSettings);
        declaration::deleteStoredDeclaration(customer(), mode, id, currentUser(),
                                             declarationSettings.lockSignedDeclarations);
    });
    // The search runs again whether or not the delete succeeded, so the grid shows what is stored
    // now.
    search();
}

} // namespace vantrel::ui
