#include "core/refdata/table_text.h"

#include <QRegularExpression>

namespace vantrel::refdata {

QString NormalisedTableText(const QString& text)
{
    static const QRegularExpression blankRun(QStringLiteral("[\\s\\x{00A0}]+"));
    static const QRegularExpression blankAfterOpening(QStringLiteral("\\(\\s+"));
    static const QRegularExpression danglingSemicolon(QStringLiteral("\\s*;\\s*\\)"));
    static const QRegularExpression blankBeforeMark(QStringLiteral("\\s+([,;)])"));
    static const QRegularExpression closingMark(QStringLiteral("\\s*[,;]$"));
    // A cube: a unit of length with the exponent written as a figure, after a
    // "/" (a concentration, "ml/m 3") or a figure ("1 m 3"); never inside a word.
    static const QRegularExpression cubicUnit(
        QStringLiteral("(/|\\d ?)(cm|dm|m|ft|in) ?3(?![\\w.,]\\d|\\w)"));
    static const QRegularExpression nosWithoutPeriod(QStringLiteral("(?<![\\w.])(n\\.o\\.s)(?![\\w.])"),
                                                     QRegularExpression::CaseInsensitiveOption);

    QString result = text;
    result.replace(blankRun, QStringLiteral(" "));
    result = result.trimmed();
    result.replace(blankAfterOpening, QStringLiteral("("));
    result.replace(danglingSemicolon, QStringLiteral(")"));
    result.replace(blankBeforeMark, QStringLiteral("\\1"));
    result.replace(closingMark, QString());
    result.replace(cubicUnit, QStringLiteral("\\1\\2\u00B3"));
    result.replace(nosWithoutPeriod, QStringLiteral("\\1."));
    return result;
}

} // namespace vantrel::refdata
