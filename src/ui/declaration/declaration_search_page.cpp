/*
 * Builds and drives the declaration search page: four field/text criterion rows, with joiner,
 * match and date controls, are turned into a DeclarationSearchCriteria for DeclarationSearch, and
 * the returned rows fill the result grid. Moving the grid's current row calls SelectResult, which
 * fills the shipper and consignee boxes from the stored row and loads that declaration's lines
 * through a separate query. m_rows holds the last result; it decides the Go to and Clone buttons
 * and supplies the ids that the open and clone signals carry for the window to act on. markStale
 * and entered rerun the last kind of query, search or show-all, when the page is shown again.
 */
#include "ui/declaration/declaration_search_page.h"

#include "core/base/date_text.h"
#include "core/declaration/declaration_kind.h"
#include "ui/declaration/nullable_date_edit.h"
#include "ui/declaration/search_page_widgets.h"
#include "ui/shell/error_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

DeclarationSearchPage::DeclarationSearchPage(const data::Connection& customer,
                                             const declaration::DeclarationKind& kind, bool operationsMode,
                                             bool mayCreate, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      m_prompter(prompter),
      m_search(std::make_unique<declaration::DeclarationSearch>(customer, kind, operationsMode)),
      m_mayCreate(mayCreate)
{
    setObjectName(QStringLiteral("DecSearchPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* criteria = new QGroupBox(this);
    auto* grid = new QGridLayout(criteria);
    const std::vector<declaration::DeclarationSearchField>& fields = m_search->fields();
    // Each criterion row defaults to a different field: row 0 gets field 0, row 1 field 1 and so
    // on; when the search offers fewer than four fields, the extra rows get index -1, no field
    // chosen.
    for (int row = 0; row < 4; ++row) {
        auto* field = new QComboBox(criteria);
        field->setObjectName(QStringLiteral("DecField%1").arg(row + 1));
        for (const declaration::DeclarationSearchField& f : fields)
            field->addItem(f.caption);
        field->setCurrentIndex(row < int(fields.size()) ? row : -1);
        auto* text = new QLineEdit(criteria);
        text->setObjectName(QStringLiteral("DecText%1").arg(row + 1));
        connect(text, &QLineEdit::textChanged, this, &DeclarationSearchPage::updateButtons);
        // Return in any text box searches only while the Search button is enabled, so the key
        // obeys the same rule updateButtons applies to the button.
        connect(text, &QLineEdit::returnPressed, this, [this] {
            if (m_searchButton->isEnabled())
                Search();
        });
        m_fields[std::size_t(row)] = field;
        m_texts[std::size_t(row)] = text;
        grid->addWidget(field, row, 0);
        grid->addWidget(text, row, 1);
    }
    m_joiner = ui::joinerCombo(QStringLiteral("DecJoinerCombo"), criteria);
    m_match = ui::matchCombo(QStringLiteral("DecMatchCombo"), criteria);
    m_date = new NullableDateEdit(criteria);
    m_date->setObjectName(QStringLiteral("DecDateEdit"));
    m_dateMatch = new QComboBox(criteria);
    m_dateMatch->setObjectName(QStringLiteral("DecDateMatchCombo"));
    m_dateMatch->addItems(declaration::dateMatchCaptions());
    // A date edit reruns updateButtons, so a date alone enables Search and the date match combo.
    connect(m_date, &NullableDateEdit::valueEdited, this, &DeclarationSearchPage::updateButtons);
    grid->addWidget(new QLabel(QStringLiteral("Join the rows with:"), criteria), 0, 2);
    grid->addWidget(m_joiner, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Match:"), criteria), 1, 2);
    grid->addWidget(m_match, 1, 3);
    // Kinds that search by signer label the date as the signing date; the last result column makes
    // the same choice.
    grid->addWidget(new QLabel(kind.searchesSigner ? QStringLiteral("Signed on:") : QStringLiteral("Date:"), criteria),
                    2, 2);
    grid->addWidget(m_date, 2, 3);
    grid->addWidget(m_dateMatch, 3, 3);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    m_searchButton = pageButton(QStringLiteral("DecSearchButton"), QStringLiteral("&Search"), criteria);
    m_searchButton->setDefault(true);
    m_showAllButton = pageButton(QStringLiteral("ShowAllButton"), QStringLiteral("Show &All"), criteria);
    m_goToButton = pageButton(QStringLiteral("GoToDeclarationButton"), QStringLiteral("&Go to Declaration"), criteria);
    m_cloneButton = pageButton(QStringLiteral("CloneDecButton"), QStringLiteral("Clone Shipper's Dec."), criteria);
    m_newButton = pageButton(QStringLiteral("NewDecButton"), QStringLiteral("New Shipper's Dec."), criteria);
    connect(m_searchButton, &QPushButton::clicked, this, &DeclarationSearchPage::Search);
    connect(m_showAllButton, &QPushButton::clicked, this, &DeclarationSearchPage::ShowAll);
    connect(m_goToButton, &QPushButton::clicked, this, &DeclarationSearchPage::GoToDeclaration);
    connect(m_cloneButton, &QPushButton::clicked, this, &DeclarationSearchPage::CloneFromSearch);
    connect(m_newButton, &QPushButton::clicked, this, &DeclarationSearchPage::NewFromSearch);
    for (QPushButton* b : {m_searchButton, m_showAllButton, m_goToButton, m_cloneButton, m_newButton})
        buttons->addWidget(b);
    buttons->addStretch();
    // The button column spans five grid rows at column 4, to the right of the criteria and labels.
    grid->addLayout(buttons, 0, 4, 5, 1);
    layout->addWidget(criteria);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("DecSearchSplitter"));
    // Eight columns, in the order showResults appends its items: document number, VTL number,
    // customer ref., shipper's ref., additional ref. info, signer, signed at and the date.
    m_results = new QStandardItemModel(0, 8, this);
    m_results->setHorizontalHeaderLabels({kind.documentCaption, QStringLiteral("VTL Number"),
                                          QStringLiteral("Customer Ref."), QStringLiteral("Shipper's Ref."),
                                          QStringLiteral("Add. Ref. Info."), QStringLiteral("Signed by"),
                                          QStringLiteral("Signed at"),
                                          kind.searchesSigner ? QStringLiteral("Signed on")
                                                              : QStringLiteral("Shipping Date")});
    m_grid = ui::resultGrid(QStringLiteral("DecResultGrid"), m_results, splitter);
    // Columns 1, 2 and 4 (VTL number, customer ref., additional ref. info) show only in operations
    // mode; columns 5 and 6, signer and signing time, show only for kinds that search by signer.
    for (const int column : {1, 2, 4})
        m_grid->setColumnHidden(column, !operationsMode);
    for (const int column : {5, 6})
        m_grid->setColumnHidden(column, !kind.searchesSigner);
    // The current row, not the selection, drives the detail panes, so keyboard moves update them
    // as clicks do.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SelectResult(current.row()); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Double-click opens only a row inside m_rows with a positive id; GoToDeclaration then
        // reads the same row again through the grid's current index.
        if (index.row() >= 0 && index.row() < int(m_rows.size()) && m_rows[std::size_t(index.row())].id > 0)
            GoToDeclaration();
    });
    auto* details = new QWidget(splitter);
    auto* detailsLayout = new QHBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    // Makes a titled, read-only text box in the details pane and returns it; the lambda captures
    // by reference and is used only while the constructor runs.
    const auto block = [&](const QString& title, const QString& name) {
        auto* box = new QGroupBox(title, details);
        auto* boxLayout = new QVBoxLayout(box);
        auto* text = new QPlainTextEdit(box);
        text->setObjectName(name);
        text->setReadOnly(true);
        boxLayout->addWidget(text);
        detailsLayout->addWidget(box, 1);
        return text;
    };
    m_shipper = block(QStringLiteral("Shipper"), QStringLiteral("DecShipperBox"));
    m_consignee = block(QStringLiteral("Consignee"), QStringLiteral("DecConsigneeBox"));
    m_lines = new QStandardItemModel(0, 5, this);
    m_lines->setHorizontalHeaderLabels({QStringLiteral("UN Number"), QStringLiteral("Class"),
                                        QStringLiteral("Subrisk"), QStringLiteral("PSN (TN)"),
                                        QStringLiteral("Qty. and Type of Packing")});
    m_linesGrid = ui::resultGrid(QStringLiteral("DecLinesGrid"), m_lines, details);
    m_linesGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Stretch factors 1, 1 and 3: the lines grid takes three fifths of the details width and each
    // party box one fifth.
    detailsLayout->addWidget(m_linesGrid, 3);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    updateButtons();
}

DeclarationSearchPage::~DeclarationSearchPage() = default;

void DeclarationSearchPage::updateButtons()
{
    // Search is enabled by a date or any non-empty text; a chosen field alone does not count.
    // Example: all texts empty with a date set enables Search, and clearing the date disables it
    // again.
    bool filled = m_date->value().has_value();
    for (QLineEdit* text : m_texts)
        filled = filled || !text->text().isEmpty();
    m_searchButton->setEnabled(filled);
    m_dateMatch->setEnabled(m_date->value().has_value());
    // Go to and Clone depend on having results, not on a current row; with no current row
    // currentID gives 0 and the buttons emit nothing.
    const bool rows = !m_rows.empty();
    m_goToButton->setEnabled(rows);
    m_cloneButton->setEnabled(rows);
    m_newButton->setEnabled(m_mayCreate);
}

void DeclarationSearchPage::showResults(const std::vector<declaration::DeclarationSearchRow>& rows)
{
    m_rows = rows;
    // m_searched lets entered() know there is a query to rerun, and fresh results clear m_stale.
    m_searched = true;
    m_stale = false;
    // m_rows is replaced before the grid is refilled, so any SelectResult triggered by the grid
    // reads the new rows.
    m_results->setRowCount(0);
    for (const declaration::DeclarationSearchRow& r : rows)
        m_results->appendRow(itemsOf({r.documentNumber, r.vtlNumber ? QString::number(*r.vtlNumber) : QString(),
                                      r.custRef, r.refNumber, r.addRefInfo, r.signatory, r.signedAt,
                                      displayDate(r.signedOn)}));
    // The first result becomes current; SelectResult is also called directly, which covers an
    // empty result by clearing the detail panes.
    if (!rows.empty())
        m_grid->setCurrentIndex(m_results->index(0, 0));
    SelectResult(rows.empty() ? -1 : 0);
    updateButtons();
}

void DeclarationSearchPage::Search()
{
    declaration::DeclarationSearchCriteria criteria;
    for (int row = 0; row < 4; ++row) {
        // Fields go in as combo positions, which match positions in fields() because the combos
        // were filled in that order; -1 stays -1.
        criteria.rows[std::size_t(row)].field = m_fields[std::size_t(row)]->currentIndex();
        criteria.rows[std::size_t(row)].text = m_texts[std::size_t(row)]->text();
    }
    // Joiner, match and date match are cast from combo positions, so each combo's item order must
    // follow its enum's order.
    criteria.joiner = data::Joiner(m_joiner->currentIndex());
    criteria.match = data::MatchMode(m_match->currentIndex());
    criteria.date = m_date->value();
    criteria.dateMatch = declaration::DateMatch(m_dateMatch->currentIndex());
    // Criteria that canSearch rejects return without a query and leave the current results as they
    // are.
    if (!criteria.canSearch())
        return;
    WaitCursor wait;
    std::vector<declaration::DeclarationSearchRow> rows;
    // runGuarded reports a failure through the prompter and returns false; the old results and
    // m_showAll then stay as they were.
    if (runGuarded(m_prompter, [&] { rows = m_search->search(criteria); })) {
        // m_showAll records which query produced the results, so entered() reruns the same one.
        m_showAll = false;
        showResults(rows);
    }
}

void DeclarationSearchPage::ShowAll()
{
    WaitCursor wait;
    std::vector<declaration::DeclarationSearchRow> rows;
    if (runGuarded(m_prompter, [&] { rows = m_search->showAll(); })) {
        m_showAll = true;
        showResults(rows);
    }
}

void DeclarationSearchPage::entered()
{
    // A rerun happens only when the results are stale and a query ran before; a page never
    // searched stays empty.
    if (m_stale && m_searched) {
        if (m_showAll)
            ShowAll();
        else
            Search();
    }
    // Focus goes to the first text box on every entry, stale or not.
    m_texts[0]->setFocus();
}

void DeclarationSearchPage::SelectResult(int row)
{
    // Lines are cleared for every row, so an out-of-range row or a failed lines query shows an
    // empty grid rather than the previous declaration's lines.
    m_lines->setRowCount(0);
    if (row < 0 || row >= int(m_rows.size())) {
        m_shipper->clear();
        m_consignee->clear();
        return;
    }
    const declaration::DeclarationSearchRow& r = m_rows[std::size_t(row)];
    m_shipper->setPlainText(r.shipper);
    m_consignee->setPlainText(r.consignee);
    std::vector<declaration::DeclarationSearchLine> lines;
    // One lines query runs each time the current row moves; a failure is reported and shows no
    // lines, while the shipper and consignee boxes stay filled.
    runGuarded(m_prompter, [&] { lines = m_search->lines(r.id); });
    for (const declaration::DeclarationSearchLine& line : lines)
        m_lines->appendRow(itemsOf({line.unNumber, line.dgClass, line.subrisk, line.psn, line.qtyAndPackingType}));
}

int DeclarationSearchPage::currentID() const
{
    // Reads the grid's current index and returns 0 for none or out of range. Example: current row
    // 3 with two results gives 0.
    const int row = m_grid->currentIndex().row();
    if (row < 0 || row >= int(m_rows.size()))
        return 0;
    return m_rows[std::size_t(row)].id;
}

void DeclarationSearchPage::GoToDeclaration()
{
    // 0 is the no-row value, so the signal is skipped when nothing is current.
    if (const int id = currentID())
        emit openRequested(id);
}

void DeclarationSearchPage::CloneFromSearch()
{
    if (const int id = currentID())
        emit cloneRequested(id);
}

void DeclarationSearchPage::NewFromSearch()
{
    // Checked again here because NewFromSearch is public and can be called without the button.
    if (m_mayCreate)
        emit newRequested();
}

} // namespace vantrel::ui
