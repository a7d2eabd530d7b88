/*
 * Shows a Prompter Message as a modal QMessageBox and returns the button chosen. prompt maps the
 * message kind to an icon, adds each requested MessageButton as a Qt standard button, marks the
 * default, and maps the exec() result back. The helpers in the anonymous namespace do the
 * translations in both directions.
 */
#include "ui/shell/gui_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vantrel::ui {

namespace {

QMessageBox::StandardButton standardButton(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok: return QMessageBox::Ok;
    case MessageButton::Cancel: return QMessageBox::Cancel;
    case MessageButton::Abort: return QMessageBox::Abort;
    case MessageButton::Retry: return QMessageBox::Retry;
    case MessageButton::Ignore: return QMessageBox::Ignore;
    case MessageButton::Yes: return QMessageBox::Yes;
    case MessageButton::No: return QMessageBox::No;
    // None has no Qt counterpart and falls through to NoButton.
    case MessageButton::None: break;
    }
    return QMessageBox::NoButton;
}

MessageButton fromStandard(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageButton::Ok;
    case QMessageBox::Cancel: return MessageButton::Cancel;
    case QMessageBox::Abort: return MessageButton::Abort;
    case QMessageBox::Retry: return MessageButton::Retry;
    case QMessageBox::Ignore: return MessageButton::Ignore;
    case QMessageBox::Yes: return MessageButton::Yes;
    case QMessageBox::No: return MessageButton::No;
    // Any other value exec() returns, NoButton included, reads as None.
    default: return MessageButton::None;
    }
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Question: return QMessageBox::Question;
    case MessageKind::Error: return QMessageBox::Critical;
    }
    // A kind not handled by the switch gets no icon.
    return QMessageBox::NoIcon;
}

} // namespace

MessageButton GuiPrompter::prompt(const Message& message)
{
    // The box is parented to the active window, which may be null when no window of the program is
    // active; the buttons start empty and are added below.
    QMessageBox box(iconOf(message.kind), effectiveCaption(message), message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (MessageButton button : message.buttons)
        box.addButton(standardButton(button));
    // button() finds only a button that was added, so a default that is not among message.buttons
    // is ignored; None maps to NoButton and finds nothing.
    if (QAbstractButton* byDefault = box.button(standardButton(message.defaultButton)))
        box.setDefaultButton(qobject_cast<QPushButton*>(byDefault));
    return fromStandard(box.exec());
}

} // namespace vantrel::ui
