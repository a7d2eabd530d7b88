// The "&DG Details" page of the air window: the lines grid and, for its
// current line, the transport tabs, the packing instruction and the texts
// beside it, and the hazard labels. The packing controls themselves are in
// ship_dec_iata_packing.cpp.

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/clerk_entries.h"
#include "ui/air/air_lines_model.h"
#include "core/air/iata_dm.h"
#include "core/air/packing_controls.h"
#include "core/air/psn_choice.h"
#include "core/air/quantity_rounding.h"
#include "ui/air/ship_dec_iata.h"
#include "core/air/units.h"
#include "core/data/record_set.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantrel::ui {

using air::TransportType;

namespace {

QListWidget* packagingList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(70);
    // Long package descriptions wrap instead of scrolling sideways.
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    return list;
}

} // namespace

QWidget* TShipDecIATA::buildLinesPage()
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
    auto* gridPane = new QWidget(splitter);
    auto* gridLayout = new QVBoxLayout(gridPane);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(2);
    m_linesGrid = buildGrid(m_linesModel, QStringLiteral("LinesGrid"), QAbstractItemView::ExtendedSelection,
                            QAbstractItemView::NoEditTriggers, gridPane);
    // The header and at least three lines stay in view whatever the split.
    m_linesGrid->setMinimumHeight(m_linesGrid->fontMetrics().height() * 7);
    AirLinesModel::layoutLineColumns(m_linesGrid);
    m_tableTextLabel = new QLabel(gridPane);
    m_tableTextLabel->setObjectName(QStringLiteral("TableTextLabel"));
    m_tableTextLabel->setWordWrap(true);
    m_tableTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tableTextLabel->hide();
    gridLayout->addWidget(m_linesGrid, 1);
    gridLayout->addWidget(m_tableTextLabel);
    connect(m_linesGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (CurrentPage() == air::AirPage::DgDetails)
            refreshPackingControls();
    });

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* packing = new QWidget(lower);
    auto* packingLayout = new QVBoxLayout(packing);
    packingLayout->setContentsMargins(0, 0, 0, 0);
    packingLayout->addWidget(buildPackingPanel(), 1);
    lowerLayout->addWidget(packing, 3);

    auto* texts = new QWidget(lower);
    auto* textsLayout = new QVBoxLayout(texts);
    textsLayout->setContentsMargins(0, 0, 0, 0);
    auto* piBox = new QGroupBox(texts);
    auto* piLayout = new QVBoxLayout(piBox);
    m_piCaption = new QLabel(QStringLiteral("Packing Instruction "), piBox);
    m_piCaption->setObjectName(QStringLiteral("PackingInstructionCaption"));
    QFont bold = m_piCaption->font();
    bold.setBold(true);
    m_piCaption->setFont(bold);
    // A 49 CFR section says what it is at some length: it wraps rather than widen the window.
    m_piCaption->setWordWrap(true);
    m_piText = new QTextEdit(piBox);
    m_piText->setObjectName(QStringLiteral("PackingInstructionText"));
    m_piText->setReadOnly(true);
    piLayout->addWidget(m_piCaption);
    // What the clerk types from the manual: the air packing instruction the
    // line is printed with, where the reference data has none.
    auto* clerkRow = new QHBoxLayout;
    auto* clerkLabel = new QLabel(QStringLiteral("Air Packing &Inst.:"), piBox);
    m_clerkPI = new QLineEdit(piBox);
    m_clerkPI->setObjectName(QStringLiteral("ClerkPackingInstructionEdit"));
    m_clerkPI->setMaxLength(air::kPackingInstructionWidth);
    m_clerkPI->setToolTip(QStringLiteral("The air packing instruction from the ICAO Technical Instructions or the "
                                         "IATA DGR; printed in the Packing Inst. column."));
    m_clerkPI->setStatusTip(m_clerkPI->toolTip());
    clerkLabel->setBuddy(m_clerkPI);
    clerkRow->addWidget(clerkLabel);
    clerkRow->addWidget(m_clerkPI, 1);
    piLayout->addLayout(clerkRow);
    piLayout->addWidget(m_piText, 1);
    textsLayout->addWidget(piBox, 3);
    auto* notes = new QTabWidget(texts);
    notes->setObjectName(QStringLiteral("NotesTabs"));
    m_specialProvisions = new QPlainTextEdit(notes);
    m_specialProvisions->setObjectName(QStringLiteral("SpecialProvisionsText"));
    m_specialProvisions->setReadOnly(true);
    m_packingRequirements = new QPlainTextEdit(notes);
    m_packingRequirements->setObjectName(QStringLiteral("PackingRequirementsText"));
    m_packingRequirements->setReadOnly(true);
    notes->addTab(m_specialProvisions, QStringLiteral("Special Provisions"));
    notes->addTab(m_packingRequirements, QStringLiteral("Particular Packing Requirements"));
    textsLayout->addWidget(notes, 2);
    m_labelTabs = new QTabWidget(packing);
    m_labelTabs->setObjectName(QStringLiteral("HazardLabelTabs"));
    m_labelTabs->setMinimumHeight(170);
    packingLayout->addWidget(m_labelTabs);
    lowerLayout->addWidget(texts, 2);

    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({230, 470});
    layout->addWidget(splitter);

    // The lines' own pop-up items follow the base items.
    QMenu* popup = BasePopup();
    popup->addSeparator();
    m_technicalNameAction = popup->addAction(QStringLiteral("Edit Technical Name"));
    m_technicalNameAction->setObjectName(QStringLiteral("NOS_Action"));
    connect(m_technicalNameAction, &QAction::triggered, this, &TShipDecIATA::EditTechnicalName);
    m_clerkLimitedQuantityAction = popup->addAction(QStringLiteral("Limited Quantity from the Manual..."));
    m_clerkLimitedQuantityAction->setObjectName(QStringLiteral("ClerkLimitedQuantityAction"));
    m_clerkLimitedQuantityAction->setStatusTip(
        QStringLiteral("Enter the limited-quantity (Y) packing instruction and limit the manual gives for this line."));
    connect(m_clerkLimitedQuantityAction, &QAction::triggered, this, &TShipDecIATA::EnterClerkLimitedQuantity);
    m_userDetailAction = popup->addAction(QStringLiteral("Additional PSN Details"));
    m_userDetailAction->setObjectName(QStringLiteral("UserDetailAction"));
    connect(m_userDetailAction, &QAction::triggered, this, &TShipDecIATA::EditUserDetail);
    m_editQuantityAction = popup->addAction(QStringLiteral("Edit Quantity and Type"));
    m_editQuantityAction->setObjectName(QStringLiteral("EditQuantityAction"));
    m_editQuantityAction->setEnabled(false);
    m_viewAllLabelsAction = popup->addAction(QStringLiteral("View All Labels for Shipment"));
    m_viewAllLabelsAction->setObjectName(QStringLiteral("ViewAllLabelsAction"));
    connect(m_viewAllLabelsAction, &QAction::triggered, this, &TShipDecIATA::ViewAllLabels);
    m_linePopupItems = {m_technicalNameAction, m_clerkLimitedQuantityAction, m_userDetailAction, m_editQuantityAction,
                        m_viewAllLabelsAction};
    buildGroupMenus(layout, popup);
    return page;
}

