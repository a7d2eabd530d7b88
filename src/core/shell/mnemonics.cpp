#include "core/shell/mnemonics.h"

#include <QSet>

#include <vector>

namespace vantrel {

namespace {

// The index of the mnemonic's "&" in a caption; -1 when it has none.
qsizetype mnemonicIndex(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;   // "&&": a literal "&"
            continue;
        }
        return caption.at(i + 1).isLetterOrNumber() ? i : -1;
    }
    return -1;
}

// The caption with a mnemonic on the first free letter: the start of a word
// first, then any letter or digit. The caption unchanged when none is free.
QString withFreeMnemonic(const QString& plain, QSet<QChar>& taken)
{
    std::vector<qsizetype> candidates;
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            if (!c.isLetterOrNumber())
                continue;
            // A literal "&" is written "&&": its characters are no candidates.
            const bool wordStart = i == 0 || !plain.at(i - 1).isLetterOrNumber();
            if ((pass == 0) == wordStart)
                candidates.push_back(i);
        }
    for (const qsizetype i : candidates) {
        const QChar letter = plain.at(i).toLower();
        if (taken.contains(letter))
            continue;
        taken.insert(letter);
        return plain.left(i) + QLatin1Char('&') + plain.mid(i);
    }
    return plain;
}

} // namespace

QChar mnemonicOf(const QString& caption)
{
    const qsizetype index = mnemonicIndex(caption);
    return index < 0 ? QChar() : caption.at(index + 1).toLower();
}

QString withoutMnemonic(const QString& caption)
{
    const qsizetype index = mnemonicIndex(caption);
    return index < 0 ? caption : caption.left(index) + caption.mid(index + 1);
}

QStringList withDistinctMnemonics(const QStringList& captions)
{
    QStringList result = captions;
    QSet<QChar> taken;
    std::vector<qsizetype> without;
    // The mnemonics the captions name, each for its first item.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (captions.at(i).isEmpty())
            continue;
        const QChar letter = mnemonicOf(captions.at(i));
        if (!letter.isNull() && !taken.contains(letter))
            taken.insert(letter);
        else
            without.push_back(i);
    }
    for (const qsizetype i : without)
        result[i] = withFreeMnemonic(withoutMnemonic(captions.at(i)), taken);
    return result;
}

} // namespace vantrel
