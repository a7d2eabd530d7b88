/*
 * Edits one stored SheetLayout at a time: its measures in inches and its font sizes. Each spin box
 * is registered by measure() in m_measures with a pointer to the SheetLayout member it edits, and
 * each editable font cell is listed with its member in kFontCells. Both lists drive the two
 * directions: showLayout reads the stored layout from settings into the widgets, and shownLayout
 * builds a layout back from them. Any widget change enables Apply unless m_showing marks a
 * repaint; apply writes the shown layout and repaints it from what was stored.
 */
#include "ui/labels/label_layout_dlg.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "ui/shell/window_fit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace {

using labels::SheetLayout;

// The font size cells of the grid: row, column and the value they hold.
struct FontCell {
    // Points at the int member of SheetLayout that this cell edits.
    int row;
    int column;
    int SheetLayout::*member;
};

// The six editable cells: the Combined row has all three fonts, Address has shipper and consignee,
// PSN only the PSN column; every other cell stays a grey fixed cell.
constexpr FontCell kFontCells[] = {
    {1, 1, &SheetLayout::combinedShipperFont}, {1, 2, &SheetLayout::combinedConsigneeFont},
    {1, 3, &SheetLayout::combinedPsnFont},     {2, 1, &SheetLayout::addressShipperFont},
    {2, 2, &SheetLayout::addressConsigneeFont}, {3, 3, &SheetLayout::psnOnlyFont},
};

// With only ItemIsEnabled set the cell can be neither selected nor edited; the grey background
// marks it as fixed.
QTableWidgetItem* fixedCell(const QString& text, bool heading)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled);
    if (heading) {
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
    }
    cell->setBackground(QBrush(QColor(0xe8, 0xe8, 0xe8)));
    return cell;
}

} // namespace

LabelLayoutDialog::LabelLayoutDialog(const data::Settings& settings, int layoutIndex, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_prompter(prompter)
{
    setObjectName(QStringLiteral("LabelLayoutDlg"));
    setWindowTitle(QStringLiteral("Label Sizes and Sheet Layout"));

    m_layouts = new QComboBox(this);
    m_layouts->setObjectName(QStringLiteral("LayoutCombo"));
    m_layouts->addItems(labels::sheetLayoutNames());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Layout to Modify:"), this));
    top->addWidget(m_layouts, 1);

    // Creates a spin box for 0 to 17 inches in steps of 0.05 with three decimals, and registers it
    // with its member so showLayout and shownLayout cover it with no further code.
    auto measure = [this](const char* name, double SheetLayout::*member) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 17);
        box->setDecimals(3);
        box->setSingleStep(0.05);
        box->setSuffix(QStringLiteral(" in"));
        m_measures.emplace_back(member, box);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { changed(); });
        return box;
    };
    auto group = [this](const QString& caption, std::initializer_list<std::pair<QString, QDoubleSpinBox*>> rows) {
        auto* box = new QGroupBox(caption, this);
        auto* form = new QFormLayout(box);
        for (const auto& [label, edit] : rows)
            form->addRow(label, edit);
        return box;
    };

    auto* dimensions = new QWidget(this);
    dimensions->setObjectName(QStringLiteral("DimensionsPage"));
    auto* dimensionsLayout = new QGridLayout(dimensions);
    dimensionsLayout->addWidget(group(QStringLiteral(" Label Size "),
                                      {{QStringLiteral(" Width:"), measure("WidthEdit", &SheetLayout::labelWidth)},
                                       {QStringLiteral(" Height:"), measure("HeightEdit", &SheetLayout::labelHeight)}}),
                                0, 0);
    dimensionsLayout->addWidget(group(QStringLiteral(" Page Margins "),
                                      {{QStringLiteral(" Top:"), measure("MarginTopEdit", &SheetLayout::marginTop)},
                                       {QStringLiteral(" Left:"), measure("MarginLeftEdit", &SheetLayout::marginLeft)}}),
                                1, 0);
    dimensionsLayout->addWidget(group(QStringLiteral(" Label Borders "),
                                      {{QStringLiteral(" Top:"), measure("BorderTopEdit", &SheetLayout::borderTop)},
                                       {QStringLiteral(" Left:"), measure("BorderLeftEdit", &SheetLayout::borderLeft)},
                                       {QStringLiteral(" Right:"), measure("BorderRightEdit", &SheetLayout::borderRight)},
                                       {QStringLiteral(" Bottom:"), measure("BorderBottomEdit", &SheetLayout::borderBottom)}}),
                                0, 1, 2, 1);
    dimensionsLayout->setRowStretch(2, 1);

    auto* fontsPage = new QWidget(this);
    fontsPage->setObjectName(QStringLiteral("FontSizesPage"));
    // Row 0 holds the column headings and column 0 the row names, leaving a 3 by 3 body.
    m_fonts = new QTableWidget(4, 4, fontsPage);
    m_fonts->setObjectName(QStringLiteral("FontSizeGrid"));
    m_fonts->horizontalHeader()->setVisible(false);
    m_fonts->verticalHeader()->setVisible(false);
    m_fonts->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_fonts->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const QStringList columns{QStringLiteral("Label Type"), QStringLiteral("Shipper"), QStringLiteral("Consignee"),
                              QStringLiteral("PSN")};
    const QStringList rows{{}, QStringLiteral("Combined"), QStringLiteral("Address"), QStringLiteral("PSN")};
    for (int c = 0; c < 4; ++c)
        m_fonts->setItem(0, c, fixedCell(columns.at(c), true));
    for (int r = 1; r < 4; ++r) {
        m_fonts->setItem(r, 0, fixedCell(rows.at(r), true));
        // Every body cell starts fixed; the loop below replaces the six editable ones with items
        // keeping default flags, which lets them be edited.
        for (int c = 1; c < 4; ++c)
            m_fonts->setItem(r, c, fixedCell({}, false));
    }
    for (const FontCell& cell : kFontCells) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        m_fonts->setItem(cell.row, cell.column, item);
    }
    auto* fontsLayout = new QVBoxLayout(fontsPage);
    fontsLayout->addWidget(m_fonts);
    // itemChanged also fires while showLayout sets the texts; changed() ignores those through
    // m_showing.
    connect(m_fonts, &QTableWidget::itemChanged, this, [this] { changed(); });

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("LayoutPages"));
    pages->addTab(dimensions, QStringLiteral("Label Dimensions"));
    pages->addTab(fontsPage, QStringLiteral("Font Sizes"));

    auto* buttons = new QDialogButtonBox(this);
    m_apply = buttons->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
    m_apply->setObjectName(QStringLiteral("ApplyButton"));
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    resizeToFit(this, QSize(520, 360));

    // An index outside 0 to kSheetLayoutCount - 1 opens the default layout. The index is set
    // before currentIndexChanged is connected, so the first display comes from the explicit
    // showLayout call.
    m_layouts->setCurrentIndex(layoutIndex >= 0 && layoutIndex < labels::kSheetLayoutCount ? layoutIndex
                                                                                           : labels::kDefaultSheetLayout);
    connect(m_layouts, &QComboBox::currentIndexChanged, this, [this](int index) { showLayout(index); });
    showLayout(m_layouts->currentIndex());
}

