/*
 * Builds the settings of three memo dialogs (technical name, CAA information and user detail) and
 * hands each set to MemoDialog. Each static Ask makes a temporary dialog with those settings and
 * returns what MemoDialog::Ask gives for the text.
 */
#include "ui/air/technical_name_dlg.h"

#include "core/air/dialog_texts.h"

namespace vantrel::ui {

namespace {

MemoRules technicalNameRules()
{
    MemoRules rules;
    rules.caption = air::kTechnicalNameCaption;
    rules.prompt = air::kTechnicalNamePrompt;
    rules.okEnabled = air::TechnicalNameOkEnabled;
    // The lambda turns the memo's excess over its limit into the too-long note.
    rules.limitNote = [](const QString& memo) { return air::TechnicalNameTooLong(air::TechnicalNameExcess(memo)); };
    return rules;
}

MemoRules caaRules()
{
    MemoRules rules;
    rules.caption = air::kCAACaption;
    rules.prompt = air::kCAAPrompt;
    // No limitNote here, so the CAA dialog gets only its OK rule and a fixed 480 by 280 size.
    rules.okEnabled = air::CAAOkEnabled;
    rules.size = QSize(480, 280);
    return rules;
}

MemoRules userDetailRules()
{
    MemoRules rules;
    rules.caption = air::kUserDetailCaption;
    rules.prompt = air::kUserDetailPrompt;
    rules.okEnabled = air::UserDetailOkEnabled;
    rules.limitNote = [](const QString& memo) { return air::UserDetailTooLong(air::UserDetailExcess(memo)); };
    // Of the three rule sets, only the user detail rules centre the buttons.
    rules.centredButtons = true;
    rules.size = QSize(440, 220);
    return rules;
}

} // namespace

TTechnicalNameDlg::TTechnicalNameDlg(QWidget* parent) : MemoDialog(technicalNameRules(), parent) {}

std::optional<QString> TTechnicalNameDlg::Ask(QWidget* parent, const QString& text)
{
    return TTechnicalNameDlg(parent).MemoDialog::Ask(text);
}

TCAAForm::TCAAForm(QWidget* parent) : MemoDialog(caaRules(), parent) {}

std::optional<QString> TCAAForm::Ask(QWidget* parent, const QString& text)
{
    return TCAAForm(parent).MemoDialog::Ask(text);
}

TUserDetailDlg::TUserDetailDlg(QWidget* parent) : MemoDialog(userDetailRules(), parent) {}

std::optional<QString> TUserDetailDlg::Ask(QWidget* parent, const QString& text)
{
    return TUserDetailDlg(parent).MemoDialog::Ask(text);
}

} // namespace vantrel::ui
