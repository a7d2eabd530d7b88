#pragma once
// A new road declaration that nobody has changed yet: closing its window
// drops it without a question, and saving stores nothing. A value typed and
// erased again counts as unchanged; anything else typed or picked (a party,
// a reference, a charge) is kept for the save question, whether or not a
// bill of lading number has been given.

#include <QVariantList>

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::road {

// The values of the header's current row, in the order of its fields.
QVariantList HeaderValues(const data::RecordSet& header);

// True when the header is a new row not yet stored whose values are those it
// started with (started: HeaderValues when the row was made; an empty text
// and no value are the same, blanks around a text do not count).
bool UnchangedNewDeclaration(const data::RecordSet& header, const QVariantList& started);

} // namespace vantrel::road
