#pragma once
// The "Part Numbers" page of the declaration windows: the shipper's own part
// numbers (customer database), found by any part of the part number. Which
// dangerous goods a part names is the mode's (core/air/part_dangerous_goods.h).

#include <QString>

#include <vector>

namespace vantrel::data {
class Connection;
}

namespace vantrel::declaration {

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

} // namespace vantrel::declaration