QWidget* TShipDecIATA::buildPackingPanel()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PackingPanel"));
    auto* layout = new QVBoxLayout(panel);
    auto* tabRow = new QHBoxLayout;
    m_transportTabs = new QTabBar(panel);
    m_transportTabs->setObjectName(QStringLiteral("TransportTabs"));
    for (const TransportType type :
         {TransportType::LimitedQuantity, TransportType::PassengerAndCargo, TransportType::CargoOnly}) {
        const int index = m_transportTabs->addTab(air::TransportTabCaption(type));
        m_transportTabs->setTabData(index, int(type));
    }
    connect(m_transportTabs, &QTabBar::currentChanged, this, &TShipDecIATA::transportTabChanged);
    tabRow->addWidget(m_transportTabs);
    tabRow->addStretch();
    m_roundingButton = new QToolButton(panel);
    m_roundingButton->setObjectName(QStringLiteral("RoundingButton"));
    m_roundingButton->setText(QStringLiteral("Rounding"));
    m_roundingButton->setPopupMode(QToolButton::InstantPopup);
    auto* roundingMenu = new QMenu(m_roundingButton);
    roundingMenu->setObjectName(QStringLiteral("RoundingMenu"));
    auto* roundingGroup = new QActionGroup(roundingMenu);
    for (int decimals = air::MinRoundingNumber; decimals <= air::MaxRoundingNumber; ++decimals) {
        QAction* item = roundingMenu->addAction(decimals == 1 ? QStringLiteral("to 1 decimal place")
                                                              : QStringLiteral("to %1 decimal places").arg(decimals));
        item->setObjectName(QStringLiteral("Rounding%1Action").arg(decimals));
        item->setCheckable(true);
        item->setChecked(decimals == m_rounding);
        item->setData(decimals);
        roundingGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, decimals] { SetRounding(decimals); });
    }
    m_roundingButton->setMenu(roundingMenu);
    tabRow->addWidget(m_roundingButton);
    layout->addLayout(tabRow);

    auto* lists = new QGridLayout;
    const auto listColumn = [&](int column, const QString& caption, QListWidget* list) {
        auto* label = new QLabel(caption, panel);
        label->setBuddy(list);
        lists->addWidget(label, 0, column);
        lists->addWidget(list, 1, column);
    };
    m_innerList = packagingList(QStringLiteral("InnerList"), panel);
    m_outerList = packagingList(QStringLiteral("OuterList"), panel);
    m_singleList = packagingList(QStringLiteral("SingleList"), panel);
    listColumn(0, QStringLiteral("Inner Packaging"), m_innerList);
    listColumn(1, QStringLiteral("Outer Packaging"), m_outerList);
    listColumn(2, QStringLiteral("Single Packaging"), m_singleList);
    connect(m_innerList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseInnerRow(m_innerList->row(item)); });
    connect(m_outerList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseOuterRow(m_outerList->row(item)); });
    connect(m_singleList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseSingleRow(m_singleList->row(item)); });
    lists->setRowStretch(1, 1);
    layout->addLayout(lists, 1);

    auto* boxes = new QGridLayout;
    const auto numberBox = [&](const QString& name, void (TShipDecIATA::*enter)(const QString&)) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(name);
        edit->setMaximumWidth(110);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, enter] {
            if (!edit->isModified())
                return;
            edit->setModified(false);
            (this->*enter)(edit->text());
        });
        connect(edit, &QLineEdit::textEdited, this, &TShipDecIATA::refreshPackingControls);
        return edit;
    };
    m_innersPerOuter = numberBox(QStringLiteral("InnersPerOuterEdit"), &TShipDecIATA::EnterInnersPerOuter);
    m_innersPerOuterLabel = new QLabel(QStringLiteral("&No. of Inners per Outer:"), panel);
    m_innersPerOuterLabel->setObjectName(QStringLiteral("InnersPerOuterCaption"));
    m_innersPerOuterLabel->setBuddy(m_innersPerOuter);
    m_quantity = numberBox(QStringLiteral("QuantityEdit"), &TShipDecIATA::EnterQuantity);
    m_quantityLabel = new QLabel(QStringLiteral("Quantity per Receptacle:"), panel);
    m_quantityLabel->setObjectName(QStringLiteral("QuantityCaption"));
    m_quantityLabel->setBuddy(m_quantity);
    m_unitLabel = new QLabel(panel);
    m_unitLabel->setObjectName(QStringLiteral("UnitLabel"));
    m_unitLabel->setMinimumWidth(40);
    m_unitCombo = new QComboBox(panel);
    m_unitCombo->setObjectName(QStringLiteral("UnitCombo"));
    m_unitCombo->hide();
    m_packages = numberBox(QStringLiteral("PackagesEdit"), &TShipDecIATA::EnterPackages);
    m_packagesLabel = new QLabel(QStringLiteral("No. of Packages"), panel);
    m_packagesLabel->setObjectName(QStringLiteral("PackagesCaption"));
    m_packagesLabel->setBuddy(m_packages);
    boxes->addWidget(m_innersPerOuterLabel, 0, 0);
    boxes->addWidget(m_innersPerOuter, 0, 1);
    boxes->addWidget(m_quantityLabel, 0, 2);
    boxes->addWidget(m_quantity, 0, 3);
    auto* unitCell = new QHBoxLayout;
    unitCell->addWidget(m_unitLabel);
    unitCell->addWidget(m_unitCombo);
    boxes->addLayout(unitCell, 0, 4);
    boxes->addWidget(m_packagesLabel, 0, 5);
    boxes->addWidget(m_packages, 0, 6);
    m_freeForm = new QLineEdit(panel);
    m_freeForm->setObjectName(QStringLiteral("FreeFormEdit"));
    m_freeForm->setMaxLength(200);
    connect(m_freeForm, &QLineEdit::textEdited, this, &TShipDecIATA::EnterFreeFormText);
    m_freeFormLabel = new QLabel(QStringLiteral("Quantity and Type of Packing:"), panel);
    m_freeFormLabel->setObjectName(QStringLiteral("FreeFormCaption"));
    m_freeFormLabel->setBuddy(m_freeForm);
    boxes->addWidget(m_freeFormLabel, 1, 0);
    boxes->addWidget(m_freeForm, 1, 1, 1, 5);
    m_closeButton = new QPushButton(QStringLiteral("Close"), panel);
    m_closeButton->setObjectName(QStringLiteral("ApplyButton"));
    m_closeButton->setMinimumWidth(100);
    connect(m_closeButton, &QPushButton::clicked, this, &TShipDecIATA::CloseClick);
    boxes->addWidget(m_closeButton, 1, 6);
    boxes->setColumnStretch(5, 1);
    layout->addLayout(boxes);
    return panel;
}

