/*
 * Converts the destination to and from the "Label Printer" setting, names it for messages, and
 * builds the test label and the after-run summary. labelDestinationSetting stores a folder as a
 * cleaned absolute path, which always contains a slash, so labelDestinationFromSetting reads it
 * back as a folder. storedLabelDestination treats a database error as no destination.
 * LabelRunSummary groups printed labels by their template's display name and adds up their copies.
 */
#include "core/labels/label_printer_choice.h"

#include "core/base/errors.h"
#include "core/data/settings.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

#include <map>

namespace vantrel::labels {

QString noLabelPrinterMessage()
{
    return QStringLiteral("No label printer is chosen.") + QStringLiteral("\r\n\r\n") + kChooseLabelPrinter;
}

QString labelDestinationSetting(const LabelDestination& destination)
{
    switch (destination.kind) {
    case LabelDestination::Kind::None:
        return {};
    case LabelDestination::Kind::Queue:
        return destination.target.trimmed();
    case LabelDestination::Kind::PngFolder:
        // Always with a "/", so that it reads back as a folder.
        return destination.target.trimmed().isEmpty() ? QString()
                                                      : QDir::cleanPath(QDir(destination.target.trimmed()).absolutePath());
    }
    return {};
}

LabelDestination storedLabelDestination(const data::Settings& settings)
{
    try {
        // Only DatabaseError is caught; any other exception propagates.
        return labelDestinationFromSetting(settings.GetDomainString(kLabelPrinterSetting));
    } catch (const DatabaseError&) {
        return {};
    }
}

void storeLabelDestination(const data::Settings& settings, const LabelDestination& destination)
{
    settings.SetDomainString(kLabelPrinterSetting, labelDestinationSetting(destination));
}

QString describeLabelDestination(const LabelDestination& destination)
{
    switch (destination.kind) {
    case LabelDestination::Kind::None:
        return QStringLiteral("no label printer");
    case LabelDestination::Kind::Queue:
        return QStringLiteral("the CUPS queue \"%1\"").arg(destination.target);
    case LabelDestination::Kind::PngFolder:
        return QStringLiteral("the PNG folder %1").arg(QDir::toNativeSeparators(destination.target));
    }
    return {};
}

LabelRunReport PrintTestLabel(const LabelEnvironment& env, const LabelDestination& destination)
{
    // The time uses the system locale's short format. It goes in the shipper's place and the
    // destination's name in the consignee's.
    const QString when = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    return PrintSingleLabel(env, QStringLiteral("Vantrel test label\r\n") + when,
                            QStringLiteral("Printed to\r\n") + describeLabelDestination(destination), 1,
                            SingleLabelKind::Address, {});
}

namespace {

// How a summary names the labels of a template.
QString templateLabelName(const QString& file)
{
    static const std::map<QString, QString> names{
        {kAddress4Inch, QStringLiteral("4\" address")},   {kPsn4Inch, QStringLiteral("4\" PSN")},
        {kOverpack4Inch, QStringLiteral("4\" overpack")}, {kOverpack7Inch, QStringLiteral("7\" PSN/overpack")},
        {kComposite7Inch, QStringLiteral("7\" combined")},
    };
    const auto found = names.find(file);
    // A template missing from the table is named by its file name.
    return found == names.end() ? file : found->second;
}

} // namespace

QString LabelRunSummary(const LabelRunReport& report, const LabelDestination& destination)
{
    // An empty report gives empty text, never "Printed 0 labels".
    if (report.printed.empty())
        return {};
    // Each kind once, in the order first printed, with its copies.
    QStringList order;
    std::map<QString, int> counts;
    for (const PrintedLabel& label : report.printed) {
        const QString name = templateLabelName(label.templateFile);
        // Checked before counts[name] creates the entry, so each name enters order once, at its
        // first print.
        if (!counts.count(name))
            order << name;
        counts[name] += label.copies;
    }
    QStringList parts;
    // Address, PSN, address prints of one copy each give "2 4\" address, 1 4\" PSN", in
    // first-printed order.
    for (const QString& name : order)
        parts << QStringLiteral("%1 %2").arg(counts[name]).arg(name);
    const int total = report.labelCount();
    // The singular "label" is used only when the report's total is exactly 1.
    return QStringLiteral("Printed %1 %2 to %3: %4.")
        .arg(total)
        .arg(total == 1 ? QStringLiteral("label") : QStringLiteral("labels"), describeLabelDestination(destination),
             parts.join(QStringLiteral(", ")));
}

} // namespace vantrel::labels
