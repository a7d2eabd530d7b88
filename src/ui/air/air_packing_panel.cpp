// The packing panel of the air window: building it, and showing the current
// line under its transport tab (lists, numbers, unit, texts and labels). The
// choices and entries the clerk makes in it are in air_packing_panel_entry.cpp.

#include "ui/air/air_packing_panel.h"

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/iata_dm.h"
#include "core/air/quantity_rounding.h"
#include "core/air/units.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "ui/air/hazard_label_view.h"
#include "ui/declaration/declaration_window.h"
#include "ui/shell/error_guard.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vantrel::ui {

using air::PackagingMode;
using air::TransportType;

namespace {

// One of the three packaging lists: a line takes one identifier from each, so only one row can be
// chosen, and the list keeps at least 70 pixels of height.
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

// The left three fifths hold the packing box above the hazard label tabs, the right two fifths the
// instruction and notes texts. m_piPanel and m_rounding read m_context after it is moved in, which
// needs m_context declared before them.
AirPackingPanel::AirPackingPanel(Context context, QWidget* parent)
    : QWidget(parent),
      m_context(std::move(context)),
      m_piPanel(std::make_unique<air::PackingInstructionPanel>(m_context.reference)),
      m_rounding(m_context.rounding)
{
    setObjectName(QStringLiteral("LinePackingPanel"));
    auto* lowerLayout = new QHBoxLayout(this);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* packing = new QWidget(this);
    auto* packingLayout = new QVBoxLayout(packing);
    packingLayout->setContentsMargins(0, 0, 0, 0);
    packingLayout->addWidget(buildPackingBox(), 1);
    lowerLayout->addWidget(packing, 3);
    QWidget* texts = buildTexts();
    m_labelTabs = new QTabWidget(packing);
    m_labelTabs->setObjectName(QStringLiteral("HazardLabelTabs"));
    m_labelTabs->setMinimumHeight(170);
    packingLayout->addWidget(m_labelTabs);
    lowerLayout->addWidget(texts, 2);
}

AirPackingPanel::~AirPackingPanel() = default;

// Errors thrown by the action go to the context's prompter through runGuarded; the reads of texts
// and labels below run this way.
bool AirPackingPanel::guarded(const std::function<void()>& action)
{
    return runGuarded(m_context.prompter, action);
}

void AirPackingPanel::showMessage(const Message& message)
{
    m_context.prompter.prompt(message);
}

// --- Building --------------------------------------------------------------------------------------

QWidget* AirPackingPanel::buildTexts()
{
    auto* texts = new QWidget(this);
    auto* textsLayout = new QVBoxLayout(texts);
    textsLayout->setContentsMargins(0, 0, 0, 0);
    auto* piBox = new QGroupBox(texts);
    piBox->setObjectName(QStringLiteral("PackingInstructionBox"));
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
    auto* clerkLabel = new QLabel(QStringLiteral("Air &Packing Inst.:"), piBox);
    clerkLabel->setObjectName(QStringLiteral("ClerkPackingInstructionCaption"));
    m_clerkPI = new QLineEdit(piBox);
    m_clerkPI->setObjectName(QStringLiteral("ClerkPackingInstructionEdit"));
    m_clerkPI->setMaxLength(air::kPackingInstructionWidth);
    m_clerkPI->setToolTip(QStringLiteral("The air packing instruction from the ICAO Technical Instructions or the "
                                         "IATA DGR; printed in the Packing Inst. column."));
    m_clerkPI->setStatusTip(m_clerkPI->toolTip());
    clerkLabel->setBuddy(m_clerkPI);
    // Only the clerk's typing marks the shown line as unclosed, by its sort order; setText from
    // refreshTexts does not emit textEdited, and with no current line nothing is marked.
    connect(m_clerkPI, &QLineEdit::textEdited, this, [this] {
        const data::RecordSet& lines = m_context.declaration.lines();
        if (lines.isActive() && lines.currentIndex() >= 0)
            m_unclosedLine = air::AirLineView(lines).sortOrder();
    });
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
    return texts;
}

QWidget* AirPackingPanel::buildPackingBox()
{
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PackingPanel"));
    auto* layout = new QVBoxLayout(panel);
    auto* tabRow = new QHBoxLayout;
    m_transportTabs = new QTabBar(panel);
    m_transportTabs->setObjectName(QStringLiteral("TransportTabs"));
    // Tabs go in this order and each holds its type's ID as data; refresh and SelectTransportTab
    // turn a type into a tab index as its ID minus 1, so these three types must have IDs 1, 2 and
    // 3 in this order.
    for (const TransportType type :
         {TransportType::LimitedQuantity, TransportType::PassengerAndCargo, TransportType::CargoOnly}) {
        const int index = m_transportTabs->addTab(air::TransportTabCaption(type));
        m_transportTabs->setTabData(index, int(type));
    }
    // Changes refresh makes to the tab are ignored there through m_refreshingPanel.
    connect(m_transportTabs, &QTabBar::currentChanged, this, &AirPackingPanel::transportTabChanged);
    tabRow->addWidget(m_transportTabs);
    tabRow->addStretch();
    m_roundingButton = new QToolButton(panel);
    m_roundingButton->setObjectName(QStringLiteral("RoundingButton"));
    m_roundingButton->setText(QStringLiteral("Rounding"));
    m_roundingButton->setPopupMode(QToolButton::InstantPopup);
    auto* roundingMenu = new QMenu(m_roundingButton);
    roundingMenu->setObjectName(QStringLiteral("RoundingMenu"));
    auto* roundingGroup = new QActionGroup(roundingMenu);
    // One checkable item per count of decimals from MinRoundingNumber to MaxRoundingNumber; the
    // action group keeps one checked, first the one equal to m_rounding. For 2 the item reads "to
    // 2 decimal places" and is named "Rounding2Action".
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
    // Each list gets its caption in row 0 and itself in row 1 of its column; the caption is named
    // after the list, e.g. "InnerListCaption", and its buddy lets a mnemonic focus the list.
    const auto listColumn = [&](int column, const QString& caption, QListWidget* list) {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(list->objectName() + QStringLiteral("Caption"));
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
    // Each click passes the row index to its Choose handler; setCurrentItem in refresh does not
    // emit itemClicked, so showing a line runs none of them.
    connect(m_innerList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseInnerRow(m_innerList->row(item)); });
    connect(m_outerList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseOuterRow(m_outerList->row(item)); });
    connect(m_singleList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseSingleRow(m_singleList->row(item)); });
    lists->setRowStretch(1, 1);
    layout->addLayout(lists, 1);

    auto* boxes = new QGridLayout;
    // Each box takes the member function that enters its text, so the three boxes share one way of
    // entering.
    const auto numberBox = [&](const QString& name, void (AirPackingPanel::*enter)(const QString&)) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(name);
        edit->setMaximumWidth(110);
        // Wide enough for seven digits, yet never more than 110 pixels.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
        // editingFinished also comes when focus just leaves; the modified flag filters that, and
        // clearing it before entering keeps Return followed by a focus change from entering the
        // same text twice. setText in refresh clears the flag too.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, enter] {
            if (!edit->isModified())
                return;
            edit->setModified(false);
            (this->*enter)(edit->text());
        });
        // Each keystroke refreshes the controls before the value is entered.
        connect(edit, &QLineEdit::textEdited, this, &AirPackingPanel::refreshControls);
        return edit;
    };
    m_innersPerOuter = numberBox(QStringLiteral("InnersPerOuterEdit"), &AirPackingPanel::EnterInnersPerOuter);
    m_innersPerOuterLabel = new QLabel(QStringLiteral("&No. of Inners per Outer:"), panel);
    m_innersPerOuterLabel->setObjectName(QStringLiteral("InnersPerOuterCaption"));
    m_innersPerOuterLabel->setBuddy(m_innersPerOuter);
    m_quantity = numberBox(QStringLiteral("QuantityEdit"), &AirPackingPanel::EnterQuantity);
    m_quantityLabel = new QLabel(QStringLiteral("Quantity per Receptacle:"), panel);
    m_quantityLabel->setObjectName(QStringLiteral("QuantityCaption"));
    m_quantityLabel->setBuddy(m_quantity);
    m_unitLabel = new QLabel(panel);
    m_unitLabel->setObjectName(QStringLiteral("UnitLabel"));
    m_unitLabel->setMinimumWidth(40);
    m_unitCombo = new QComboBox(panel);
    m_unitCombo->setObjectName(QStringLiteral("UnitCombo"));
    // The combo starts hidden; refresh shows either it or the unit label, never both.
    m_unitCombo->hide();
    m_packages = numberBox(QStringLiteral("PackagesEdit"), &AirPackingPanel::EnterPackages);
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
    // Unlike the number boxes, the free-form text is entered at every keystroke.
    connect(m_freeForm, &QLineEdit::textEdited, this, &AirPackingPanel::EnterFreeFormText);
    m_freeFormLabel = new QLabel(QStringLiteral("Quantity and Type of Packing:"), panel);
    m_freeFormLabel->setObjectName(QStringLiteral("FreeFormCaption"));
    m_freeFormLabel->setBuddy(m_freeForm);
    boxes->addWidget(m_freeFormLabel, 1, 0);
    // The free-form box spans columns 1 to 5 and the Close button sits in column 6, under the
    // packages box.
    boxes->addWidget(m_freeForm, 1, 1, 1, 5);
    m_closeButton = new QPushButton(QStringLiteral("Close"), panel);
    m_closeButton->setObjectName(QStringLiteral("ApplyButton"));
    m_closeButton->setMinimumWidth(100);
    connect(m_closeButton, &QPushButton::clicked, this, &AirPackingPanel::CloseClick);
    boxes->addWidget(m_closeButton, 1, 6);
    boxes->setColumnStretch(5, 1);
    layout->addLayout(boxes);
    return panel;
}

