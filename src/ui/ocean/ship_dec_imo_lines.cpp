// The "&DG Details" page of the ocean window: the lines grid with its
// context menu, the segregation issues, the hazard labels of the current line
// and its three text panels (the packing pages are in ship_dec_imo_packing).

#include "core/declaration/dialog_texts.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/psn_choice.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_view.h"
#include "ui/declaration/technical_name_dlg.h"
#include "ui/declaration/label_picture.h"
#include "ui/declaration/psn_choice_dialog.h"
#include "ui/ocean/corrosive_prompter.h"
#include "ui/ocean/ocean_lines_model.h"
#include "ui/ocean/ship_dec_imo.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vantrel::ui {

using ocean::OceanPage;
namespace ImoLineCol = ocean::OceanLineColumn;

namespace {

// Draws the limited-quantity mark on a white square: a diamond whose four corners touch the middle
// of each edge, with the UN number centred in bold 10-point Arial. The font does not scale with
// the size.
QPixmap ltdQtyMark(const QString& unNumber, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    // The outline uses size - 1 so that it stays inside the pixmap. For size 150, last is 149 and
    // the corners fall at (74,0), (149,74), (74,149) and (0,74).
    const int last = size - 1;
    const QPoint corners[] = {{last / 2, 0}, {last, last / 2}, {last / 2, last}, {0, last / 2}};
    painter.drawPolygon(corners, 4);
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextSingleLine, unNumber);
    return picture;
}

// Returns a null pixmap when there is no picture; callers take a null pixmap as the cue to show
// the label's text instead. The medium flag selects which of the two stored images is rendered.
QPixmap labelPicture(const std::optional<ocean::OceanLabelPicture>& picture, bool medium, int size)
{
    if (!picture)
        return {};
    return RenderLabelPicture(medium ? picture->medium : picture->small, picture->format, size);
}

} // namespace

// Builds the lines grid and its model, the context menu actions, the hidden table-text label and
// the fixed-height row of panels below. buildPackingPages fills m_issueLabels and m_issueLists
// during this call. The blink timer used by showSegregationIssues is only created at the end.
QWidget* OceanDeclarationWindow::buildLinesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DgDetailsPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    m_linesModel = new OceanLinesModel(*m_declaration, OceanLinesModel::Kind::Details, this);
    // Each line the model posts rebuilds the segregation issues first and then refreshes the
    // panels of the current line.
    connect(m_linesModel, &OceanLinesModel::linePosted, this, [this] {
        RebuildSegregation();
        refreshLinePanels();
    });
    // Editing starts on a double click, on the platform edit key, or on any typed key.
    m_linesGrid = buildGrid(m_linesModel, QStringLiteral("DetGridTV"), QAbstractItemView::ExtendedSelection,
                            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed,
                            page);
    m_linesModel->layoutColumns(m_linesGrid);
    // The filter lets eventFilter see key presses on the grid for the regulation warning.
    m_linesGrid->installEventFilter(this);
    data::setTag(m_linesGrid, std::make_shared<data::TagSearch>(true, ocean::kSearchDangerousGoods));

    // The grid's context menu.
    m_linesGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt on every request from the grid's own actions, after UpdateLineMenu has
    // set which of them are enabled. The click point is mapped from viewport to global
    // coordinates.
    connect(m_linesGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateLineMenu();
        QMenu menu(this);
        menu.addActions(m_linesGrid->actions());
        menu.exec(m_linesGrid->viewport()->mapToGlobal(at));
    });
    // Creates an action owned by the grid, connects it to the given member function and adds it to
    // the grid's action list, which is where the context menu takes its entries from.
    const auto item = [this](const QString& text, const char* name, void (OceanDeclarationWindow::*run)()) {
        auto* action = new QAction(text, m_linesGrid);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
        m_linesGrid->addAction(action);
        return action;
    };
    m_appendRowAction =
        item(QStringLiteral("Append an empty row to declaration"), "AppendRowItem", &OceanDeclarationWindow::AppendEmptyRow);
    m_insertRowAction = item(QStringLiteral("Insert an empty row to declaration here"), "InsertRowItem",
                             &OceanDeclarationWindow::InsertEmptyRowHere);
    m_userDetailAction = item(QStringLiteral("Additional PSN Details"), "UserDetailItem", &OceanDeclarationWindow::EditUserDetail);
    m_technicalNameAction =
        item(QStringLiteral("Edit Technical Name"), "TechnicalNameItem", &OceanDeclarationWindow::EditTechnicalName);
    m_lineNameAction =
        item(QStringLiteral("Choose Proper Shipping Name..."), "LineNameItem", &OceanDeclarationWindow::ChooseLineName);
    // The name cell of a line made from an entry is not typed into: a double click chooses the name.
    connect(m_linesGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Only a double click on the PSN column opens the name choice, and only when that cell is
        // not editable; editable cells keep normal in-place editing.
        if (index.column() == m_linesModel->columnOf(ImoLineCol::PSN) && !(m_linesModel->flags(index) & Qt::ItemIsEditable))
            ChooseLineName();
    });
    layout->addWidget(m_linesGrid, 1);
    // Starts hidden; refreshTableText shows it only when there is text for the current line.
    m_tableTextLabel = new QLabel(page);
    m_tableTextLabel->setObjectName(QStringLiteral("TableTextLabel"));
    m_tableTextLabel->setWordWrap(true);
    m_tableTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tableTextLabel->hide();
    layout->addWidget(m_tableTextLabel);

    // The panels of the current line take a fixed height; the grid the rest.
    auto* panels = new QWidget(page);
    panels->setObjectName(QStringLiteral("LinePanels"));
    panels->setFixedHeight(250);
    auto* bottom = new QHBoxLayout(panels);
    bottom->setContentsMargins(0, 0, 0, 0);
    // The packing pages (330 to 380 wide) and the label tabs (230 wide) take no stretch, so the
    // text panels absorb the remaining width.
    bottom->addWidget(buildPackingPages(), 0);
    bottom->addWidget(buildLabelPanel(), 0);
    bottom->addWidget(buildTextPanels(), 1);
    layout->addWidget(panels);

    // The timer toggles the issue labels every 500 ms; showSegregationIssues starts and stops it.
    m_blink = new QTimer(this);
    m_blink->setInterval(500);
    connect(m_blink, &QTimer::timeout, this, &OceanDeclarationWindow::blinkIssues);
    return page;
}

