#pragma once
// Where a value of the reference data comes from. The public data (49 CFR
// 172.101 and 172.102) gives US packaging sections and US special
// provisions; a licensed table imported by the company (the ICAO/IATA or
// IMDG lists) gives air packing instructions and codes of those documents.
// The same letters mean different things in each, so a value is shown with
// what it is.

#include <QString>

namespace vantrel::refdata {

enum class ReferenceSource { Licensed, Cfr };

// The Source column's text: "CFR" (any case, blanks around ignored) is the
// public data; anything else, the default "IATA" included, licensed data.
ReferenceSource ReferenceSourceOf(const QString& sourceColumn);

// The caption of an air packing row: "Packing Instruction 355" for licensed
// data; for the public data "49 CFR 173.202 (US packaging section, not an air
// packing instruction)". A maximum text ("5.00 L") is added after "; Max.
// Qty. per Package: ", marked "(49 CFR)" when it is the public data's.
QString AirPackingCaption(const QString& identifier, ReferenceSource source, const QString& maximum);

// Whether the text reads as a section of 49 CFR ("173.202", "49 CFR 173.4a"):
// what no air packing instruction looks like.
bool LooksLikeCfrSection(const QString& text);

} // namespace vantrel::refdata
