#pragma once
// A dataset the windows work through: the rows of one SELECT held in memory,
// a current row, and a state that says whether that row is being browsed,
// edited or inserted. Changes reach the database only on post() (or remove()),
// as an INSERT, UPDATE or DELETE on the set's table, with bound values and
// inside a transaction.
//
// The usual flow:
//     RecordSet users(connection, "SELECT * FROM Users ORDER BY LogonID", "Users", {"ID"});
//     users.addOnNewRecord([&](RecordSet& s) { s.setValue("ID", GetNextUserID(connection)); });
//     users.open();
//     users.append();                 // state Insert, onNewRecord has filled the key
//     users.setValue("LogonID", "mk");
//     users.post();                   // INSERT, state Browse
//
// Behaviour kept from the data-aware model the windows were designed around:
//  - Moving to another row (first/next/prior/last/moveTo/locate), append(),
//    insert() and refresh() first finish a pending edit: post() when the row
//    was modified, cancel() when it was not (an appended row nobody typed into
//    simply goes away). When that post() throws, the operation does not happen.
//  - Values set by onNewRecord hooks do not count as modifications.
//  - edit() on an empty set appends a new row instead.
//  - close() and reopening with open() discard a pending edit.
//  - setValue() needs Edit or Insert state; it never starts an edit by itself.
//    (FieldBinding, the edit-box link, does start one when the user types.)

#include "core/base/errors.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace vantrel::data {

class Connection;

enum class RecordState { Inactive, Browse, Edit, Insert };

// A post or remove found no row with the record's key: another user deleted
// the record or changed its key since the set was read. Nothing was stored.
class RecordNotFoundError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// SQL NULL as the drivers see it: an invalid or null QVariant, or a null
// QString/QByteArray/date inside one.
bool isNullValue(const QVariant& value);

// Equality for field values: two nulls are equal, a null never equals a value;
// numbers compare by value; a string compares with the text of a number or
// date. Strings compare with `cs`.
bool valuesEqual(const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs = Qt::CaseSensitive);

class RecordSet : public QObject {
    Q_OBJECT

public:
    using Hook = std::function<void(RecordSet&)>;

    // `selectSql` may hold ? or :name placeholders; open() supplies their values.
    // `table` is where posts go and `keyFields` name its key column(s), which
    // the SELECT must return. Without a table the set is read-only.
    RecordSet(Connection& connection, const QString& selectSql, const QString& table = {},
              const QStringList& keyFields = {}, QObject* parent = nullptr);
    ~RecordSet() override;

    Connection& connection() const { return m_connection; }
    const QString& selectSql() const { return m_selectSql; }
    const QString& tableName() const { return m_table; }
    const QStringList& keyFields() const { return m_keyFields; }

    // --- Opening -----------------------------------------------------------
    // Runs the SELECT with positional values (for ? placeholders, in order).
    void open(const QVariantList& params = {});
    // Same with named values: {{":ID", 5}} or {{"ID", 5}}.
    void open(const QVariantMap& namedParams);
    void close();
    // Runs the SELECT again with the same values (after finishing a pending
    // edit) and stays on the same record, found by its key, when it still exists.
    void refresh();

    RecordState state() const { return m_state; }
    bool isActive() const { return m_state != RecordState::Inactive; }
    bool isEditing() const { return m_state == RecordState::Edit || m_state == RecordState::Insert; }
    // True after a setValue() since edit()/append()/insert(); false after post() or cancel().
    bool modified() const { return m_modified; }
    // A set without a table, or one made read-only, refuses edit/append/insert/remove.
    bool isReadOnly() const { return m_table.isEmpty() || m_readOnly; }
    void setReadOnly(bool readOnly);

