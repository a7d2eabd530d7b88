// The lines of the road window: the grid with its navigator, adding a line
// of dangerous goods from the road list (with the technical name of an
// n.o.s. entry), free lines, and the packing instructions and special
// provisions of the current line.

#include "core/base/errors.h"
#include "core/data/record_set.h"
#include "core/data/tag_objects.h"
#include "core/declaration/header_columns.h"
#include "core/declaration/psn_choice.h"
#include "core/road/road_check.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_line_view.h"
#include "core/road/road_reference_texts.h"
#include "ui/declaration/memo_dialog.h"
#include "ui/declaration/psn_choice_dialog.h"
#include "ui/road/road_lines_model.h"
#include "ui/road/ship_dec_cfr.h"
#include "ui/shell/error_guard.h"


#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vantrel::ui {

namespace LineColumn = declaration::LineColumn;

// Builds and runs the lines part of the road window: a tab holding the line grid with its
// navigator buttons, table text label and load panel, a tab of reference texts, and the record
// pages added after them. The load panel listens to the lines record set and is rebuilt from
// SummarizeLoad on each change, queuing at most one physical-state question per declaration and
// line. Lines are added either as free lines or from a dangerous goods row, with the proper
// shipping name and technical name asked first; both prompts can be replaced by the functions in
// m_askPsn and m_askTechnicalName. Table texts are cached by dangerous goods entry id.
QWidget* RoadDeclarationWindow::buildLinesArea()
{
    m_linePages = new QTabWidget;
    m_linePages->setObjectName(QStringLiteral("LinePages"));

    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("LineItemDetailsPage"));
    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* navigator = new QHBoxLayout;
    const auto button = [&](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, details);
        b->setObjectName(name);
        b->setToolTip(hint);
        navigator->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("AppendLineButton"), QStringLiteral("+"), QStringLiteral("Add a non-DG line item")),
            &QPushButton::clicked, this, &RoadDeclarationWindow::AppendFreeLine);
    connect(button(QStringLiteral("DeleteLineButton"), QStringLiteral("\u2212"), QStringLiteral("Delete this line item")),
            &QPushButton::clicked, this, [this] {
                data::RecordSet& lines = m_declaration->lines();
                if (!lines.isActive() || lines.isEmpty())
                    return;
                const int sortOrder = lines.value(LineColumn::SortOrder).toInt();
                guarded([&] { m_declaration->DeleteLines({sortOrder}); });
            });
    connect(button(QStringLiteral("PostLineButton"), QStringLiteral("\u2713"), QStringLiteral("Save all changes")),
            &QPushButton::clicked, this, [this] { SaveChanges(); });
    connect(button(QStringLiteral("CancelLineButton"), QStringLiteral("\u2717"), QStringLiteral("Cancel changes")),
            &QPushButton::clicked, this, [this] { CancelChanges(); });
    // At this point the only push buttons on the details page are the four navigator buttons, so
    // all of them get the same narrow width.
    for (QPushButton* b : details->findChildren<QPushButton*>())
        b->setFixedWidth(32);
    // Never offered to a user who may not delete (the question would only end in a refusal).
    details->findChild<QPushButton*>(QStringLiteral("DeleteLineButton"))->setEnabled(HasDeleteRight());
    navigator->addStretch(1);
    layout->addLayout(navigator);

    m_linesModel = new RoadLinesModel(*m_declaration, this);
    // Editing starts on a double click, the edit key or any typed key; extended selection lets
    // several rows be selected.
    m_linesGrid = buildGrid(m_linesModel, QStringLiteral("LinesGrid"), QAbstractItemView::ExtendedSelection,
                            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed,
                            details);
    m_declarationGrid = m_linesGrid;
    RoadLinesModel::layoutColumns(m_linesGrid);
    // The filter catches Down on the last row and appends a line (see eventFilter).
    m_linesGrid->installEventFilter(this);
    data::setTag(m_linesGrid, std::make_shared<data::TagSearch>(true, road::kSearchDangerousGoods));
    // The name of a line of dangerous goods, chosen again from its table text.
    m_lineNameAction = new QAction(QStringLiteral("Choose Proper Shipping Name..."), m_linesGrid);
    m_lineNameAction->setObjectName(QStringLiteral("LineNameItem"));
    connect(m_lineNameAction, &QAction::triggered, this, &RoadDeclarationWindow::ChooseLineName);
    m_linesGrid->addAction(m_lineNameAction);
    // The grid's context menu lists the grid's actions, here only the name choice.
    m_linesGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_tableTextLabel = new QLabel(details);
    m_tableTextLabel->setObjectName(QStringLiteral("TableTextLabel"));
    m_tableTextLabel->setWordWrap(true);
    m_tableTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tableTextLabel->hide();
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(m_linesGrid, 1);
    gridColumn->addWidget(m_tableTextLabel);
    auto* gridAndLoad = new QHBoxLayout;
    gridAndLoad->addLayout(gridColumn, 1);
    gridAndLoad->addWidget(buildLoadPanel(details));
    layout->addLayout(gridAndLoad, 1);
    m_linePages->addTab(details, road::kLineDetailsCaption);

    auto* texts = new QWidget;
    texts->setObjectName(QStringLiteral("ReferenceTextsPage"));
    auto* textLayout = new QHBoxLayout(texts);
    textLayout->setContentsMargins(2, 2, 2, 2);
    const auto textBox = [&](const QString& name, const QString& caption) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(caption, texts));
        auto* box = new QPlainTextEdit(texts);
        box->setObjectName(name);
        box->setReadOnly(true);
        column->addWidget(box, 1);
        textLayout->addLayout(column, 1);
        return box;
    };
    m_packingInstructions = textBox(QStringLiteral("PackingInstructionsText"), QStringLiteral("Packing Instructions"));
    m_specialProvisions =
        textBox(QStringLiteral("SpecialProvisionsText"), QStringLiteral("Special Provisions and Exceptions"));
    // The reference texts must stay the second tab: linePageChanged refreshes them only for index
    // 1, and delete is allowed only while index 0 is shown.
    m_linePages->addTab(texts, road::kReferenceTextsCaption);
    addRecordPages(m_linePages);
    connect(m_linePages, &QTabWidget::currentChanged, this, &RoadDeclarationWindow::linePageChanged);
    return m_linePages;
}

