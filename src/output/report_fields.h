#pragma once
// The values a run gives a report: its data sets and parameters, checked
// against what the report reads, and the text of an element for one row and page.

#include "output/report_engine_types.h"
#include "output/report_model.h"

#include <map>

namespace vantrel::output {

class FieldSource {
public:
    // Throws Error when the report reads a data set the run did not give or
    // a column its data set does not have.
    FieldSource(const ReportDef& report, const DataSets& dataSets, const Parameters& parameters);

    // The rows a detail band repeats over.
    int RowCount(const BandDef& band) const;
    // The element's text for the row of its band (-1 or past the end: blank fields).
    QString Expand(const ElementDef& element, const BandDef& band, int row, int page, int pages) const;
    // The report's title with the run's parameters; fallback when it has none.
    QString Title(const QString& fallback) const;
    // The same for another text of the element (its continued text).
    QString Expand(const TextTemplate& text, const BandDef& band, int row, int page, int pages) const;

private:
    struct Bound {
        const ReportData* data = nullptr;
        std::map<QString, int> columns;   // lower-case name -> index
    };
    const ReportDef& m_report;
    const Parameters& m_parameters;
    std::map<const BandDef*, Bound> m_bands;
};

} // namespace vantrel::output
