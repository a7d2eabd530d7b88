// The packing panel's entries: which controls are open for the current line,
// choosing its packagings, typing its numbers and closing its packing.

#include "ui/air/air_packing_panel.h"

#include "core/air/air_declaration.h"
#include "core/air/air_line_view.h"
#include "core/air/line_packing.h"
#include "core/air/packing_controls.h"
#include "core/air/quantity_rounding.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace vantrel::ui {

using air::PackagingMode;

// --- State of the current line ----------------------------------------------------------------

int AirPackingPanel::selectedLineRows() const
{
    // Counts whole rows selected in the lines grid; lineEditable compares this count against one,
    // so selecting two or more rows closes the packing for editing.
    return int(m_context.linesGrid.selectionModel()->selectedRows().size());
}

// True only when the lines record set is active and has a current record. For each of the two
// groupings, all packed in one and overpack, the line must belong to no group or to the group the
// declaration has open. At most one grid row may be selected. For example, a line in
// all-packed-in-one group 3 while group 5 is open gives false.
bool AirPackingPanel::lineEditable() const
{
    const data::RecordSet& lines = m_context.declaration.lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return false;
    const air::AirLineView line(lines);
    const int packedInOne = line.allPackedInOne();
    const int overpack = line.overpack();
    return (packedInOne == air::NoGroup || packedInOne == m_context.declaration.openAllPackedInOne())
           && (overpack == air::NoGroup || overpack == m_context.declaration.openOverpack()) && selectedLineRows() <= 1;
}

std::optional<air::ChosenPackaging> AirPackingPanel::chosen(const std::vector<air::PackagingRow>& rows,
                                                         const QString& identifier) const
{
    // A blank identifier gives nothing without searching the rows, so a line with no packaging
    // named for a list counts as having none chosen there.
    if (identifier.isEmpty())
        return std::nullopt;
    return air::FindPackaging(rows, identifier);
}