QWidget* RoadDeclarationWindow::buildLoadPanel(QWidget* parent)
{
    auto* panel = new QGroupBox(QStringLiteral("Placards and Segregation"), parent);
    panel->setObjectName(QStringLiteral("LoadPanel"));
    // Narrow, its texts wrap: the goods grid beside it keeps the room for the descriptions.
    panel->setFixedWidth(panel->fontMetrics().averageCharWidth() * 34);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 6);
    auto* placardsCaption = new QLabel(QStringLiteral("Placards required:"), panel);
    placardsCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(placardsCaption);
    m_placardsRequired = new QLabel(panel);
    m_placardsRequired->setObjectName(QStringLiteral("PlacardsRequiredLabel"));
    m_placardsRequired->setWordWrap(true);
    m_placardsRequired->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_placardsRequired);
    auto* segregationCaption = new QLabel(QStringLiteral("Segregation issues:"), panel);
    segregationCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(segregationCaption);
    m_segregationList = new QListWidget(panel);
    m_segregationList->setObjectName(QStringLiteral("SegregationList"));
    m_segregationList->setWordWrap(true);
    // A quoted note can be taller than the list: scroll by pixel so that all of it can be read.
    m_segregationList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_segregationList->setSelectionMode(QAbstractItemView::NoSelection);
    m_segregationList->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_segregationList, 1);

    // The panel follows the lines as they are added, changed and removed.
    data::RecordSet& lines = m_declaration->lines();
    // A reset, insert, removal or change of any line rebuilds the whole panel.
    connect(&lines, &data::RecordSet::rowsReset, this, &RoadDeclarationWindow::refreshLoadPanel);
    connect(&lines, &data::RecordSet::rowInserted, this, &RoadDeclarationWindow::refreshLoadPanel);
    connect(&lines, &data::RecordSet::rowRemoved, this, &RoadDeclarationWindow::refreshLoadPanel);
    connect(&lines, &data::RecordSet::rowChanged, this, &RoadDeclarationWindow::refreshLoadPanel);
    return panel;
}

