// The search pages of the air window: "Searc&h Decs" (stored declarations),
// "Sear&ch DGs" (the dangerous goods a new line is made from) and "Part
// Numbers" (the shipper's parts and their dangerous goods).

#include "core/air/air_declaration.h"
#include "core/air/line_from_dg.h"
#include "ui/air/nullable_date_edit.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/air/search_page_widgets.h"
#include "core/data/search_condition.h"
#include "core/base/prompter.h"

#include <QApplication>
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

using air::AirPage;

// --- "Searc&h Decs" ---------------------------------------------------------------------------

QWidget* TShipDecIATA::buildDecSearchPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DecSearchPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* criteria = new QGroupBox(page);
    auto* grid = new QGridLayout(criteria);
    const std::vector<air::DeclarationSearchField>& fields = m_decSearch->fields();
    for (int row = 0; row < 4; ++row) {
        auto* field = new QComboBox(criteria);
        field->setObjectName(QStringLiteral("DecField%1").arg(row + 1));
        for (const air::DeclarationSearchField& f : fields)
            field->addItem(f.caption);
        field->setCurrentIndex(row < int(fields.size()) ? row : -1);
        auto* text = new QLineEdit(criteria);
        text->setObjectName(QStringLiteral("DecText%1").arg(row + 1));
        connect(text, &QLineEdit::textChanged, this, &TShipDecIATA::updateDecButtons);
        connect(text, &QLineEdit::returnPressed, this, [this] {
            if (m_decSearchButton->isEnabled())
                SearchDecs();
        });
        m_decFields[std::size_t(row)] = field;
        m_decTexts[std::size_t(row)] = text;
        grid->addWidget(field, row, 0);
        grid->addWidget(text, row, 1);
    }
    m_decJoiner = new QComboBox(criteria);
    m_decJoiner->setObjectName(QStringLiteral("DecJoinerCombo"));
    m_decJoiner->addItems({data::joinerText(data::Joiner::And), data::joinerText(data::Joiner::Or)});
    m_decMatch = new QComboBox(criteria);
    m_decMatch->setObjectName(QStringLiteral("DecMatchCombo"));
    m_decMatch->addItems(data::matchModeCaptions());
    m_decDate = new NullableDateEdit(criteria);
    m_decDate->setObjectName(QStringLiteral("DecDateEdit"));
    m_decDateMatch = new QComboBox(criteria);
    m_decDateMatch->setObjectName(QStringLiteral("DecDateMatchCombo"));
    m_decDateMatch->addItems(air::dateMatchCaptions());
    connect(m_decDate, &NullableDateEdit::valueEdited, this, &TShipDecIATA::updateDecButtons);
    grid->addWidget(new QLabel(QStringLiteral("Join the rows with:"), criteria), 0, 2);
    grid->addWidget(m_decJoiner, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Match:"), criteria), 1, 2);
    grid->addWidget(m_decMatch, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Signed on:"), criteria), 2, 2);
    grid->addWidget(m_decDate, 2, 3);
    grid->addWidget(m_decDateMatch, 3, 3);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    m_decSearchButton = pageButton(QStringLiteral("DecSearchButton"), QStringLiteral("&Search"), criteria);
    m_decSearchButton->setDefault(true);
    m_showAllButton = pageButton(QStringLiteral("ShowAllButton"), QStringLiteral("Show &All"), criteria);
    m_goToButton = pageButton(QStringLiteral("GoToDeclarationButton"), QStringLiteral("&Go to Declaration"), criteria);
    m_cloneDecButton = pageButton(QStringLiteral("CloneDecButton"), QStringLiteral("Clone Shipper's Dec."), criteria);
    m_newDecButton = pageButton(QStringLiteral("NewDecButton"), QStringLiteral("New Shipper's Dec."), criteria);
    connect(m_decSearchButton, &QPushButton::clicked, this, &TShipDecIATA::SearchDecs);
    connect(m_showAllButton, &QPushButton::clicked, this, &TShipDecIATA::ShowAllDecs);
    connect(m_goToButton, &QPushButton::clicked, this, &TShipDecIATA::GoToDeclaration);
    connect(m_cloneDecButton, &QPushButton::clicked, this, &TShipDecIATA::CloneFromSearch);
    connect(m_newDecButton, &QPushButton::clicked, this, &TShipDecIATA::NewFromSearch);
    for (QPushButton* b : {m_decSearchButton, m_showAllButton, m_goToButton, m_cloneDecButton, m_newDecButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 4, 5, 1);
    layout->addWidget(criteria);

    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("DecSearchSplitter"));
    m_decResults = new QStandardItemModel(0, 8, page);
    m_decResults->setHorizontalHeaderLabels({QStringLiteral("Waybill"), QStringLiteral("VTL Number"),
                                             QStringLiteral("Customer Ref."), QStringLiteral("Shipper's Ref."),
                                             QStringLiteral("Add. Ref. Info."), QStringLiteral("Signed by"),
                                             QStringLiteral("Signed at"), QStringLiteral("Signed on")});
    m_decGrid = resultGrid(QStringLiteral("DecResultGrid"), m_decResults, splitter);
    const bool operations = m_declaration->settings().operationsMode;
    for (const int column : {1, 2, 4})
        m_decGrid->setColumnHidden(column, !operations);
    connect(m_decGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SelectDecResult(current.row()); });
    connect(m_decGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.row() >= 0 && index.row() < int(m_decRows.size()) && m_decRows[std::size_t(index.row())].id > 0)
            GoToDeclaration();
    });
    auto* details = new QWidget(splitter);
    auto* detailsLayout = new QHBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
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
    m_decShipper = block(QStringLiteral("Shipper"), QStringLiteral("DecShipperBox"));
    m_decConsignee = block(QStringLiteral("Consignee"), QStringLiteral("DecConsigneeBox"));
    m_decLines = new QStandardItemModel(0, 5, page);
    m_decLines->setHorizontalHeaderLabels({QStringLiteral("UN Number"), QStringLiteral("Class"),
                                           QStringLiteral("Subrisk"), QStringLiteral("PSN (TN)"),
                                           QStringLiteral("Qty. and Type of Packing")});
    m_decLinesGrid = resultGrid(QStringLiteral("DecLinesGrid"), m_decLines, details);
    m_decLinesGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    detailsLayout->addWidget(m_decLinesGrid, 3);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    updateDecButtons();
    return page;
}

