/*
 * Presents the ocean declaration's line record set in one of two column sets, chosen in the
 * constructor, and turns cell edits into calls on the declaration. data computes two display-only
 * fields, the name with its technical name and detail and the limited-quantity mark, and shows an
 * unanswered marine pollutant tick. flags asks the line rules whether each Details cell may be
 * ticked or typed. setData checks those flags again, then sends ticks and ordinary columns through
 * EditLine and the regulation columns through EditEmptyRow. A refusal text or an Error becomes
 * errorOccurred and nothing is posted; success emits linePosted.
 */
#include "ui/ocean/ocean_lines_model.h"

#include "core/base/errors.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_description.h"
#include "core/ocean/ocean_line_edits.h"
#include "core/ocean/ocean_line_view.h"
#include "core/ocean/ocean_window_rules.h"

#include <QHeaderView>
#include <QTableView>

namespace vantrel::ui {

namespace C = ocean::OceanLineColumn;

namespace {

// Gathers from the row the facts the line rules decide on; a missing registration id counts as 0.
ocean::OceanLineRules rulesAt(const data::RecordSet& lines, int row)
{
    const ocean::OceanLineView line(lines, row);
    ocean::OceanLineFacts facts;
    facts.dgRegID = line.dgRegID().value_or(0);
    facts.marPol = line.marPol();
    facts.ltdQtyType = line.ltdQtyType();
    facts.isLtdQty = line.isLimitedQuantity();
    facts.unNumber = line.unNumber();
    return ocean::OceanLineRulesOf(facts);
}

} // namespace

OceanLinesModel::OceanLinesModel(ocean::OceanDeclaration& declaration, Kind kind, QObject* parent)
    : RecordTableModel(declaration.lines(), parent), m_declaration(declaration), m_kind(kind)
{
    // Tick columns are centred check boxes.
    const auto tick = [](const QString& field, const QString& caption, bool readOnly) {
        Column c;
        c.field = field;
        c.caption = caption;
        c.readOnly = readOnly;
        c.tick = true;
        c.alignment = Qt::AlignCenter;
        return c;
    };
    // Text columns keep the default alignment and no check box.
    const auto text = [](const QString& field, const QString& caption, bool readOnly) {
        Column c;
        c.field = field;
        c.caption = caption;
        c.readOnly = readOnly;
        return c;
    };
    // The summary is read-only and returns early; its PSN_NOS and DisplayLtdQty fields are
    // computed in data.
    if (kind == Kind::Summary) {
        setColumns({text(C::DisplayLtdQty, QStringLiteral("LTD\r\nQTY"), true),
                    tick(C::IsMarPol, QStringLiteral("MAR\r\nPOL"), true),
                    text(C::UN_Number, QStringLiteral("UN Number"), true),
                    text(C::PSN_NOS, QStringLiteral("PSN (TN)"), true),
                    text(C::ClassSubrisk, QStringLiteral("Class or Division (Subrisk)"), true),
                    text(C::PackingGroup, QStringLiteral("Packing Group"), true),
                    text(C::QtyAndPackingType, QStringLiteral("Quantity and type of packing"), true),
                    text(C::Segregation, C::Segregation, true)});
        return;
    }
    // In the details grid only Segregation and EmS are fixed as read-only; the other columns are
    // further limited per row by flags.
    setColumns({tick(C::IsLtdQty, QStringLiteral("LTD\r\nQTY"), false),
                tick(C::IsMarPol, QStringLiteral("MAR\r\nPOL"), false),
                text(C::UN_Number, QStringLiteral("UN Number"), false),
                text(C::PSN, C::PSN, false),
                text(C::TechnicalName, QStringLiteral("Technical Name"), false),
                text(C::ClassSubrisk, QStringLiteral("Class or Division (Subrisk)"), false),
                text(C::PackingGroup, QStringLiteral("Packing Group"), false),
                text(C::QtyAndPackingType, QStringLiteral("Quantity and type of packing"), false),
                text(C::GrossWeight, QStringLiteral("Gross Weight"), false),
                text(C::NetQuantity, QStringLiteral("Net Quantity"), false),
                text(C::NetWeight, QStringLiteral("Net Weight"), false),
                text(C::Cube, QStringLiteral("Cube (m\u00B3)"), false),
                text(C::FlashPoint, QStringLiteral("Flash\r\nPoint\r\n(\u00B0C)"), false),
                text(C::Segregation, C::Segregation, true),
                text(C::EmS, C::EmS, true)});
}

QVariant OceanLinesModel::data(const QModelIndex& index, int role) const
{
    // Indexes outside the rows or columns give an invalid QVariant.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns().size())
        return {};
    const QString& field = columns().at(index.column()).field;
    const data::RecordSet& lines = records();
    const int row = index.row();
    // These two fields are computed from other columns, so only the display and edit roles get a
    // value; DisplayLtdQty is also centred.
    if (field == C::PSN_NOS || field == C::DisplayLtdQty) {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            if (role == Qt::TextAlignmentRole && field == C::DisplayLtdQty)
                return QVariant::fromValue(Qt::AlignCenter);
            return {};
        }
        if (field == C::PSN_NOS) {
            const ocean::OceanLineView line(lines, row);
            return ocean::PsnNos(line.psn(), line.technicalName(), line.userDetail());
        }
        const QVariant isLtdQty = lines.valueAt(row, C::IsLtdQty);
        // A null IsLtdQty is passed as nullopt, so a value never set is kept apart from 0.
        return ocean::DisplayLtdQty(data::isNullValue(isLtdQty) ? std::nullopt
                                                                : std::optional<long long>(isLtdQty.toLongLong()));
    }
    // A marine pollutant question never answered shows half ticked.
    if (role == Qt::CheckStateRole && field == C::IsMarPol && data::isNullValue(lines.valueAt(row, field)))
        return int(Qt::PartiallyChecked);
    // The ticks name what they mark.
    if (role == Qt::DisplayRole && (field == C::IsLtdQty || field == C::IsMarPol) && m_kind == Kind::Details)
        return lines.valueAt(row, field).toInt() != 0
                   ? QVariant(field == C::IsLtdQty ? QStringLiteral("LTD QTY") : QStringLiteral("MAR POL"))
                   : QVariant();
    // All other fields and roles come from the stored columns through the base model.
    return RecordTableModel::data(index, role);
}

