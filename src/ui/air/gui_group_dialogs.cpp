/*
 * Implements the group-dialog interface with modal Qt dialogs parented to the air window. Each
 * method runs one dialog and turns Cancel into nullopt or false. The overpack method also saves a
 * change to the total-net-quantity checkbox as a domain setting.
 */
#include "ui/air/gui_group_dialogs.h"

#include "ui/air/all_packed_in_one_outer_form.h"
#include "ui/air/net_qty_form.h"
#include "core/air/overpack_composer.h"
#include "ui/air/overpack_detail_form.h"
#include "core/base/errors.h"
#include "core/base/prompter.h"

namespace vantrel::ui {

GuiGroupDialogs::GuiGroupDialogs(QWidget* parent, Prompter& prompter, data::Settings settings)
    : m_parent(parent), m_prompter(prompter), m_settings(std::move(settings))
{
}

std::optional<air::OuterPackagingChoice> GuiGroupDialogs::ChooseOuterPackaging(const QStringList& offered)
{
    AllPackedInOneOuterDialog form(offered, m_parent);
    // Cancel or closing the window gives nullopt. Accepting returns the dialog's choice, which OK
    // allowed only when it had a value.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.choice();
}

bool GuiGroupDialogs::OverpackDetails(const air::OverpackDetailsStart& start, air::OverpackComposer& composer)
{
    OverpackDetailDialog form(start, composer, m_prompter, m_parent);
    const bool committed = form.exec() == QDialog::Accepted;
    // The setting is written only when the user changed the checkbox, and this happens whether the
    // dialog was committed or cancelled.
    if (form.useTotalNetQuantity() != start.useTotalNetQuantity) {
        try {
            // A failure to save is shown as information, and the dialog's result is still
            // returned.
            m_settings.SetDomainBool(air::kUseTotalNetQuantitySettingKey, form.useTotalNetQuantity());
        } catch (const Error& e) {
            // Only the next overpack's proposal is lost; the overpack itself is stored.
            m_prompter.ShowInfo(e.message());
        }
    }
    return committed;
}

std::optional<air::NetQuantity> GuiGroupDialogs::AskNetQuantity(const QStringList& units)
{
    NetQuantityDialog form(units, m_parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.netQuantity();
}

} // namespace vantrel::ui