void TShipDecIATA::updateDecButtons()
{
    if (!m_decSearchButton)
        return;
    bool filled = m_decDate->value().has_value();
    for (QLineEdit* text : m_decTexts)
        filled = filled || !text->text().isEmpty();
    m_decSearchButton->setEnabled(filled);
    m_decDateMatch->setEnabled(m_decDate->value().has_value());
    const bool rows = !m_decRows.empty();
    m_goToButton->setEnabled(rows);
    m_cloneDecButton->setEnabled(rows);
    m_newDecButton->setEnabled(!currentUser().has(security::upReadOnly));
}

void TShipDecIATA::showDecResults(const std::vector<air::DeclarationSearchRow>& rows)
{
    m_decRows = rows;
    m_decSearched = true;
    m_decsStale = false;
    m_decResults->setRowCount(0);
    for (const air::DeclarationSearchRow& r : rows)
        m_decResults->appendRow(itemsOf({r.waybill, r.vtlNumber ? QString::number(*r.vtlNumber) : QString(),
                                         r.custRef, r.refNumber, r.addRefInfo, r.signatory, r.signedAt,
                                         r.signedOn.isValid() ? r.signedOn.toString(QStringLiteral("MMM d, yyyy"))
                                                              : QString()}));
    if (!rows.empty())
        m_decGrid->setCurrentIndex(m_decResults->index(0, 0));
    SelectDecResult(rows.empty() ? -1 : 0);
    updateDecButtons();
}

void TShipDecIATA::SearchDecs()
{
    air::DeclarationSearchCriteria criteria;
    for (int row = 0; row < 4; ++row) {
        criteria.rows[std::size_t(row)].field = m_decFields[std::size_t(row)]->currentIndex();
        criteria.rows[std::size_t(row)].text = m_decTexts[std::size_t(row)]->text();
    }
    criteria.joiner = data::Joiner(m_decJoiner->currentIndex());
    criteria.match = data::MatchMode(m_decMatch->currentIndex());
    criteria.date = m_decDate->value();
    criteria.dateMatch = air::DateMatch(m_decDateMatch->currentIndex());
    if (!criteria.canSearch())
        return;
    WaitCursor wait;
    std::vector<air::DeclarationSearchRow> rows;
    if (guarded([&] { rows = m_decSearch->search(criteria); })) {
        m_decShowAll = false;
        showDecResults(rows);
    }
}

