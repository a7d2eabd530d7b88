/*
 * A table model over a road declaration's line records. It decides for each row which tick cells
 * may change and shows an unanswered marine-pollutant question as half ticked. Every edit goes
 * through the declaration's line operations rather than into the record set directly. The
 * constructor fixes the ten columns. flags() gates setData(), data() and headerData() adjust what
 * is shown, and the static layoutColumns() sizes a view of this model.
 */
#include "ui/road/road_lines_model.h"

#include "core/base/errors.h"
#include "core/declaration/header_columns.h"
#include "core/road/road_columns.h"
#include "core/road/road_declaration.h"
#include "core/road/road_line_view.h"
#include "core/refdata/marine_pollutants.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

namespace vantrel::ui {

namespace RoadLineCol = road::RoadLineColumn;

RoadLinesModel::RoadLinesModel(road::RoadDeclaration& declaration, QObject* parent)
    : RecordTableModel(declaration.lines(), parent), m_declaration(declaration)
{
    // Column order matters: layoutColumns takes the description to be column 2 and reads its
    // minimum widths in this order (units 80, weight 70).
    setColumns({
        {RoadLineCol::NoOfUnits, QStringLiteral("No. of Units")},
        {RoadLineCol::IsDG, QStringLiteral("HM DG"), true, false, 1, 0, Qt::AlignCenter},
        {declaration::LineColumn::PSN, QStringLiteral("PSN / Description")},
        {RoadLineCol::IsLtdQty, QStringLiteral("Ltd. Qty."), false, true, 1, 0, Qt::AlignCenter},
        {RoadLineCol::IsMarPol, QStringLiteral("Mar. Pol."), false, true, 1, 0, Qt::AlignCenter},
        {RoadLineCol::FlashPoint, QStringLiteral("Flash Point (\u00B0C)")},
        {RoadLineCol::TotalQty, QStringLiteral("Total Quantity")},
        {RoadLineCol::Weight, RoadLineCol::Weight},
        {RoadLineCol::Rate, RoadLineCol::Rate},
        {RoadLineCol::Charges, RoadLineCol::Charges},
    });
}

bool RoadLinesModel::ltdQtyPermitted(int row) const
{
    return road::RoadLineView(records(), row).ltdQtyPermitted();
}

bool RoadLinesModel::marinePollutantAnswerable(int row) const
{
    // Dangerous goods only; UN3077 and UN3082 always are marine pollutants.
    const road::RoadLineView line(records(), row);
    // A line that is not a dangerous good is never answerable; for a dangerous good, the UN number
    // is mapped to the pollutant list's form, and the tick is locked when that number is on the
    // always-polluting list.
    return line.isDangerousGood()
        && !refdata::AlwaysMarinePollutants().contains(refdata::MarinePollutantIdNumber(line.unNumber()).value_or(QString()));
}

Qt::ItemFlags RoadLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = RecordTableModel::flags(index);
    // Invalid indexes and rows past the records keep the base flags unchanged.
    if (!index.isValid() || index.row() >= rowCount())
        return f;
    // Removing both the check and the edit flag also makes setData refuse the cell, because it
    // tests these same flags first.
    if ((index.column() == columnOf(RoadLineCol::IsLtdQty) && !ltdQtyPermitted(index.row()))
        || (index.column() == columnOf(RoadLineCol::IsMarPol) && !marinePollutantAnswerable(index.row())))
        f &= ~(Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    return f;
}

QVariant RoadLinesModel::data(const QModelIndex& index, int role) const
{
    // A dangerous good whose marine pollutant question was never answered shows half ticked.
    if (role == Qt::CheckStateRole && index.isValid() && index.row() < rowCount()
        && index.column() == columnOf(RoadLineCol::IsMarPol)) {
        const road::RoadLineView line(records(), index.row());
        // Only a dangerous good with no stored answer is half ticked; an answered line, or a line
        // of other goods, shows whatever the base model gives.
        if (!line.isMarinePollutant().has_value() && line.isDangerousGood())
            return int(Qt::PartiallyChecked);
    }
    return RecordTableModel::data(index, role);
}

QVariant RoadLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant caption = RecordTableModel::headerData(section, orientation, role);
    // The description's caption and every vertical or non-display caption pass through unchanged;
    // only the other horizontal display captions are split over two lines.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == columnOf(declaration::LineColumn::PSN))
        return caption;
    return twoLineCaption(caption.toString());
}