void AirPackingPanel::refreshControls()
{
    // Every step below writes to the controls, so nothing is done until the close button, and with
    // it the other controls, has been built.
    if (!m_closeButton)
        return;
    const data::RecordSet& lines = m_context.declaration.lines();
    // A line counts only when a transport tab is also shown; without one, mode is None and the
    // facts keep their defaults.
    const bool hasLine = lines.isActive() && lines.currentIndex() >= 0 && m_shownType.has_value();
    const air::AirLineView line(lines);
    const std::optional<air::ChosenPackaging> inner = hasLine ? chosen(m_packagings.inners, line.innerIdentifier()) : std::nullopt;
    const std::optional<air::ChosenPackaging> outer = hasLine ? chosen(m_packagings.outers, line.outerIdentifier()) : std::nullopt;
    const std::optional<air::ChosenPackaging> single = hasLine ? chosen(m_packagings.singles, line.singleIdentifier()) : std::nullopt;
    // The mode comes from which of the three packagings the line names, whether all lists are
    // empty and whether inner packagings are offered at all.
    m_mode = hasLine ? air::PackagingModeOf(m_packagings.allEmpty(), inner.has_value(), outer.has_value(),
                                           single.has_value(), !m_packagings.inners.empty())
                     : PackagingMode::None;

    // The captions depend on the mode alone, so they are set even when no line is shown.
    const air::QuantityCaptions captions = air::QuantityCaptionsOf(m_mode);
    m_quantityLabel->setText(captions.quantity);
    m_quantityLabel->setStyleSheet(captions.quantityInRed ? QStringLiteral("color: red;") : QString());
    m_packagesLabel->setText(captions.packages);

    air::PackingFacts facts;
    if (hasLine) {
        const int openGroup = m_context.declaration.openAllPackedInOne();
        const int lineGroup = line.allPackedInOne();
        facts.mode = m_mode;
        facts.lineEditable = lineEditable();
        facts.lineBeingEdited = lines.isEditing();
        // A line is in the open group when its group equals the open one. It is in a closed group
        // when it has a group other than the open one. For example, open group 2 and line group 5
        // gives closed true and open false.
        facts.inOpenAllPackedInOne = openGroup != air::NoGroup && lineGroup == openGroup;
        facts.inClosedAllPackedInOne = lineGroup != air::NoGroup && lineGroup != openGroup;
        facts.allPackedInOneOpen = openGroup != air::NoGroup;
        facts.innerChosen = inner.has_value();
        facts.outerChosen = outer.has_value();
        facts.singleChosen = single.has_value();
        facts.innersOffered = !m_packagings.inners.empty();
        facts.innerCountFilled = !m_innersPerOuter->text().trimmed().isEmpty();
        facts.quantityFilled = !m_quantity->text().trimmed().isEmpty();
        facts.justChoseInner = m_justChoseInner;
        facts.hasQuantityText = !line.qtyAndPackingType().trimmed().isEmpty();
        facts.freeFormTextBlank = m_freeForm->text().trimmed().isEmpty();
        // The quantity is read with integerOnly false, so a decimal such as 2.5 counts as a
        // number.
        facts.quantityIsNumber = air::ReadPackingNumber(m_quantity->text(), false).value.has_value();
        // The numbers count only where their boxes are open.
        const air::PackingControls open = air::PackingControlsOf(facts);
        // A box that is closed is always valid; an open one is valid when its text reads as a
        // number of the right kind.
        const auto valid = [](bool enabled, QLineEdit* edit, bool integerOnly) {
            return !enabled || air::ReadPackingNumber(edit->text(), integerOnly).value.has_value();
        };
        facts.numbersValid = valid(open.innersPerOuter, m_innersPerOuter, true) && valid(open.quantity, m_quantity, false)
                             && valid(open.packages, m_packages, true);
    }
    const air::PackingControls c = air::PackingControlsOf(facts);
    m_freeForm->setReadOnly(!c.freeFormText);
    m_freeFormLabel->setEnabled(hasLine);
    m_innersPerOuter->setEnabled(c.innersPerOuter);
    m_innersPerOuterLabel->setEnabled(c.innersPerOuter);
    m_quantity->setEnabled(c.quantity);
    m_quantityLabel->setEnabled(c.quantity);
    m_unitCombo->setEnabled(c.unit);
    m_packages->setEnabled(c.packages);
    m_packagesLabel->setEnabled(c.packages);
    // A list is enabled only when the rules allow it and it actually has rows to choose from.
    m_innerList->setEnabled(c.innerList && !m_packagings.inners.empty());
    m_outerList->setEnabled(c.outerList && !m_packagings.outers.empty());
    m_singleList->setEnabled(c.singleList && !m_packagings.singles.empty());
    m_closeButton->setEnabled(c.close);
    m_closeButton->setText(c.closeCaption);
    m_roundingButton->setEnabled(hasLine);
}

// --- Choosing packagings -----------------------------------------------------------------------

void AirPackingPanel::ChooseInnerRow(int row)
{
    // Ignores a disabled list or an index outside it; with 3 inner rows, row 3 returns at once.
    if (!m_innerList->isEnabled() || row < 0 || row >= int(m_packagings.inners.size()))
        return;
    // If guarded gives false, the choice is not followed by marking, refreshing or moving the
    // focus.
    if (!guarded([&] { air::ChooseInner(m_context.declaration.lines(), m_packagings.inners[std::size_t(row)].identifier); }))
        return;
    markUnclosed();
    // This flag feeds facts.justChoseInner; choosing an outer or single packaging, or writing a
    // number, sets it back to false.
    m_justChoseInner = true;
    refresh();
    // The focus goes to the box the choice asks for next: inners per outer after an inner,
    // packages after an outer, quantity after a single packaging.
    m_innersPerOuter->setFocus();
}

void AirPackingPanel::ChooseOuterRow(int row)
{
    if (!m_outerList->isEnabled() || row < 0 || row >= int(m_packagings.outers.size()))
        return;
    if (!guarded([&] { air::ChooseOuter(m_context.declaration.lines(), m_packagings.outers[std::size_t(row)].identifier); }))
        return;
    markUnclosed();
    m_justChoseInner = false;
    refresh();
    m_packages->setFocus();
}

