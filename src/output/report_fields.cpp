/*
 * Binds a report to the values of one run and turns element templates into text. The constructor
 * matches each band that reads a data set to that set and indexes the set's columns by lower-case
 * name. It throws Error up front for a missing set or column, so later expansion never meets an
 * unknown column. Expand then answers page, parameter and column fields for a given row, and Title
 * uses parameters alone. References to the report, the data sets and the parameters are kept, so
 * all three must outlive the FieldSource.
 */
#include "output/report_fields.h"

#include "core/base/errors.h"

namespace vantrel::output {

namespace {

QString text(const QVariant& value)
{
    // Null and invalid values print as blank.
    if (value.isNull() || !value.isValid())
        return {};
    return CleanValue(value.toString());
}

} // namespace

FieldSource::FieldSource(const ReportDef& report, const DataSets& dataSets, const Parameters& parameters)
    : m_report(report), m_parameters(parameters)
{
    for (const BandDef& band : report.bands) {
        const QString name = report.dataSetOf(band);
        if (name.isEmpty())
            continue;
        const auto found = dataSets.find(name.toLower());
        if (found == dataSets.end()) {
            // A detail band always needs its rows; any other band is excused when none of its
            // elements' texts reads a column.
            if (band.kind == BandKind::Detail)
                throw Error(QStringLiteral("The report %1 prints the rows of the data set %2, which the print run did not give.")
                                .arg(report.name, name));
            bool readsColumns = false;
            for (const ElementDef& element : band.elements)
                readsColumns = readsColumns || !element.text.Columns().isEmpty();
            if (!readsColumns)
                continue;
            throw Error(QStringLiteral("The report %1 reads the data set %2, which the print run did not give.").arg(report.name, name));
        }
        Bound bound;
        bound.data = &found->second;
        // Column names are lowered; of two names differing only in case, emplace keeps the first
        // index.
        for (int i = 0; i < found->second.columns.size(); ++i)
            bound.columns.emplace(found->second.columns.at(i).toLower(), i);
        for (const ElementDef& element : band.elements)
            for (const QString& column : element.text.Columns() + (element.continuedText ? element.continuedText->Columns() : QStringList()))
                if (!bound.columns.count(column.toLower()))
                    throw Error(QStringLiteral("The element %1.%2.%3 prints the column %4, which the data set %5 does not have.")
                                    .arg(report.name, report.page.name, element.name, column, name));
        // Keyed by the band's address, so callers must pass BandDefs from this same ReportDef.
        m_bands.emplace(&band, std::move(bound));
    }
}

int FieldSource::RowCount(const BandDef& band) const
{
    const auto found = m_bands.find(&band);
    return found == m_bands.end() ? 0 : int(found->second.data->rows.size());
}

QString FieldSource::Expand(const ElementDef& element, const BandDef& band, int row, int page, int pages) const
{
    return Expand(element.text, band, row, page, pages);
}

QString FieldSource::Title(const QString& fallback) const
{
    if (!m_report.title)
        return fallback;
    // Every field in the title is looked up as a parameter, whatever its kind; unknown ones print
    // empty and runs of whitespace collapse to one space.
    return m_report.title->Expand([this](FieldKind, const QString& name) {
        const auto value = m_parameters.find(name.toLower());
        return value == m_parameters.end() ? QString() : CleanValue(value->second).simplified();
    });
}

QString FieldSource::Expand(const TextTemplate& source, const BandDef& band, int row, int page, int pages) const
{
    if (!source.HasFields())
        return source.Expand({});
    const auto found = m_bands.find(&band);
    const Bound* bound = found == m_bands.end() ? nullptr : &found->second;
    return source.Expand([&](FieldKind kind, const QString& name) -> QString {
        switch (kind) {
        case FieldKind::PageNumber:
            return QString::number(page);
        case FieldKind::PageCount:
            return QString::number(pages);
        case FieldKind::Parameter: {
            const auto value = m_parameters.find(name.toLower());
            return value == m_parameters.end() ? QString() : CleanValue(value->second);
        }
        case FieldKind::Column:
            break;
        }
        // A band with no data set, or row -1 or past the end, leaves column fields blank; page
        // headers and footers are expanded with row 0 and so read the first row.
        if (!bound || row < 0 || row >= int(bound->data->rows.size()))
            return {};
        const QVariantList& values = bound->data->rows[size_t(row)];
        const int index = bound->columns.at(name.toLower());
        // A row shorter than the column list also yields a blank.
        return index < values.size() ? text(values.at(index)) : QString();
    });
}

} // namespace vantrel::output