QWidget* OceanDeclarationWindow::buildLabelPanel()
{
    // The tabs start empty; refreshHazardLabels deletes and refills them for each current line.
    m_labelTabs = new QTabWidget(this);
    m_labelTabs->setObjectName(QStringLiteral("HazardLabelTabs"));
    m_labelTabs->setFixedWidth(230);
    return m_labelTabs;
}

QWidget* OceanDeclarationWindow::buildTextPanels()
{
    auto* panels = new QWidget(this);
    auto* layout = new QHBoxLayout(panels);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each panel is a caption over a read-only text box, laid out side by side with equal stretch.
    // The optional out-pointer receives the caption label; only the instructions caption is kept,
    // because refreshLinePanels retitles it.
    const auto panel = [&](const QString& caption, const QString& name, QLabel** captionLabel) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(caption, panels);
        label->setObjectName(name + QStringLiteral("Caption"));
        if (captionLabel)
            *captionLabel = label;
        column->addWidget(label);
        auto* box = new QPlainTextEdit(panels);
        box->setObjectName(name);
        box->setReadOnly(true);
        column->addWidget(box, 1);
        layout->addLayout(column, 1);
        return box;
    };
    m_instructions = panel(QStringLiteral("  Packing Instructions"), QStringLiteral("PackingInstructionsText"),
                           &m_instructionsCaption);
    m_specialProvisions =
        panel(QStringLiteral("  Special Provisions"), QStringLiteral("SpecialProvisionsText"), nullptr);
    m_packingProvisions =
        panel(QStringLiteral("   Packing Provisions"), QStringLiteral("PackingProvisionsText"), nullptr);
    return panels;
}

// Only printable text triggers the warning. Arrow, function and control keys carry empty or
// non-printable text and pass silently.
bool OceanDeclarationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The first key typed into the grid in a window brings the warning, once.
    if (watched == m_linesGrid && event->type() == QEvent::KeyPress && !m_regulationWarningShown) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            // The flag is set before the warning is shown, so it appears once per window.
            m_regulationWarningShown = true;
            prompter().ShowWarning(ocean::kRegulationChangeWarning);
        }
    }
    // The event is always passed on and never consumed, so the keystroke still reaches the grid
    // and can start editing.
    return ChildWindow::eventFilter(watched, event);
}

// --- Hazard labels -------------------------------------------------------------------------------