void AirPackingPanel::ChooseSingleRow(int row)
{
    if (!m_singleList->isEnabled() || row < 0 || row >= int(m_packagings.singles.size()))
        return;
    if (!guarded([&] { air::ChooseSingle(m_context.declaration.lines(), m_packagings.singles[std::size_t(row)].identifier); }))
        return;
    markUnclosed();
    m_justChoseInner = false;
    refresh();
    m_quantity->setFocus();
}

// --- The boxes ----------------------------------------------------------------------------------

void AirPackingPanel::writeLineNumber(const QString& column, const QString& text, bool integerOnly)
{
    data::RecordSet& lines = m_context.declaration.lines();
    if (!lines.isActive() || lines.currentIndex() < 0)
        return;
    const air::PackingNumber number = air::ReadPackingNumber(text, integerOnly);
    // An unreadable number is not written; the reading's own message is shown as a warning.
    if (!number.valid) {
        Message message;
        message.kind = MessageKind::Warning;
        message.text = number.message;
        message.caption = air::kConstraintViolation;
        showMessage(message);
        refresh();   // the box shows the line's value again
        return;
    }
    // A valid blank leaves the value a null QVariant; integer columns get an int, others a double.
    QVariant value;
    if (number.value)
        value = integerOnly ? QVariant(int(*number.value)) : QVariant(*number.value);
    const QVariant old = air::AirLineView(lines).value(column);
    // An unchanged value starts no edit and does not mark the line unclosed; only the controls are
    // refreshed.
    if (data::valuesEqual(old, value)) {
        refreshControls();
        return;
    }
    guarded([&] {
        // An edit is begun only when the record set is not already editing, so entries to several
        // columns share one edit.
        if (!lines.isEditing())
            lines.edit();
        lines.setValue(column, value);
        // Outside free-form mode a changed number also goes through air::ClearComposedText; in
        // free-form mode the line's text is the clerk's own typing and is left as it is.
        if (m_mode != PackagingMode::FreeForm)
            air::ClearComposedText(lines);
    });
    markUnclosed();
    m_justChoseInner = false;
    refreshControls();
}

void AirPackingPanel::EnterInnersPerOuter(const QString& text)
{
    // A disabled box ignores the entry. Otherwise the box is given the text first, so a
    // programmatic entry shows the same text it writes.
    if (!m_innersPerOuter->isEnabled())
        return;
    m_innersPerOuter->setText(text);
    writeLineNumber(air::AirLineColumn::NoOfInnersPerOuter, text, true);
}

void AirPackingPanel::EnterQuantity(const QString& text)
{
    if (!m_quantity->isEnabled())
        return;
    m_quantity->setText(text);
    writeLineNumber(air::AirLineColumn::QtyPerInner, text, false);
}

void AirPackingPanel::EnterPackages(const QString& text)
{
    if (!m_packages->isEnabled())
        return;
    m_packages->setText(text);
    writeLineNumber(air::AirLineColumn::NoOfOuters, text, true);
}

void AirPackingPanel::EnterFreeFormText(const QString& text)
{
    data::RecordSet& lines = m_context.declaration.lines();
    // A read-only free-form box, or no current line, leaves the line untouched.
    if (m_freeForm->isReadOnly() || !lines.isActive() || lines.currentIndex() < 0)
        return;
    if (m_freeForm->text() != text)
        m_freeForm->setText(text);
    guarded([&] {
        if (!lines.isEditing())
            lines.edit();
        // Empty text is stored as null rather than as an empty string.
        lines.setValue(air::AirLineColumn::QtyAndPackingType, text.isEmpty() ? QVariant() : QVariant(text));
    });
    markUnclosed();
    refreshControls();
}

void AirPackingPanel::takeTypedValues()
{
    // Pairs each number box with the method that enters it. Only boxes modified since the last
    // take are entered, and the flag is cleared before entering so a value is taken once.
    const std::pair<QLineEdit*, void (AirPackingPanel::*)(const QString&)> boxes[] = {
        {m_innersPerOuter, &AirPackingPanel::EnterInnersPerOuter},
        {m_quantity, &AirPackingPanel::EnterQuantity},
        {m_packages, &AirPackingPanel::EnterPackages}};
    for (const auto& [box, enter] : boxes)
        if (box->isModified()) {
            box->setModified(false);
            (this->*enter)(box->text());
        }
}

