/*
 * Converts the memo dialogs' texts between the program's form, with CR LF breaks and a leading CR
 * LF, and the memo's LF-only form. A text starting with one CR LF survives MemoTextFor then
 * DialogTextOf unchanged.
 */
#include "core/declaration/memo_text.h"

namespace vantrel::declaration {

QString MemoTextFor(const QString& text)
{
    QString memo = text;
    if (memo.startsWith(QLatin1Char('\r')))
        memo.remove(0, 1);
    if (memo.startsWith(QLatin1Char('\n')))
        memo.remove(0, 1);
    // CR LF pairs are replaced before lone CRs, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return memo;
}

QString DialogTextOf(const QString& memoText)
{
    QString text = memoText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // An empty memo stays empty; a text already starting with CR, and so with CR LF after the
    // replacements, gets no second break.
    if (!text.isEmpty() && !text.startsWith(QLatin1Char('\r')))
        text.prepend(QStringLiteral("\r\n"));
    return text;
}

bool MemoHasText(const QString& memoText)
{
    return !memoText.trimmed().isEmpty();
}

} // namespace vantrel::declaration
