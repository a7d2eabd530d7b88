#pragma once
// Links one edit control to one field of a RecordSet, as data-aware controls
// do: the control shows the current row's value and follows row and state
// changes; a user's edit writes the field at once, starting edit() when the
// set is browsing. Values the set puts in are never written back.
//
// Supported controls: QLineEdit, QPlainTextEdit, QCheckBox, QComboBox (not
// editable; item i stands for a value), QSpinBox. The binding takes over the
// control's enabled and read-only properties: it disables the control while
// the set is closed and makes it read-only while the set, the binding or the
// field (a joined or computed column) cannot be written. Use setReadOnly() on
// the binding, not on the control.

#include "core/data/record_set.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace vantrel::ui {

// The stored values of a check box's two states.
struct CheckValues {
    QVariant checked = 1;
    QVariant unchecked = 0;
};

// Fields that hold "TRUE"/"FALSE" text.
inline CheckValues textCheckValues()
{
    return {QStringLiteral("TRUE"), QStringLiteral("FALSE")};
}

class FieldBinding : public QObject {
    Q_OBJECT

public:
    // Each binding is a child of its control and goes with it.
    FieldBinding(data::RecordSet& records, const QString& field, QLineEdit* edit);
    FieldBinding(data::RecordSet& records, const QString& field, QPlainTextEdit* edit);
    // Checked when the field equals values.checked (text compared without case).
    FieldBinding(data::RecordSet& records, const QString& field, QCheckBox* box,
                 const CheckValues& values = {});
    // Item i stands for values[i]; without values, for the item's data, or else its text.
    FieldBinding(data::RecordSet& records, const QString& field, QComboBox* box,
                 const QVariantList& values = {});
    // A NULL field shows as the box's minimum.
    FieldBinding(data::RecordSet& records, const QString& field, QSpinBox* box);

    const QString& field() const { return m_field; }
    QWidget* widget() const { return m_widget; }

    // A read-only binding shows the field but never writes it.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Text controls store an emptied text as NULL (the default) or as ''.
    void setEmptyAsNull(bool emptyAsNull) { m_emptyAsNull = emptyAsNull; }
    bool emptyAsNull() const { return m_emptyAsNull; }

    // Shows the set's value again (the signals of the set already do this).
    void refresh();

signals:
    // A user's edit the set refused (read-only, a hook's rule); the control
    // shows the set's value again. The message is for the user.
    void errorOccurred(const QString& message);

private:
    enum class Kind { LineEdit, PlainText, CheckBox, ComboBox, SpinBox };

    FieldBinding(data::RecordSet& records, const QString& field, QWidget* widget, Kind kind);
    void follow();
    bool fieldAvailable() const;
    QVariant controlValue() const;
    void show(const QVariant& value);
    QVariant comboValue(int index) const;
    void userEdited();
    void updateAccess();

    QPointer<data::RecordSet> m_records;
    QString m_field;
    QPointer<QWidget> m_widget;
    Kind m_kind;
    CheckValues m_checkValues;
    QVariantList m_comboValues;
    bool m_readOnly = false;
    bool m_emptyAsNull = true;
    bool m_showing = false;   // the binding is putting the set's value into the control
    bool m_writing = false;   // the binding is putting the control's value into the set
};

} // namespace vantrel::ui
