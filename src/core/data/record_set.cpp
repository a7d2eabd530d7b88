/*
 * Holds the result of a SELECT in memory as rows of QVariants and lets a caller browse, edit,
 * insert and delete them, writing changes back to one table through its key columns. open and
 * refresh run load, which reads every row and matches the selected column names against the
 * table's catalog; adopt then swaps the new rows in. The state moves between Inactive, Browse,
 * Edit and Insert, and a pending edit is posted if modified or cancelled otherwise before the
 * cursor moves. Hook lists run at fixed points, and signals bracket each change of rows.
 */
#include "core/data/record_set.h"

#include "core/data/connection.h"
#include "core/data/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <algorithm>
#include <utility>

namespace vantrel::data {

namespace {

QString queryErrorText(const QSqlError& error)
{
    // The database's own message comes first; Qt's combined text is the fallback when the driver
    // gives none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

QString folded(const QString& name)
{
    // Field and column names compare case-insensitively through full case folding.
    return name.toCaseFolded();
}

bool isTextType(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

const QString kNotEditing = QStringLiteral("Dataset not in edit or insert mode");

} // namespace

bool isNullValue(const QVariant& value)
{
    // QVariant::isNull is false for a variant that holds a null QString, byte array, date or time,
    // so the held value is checked as well.
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(value.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(value.constData())->isNull();
    default:
        return false;
    }
}

bool valuesEqual(const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs)
{
    const bool aNull = isNullValue(a);
    const bool bNull = isNullValue(b);
    // Two nulls are equal; a null and a non-null are not.
    if (aNull || bNull)
        return aNull && bNull;
    const bool aText = isTextType(a);
    const bool bText = isTextType(b);
    if (aText && bText)
        return a.toString().compare(b.toString(), cs) == 0;
    if (a == b)
        return true;
    // When only one side is text, both are compared as strings, so the integer 5 matches the text
    // "5". Two non-text values that == rejects stay unequal.
    if ((aText || bText) && a.canConvert<QString>() && b.canConvert<QString>())
        return a.toString().compare(b.toString(), cs) == 0;
    return false;
}

RecordSet::RecordSet(Connection& connection, const QString& selectSql, const QString& table,
                     const QStringList& keyFields, QObject* parent)
    : QObject(parent),
      m_connection(connection),
      m_selectSql(selectSql),
      m_table(table),
      m_keyFields(keyFields)
{
}

RecordSet::~RecordSet() = default;

// --- Opening ---------------------------------------------------------------

void RecordSet::open(const QVariantList& params)
{
    openWith(params, {}, false);
}

void RecordSet::open(const QVariantMap& namedParams)
{
    openWith({}, namedParams, true);
}

void RecordSet::openWith(const QVariantList& positional, const QVariantMap& named, bool useNamed)
{
    // Read first: when the SELECT fails the set stays as it was.
    Loaded loaded = load(positional, named, useNamed);
    // The parameters are kept so that refresh can run the same query again.
    m_params = positional;
    m_namedParams = named;
    m_useNamed = useNamed;
    // A pending edit is discarded, as when the set is closed.
    emit rowsAboutToBeReset();
    m_editRow = -1;
    m_original.clear();
    m_modified = false;
    // The cursor starts on the first row, or at -1 when nothing was read.
    const int current = loaded.rows.empty() ? -1 : 0;
    adopt(std::move(loaded), current);
    m_bof = true;
    m_eof = isEmpty();
    emit rowsReset();
    setState(RecordState::Browse);
    // With always set, currentChanged is emitted and the after-scroll hooks run even when the
    // index did not change.
    setCurrent(m_current, true);
}

RecordSet::Loaded RecordSet::load(const QVariantList& positional, const QVariantMap& named, bool useNamed)
{
    Loaded loaded;
    {
        QSqlQuery query(m_connection.database());
        // Forward-only, since the rows are copied once, in order.
        query.setForwardOnly(true);
        if (!query.prepare(m_selectSql))
            throw DatabaseError(queryErrorText(query.lastError()), m_selectSql);
        if (useNamed) {
            for (auto it = named.cbegin(); it != named.cend(); ++it) {
                // A named parameter may be given with or without its leading colon: "id" binds
                // ":id".
                const QString placeholder =
                    it.key().startsWith(u':') ? it.key() : QStringLiteral(":") + it.key();
                query.bindValue(placeholder, it.value());
            }
        } else {
            for (const QVariant& value : positional)
                query.addBindValue(value);
        }
        if (!query.exec())
            throw DatabaseError(queryErrorText(query.lastError()), m_selectSql);

        const QSqlRecord record = query.record();
        const int count = record.count();
        for (int i = 0; i < count; ++i)
            loaded.names << record.fieldName(i);
        while (query.next()) {
            Row row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row.append(query.value(i));
            loaded.rows.push_back(std::move(row));
        }
        // An error that ends next() early is checked after the loop, so a partial read is not
        // taken as the whole result.
        if (query.lastError().isValid())
            throw DatabaseError(queryErrorText(query.lastError()), m_selectSql);
    }

    // Without a table the set is only read: no columns map to a table and no key is checked.
    if (m_table.isEmpty())
        return loaded;
    loadCatalog();
    // Which of the SELECT's columns the table has (the first of equal names),
    // and where the key is. Joined and computed columns are left out of posts.
    QHash<QString, int> firstIndex;
    // For SELECT a.ID, b.ID, Name over table a with columns ID and Name, "id" maps to field 0 and
    // "name" to field 2. Field 1 is skipped as a repeated name.
    for (int i = 0; i < loaded.names.size(); ++i) {
        const QString key = folded(loaded.names.at(i));
        if (firstIndex.contains(key))
            continue;
        firstIndex.insert(key, i);
        const auto found = m_catalogNames.constFind(key);
        if (found != m_catalogNames.cend())
            loaded.tableColumns.append({found.value(), i});
    }
    // Each key must exist in the table and be selected, otherwise UsageError names the missing
    // one.
    for (const QString& keyField : std::as_const(m_keyFields)) {
        const QString key = folded(keyField);
        const auto found = m_catalogNames.constFind(key);
        if (found == m_catalogNames.cend())
            throw UsageError(QStringLiteral("The table %1 has no key column %2.").arg(m_table, keyField));
        if (!firstIndex.contains(key))
            throw UsageError(
                QStringLiteral("The record set of %1 must select its key column %2.").arg(m_table, keyField));
        loaded.keyColumns.append({found.value(), firstIndex.value(key)});
    }
    return loaded;
}

void RecordSet::loadCatalog()
{
    // The catalog is read once per record set and reused by every later load.
    if (m_catalogLoaded)
        return;
    const QSqlDatabase db = m_connection.database();
    QSqlDriver* driver = db.driver();
    // PostgreSQL folded the name to lower case when the table was created
    // without quotes, so that spelling is asked for first, then the exact one.
    QStringList spellings{m_table};
    // For table Customers on PostgreSQL, "customers" is tried first, then "Customers".
    if (m_connection.dialect() == Dialect::PostgreSQL && m_table.toLower() != m_table)
        spellings.prepend(m_table.toLower());
    QString quotedTable;
    QSqlRecord catalog;
    for (const QString& spelling : std::as_const(spellings)) {
        catalog = db.record(spelling);
        if (!catalog.isEmpty()) {
            // The spelling that was found is escaped by the driver for use in the SQL the set
            // writes.
            quotedTable = driver->escapeIdentifier(spelling, QSqlDriver::TableName);
            break;
        }
    }
    if (catalog.isEmpty())
        throw DatabaseError(QStringLiteral("The table %1 was not found in the database.").arg(m_table));

    m_catalogNames.clear();
    for (int i = 0; i < catalog.count(); ++i)
        m_catalogNames.insert(folded(catalog.fieldName(i)), catalog.fieldName(i));
    m_quotedTable = quotedTable;
    m_catalogLoaded = true;
}

void RecordSet::adopt(Loaded&& loaded, int current)
{
    m_rows = std::move(loaded.rows);
    // The name lookup is rebuilt only when the column names differ from the previous load. The
    // first of equal names wins, as in load.
    if (m_fieldNames != loaded.names) {
        m_fieldNames = std::move(loaded.names);
        m_fieldLookup.clear();
        for (int i = 0; i < m_fieldNames.size(); ++i) {
            const QString key = folded(m_fieldNames.at(i));
            if (!m_fieldLookup.contains(key))
                m_fieldLookup.insert(key, i);
        }
    }
    m_tableColumns = std::move(loaded.tableColumns);
    m_keyColumns = std::move(loaded.keyColumns);
    m_current = current;
}

void RecordSet::close()
{
    // Closing a set that is not active does nothing and emits no signal.
    if (!isActive())
        return;
    // Closing drops a pending edit without running the cancel hooks.
    emit rowsAboutToBeReset();
    m_editRow = -1;
    m_original.clear();
    m_modified = false;
    m_rows.clear();
    m_fieldNames.clear();
    m_fieldLookup.clear();
    m_tableColumns.clear();
    m_keyColumns.clear();
    m_current = -1;
    m_bof = m_eof = true;
    emit rowsReset();
    setState(RecordState::Inactive);
    emit currentChanged(-1);
}

void RecordSet::refresh()
{
    checkActive();
    checkBrowseMode();

    // The current row's key values are saved so the cursor can follow that record to its new
    // position.
    Row keyValues;
    const int oldCurrent = m_current;
    if (m_current >= 0) {
        for (const TableColumn& key : std::as_const(m_keyColumns))
            keyValues.append(m_rows[m_current].at(key.fieldIndex));
    }

    Loaded loaded = load(m_params, m_namedParams, m_useNamed);
    std::vector<Row>& rows = loaded.rows;

    int current = -1;
    if (!rows.empty()) {
        // Without a key match the cursor keeps its old index, clamped: old row 7 with 5 rows read
        // gives row 4, and -1 gives 0.
        current = std::min(std::max(oldCurrent, 0), static_cast<int>(rows.size()) - 1);
        // Matching is skipped when no row was current or the number of key columns changed.
        if (!keyValues.isEmpty() && loaded.keyColumns.size() == keyValues.size()) {
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                bool same = true;
                for (int k = 0; k < keyValues.size() && same; ++k)
                    same = valuesEqual(rows[r].at(loaded.keyColumns[k].fieldIndex), keyValues.at(k));
                if (same) {
                    current = r;
                    break;
                }
            }
        }
    }
    emit rowsAboutToBeReset();
    adopt(std::move(loaded), current);
    // Unlike open, refresh sets bof only when the result is empty.
    m_bof = m_eof = isEmpty();
    emit rowsReset();
    setCurrent(m_current, true);
}

void RecordSet::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged(isReadOnly());
}

// --- Cursor ----------------------------------------------------------------

void RecordSet::first()
{
    checkActive();
    checkBrowseMode();
    // first always sets bof; eof stays set only when there are no rows.
    m_bof = true;
    m_eof = isEmpty();
    setCurrent(isEmpty() ? -1 : 0);
}

void RecordSet::last()
{
    checkActive();
    checkBrowseMode();
    m_eof = true;
    m_bof = isEmpty();
    // On an empty set the current row becomes -1.
    setCurrent(recordCount() - 1);
}

void RecordSet::next()
{
    checkActive();
    checkBrowseMode();
    // At the last row next leaves the cursor where it is and only sets eof.
    if (m_current + 1 < recordCount()) {
        m_bof = m_eof = false;
        setCurrent(m_current + 1);
    } else {
        m_eof = true;
    }
}

void RecordSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (m_current > 0) {
        m_bof = m_eof = false;
        setCurrent(m_current - 1);
    } else {
        // At the first row, or on an empty set, prior only sets bof.
        m_bof = true;
    }
}