void TShipDecIATA::ShowAllDecs()
{
    WaitCursor wait;
    std::vector<air::DeclarationSearchRow> rows;
    if (guarded([&] { rows = m_decSearch->showAll(); })) {
        m_decShowAll = true;
        showDecResults(rows);
    }
}

void TShipDecIATA::SelectDecResult(int row)
{
    m_decLines->setRowCount(0);
    if (row < 0 || row >= int(m_decRows.size())) {
        m_decShipper->clear();
        m_decConsignee->clear();
        return;
    }
    const air::DeclarationSearchRow& r = m_decRows[std::size_t(row)];
    m_decShipper->setPlainText(r.shipper);
    m_decConsignee->setPlainText(r.consignee);
    std::vector<air::DeclarationSearchLine> lines;
    guarded([&] { lines = m_decSearch->lines(r.id); });
    for (const air::DeclarationSearchLine& line : lines)
        m_decLines->appendRow(itemsOf({line.unNumber, line.dgClass, line.subrisk, line.psn, line.qtyAndPackingType}));
}

void TShipDecIATA::GoToDeclaration()
{
    const int row = m_decGrid->currentIndex().row();
    if (row < 0 || row >= int(m_decRows.size()))
        return;
    LoadDeclaration(m_decRows[std::size_t(row)].id);
}

void TShipDecIATA::CloneFromSearch()
{
    const int row = m_decGrid->currentIndex().row();
    if (row < 0 || row >= int(m_decRows.size()))
        return;
    if (LoadDeclaration(m_decRows[std::size_t(row)].id))
        CloneCurrentDeclaration();
}

void TShipDecIATA::NewFromSearch()
{
    if (currentUser().has(security::upReadOnly))
        return;
    NewDeclaration();
}

// --- "Sear&ch DGs" ---------------------------------------------------------------------------------

QWidget* TShipDecIATA::buildDgSearchPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DgSearchPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* criteria = new QGroupBox(page);
    auto* grid = new QGridLayout(criteria);
    const air::DgSearchCriteria defaults;
    for (int row = 0; row < 2; ++row) {
        auto* field = new QComboBox(criteria);
        field->setObjectName(QStringLiteral("DgField%1").arg(row + 1));
        for (const air::DgSearchField& f : air::DgSearchFields())
            field->addItem(f.caption);
        field->setCurrentIndex(defaults.rows[std::size_t(row)].field);
        auto* text = new QLineEdit(criteria);
        text->setObjectName(QStringLiteral("DgText%1").arg(row + 1));
        connect(text, &QLineEdit::textChanged, this, [this] {
            m_dgSearchButton->setEnabled(!m_dgTexts[0]->text().isEmpty() || !m_dgTexts[1]->text().isEmpty());
        });
        connect(text, &QLineEdit::returnPressed, this, [this] {
            if (m_dgSearchButton->isEnabled())
                SearchDGs();
        });
        m_dgFields[std::size_t(row)] = field;
        m_dgTexts[std::size_t(row)] = text;
        grid->addWidget(field, row, 0);
        grid->addWidget(text, row, 1);
    }
    m_dgMatch = new QComboBox(criteria);
    m_dgMatch->setObjectName(QStringLiteral("DgMatchCombo"));
    m_dgMatch->addItems(data::matchModeCaptions());
    m_dgJoiner = new QComboBox(criteria);
    m_dgJoiner->setObjectName(QStringLiteral("DgJoinerCombo"));
    m_dgJoiner->addItems({data::joinerText(data::Joiner::And), data::joinerText(data::Joiner::Or)});
    grid->addWidget(m_dgMatch, 0, 2);
    grid->addWidget(m_dgJoiner, 1, 2);
    m_dgSearchButton = pageButton(QStringLiteral("DgSearchButton"), QStringLiteral("&Search"), criteria);
    m_dgSearchButton->setEnabled(false);
    connect(m_dgSearchButton, &QPushButton::clicked, this, &TShipDecIATA::SearchDGs);
    grid->addWidget(m_dgSearchButton, 0, 3);
    m_dgSelectButton = pageButton(QStringLiteral("DgSelectButton"), QStringLiteral("S&elect"), criteria);
    m_dgSelectButton->setEnabled(false);
    connect(m_dgSelectButton, &QPushButton::clicked, this, [this] { SelectDG(m_dgGrid->currentIndex().row()); });
    grid->addWidget(m_dgSelectButton, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(criteria);

    m_dgResults = new QStandardItemModel(0, 6, page);
    m_dgResults->setHorizontalHeaderLabels({QStringLiteral("PSN"), QStringLiteral("Class"), QStringLiteral("UN Number"),
                                            QStringLiteral("Packing Group"), QStringLiteral("Subrisks"),
                                            QStringLiteral("Details")});
    m_dgGrid = resultGrid(QStringLiteral("DgResultGrid"), m_dgResults, page);
    m_dgGrid->setColumnWidth(0, 420);
    connect(m_dgGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { SelectDG(index.row()); });
    layout->addWidget(m_dgGrid, 1);
    return page;
}

