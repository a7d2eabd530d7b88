#pragma once
// The texts the grids show for an air goods line that no column holds as such.

#include <QString>

namespace vantrel::air {

// The trimmed PSN; then, when the technical name is not blank, CR LF and the
// trimmed technical name; then, when the user detail is not blank, two blanks
// and the trimmed user detail.
QString PsnNos(const QString& psn, const QString& technicalName, const QString& userDetail);

// The trimmed class followed, when the subrisk is not blank, by a blank and
// the trimmed subrisk in parentheses ("3 (8)"); a subrisk already in
// parentheses is not wrapped again.
QString ClassOrDivision(const QString& dgClass, const QString& subrisk);

} // namespace vantrel::air