QVariant OceanLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    QVariant caption = RecordTableModel::headerData(section, orientation, role);
    // Only horizontal display captions are split; other roles and the row header pass through.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return caption;
    return twoLineCaption(caption.toString());
}

Qt::ItemFlags OceanLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = RecordTableModel::flags(index);
    // Summary cells and rows past the end keep the base flags without asking the rules.
    if (m_kind == Kind::Summary || !index.isValid() || index.row() >= rowCount())
        return f;
    const QString& field = columns().at(index.column()).field;
    // The rules are worked out again on each call from the row's current values, so the flags
    // follow earlier edits to the same line.
    const ocean::OceanLineRules rules = rulesAt(records(), index.row());
    bool allowed = true;
    if (field == C::IsLtdQty)
        allowed = rules.ltdQtyTickable;
    else if (field == C::IsMarPol)
        allowed = rules.marPolTickable;
    else if (field == C::UN_Number || field == C::PSN || field == C::ClassSubrisk || field == C::PackingGroup)
        allowed = rules.regulationEditable;
    // A forbidden cell loses both the tick and the typing flag.
    if (!allowed)
        f &= ~(Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    return f;
}

bool OceanLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The summary never writes.
    if (m_kind == Kind::Summary || !index.isValid() || index.row() >= rowCount() || index.column() >= columns().size())
        return false;
    // The flags are checked again, so a write the rules forbid is refused even when it does not
    // come through the view.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const QString& field = columns().at(index.column()).field;
    data::RecordSet& lines = records();
    // The declaration finds the line by its SortOrder, not by its row in the grid.
    const int sortOrder = lines.valueAt(index.row(), C::SortOrder).toInt();
    std::optional<QString> refusal;
    try {
        if (field == C::IsLtdQty || field == C::IsMarPol) {
            if (role != Qt::CheckStateRole)
                return false;
            ocean::LineEdits edits;
            // Only Qt::Checked, value 2, counts as ticked; a partial tick, value 1, is stored as
            // unticked.
            const bool checked = value.toInt() == Qt::Checked;
            (field == C::IsLtdQty ? edits.isLtdQty : edits.isMarPol) = checked;
            refusal = m_declaration.EditLine(sortOrder, edits);
        } else {
            if (role != Qt::EditRole)
                return false;
            const QString text = value.toString();
            // Unchanged text returns true without an edit and without linePosted. The class column
            // is compared with the stored DGClass value, which is what its edit sets.
            if (lines.valueAt(index.row(), field == C::ClassSubrisk ? C::DGClass : field).toString() == text)
                return true;
            if (field == C::UN_Number || field == C::PSN || field == C::ClassSubrisk || field == C::PackingGroup) {
                ocean::EmptyRowEdits edits;
                if (field == C::UN_Number)
                    edits.unNumber = text;
                else if (field == C::PSN)
                    edits.psn = text;
                else if (field == C::ClassSubrisk)
                    edits.dgClass = text;
                else
                    edits.packingGroup = text;
                // UN number, name, class and packing group go through EditEmptyRow, which may
                // refuse the edit.
                refusal = ocean::EditEmptyRow(m_declaration, sortOrder, edits);
            } else {
                ocean::LineEdits edits;
                if (field == C::TechnicalName)
                    edits.technicalName = text;
                else if (field == C::QtyAndPackingType)
                    edits.qtyAndPackingType = text;
                else if (field == C::GrossWeight)
                    edits.grossWeight = text;
                else if (field == C::NetQuantity)
                    edits.netQuantity = text;
                else if (field == C::NetWeight)
                    edits.netWeight = text;
                else if (field == C::Cube)
                    edits.cube = text;
                else if (field == C::FlashPoint)
                    edits.flashPoint = text;
                else
                    return false;
                refusal = m_declaration.EditLine(sortOrder, edits);
            }
        }
    } catch (const Error& error) {
        // An Error becomes the signal, and the cell stays unchanged.
        emit errorOccurred(error.message());
        return false;
    }
    if (refusal) {
        emit errorOccurred(*refusal);
        return false;
    }
    // Emitted only after the declaration accepted the edit.
    emit linePosted();
    return true;
}

