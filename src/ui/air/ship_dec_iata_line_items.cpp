// The hazard labels of the current air goods line, and the lines grid's
// pop-up items: the technical name, the additional PSN details and the
// labels summary of the shipment.

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/clerk_entries.h"
#include "ui/air/all_labels_form.h"
#include "core/declaration/dialog_texts.h"
#include "ui/air/air_packing_panel.h"
#include "core/air/iata_dm.h"
#include "ui/air/ship_dec_iata.h"
#include "core/air/units.h"
#include "ui/declaration/technical_name_dlg.h"
#include "core/data/record_set.h"
#include "core/base/errors.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace vantrel::ui {

using air::TransportType;

// --- The line pop-up ----------------------------------------------------------------------------------

void AirDeclarationWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const data::RecordSet& lines = m_declaration->lines();
    // The line items show only when the click lands inside the visible lines grid on the DG
    // Details page. Elsewhere the menu keeps just its base items.
    const bool onLines = CurrentPage() == air::AirPage::DgDetails && m_linesGrid->isVisible()
                         && m_linesGrid->rect().contains(m_linesGrid->mapFromGlobal(event->globalPos()));
    // A line counts as current only when the lines record set is active and has a current row. An
    // empty set has index -1.
    const bool hasLine = lines.isActive() && lines.currentIndex() >= 0;
    // Every item in m_linePopupItems follows the same visibility, including the group items that
    // buildLinesPage appends.
    for (QAction* item : m_linePopupItems)
        item->setVisible(onLines);
    // Technical-name editing is offered only when the current line already holds a non-blank name.
    // EditTechnicalName returns early in exactly that case.
    m_technicalNameAction->setEnabled(hasLine && !air::AirLineView(lines).technicalName().trimmed().isEmpty());
    m_userDetailAction->setEnabled(hasLine);
    // This item is disabled every time the menu opens, whatever line is current.
    m_editQuantityAction->setEnabled(false);
    // The labels summary needs a stored declaration (id above zero), the same test ViewAllLabels
    // makes before it runs.
    m_viewAllLabelsAction->setEnabled(hasLine && m_declaration->id() > 0);
    ChildWindow::contextMenuEvent(event);
}

// When m_askText is set, it replaces the technical-name dialog, with the shared caption and
// prompt.
std::optional<QString> AirDeclarationWindow::askTechnicalName(const QString& proposed)
{
    if (!m_askText)
        return TechnicalNameDialog::Ask(this, proposed);
    return m_askText(declaration::kTechnicalNameCaption, declaration::kTechnicalNamePrompt, proposed);
}

void AirDeclarationWindow::EditTechnicalName()
{
    data::RecordSet& lines = m_declaration->lines();
    // The same guards as the pop-up: DG Details page, an active set and a current row.
    if (CurrentPage() != air::AirPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0)
        return;
    const QString old = air::AirLineView(lines).technicalName();
    if (old.trimmed().isEmpty())
        return;
    // The old name and the optional dialog result are combined into one answer. An unchanged
    // answer writes nothing and leaves the record set untouched.
    const QString answer = declaration::TechnicalNameAnswer(old, askTechnicalName(old));
    if (answer == old)
        return;
    guarded([&] {
        // The dialog keeps OK disabled for a name the column cannot hold; nothing is cut here.
        if (answer.mid(1, answer.size() - 2).trimmed().isEmpty())
            throw RuleError(QStringLiteral("A technical name cannot be removed from an n.o.s. entry; the name was "
                                           "not changed."));
        // The error gives the excess count: an answer 3 characters over kTechnicalNameWidth passes
        // 3 to TechnicalNameTooLong.
        if (answer.size() > declaration::kTechnicalNameWidth)
            throw RuleError(declaration::TechnicalNameTooLong(int(answer.size()) - declaration::kTechnicalNameWidth));
        // An edit already open on the row is reused rather than started again. post() then writes
        // the value.
        if (!lines.isEditing())
            lines.edit();
        // An empty value is stored as a null variant, not as an empty string.
        lines.setValue(air::AirLineColumn::TechnicalName, answer.isEmpty() ? QVariant() : QVariant(answer));
        lines.post();
    });
}