void RoadDeclarationWindow::refreshLoadPanel()
{
    if (!m_placardsRequired || !m_segregationList)
        return;
    // The list is rebuilt from scratch each time; a closed or empty lines set shows the None
    // texts.
    m_segregationList->clear();
    const data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || lines.isEmpty()) {
        m_placardsRequired->setText(QStringLiteral("None required"));
        m_placardsRequired->setToolTip({});
        m_segregationList->addItem(QStringLiteral("None"));
        return;
    }
    road::RoadLoadSummary summary;
    // A failed summary shows its error in place of the placards text and leaves the segregation
    // list empty.
    try {
        summary = road::SummarizeLoad(*m_declaration);
    } catch (const std::exception& e) {
        m_placardsRequired->setText(errorMessageOf(e));
        return;
    }
    QString placardsText = road::PlacardsRequiredText(summary.placards);
    // What only the clerk can answer is shown, never left to a tooltip.
    for (const QString& question : summary.placards.questions)
        placardsText += QStringLiteral("\n\n") + question;
    m_placardsRequired->setText(placardsText);
    m_placardsRequired->setToolTip(summary.placards.notes.join(QLatin1Char('\n')));
    // Each issue gets a marker by level: X for forbidden pairs, also drawn in dark red; O for
    // pairs to keep apart; Note for the rest. The full message is repeated in the tooltip.
    for (const road::SegregationIssue& issue : summary.segregation) {
        auto* item = new QListWidgetItem(
            (issue.level == road::SegregationLevel::Forbidden  ? QStringLiteral("X  ")
             : issue.level == road::SegregationLevel::Separate ? QStringLiteral("O  ")
                                                               : QStringLiteral("Note  "))
                + issue.message,
            m_segregationList);
        item->setToolTip(issue.message);
        if (issue.level == road::SegregationLevel::Forbidden)
            item->setForeground(QColor(160, 0, 0));
    }
    // A line whose state decides a pair is asked once, after the panel is drawn.
    for (int sortOrder : road::LinesToAskForState(summary.segregation))
        if (m_stateAsked.insert({m_declaration->id(), sortOrder}).second)
            QTimer::singleShot(0, this, [this, sortOrder] { askPhysicalState(sortOrder); });
    // A message about segregation being unavailable replaces the all-clear text, which appears
    // only when there are no issues.
    if (!summary.segregationUnavailable.isEmpty())
        m_segregationList->addItem(summary.segregationUnavailable);
    else if (summary.segregation.empty())
        m_segregationList->addItem(QStringLiteral("None: the lines may ride together."));
}

void RoadDeclarationWindow::askPhysicalState(int sortOrder)
{
    // Runs from the timer, so the line may have been removed or answered in the meantime. Pending
    // edits are saved first, the row is found by SortOrder, and nothing is asked if the row is
    // gone or already has a state.
    data::RecordSet& lines = m_declaration->lines();
    if (!lines.isActive() || !SaveChanges())
        return;
    const int current = lines.currentIndex();
    int row = -1;
    // The loop keeps the last row with that SortOrder; for example, with SortOrders 1, 2, 3 and
    // sortOrder 2 it finds row 1.
    for (int i = 0; i < lines.recordCount(); ++i)
        if (lines.valueAt(i, declaration::LineColumn::SortOrder).toInt() == sortOrder)
            row = i;
    if (row < 0 || road::RoadLineView(lines, row).physicalState().has_value())
        return;
    const std::optional<int> state =
        road::AskPhysicalState(prompter(), sortOrder, road::RoadLineView(lines, row).description());
    if (!state)
        return;
    road::RoadLineEdits edits;
    edits.physicalState = *state;
    guarded([&] { m_declaration->EditLine(sortOrder, edits); });
    // Goes back to the row index that was current before the edit, if it is still in range.
    if (current >= 0 && current < lines.recordCount())
        lines.moveTo(current);
}

