/*
 * Keeps one edit control and one RecordSet field in step in both directions. Each public
 * constructor delegates to the private one, connects the control's user-edit signal to
 * userEdited() and then calls follow(), which subscribes to the set's signals and shows the first
 * value. Values flow from the set to the control through refresh() and show(), and from the
 * control to the set through userEdited(), controlValue() and setValue(). The flags m_showing and
 * m_writing stop each direction from echoing back into the other. updateAccess() recomputes the
 * enabled and read-only state after every change that can alter whether the field is writable.
 */
#include "ui/data/field_binding.h"

#include "core/base/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace vantrel::ui {

// The widget becomes the QObject parent, so the binding is destroyed with its control; both
// pointers are guarded, and later methods check them for null.
FieldBinding::FieldBinding(data::RecordSet& records, const QString& field, QWidget* widget, Kind kind)
    : QObject(widget), m_records(&records), m_field(field), m_widget(widget), m_kind(kind)
{
}

FieldBinding::FieldBinding(data::RecordSet& records, const QString& field, QLineEdit* edit)
    : FieldBinding(records, field, edit, Kind::LineEdit)
{
    // textEdited fires only for the user's typing, not for setText(), so show() never starts a
    // write through this control.
    connect(edit, &QLineEdit::textEdited, this, &FieldBinding::userEdited);
    follow();
}

FieldBinding::FieldBinding(data::RecordSet& records, const QString& field, QPlainTextEdit* edit)
    : FieldBinding(records, field, edit, Kind::PlainText)
{
    // textChanged also fires when the binding sets the text; userEdited() skips those.
    connect(edit, &QPlainTextEdit::textChanged, this, &FieldBinding::userEdited);
    follow();
}

FieldBinding::FieldBinding(data::RecordSet& records, const QString& field, QCheckBox* box,
                           const CheckValues& values)
    : FieldBinding(records, field, box, Kind::CheckBox)
{
    // The values are stored before follow(), because its first refresh() needs them to decide the
    // check state.
    m_checkValues = values;
    connect(box, &QCheckBox::clicked, this, &FieldBinding::userEdited);
    follow();
}

FieldBinding::FieldBinding(data::RecordSet& records, const QString& field, QComboBox* box,
                           const QVariantList& values)
    : FieldBinding(records, field, box, Kind::ComboBox)
{
    // Stored before follow(), so the first show() can look items up through comboValue().
    m_comboValues = values;
    connect(box, &QComboBox::activated, this, &FieldBinding::userEdited);
    follow();
}

FieldBinding::FieldBinding(data::RecordSet& records, const QString& field, QSpinBox* box)
    : FieldBinding(records, field, box, Kind::SpinBox)
{
    // valueChanged also fires on each arrow step and on show()'s setValue(); m_showing makes
    // userEdited() skip the latter, and each user step writes the field.
    connect(box, &QSpinBox::valueChanged, this, &FieldBinding::userEdited);
    follow();
}

void FieldBinding::follow()
{
    data::RecordSet* records = m_records;
    connect(records, &data::RecordSet::currentChanged, this, &FieldBinding::refresh);
    connect(records, &data::RecordSet::rowChanged, this, [this](int row) {
        // Changes to other rows are ignored; only the current row is on display.
        if (m_records && row == m_records->currentIndex())
            refresh();
    });
    connect(records, &data::RecordSet::rowsReset, this, [this] {
        updateAccess();
        refresh();
    });
    connect(records, &data::RecordSet::stateChanged, this, [this] {
        updateAccess();
        refresh();
    });
    connect(records, &data::RecordSet::readOnlyChanged, this, &FieldBinding::updateAccess);
    // Once the set is gone, fieldAvailable() is false, so the control ends up disabled and shown
    // an empty value.
    connect(records, &QObject::destroyed, this, [this] {
        updateAccess();
        refresh();
    });
    // Brings the control in line with the set's state at the moment of binding.
    updateAccess();
    refresh();
}

void FieldBinding::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateAccess();
}

bool FieldBinding::fieldAvailable() const
{
    // Both directions depend on this: with the set closed, gone or lacking the field, nothing is
    // shown or written.
    return m_records && m_records->isActive() && m_records->hasField(m_field);
}

void FieldBinding::updateAccess()
{
    if (!m_widget)
        return;
    const bool available = fieldAvailable();
    // Writing needs the binding, the set and the field (a table field, not a joined or computed
    // one) all to allow it.
    const bool writable = available && !m_readOnly && !m_records->isReadOnly()
                          && m_records->isTableField(m_field);
    switch (m_kind) {
    case Kind::LineEdit:
        // Text controls stay enabled while merely read-only, so the value can still be read and
        // selected.
        m_widget->setEnabled(available);
        static_cast<QLineEdit*>(m_widget.data())->setReadOnly(!writable);
        break;
    case Kind::PlainText:
        m_widget->setEnabled(available);
        static_cast<QPlainTextEdit*>(m_widget.data())->setReadOnly(!writable);
        break;
    case Kind::SpinBox:
        m_widget->setEnabled(available);
        static_cast<QSpinBox*>(m_widget.data())->setReadOnly(!writable);
        break;
    case Kind::CheckBox:
    case Kind::ComboBox:
        // Neither has a read-only mode: a control that cannot write is disabled.
        m_widget->setEnabled(writable);
        break;
    }
}

