#pragma once
// The texts of the memo dialogs (technical name, PSN details, approval): the
// program keeps texts with CR LF line breaks, and an answer starts on a new
// line (CR LF in front of it), which is how it follows the shipping name when
// printed; the memo shows them with its own line breaks.

#include <QString>

namespace vantrel::declaration {

// Set text: one leading CR, then one leading LF removed; the rest with the
// memo's line breaks (LF).
QString MemoTextFor(const QString& text);

// Get text: the memo's text with CR LF line breaks, preceded by CR LF when it
// is not empty and does not begin with CR.
QString DialogTextOf(const QString& memoText);

// OK of the technical-name and approval dialogs: the trimmed memo text is not blank.
bool MemoHasText(const QString& memoText);

} // namespace vantrel::declaration
