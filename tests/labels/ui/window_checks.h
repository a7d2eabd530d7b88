#pragma once
// What the label window tests ask of a window: a control by its name, and
// whether two of its visible controls overlap.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "widget_fit_check.h"

#include <QScreen>

namespace vantrel::test {

// The control of that name; the test stops when the window has none.
template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The names of two visible controls that overlap, empty when none do (group
// boxes and panes hold others).
inline QString overlapping(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)
                               || qobject_cast<QSpinBox*>(w) || qobject_cast<QDoubleSpinBox*>(w) || qobject_cast<QLabel*>(w)
                               || qobject_cast<QComboBox*>(w)))
            controls << w;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            const QRect a(controls[i]->mapTo(&window, QPoint(0, 0)), controls[i]->size());
            const QRect b(controls[j]->mapTo(&window, QPoint(0, 0)), controls[j]->size());
            if (a.intersects(b))
                return controls[i]->objectName() + QStringLiteral(" / ") + controls[j]->objectName();
        }
    return {};
}

// The fit check's findings (widget_fit_check.h), one a line; on a screen
// smaller than 1024 x 768 (the default offscreen one) a window larger than
// the screen is left to the size run (tst_labels_ui_sizes).
inline QString fitFindings(QWidget& window)
{
    QStringList findings = widgetFitFindings(&window);
    const QSize screen = window.screen()->availableGeometry().size();
    if (screen.width() < 1024 || screen.height() < 768)
        findings.removeIf([](const QString& finding) { return finding.contains(QLatin1String("out of the screen")); });
    return findings.join(QLatin1Char('\n'));
}

} // namespace vantrel::test
