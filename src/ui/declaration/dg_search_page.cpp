/*
 * Builds the dangerous-goods search page: two criterion rows of a field combo and a text box,
 * match and joiner combos, Search and Select buttons, and a result grid over a standard item
 * model. Search gathers the combo indexes and texts into Criteria, runs the searcher the window
 * supplied under a wait cursor and an error guard, and refills the model from the returned text
 * rows. Select is reached from the button, a double click or Enter on the grid, and emits chosen
 * only for a row inside the last result, whose size is kept in m_rowCount. The Search button
 * starts disabled and follows whether either text box holds text.
 */
#include "ui/declaration/dg_search_page.h"

#include "ui/declaration/search_page_widgets.h"
#include "ui/shell/error_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

// Each column maps to exactly one caption, and the captions come back in the order the columns
// were given: {DgColumn::UnNumber, DgColumn::Psn} gives "UN Number", "PSN".
QStringList dgColumnCaptions(std::initializer_list<DgColumn> columns)
{
    QStringList captions;
    for (const DgColumn column : columns) {
        switch (column) {
        case DgColumn::Psn: captions << QStringLiteral("PSN"); break;
        case DgColumn::DgClass: captions << QStringLiteral("Class"); break;
        case DgColumn::UnNumber: captions << QStringLiteral("UN Number"); break;
        case DgColumn::PackingGroup: captions << QStringLiteral("Packing Group"); break;
        case DgColumn::Subrisks: captions << QStringLiteral("Subrisks"); break;
        case DgColumn::Description: captions << QStringLiteral("Description"); break;
        case DgColumn::Details: captions << QStringLiteral("Details"); break;
        case DgColumn::Nos: captions << QStringLiteral("N.O.S."); break;
        }
    }
    return captions;
}

DgSearchPage::DgSearchPage(const QStringList& fieldCaptions, std::array<int, 2> defaultFields,
                           const QStringList& resultColumns, Searcher searcher, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_searcher(std::move(searcher)), m_prompter(prompter)
{
    setObjectName(QStringLiteral("DgSearchPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* criteria = new QGroupBox(this);
    auto* grid = new QGridLayout(criteria);
    // Exactly two rows are built, each preselecting the field at defaultFields[row] among the same
    // fieldCaptions.
    for (int row = 0; row < 2; ++row) {
        auto* field = new QComboBox(criteria);
        field->setObjectName(QStringLiteral("DgField%1").arg(row + 1));
        field->addItems(fieldCaptions);
        field->setCurrentIndex(defaultFields[std::size_t(row)]);
        auto* text = new QLineEdit(criteria);
        text->setObjectName(QStringLiteral("DgText%1").arg(row + 1));
        // Both rows share this check, so Search is enabled while either text box has any text and
        // disabled only when both are empty.
        connect(text, &QLineEdit::textChanged, this, [this] {
            m_searchButton->setEnabled(!m_texts[0]->text().isEmpty() || !m_texts[1]->text().isEmpty());
        });
        // Return in a text box searches only while the button is enabled, so two empty criteria
        // never reach the searcher.
        connect(text, &QLineEdit::returnPressed, this, [this] {
            if (m_searchButton->isEnabled())
                Search();
        });
        m_fields[std::size_t(row)] = field;
        m_texts[std::size_t(row)] = text;
        grid->addWidget(field, row, 0);
        grid->addWidget(text, row, 1);
    }
    m_match = ui::matchCombo(QStringLiteral("DgMatchCombo"), criteria);
    m_joiner = ui::joinerCombo(QStringLiteral("DgJoinerCombo"), criteria);
    grid->addWidget(m_match, 0, 2);
    grid->addWidget(m_joiner, 1, 2);
    m_searchButton = pageButton(QStringLiteral("DgSearchButton"), QStringLiteral("&Search"), criteria);
    m_searchButton->setEnabled(false);
    connect(m_searchButton, &QPushButton::clicked, this, &DgSearchPage::Search);
    grid->addWidget(m_searchButton, 0, 3);
    m_selectButton = pageButton(QStringLiteral("DgSelectButton"), QStringLiteral("S&elect"), criteria);
    m_selectButton->setEnabled(false);
    connect(m_selectButton, &QPushButton::clicked, this, [this] { Select(m_grid->currentIndex().row()); });
    grid->addWidget(m_selectButton, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(criteria);

    // The model gets one column per result caption; each row the searcher returns is shown as
    // texts in that same column order.
    m_results = new QStandardItemModel(0, int(resultColumns.size()), this);
    m_results->setHorizontalHeaderLabels(resultColumns);
    m_grid = ui::resultGrid(QStringLiteral("DgResultGrid"), m_results, this);
    m_grid->setColumnWidth(0, 420);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { Select(index.row()); });
    // The filter lets Enter on the grid choose the current row, as a double click does.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);
}

bool DgSearchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed only while Select is enabled; otherwise the key goes on to
        // the grid's own handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_selectButton->isEnabled()) {
            Select(m_grid->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DgSearchPage::Search()
{
    Criteria criteria;
    for (int row = 0; row < 2; ++row) {
        criteria.rows[std::size_t(row)].field = m_fields[std::size_t(row)]->currentIndex();
        criteria.rows[std::size_t(row)].text = m_texts[std::size_t(row)]->text();
    }
    // The combo indexes are cast straight to MatchMode and Joiner, so the items of the two combos
    // must stay in the enums' order.
    criteria.match = data::MatchMode(m_match->currentIndex());
    criteria.joiner = data::Joiner(m_joiner->currentIndex());
    Result result;
    {
        // The wait cursor lasts only for the search; when runGuarded reports a failure the page
        // returns early and keeps its previous rows, row count and Select state.
        WaitCursor wait;
        if (!runGuarded(m_prompter, [&] { result = m_searcher(criteria); }))
            return;
    }
    // m_rowCount records the size of this result so Select can refuse rows outside it; the model
    // is emptied before the new rows are appended.
    m_rowCount = int(result.rows.size());
    m_results->setRowCount(0);
    for (const QStringList& texts : result.rows)
        m_results->appendRow(itemsOf(texts));
    // Making the first cell current lets Select or Enter pick row 0 without a click.
    if (m_rowCount > 0)
        m_grid->setCurrentIndex(m_results->index(0, 0));
    // Select is enabled only when there are rows and the searcher marks them selectable; rows with
    // selectable false are shown but cannot be chosen.
    m_selectButton->setEnabled(m_rowCount > 0 && result.selectable);
    // The clerk goes on in the results: Enter chooses the row shown first.
    if (m_selectButton->isEnabled())
        m_grid->setFocus();
    // The message is shown after the grid is filled, so a notice such as the row limit appears
    // over the rows it concerns.
    if (result.message)
        m_prompter.prompt(*result.message);
}

void DgSearchPage::Select(int row)
{
    // Row -1, from a grid without a current index, or any row past the last result is ignored, so
    // chosen always names a row of the last search.
    if (row >= 0 && row < m_rowCount)
        emit chosen(row);
}

void DgSearchPage::entered()
{
    m_texts[0]->setFocus();
}

} // namespace vantrel::ui