void AirDeclarationWindow::EditUserDetail()
{
    data::RecordSet& lines = m_declaration->lines();
    if (CurrentPage() != air::AirPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0)
        return;
    const QString old = air::AirLineView(lines).userDetail();
    // The dialog shows what the column holds: its first 100 characters.
    const QString shown = old.left(declaration::kUserDetailWidth);
    // As with the technical name, m_askText replaces the dialog when it is set.
    const std::optional<QString> typed = m_askText
                                             ? m_askText(declaration::kUserDetailCaption, declaration::kUserDetailPrompt, shown)
                                             : UserDetailDialog::Ask(this, shown);
    // The stored value is compared with old, not with the cut-down text shown, to decide whether
    // anything is written.
    const QString answer = declaration::UserDetailFromDialog(old, typed);
    if (answer == old)
        return;
    guarded([&] {
        // The dialog keeps OK disabled for details the column cannot hold; nothing is cut here.
        if (answer.size() > declaration::kUserDetailWidth)
            throw RuleError(declaration::UserDetailTooLong(int(answer.size()) - declaration::kUserDetailWidth));
        // As for the technical name, an open edit is reused and the row is posted at once.
        if (!lines.isEditing())
            lines.edit();
        lines.setValue(air::AirLineColumn::UserDetail, answer.isEmpty() ? QVariant() : QVariant(answer));
        lines.post();
    });
}

void AirDeclarationWindow::EnterClerkLimitedQuantity()
{
    data::RecordSet& lines = m_declaration->lines();
    // Besides a current line on DG Details, the packing panel must report the line as editable.
    if (CurrentPage() != air::AirPage::DgDetails || !lines.isActive() || lines.currentIndex() < 0 || !m_packingPanel->lineEditable())
        return;
    const QString caption = QStringLiteral("Limited Quantity from the Manual");
    // Both prompts share the caption. Cancelling the input dialog yields nullopt, which ends the
    // command without a change.
    const auto ask = [&](const QString& prompt, const QString& text) -> std::optional<QString> {
        if (m_askText)
            return m_askText(caption, prompt, text);
        bool ok = false;
        const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, text, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    const air::AirLineView line(lines);
    // The instruction prompt names the line's UN number and starts from the line's current
    // limited-quantity instruction.
    const std::optional<QString> instruction =
        ask(QStringLiteral("Limited-quantity packing instruction (Y...) the manual gives for %1:").arg(line.unNumber()),
            line.ltdQtyPI());
    if (!instruction)
        return;
    const std::optional<QString> limitText =
        ask(QStringLiteral("Limit per package, with its unit (for example 1 L or 30 kg G):"), QString());
    if (!limitText)
        return;
    // The limit is parsed outside guarded, and a failed parse is thrown as a RuleError inside it,
    // so it is reported the same way as core errors.
    const std::optional<air::QuantityWithUnit> limit = air::ParseQuantityWithUnit(*limitText);
    std::optional<Message> refusal;
    guarded([&] {
        if (!limit)
            throw RuleError(QStringLiteral("Type the limit as a number and its unit, for example 1 L or 30 kg G."));
        // The core returns a message when it refuses the entry. That message is shown after
        // guarded returns.
        refusal = air::SetClerkLimitedQuantity(*m_declaration, *instruction, limit->value, limit->unit);
    });
    if (refusal) {
        showMessage(*refusal);
        return;
    }
    // The packing panel is switched to show the Limited Quantity transport type.
    m_packingPanel->showTransportType(air::TransportType::LimitedQuantity);
}

void AirDeclarationWindow::ViewAllLabels()
{
    // An unsaved declaration has no id to summarise labels for, so nothing is shown.
    if (m_declaration->id() <= 0)
        return;
    guarded([this] {
        // The label summary is scoped to the whole declaration, not to the current line.
        ShowLabelSummary(this, prompter(), m_iataDM, customer(), m_declaration->id(), air::LabelScope::Declaration);
    });
}

} // namespace vantrel::ui
