// The search pages of the air window: "Searc&h Decs" (stored declarations),
// "Sear&ch DGs" (the dangerous goods a new line is made from) and "Part
// Numbers" (the shipper's parts and their dangerous goods).

#include "core/air/air_declaration.h"
#include "core/air/line_from_dg.h"
#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/search_page_widgets.h"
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
