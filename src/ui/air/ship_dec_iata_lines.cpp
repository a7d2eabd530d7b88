// The "&DG Details" page of the air window: the lines panel with its grid,
// the packing panel of the current line under it, the group menus above it,
// and the lines' own pop-up items.

#include "core/air/air_declaration.h"
#include "core/air/iata_dm.h"
#include "ui/air/air_groups_panel.h"
#include "ui/air/air_lines_model.h"
#include "ui/air/air_lines_panel.h"
#include "ui/air/air_packing_panel.h"
#include "ui/air/ship_dec_iata.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

QWidget* AirDeclarationWindow::buildLinesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("LinesPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("LinesSplitter"));

    m_linesModel = new AirLinesModel(
        m_declaration->lines(), [this](int type) { return m_iataDM.transportTypeDescription(type); }, this);
    m_linesModel->useLineColumns();
    // The grid, and under it the table text of a line that prints a name chosen from it.
    m_linesPanel = new AirLinesPanel(
        *m_declaration, m_reference, prompter(),
        [this](QWidget* panel) {
            return buildGrid(m_linesModel, QStringLiteral("LinesGrid"), QAbstractItemView::ExtendedSelection,
                             QAbstractItemView::NoEditTriggers, panel);
        },
        splitter);
    m_linesGrid = &m_linesPanel->grid();
    AirLinesModel::layoutLineColumns(m_linesGrid);
    connect(m_linesGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (CurrentPage() == air::AirPage::DgDetails)
            m_packingPanel->refreshControls();
    });

    m_packingPanel = new AirPackingPanel({*m_declaration, m_reference, m_iataDM, prompter(), *m_linesGrid,
                                          m_declaration->settings().rounding,
                                          [this] { return CurrentPage() == air::AirPage::DgDetails; }},
                                         splitter);
    // The packing typed on the page is closed by a save, or when another
    // line is selected, as its "Close" does.
    addPendingEdits({[this] { return m_packingPanel->hasUnclosedEntries(); },
                     [this](CommitOccasion occasion) { return m_packingPanel->commitEntries(occasion); },
                     [this] { m_packingPanel->discardEntries(); }, true});

    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({230, 470});
    layout->addWidget(splitter);

    // The lines' own pop-up items follow the base items.
    QMenu* popup = BasePopup();
    popup->addSeparator();
    m_technicalNameAction = popup->addAction(QStringLiteral("Edit Technical Name"));
    m_technicalNameAction->setObjectName(QStringLiteral("NOS_Action"));
    connect(m_technicalNameAction, &QAction::triggered, this, &AirDeclarationWindow::EditTechnicalName);
    m_clerkLimitedQuantityAction = popup->addAction(QStringLiteral("Limited Quantity from the Manual..."));
    m_clerkLimitedQuantityAction->setObjectName(QStringLiteral("ClerkLimitedQuantityAction"));
    m_clerkLimitedQuantityAction->setStatusTip(
        QStringLiteral("Enter the limited-quantity (Y) packing instruction and limit the manual gives for this line."));
    connect(m_clerkLimitedQuantityAction, &QAction::triggered, this, &AirDeclarationWindow::EnterClerkLimitedQuantity);
    m_userDetailAction = popup->addAction(QStringLiteral("Additional PSN Details"));
    m_userDetailAction->setObjectName(QStringLiteral("UserDetailAction"));
    connect(m_userDetailAction, &QAction::triggered, this, &AirDeclarationWindow::EditUserDetail);
    m_editQuantityAction = popup->addAction(QStringLiteral("Edit Quantity and Type"));
    m_editQuantityAction->setObjectName(QStringLiteral("EditQuantityAction"));
    m_editQuantityAction->setEnabled(false);
    m_viewAllLabelsAction = popup->addAction(QStringLiteral("View All Labels for Shipment"));
    m_viewAllLabelsAction->setObjectName(QStringLiteral("ViewAllLabelsAction"));
    connect(m_viewAllLabelsAction, &QAction::triggered, this, &AirDeclarationWindow::ViewAllLabels);
    m_linePopupItems = {m_technicalNameAction, m_clerkLimitedQuantityAction, m_userDetailAction, m_editQuantityAction,
                        m_viewAllLabelsAction};

    // The two group menus above the grid; their sub-menus join the pop-up.
    m_groupsPanel = new AirGroupsPanel({*this, *m_declaration, m_iataDM, prompter(), settings(), *m_linesGrid,
                                        *m_linesModel, *popup, [this] { return CurrentPage(); }},
                                       page);
    layout->insertWidget(0, m_groupsPanel);
    m_linePopupItems.append(m_groupsPanel->popupItems());
    connect(m_groupsPanel, &AirGroupsPanel::groupsChanged, this, [this] {
        updatePages();
        // A line of a closed group is locked; one of the open group is not.
        if (CurrentPage() == air::AirPage::DgDetails)
            m_packingPanel->refreshControls();
    });
    connect(m_groupsPanel, &AirGroupsPanel::commandRun, this, [this] {
        if (CurrentPage() == air::AirPage::DgDetails)
            m_packingPanel->refresh();
    });
    return page;
}

} // namespace vantrel::ui
