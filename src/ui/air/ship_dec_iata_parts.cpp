// The "Part Numbers" page of the air window: the shipper's own parts, the
// dangerous goods a part names, and a new line made from one of them.

#include "ui/air/ship_dec_iata.h"
#include "ui/declaration/search_page_widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

// --- "Part Numbers" ---------------------------------------------------------------------------------

QWidget* TShipDecIATA::buildPartNumberPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PartNumberPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    m_partEdit = new QLineEdit(page);
    m_partEdit->setObjectName(QStringLiteral("PartNumberEdit"));
    auto* label = new QLabel(QStringLiteral("Enter Part Number:"), page);
    label->setBuddy(m_partEdit);
    // Search stays disabled until the part number has non-blank text.
    m_partSearchButton = pageButton(QStringLiteral("PartSearchButton"), QStringLiteral("&Search"), page);
    m_partSearchButton->setEnabled(false);
    connect(m_partEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_partSearchButton->setEnabled(!text.trimmed().isEmpty()); });
    // Return follows the button's state, so a blank entry never starts a search.
    connect(m_partEdit, &QLineEdit::returnPressed, this, [this] {
        if (m_partSearchButton->isEnabled())
            SearchParts();
    });
    connect(m_partSearchButton, &QPushButton::clicked, this, &TShipDecIATA::SearchParts);
    row->addWidget(label);
    row->addWidget(m_partEdit, 1);
    row->addWidget(m_partSearchButton);
    layout->addLayout(row);

    // Twelve columns, in the same order as the twelve fields SearchParts appends for each part.
    m_partResults = new QStandardItemModel(0, 12, page);
    m_partResults->setHorizontalHeaderLabels(
        {QStringLiteral("Part Number"), QStringLiteral("Manufacturer's Part Number"), QStringLiteral("Material Code"),
         QStringLiteral("Manufacturer's Name"), QStringLiteral("UN Number"), QStringLiteral("PSN"),
         QStringLiteral("Technical Name"), QStringLiteral("Class"), QStringLiteral("Subrisk"),
         QStringLiteral("Packing Group"), QStringLiteral("Flash Point"), QStringLiteral("Net. Exp. Wt.")});
    m_partGrid = resultGrid(QStringLiteral("PartGrid"), m_partResults, page);
    // Moving the current row reloads the dangerous goods of that part into the lower grid.
    connect(m_partGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SelectPart(current.row()); });
    layout->addWidget(m_partGrid, 2);

    m_partDgResults = new QStandardItemModel(0, 6, page);
    m_partDgResults->setHorizontalHeaderLabels({QStringLiteral("PSN"), QStringLiteral("Class"),
                                                QStringLiteral("UN Number"), QStringLiteral("Packing Group"),
                                                QStringLiteral("Subrisks"), QStringLiteral("Details")});
    m_partDgGrid = resultGrid(QStringLiteral("PartDgGrid"), m_partDgResults, page);
    // Double-clicking a goods row adds a line at once, without the Select button.
    connect(m_partDgGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { SelectPartDG(index.row()); });
    layout->addWidget(m_partDgGrid, 1);
    m_partSelectButton = pageButton(QStringLiteral("PartSelectButton"), QStringLiteral("S&elect"), page);
    m_partSelectButton->setEnabled(false);
    // With no current index the row is -1, and SelectPartDG ignores it.
    connect(m_partSelectButton, &QPushButton::clicked, this,
            [this] { SelectPartDG(m_partDgGrid->currentIndex().row()); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_partSelectButton);
    layout->addLayout(buttons);
    return page;
}

void TShipDecIATA::SearchParts()
{
    WaitCursor wait;
    std::vector<air::PartNumberRow> parts;
    // When the search fails, the previous results and grids stay as they were.
    if (!guarded([&] { parts = air::SearchPartNumbers(customer(), m_partEdit->text()); }))
        return;
    m_partRows = std::move(parts);
    m_partResults->setRowCount(0);
    for (const air::PartNumberRow& p : m_partRows)
        m_partResults->appendRow(itemsOf({p.partNo, p.manuPartNo, p.matlCode, p.manuName, p.unNumber, p.psn,
                                          p.technicalName, p.dgClass, p.subrisk, p.packingGroup, p.flashPoint,
                                          p.netExpWt}));
    // The current part is reset before the new rows are selected. Setting the first row as current
    // fires currentRowChanged, which calls SelectPart(0). An empty result gets no row change, so
    // SelectPart(-1) clears the goods grid directly.
    m_currentPart = -1;
    if (!m_partRows.empty())
        m_partGrid->setCurrentIndex(m_partResults->index(0, 0));
    else
        SelectPart(-1);
}

void TShipDecIATA::SelectPart(int row)
{
    // The row is stored even when out of range. SelectPartDG checks it again before use.
    m_currentPart = row;
    m_partDgRows.clear();
    // Dangerous goods are looked up only for a row in range whose part names them. Any other part
    // shows an empty goods grid.
    if (row >= 0 && row < int(m_partRows.size()) && air::PartNamesDG(m_partRows[std::size_t(row)]))
        guarded([&] { m_partDgRows = air::DGsOfPart(m_reference, m_partRows[std::size_t(row)]); });
    showDgRows(m_partDgResults, m_partDgRows);
    if (!m_partDgRows.empty())
        m_partDgGrid->setCurrentIndex(m_partDgResults->index(0, 0));
    // Select is usable only while the goods grid has rows.
    m_partSelectButton->setEnabled(!m_partDgRows.empty());
}

void TShipDecIATA::SelectPartDG(int row)
{
    // Both the goods row and the current part must be in range, because either list may have been
    // replaced since the grid was shown.
    if (row < 0 || row >= int(m_partDgRows.size()) || m_currentPart < 0 || m_currentPart >= int(m_partRows.size()))
        return;
    // The part's technical name is passed as the proposed name for the new line.
    addLineFrom(m_partDgRows[std::size_t(row)], m_partRows[std::size_t(m_currentPart)].technicalName);
}


} // namespace vantrel::ui