bool RoadLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns().size())
        return false;
    // Cells that flags() locks are refused before any field is looked at.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const QString& field = columns().at(index.column()).field;
    data::RecordSet& lines = records();
    try {
        if (field == RoadLineCol::IsLtdQty) {
            if (role != Qt::CheckStateRole)
                return false;
            const bool checked = value.toInt() == Qt::Checked;
            // SetLimitedQuantity acts on the current line, so the record set is first moved to the
            // edited row.
            if (index.row() != lines.currentIndex())
                lines.moveTo(index.row());
            m_declaration.SetLimitedQuantity(checked);
            return true;
        }
        if (field == RoadLineCol::IsMarPol) {
            if (role != Qt::CheckStateRole)
                return false;
            road::RoadLineEdits edits;
            edits.marinePollutant = value.toInt() == Qt::Checked;
            // Lines are addressed by their sort order, not by row position; this edit sets only
            // the marine-pollutant member.
            m_declaration.EditLine(lines.valueAt(index.row(), declaration::LineColumn::SortOrder).toInt(), edits);
            return true;
        }
        if (role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        // Text equal to what is stored counts as success with no edit, so leaving a cell unchanged
        // posts nothing.
        if (lines.valueAt(index.row(), field).toString() == text)
            return true;
        road::RoadLineEdits edits;
        // Each editable column fills only its own member of the edits; a column not named here,
        // such as the HM DG tick, is refused.
        if (field == RoadLineCol::NoOfUnits)
            edits.units = text;
        else if (field == declaration::LineColumn::PSN)
            edits.description = text;
        else if (field == RoadLineCol::FlashPoint)
            edits.flashPoint = text;
        else if (field == RoadLineCol::TotalQty)
            edits.totalQty = text;
        else if (field == RoadLineCol::Weight)
            edits.weight = text;
        else if (field == RoadLineCol::Rate)
            edits.rate = text;
        else if (field == RoadLineCol::Charges)
            edits.charges = text;
        else
            return false;
        const int sortOrder = lines.valueAt(index.row(), declaration::LineColumn::SortOrder).toInt();
        m_declaration.EditLine(sortOrder, edits);
    } catch (const Error& error) {
        // A rule error from the declaration is reported through errorOccurred and the edit is
        // refused, so the stored value stays as it was.
        emit errorOccurred(error.message());
        return false;
    }
    return true;
}

void RoadLinesModel::layoutColumns(QTableView* view)
{
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Column 2 is the description, as set in the constructor; it alone stretches to take the spare
    // width.
    const int psn = 2;
    header->setSectionResizeMode(psn, QHeaderView::Stretch);
    // Each column as wide as its caption set on two lines (the header is two
    // lines high and wraps them; the units and the weight a little wider for
    // their texts); the description takes what is left, the most of all.
    const QFontMetrics metrics(header->font());
    // Tries every split between words and keeps the width of the wider half at the best split; for
    // example, "Total Quantity" gives the width of "Quantity" instead of the whole caption, and a
    // one-word caption keeps its full width.
    const auto twoLineWidth = [&metrics](const QString& caption) {
        const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int best = metrics.horizontalAdvance(caption);
        for (int split = 1; split < words.size(); ++split)
            best = std::min(best, std::max(metrics.horizontalAdvance(words.mid(0, split).join(QLatin1Char(' '))),
                                           metrics.horizontalAdvance(words.mid(split).join(QLatin1Char(' ')))));
        return best;
    };
    header->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(int(Qt::TextWordWrap)));
    // Minimum widths in constructor order, 80 for the units and 70 for the weight and 0 elsewhere;
    // the caption's width plus 14 wins whenever it is larger.
    const int minimum[] = {80, 0, 0, 0, 0, 0, 0, 70, 0, 0};
    for (int i = 0; i < int(std::size(minimum)) && i < header->count(); ++i) {
        if (i == psn)
            continue;
        const int caption = twoLineWidth(view->model()->headerData(i, Qt::Horizontal).toString());
        view->setColumnWidth(i, std::max(minimum[i], caption + 14));
    }
    // Two text lines plus 8 pixels, so captions that wrap are not cut off.
    header->setMinimumHeight(2 * metrics.lineSpacing() + 8);
    // Rows as high as their descriptions when the lines are shown, not as a
    // cell is typed into: a row that shrank as its edit was taken would move
    // the next row away from under the clerk's click.
    view->setWordWrap(true);
    // Refitting is put off to the event loop, so it runs after the view has taken in the change;
    // dataChanged is not connected, so typing into a cell leaves the row heights as they are.
    const auto fitRows = [view] { QTimer::singleShot(0, view, &QTableView::resizeRowsToContents); };
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, fitRows);
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, view, fitRows);
    QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, view, fitRows);
    // The first fit runs at once, for the rows already present.
    view->resizeRowsToContents();
}

} // namespace vantrel::ui
