/*
 * Defines three memo dialogs, each built from a MemoRules set filled by a helper here: caption,
 * prompt, an OK-enabled predicate, and optionally a limit note, size and centred buttons. Each
 * static Ask builds a dialog on the stack and runs the base MemoDialog::Ask with the given text.
 */
#include "ui/declaration/technical_name_dlg.h"

#include "core/declaration/dialog_texts.h"

namespace vantrel::ui {

namespace {

MemoRules technicalNameRules()
{
    MemoRules rules;
    rules.caption = declaration::kTechnicalNameCaption;
    rules.prompt = declaration::kTechnicalNamePrompt;
    rules.okEnabled = declaration::TechnicalNameOkEnabled;
    // The note text is derived from the memo's excess over the column's limit, computed on each
    // call with the current memo.
    rules.limitNote = [](const QString& memo) { return declaration::TechnicalNameTooLong(declaration::TechnicalNameExcess(memo)); };
    return rules;
}

MemoRules caaRules()
{
    MemoRules rules;
    rules.caption = declaration::kCAACaption;
    rules.prompt = declaration::kCAAPrompt;
    rules.okEnabled = declaration::CAAOkEnabled;
    // No limitNote is set here, so the approval dialog shows no length note.
    rules.size = QSize(480, 280);
    return rules;
}

MemoRules userDetailRules()
{
    MemoRules rules;
    rules.caption = declaration::kUserDetailCaption;
    rules.prompt = declaration::kUserDetailPrompt;
    rules.okEnabled = declaration::UserDetailOkEnabled;
    rules.limitNote = [](const QString& memo) { return declaration::UserDetailTooLong(declaration::UserDetailExcess(memo)); };
    rules.centredButtons = true;
    rules.size = QSize(440, 220);
    return rules;
}

} // namespace

TechnicalNameDialog::TechnicalNameDialog(QWidget* parent) : MemoDialog(technicalNameRules(), parent) {}

std::optional<QString> TechnicalNameDialog::Ask(QWidget* parent, const QString& text)
{
    // The qualified call reaches the base member Ask, which this class's static Ask hides.
    return TechnicalNameDialog(parent).MemoDialog::Ask(text);
}

CaaDialog::CaaDialog(QWidget* parent) : MemoDialog(caaRules(), parent) {}

std::optional<QString> CaaDialog::Ask(QWidget* parent, const QString& text)
{
    return CaaDialog(parent).MemoDialog::Ask(text);
}

UserDetailDialog::UserDetailDialog(QWidget* parent) : MemoDialog(userDetailRules(), parent) {}

std::optional<QString> UserDetailDialog::Ask(QWidget* parent, const QString& text)
{
    return UserDetailDialog(parent).MemoDialog::Ask(text);
}

} // namespace vantrel::ui