void RecordSet::moveTo(int row)
{
    checkActive();
    // The row is checked against the count before any pending new row is dropped.
    if (row < 0 || row >= recordCount())
        throw UsageError(QStringLiteral("Row %1 is outside the record set (%2 rows).").arg(row).arg(recordCount()));
    if (row == m_current)
        return;
    if (isEditing()) {
        // An untouched new row goes away; the rows after it move up by one.
        const bool dropsRow = m_state == RecordState::Insert && !m_modified;
        const int dropped = m_editRow;
        checkBrowseMode();
        // For an untouched new row at 2 and a move to 5, the record that stood at 5 is now at 4,
        // so the cursor goes to 4.
        if (dropsRow && dropped < row)
            --row;
    }
    m_bof = m_eof = false;
    setCurrent(row);
}

bool RecordSet::locate(const QString& field, const QVariant& value, Qt::CaseSensitivity cs)
{
    return locate(QStringList{field}, QVariantList{value}, cs);
}

bool RecordSet::locate(const QStringList& fields, const QVariantList& values, Qt::CaseSensitivity cs)
{
    checkActive();
    if (fields.size() != values.size())
        throw UsageError(QStringLiteral("locate needs one value for each field."));
    // Every field is resolved before the pending edit is closed, so an unknown field throws with
    // the edit still open.
    QList<int> columns;
    for (const QString& field : fields)
        columns.append(requireField(field));
    checkBrowseMode();
    // The scan starts at the first row, and the first match becomes current. With no match the
    // cursor and the flags stay as they were.
    for (int r = 0; r < recordCount(); ++r) {
        bool match = true;
        for (int i = 0; i < columns.size() && match; ++i)
            match = valuesEqual(m_rows[r].at(columns[i]), values.at(i), cs);
        if (match) {
            m_bof = m_eof = false;
            setCurrent(r);
            return true;
        }
    }
    return false;
}

