#pragma once
// The "Part Numbers" page of the air window: the shipper's own part numbers
// (customer database), found by any part of the part number, and the air
// dangerous goods a part names by UN number, proper shipping name and
// packing group, listed as the DG search lists them.

#include "core/air/dg_search.h"

#include <QString>

#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::air {

struct PartNumberRow {
    QString partNo;           // "Part Number"
    QString manuPartNo;       // "Manufacturer's Part Number"
    QString matlCode;         // "Material Code"
    QString manuName;         // "Manufacturer's Name"
    QString unNumber;         // "UN Number", as stored ("UN1203" or "1203")
    QString psn;              // "PSN"
    QString technicalName;    // "Technical Name": proposed when a line is made from the part
    QString dgClass;          // "Class"
    QString subrisk;
    QString packingGroup;     // "Packing Group"
    QString flashPoint;       // "Flash Point"
    QString netExpWt;         // "Net. Exp. Wt."
};

// The parts whose number holds the text (ignoring case; "%" and "_" are
// plain characters), ordered by part number; every part when it is blank.
std::vector<PartNumberRow> SearchPartNumbers(const data::Connection& customer, const QString& text);

// True when the part names a dangerous good to list (UN number and PSN not blank).
bool PartNamesDG(const PartNumberRow& part);

// The air dangerous goods of the part: the entries with its UN number (with
// or without prefix) and exactly its PSN, under its packing group; with an
// empty packing group, the rows without a group and the entries without any
// air packing row. Ordered by UN number; none when PartNamesDG is false.
std::vector<DgSearchRow> DGsOfPart(const data::Connection& reference, const PartNumberRow& part);

} // namespace vantrel::air
