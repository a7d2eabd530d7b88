/*
 * Splits one line into tokens, scanning left to right with a single index shared with readQuoted.
 * Whitespace between tokens is skipped, and each token is one of: a quoted text (value only), a
 * bare word (key only), or key=value with the value bare or quoted. Any malformed input throws
 * Error with a message naming the offending word.
 */
#include "output/line_tokens.h"

#include "core/base/errors.h"

namespace vantrel::output {

namespace {

// Leaves i just past the closing quote. Example: for the text "a\"b", the value is a"b. A
// backslash that is the line's last character is kept as a literal backslash, and the loop then
// ends with the unclosed-quote error.
QString readQuoted(const QString& line, qsizetype& i)
{
    // line[i] is the opening quote.
    QString value;
    for (++i; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            ++i;
            return value;
        }
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            const QChar e = line.at(++i);
            if (e == QLatin1Char('n'))
                value += QLatin1Char('\n');
            else if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
                value += e;
            else
                throw Error(QStringLiteral("unknown escape \\%1 in a quoted text (use \\\" \\\\ or \\n)").arg(e));
        } else {
            value += c;
        }
    }
    throw Error(QStringLiteral("a quoted text is not closed with \""));
}

} // namespace

std::vector<LineToken> SplitLine(const QString& line)
{
    std::vector<LineToken> tokens;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        LineToken token;
        // A token that starts with a quote has an empty key and hasValue set.
        if (line.at(i) == QLatin1Char('"')) {
            token.value = readQuoted(line, i);
            token.hasValue = true;
        } else {
            // A bare word ends at whitespace, '=' or a quote; a quote ends it only to raise the
            // error below.
            while (i < n && !line.at(i).isSpace() && line.at(i) != QLatin1Char('=') && line.at(i) != QLatin1Char('"'))
                token.key += line.at(i++);
            if (i < n && line.at(i) == QLatin1Char('"'))
                throw Error(QStringLiteral("a quote starts inside the word \"%1\"").arg(token.key));
            if (i < n && line.at(i) == QLatin1Char('=')) {
                if (token.key.isEmpty())
                    throw Error(QStringLiteral("= without a name before it"));
                token.hasValue = true;
                ++i;
                // key="..." takes the quoted text as its value, escapes applied.
                if (i < n && line.at(i) == QLatin1Char('"')) {
                    token.value = readQuoted(line, i);
                } else {
                    while (i < n && !line.at(i).isSpace())
                        token.value += line.at(i++);
                    // "x=" at the end of the line or before a space is rejected: a bare value must
                    // have at least one character.
                    if (token.value.isEmpty())
                        throw Error(QStringLiteral("%1= has no value").arg(token.key));
                }
            }
        }
        // Every token must end at whitespace or the end of the line. Example: a="b"c fails with "a
        // space is missing after "a"", and "x"y names x, the quoted value.
        if (i < n && !line.at(i).isSpace())
            throw Error(QStringLiteral("a space is missing after \"%1\"").arg(token.hasValue && token.key.isEmpty() ? token.value : token.key));
        tokens.push_back(token);
    }
    return tokens;
}

} // namespace vantrel::output
