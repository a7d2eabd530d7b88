#pragma once
// The report engine of the program: runs the reports of a report project
// file with the run's data sets, parameters and element changes.

#include "output/element_states.h"
#include "output/report_engine_types.h"
#include "output/report_destinations.h"
#include "output/report_model.h"

#include <memory>

namespace vantrel::output {

class PaintingReportEngine : public ReportEngine {
public:
    // Throws Error when the report font is not installed. Without a preview
    // handler (the command line, the tests) a run to the preview is refused.
    explicit PaintingReportEngine(ReportProject project, PreviewHandler preview = {});

    void SetParameter(const QString& name, const QString& value) override;
    void SetElementVisible(const QString& element, bool visible) override;
    void SetElementFill(const QString& element, Fill fill) override;
    void SetElementBold(const QString& element, bool bold) override;
    bool LoadPicture(const QString& element, const QString& file) override;
    void SetData(const QString& dataSet, ReportData data) override;
    void SetCopies(int copies) override;
    void SetTitle(const QString& title) override;
    void SetPaper(Paper paper) override;
    void SetPrinterName(const QString& printer) override;
    void SetDestination(Destination destination, const QString& pdfFile = {}) override;
    bool Run(const QString& reportName) override;
    QStringList CheckPrint(const QString& reportName) override;

    // The pages of the last report run (0 before any).
    int LastPageCount() const { return m_lastPageCount; }

private:
    // The report of that name; throws Error when the project has none.
    const ReportDef& report(const QString& reportName) const;

    std::unique_ptr<const ReportProject> m_project;   // kept at one address: the states point into it
    ElementStates m_states;
    DataSets m_dataSets;
    Parameters m_parameters;
    int m_copies = 1;
    QString m_title;
    QString m_printer;
    Paper m_paper = Paper::AsDesigned;
    Destination m_destination = Destination::Preview;
    QString m_pdfFile;
    int m_lastPageCount = 0;
    PreviewHandler m_preview;
};

// The engine for the project (a copy of it is kept).
std::unique_ptr<ReportEngine> CreateReportEngine(const ReportProject& project, PreviewHandler preview = {});

} // namespace vantrel::output
