#pragma once
// The texts and rules of the small memo dialogs the air and ocean windows
// share: the technical name of an N.O.S. entry, the additional PSN details and
// the competent-authority approval. The dialogs show a memo; the program keeps
// texts with CR LF line breaks, and an answer starts on a new line (CR LF in
// front of it), which is how it follows the shipping name when printed.

#include "core/declaration/memo_text.h"

#include <QString>

#include <optional>

namespace vantrel::declaration {

inline const QString kTechnicalNameCaption = QStringLiteral("Technical Name");
inline const QString kTechnicalNamePrompt = QStringLiteral(
    "A technical name is required for this dangerous good to be shipped.   Please enter the appropriate technical "
    "name, or click Cancel to return to the DG Search tab.");
inline const QString kUserDetailCaption = QStringLiteral("Additional PSN Details");
inline const QString kUserDetailPrompt = QStringLiteral(
    "Whatever you type below will be appended to the PSN text printed on the shipper's declaration.\r"
    "(Text is limited to a maximum of 100 characters.)");
inline const QString kCAACaption = QStringLiteral("Enter CAA Information");
inline const QString kCAAPrompt = QStringLiteral(
    "Special Provision 76 applies to transport of this dangerous good.  Special authorization must be obtained from "
    "the pertinent ruling authority before ocean transport can be allowed.\r\r"
    "If you have already obtained authorization to ship these dangerous goods from a competent authority, you must "
    "enter the details now to proceed.");

// What the stored columns hold: UserDetail 100 characters (with the CR LF in
// front of the details), TechnicalName 250 (with the parentheses).
inline constexpr int kUserDetailWidth = 100;
inline constexpr int kTechnicalNameWidth = 250;

// The technical name after the dialog: dialogText when OK was pressed
// (nullopt for Cancel, which keeps the proposal), trimmed and put in
// parentheses unless it already starts with "(" and ends with ")"; an empty
// result stays empty.
QString TechnicalNameAnswer(const QString& proposed, const std::optional<QString>& dialogText);

// The additional PSN details after the dialog: the memo text preceded by
// CR LF unless it already begins with CR; Cancel (nullopt) keeps the old value.
QString UserDetailAnswer(const QString& old, const std::optional<QString>& dialogText);

// How many characters the stored value of the memo text is over its column
// (0 when it fits). The technical name is stored trimmed and in parentheses;
// the details as DialogTextOf gives them.
int TechnicalNameExcess(const QString& memoText);
int UserDetailExcess(const QString& memoText);

// The dialogs' note for a text over its column; empty for 0.
QString TechnicalNameTooLong(int excess);
QString UserDetailTooLong(int excess);

// OK of the dialogs.
bool TechnicalNameOkEnabled(const QString& memoText);
bool UserDetailOkEnabled(const QString& memoText);
bool CAAOkEnabled(const QString& memoText);

// The additional PSN details the window stores after the dialog, given the
// dialog's text (nullopt: Cancel, which keeps the old value): the text as
// UserDetailAnswer has it, except that an emptied memo clears the details.
QString UserDetailFromDialog(const QString& old, const std::optional<QString>& dialogText);

} // namespace vantrel::declaration