// --- The current line --------------------------------------------------------------------------

void AirPackingPanel::clearTexts()
{
    // Resetting m_provisionsDG makes the next refreshTexts read the special provisions again for
    // any line whose good ID is not 0.
    m_piText->clear();
    m_specialProvisions->clear();
    m_packingRequirements->clear();
    m_provisionsDG = 0;
}

void AirPackingPanel::showTransportType(TransportType type)
{
    // refresh keeps this type only while the same line shows and its tab is visible for that line.
    m_shownType = type;
    refresh();
}

void AirPackingPanel::SelectTransportTab(TransportType type)
{
    // Tab index is the type's ID minus 1, e.g. CargoOnly is tab 2; a hidden tab is not selected
    // and the current one stays.
    const int index = int(type) - 1;
    if (m_transportTabs->isTabVisible(index))
        m_transportTabs->setCurrentIndex(index);
}

void AirPackingPanel::transportTabChanged(int index)
{
    // Skips tab changes refresh makes itself, and -1, which means no current tab.
    if (m_refreshingPanel || index < 0)
        return;
    // The type comes from the tab's data, not its position.
    m_shownType = air::TransportTypeFromId(m_transportTabs->tabData(index).toInt());
    refresh();
}

QString AirPackingPanel::tabPackingInstruction() const
{
    // No shown tab gives an empty instruction; otherwise the line's packing instruction column for
    // the shown type, trimmed.
    if (!m_shownType)
        return {};
    return air::AirLineView(m_context.declaration.lines()).trimmed(air::PackingInstructionColumn(*m_shownType));
}

