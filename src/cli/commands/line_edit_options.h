#pragma once
// What the set-line commands of every mode share: each option names a field
// of the mode's line edits (a text, or a yes/no flag); the command takes
// --dec and --line besides. A mode lists its options; the values are read
// the same way for all.

#include "cli/support/option_values.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace vantrel::cli {

template <class Edits>
struct LineEditOptions {
    std::vector<std::pair<const char*, std::optional<QString> Edits::*>> texts;
    std::vector<std::pair<const char*, std::optional<bool> Edits::*>> flags;

    // The options the command knows.
    QStringList names() const
    {
        QStringList known{QStringLiteral("dec"), QStringLiteral("line")};
        for (const auto& [option, field] : texts)
            known << QLatin1String(option);
        for (const auto& [option, field] : flags)
            known << QLatin1String(option);
        return known;
    }

    // The edits of the options given (the texts first, then the flags);
    // UsageError for a flag that is not yes or no.
    Edits read(const CliContext& context) const
    {
        Edits edits;
        for (const auto& [option, field] : texts)
            edits.*field = textOption(context, option);
        for (const auto& [option, field] : flags)
            edits.*field = flagOption(context, option);
        return edits;
    }
};

} // namespace vantrel::cli
