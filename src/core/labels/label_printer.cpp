/*
 * Open loads a template and resets the per-field texts and pictures, SetText and SetPicture fill
 * them, and DoPrint packs the template, the texts keyed by field name, the pictures and the copy
 * count into one LabelPrint for the output. Open must succeed first; otherwise the other calls
 * throw. A failed open returns false or throws, and leaves the previous template in place.
 */
#include "core/labels/label_printer.h"

#include <QFileInfo>

namespace vantrel::labels {

int copiesOfJobText(const QString& jobText)
{
    // The last comma counts, so "a,b,3" gives 3.
    const qsizetype comma = jobText.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return 1;
    bool ok = false;
    // A non-number after the comma gives 1, and a negative count is raised to 1.
    const int copies = jobText.mid(comma + 1).trimmed().toInt(&ok);
    // ",0" (a count nobody set) prints the label once, as the printer does.
    return ok ? std::max(copies, 1) : 1;
}

bool TemplateLabelPrinter::Open(const QString& path)
{
    std::optional<LabelTemplate> label;
    try {
        label = loadLabelTemplate(path);
    } catch (const RuleError& error) {
        // Template rule errors reach the caller as printer errors.
        throw LabelPrinterError(error.message());
    }
    if (!label)
        return false;
    m_template = std::make_unique<LabelTemplate>(std::move(*label));
    m_templateFile = QFileInfo(path).fileName();
    // One empty text per field, in field order: DoPrint pairs m_texts[i] with fields[i].
    m_texts.assign(m_template->fields.size(), QString());
    m_pictures.clear();
    return true;
}

int TemplateLabelPrinter::GetTextIndex(const QString& fieldName)
{
    return m_template ? m_template->fieldIndex(fieldName) : -1;
}

void TemplateLabelPrinter::SetText(int index, const QString& text)
{
    if (!m_template)
        throw LabelPrinterError(QStringLiteral("No label template is open."));
    if (index < 0 || index >= static_cast<int>(m_texts.size()))
        throw LabelPrinterError(QStringLiteral("The label template %1 has no text field %2.").arg(m_templateFile).arg(index));
    m_texts[static_cast<std::size_t>(index)] = text;
}

void TemplateLabelPrinter::SetPicture(const QString& fieldName, const QString& labelCode)
{
    if (!m_template)
        throw LabelPrinterError(QStringLiteral("No label template is open."));
    if (m_template->pictureIndex(fieldName) < 0)
        throw LabelPrinterError(QStringLiteral("The label template %1 has no picture field \"%2\".").arg(m_templateFile, fieldName));
    // An empty code removes the field's entry, so the field is absent from the print's pictures.
    if (labelCode.isEmpty())
        m_pictures.erase(fieldName);
    else
        m_pictures[fieldName] = labelCode;
}

void TemplateLabelPrinter::DoPrint(int /*option*/, const QString& jobText)
{
    if (!m_template)
        throw LabelPrinterError(QStringLiteral("No label template is open."));
    LabelPrint print;
    print.label = m_template.get();
    print.templateFile = m_templateFile;
    // Fields never set are still passed, with empty text.
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        print.texts[m_template->fields[i].name] = m_texts[i];
    print.pictures = m_pictures;
    print.jobText = jobText;
    print.copies = copiesOfJobText(jobText);
    m_output.print(print);
}

} // namespace vantrel::labels
