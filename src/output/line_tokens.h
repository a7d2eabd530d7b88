#pragma once
// Splits one line of a report project file into its words: bare words,
// key=value and key="quoted value" (\" \\ and \n inside quotes).

#include <QString>

#include <vector>

namespace vantrel::output {

struct LineToken {
    QString key;      // the bare word, or the key of key=value
    QString value;
    bool hasValue = false;
};

// Throws Error with what is wrong (an unclosed quote...).
std::vector<LineToken> SplitLine(const QString& line);

} // namespace vantrel::output
