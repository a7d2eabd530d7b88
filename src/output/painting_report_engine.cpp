/*
 * Collects a run's settings through its setters and applies them when a report is run or checked.
 * Parameter and data set names are stored trimmed and lower-cased, so lookups ignore case. Element
 * changes go into ElementStates, which refers into the project. The project is kept behind a
 * unique_ptr so that reference stays at one address even when the engine is moved. Run and
 * CheckPrint look up the report, build a FieldSource and RunSettings from the stored values, and
 * hand them to the chosen destination.
 */
#include "output/painting_report_engine.h"

#include "output/report_destinations.h"
#include "output/report_fields.h"
#include "core/base/errors.h"
#include "output/text_measurer.h"

namespace vantrel::output {

namespace {

// The report font is ensured before the project is stored, so a missing font stops construction.
std::unique_ptr<const ReportProject> keep(ReportProject project)
{
    EnsureReportFont();
    return std::make_unique<const ReportProject>(std::move(project));
}

} // namespace

PaintingReportEngine::PaintingReportEngine(ReportProject project, PreviewHandler preview)
    : m_project(keep(std::move(project))), m_states(*m_project), m_preview(std::move(preview))
{
}

void PaintingReportEngine::SetParameter(const QString& name, const QString& value)
{
    // " Name " and "name" set the same parameter; a later call replaces the earlier value.
    m_parameters[name.trimmed().toLower()] = value;
}

void PaintingReportEngine::SetElementVisible(const QString& element, bool visible)
{
    // Resolve throws when no element has the name; otherwise every matching element changes.
    for (const auto& [report, def] : m_states.Resolve(element))
        m_states.Change(*report, *def).visible = visible;
}

void PaintingReportEngine::SetElementFill(const QString& element, Fill fill)
{
    const auto targets = m_states.Resolve(element);
    // Every target is checked before any is changed, so one wrong kind leaves all of them as they
    // were.
    for (const auto& [report, def] : targets)
        if (def->kind != ElementKind::Rect)
            throw UsageError(QStringLiteral("The element %1.%2.%3 is not a rectangle: it has no fill.").arg(report->name, report->page.name, def->name));
    for (const auto& [report, def] : targets)
        m_states.Change(*report, *def).fill = fill == Fill::Black ? RectFill::Black : RectFill::White;
}

void PaintingReportEngine::SetElementBold(const QString& element, bool bold)
{
    const auto targets = m_states.Resolve(element);
    for (const auto& [report, def] : targets)
        if (def->kind != ElementKind::Text && def->kind != ElementKind::Memo)
            throw UsageError(QStringLiteral("The element %1.%2.%3 prints no text: it cannot be bold.").arg(report->name, report->page.name, def->name));
    for (const auto& [report, def] : targets)
        m_states.Change(*report, *def).bold = bold;
}

bool PaintingReportEngine::LoadPicture(const QString& element, const QString& file)
{
    const auto targets = m_states.Resolve(element);
    for (const auto& [report, def] : targets)
        if (def->kind != ElementKind::Picture)
            throw UsageError(QStringLiteral("The element %1.%2.%3 is not a picture.").arg(report->name, report->page.name, def->name));
    // The file is loaded once and copied to every target. A null picture is stored as well, and
    // the false return is the only sign of it.
    const Picture picture = Picture::Load(file);
    for (const auto& [report, def] : targets)
        m_states.Change(*report, *def).picture = picture;
    return !picture.IsNull();
}

void PaintingReportEngine::SetData(const QString& dataSet, ReportData data)
{
    // A later SetData under the same name, in any case, replaces the earlier data.
    m_dataSets[dataSet.trimmed().toLower()] = std::move(data);
}

void PaintingReportEngine::SetCopies(int copies)
{
    // Zero or negative copies are refused; the previous count stays.
    if (copies < 1)
        throw UsageError(QStringLiteral("The number of copies must be at least 1 (not %1).").arg(copies));
    m_copies = copies;
}

void PaintingReportEngine::SetTitle(const QString& title)
{
    m_title = title;
}

void PaintingReportEngine::SetPaper(Paper paper)
{
    m_paper = paper;
}

void PaintingReportEngine::SetPrinterName(const QString& printer)
{
    // Stored trimmed; an empty name makes printing use the system's default printer.
    m_printer = printer.trimmed();
}

void PaintingReportEngine::SetDestination(Destination destination, const QString& pdfFile)
{
    m_destination = destination;
    m_pdfFile = pdfFile;
}

namespace {

RunSettings runSettings(const QString& title, const QString& printer, int copies, Paper paper)
{
    // Paper::AsDesigned leaves the paper unset, so the report's own page size applies.
    RunSettings settings{title, printer, copies, std::nullopt};
    if (paper == Paper::Letter)
        settings.paper = QPageSize::Letter;
    else if (paper == Paper::A4)
        settings.paper = QPageSize::A4;
    return settings;
}

} // namespace

const ReportDef& PaintingReportEngine::report(const QString& reportName) const
{
    const ReportDef* report = m_project->findReport(reportName);
    if (!report)
        throw Error(QStringLiteral("The report file %1 has no report %2.").arg(m_project->file, reportName));
    return *report;
}

QStringList PaintingReportEngine::CheckPrint(const QString& reportName)
{
    const ReportDef& checked = report(reportName);
    const FieldSource fields(checked, m_dataSets, m_parameters);
    // Uses the same settings, fields and states as a real run, so the problems reported match what
    // a run would hit.
    return CheckReport(runSettings(m_title, m_printer, m_copies, m_paper), checked, fields, m_states);
}

bool PaintingReportEngine::Run(const QString& reportName)
{
    const ReportDef* report = &this->report(reportName);
    const FieldSource fields(*report, m_dataSets, m_parameters);
    const RunSettings settings = runSettings(m_title, m_printer, m_copies, m_paper);
    switch (m_destination) {
    case Destination::Pdf:
        // Only a PDF run records a page count; printing and the preview leave LastPageCount at the
        // previous value.
        m_lastPageCount = WritePdf(m_pdfFile, settings, *report, fields, m_states);
        return true;
    case Destination::Printer:
        return PrintReport(settings, *report, fields, m_states);
    case Destination::Preview:
        // With no preview handler (the command line, tests), a preview run is refused rather than
        // silently skipped.
        if (!m_preview)
            throw UsageError(
                QStringLiteral("The print preview is only shown by the windowed program; print to a PDF file instead."));
        return m_preview(settings, *report, fields, m_states);
    }
    // Reached only for a destination value outside the three cases above.
    return false;
}

std::unique_ptr<ReportEngine> CreateReportEngine(const ReportProject& project, PreviewHandler preview)
{
    // The engine takes its own copy of the project, so the caller's project may go away
    // afterwards.
    return std::make_unique<PaintingReportEngine>(project, std::move(preview));
}

} // namespace vantrel::output