void FieldBinding::refresh()
{
    // While userEdited() is writing, the set's signals would otherwise put the old value back into
    // the control mid-edit.
    if (m_writing || !m_widget)
        return;
    const QVariant value = fieldAvailable() ? m_records->value(m_field) : QVariant();
    // The rollback restores m_showing on leaving, so signals that show() triggers reach
    // userEdited() while it is set and are dropped.
    QScopedValueRollback guard(m_showing, true);
    show(value);
}

// The explicit list wins, then item data, then item text. For example, values {10, 20} on a
// three-item box give 10 and 20 for items 0 and 1, while item 2 falls back to its data or text; an
// index outside the box gives an invalid QVariant.
QVariant FieldBinding::comboValue(int index) const
{
    const auto* box = static_cast<const QComboBox*>(m_widget.data());
    if (index < 0 || index >= box->count())
        return {};
    if (index < m_comboValues.size())
        return m_comboValues.at(index);
    const QVariant data = box->itemData(index);
    return data.isValid() ? data : QVariant(box->itemText(index));
}

void FieldBinding::show(const QVariant& value)
{
    const bool null = data::isNullValue(value);
    const QString text = null ? QString() : value.toString();
    switch (m_kind) {
    case Kind::LineEdit: {
        auto* edit = static_cast<QLineEdit*>(m_widget.data());
        // Only a different text is put in, so the caret stays where the user types.
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case Kind::PlainText: {
        auto* edit = static_cast<QPlainTextEdit*>(m_widget.data());
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        break;
    }
    case Kind::CheckBox:
        // Compared without case, so a stored "true" checks a box whose checked value is "TRUE".
        static_cast<QCheckBox*>(m_widget.data())
            ->setChecked(data::valuesEqual(value, m_checkValues.checked, Qt::CaseInsensitive));
        break;
    case Kind::ComboBox: {
        auto* box = static_cast<QComboBox*>(m_widget.data());
        int found = -1;
        // Takes the first matching item; a null value or no match leaves index -1, which shows no
        // selection.
        if (!null) {
            for (int i = 0; i < box->count() && found < 0; ++i) {
                if (data::valuesEqual(comboValue(i), value))
                    found = i;
            }
        }
        box->setCurrentIndex(found);
        break;
    }
    case Kind::SpinBox: {
        auto* box = static_cast<QSpinBox*>(m_widget.data());
        // A null shows as the minimum; a non-numeric value becomes whatever toInt() gives.
        const int number = null ? box->minimum() : value.toInt();
        if (box->value() != number)
            box->setValue(number);
        break;
    }
    }
}

QVariant FieldBinding::controlValue() const
{
    switch (m_kind) {
    case Kind::LineEdit:
    case Kind::PlainText: {
        const QString text = m_kind == Kind::LineEdit
                                 ? static_cast<const QLineEdit*>(m_widget.data())->text()
                                 : static_cast<const QPlainTextEdit*>(m_widget.data())->toPlainText();
        // With m_emptyAsNull false, an emptied text is stored as an empty string instead of NULL.
        if (text.isEmpty())
            return m_emptyAsNull ? QVariant() : QVariant(QStringLiteral(""));
        return text;
    }
    case Kind::CheckBox:
        return static_cast<const QCheckBox*>(m_widget.data())->isChecked() ? m_checkValues.checked
                                                                           : m_checkValues.unchecked;
    case Kind::ComboBox:
        return comboValue(static_cast<const QComboBox*>(m_widget.data())->currentIndex());
    case Kind::SpinBox:
        return static_cast<const QSpinBox*>(m_widget.data())->value();
    }
    return {};
}

void FieldBinding::userEdited()
{
    // Edits that show() caused, or edits made while the field is unavailable, write nothing.
    if (m_showing || !m_widget || !fieldAvailable())
        return;
    const QVariant value = controlValue();
    bool failed = false;
    QString failure;
    {
        // While the set takes the value (and perhaps starts an edit or a new
        // row), its signals must not put the old value back into the control.
        QScopedValueRollback guard(m_writing, true);
        try {
            // edit() is called only from browsing, so an edit or insert already in progress is
            // kept.
            if (!m_records->isEditing())
                m_records->edit();
            m_records->setValue(m_field, value);
        } catch (const vantrel::Error& error) {
            failed = true;
            failure = error.message();
        }
    }
    // By now m_writing is false again, so refresh() shows what the set actually holds: the stored
    // value, or the old one after a refusal.
    updateAccess();
    refresh();
    // Emitted last, after the control already shows the set's value again.
    if (failed)
        emit errorOccurred(failure);
}

} // namespace vantrel::ui
