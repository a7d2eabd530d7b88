#pragma once
// Mnemonics ("&File": Alt+F) of the items of one menu: every item gets a
// letter, and no letter serves two items. Captions keep the mnemonic they
// name when it is free; an item without one, or whose letter an earlier item
// holds, gets the first free letter of its caption, preferring the start of a
// word. "&&" is a literal "&".

#include <QChar>
#include <QString>
#include <QStringList>

namespace vantrel {

// The mnemonic of a caption in lower case; a null QChar when it has none.
QChar mnemonicOf(const QString& caption);

// The caption without its mnemonic's "&" ("&&" stays).
QString withoutMnemonic(const QString& caption);

// The captions of one menu, in order, each with its own mnemonic where its
// letters allow one. Empty captions (separators) stay empty.
QStringList withDistinctMnemonics(const QStringList& captions);

} // namespace vantrel
