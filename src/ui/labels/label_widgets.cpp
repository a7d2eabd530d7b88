/*
 * Builds the small widgets that the label windows share. Each one is created as a child of the
 * given parent, given an object name and configured before it is returned. showPrintOutcome then
 * fills an outcome label from a print report and its destination.
 */
#include "ui/labels/label_widgets.h"

#include "core/labels/label_printer_choice.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::ui::label_widgets {

QPlainTextEdit* textBox(const QString& name, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    return box;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* framed(const QString& caption, QWidget* inside, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(inside);
    return group;
}

QLabel* counterLabel(QWidget* parent)
{
    auto* counter = new QLabel(parent);
    counter->setObjectName(QStringLiteral("CounterLabel"));
    // The width is measured with the label's own font from the sample "000 of 000". Counters up to
    // three digits on each side then fit without the layout shifting as the numbers change.
    counter->setMinimumWidth(counter->fontMetrics().horizontalAdvance(QStringLiteral("000 of 000")));
    counter->setAlignment(Qt::AlignCenter);
    return counter;
}

QLabel* printOutcomeLabel(QWidget* parent)
{
    auto* outcome = new QLabel(parent);
    outcome->setObjectName(QStringLiteral("PrintOutcome"));
    outcome->setWordWrap(true);
    // The text can be selected with the mouse, so the user can copy a destination path shown after
    // a print.
    outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return outcome;
}

void showPrintOutcome(QLabel* outcome, const labels::LabelRunReport& report, const labels::LabelDestination& destination)
{
    // A report that did not complete clears any earlier outcome so it cannot be mistaken for this
    // print. A completed report whose destination kind is None leaves the label unchanged.
    if (!report.completed)
        outcome->clear();
    else if (destination.kind != labels::LabelDestination::Kind::None)
        outcome->setText(labels::LabelRunSummary(report, destination));
}

} // namespace vantrel::ui::label_widgets