std::optional<double> AirPackingPanel::tabMaximum() const
{
    if (!m_shownType)
        return std::nullopt;
    return air::AirLineView(m_context.declaration.lines()).number(air::MaxQtyColumn(*m_shownType));
}

QString AirPackingPanel::tabUnit() const
{
    // The combo's text counts only while the combo is shown within its parent (isVisibleTo, so
    // this holds even with the window hidden) and not empty; otherwise the line's stored unit.
    if (m_unitCombo->isVisibleTo(m_unitCombo->parentWidget()) && !m_unitCombo->currentText().isEmpty())
        return m_unitCombo->currentText();
    return air::AirLineView(m_context.declaration.lines()).unitOfMeasure();
}

void AirPackingPanel::refresh()
{
    // m_transportTabs is set by buildPackingBox; before that, refresh does nothing.
    if (!m_transportTabs)
        return;
    // m_refreshingPanel stays true for the whole refresh and is restored on each return, so tab
    // changes below don't come back through transportTabChanged.
    QScopedValueRollback guard(m_refreshingPanel, true);
    const data::RecordSet& lines = m_context.declaration.lines();
    const bool hasLine = lines.isActive() && lines.currentIndex() >= 0;
    // With no current line all tabs hide and the shown line, type, lists and unclosed mark are
    // forgotten, so whatever line shows next is treated as a new one.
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
        m_unclosedLine = -1;
        refreshControls();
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
    // Which tabs apply comes from the line's three instruction and maximum pairs.
    const air::VisibleTabs tabs = air::VisibleTransportTabs(allowances);
    const int sortOrder = line.sortOrder();
    // The tab is chosen again when the line changed, no tab was shown, or the shown type's tab is
    // hidden for this line; otherwise the clerk's tab stays. SelectedTransportTab gets the line's
    // stored type, if any, and the visible tabs.
    if (sortOrder != m_shownSortOrder || !m_shownType || !tabs.isVisible(*m_shownType)) {
        const std::optional<int> lineType = line.transportType();
        m_shownType = air::SelectedTransportTab(lineType ? air::TransportTypeFromId(*lineType) : std::nullopt, tabs);
        // m_justChoseInner is reset only for a different line, not on a tab switch.
        if (sortOrder != m_shownSortOrder)
            m_justChoseInner = false;
    }
    m_shownSortOrder = sortOrder;
    for (int i = 0; i < m_transportTabs->count(); ++i)
        m_transportTabs->setTabVisible(i, tabs.isVisible(TransportType(i + 1)));
    // Setting the index can emit currentChanged, which the guard above swallows.
    if (m_shownType)
        m_transportTabs->setCurrentIndex(int(*m_shownType) - 1);

    // The packaging lists of the line's dangerous good under the tab's type.
    const int dgID = line.dgRegID();
    // Whether the line is in an all-packed-in-one goes to ReadPackagingLists with the good, type
    // and packing group.
    const bool inGroup = line.allPackedInOne() != air::NoGroup;
    m_packagings = {};
    // With no tab or no good (ID 0 or below) the lists stay empty; read errors are each shown to
    // the clerk and the panel goes on.
    if (m_shownType && dgID > 0) {
        m_packagings = air::ReadPackagingLists(m_context.reference, dgID, int(*m_shownType), line.packingGroup(), inGroup);
        for (const Message& error : m_packagings.errors)
            showMessage(error);
    }
    m_packagingsDG = dgID;
    // The row whose identifier equals the line's stored one is made current; an empty stored
    // identifier chooses nothing, even over a row with an empty identifier.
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
    // The quantity is shown with the panel's rounding, not as stored.
    m_quantity->setText(quantity ? air::DisplayQtyPerInner(*quantity, m_rounding) : QString());
    m_packages->setText(packages ? QString::number(*packages) : QString());
    m_freeForm->setText(line.qtyAndPackingType());
    const QString unit = line.unitOfMeasure();
    const QStringList applicable = m_context.iataDM.applicableUnitList(unit);
    // Three cases: free form (a tab shown, all lists empty, unit not a placeholder) offers
    // FreeFormUnits of the tab's unit; a placeholder unit offers the applicable units; otherwise
    // the line's unit shows as a plain label.
    if (m_shownType && m_packagings.allEmpty() && !air::IsUnitPlaceholder(unit, applicable)) {
        // In free form the clerk says the unit of the total typed.
        const QStringList units = air::FreeFormUnits(tabPacking().unit);
        const QString kept = m_unitCombo->currentText();
        m_unitCombo->clear();
        m_unitCombo->addItems(units);
        // The unit the line was closed with, else the one chosen for it, else the first.
        const bool closed = line.transportType().has_value();
        // A closed line's own unit when listed; else the combo's unit when this is the line filled
        // last time; else the first unit, or an empty text when the list is empty.
        m_unitCombo->setCurrentText(closed && units.contains(unit)                                ? unit
                                    : sortOrder == m_freeFormUnitLine && units.contains(kept) ? kept
                                                                                              : units.value(0));
        // Remembering the line keeps the clerk's choice through refreshes of the same line, while
        // another line does not take it over.
        m_freeFormUnitLine = sortOrder;
        m_unitCombo->show();
        m_unitLabel->hide();
    } else if (air::IsUnitPlaceholder(unit, applicable)) {
        const QString kept = m_unitCombo->currentText();
        m_unitCombo->clear();
        m_unitCombo->addItems(applicable);
        // The combo's current text stays when it is among the applicable units; otherwise
        // PreselectedUnit picks one.
        m_unitCombo->setCurrentText(applicable.contains(kept) ? kept : air::PreselectedUnit(applicable));
        m_unitCombo->show();
        m_unitLabel->hide();
    } else {
        m_unitCombo->hide();
        m_unitLabel->setText(unit);
        m_unitLabel->show();
    }

    // Texts, controls, then labels: the labels read m_shownType as set above.
    refreshTexts();
    refreshControls();
    refreshHazardLabels();
}

