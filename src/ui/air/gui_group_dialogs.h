#pragma once
// The grouping commands' dialogs as the air window shows them: the outer
// packaging of an all-packed-in-one, the overpack details and the overpack's
// net quantity, each modal over the window.

#include "core/air/group_dialogs.h"
#include "core/data/settings.h"

class QWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::ui {

class GuiGroupDialogs : public air::GroupDialogs {
public:
    // settings: the overpack dialog writes its "Use \"Total Net Quanity\"?"
    // back to the domain setting when it closes.
    GuiGroupDialogs(QWidget* parent, Prompter& prompter, data::Settings settings);

    std::optional<air::OuterPackagingChoice> ChooseOuterPackaging(const QStringList& offered) override;
    bool OverpackDetails(const air::OverpackDetailsStart& start, air::OverpackComposer& composer) override;
    std::optional<air::NetQuantity> AskNetQuantity(const QStringList& units) override;

private:
    QWidget* m_parent;
    Prompter& m_prompter;
    data::Settings m_settings;
};

} // namespace vantrel::ui