void OceanLinesModel::layoutColumns(QTableView* view) const
{
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignCenter);
    // Three lines for the flash point's caption, two for the others.
    header->setMinimumHeight((m_kind == Kind::Summary ? 2 : 3) * view->fontMetrics().lineSpacing() + 8);
    // The name column is PSN_NOS in the summary and PSN in the details grid.
    const QString psn = m_kind == Kind::Summary ? C::PSN_NOS : C::PSN;
    for (int i = 0; i < columns().size(); ++i) {
        const QString& field = columns().at(i).field;
        // Columns not named below are 64 px wide.
        int width = 64;
        if (field == C::IsLtdQty || field == C::IsMarPol || field == C::DisplayLtdQty)
            width = m_kind == Kind::Summary ? 46 : 72;
        else if (field == C::FlashPoint || field == C::PackingGroup)
            width = 58;
        else if (field == C::QtyAndPackingType)
            width = 130;
        else if (field == C::ClassSubrisk)
            width = 120;
        else if (field == C::TechnicalName || field == C::Segregation)
            width = 110;
        else if (field == psn)
            width = 170;
        view->setColumnWidth(i, width);
    }
    // In the summary the name column takes the spare width; in the details grid the last column
    // does.
    const int stretch = columnOf(psn);
    if (m_kind == Kind::Summary && stretch >= 0)
        header->setSectionResizeMode(stretch, QHeaderView::Stretch);
    else
        header->setStretchLastSection(true);
    // Rows grow to fit their wrapped text.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setWordWrap(true);
}

} // namespace vantrel::ui