void AirPackingPanel::refreshTexts()
{
    const data::RecordSet& lines = m_context.declaration.lines();
    // Without a current line there is nothing to show; refresh clears the texts in that case
    // itself.
    if (!lines.isActive() || lines.currentIndex() < 0)
        return;
    const air::AirLineView line(lines);
    const int dgID = line.dgRegID();
    const QString packingGroup = line.packingGroup();
    const QString unit = line.unitOfMeasure();
    // All reference reads of this method run in one guarded call, so an error stops the updates
    // after it for this refresh and is reported.
    guarded([&] {
        const QString tabPI = tabPackingInstruction();
        const air::TabPacking tab = tabPacking();
        // The tab packing's own instruction, when it has one, wins over the line's column for the
        // caption and the instruction text.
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
        // Read-only once the line has a quantity and type of packing text, or when the line cannot
        // be edited.
        m_clerkPI->setReadOnly(!line.qtyAndPackingType().trimmed().isEmpty() || !lineEditable());
        const QString instructions = m_piPanel->text(shownTabPI);
        // Replaced only when the instruction text changed.
        if (m_piText->toPlainText() != instructions)
            m_piText->setText(instructions);
        // Special provisions are read again only for another good or packing group.
        if (dgID != m_provisionsDG || packingGroup != m_provisionsGroup) {
            m_provisions = air::ReadSpecialProvisions(m_context.reference, dgID, packingGroup);
            m_provisionsDG = dgID;
            m_provisionsGroup = packingGroup;
            m_specialProvisions->setPlainText(m_provisions.text);
        }
        // Read on every refresh, since they depend on the packagings chosen for the line.
        m_packingRequirements->setPlainText(air::ParticularPackingRequirements(
            m_context.reference, line.unNumber(), tabPI, line.innerIdentifier(), line.outerIdentifier(), line.singleIdentifier()));
    });
}

