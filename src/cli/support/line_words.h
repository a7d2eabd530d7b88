#pragma once
// The words of one command line of a batch, split as a POSIX shell splits
// them: blanks between words; 'single quotes' keep every character as it
// is; "double quotes" keep blanks and take a backslash before $ ` " \ as that
// character (any other backslash stays); outside quotes a backslash takes the
// next character as it is. A # that starts a word starts a comment to the end
// of the line. Nothing is expanded: $, ` and * stand for themselves.

#include <QString>
#include <QStringList>

namespace vantrel::cli {

// The words of the line; none for an empty line or a comment. Throws
// UsageError for a quote left open or a backslash at the end of the line.
QStringList splitCommandLine(const QString& line);

} // namespace vantrel::cli