// --- Fields ----------------------------------------------------------------

int RecordSet::fieldIndex(const QString& field) const
{
    // -1 when the set has no such field.
    return m_fieldLookup.value(folded(field), -1);
}

bool RecordSet::isTableField(const QString& field) const
{
    // True only for fields that load mapped to a table column; joined and computed fields give
    // false.
    const int index = fieldIndex(field);
    return index >= 0 && std::any_of(m_tableColumns.cbegin(), m_tableColumns.cend(),
                                     [index](const TableColumn& c) { return c.fieldIndex == index; });
}

int RecordSet::requireField(const QString& field) const
{
    checkActive();
    const int index = fieldIndex(field);
    if (index < 0)
        throw UsageError(QStringLiteral("Field '%1' not found.").arg(field));
    return index;
}

QVariant RecordSet::value(const QString& field) const
{
    const int index = requireField(field);
    // While no row is current the value is an invalid QVariant.
    if (m_current < 0)
        return {};
    return m_rows[m_current].at(index);
}

QVariant RecordSet::oldValue(const QString& field) const
{
    const int index = requireField(field);
    // In Edit this is the value read when editing began; in Insert, or with no current row, it is
    // invalid.
    if (m_state == RecordState::Edit)
        return m_original.at(index);
    if (m_state == RecordState::Insert || m_current < 0)
        return {};
    return m_rows[m_current].at(index);
}

