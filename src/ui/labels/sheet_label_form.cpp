/*
 * A modal window that shows a declaration's label items one at a time in editable boxes and
 * previews and prints them on sheets of label stock. Edits stay in the boxes until takeEdits
 * copies them into m_selection, which happens before every browse, overpack toggle and run.
 * currentRun builds the SheetRun from the selection, m_layout and m_font. m_showing is raised
 * while the window fills controls itself, and the print-type handler ignores changes while it is
 * set. Size, position and splitter share are read from settings at construction and written back,
 * together with the font choice, in done.
 */
#include "ui/labels/sheet_label_form.h"

#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/labels/label_runs.h"
#include "core/shell/window_layout.h"
#include "label_output/label_renderer.h"
#include "label_output/sheet_painter.h"
#include "ui/labels/label_layout_dlg.h"
#include "ui/labels/label_widgets.h"
#include "ui/shell/printer_pdf.h"
#include "ui/shell/window_fit.h"

#include <QAction>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace vantrel::ui {

using namespace label_widgets;

namespace {

// Key under which the window's geometry and splitter share are read and written.
const QString kWindowName = QStringLiteral("SheetLabelForm");
const QString kSplitterName = QStringLiteral("AddressSplitter");

} // namespace

SheetLabelWindow::SheetLabelWindow(declaration::LabelJob job, std::vector<declaration::LabelItem> overpackItems,
                                 TransportMode mode, const data::Settings& settings, QSettings& workstation,
                                 Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_selection(std::move(job), std::move(overpackItems)), m_settings(settings),
      m_workstation(workstation), m_prompter(prompter)
{
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("Shipping Labels on Sheets"));
    setModal(true);
    // The stored font choice also carries the last layout index, so it must be read before that
    // layout is looked up.
    m_font = labels::readSheetFontChoice(m_workstation);
    m_layout = labels::readSheetLayout(m_settings, m_font.layoutIndex);

    m_item.shipper = textBox(QStringLiteral("ShipperMemo"), this);
    m_item.consignee = textBox(QStringLiteral("ConsigneeMemo"), this);
    m_item.psn = textBox(QStringLiteral("PSNMemo"), this);

    auto* addresses = new QWidget(this);
    auto* addressLayout = new QHBoxLayout(addresses);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    addressLayout->addWidget(framed(QStringLiteral("Shipper"), m_item.shipper, addresses));
    addressLayout->addWidget(framed(QStringLiteral("Consignee"), m_item.consignee, addresses));

    auto* psnPane = new QWidget(this);
    auto* psnLayout = new QVBoxLayout(psnPane);
    psnLayout->setContentsMargins(0, 0, 0, 0);
    psnLayout->addWidget(framed(QStringLiteral("PSN"), m_item.psn, psnPane), 1);

    // The vertical splitter holds the address row above and the PSN pane below, and neither pane
    // can be dragged down to nothing.
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(kSplitterName);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(addresses);
    m_splitter->addWidget(psnPane);
    // Extra height goes to the two panes in a ratio of 2 to 3. For example, 100 more pixels become
    // 40 for the addresses and 60 for the PSN.
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 3);

    // Browsing the labels, how many and where they start.
    m_item.prior = button(QStringLiteral("PriorButton"), QStringLiteral("<"), this);
    m_item.prior->setToolTip(QStringLiteral("Previous Label (Ctrl+P)"));
    m_item.next = button(QStringLiteral("NextButton"), QStringLiteral(">"), this);
    m_item.next->setToolTip(QStringLiteral("Next Label (Ctrl+N)"));
    m_item.counter = counterLabel(this);
    m_item.count = new QSpinBox(this);
    m_item.count->setObjectName(QStringLiteral("LabelCountEdit"));
    m_item.count->setRange(1, 9999);
    m_item.count->setValue(1);
    // The range of this box is set in chooseLayout from the chosen sheet's label count, not here.
    m_start = new QSpinBox(this);
    m_start->setObjectName(QStringLiteral("StartPositionEdit"));
    m_start->setToolTip(QStringLiteral("The first free label on a partly used sheet"));
    m_sheets = new QLabel(this);
    m_sheets->setObjectName(QStringLiteral("SheetsLabel"));
    // The minimum width fits "0000 Sheets Used", so the browse row does not shift as the sheet
    // count changes.
    m_sheets->setMinimumWidth(m_sheets->fontMetrics().horizontalAdvance(QStringLiteral("0000 Sheets Used")));
    auto* browse = new QHBoxLayout;
    browse->addWidget(m_item.prior);
    browse->addWidget(m_item.counter);
    browse->addWidget(m_item.next);
    browse->addSpacing(16);
    browse->addWidget(new QLabel(QStringLiteral("No. of Labels:"), this));
    browse->addWidget(m_item.count);
    browse->addSpacing(12);
    browse->addWidget(new QLabel(QStringLiteral("Start at Label:"), this));
    browse->addWidget(m_start);
    browse->addSpacing(12);
    browse->addWidget(m_sheets);
    browse->addStretch();

    // The sheet: layout, print type and font.
    m_layouts = new QComboBox(this);
    m_layouts->setObjectName(QStringLiteral("LayoutCombo"));
    m_layouts->addItems(labels::sheetLayoutNames());
    // This selection is made before the combo's signal is connected, so it does not call
    // chooseLayout; that call is made explicitly once all controls exist.
    m_layouts->setCurrentIndex(m_layout.index);
    m_printTypes = new QComboBox(this);
    m_printTypes->setObjectName(QStringLiteral("PrintTypeCombo"));
    m_fontLabel = new QLabel(this);
    m_fontLabel->setObjectName(QStringLiteral("FontLabel"));
    QPushButton* font = button(QStringLiteral("FontButton"), QStringLiteral("Select &Font"), this);
    QPushButton* layoutButton = button(QStringLiteral("LayoutButton"), QStringLiteral("Sheet &Layout..."), this);
    layoutButton->setToolTip(QStringLiteral("Default sheet layout (borders and label sizes)"));
    QPushButton* previewButton = button(QStringLiteral("PreviewButton"), QStringLiteral("&Print Preview"), this);
    QPushButton* close = button(QStringLiteral("CloseButton"), QStringLiteral("&Close"), this);
    m_overpacks = button(QStringLiteral("OverpackButton"), m_selection.overpackButtonText(), this);
    // Overpack labels are offered only for air declarations.
    m_overpacks->setVisible(mode == TransportMode::Air);

    auto* sheet = new QGridLayout;
    sheet->addWidget(new QLabel(QStringLiteral("Sheet Layout:"), this), 0, 0);
    sheet->addWidget(m_layouts, 0, 1);
    sheet->addWidget(layoutButton, 0, 2);
    sheet->addWidget(new QLabel(QStringLiteral("Print Type:"), this), 1, 0);
    sheet->addWidget(m_printTypes, 1, 1);
    sheet->addWidget(m_overpacks, 1, 2);
    sheet->addWidget(new QLabel(QStringLiteral("Font:"), this), 2, 0);
    sheet->addWidget(m_fontLabel, 2, 1);
    sheet->addWidget(font, 2, 2);
    sheet->setColumnStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(previewButton);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(browse);
    layout->addLayout(sheet);
    layout->addLayout(bottom);

    // Each shortcut is an action added to the dialog, so its keys work wherever the focus is
    // inside the window.
    auto shortcut = [this](const QString& caption, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(caption, this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    // The shortcuts click the browse buttons, so they do nothing when showItem has disabled the
    // button at either end.
    shortcut(QStringLiteral("&Previous Label"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { m_item.prior->click(); });
    shortcut(QStringLiteral("&Next Label"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { m_item.next->click(); });
    shortcut(QStringLiteral("&Default Label Layout"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { editLayouts(); });

    // The shown item's edits are stored before the selection moves; otherwise showItem would
    // overwrite the boxes and lose them.
    connect(m_item.prior, &QPushButton::clicked, this, [this] { takeEdits(); m_selection.prior(); showItem(); });
    connect(m_item.next, &QPushButton::clicked, this, [this] { takeEdits(); m_selection.next(); showItem(); });
    connect(m_item.count, &QSpinBox::valueChanged, this, [this] { updateSheets(); });
    connect(m_start, &QSpinBox::valueChanged, this, [this] { updateSheets(); });
    connect(m_layouts, &QComboBox::currentIndexChanged, this, [this](int index) { chooseLayout(index); });
    connect(m_printTypes, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 comes from clearing the combo. Changes made while fillPrintTypes rebuilds
        // the list are not the user's choice and must not reset the selection's print type.
        if (index >= 0 && !m_showing)
            m_selection.setPrintType(static_cast<labels::SheetPrintType>(m_printTypes->itemData(index).toInt()));
    });
    connect(font, &QPushButton::clicked, this, [this] { chooseFont(); });
    connect(layoutButton, &QPushButton::clicked, this, [this] { editLayouts(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_overpacks, &QPushButton::clicked, this, [this] { toggleOverpacks(); });

    m_fontLabel->setText(m_font.family + QStringLiteral(", ") + QString::number(m_font.size) + QStringLiteral(" pt"));
    // chooseLayout sets the start range and the sheet count first. restoreGeometry comes last, so
    // the minimum size hint reflects the filled controls.
    chooseLayout(m_layout.index);
    fillPrintTypes();
    showItem();
    restoreGeometry();
}

void SheetLabelWindow::showItem()
{
    // m_showing is raised only while the boxes are filled from the selection.
    m_showing = true;
    m_item.shipper->setPlainText(m_selection.shipper);
    m_item.consignee->setPlainText(m_selection.consignee);
    m_item.psn->setPlainText(m_selection.psnText());
    m_showing = false;
    m_item.counter->setText(m_selection.counterText());
    // With three items at index 0, "<" is disabled and ">" is enabled because 1 < 3. At index 2,
    // ">" is disabled because 3 < 3 fails.
    m_item.prior->setEnabled(m_selection.current() > 0);
    m_item.next->setEnabled(m_selection.current() + 1 < m_selection.itemCount());
    // In the overpack view only the PSN text can be edited.
    m_item.shipper->setEnabled(!m_selection.overpackView());
    m_item.consignee->setEnabled(!m_selection.overpackView());
}

void SheetLabelWindow::takeEdits()
{
    m_selection.shipper = m_item.shipper->toPlainText();
    m_selection.consignee = m_item.consignee->toPlainText();
    m_selection.setPsnText(m_item.psn->toPlainText());
    // The count and start position are copied too, so a run built right after browsing uses them.
    m_selection.labelCount = m_item.count->value();
    m_selection.start = m_start->value();
}

void SheetLabelWindow::updateSheets()
{
    // The selection gets the current count and start before the sheet count is worked out with the
    // current layout.
    m_selection.labelCount = m_item.count->value();
    m_selection.start = m_start->value();
    m_sheets->setText(m_selection.sheetsText(m_layout));
}

void SheetLabelWindow::chooseLayout(int index)
{
    try {
        // If the stored layout cannot be read, the error is shown and the built-in default for the
        // same index is used instead.
        m_layout = labels::readSheetLayout(m_settings, index);
    } catch (const DatabaseError& error) {
        m_prompter.ShowError(QStringLiteral("The sheet layout cannot be read."), error.message());
        m_layout = labels::defaultSheetLayout(index);
    }
    // The font choice follows the layout, so the next opening of the window starts on this layout.
    m_font.layoutIndex = m_layout.index;
    // A start position beyond the new sheet's labels moves to its last.
    m_start->setRange(1, m_layout.labelsPerSheet());
    updateSheets();
}

void SheetLabelWindow::editLayouts()
{
    // The layout dialog opens on the layout this window is showing.
    LabelLayoutDialog dialog(m_settings, m_layouts->currentIndex(), m_prompter, this);
    dialog.exec();
    // The window goes on with the stored values of its own layout.
    chooseLayout(m_layouts->currentIndex());
}

void SheetLabelWindow::chooseFont()
{
    bool ok = false;
    // The font dialog starts from the current family and size; on cancel nothing changes.
    const QFont chosen = QFontDialog::getFont(&ok, QFont(m_font.family, m_font.size), this, QStringLiteral("Font"));
    if (!ok)
        return;
    m_font.family = chosen.family();
    // pointSize() is -1 for a font sized in pixels, and then the earlier point size is kept.
    if (chosen.pointSize() > 0)
        m_font.size = chosen.pointSize();
    m_fontLabel->setText(m_font.family + QStringLiteral(", ") + QString::number(m_font.size) + QStringLiteral(" pt"));
}

void SheetLabelWindow::fillPrintTypes()
{
    m_showing = true;
    // Clearing and refilling the combo emits index changes, which m_showing keeps from reaching
    // the selection.
    m_printTypes->clear();
    for (const labels::SheetPrintType type : m_selection.printTypes())
        m_printTypes->addItem(labels::sheetPrintTypeName(type), static_cast<int>(type));
    // If the selection's print type is not in the new list, findData gives -1, and the first entry
    // is shown instead.
    m_printTypes->setCurrentIndex(std::max(0, m_printTypes->findData(static_cast<int>(m_selection.printType()))));
    m_showing = false;
}

void SheetLabelWindow::toggleOverpacks()
{
    // Edits are taken before the view changes. The print types are refilled because the available
    // list depends on which view is shown.
    takeEdits();
    m_selection.toggleOverpackView();
    m_overpacks->setText(m_selection.overpackButtonText());
    fillPrintTypes();
    showItem();
}

labels::SheetRun SheetLabelWindow::currentRun()
{
    // The run includes edits that are still only in the boxes.
    takeEdits();
    return m_selection.run(m_layout, m_font.family, m_font.size);
}

void SheetLabelWindow::paintOn(QPrinter& printer)
{
    const labels::SheetRun run = currentRun();
    // One picture source serves both the PDF path and the direct printer path.
    const labels::LabelPictures pictures(labels::shippedPictureFolder());
    try {
        const auto paintPdf = [&](QPagedPaintDevice& pdf) {
            QPainter painter(&pdf);
            labels::paintSheets(painter, pdf, run, &pictures);
        };
        // When paintPrinterPdf returns true, it has produced the output through the PDF device,
        // and nothing is painted on the printer itself.
        if (paintPrinterPdf(printer, paintPdf))
            return;
    } catch (const Error& error) {
        // Errors thrown while painting the PDF are reported, and the printer path is not tried
        // afterwards.
        m_prompter.ShowError(QStringLiteral("The labels cannot be printed."), error.message());
        return;
    }
    QPainter painter(&printer);
    // The painter is not active when the printer could not begin a job.
    if (!painter.isActive()) {
        m_prompter.ShowError(QStringLiteral("The labels cannot be printed."), QStringLiteral("The printer could not be started."));
        return;
    }
    labels::paintSheets(painter, printer, run, &pictures);
}

void SheetLabelWindow::preview()
{
    const labels::SheetRun run = currentRun();
    // Characters that the font cannot show only raise a warning; the preview still opens.
    if (const QString uncovered = labels::SheetRunUncoveredCharacters(run); !uncovered.isEmpty())
        m_prompter.ShowWarning(labels::UncoveredCharactersMessage(uncovered));
    QPrinter printer(QPrinter::HighResolution);
    // With full-page mode, painting coordinates start at the paper's corner, and setSheetPage
    // sizes the page from the run's layout.
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Shipping Labels on Sheets"));
    labels::setSheetPage(printer, run.layout);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Preview: ") + labels::sheetsUsedText(run.sheets()));
    // The preview asks for a repaint whenever it renders again, and each repaint builds a fresh
    // run through paintOn.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { paintOn(*target); });
    resizeToFit(&dialog, QSize(900, 700));
    dialog.exec();
}

void SheetLabelWindow::restoreGeometry()
{
    try {
        // The stored geometry is combined with the default size, the minimum size hint and the
        // available screen size.
        const WindowGeometry geometry =
            chooseWindowGeometry(QSize(kDefaultWindowWidth, kDefaultWindowHeight), minimumSizeHint(),
                                 readStoredWindowGeometry(m_settings, kWindowName), availableScreenSize(this));
        resize(geometry.width, geometry.height);
        move(geometry.left, geometry.top);
        // The splitter share is stored as a percentage and applied to the splitter's current
        // lengths. It is skipped when none is stored.
        if (const std::optional<int> share = readSplitterPercent(m_settings, kWindowName, kSplitterName, std::nullopt))
            m_splitter->setSizes(splitterLengthsForShare(m_splitter->sizes(), *share));
    } catch (const DatabaseError&) {
        // If the settings cannot be read, the window simply takes the default size.
        resizeToFit(this, QSize(kDefaultWindowWidth, kDefaultWindowHeight));
    }
}

void SheetLabelWindow::storeGeometry()
{
    // The font choice goes to workstation settings outside the try block, so a database failure
    // does not lose it.
    labels::writeSheetFontChoice(m_workstation, m_font);
    try {
        writeWindowGeometry(m_settings, kWindowName, {y(), x(), width(), height()});
        // Nothing is written when no share can be computed from the current lengths.
        if (const std::optional<int> share = splitterShare(m_splitter->sizes()))
            writeSplitterPercent(m_settings, kWindowName, kSplitterName, *share);
    } catch (const DatabaseError& error) {
        m_prompter.ShowError(QStringLiteral("The window's position cannot be stored."), error.message());
    }
}

void SheetLabelWindow::done(int result)
{
    // done runs for Close, Escape and the window's close button alike, since QDialog's reject ends
    // in done. The geometry is therefore stored on every way out.
    storeGeometry();
    QDialog::done(result);
}

} // namespace vantrel::ui
