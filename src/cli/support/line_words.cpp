/*
 * Splits the line in one left-to-right pass. Characters collect into the current word, which is
 * pushed at each blank. Quotes and backslashes are handled in place by moving the index past what
 * they consume.
 */
#include "cli/support/line_words.h"

#include "core/base/errors.h"

namespace vantrel::cli {

QStringList splitCommandLine(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;   // a word has begun (an empty '' or "" is one)
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        // A # inside a word, as in a#b, is an ordinary character; only a # at a word's start ends
        // the line.
        if (c == u'#' && !inWord)
            break;
        inWord = true;
        if (c == u'\\') {
            if (++i >= line.size())
                throw UsageError(QStringLiteral("The line ends with a backslash: nothing follows it to take as it is."));
            word += line.at(i);
        } else if (c == u'\'') {
            const qsizetype end = line.indexOf(u'\'', i + 1);
            if (end < 0)
                throw UsageError(QStringLiteral("A single quote is not closed on the line."));
            word += line.mid(i + 1, end - i - 1);
            // The index lands on the closing quote and the loop's ++i steps past it; 'a b' adds "a
            // b" to the word.
            i = end;
        } else if (c == u'"') {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                const QChar d = line.at(i);
                if (d == u'"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character, or as the line's last character, falls
                // through and is kept as written.
                if (d == u'\\' && i + 1 < line.size()) {
                    const QChar next = line.at(i + 1);
                    if (next == u'$' || next == u'`' || next == u'"' || next == u'\\') {
                        word += next;
                        ++i;
                        continue;
                    }
                }
                word += d;
            }
            if (!closed)
                throw UsageError(QStringLiteral("A double quote is not closed on the line."));
        } else {
            word += c;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace vantrel::cli