int LabelLayoutDialog::layoutIndex() const
{
    return m_layouts->currentIndex();
}

// Reads the layout from settings, not from the widgets, so switching layouts throws away unapplied
// edits.
void LabelLayoutDialog::showLayout(int index)
{
    // Another layout shows its stored values; the shown one's edits are not stored.
    m_showing = true;
    const SheetLayout layout = labels::readSheetLayout(m_settings, index);
    for (const auto& [member, box] : m_measures)
        box->setValue(layout.*member);
    for (const FontCell& cell : kFontCells)
        m_fonts->item(cell.row, cell.column)->setText(QString::number(layout.*(cell.member)));
    m_showing = false;
    // Apply starts disabled because the widgets now match what is stored.
    m_apply->setEnabled(false);
}

SheetLayout LabelLayoutDialog::shownLayout() const
{
    // Starts from the default layout of the chosen index, so any member the dialog does not edit
    // carries its default.
    SheetLayout layout = labels::defaultSheetLayout(layoutIndex());
    for (const auto& [member, box] : m_measures)
        layout.*member = box->value();
    for (const FontCell& cell : kFontCells)
        layout.*(cell.member) = labels::fontSizeFromCell(m_fonts->item(cell.row, cell.column)->text());
    return layout;
}

void LabelLayoutDialog::changed()
{
    if (!m_showing)
        m_apply->setEnabled(true);
}

// On an Error the reason is shown, false is returned and the widgets and the enabled Apply button
// are left as they were, so the user can retry.
bool LabelLayoutDialog::apply()
{
    const SheetLayout layout = shownLayout();
    try {
        labels::writeSheetLayout(m_settings, layout);
    } catch (const Error& error) {
        m_prompter.ShowError(QStringLiteral("The sheet layout could not be stored."), error.message());
        return false;
    }
    // The grid shows what was stored ("1,2" as 12).
    showLayout(layout.index);
    return true;
}

} // namespace vantrel::ui
