/*
 * Folds text in C++ and builds the matching SQL expression, so values and columns fold alike.
 */
#include "core/data/case_folding.h"

namespace vantrel::data {

QString foldCase(const QString& text)
{
    return text.toCaseFolded();
}

QString foldCaseSql(Dialect dialect, const QString& expression)
{
    // Every dialect other than SQLite gets LOWER.
    const QString function = dialect == Dialect::SQLite ? QString::fromLatin1(kFoldCaseFunction)
                                                        : QStringLiteral("LOWER");
    return function + QLatin1Char('(') + expression + QLatin1Char(')');
}

} // namespace vantrel::data
