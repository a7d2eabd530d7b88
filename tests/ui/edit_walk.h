#pragma once
// Walks the controls of a window a clerk can type into, types a value of its
// own into each as the clerk does (keys into a text box, an arrow key in a
// list, a click on a tick, a date picked, a grid cell typed into) and reads
// back what every control shows. The lost-edit tests of the declaration
// windows type into all of them, save, reopen the declaration in a new
// window and compare what the controls show there: a value Save dropped
// shows as a difference.
//
// A control is known by its path of object names (or class and place among
// its siblings of that class), so that the same control is found in another
// window built the same way.

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <vector>

namespace vantrel::test {

// Equal as the clerk reads them: the same text, or the same number however written.
inline bool sameShown(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    bool aNumber = false;
    bool bNumber = false;
    const double x = QString(a).remove(QLatin1Char(',')).toDouble(&aNumber);
    const double y = QString(b).remove(QLatin1Char(',')).toDouble(&bNumber);
    return aNumber && bNumber && qFuzzyCompare(x + 1, y + 1);
}

// A control's path from the window: object names, or class#place where it has none.
inline QString controlPath(const QWidget* widget, const QWidget* window)
{
    QStringList parts;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        QString part = w->objectName();
        if (part.isEmpty() || part.startsWith(QLatin1String("qt_"))) {
            int place = 0;
            if (const QWidget* parent = w->parentWidget())
                for (const QObject* sibling : parent->children()) {
                    if (sibling == w)
                        break;
                    if (sibling->metaObject() == w->metaObject())
                        ++place;
                }
            part = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + QString::number(place);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Whether the control is one the clerk types into: enabled, writable, not the
// inner box of a list or a number box, not inside a grid (its cells are walked apart).
inline bool isTypedControl(QWidget* widget)
{
    if (!widget->isEnabled())
        return false;
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            return false;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return !rich->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->isEditable() || combo->count() > 1 || (combo->count() == 1 && combo->currentIndex() < 0);
    return qobject_cast<QCheckBox*>(widget) != nullptr;
}

// What the control shows, as text.
inline QString shownValue(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return rich->toPlainText();
    if (auto* date = qobject_cast<QDateEdit*>(widget))
        return date->date().toString(Qt::ISODate);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    return {};
}

// Selects the whole text and types the text over it, key by key.
inline void typeOver(QWidget* widget, const QString& text)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}

// Types the n-th value of the walk into the control, as the clerk does; the
// box is then left (the focus moves on) unless leave is false.
inline void typeValue(QWidget* widget, int n, bool leave = true)
{
    // Digits are what text and number columns alike take.
    const QString digits = QString::number(10 + n);
    const QWidget* parent = widget->parentWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && parent && parent->inherits("vantrel::ui::NullableDateEdit")) {
        // A date box's text takes a date as the clerk writes it.
        typeOver(edit, QStringLiteral("Mar %1, 2026").arg(1 + n % 28));
        if (leave)
            emit edit->editingFinished();
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        typeOver(edit, edit->maxLength() < int(digits.size()) ? digits.right(edit->maxLength()) : digits);
        if (leave)
            emit edit->editingFinished();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        typeOver(plain, QStringLiteral("Line %1").arg(digits));
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        typeOver(rich, QStringLiteral("Line %1").arg(digits));
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        date->setFocus();
        date->setDate(QDate(2026, 3, 1 + n % 28));   // as the calendar picks it
        if (leave)
            emit date->editingFinished();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        if (leave)
            emit spin->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setFocus();
        if (combo->isEditable()) {
            typeOver(combo->lineEdit(), QStringLiteral("Carrier %1").arg(digits));
            if (leave)
                emit combo->lineEdit()->editingFinished();
        } else {
            // The next entry of the list, or the first after the last.
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Home);
        }
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        box->setFocus();
        box->click();
    }
}

// Every control of the window the clerk types into, but those under the excluded paths.
inline std::vector<QWidget*> typedControls(QWidget* window, const QStringList& excluded)
{
    std::vector<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isTypedControl(widget))
            continue;
        const QString path = controlPath(widget, window);
        bool skip = false;
        for (const QString& prefix : excluded)
            skip = skip || path.contains(prefix);
        if (!skip)
            found.push_back(widget);
    }
    return found;
}

// What every control under the paths shows, by path.
inline QMap<QString, QString> shownValues(QWidget* window, const std::vector<QWidget*>& controls)
{
    QMap<QString, QString> shown;
    for (QWidget* widget : controls)
        shown.insert(controlPath(widget, window), shownValue(widget));
    return shown;
}

// The control of that path in the window, or nullptr.
inline QWidget* controlAt(QWidget* window, const QString& path)
{
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (controlPath(widget, window) == path)
            return widget;
    return nullptr;
}

// The columns of a grid's row the clerk can type into or tick: the ticks
// first, so that a walk ends on a cell typed into.
inline QList<int> editableColumns(const QTableView& grid, int row)
{
    QList<int> ticks;
    QList<int> typed;
    const QAbstractItemModel* model = grid.model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const Qt::ItemFlags flags = model->flags(model->index(row, column));
        if (grid.isColumnHidden(column))
            continue;
        if (flags & Qt::ItemIsUserCheckable)
            ticks << column;
        else if (flags & Qt::ItemIsEditable)
            typed << column;
    }
    return ticks + typed;
}

// Types the n-th value into the cell as the clerk does: its editor opened,
// typed into and closed with Enter (left open when close is false); a tick
// cell is ticked or cleared. Returns the text the editor holds at the end.
inline QString typeIntoCell(QTableView& grid, int row, int column, int n, bool close = true)
{
    QAbstractItemModel* model = grid.model();
    const QModelIndex index = model->index(row, column);
    if (model->flags(index) & Qt::ItemIsUserCheckable) {
        // The space bar on the cell, as on a tick box.
        grid.setFocus();
        grid.setCurrentIndex(index);
        QTest::keyClick(&grid, Qt::Key_Space);
        return index.data(Qt::CheckStateRole).toString();
    }
    grid.setCurrentIndex(index);
    grid.edit(index);
    QWidget* editor = grid.indexWidget(index);
    if (qEnvironmentVariableIsSet("VANTREL_WALK_TRACE"))
        qInfo("cell %d: editor %s, value %s", column, editor ? editor->metaObject()->className() : "none",
              qPrintable(index.data().toString()));
    if (!editor)
        return {};
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        typeOver(edit, QString::number(10 + n));
        text = edit->text();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        QTest::keyClick(spin, Qt::Key_Up);
        text = spin->text();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        QTest::keyClick(combo, Qt::Key_Down);
        text = combo->currentText();
    }
    if (close) {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the grid takes the cell after the key
    }
    return text;
}

// What the row's editable cells show, by column caption.
inline QMap<QString, QString> shownCells(const QTableView& grid, int row)
{
    QMap<QString, QString> shown;
    const QAbstractItemModel* model = grid.model();
    for (const int column : editableColumns(grid, row)) {
        const QModelIndex index = model->index(row, column);
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        const QVariant tick = index.data(Qt::CheckStateRole);
        shown.insert(caption, tick.isValid() ? QString::number(tick.toInt()) : index.data().toString());
    }
    return shown;
}

} // namespace vantrel::test