QVariant RecordSet::valueAt(int row, int fieldIndex) const
{
    // An out-of-range row or field gives an invalid QVariant instead of throwing.
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= m_fieldNames.size())
        return {};
    return m_rows[row].at(fieldIndex);
}

QVariant RecordSet::valueAt(int row, const QString& field) const
{
    return valueAt(row, fieldIndex(field));
}

void RecordSet::setValue(const QString& field, const QVariant& value)
{
    const int index = requireField(field);
    if (!isEditing())
        throw RuleError(kNotEditing);
    // The row is changed in place, while m_original keeps the copy that cancel restores.
    m_rows[m_editRow][index] = value;
    m_modified = true;
    emit rowChanged(m_editRow);
    emit fieldChanged(m_fieldNames.at(index));
}

// --- Editing ---------------------------------------------------------------

void RecordSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    checkWritable();
    // edit on an empty set starts an append instead.
    if (isEmpty()) {
        append();
        return;
    }
    runHooks(m_beforeEdit);
    m_editRow = m_current;
    m_original = m_rows[m_current];
    m_modified = false;
    setState(RecordState::Edit);
}

void RecordSet::append()
{
    checkActive();
    checkBrowseMode();
    checkWritable();
    runHooks(m_beforeInsert);
    newRow(recordCount());
}

void RecordSet::insert()
{
    checkActive();
    checkBrowseMode();
    checkWritable();
    runHooks(m_beforeInsert);
    // insert puts the new row at the current index and pushes the current row down; on an empty
    // set it goes at 0.
    newRow(std::max(m_current, 0));
}

void RecordSet::newRow(int at)
{
    // Remembered so that cancel can return to the row that was current.
    m_currentBeforeInsert = m_current;
    emit rowAboutToBeInserted(at);
    // The new row holds an invalid QVariant in every field.
    m_rows.insert(m_rows.begin() + at, Row(m_fieldNames.size()));
    m_editRow = at;
    m_current = at;
    m_original.clear();
    m_modified = false;
    m_bof = m_eof = false;
    emit rowInserted(at);
    setState(RecordState::Insert);
    emit currentChanged(at);
    try {
        runHooks(m_onNewRecord);
    } catch (...) {
        // The row never existed for the caller: take it out again.
        const int row = m_editRow;
        emit rowAboutToBeRemoved(row);
        m_rows.erase(m_rows.begin() + row);
        m_editRow = -1;
        m_modified = false;
        m_current = isEmpty() ? -1 : std::clamp(m_currentBeforeInsert, 0, recordCount() - 1);
        m_bof = m_eof = isEmpty();
        emit rowRemoved(row);
        setState(RecordState::Browse);
        emit currentChanged(m_current);
        throw;
    }
    // Values the new-record hooks set do not count as a change, so moving away at once still drops
    // the row.
    m_modified = false;
    runHooks(m_afterScroll);
}

void RecordSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    runHooks(m_beforePost);
    // A before-post hook may post or cancel the edit itself, and then nothing is left to write.
    if (!isEditing())
        return;

    const int rowIndex = m_editRow;
    Row& row = m_rows[rowIndex];
    QVariant generatedKey;
    {
        // The write and the in-post hooks share one transaction.
        Transaction transaction(m_connection);
        if (m_state == RecordState::Insert)
            generatedKey = writeInsert(row);
        else
            writeUpdate(row);
        // The hooks see the row as stored, its new key included; when they
        // or the commit fail, the row is as it was before the post.
        const int keyField = generatedKey.isValid() ? m_keyColumns.first().fieldIndex : -1;
        const QVariant keyBefore = keyField >= 0 ? row[keyField] : QVariant();
        try {
            if (keyField >= 0)
                row[keyField] = generatedKey;
            runHooks(m_inPost);
            transaction.commit();
        } catch (...) {
            if (keyField >= 0)
                row[keyField] = keyBefore;
            throw;
        }
    }

    // After the commit the generated key stays in the row; only the first key column receives it.
    if (generatedKey.isValid())
        row[m_keyColumns.first().fieldIndex] = generatedKey;
    m_editRow = -1;
    m_original.clear();
    m_modified = false;
    setState(RecordState::Browse);
    // The generated key is the one value callers have not seen set, so only then is the row
    // reported as changed.
    if (generatedKey.isValid())
        emit rowChanged(rowIndex);
    runHooks(m_afterPost);
}

void RecordSet::postOrCancel()
{
    // On any failure the edit is cancelled and the error passed on, so the set does not stay in an
    // edit state.
    try {
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

void RecordSet::cancel()
{
    if (!isEditing())
        return;
    const int row = m_editRow;
    // A cancelled insert removes its row and returns the cursor to the row current before it,
    // clamped to the rows left.
    if (m_state == RecordState::Insert) {
        emit rowAboutToBeRemoved(row);
        m_rows.erase(m_rows.begin() + row);
        m_editRow = -1;
        m_modified = false;
        m_current = isEmpty() ? -1 : std::clamp(m_currentBeforeInsert, 0, recordCount() - 1);
        m_bof = m_eof = isEmpty();
        emit rowRemoved(row);
        setState(RecordState::Browse);
        setCurrent(m_current, true);
    } else {
        // An edit gets back the values saved when editing began.
        m_rows[row] = m_original;
        m_original.clear();
        m_editRow = -1;
        m_modified = false;
        setState(RecordState::Browse);
        emit rowChanged(row);
    }
    runHooks(m_afterCancel);
}

void RecordSet::remove()
{
    checkActive();
    // Deleting a new row only cancels it; nothing is written.
    if (m_state == RecordState::Insert) {
        cancel();
        return;
    }
    checkWritable();
    if (isEmpty())
        throw RuleError(QStringLiteral("There is no record to delete."));
    // Pending changes of the row go; the row is found by the key it was read with.
    cancel();
    runHooks(m_beforeDelete);

    const int row = m_current;
    // The row leaves memory only after writeDelete returns, so when writeDelete throws the row is
    // still in the set.
    writeDelete(m_rows[row]);
    emit rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + row);
    // The following row takes the deleted one's place, and after the last row the cursor moves to
    // the new last: deleting row 4 of 5 leaves row 3 current.
    m_current = isEmpty() ? -1 : std::min(row, recordCount() - 1);
    m_bof = m_eof = isEmpty();
    emit rowRemoved(row);
    emit currentChanged(m_current);
    runHooks(m_afterDelete);
    runHooks(m_afterScroll);
}

// --- Writing ---------------------------------------------------------------

void RecordSet::checkActive() const
{
    if (!isActive())
        throw RuleError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void RecordSet::checkWritable() const
{
    if (isReadOnly())
        throw RuleError(QStringLiteral("Cannot modify a read-only dataset"));
}

void RecordSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    // A modified edit is posted and an untouched one cancelled. A post that throws leaves the edit
    // open.
    if (m_modified)
        post();
    else
        cancel();
}

void RecordSet::setState(RecordState state)
{
    // Setting the same state again emits nothing.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void RecordSet::setCurrent(int row, bool always)
{
    if (row == m_current && !always)
        return;
    m_current = row;
    emit currentChanged(row);
    runHooks(m_afterScroll);
}

void RecordSet::runHooks(const std::vector<Hook>& hooks)
{
    // Hooks run in the order they were added; an exception from one stops the rest and reaches the
    // caller.
    for (const Hook& hook : hooks)
        hook(*this);
}

} // namespace vantrel::data
