/*
 * A page for looking up part numbers. It searches the customer's data for the typed part number
 * and fills the upper grid with the matching parts. When a part becomes current, the m_partGoods
 * callback loads that part's dangerous-goods lines into the lower grid. A double-click on a line,
 * or Select, emits chosen with the part and the line's row. m_parts, m_currentPart and m_dgCount
 * must stay in step with the two models, because grid rows are mapped back to data through them.
 */
#include "ui/declaration/part_number_page.h"

#include "ui/declaration/search_page_widgets.h"
#include "ui/shell/error_guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

PartNumberPage::PartNumberPage(const data::Connection& customer, const QStringList& dgColumns, PartGoods partGoods,
                               Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_customer(customer), m_partGoods(std::move(partGoods)), m_prompter(prompter)
{
    setObjectName(QStringLiteral("PartNumberPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("PartNumberEdit"));
    auto* label = new QLabel(QStringLiteral("Enter Part Number:"), this);
    label->setBuddy(m_edit);
    m_searchButton = pageButton(QStringLiteral("PartSearchButton"), QStringLiteral("&Search"), this);
    // Search stays disabled until the text has non-blank characters; Return goes through the same
    // check.
    m_searchButton->setEnabled(false);
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_searchButton->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_searchButton->isEnabled())
            Search();
    });
    connect(m_searchButton, &QPushButton::clicked, this, &PartNumberPage::Search);
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    row->addWidget(m_searchButton);
    layout->addLayout(row);

    // The twelve columns match, in order, the fields that Search appends for each part.
    m_partResults = new QStandardItemModel(0, 12, this);
    m_partResults->setHorizontalHeaderLabels(
        {QStringLiteral("Part Number"), QStringLiteral("Manufacturer's Part Number"), QStringLiteral("Material Code"),
         QStringLiteral("Manufacturer's Name"), QStringLiteral("UN Number"), QStringLiteral("PSN"),
         QStringLiteral("Technical Name"), QStringLiteral("Class"), QStringLiteral("Subrisk"),
         QStringLiteral("Packing Group"), QStringLiteral("Flash Point"), QStringLiteral("Net. Exp. Wt.")});
    m_partGrid = ui::resultGrid(QStringLiteral("PartGrid"), m_partResults, this);
    // Moving the current part row reloads the lower grid for that part.
    connect(m_partGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SelectPart(current.row()); });
    layout->addWidget(m_partGrid, 2);

    // The lower grid's columns come from the caller, and each line from m_partGoods is shown in
    // that column order.
    m_dgResults = new QStandardItemModel(0, int(dgColumns.size()), this);
    m_dgResults->setHorizontalHeaderLabels(dgColumns);
    m_dgGrid = ui::resultGrid(QStringLiteral("PartDgGrid"), m_dgResults, this);
    connect(m_dgGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { SelectPartDG(index.row()); });
    layout->addWidget(m_dgGrid, 1);
    m_selectButton = pageButton(QStringLiteral("PartSelectButton"), QStringLiteral("S&elect"), this);
    m_selectButton->setEnabled(false);
    // With no current line, the row is -1, and SelectPartDG ignores it.
    connect(m_selectButton, &QPushButton::clicked, this, [this] { SelectPartDG(m_dgGrid->currentIndex().row()); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_selectButton);
    layout->addLayout(buttons);
}

void PartNumberPage::Search()
{
    WaitCursor wait;
    std::vector<declaration::PartNumberRow> parts;
    // When the search fails, the previous results and grids stay as they were.
    if (!runGuarded(m_prompter, [&] { parts = declaration::SearchPartNumbers(m_customer, m_edit->text()); }))
        return;
    m_parts = std::move(parts);
    m_partResults->setRowCount(0);
    for (const declaration::PartNumberRow& p : m_parts)
        m_partResults->appendRow(itemsOf({p.partNo, p.manuPartNo, p.matlCode, p.manuName, p.unNumber, p.psn,
                                          p.technicalName, p.dgClass, p.subrisk, p.packingGroup, p.flashPoint,
                                          p.netExpWt}));
    // Reset before setCurrentIndex, which emits currentRowChanged and so calls SelectPart(0); when
    // nothing was found, the explicit SelectPart(-1) empties the lower grid and disables Select.
    m_currentPart = -1;
    if (!m_parts.empty())
        m_partGrid->setCurrentIndex(m_partResults->index(0, 0));
    else
        SelectPart(-1);
}

void PartNumberPage::SelectPart(int row)
{
    m_currentPart = row;
    std::vector<QStringList> goods;
    // Goods are loaded only for a valid row whose part PartNamesDG accepts; for row -1, goods
    // stays empty, m_dgCount becomes 0 and Select is disabled.
    if (row >= 0 && row < int(m_parts.size()) && declaration::PartNamesDG(m_parts[std::size_t(row)]))
        runGuarded(m_prompter, [&] { goods = m_partGoods(m_parts[std::size_t(row)]); });
    // SelectPartDG checks a line row against this count, so a row from an emptied grid is not
    // accepted.
    m_dgCount = int(goods.size());
    m_dgResults->setRowCount(0);
    for (const QStringList& texts : goods)
        m_dgResults->appendRow(itemsOf(texts));
    if (m_dgCount > 0)
        m_dgGrid->setCurrentIndex(m_dgResults->index(0, 0));
    m_selectButton->setEnabled(m_dgCount > 0);
}

void PartNumberPage::SelectPartDG(int row)
{
    // Rejects a line row of -1 or one past the loaded lines, and a part index that no longer fits
    // m_parts.
    if (row < 0 || row >= m_dgCount || m_currentPart < 0 || m_currentPart >= int(m_parts.size()))
        return;
    emit chosen(m_parts[std::size_t(m_currentPart)], row);
}

void PartNumberPage::entered()
{
    // Runs when the page is shown, so typing can start without a click.
    m_edit->setFocus();
}

} // namespace vantrel::ui