void AirPackingPanel::focusFirstEntry()
{
    // Lists come first, in the order inner, single, outer, and each must be enabled and have rows.
    // After them come the free-form box, when writable, then the quantity.
    for (QListWidget* list : {m_innerList, m_singleList, m_outerList})
        if (list->isEnabled() && list->count() > 0) {
            list->setFocus();
            return;
        }
    for (QLineEdit* box : {m_freeForm, m_quantity})
        if (box->isEnabled() && !box->isReadOnly()) {
            box->setFocus();
            return;
        }
}

void AirPackingPanel::markUnclosed()
{
    const data::RecordSet& lines = m_context.declaration.lines();
    // The line is remembered by its sort order rather than its row, so commitEntries can find it
    // again after the current row has moved.
    if (lines.isActive() && lines.currentIndex() >= 0)
        m_unclosedLine = air::AirLineView(lines).sortOrder();
}

bool AirPackingPanel::hasUnclosedEntries() const
{
    // Entries are pending when a line was marked, or when a number box holds typing not yet taken.
    if (m_unclosedLine >= 0)
        return true;
    for (const QLineEdit* box : {m_innersPerOuter, m_quantity, m_packages})
        if (box->isModified())
            return true;
    return false;
}

void AirPackingPanel::discardEntries()
{
    m_unclosedLine = -1;
    // Clearing the modified flags keeps takeTypedValues and hasUnclosedEntries from seeing the
    // discarded typing.
    for (QLineEdit* box : {m_innersPerOuter, m_quantity, m_packages, m_clerkPI})
        box->setModified(false);
    m_clerkPISortOrder = -1;   // the box shows the line's instruction again
}

bool AirPackingPanel::commitEntries(CommitOccasion occasion)
{
    // Typed numbers are taken first, since entering them is what marks the line unclosed.
    takeTypedValues();
    if (m_unclosedLine < 0)
        return true;
    data::RecordSet& lines = m_context.declaration.lines();
    // With no active lines there is nothing left to close, so the pending line is forgotten and
    // the commit succeeds.
    if (!lines.isActive()) {
        m_unclosedLine = -1;
        return true;
    }
    // For example, entries made on the line with sort order 7 at row 2, while row 0 is current,
    // make the record set move to row 2 and the panel refresh for it before closing.
    if (lines.currentIndex() < 0 || air::AirLineView(lines).sortOrder() != m_unclosedLine) {
        // The packing is closed on the line it was typed for.
        int row = -1;
        for (int r = 0; r < lines.recordCount() && row < 0; ++r)
            if (air::AirLineView(lines, r).sortOrder() == m_unclosedLine)
                row = r;
        if (row < 0) {
            m_unclosedLine = -1;   // the line is gone
            return true;
        }
        // If moving to the line fails, the commit fails and the entries stay pending.
        if (!guarded([&] { lines.moveTo(row); }))
            return false;
        refresh();
    }
    refreshControls();
    // When the packing cannot be closed, a warning names the occasion and the button. The
    // ampersand is removed from the caption, so "&Close" reads "Close".
    if (!m_closeButton->isEnabled() || !m_shownType) {
        Message message;
        message.kind = MessageKind::Warning;
        message.caption = incompleteEntryCaption(occasion);
        message.text = incompleteEntryText(
            occasion, QStringLiteral("The packing typed for the goods line on the DG Details tab"),
            QStringLiteral("Complete the packaging and its quantities (the \"%1\" button becomes available), or "
                           "discard the changes.")
                .arg(QString(m_closeButton->text()).remove(QLatin1Char('&'))));
        showMessage(message);
        return false;
    }
    CloseClick();
    // Success means CloseClick cleared the pending line; a refused close leaves it set and gives
    // false.
    return m_unclosedLine < 0;
}