bool RoadDeclarationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Down with no modifiers on the last row appends a free line and swallows the key. Shift+Down,
    // and Down on any other row, go to the base filter and the grid as usual.
    if (watched == m_linesGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        const data::RecordSet& lines = m_declaration->lines();
        if (lines.isActive() && !lines.isEmpty() && lines.currentIndex() == lines.recordCount() - 1) {
            AppendFreeLine();
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void RoadDeclarationWindow::ShowLinePage(int index)
{
    m_linePages->setCurrentIndex(index);
}

void RoadDeclarationWindow::linePageChanged(int index)
{
    if (index == 1)
        refreshReferenceTexts();
}

void RoadDeclarationWindow::refreshReferenceTexts()
{
    // Both boxes are cleared first, so a free line without a dangerous goods entry, or a failed
    // lookup, leaves them empty.
    m_packingInstructions->clear();
    m_specialProvisions->clear();
    const road::RoadLineView line(m_declaration->lines());
    const std::optional<int> entry = line.dgRegID();
    if (!entry)
        return;
    road::RoadReferenceTexts texts;
    // The texts depend on the entry and the current line's packing group.
    if (!guarded([&] { texts = road::RoadReferenceTextsOf(m_reference, *entry, line.packingGroup()); }))
        return;
    m_packingInstructions->setPlainText(texts.packingInstructions);
    m_specialProvisions->setPlainText(texts.specialProvisions);
    // The cursors move to the start so that the top of a long text shows.
    m_packingInstructions->moveCursor(QTextCursor::Start);
    m_specialProvisions->moveCursor(QTextCursor::Start);
}

void RoadDeclarationWindow::currentLineChanged()
{
    // The tick's own flags follow the line (RoadLinesModel::flags); the view redraws them.
    if (m_linesGrid)
        m_linesGrid->viewport()->update();
    refreshTableText();
}

QString RoadDeclarationWindow::currentTableText()
{
    const data::RecordSet& lines = m_declaration->lines();
    // Returns an empty text when no line is current or the line has no dangerous goods entry.
    if (!lines.isActive() || lines.currentIndex() < 0)
        return {};
    const std::optional<int> entry = road::RoadLineView(lines).dgRegID();
    if (!entry)
        return {};
    const int dgID = *entry;
    auto found = m_tableTexts.find(dgID);
    // Looks the table text up once per entry id. A failed lookup is cached as an empty text too,
    // so it is not retried for that entry.
    if (found == m_tableTexts.end()) {
        QString text;
        guarded([&] { text = declaration::EntryTableText(m_reference, dgID); });
        found = m_tableTexts.emplace(dgID, text).first;
    }
    return found->second;
}

void RoadDeclarationWindow::refreshTableText()
{
    if (!m_tableTextLabel)
        return;
    // The description holds the chosen name; the table text is shown where it offered a choice.
    const QString table = currentTableText();
    // The label and the name action appear only when the table text offers a choice of names; the
    // action also needs the edit right.
    const bool shown = declaration::psnChoiceNeeded(table);
    m_tableTextLabel->setText(shown ? QStringLiteral("Table text: ") + table : QString());
    m_tableTextLabel->setToolTip(shown ? table : QString());
    m_tableTextLabel->setVisible(shown);
    if (m_lineNameAction)
        m_lineNameAction->setEnabled(shown && HasEditRight());
}

std::optional<QString> RoadDeclarationWindow::askPsn(const QString& tableText, const QStringList& proposals)
{
    // A function set in m_askPsn answers instead of the dialog, so the choice can be made without
    // opening a window.
    if (m_askPsn)
        return m_askPsn(tableText, proposals);
    return PsnChoiceDialog::Ask(this, tableText, proposals);
}

void RoadDeclarationWindow::ChooseLineName()
{
    data::RecordSet& lines = m_declaration->lines();
    // Needs a current line, the edit right and a table text that offers a choice, and saves
    // pending edits before asking; cancelling the dialog changes nothing.
    if (!lines.isActive() || lines.currentIndex() < 0 || !HasEditRight())
        return;
    const QString tableText = currentTableText();
    if (!declaration::psnChoiceNeeded(tableText) || !SaveChanges())
        return;
    // The line's SortOrder is kept so the cursor can be put back on the renamed line after the
    // edit.
    const int sortOrder = lines.value(LineColumn::SortOrder).toInt();
    const std::optional<QString> answer = askPsn(tableText, declaration::psnProposals(tableText));
    if (!answer)
        return;
    guarded([&] {
        road::RoadLineEdits edits;
        edits.description = m_declaration->DescriptionWithName(sortOrder, *answer);
        m_declaration->EditLine(sortOrder, edits);
    });
    lines.locate(LineColumn::SortOrder, sortOrder);
    refreshTableText();
}

void RoadDeclarationWindow::AppendFreeLine()
{
    // Needs a stored declaration, that is, an id above zero; a new, unsaved one gets no free line.
    if (m_declaration->id() <= 0)
        return;
    if (!guarded([this] { m_declaration->AppendFreeLine(QString()); }))
        return;
    m_linesGrid->setFocus();
    // On success focus moves to the grid at the record set's current row.
    m_linesGrid->setCurrentIndex(m_linesModel->index(m_declaration->lines().currentIndex(), 0));
}

std::optional<QString> RoadDeclarationWindow::askTechnicalName(const QString& proposed)
{
    if (m_askTechnicalName)
        return m_askTechnicalName(proposed);
    MemoRules rules;
    rules.caption = QStringLiteral("Technical Name");
    rules.prompt = QStringLiteral(
        "A technical name is required for this dangerous good to be shipped.   Please enter the appropriate technical "
        "name, or click Cancel to return to the DG Search tab.");
    // OK stays disabled for blank or whitespace-only text; the answer is trimmed, and Cancel gives
    // no value.
    rules.okEnabled = [](const QString& memo) { return !memo.trimmed().isEmpty(); };
    MemoDialog dialog(rules, this);
    const std::optional<QString> text = dialog.Ask(proposed);
    if (!text)
        return std::nullopt;
    return text->trimmed();
}

void RoadDeclarationWindow::addLineFrom(const road::RoadDgRow& row, const QString& proposedTechnicalName, const QString& flashPoint)
{
    // Ignores rows without a positive id, and does nothing while the lines are closed.
    if (row.entry.id <= 0 || !m_declaration->lines().isActive())
        return;
    // The name to print first: an n.o.s. name asks for its technical name.
    QString psn = row.entry.psn.trimmed();
    if (declaration::psnChoiceNeeded(row.entry.psn)) {
        const std::optional<QString> answer = askPsn(psn, declaration::psnProposals(row.entry.psn));
        // Cancelling the name choice shows the psnNotChosen message and adds nothing.
        if (!answer) {
            prompter().prompt(declaration::psnNotChosen(row.entry.idNumber, row.entry.psn));
            return;
        }
        psn = answer->trimmed();
    }
    std::optional<QString> technicalName;
    // technicalNameAsked decides from the entry's n.o.s. flag and the chosen name whether to
    // prompt. A cancelled prompt leaves technicalName empty, and the line is still passed to
    // AddLineFromDG.
    if (declaration::technicalNameAsked(row.entry.nos, psn))
        technicalName = askTechnicalName(proposedTechnicalName);
    if (!guarded([&] { m_declaration->AddLineFromDG(row.entry, technicalName, flashPoint, psn); }))
        return;
    // After adding, the window shows the declaration page and the line details tab, with the last
    // line made current in both the record set and the grid.
    showPageDirect(int(road::RoadPage::Declaration));
    m_linePages->setCurrentIndex(0);
    data::RecordSet& lines = m_declaration->lines();
    if (!lines.isEmpty()) {
        lines.last();
        m_linesGrid->setCurrentIndex(m_linesModel->index(lines.currentIndex(), 0));
    }
    m_linesGrid->setFocus();
}

} // namespace vantrel::ui