    // --- Cursor ------------------------------------------------------------
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // The current row, or -1 when the set is closed or empty.
    int currentIndex() const { return m_current; }
    // As a cursor reports them: bof() after open()/first() or a prior() at the
    // first row; eof() after last() or a next() at the last row. Both on an empty set.
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    // Makes the first row whose fields equal the values current; returns false
    // (and stays) when none does.
    bool locate(const QString& field, const QVariant& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    bool locate(const QStringList& fields, const QVariantList& values,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // --- Fields ------------------------------------------------------------
    // Column names as the SELECT returned them; lookups ignore case.
    QStringList fieldNames() const { return m_fieldNames; }
    int fieldIndex(const QString& field) const;   // -1 when the SELECT has no such column
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }
    // True when posts write the field (the table has such a column).
    bool isTableField(const QString& field) const;

    // Values of the current row; a null QVariant when there is no current row.
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const { return isNullValue(value(field)); }
    // Value the current row had when edit() began (or the current value outside Edit).
    QVariant oldValue(const QString& field) const;
    // Any row, for views.
    QVariant valueAt(int row, int fieldIndex) const;
    QVariant valueAt(int row, const QString& field) const;
    // Only in Edit or Insert state (RuleError otherwise).
    void setValue(const QString& field, const QVariant& value);

    // --- Editing -----------------------------------------------------------
    void edit();
    void append();   // new row at the end
    void insert();   // new row before the current one
    void post();
    void cancel();
    // Posts; when the post fails the edit is cancelled (the row stays as it
    // was stored) and the error goes on.
    void postOrCancel();
    void remove();   // deletes the current row from the table and from the set

    // --- Hooks (run in the order added) -------------------------------------
    // A hook that throws stops the operation it precedes; see each below.
    void addBeforeEdit(Hook hook) { m_beforeEdit.push_back(std::move(hook)); }       // throw: no edit
    void addBeforeInsert(Hook hook) { m_beforeInsert.push_back(std::move(hook)); }   // throw: no new row
    void addOnNewRecord(Hook hook) { m_onNewRecord.push_back(std::move(hook)); }     // throw: new row dropped
    void addBeforePost(Hook hook) { m_beforePost.push_back(std::move(hook)); }       // throw: stays editing
    // After the row is written, in the same transaction: what a hook writes
    // (the row's history) is stored with the row or not at all. Throw: the
    // row's write is undone and the set stays editing.
    void addInPost(Hook hook) { m_inPost.push_back(std::move(hook)); }
    // After the row is stored and committed (a caller's outer transaction
    // excepted). Wrap post() in a Transaction when a hook's writes must go with it.
    void addAfterPost(Hook hook) { m_afterPost.push_back(std::move(hook)); }
    void addAfterCancel(Hook hook) { m_afterCancel.push_back(std::move(hook)); }
    void addBeforeDelete(Hook hook) { m_beforeDelete.push_back(std::move(hook)); }   // throw: nothing deleted
    void addAfterDelete(Hook hook) { m_afterDelete.push_back(std::move(hook)); }
    // After open, refresh, and every change of the current row.
    void addAfterScroll(Hook hook) { m_afterScroll.push_back(std::move(hook)); }

signals:
    void stateChanged(vantrel::data::RecordState state);
    void readOnlyChanged(bool readOnly);
    void currentChanged(int row);
    // Values of a row changed (setValue, cancel of an edit, a key filled on post).
    void rowChanged(int row);
    // setValue() on the current row, with the field's name as the SELECT
    // spells it; for rules that follow one field.
    void fieldChanged(const QString& field);
    // Row changes come in pairs, for item models: the "about to" signal while
    // the set still has its old rows, the other once it has the new ones.
    // Receivers must not change the set from either.
    void rowsAboutToBeReset();
    void rowsReset();   // all rows replaced (open, refresh, close); currentChanged follows
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);

private:
    using Row = QList<QVariant>;

    struct TableColumn {
        QString name;   // as the catalog spells it
        int fieldIndex = -1;
    };

    // One reading of the SELECT, with the table's columns matched to it.
    struct Loaded {
        std::vector<Row> rows;
        QStringList names;
        QList<TableColumn> tableColumns;
        QList<TableColumn> keyColumns;
    };

    void openWith(const QVariantList& positional, const QVariantMap& named, bool useNamed);
    Loaded load(const QVariantList& positional, const QVariantMap& named, bool useNamed);
    void loadCatalog();
    void adopt(Loaded&& loaded, int current);

    void checkActive() const;
    void checkWritable() const;
    void checkBrowseMode();
    int requireField(const QString& field) const;
    void setState(RecordState state);
    void setCurrent(int row, bool always = false);
    void newRow(int at);
    void runHooks(const std::vector<Hook>& hooks);

    QVariant writeInsert(const Row& row);   // returns a key the database generated
    void writeUpdate(const Row& row);
    void writeDelete(const Row& row);
    QString quoted(const QString& identifier) const;
    QString keyCondition(QVariantList& binds, const Row& original) const;

    Connection& m_connection;
    QString m_selectSql;
    QString m_table;
    QStringList m_keyFields;

    QVariantList m_params;
    QVariantMap m_namedParams;
    bool m_useNamed = false;

    RecordState m_state = RecordState::Inactive;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_bof = true;
    bool m_eof = true;

    QStringList m_fieldNames;
    QHash<QString, int> m_fieldLookup;   // case-folded name -> column
    std::vector<Row> m_rows;
    int m_current = -1;

    // The row in Edit/Insert and, for Edit, its values when the edit began.
    int m_editRow = -1;
    Row m_original;
    int m_currentBeforeInsert = -1;

    // The table's columns as the catalog spells them (read once), the ones
    // the SELECT also returns, and the key columns.
    bool m_catalogLoaded = false;
    QString m_quotedTable;
    QHash<QString, QString> m_catalogNames;   // case-folded -> catalog name
    QList<TableColumn> m_tableColumns;
    QList<TableColumn> m_keyColumns;

    std::vector<Hook> m_beforeEdit, m_beforeInsert, m_onNewRecord, m_beforePost, m_inPost, m_afterPost,
        m_afterCancel, m_beforeDelete, m_afterDelete, m_afterScroll;
};

} // namespace vantrel::data