// --- The current line --------------------------------------------------------------------------

void TShipDecIATA::refreshTableText()
{
    if (!m_tableTextLabel)
        return;
    const data::RecordSet& lines = m_declaration->lines();
    QString beside;
    if (lines.isActive() && lines.currentIndex() >= 0) {
        const air::AirLineView line(lines);
        const int dgID = line.dgRegID();
        if (dgID != m_tableTextDG) {
            m_tableText.clear();
            m_tableTextDG = dgID;
            if (dgID > 0)
                guarded([&] { m_tableText = air::tableTextOf(m_reference, dgID); });
        }
        beside = declaration::tableTextBeside(m_tableText, line.psn());
    }
    m_tableTextLabel->setText(beside.isEmpty() ? QString() : QStringLiteral("Table text: ") + beside);
    m_tableTextLabel->setToolTip(beside);
    m_tableTextLabel->setVisible(!beside.isEmpty());
}

void TShipDecIATA::SelectTransportTab(TransportType type)
{
    const int index = int(type) - 1;
    if (m_transportTabs->isTabVisible(index))
        m_transportTabs->setCurrentIndex(index);
}

void TShipDecIATA::transportTabChanged(int index)
{
    if (m_refreshingPanel || index < 0)
        return;
    m_shownType = air::TransportTypeFromId(m_transportTabs->tabData(index).toInt());
    refreshPackingPanel();
}