void OceanDeclarationWindow::rebuildLabelIndex()
{
    // Collects every positive dangerous-goods id across all rows, not just the current one, and
    // looks up their hazard labels in a single call.
    const data::RecordSet& lines = m_declaration->lines();
    std::vector<int> goods;
    if (lines.isActive())
        for (int row = 0; row < lines.recordCount(); ++row)
            if (const int id = ocean::OceanLineView(lines, row).dgRegID().value_or(0); id > 0)
                goods.push_back(id);
    // The index is cleared first, so a failed lookup leaves it empty rather than stale. When no
    // line has an entry, no lookup is made.
    m_labelIndex.clear();
    if (!goods.empty())
        guarded([&] { m_labelIndex = ocean::OceanHazardLabelsOf(m_reference, goods); });
}

void OceanDeclarationWindow::refreshHazardLabels()
{
    // Does nothing until the label panel exists. After the tabs are cleared, having no current
    // line leaves them empty.
    if (!m_labelTabs)
        return;
    deleteAllTabs(*m_labelTabs);
    const data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return;
    // Adds one tab holding a picture; when the picture is null, the caption text is shown in its
    // place.
    const auto pictureTab = [this](const QString& caption, const QPixmap& picture, const QString& name) {
        auto* label = new QLabel(m_labelTabs);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        if (picture.isNull())
            label->setText(caption);
        else
            label->setPixmap(picture);
        m_labelTabs->addTab(label, caption);
    };
    // A limited quantity shows its mark with the UN number in place of the labels.
    const ocean::OceanLineView line(lines);
    if (line.isLimitedQuantity()) {
        const QString unNumber = line.unNumber();
        pictureTab(unNumber, ltdQtyMark(unNumber, 150), QStringLiteral("LtdQtyMark"));
        return;
    }
    // A line without an id looks up 0, which rebuildLabelIndex never stores, so such a line gets
    // an empty list plus whatever the marine-pollutant flag adds.
    const auto found = m_labelIndex.find(line.dgRegID().value_or(0));
    const QStringList labels = ocean::OceanLabelsOfLine(found == m_labelIndex.end() ? QStringList() : found->second,
                                                        line.isMarinePollutant().value_or(false));
    if (labels.isEmpty())
        return;
    // Four places and four pages: more labels than that are not drawn.
    const QStringList shown = labels.mid(0, 4);
    std::vector<std::optional<ocean::OceanLabelPicture>> pictures;
    for (const QString& identifier : shown) {
        std::optional<ocean::OceanLabelPicture> picture;
        // A failed picture lookup leaves the optional empty, so that label is drawn as text.
        guarded([&] { picture = ocean::OceanLabelPictureOf(m_reference, identifier); });
        pictures.push_back(picture);
    }
    auto* all = new QWidget(m_labelTabs);
    all->setObjectName(QStringLiteral("AllLabelsPage"));
    auto* grid = new QGridLayout(all);
    for (int i = 0; i < shown.size(); ++i) {
        auto* place = new QLabel(all);
        place->setAlignment(Qt::AlignCenter);
        const QPixmap picture = labelPicture(pictures[std::size_t(i)], false, 80);
        if (picture.isNull())
            place->setText(shown.at(i));
        else
            place->setPixmap(picture);
        place->setToolTip(shown.at(i));
        // Two columns: labels 0 to 3 go to (0,0), (0,1), (1,0) and (1,1).
        grid->addWidget(place, i / 2, i % 2);
    }
    // The "All" page with 80-pixel small pictures comes first, then one 150-pixel medium page per
    // label. Index 0 keeps "All" selected.
    m_labelTabs->addTab(all, QStringLiteral("All"));
    for (int i = 0; i < shown.size(); ++i)
        pictureTab(shown.at(i), labelPicture(pictures[std::size_t(i)], true, 150),
                   QStringLiteral("LabelPage%1").arg(i));
    m_labelTabs->setCurrentIndex(0);
}

// --- Segregation ---------------------------------------------------------------------------------

void OceanDeclarationWindow::RebuildSegregation()
{
    ocean::SegregationRebuild rebuilt;
    // The corrosive prompter is passed into the rebuild. If the rebuild fails, the issue lists
    // keep their previous contents.
    if (!guarded([&] { rebuilt = ocean::RebuildSegregation(*m_segregation, *m_declaration, m_corrosivePrompter.get()); }))
        return;
    showSegregationIssues(rebuilt.issues);
}

