#pragma once
// Printing an ocean declaration, the multimodal dangerous goods form: the
// signatory and signing-date questions, the question about lines without
// their quantity text or weights, the report "ShipDecIMO" on the report's
// query of the declaration, the output options and copies, and the emergency
// response forms of its lines. Also the forms on their own.

#include "core/printing/emergency_forms.h"
#include "core/printing/print_run.h"

#include <vector>

namespace vantrel::ocean {
class OceanDeclaration;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::printing {

// The data set "ShipDec": the report's query of the declaration, one row per
// line, its DGDesc with the inhalation hazard wording of the reference data.
ReportData OceanShipDecData(const data::Connection& customer, const data::Connection& reference, int declarationID);

// The forms of the lines: per distinct (title, guide, UN number) of the lines
// whose entry has a guide, in line order; the title is the UN number, name
// and technical name, " Class " and the class with the subsidiary risks in
// parentheses (none without a class), "  PG " and the packing group.
std::vector<ErfEntry> OceanErfEntries(const data::Connection& customer, const data::Connection& reference, int declarationID);

PrintResult PrintOceanDeclaration(ocean::OceanDeclaration& declaration, const PrintServices& services);
PrintResult PrintOceanEmergencyForms(ocean::OceanDeclaration& declaration, const PrintServices& services);

} // namespace vantrel::printing
