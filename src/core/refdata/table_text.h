#pragma once
// The texts of the hazardous materials table as the import stores them: the
// published table carries blanks left over from its typesetting ("Urea
// nitrate , dry", "( o-; m-; p-; )"), units written "ml/m 3" and "n.o.s"
// without its period. The words stay the source's; only those marks are
// mended (the rules are in IMPORT_RULES.md).

#include <QString>

namespace vantrel::refdata {

// The text with its blanks, cubic units and "n.o.s." mended:
// - runs of blanks (tabs, no-break spaces, line breaks) become one blank, and
//   the text is trimmed;
// - no blank after "(" nor before ",", ";" or ")"; a ";" left dangling
//   before ")" is dropped ("(o-; m-; p-;)" -> "(o-; m-; p-)");
// - a "," or ";" ending the text is dropped;
// - a cubic unit after "/" or a figure ("ml/m 3", "ml/m3", "1 m 3",
//   "lb/ft 3") is written with "³" ("ml/m³", "1 m³", "lb/ft³");
// - "n.o.s" as a word without its period gets it ("n.o.s" -> "n.o.s.",
//   "n.o.s," -> "n.o.s.,").
QString NormalisedTableText(const QString& text);

} // namespace vantrel::refdata