QString TShipDecIATA::tabPackingInstruction() const
{
    if (!m_shownType)
        return {};
    return air::AirLineView(m_declaration->lines()).trimmed(air::PackingInstructionColumn(*m_shownType));
}

std::optional<double> TShipDecIATA::tabMaximum() const
{
    if (!m_shownType)
        return std::nullopt;
    return air::AirLineView(m_declaration->lines()).number(air::MaxQtyColumn(*m_shownType));
}

QString TShipDecIATA::tabUnit() const
{
    if (m_unitCombo->isVisibleTo(m_unitCombo->parentWidget()) && !m_unitCombo->currentText().isEmpty())
        return m_unitCombo->currentText();
    return air::AirLineView(m_declaration->lines()).unitOfMeasure();
}

void TShipDecIATA::refreshPackingPanel()
{
    if (!m_transportTabs)
        return;
    QScopedValueRollback guard(m_refreshingPanel, true);
    const data::RecordSet& lines = m_declaration->lines();
    const bool hasLine = lines.isActive() && lines.currentIndex() >= 0;
    if (!hasLine) {
        for (int i = 0; i < m_transportTabs->count(); ++i)
            m_transportTabs->setTabVisible(i, false);
        m_shownType.reset();
        m_shownSortOrder = -1;
        m_packagings = {};
        m_packagingsDG = 0;
        for (QListWidget* list : {m_innerList, m_outerList, m_singleList})
            list->clear();
        for (QLineEdit* edit : {m_innersPerOuter, m_quantity, m_packages, m_freeForm})
            edit->clear();
        m_piCaption->setText(QStringLiteral("Packing Instruction "));
        m_piText->clear();
        m_clerkPI->clear();
        m_specialProvisions->clear();
        m_packingRequirements->clear();
        m_mode = air::PackagingMode::None;
        refreshPackingControls();
        refreshHazardLabels();
        return;
    }

    const air::AirLineView line(lines);
    air::LineAllowances allowances;
    allowances.ltdQtyPI = line.ltdQtyPI();
    allowances.ltdQtyMaxQty = line.number(air::AirLineColumn::LtdQtyMaxQty);
    allowances.paxPI = line.paxPI();
    allowances.paxMaxQty = line.number(air::AirLineColumn::PAX_MaxQty);
    allowances.caoPI = line.caoPI();
    allowances.caoMaxQty = line.number(air::AirLineColumn::CAO_MaxQty);
    const air::VisibleTabs tabs = air::VisibleTransportTabs(allowances);
    const int sortOrder = line.sortOrder();
    if (sortOrder != m_shownSortOrder || !m_shownType || !tabs.isVisible(*m_shownType)) {
        const std::optional<int> lineType = line.transportType();
        m_shownType = air::SelectedTransportTab(lineType ? air::TransportTypeFromId(*lineType) : std::nullopt, tabs);
        if (sortOrder != m_shownSortOrder)
            m_justChoseInner = false;
    }
    m_shownSortOrder = sortOrder;
    for (int i = 0; i < m_transportTabs->count(); ++i)
        m_transportTabs->setTabVisible(i, tabs.isVisible(TransportType(i + 1)));
    if (m_shownType)
        m_transportTabs->setCurrentIndex(int(*m_shownType) - 1);

    // The packaging lists of the line's dangerous good under the tab's type.
    const int dgID = line.dgRegID();
    const bool inGroup = line.allPackedInOne() != air::NoGroup;
    m_packagings = {};
    if (m_shownType && dgID > 0) {
        m_packagings = air::ReadPackagingLists(m_reference, dgID, int(*m_shownType), line.packingGroup(), inGroup);
        for (const Message& error : m_packagings.errors)
            showMessage(error);
    }
    m_packagingsDG = dgID;
    const auto fill = [](QListWidget* list, const std::vector<air::PackagingRow>& rows, const QString& chosen) {
        list->clear();
        for (const air::PackagingRow& row : rows) {
            auto* item = new QListWidgetItem(row.text, list);
            item->setData(Qt::UserRole, row.identifier);
            item->setToolTip(row.text);
            if (!chosen.isEmpty() && row.identifier == chosen)
                list->setCurrentItem(item);
        }
    };
    fill(m_innerList, m_packagings.inners, line.innerIdentifier());
    fill(m_outerList, m_packagings.outers, line.outerIdentifier());
    fill(m_singleList, m_packagings.singles, line.singleIdentifier());

    // The boxes show the line's numbers and unit.
    const std::optional<int> inners = line.noOfInnersPerOuter();
    const std::optional<double> quantity = line.qtyPerInner();
    const std::optional<int> packages = line.noOfOuters();
    m_innersPerOuter->setText(inners ? QString::number(*inners) : QString());
    m_quantity->setText(quantity ? air::DisplayQtyPerInner(*quantity, m_rounding) : QString());
    m_packages->setText(packages ? QString::number(*packages) : QString());
    m_freeForm->setText(line.qtyAndPackingType());
    const QString unit = line.unitOfMeasure();
    const QStringList applicable = m_iataDM.applicableUnitList(unit);
    if (m_shownType && m_packagings.allEmpty() && !air::IsUnitPlaceholder(unit, applicable)) {
        // In free form the clerk says the unit of the total typed.
        const QStringList units = air::FreeFormUnits(tabPacking().unit);
        const QString kept = m_unitCombo->currentText();
        m_unitCombo->clear();
        m_unitCombo->addItems(units);
        m_unitCombo->setCurrentText(sortOrder == m_freeFormUnitLine && units.contains(kept) ? kept : units.value(0));
        m_freeFormUnitLine = sortOrder;
        m_unitCombo->show();
        m_unitLabel->hide();
    } else if (air::IsUnitPlaceholder(unit, applicable)) {
        const QString kept = m_unitCombo->currentText();
        m_unitCombo->clear();
        m_unitCombo->addItems(applicable);
        m_unitCombo->setCurrentText(applicable.contains(kept) ? kept : air::PreselectedUnit(applicable));
        m_unitCombo->show();
        m_unitLabel->hide();
    } else {
        m_unitCombo->hide();
        m_unitLabel->setText(unit);
        m_unitLabel->show();
    }

    refreshPackingTexts();
    refreshPackingControls();
    refreshHazardLabels();
}

