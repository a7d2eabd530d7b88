#pragma once
// Printing a road declaration, the bill of lading for hazardous materials:
// the signatory question, the totals of packages and gross weight (deduced
// from the lines, corrected by the clerk), the shipping date, the report
// "ShipDecCFR" with its parameters, the output options and copies, and the
// emergency response forms of its lines. Also the forms on their own.

#include "core/printing/emergency_forms.h"
#include "core/printing/print_run.h"

#include <map>
#include <optional>
#include <vector>

namespace vantrel::road {
class RoadDeclaration;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::printing {

// The data set "ShipDecCFR": one row per line, the header's columns repeated, in sort order.
ReportData RoadShipDecData(const data::Connection& customer, int declarationID);

// The totals texts of the lines of the data set (its "NoOfUnits" and "Weight").
TotalsTexts RoadTotalsOf(const ReportData& data);

// Why the totals as the clerk left them cannot be printed, or nothing: a
// total typed over the computed one must be a package count or weights that
// can exist (road::TypedTotalsRefusal). The window's dialog keeps itself open
// with it; the run refuses with it.
std::optional<QString> TotalsRefusal(const TotalsTexts& computed, const TotalsTexts& typed);

// The report's parameters from the first row of the data set: the check
// boxes as "X" or empty (C.O.D. prepaid or collect only on a bill with a
// C.O.D., emergency response information, placards), the date, the totals,
// the amounts with their thousands grouped, the disclaimer and the bill of
// lading number. `guides` are the emergency response guides of the lines:
// "Guide #" is ticked only with the guide numbers beside it.
std::map<QString, QString> RoadReportParameters(const ReportData& data, const TotalsTexts& totals, const QDate& printDate,
                                                const std::vector<ErfEntry>& guides = {});

// The emergency response forms of the lines: one per distinct (stored
// description, guide, ID number) of the lines whose entry has a guide, in
// line order.
std::vector<ErfEntry> RoadErfEntries(const data::Connection& customer, const data::Connection& reference, int declarationID);

PrintResult PrintRoadDeclaration(road::RoadDeclaration& declaration, const PrintServices& services);
PrintResult PrintRoadEmergencyForms(road::RoadDeclaration& declaration, const PrintServices& services);

} // namespace vantrel::printing
