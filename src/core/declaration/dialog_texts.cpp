/*
 * Turns the memo dialogs' text into the value that is stored, measures that value against its
 * column width, and words the too-long notes and the OK rules that follow from it.
 */
#include "core/declaration/dialog_texts.h"

#include "core/shell/text_format.h"

#include <algorithm>

namespace vantrel::declaration {

namespace {

QString memoCharacters(int count)
{
    // Singular only for exactly 1: 1 gives "1 character", 3 gives "3 characters".
    return count == 1 ? QStringLiteral("1 character") : QStringLiteral("%1 characters").arg(count);
}

} // namespace

QString TechnicalNameAnswer(const QString& proposed, const std::optional<QString>& dialogText)
{
    // Cancel falls back to the proposal, so the proposal goes through the same enclosing as a
    // typed answer.
    return EnsureEnclosed(dialogText.value_or(proposed), QStringLiteral("("), QStringLiteral(")"), true);
}

QString UserDetailAnswer(const QString& old, const std::optional<QString>& dialogText)
{
    if (!dialogText)
        return old;
    // A text already starting with CR is kept as it is, so no second line break is put in front.
    if (dialogText->startsWith(QLatin1Char('\r')))
        return *dialogText;
    return QStringLiteral("\r\n") + *dialogText;
}

int TechnicalNameExcess(const QString& memoText)
{
    // Measures the stored form, with an empty proposal: if the enclosing adds both parentheses,
    // 249 typed characters become 251, an excess of 1.
    const QString stored = TechnicalNameAnswer(QString(), DialogTextOf(memoText));
    return std::max<int>(0, int(stored.size()) - kTechnicalNameWidth);
}

int UserDetailExcess(const QString& memoText)
{
    // The CR LF that UserDetailAnswer may add is not counted here.
    return std::max<int>(0, int(DialogTextOf(memoText).size()) - kUserDetailWidth);
}

QString TechnicalNameTooLong(int excess)
{
    if (excess <= 0)
        return {};
    return QStringLiteral("This technical name is %1 too long. A technical name holds at most %2 characters, "
                          "counting the parentheses put around it.")
        .arg(memoCharacters(excess))
        .arg(kTechnicalNameWidth);
}

QString UserDetailTooLong(int excess)
{
    if (excess <= 0)
        return {};
    return QStringLiteral("These details are %1 too long. The details hold at most %2 characters, counting the "
                          "line break put in front of them; every line break counts as two characters.")
        .arg(memoCharacters(excess))
        .arg(kUserDetailWidth);
}

bool TechnicalNameOkEnabled(const QString& memoText)
{
    // An empty memo disables OK even though it fits the column.
    return MemoHasText(memoText) && TechnicalNameExcess(memoText) == 0;
}

bool UserDetailOkEnabled(const QString& memoText)
{
    // An empty memo still enables OK here; UserDetailFromDialog then turns it into cleared
    // details.
    return UserDetailExcess(memoText) == 0;
}

bool CAAOkEnabled(const QString& memoText)
{
    return MemoHasText(memoText);
}

QString UserDetailFromDialog(const QString& old, const std::optional<QString>& dialogText)
{
    // OK on an emptied memo clears the details instead of storing the bare CR LF that
    // UserDetailAnswer would give.
    if (dialogText && dialogText->isEmpty())
        return {};
    return UserDetailAnswer(old, dialogText);
}

} // namespace vantrel::declaration