void TShipDecIATA::refreshPackingTexts()
{
    const data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return;
    const air::AirLineView line(lines);
    const int dgID = line.dgRegID();
    const QString packingGroup = line.packingGroup();
    const QString unit = line.unitOfMeasure();
    guarded([&] {
        const QString tabPI = tabPackingInstruction();
        const air::TabPacking tab = tabPacking();
        const QString shownTabPI = tab.instruction.isEmpty() ? tabPI : tab.instruction;
        m_piCaption->setText(air::PackingInstructionCaption(shownTabPI, tabMaximum(), tab.unit.isEmpty() ? unit : tab.unit,
                                                            tab.source));
        // The line's own instruction once packed; before, the data's when it is an air one.
        const QString stored = line.packingInstruction();
        const QString shownPI = !stored.isEmpty() ? stored : air::PrintedPackingInstruction(tab, QString());
        // What the clerk typed stays while the same line is shown; otherwise
        // the box follows the line and its tab.
        if (m_clerkPI->text() != shownPI
            && (m_clerkPISortOrder != line.sortOrder() || !stored.isEmpty() || !m_clerkPI->isModified()))
            m_clerkPI->setText(shownPI);
        m_clerkPISortOrder = line.sortOrder();
        m_clerkPI->setReadOnly(!line.qtyAndPackingType().trimmed().isEmpty() || !lineEditable());
        const QString instructions = m_piPanel->text(shownTabPI);
        if (m_piText->toPlainText() != instructions)
            m_piText->setText(instructions);
        if (dgID != m_provisionsDG || packingGroup != m_provisionsGroup) {
            m_provisions = air::ReadSpecialProvisions(m_reference, dgID, packingGroup);
            m_provisionsDG = dgID;
            m_provisionsGroup = packingGroup;
            m_specialProvisions->setPlainText(m_provisions.text);
        }
        m_packingRequirements->setPlainText(air::ParticularPackingRequirements(
            m_reference, line.unNumber(), tabPI, line.innerIdentifier(), line.outerIdentifier(), line.singleIdentifier()));
    });
}

} // namespace vantrel::ui
