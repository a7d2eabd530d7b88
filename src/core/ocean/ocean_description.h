#pragma once
// The texts made from a stored ocean goods line, never stored themselves:
// the name the grids show under "PSN (TN)", the "LTD QTY" mark, the class
// with its subsidiary risks, and the description printed on the declaration
// (the DGDesc column of the report's query). The grid, the command line and
// the printed declaration all go through these functions; DescriptionSql()
// is the same composition as an SQL expression for the report's query, and
// the tests hold the two to the same result on both databases.

#include "core/data/dialect.h"
#include "core/data/sql_text_functions.h"

#include <QString>

class QDate;

#include <map>
#include <optional>

namespace vantrel::data {
class Connection;
class RecordSet;
}

namespace vantrel::ocean {

using data::OptionalText;

// The columns of one line that its description is made of; a NULL column is
// std::nullopt.
struct DescriptionFields {
    OptionalText qtyAndPackingType;
    OptionalText unNumber;
    OptionalText psn;
    OptionalText technicalName;
    OptionalText userDetail;
    OptionalText classSubrisk;
    OptionalText packingGroup;
    // Not a column: the inhalation hazard wording of the line's entry
    // (core/declaration/inhalation_hazard.h), read from the reference data.
    OptionalText inhalationHazard;
    OptionalText flashPoint;
    std::optional<long long> isMarPol;
    std::optional<long long> isLtdQty;
    OptionalText sp76Authorization;
    OptionalText acidSegText;
    OptionalText ems;
};

// The fields of a row of a record set over ShipDecIMO_Detail.
DescriptionFields descriptionFieldsAt(const data::RecordSet& lines, int row);
// The same with the inhalation hazard wording of the line's entry, for the
// name the line prints (its PSN's first line).
DescriptionFields descriptionFieldsAt(const data::RecordSet& lines, int row, const data::Connection& reference);

// The printed description: the quantity and type of packing, a line break
// (CR LF), the UN number and then, each only when it is not blank, ",  " and
// the name, " " and the technical name, " " and the user's details,
// ", Class " and the class, ", PG " and the packing group, ", " and the
// inhalation hazard wording right after that basic description, ", FP " and the
// flash point with its degree sign and C, ", MARINE POLLUTANT",
// ", LIMITED QUANTITY", ", Authorization " and the competent authority's
// text, ",  " and the segregation remark, ", EmS " and the emergency
// schedule. Every value is trimmed of blanks and printed whole.
QString DGDesc(const DescriptionFields& line);

// The same composition as an SQL expression over the columns of
// ShipDecIMO_Detail, with the database's text functions; the inhalation
// hazard wording, which comes from the reference data, is not in it (the
// printed declaration takes DGDesc for each line, OceanReportDescriptions).
QString DescriptionSql(data::Dialect dialect);

// The statement whose rows feed the printed declaration: one row per line of
// the declaration (bound value: its ID), in line order, with the header's
// columns, the composed voyage (ship, voyage and sailing date), packer and
// weight texts and DGDesc.
QString ReportQuery(data::Dialect dialect);

// A date as the printed form writes every date: "13 Dec 2026"; empty for no date.
QString PrintedDate(const QDate& date);

// The printed descriptions of the lines of a declaration, by sort order:
// DGDesc with the inhalation hazard wording of each line's entry.
std::map<int, QString> OceanReportDescriptions(const data::Connection& customer, const data::Connection& reference,
                                               int declarationID);

// "PSN (TN)": the trimmed name, then a blank and the trimmed technical name
// and a blank and the trimmed user's details, each when not empty.
QString PsnNos(const QString& psn, const QString& technicalName, const QString& userDetail);

// "LTD QTY" for a line shipped as limited quantity, else empty.
QString DisplayLtdQty(const std::optional<long long>& isLtdQty);

// The class as the line shows it: the trimmed class, then, when there are
// subsidiary risks, a blank and the risks in parentheses (not doubled when
// the text already has them).
QString ClassSubrisk(const QString& dgClass, const QString& subrisks);

// A technical name as a line stores it: in parentheses (not doubled), empty
// when blank.
QString EnclosedTechnicalName(const QString& name);

} // namespace vantrel::ocean
