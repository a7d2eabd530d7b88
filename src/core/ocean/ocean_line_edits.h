#pragma once
// Edits of an ocean goods line that the window offers besides the typed
// columns of OceanDeclaration::EditLine: the UN number, name, class and
// packing group of an empty row (a line from the list keeps its entry's), and the
// number and type of packages chosen from the packagings of its
// instruction.

#include <QString>

#include <optional>

namespace vantrel::ocean {

class OceanDeclaration;
struct LineEdits;
struct OceanPackaging;

struct EmptyRowEdits {
    std::optional<QString> unNumber;
    std::optional<QString> psn;
    std::optional<QString> dgClass;
    std::optional<QString> packingGroup;
};

// Stores the edits on the empty row with that sort order and posts it; the
// class shown with its subsidiary risks follows the class, and UN3077 or
// UN3082 makes the row a marine pollutant. A refusal (a line
// made from the list, a text longer than its column) is returned and nothing
// is stored.
std::optional<QString> EditEmptyRow(OceanDeclaration& declaration, int sortOrder, const EmptyRowEdits& edits);

// The goods of an empty row and its typed fields at once (the command line's
// set-line): the row's edits first, then the line's, in one transaction; a
// refusal of either is returned and nothing is stored.
std::optional<QString> EditEmptyRowAndLine(OceanDeclaration& declaration, int sortOrder, const EmptyRowEdits& row,
                                           const LineEdits& line);

// The name a line made from an entry prints, chosen from the entry's table
// text (core/declaration/psn_choice.h): the PSN the line then stores (the
// name, followed by the description it had appended), or the refusal (an
// empty row, a name the table text does not hold, one too long for the
// column).
struct LineNameChoice {
    QString psn;
    std::optional<QString> refusal;
};
LineNameChoice LinePsnWithName(OceanDeclaration& declaration, int sortOrder, const QString& name);
// Whether the line with that sort order was made from an entry (its name is
// chosen, not typed). RuleError for a line that is not there.
bool LineFromEntry(OceanDeclaration& declaration, int sortOrder);
// Stores that PSN and posts it; the refusal, with nothing stored.
std::optional<QString> ChooseLineName(OceanDeclaration& declaration, int sortOrder, const QString& name);

// "Apply": the line's quantity and type of packing becomes the number of
// packages with the package type ("4 Drums", "1 Drum") and its number of
// outer packagings that number; posted. A number outside 1 to 1,000,000 or a
// package without a name is refused.
std::optional<QString> ApplyPackages(OceanDeclaration& declaration, int sortOrder, int count,
                                     const OceanPackaging& package);

} // namespace vantrel::ocean
