#pragma once
// The air dangerous goods a part of the shipper's part numbers names by UN
// number, proper shipping name and packing group, listed as the DG search
// lists them.

#include "core/air/dg_search.h"
#include "core/declaration/part_numbers.h"

#include <QString>

#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

using declaration::PartNumberRow;

// The air dangerous goods of the part: the entries with its UN number (with
// or without prefix) and exactly its PSN, under its packing group; with an
// empty packing group, the rows without a group and the entries without any
// air packing row. Ordered by UN number; none when PartNamesDG is false.
std::vector<DgSearchRow> DGsOfPart(const data::Connection& reference, const PartNumberRow& part);

} // namespace vantrel::air
