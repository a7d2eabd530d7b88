/*
 * Intercepts the base-or-acid corrosive question. A message is shown here only if it carries that
 * caption and the next prompter is a message-box prompter; anything else passes on unchanged.
 */
#include "ui/ocean/corrosive_prompter.h"

#include "core/ocean/imo_segregation.h"
#include "ui/shell/gui_prompter.h"

#include <QMessageBox>
#include <QPushButton>

namespace vantrel::ui {

MessageButton CorrosivePrompter::prompt(const Message& message)
{
    // A scripted test prompter answers the question itself as Yes or No.
    if (message.caption != ocean::kCorrosiveCaption || !dynamic_cast<GuiPrompter*>(&m_next))
        return m_next.prompt(message);
    QMessageBox box(QMessageBox::Question, message.caption, message.text, QMessageBox::NoButton, m_parent);
    box.setObjectName(QStringLiteral("CorrosiveQuestion"));
    QPushButton* base = box.addButton(ocean::kCorrosiveBaseButton, QMessageBox::YesRole);
    box.addButton(ocean::kCorrosiveAcidButton, QMessageBox::NoRole);
    // Base is the default, so Enter answers Base.
    box.setDefaultButton(base);
    box.exec();
    // Closing the box counts as Acid.
    return box.clickedButton() == base ? MessageButton::Yes : MessageButton::No;
}

} // namespace vantrel::ui
