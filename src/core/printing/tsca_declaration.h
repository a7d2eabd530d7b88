#pragma once
// The Toxic Substances Control Act certification of an air declaration: its
// parameters from the declaration's header, and the run of its report.

#include "core/printing/report_engine.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class RecordSet;
}

namespace vantrel::printing {

// "AWB" (the air waybill number, which only the air header has), "Date"
// ("Dec 13, 2026"), "Company", "Address" (address 1 and 2 joined by ", ";
// city, region and postal code joined by two blanks; country; one a line),
// "Signatory", "SignatoryTitle" (named after the header column it prints).
std::vector<std::pair<QString, QString>> TscaParameters(const data::RecordSet& header, const QString& waybill,
                                                        const QDate& today);

// Sets the parameters and runs the report "ToxicSubstanceControl". False
// when the user aborted it, or (with a prompter) stopped at the check of
// what would not print whole (ConfirmWholePrint of print_run.h).
bool RunTscaDeclaration(ReportEngine& engine, const data::RecordSet& header, const QString& waybill, const QDate& today,
                        Prompter* prompter = nullptr);

} // namespace vantrel::printing
