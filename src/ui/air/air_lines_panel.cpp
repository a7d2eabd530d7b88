/*
 * Lays the window's lines grid over a hidden label and shows in that label the reference table
 * text of the current line's dangerous good. refreshTableText keeps the text read for one DG
 * registration ID and reads the reference again only when the current line's ID differs.
 * tableTextBeside decides from that text and the line's PSN what, if anything, is shown.
 */
#include "ui/air/air_lines_panel.h"

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/psn_choice.h"
#include "core/data/record_set.h"
#include "ui/shell/error_guard.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantrel::ui {

AirLinesPanel::AirLinesPanel(const air::AirDeclaration& declaration, data::Connection& reference, Prompter& prompter,
                             const std::function<QTableView*(QWidget* panel)>& makeGrid, QWidget* parent)
    : QWidget(parent), m_declaration(declaration), m_reference(reference), m_prompter(prompter)
{
    setObjectName(QStringLiteral("LinesPanel"));
    auto* gridLayout = new QVBoxLayout(this);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(2);
    // The grid is built by the caller's function with the panel as parent and takes all spare
    // height in the layout.
    m_grid = makeGrid(this);
    // The header and at least three lines stay in view whatever the split.
    m_grid->setMinimumHeight(m_grid->fontMetrics().height() * 7);
    m_tableTextLabel = new QLabel(this);
    m_tableTextLabel->setObjectName(QStringLiteral("TableTextLabel"));
    m_tableTextLabel->setWordWrap(true);
    m_tableTextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_tableTextLabel->hide();
    gridLayout->addWidget(m_grid, 1);
    gridLayout->addWidget(m_tableTextLabel);
}

void AirLinesPanel::refreshTableText()
{
    const data::RecordSet& lines = m_declaration.lines();
    QString beside;
    if (lines.isActive() && lines.currentIndex() >= 0) {
        const air::AirLineView line(lines);
        const int dgID = line.dgRegID();
        // A different ID clears the cached text first, so an ID of 0 or below, or a read that
        // runGuarded reports through the prompter, leaves the text empty.
        if (dgID != m_tableTextDG) {
            m_tableText.clear();
            m_tableTextDG = dgID;
            if (dgID > 0)
                runGuarded(m_prompter, [&] { m_tableText = air::tableTextOf(m_reference, dgID); });
        }
        beside = declaration::tableTextBeside(m_tableText, line.psn());
    }
    // An empty result clears the text and tooltip and hides the label, so no caption stands alone.
    m_tableTextLabel->setText(beside.isEmpty() ? QString() : QStringLiteral("Table text: ") + beside);
    m_tableTextLabel->setToolTip(beside);
    m_tableTextLabel->setVisible(!beside.isEmpty());
}

} // namespace vantrel::ui
