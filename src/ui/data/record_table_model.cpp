/*
 * Presents a RecordSet as a flat table of configured columns for item views, and keeps a view's
 * current row and the set's current record in step. m_fieldIndexes runs parallel to m_columns and
 * holds each column's resolved field index; it is rebuilt on every reset of the set's rows. The
 * row count is cached in m_rowCount and changed only between the set's announce/done signal pairs,
 * so the begin and end calls reach views in the order Qt requires. Edits from a view go through
 * setData(), which moves the set to the row, starts an edit and sets the value; refusals surface
 * as errorOccurred. linkSelection() ties in a selection model: view row changes move the set
 * (after m_rowChangeGuard, if set), and set moves are shown through showCurrentInView(), with
 * m_syncing and m_changingRows stopping the echoes.
 */
#include "ui/data/record_table_model.h"

#include "core/base/date_text.h"
#include "core/base/errors.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>

namespace vantrel::ui {

namespace {

// Only built-in numeric types count; numbers held as text are not right-aligned.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

RecordTableModel::RecordTableModel(data::RecordSet& records, QObject* parent)
    : QAbstractTableModel(parent), m_records(&records)
{
    m_rowCount = records.recordCount();

    // The set announces each change before it makes it, so the views see
    // the old rows until the change is complete.
    connect(&records, &data::RecordSet::rowsAboutToBeReset, this, [this] {
        // m_changingRows stays true until the matching done signal, so onViewRowChanged() ignores
        // the view's current-row shifts in between.
        m_changingRows = true;
        beginResetModel();
    });
    connect(&records, &data::RecordSet::rowsReset, this, [this] {
        // A reset can change the set's fields, so indexes are resolved before endResetModel(),
        // when views start reading data() again.
        resolveFields();
        m_rowCount = m_records ? m_records->recordCount() : 0;
        endResetModel();
        m_changingRows = false;
    });
    connect(&records, &data::RecordSet::rowAboutToBeInserted, this, [this](int row) {
        m_changingRows = true;
        beginInsertRows({}, row, row);
    });
    connect(&records, &data::RecordSet::rowInserted, this, [this] {
        // The cached count changes between begin and end, as Qt expects the model to reflect the
        // insert by endInsertRows().
        ++m_rowCount;
        endInsertRows();
        m_changingRows = false;
    });
    connect(&records, &data::RecordSet::rowAboutToBeRemoved, this, [this](int row) {
        m_changingRows = true;
        beginRemoveRows({}, row, row);
    });
    connect(&records, &data::RecordSet::rowRemoved, this, [this] {
        --m_rowCount;
        endRemoveRows();
        m_changingRows = false;
    });
    connect(&records, &data::RecordSet::rowChanged, this, [this](int row) {
        // Every column of the row is refreshed; the checks keep index() away from rows outside the
        // cache and from a column of -1 when there are no columns.
        if (row >= 0 && row < m_rowCount && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&records, &data::RecordSet::currentChanged, this, &RecordTableModel::onCurrentChanged);
    connect(&records, &QObject::destroyed, this, [this] {
        // With the set gone, the model becomes empty and data() returns nothing, because m_records
        // is null.
        beginResetModel();
        m_rowCount = 0;
        endResetModel();
    });
}

int RecordTableModel::addColumn(const Column& column)
{
    // The new column's position is the old size: with three columns, the added one is column 3.
    const int at = static_cast<int>(m_columns.size());
    beginInsertColumns({}, at, at);
    m_columns.append(column);
    // Resolved at once so the column can be read before the next reset; -1 when the set is gone.
    m_fieldIndexes.append(m_records ? m_records->fieldIndex(column.field) : -1);
    endInsertColumns();
    return at;
}

int RecordTableModel::addColumn(const QString& field, const QString& caption, bool readOnly)
{
    Column column;
    column.field = field;
    column.caption = caption;
    column.readOnly = readOnly;
    return addColumn(column);
}

int RecordTableModel::addTickColumn(const QString& field, const QString& caption, bool readOnly)
{
    Column column;
    column.field = field;
    column.caption = caption;
    column.readOnly = readOnly;
    column.tick = true;
    return addColumn(column);
}

void RecordTableModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

int RecordTableModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // Field names match without case; the first matching column wins.
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RecordTableModel::resolveFields()
{
    // Rebuilt from scratch so it stays exactly parallel to m_columns.
    m_fieldIndexes.clear();
    for (const Column& column : std::as_const(m_columns))
        m_fieldIndexes.append(m_records ? m_records->fieldIndex(column.field) : -1);
}

bool RecordTableModel::isCell(const QModelIndex& index) const
{
    // isValid() already rules out negative rows and columns; comparing model() rejects indexes of
    // other models.
    return index.isValid() && index.model() == this && index.row() < m_rowCount
           && index.column() < m_columns.size();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

bool RecordTableModel::isChecked(const Column& column, const QVariant& value) const
{
    return data::valuesEqual(value, column.checkedValue, Qt::CaseInsensitive);
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_records || !isCell(index))
        return {};
    const Column& column = m_columns.at(index.column());
    // Read by the index resolved earlier, not by name, for each painted cell.
    const QVariant value = m_records->valueAt(index.row(), m_fieldIndexes.at(index.column()));

    // A tick column supplies only a check state, no text or alignment.
    if (column.tick) {
        if (role == Qt::CheckStateRole)
            return isChecked(column, value) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // Display shows NULL as blank, while EditRole hands the raw value to editors.
        if (data::isNullValue(value))
            return {};
        // A date reads as in every other grid and date box.
        if (value.typeId() == QMetaType::QDate)
            return displayDate(value.toDate());
        return value;
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        // An explicit column alignment wins; otherwise numbers are right-aligned and other values
        // take the view's default.
        if (column.alignment)
            return QVariant::fromValue(column.alignment);
        if (isNumber(value))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Splits at the space nearest the middle. For example, "Invoice total amount" has 20 characters, a
// middle of 10, and spaces at 7 and 13, both 3 away; the strict comparison keeps 7, giving
// "Invoice\ntotal amount". Captions of eight characters or fewer, captions already holding a line
// break, and captions without a space come back unchanged.
QString RecordTableModel::twoLineCaption(const QString& caption)
{
    if (caption.contains(QLatin1Char('\n')) || caption.size() <= 8)
        return caption;
    int best = -1;
    for (int i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char(' ')
            && (best < 0 || qAbs(i - caption.size() / 2) < qAbs(best - caption.size() / 2)))
            best = i;
    if (best < 0)
        return caption;
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    const Column& column = m_columns.at(index.column());
    // Joined and computed columns are never edited: a post would not store them.
    const bool editable = !column.readOnly && m_records && !m_records->isReadOnly()
                          && m_records->isTableField(column.field);
    if (editable)
        result |= column.tick ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_records || !isCell(index))
        return false;
    // The same rules as flags(), so a read-only set or column refuses writes from any caller.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const Column& column = m_columns.at(index.column());
    QVariant stored;
    if (column.tick) {
        if (role != Qt::CheckStateRole)
            return false;
        // Qt::Checked is compared as an integer, so any other state stores the unchecked value.
        const bool checked = value.toInt() == Qt::Checked;
        stored = checked ? column.checkedValue : column.uncheckedValue;
    } else {
        if (role != Qt::EditRole)
            return false;
        // An emptied cell holds NULL, as an emptied edit box does.
        stored = value.typeId() == QMetaType::QString && value.toString().isEmpty() ? QVariant() : value;
    }

    data::RecordSet& records = *m_records;
    const QString field = column.field;
    const int row = index.row();
    // A cell left as it was does not start an edit.
    if (data::valuesEqual(records.valueAt(row, field), stored))
        return true;
    try {
        // setValue() names no row, so the set is moved to the edited row first.
        if (row != records.currentIndex())
            records.moveTo(row);
        records.edit();
        records.setValue(field, stored);
    } catch (const vantrel::Error& error) {
        // The view keeps showing the set's value, and the message goes to whoever shows errors.
        emit errorOccurred(error.message());
        return false;
    }
    return true;
}

void RecordTableModel::linkSelection(QItemSelectionModel* selection)
{
    // Drops every connection from the old selection model to this model.
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (!selection)
        return;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onViewRowChanged(current); });
    // The view shows the set's current row at once.
    showCurrentInView();
}

void RecordTableModel::onCurrentChanged(int)
{
    showCurrentInView();
}

void RecordTableModel::onViewRowChanged(const QModelIndex& current)
{
    // Moves of the view's current row while the model changes rows are the
    // view's own bookkeeping; the set says afterwards where it stands.
    if (m_syncing || m_changingRows || !m_records || !m_records->isActive() || !current.isValid())
        return;
    const int row = current.row();
    if (row == m_records->currentIndex())
        return;
    if (m_rowChangeGuard) {
        bool allowed = false;
        {
            QScopedValueRollback guard(m_syncing, true);
            // The guard runs with m_syncing set, so selection changes it causes do not re-enter
            // here.
            allowed = m_rowChangeGuard();
        }
        if (!allowed) {
            // As for a refused move: the view goes back, now and after the click.
            showCurrentInView();
            // The queued call repeats the reset after the view has finished handling the click
            // that moved it.
            QMetaObject::invokeMethod(this, &RecordTableModel::showCurrentInView, Qt::QueuedConnection);
            return;
        }
        // The guard may have changed the set, for example by posting, so the row is checked again
        // before moving.
        if (row >= m_records->recordCount() || row == m_records->currentIndex()) {
            showCurrentInView();
            return;
        }
    }
    try {
        QScopedValueRollback guard(m_syncing, true);
        m_records->moveTo(row);
    } catch (const vantrel::Error& error) {
        // The view goes back to the row the set stayed on; once more after the
        // view has finished handling the click that moved it.
        showCurrentInView();
        QMetaObject::invokeMethod(this, &RecordTableModel::showCurrentInView, Qt::QueuedConnection);
        emit errorOccurred(error.message());
        return;
    }
    // The set may have settled on a different row than the one clicked, so the view follows it.
    showCurrentInView();
}

void RecordTableModel::showCurrentInView()
{
    // Only a selection model over this model is steered.
    if (!m_selection || m_selection->model() != this || !m_records)
        return;
    QScopedValueRollback guard(m_syncing, true);
    const int row = m_records->currentIndex();
    // With no current record, or no columns to place a cursor in, the view's current index is
    // cleared.
    if (row < 0 || row >= m_rowCount || m_columns.isEmpty()) {
        if (m_selection->currentIndex().isValid())
            m_selection->setCurrentIndex({}, QItemSelectionModel::Clear);
        return;
    }
    const QModelIndex now = m_selection->currentIndex();
    // Keeps the view's current column, so the cursor moves down the same column as the set changes
    // rows.
    const int column = now.isValid() ? now.column() : 0;
    const QModelIndex target = index(row, column);
    // Changed only when needed, so repeated calls do not emit selection signals again.
    if (now != target || !m_selection->isRowSelected(row))
        m_selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace vantrel::ui
