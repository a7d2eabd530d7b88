#pragma once

// Texts that count differently in characters and in UTF-16 units, for the
// checks of text lengths against the database's columns.

#include <QString>

namespace vantrel::test {

// A text of the given length in characters, every other one outside the BMP
// (an emoji, a CJK ideograph of plane 2: two UTF-16 units each).
inline QString astralText(int characters)
{
    const QString pieces[] = {QStringLiteral("A"), QString::fromUcs4(U"\U0001F600"), QStringLiteral("B"),
                              QString::fromUcs4(U"\U00020000")};
    QString text;
    for (int i = 0; i < characters; ++i)
        text += pieces[i % 4];
    return text;
}

} // namespace vantrel::test
