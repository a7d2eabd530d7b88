#pragma once
// A grid's view of a RecordSet: one row per record, the columns chosen by
// field name. Edits in the grid go through the set (edit() + setValue()), so
// its hooks and state apply as they do to edit boxes. The model follows the
// set's signals; linkSelection() ties a view's current row to the set's
// current row in both directions.

#include "core/data/record_set.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QItemSelectionModel;

namespace vantrel::ui {

class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString field;
        QString caption;
        bool readOnly = false;
        // A tick column shows the field as a check box; these are the stored values.
        bool tick = false;
        QVariant checkedValue = 1;
        QVariant uncheckedValue = 0;
        Qt::Alignment alignment = {};
    };

    explicit RecordTableModel(data::RecordSet& records, QObject* parent = nullptr);

    data::RecordSet& records() const { return *m_records; }

    int addColumn(const Column& column);
    int addColumn(const QString& field, const QString& caption, bool readOnly = false);
    int addTickColumn(const QString& field, const QString& caption, bool readOnly = false);
    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }
    int columnOf(const QString& field) const;   // -1 when not shown

    // A caption of more than eight characters on two lines, broken at the
    // blank nearest its middle, for a narrow column; one with its own line
    // breaks, or without a blank, stays as it is.
    static QString twoLineCaption(const QString& caption);

    // Keeps the selection model's current row and the set's current row the
    // same: a click moves the set (posting a pending edit); a move of the set
    // moves the view. When the set refuses (a failed post), the view goes back
    // and errorOccurred() reports why. One selection model at a time, of a
    // view that shows this model itself (not through a proxy).
    void linkSelection(QItemSelectionModel* selection);
    // Asked before a click (or a key) in the view moves the set to another
    // row: false keeps the set on its row and the view goes back to it, the
    // guard having told the user why.
    void setRowChangeGuard(std::function<bool()> guard) { m_rowChangeGuard = std::move(guard); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // An edit or move the set refused; the message is for the user.
    void errorOccurred(const QString& message);

private:
    bool isCell(const QModelIndex& index) const;
    void resolveFields();
    bool isChecked(const Column& column, const QVariant& value) const;
    void onCurrentChanged(int row);
    void onViewRowChanged(const QModelIndex& current);
    void showCurrentInView();

    QPointer<data::RecordSet> m_records;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes;   // per column; -1 when the set has no such field
    int m_rowCount = 0;          // rows as the views know them, updated when a change completes
    QPointer<QItemSelectionModel> m_selection;
    std::function<bool()> m_rowChangeGuard;
    bool m_syncing = false;        // the model is moving the view or the set
    bool m_changingRows = false;   // between a row change's begin and end
};

} // namespace vantrel::ui
