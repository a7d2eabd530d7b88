/*
 * Keeps per-element display state for a report project. File pictures are loaded once at
 * construction, Change records overrides, and Look merges an element's definition, its file
 * picture and any recorded change into what is shown. Elements are keyed by report and element
 * name in lower case, so keys ignore case.
 */
#include "output/element_states.h"

#include "core/base/errors.h"

namespace vantrel::output {

ElementStates::ElementStates(const ReportProject& project) : m_project(project)
{
    // Only picture elements that name a file are loaded; a repeated key keeps the first picture,
    // as emplace does not replace an existing entry.
    for (const ReportDef& report : project.reports)
        for (const BandDef& band : report.bands)
            for (const ElementDef& element : band.elements)
                if (element.kind == ElementKind::Picture && !element.pictureFile.isEmpty())
                    m_filePictures.emplace(key(report, element), Picture::Load(element.pictureFile));
}

QString ElementStates::key(const ReportDef& report, const ElementDef& element)
{
    return (report.name + QLatin1Char('.') + element.name).toLower();
}

std::vector<std::pair<const ReportDef*, const ElementDef*>> ElementStates::Resolve(const QString& name) const
{
    std::vector<std::pair<const ReportDef*, const ElementDef*>> found;
    const QStringList parts = name.trimmed().split(QLatin1Char('.'));
    // Three parts name the report, page and element, and the page must be that report's own page.
    // One part finds the element in every report that has it. Any other count finds nothing and
    // throws.
    if (parts.size() == 3) {
        const ReportDef* report = m_project.findReport(parts[0]);
        if (report && report->page.name.compare(parts[1], Qt::CaseInsensitive) == 0)
            if (const ElementDef* element = report->findElement(parts[2]))
                found.emplace_back(report, element);
    } else if (parts.size() == 1) {
        for (const ReportDef& report : m_project.reports)
            if (const ElementDef* element = report.findElement(parts[0]))
                found.emplace_back(&report, element);
    }
    if (found.empty())
        throw Error(QStringLiteral("The report file %1 has no element %2.").arg(m_project.file, name));
    return found;
}

ElementChange& ElementStates::Change(const ReportDef& report, const ElementDef& element)
{
    // Asking for an element's change creates an empty one when it has none yet.
    return m_changes[key(report, element)];
}

ElementLook ElementStates::Look(const ReportDef& report, const ElementDef& element) const
{
    ElementLook look;
    look.visible = !element.hidden;
    look.bold = element.bold;
    look.fill = element.fill;
    const QString k = key(report, element);
    if (element.kind == ElementKind::Picture) {
        const auto file = m_filePictures.find(k);
        if (file != m_filePictures.end() && !file->second.IsNull())
            look.picture = &file->second;
    }
    const auto change = m_changes.find(k);
    if (change != m_changes.end()) {
        const ElementChange& c = change->second;
        look.visible = c.visible.value_or(look.visible);
        look.bold = c.bold.value_or(look.bold);
        look.fill = c.fill.value_or(look.fill);
        if (c.picture)
            look.picture = c.picture->IsNull() ? nullptr : &*c.picture;
    }
    // A picture element left without a picture is hidden, even when a change made it visible.
    if (element.kind == ElementKind::Picture && !look.picture)
        look.visible = false;
    return look;
}

} // namespace vantrel::output