// --- Hazard labels -----------------------------------------------------------------------------------

void AirPackingPanel::rebuildLabelMap()
{
    const data::RecordSet& lines = m_context.declaration.lines();
    // Each good with an ID above 0 appears once, in first-seen order, and all are read in one
    // call.
    std::vector<int> goods;
    if (lines.isActive())
        for (int row = 0; row < lines.recordCount(); ++row) {
            const int id = air::AirLineView(lines, row).dgRegID();
            if (id > 0 && std::find(goods.begin(), goods.end(), id) == goods.end())
                goods.push_back(id);
        }
    // Cleared first, so a failed read leaves no labels rather than those of earlier lines.
    m_labelsOfGoods.clear();
    if (!goods.empty())
        guarded([&] { m_labelsOfGoods = air::HazardLabelsOfGoods(m_context.reference, goods); });
}

void AirPackingPanel::refreshHazardLabels()
{
    // The tabs are rebuilt from nothing on each call.
    deleteAllTabs(*m_labelTabs);
    const data::RecordSet& lines = m_context.declaration.lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return;
    const auto found = m_labelsOfGoods.find(air::AirLineView(lines).dgRegID());
    const QStringList identifiers = found == m_labelsOfGoods.end() ? QStringList() : found->second;
    const air::HazardLabelTabs plan =
        air::PlanHazardLabelTabs(identifiers, m_shownType == TransportType::CargoOnly);
    const auto addTab = [this](const QString& caption, const QStringList& labels, bool medium) {
        auto* view = new HazardLabelView(m_labelTabs);
        for (const QString& identifier : labels)
            view->addLabel(identifier, m_context.iataDM.hazardLabel(identifier), medium, medium ? 110 : 80);
        m_labelTabs->addTab(view, caption);
    };
    // A plan with no labels adds no tab at all.
    if (plan.labels.isEmpty())
        return;
    addTab(plan.firstOverview, plan.firstLabels, false);
    if (!plan.secondOverview.isEmpty())
        addTab(plan.secondOverview, plan.lastLabels, false);
    // After the one or two overview tabs, each label gets a tab of its own captioned with its
    // identifier.
    for (const QString& identifier : plan.labels)
        addTab(identifier, {identifier}, true);
}

} // namespace vantrel::ui