void OceanDeclarationWindow::showSegregationIssues(const QStringList& issues)
{
    // Both issue lists (on the LTD QTY page and the Packing page) receive the same issues.
    for (QListWidget* list : m_issueLists) {
        list->clear();
        list->addItems(issues);
    }
    // Restarting from the visible state means the first blink tick hides the labels.
    m_issuesShown = true;
    const bool any = !issues.isEmpty();
    for (QLabel* label : m_issueLabels) {
        QFont font = label->font();
        font.setBold(any);
        label->setFont(font);
        label->setStyleSheet(any ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
        label->setProperty("blinking", any);
    }
    // Every rebuild that finds issues beeps, even when the issues are unchanged.
    if (any) {
        QApplication::beep();
        m_blink->start();
    } else {
        m_blink->stop();
    }
}

void OceanDeclarationWindow::blinkIssues()
{
    // Alternates between red and transparent text. Transparency keeps the labels' space in the
    // layout, and the bold font set by showSegregationIssues stays.
    m_issuesShown = !m_issuesShown;
    for (QLabel* label : m_issueLabels)
        label->setStyleSheet(m_issuesShown ? QStringLiteral("color: red;") : QStringLiteral("color: transparent;"));
}

// --- The context menu ----------------------------------------------------------------------------

void OceanDeclarationWindow::UpdateLineMenu()
{
    const data::RecordSet& lines = m_declaration->lines();
    // Every action needs the DG Details page and an active record set. All but Append also need a
    // current line, and each action also checks the add or edit right.
    const bool onDetails = CurrentPage() == OceanPage::DgDetails && lines.isActive();
    const bool hasLine = onDetails && lines.currentIndex() >= 0;
    m_appendRowAction->setEnabled(onDetails && HasAddRight());
    m_insertRowAction->setEnabled(hasLine && HasAddRight());
    m_userDetailAction->setEnabled(hasLine && HasEditRight());
    // Technical-name editing is offered only when the line already has a non-blank technical name.
    m_technicalNameAction->setEnabled(hasLine && HasEditRight()
                                      && !ocean::OceanLineView(lines).technicalName().trimmed().isEmpty());
    // The PSN choice is offered only when the current entry's table text calls for one.
    m_lineNameAction->setEnabled(hasLine && HasEditRight() && declaration::psnChoiceNeeded(currentTableText()));
}

QString OceanDeclarationWindow::currentTableText()
{
    const data::RecordSet& lines = m_declaration->lines();
    // A missing record set, no current row or an absent id all give 0, which returns empty text.
    const int dgID = lines.isActive() && lines.currentIndex() >= 0 ? ocean::OceanLineView(lines).dgRegID().value_or(0) : 0;
    if (dgID <= 0)
        return {};
    // Table texts are cached per id. A lookup that fails inside guarded stores an empty text, and
    // that id is not fetched again.
    auto found = m_tableTexts.find(dgID);
    if (found == m_tableTexts.end()) {
        QString text;
        guarded([&] { text = declaration::EntryTableText(m_reference, dgID); });
        found = m_tableTexts.emplace(dgID, text).first;
    }
    return found->second;
}

void OceanDeclarationWindow::refreshTableText()
{
    if (!m_tableTextLabel)
        return;
    const data::RecordSet& lines = m_declaration->lines();
    // tableTextBeside decides from the entry's table text and the line's PSN what, if anything, is
    // shown; an empty result hides the label.
    const QString beside = lines.isActive() && lines.currentIndex() >= 0
                               ? declaration::tableTextBeside(currentTableText(), ocean::OceanLineView(lines).psn())
                               : QString();
    m_tableTextLabel->setText(beside.isEmpty() ? QString() : QStringLiteral("Table text: ") + beside);
    m_tableTextLabel->setToolTip(beside);
    m_tableTextLabel->setVisible(!beside.isEmpty());
}

std::optional<QString> OceanDeclarationWindow::askPsn(const QString& tableText, const QStringList& proposals)
{
    // A function set in m_askPsn replaces the dialog.
    if (m_askPsn)
        return m_askPsn(tableText, proposals);
    return PsnChoiceDialog::Ask(this, tableText, proposals);
}

void OceanDeclarationWindow::ChooseLineName()
{
    data::RecordSet& lines = m_declaration->lines();
    // ChooseLineName checks the same conditions as UpdateLineMenu, because it is also reached by a
    // double click, which bypasses the menu's enabled states.
    if (CurrentPage() != OceanPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0 || !HasEditRight())
        return;
    const QString tableText = currentTableText();
    // Pending edits are saved before the choice; if the save is refused, nothing is asked.
    if (!declaration::psnChoiceNeeded(tableText) || !SaveChanges())
        return;
    // The sort order identifies the line across the change, and locate uses it afterwards to make
    // that line current again.
    const int sortOrder = lines.value(ImoLineCol::SortOrder).toInt();
    const std::optional<QString> answer = askPsn(tableText, declaration::psnProposals(tableText));
    if (!answer)
        return;
    std::optional<QString> refusal;
    // A guarded failure ends here silently. A refusal text is shown as a warning under the PSN
    // choice caption, and the line is not re-selected.
    if (!guarded([&] { refusal = ocean::ChooseLineName(*m_declaration, sortOrder, *answer); }))
        return;
    if (refusal) {
        prompter().ShowWarning(*refusal, declaration::kPsnChoiceCaption);
        return;
    }
    lines.locate(ImoLineCol::SortOrder, sortOrder);
    refreshLinePanels();
}

// Makes the record set's current row current in the grid at its UN Number column and moves focus
// to the grid.
void OceanDeclarationWindow::focusLastLine()
{
    data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return;
    m_linesGrid->setCurrentIndex(m_linesModel->index(lines.currentIndex(), m_linesModel->columnOf(ImoLineCol::UN_Number)));
    m_linesGrid->setFocus();
}

void OceanDeclarationWindow::AppendEmptyRow()
{
    // A refused save leaves the declaration without a new line.
    if (!SaveChanges())
        return;
    if (!guarded([this] { m_declaration->AppendEmptyLine(); }))
        return;
    RebuildSegregation();
    focusLastLine();
    refreshLinePanels();
}

void OceanDeclarationWindow::InsertEmptyRowHere()
{
    data::RecordSet& lines = m_declaration->lines();
    // Inserts at the current line's sort order, so a current line and a successful save are both
    // required.
    if (!lines.isActive() || lines.currentIndex() < 0 || !SaveChanges())
        return;
    const int sortOrder = lines.value(ImoLineCol::SortOrder).toInt();
    if (!guarded([&] { m_declaration->InsertEmptyLine(sortOrder); }))
        return;
    // The sort orders moved: the list is filled again from the lines.
    m_segregation->Clear();
    RebuildSegregation();
    focusLastLine();
    refreshLinePanels();
}

std::optional<QString> OceanDeclarationWindow::askText(const QString& caption, const QString& label, const QString& text)
{
    // A function set in m_askText replaces the dialogs. Otherwise the caption selects the dialog,
    // and an unknown caption counts as no answer.
    if (m_askText)
        return m_askText(caption, label, text);
    if (caption == declaration::kTechnicalNameCaption)
        return TechnicalNameDialog::Ask(this, text);
    if (caption == declaration::kUserDetailCaption)
        return UserDetailDialog::Ask(this, text);
    if (caption == declaration::kCAACaption)
        return CaaDialog::Ask(this, text);
    return std::nullopt;
}

// Edits the current line, identified by its sort order. A refusal is shown as an error; a
// successful edit rebuilds the segregation issues but does not refresh the line panels.
void OceanDeclarationWindow::applyLineEdit(const ocean::LineEdits& edits)
{
    std::optional<QString> refusal;
    if (!guarded([&] {
            refusal = m_declaration->EditLine(m_declaration->lines().value(ImoLineCol::SortOrder).toInt(), edits);
        }))
        return;
    if (refusal)
        showError(*refusal);
    else
        RebuildSegregation();
}

void OceanDeclarationWindow::EditTechnicalName()
{
    data::RecordSet& lines = m_declaration->lines();
    if (CurrentPage() != OceanPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0)
        return;
    const QString old = ocean::OceanLineView(lines).technicalName();
    if (old.trimmed().isEmpty())
        return;
    // One outer pair of parentheses is stripped for display, so "(ethanol)" is shown as "ethanol".
    QString shown = old.trimmed();
    if (shown.startsWith(QLatin1Char('(')) && shown.endsWith(QLatin1Char(')')))
        shown = shown.mid(1, shown.size() - 2);
    const std::optional<QString> answer = askText(declaration::kTechnicalNameCaption, declaration::kTechnicalNamePrompt, shown);
    // The answer is re-enclosed before it is compared with the trimmed old name, so confirming the
    // shown text unchanged makes no edit.
    if (!answer || ocean::EnclosedTechnicalName(*answer) == old.trimmed())
        return;
    ocean::LineEdits edits;
    edits.technicalName = *answer;
    applyLineEdit(edits);
}

void OceanDeclarationWindow::EditUserDetail()
{
    data::RecordSet& lines = m_declaration->lines();
    if (CurrentPage() != OceanPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0)
        return;
    const QString old = ocean::OceanLineView(lines).userDetail();
    const std::optional<QString> answer =
        askText(declaration::kUserDetailCaption, declaration::kUserDetailPrompt, old.left(declaration::kUserDetailWidth));
    if (!answer || answer->trimmed() == old.trimmed())
        return;
    ocean::LineEdits edits;
    edits.userDetail = *answer;
    applyLineEdit(edits);
}

} // namespace vantrel::ui