void TShipDecIATA::showDgRows(QStandardItemModel* model, const std::vector<air::DgSearchRow>& rows)
{
    model->setRowCount(0);
    for (const air::DgSearchRow& r : rows)
        model->appendRow(itemsOf({r.psn, r.dgClass, r.unNumber, r.packingGroup, r.subrisks, r.description}));
}

void TShipDecIATA::SearchDGs()
{
    air::DgSearchCriteria criteria;
    for (int row = 0; row < 2; ++row) {
        criteria.rows[std::size_t(row)].field = m_dgFields[std::size_t(row)]->currentIndex();
        criteria.rows[std::size_t(row)].text = m_dgTexts[std::size_t(row)]->text();
    }
    criteria.match = data::MatchMode(m_dgMatch->currentIndex());
    criteria.joiner = data::Joiner(m_dgJoiner->currentIndex());
    air::DgSearchResult result;
    {
        WaitCursor wait;
        if (!guarded([&] { result = m_dgSearch->search(criteria); }))
            return;
    }
    m_dgRows = std::move(result.rows);
    showDgRows(m_dgResults, m_dgRows);
    if (!m_dgRows.empty())
        m_dgGrid->setCurrentIndex(m_dgResults->index(0, 0));
    m_dgSelectButton->setEnabled(!m_dgRows.empty() && m_declaration->lines().isActive());
    if (result.message)
        showMessage(*result.message);
}

void TShipDecIATA::SelectDG(int row)
{
    if (row < 0 || row >= int(m_dgRows.size()))
        return;
    addLineFrom(m_dgRows[std::size_t(row)], QString());
}

void TShipDecIATA::addLineFrom(const air::DgSearchRow& row, const QString& proposedTechnicalName)
{
    air::AirDeclaration& d = *m_declaration;
    // A new declaration with nothing typed is still a declaration to add to.
    if (!d.lines().isActive() || !d.hasHeader())
        return;
    air::DgChoice choice;
    choice.id = row.id;
    choice.unNumber = row.unNumber;
    choice.psn = row.psn;
    choice.description = row.description;
    choice.dgClass = row.dgClass;
    choice.packingGroup = row.packingGroup;
    choice.nos = row.nos != 0;
    air::AddLineResult result;
    LockWindowUpdates();
    const bool done = guarded([&] {
        result = air::AddLineFromDG(d, choice, proposedTechnicalName,
                                    [this](const QString& proposed) { return askTechnicalName(proposed); });
    });
    UnlockWindowUpdates();
    if (!done)
        return;
    if (result.refusal) {
        showMessage(*result.refusal);
        return;
    }
    if (result.sortOrder <= 0)
        return;
    m_shownSortOrder = -1;   // the new line shows the tab chosen for it
    showPageDirect(AirPage::DgDetails);
    if (result.tab)
        SelectTransportTab(*result.tab);
}

} // namespace vantrel::ui
