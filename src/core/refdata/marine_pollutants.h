#pragma once
// Marine pollutants in the reference data. The public 49 CFR table does not
// carry its Appendix B, so which entries are marine pollutants comes from a
// list the user imports (licensed or public, one ID number a row), plus
// UN3077 and UN3082, which are always marine pollutants (their names say
// "Environmentally hazardous substance"; IMDG 2.9.3). The list is kept in
// the table MarinePollutants and every import of the reference data applies
// it again; the ocean packing-group rows carry the result as their
// MarpolIdentifier code, which a new ocean line takes over.

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::data {
class Connection;
}

namespace vantrel::refdata {

// IMO_PackingGroup.MarpolIdentifier: an entry that is a marine pollutant.
inline const QString kMarinePollutantCode = QStringLiteral("Y");
// Not a marine pollutant as far as the reference data knows (the public
// data's code for every entry off the list).
inline const QString kNotMarinePollutantCode = QStringLiteral("N");
// A potential marine pollutant: the shipper decides (licensed data).
inline const QString kPotentialMarinePollutantCode = QStringLiteral("P");

// True for a code that makes a line a marine pollutant: any code but "P" and
// "N" (in any case, blanks ignored), as an ocean line reads it.
bool IsMarinePollutantCode(const QString& code);

// The ID numbers that are marine pollutants without a list: UN3077, UN3082.
const QStringList& AlwaysMarinePollutants();

// The ID number a list row names: "UN3082", "un 3082" and "3082" give
// "UN3082", "NA1993" gives "NA1993"; nothing for any other text.
std::optional<QString> MarinePollutantIdNumber(const QString& field);

// The ID numbers of a list file's text, in file order without repeats: one
// column, an optional header row (a first row without a figure), blank lines
// and text from "#" on left out, a field may be in double quotes. RuleError
// naming the file and the line for a row that is not an ID number or holds
// more than one column.
QStringList ParseMarinePollutantList(const QString& text, const QString& fileName);

struct MarinePollutantImport {
    int numbers = 0;       // ID numbers on the list
    int entries = 0;       // entries that are marine pollutants now (the list's and UN3077, UN3082)
    int oceanRows = 0;     // ocean packing-group rows marked
};

// Reads the list file and makes it the stored list (it replaces the list
// imported before), then marks the entries: the ocean rows of a listed
// entry get kMarinePollutantCode; those of an entry that left the list and
// is no longer a marine pollutant get kNotMarinePollutantCode again. One
// transaction: DatabaseError for a file that cannot be read, RuleError for
// text that is not UTF-8, a row that is not an ID number, a file without
// any number, or a number that no entry of the reference data has; then
// nothing is changed.
MarinePollutantImport ImportMarinePollutantList(data::Connection& reference, const QString& path);

// Marks the ocean rows of the stored list's entries and of UN3077 and UN3082
// with kMarinePollutantCode (the reference import calls it inside its
// transaction, after the entries are written). Returns the rows marked.
int ApplyMarinePollutants(data::Connection& reference);

// The ID numbers of the stored list, sorted (UN3077 and UN3082 only when the
// list names them).
QStringList StoredMarinePollutantList(const data::Connection& reference);

// True when the entry is a marine pollutant by the reference data: its ID
// number is on the stored list or is UN3077 or UN3082. For lines of any mode,
// also entries without ocean rows.
bool IsListedMarinePollutant(const data::Connection& reference, int dgRegID);

} // namespace vantrel::refdata