void AirPackingPanel::SetRounding(int decimals)
{
    // Values outside the allowed range are clamped. The menu item whose data equals the result is
    // checked, and the others are unchecked.
    m_rounding = std::clamp(decimals, air::MinRoundingNumber, air::MaxRoundingNumber);
    for (QAction* item : m_roundingButton->menu()->actions())
        item->setChecked(item->data().toInt() == m_rounding);
    // The panel is redrawn only while its page is shown.
    if (m_context.shown())
        refresh();
}

// --- Closing the packing --------------------------------------------------------------------------

air::PackingEntry AirPackingPanel::packingEntry() const
{
    air::PackingEntry entry;
    // Dereferences the shown type, so it must be set; CloseClick checks this before calling.
    entry.type = *m_shownType;
    entry.packingInstruction = printedPackingInstruction();
    const air::AirLineView line(m_context.declaration.lines());
    entry.inner = chosen(m_packagings.inners, line.innerIdentifier());
    entry.outer = chosen(m_packagings.outers, line.outerIdentifier());
    entry.single = chosen(m_packagings.singles, line.singleIdentifier());
    // A disabled box gives no count. An enabled box gives its whole number, or 0 when blank or
    // unreadable, so "4" gives 4 and "" gives 0.
    const auto count = [](QLineEdit* edit) -> std::optional<int> {
        if (!edit->isEnabled())
            return std::nullopt;
        const std::optional<double> value = air::ReadPackingNumber(edit->text(), true).value;
        return value ? std::optional<int>(int(*value)) : std::optional<int>(0);
    };
    entry.innersPerOuter = count(m_innersPerOuter);
    entry.packages = count(m_packages);
    // A blank or unreadable quantity closes as 0.
    entry.quantity = air::ReadPackingNumber(m_quantity->text(), false).value.value_or(0);
    entry.tabUnit = tabUnit();
    entry.rounding = m_rounding;
    return entry;
}

air::TabPacking AirPackingPanel::tabPacking() const
{
    // Without a shown tab there is no instruction to look up, so a default TabPacking is returned.
    if (!m_shownType)
        return {};
    const air::AirLineView line(m_context.declaration.lines());
    return air::TabPackingOf(m_context.reference, line.dgRegID(), line.packingGroup(), *m_shownType, tabPackingInstruction(),
                             line.unitOfMeasure());
}

QString AirPackingPanel::printedPackingInstruction() const
{
    return air::PrintedPackingInstruction(tabPacking(), m_clerkPI->text());
}

void AirPackingPanel::CloseClick()
{
    // The controls are refreshed first, so the mode and the button's state match the entries as
    // they are now.
    refreshControls();
    if (!m_closeButton->isEnabled() || !m_shownType)
        return;
    std::optional<Message> refusal;
    const bool done = guarded([&] {
        if (m_mode == PackagingMode::FreeForm) {
            air::FreeFormEntry entry;
            entry.type = *m_shownType;
            entry.packingInstruction = printedPackingInstruction();
            entry.tabMaximum = tabMaximum();
            entry.maximumUnit = tabPacking().unit;
            entry.text = m_freeForm->text();
            entry.total = air::ReadPackingNumber(m_quantity->text(), false).value.value_or(0);
            entry.unit = tabUnit();
            if (m_packages->isEnabled()) {
                // Blank is one package; text that is no whole number is refused.
                const air::PackingNumber packages = air::ReadPackingNumber(m_packages->text(), true);
                // For example, "3" gives 3 packages, a blank gives 1 (valid, with no value) and
                // "x" gives 0 (invalid).
                entry.packages = packages.value ? int(*packages.value) : (packages.valid ? 1 : 0);
            }
            refusal = air::CloseFreeForm(m_context.declaration, entry);
        } else {
            const air::QtyAndPackingResult result =
                air::ClosePacking(m_context.declaration, packingEntry(), m_provisions.identifiers);
            // Any status other than Composed carries the message that is shown instead of closing.
            if (result.status != air::QtyAndPackingResult::Status::Composed)
                refusal = result.message;
        }
    });
    // A message is shown only when the guarded action ran through. The pending line is cleared
    // only when nothing was refused, and the panel is refreshed in every case.
    if (done && refusal)
        showMessage(*refusal);
    if (done && !refusal)
        m_unclosedLine = -1;
    refresh();
}

} // namespace vantrel::ui
