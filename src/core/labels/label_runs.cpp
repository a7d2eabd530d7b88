/*
 * Prints the labels of a shipment through a LabelPrinter object that each run creates and
 * releases. Every public entry builds a Run. Run::run creates a RunPrinter and hands it to a body.
 * The body opens templates with openWith, fills fields with set, adds the hazard picture with
 * picture and sends each label with print, which records it in the run's LabelRunReport. A
 * RunStopped or LabelPrinterError thrown by the body ends the run and shows an error that lists
 * what had already printed. Characters that set found no font for are warned of once the body has
 * ended.
 */
#include "core/labels/label_runs.h"

#include "core/base/prompter.h"
#include "core/labels/label_text.h"
#include "core/labels/label_template.h"
#include "core/declaration/label_content.h"

#include <QDir>
#include <QHash>

namespace vantrel::labels {

namespace {

// The run stops with this message (already complete).
struct RunStopped {
    // The complete text shown to the user; Run::stopWith appends the list of labels printed so
    // far.
    QString message;
    // Refused is the default, so a throw that gives only a message, such as the combined run that
    // has no items, stops as Refused.
    LabelRunStop reason = LabelRunStop::Refused;
};

// Drives the printer object of one run and notes every print that went out.
class RunPrinter {
public:
    // Both a missing factory and a factory that returns null throw LabelPrinterError, and Run::run
    // turns that into a PrinterFailed stop before anything prints.
    RunPrinter(const LabelEnvironment& env, LabelRunReport& report, bool manual)
        : m_env(env), m_report(report), m_manual(manual)
    {
        if (!env.createPrinter)
            throw LabelPrinterError(QStringLiteral("No label printer is set up."));
        m_printer = env.createPrinter();
        if (!m_printer)
            throw LabelPrinterError(QStringLiteral("No label printer is set up."));
    }

    // Opens a template of the label folder; the run stops when it is missing.
    void open(const QString& file)
    {
        // The template path is the file name joined to templateFolder; a false result from Open
        // means the template could not be opened.
        if (m_printer->Open(QDir(m_env.templateFolder).filePath(file)))
            return;
        // The folder's absolute path with native separators, then the file name, so the message
        // shows the full location. Manual runs from the dialog get the longer wording.
        const QString where = QDir::toNativeSeparators(QDir(m_env.templateFolder).absolutePath() + QLatin1Char('/')) + file;
        throw RunStopped{m_manual ? QStringLiteral("Unable to print labels, because the following file is missing: ") + where
                                  : QStringLiteral("Unable to locate file: ") + where,
                         LabelRunStop::TemplateMissing};
    }

    void set(int index, const QString& text)
    {
        // The printer and the report both receive the text after LabelFieldText has converted it.
        // m_texts is keyed by field index, so a second set of the same field replaces the first
        // text.
        m_printer->SetText(index, LabelFieldText(text));
        m_texts[index] = LabelFieldText(text);
        // Measuring happens only when a measurer is given. Each uncovered character is added to
        // the report once, in the order it was first met.
        if (m_env.measurer)
            for (const QChar c : m_env.measurer->uncoveredCharacters(text))
                if (!m_report.uncovered.contains(c))
                    m_report.uncovered += c;
    }

    // The hazard label picture of the label; a template without the picture
    // field prints without it.
    void picture(const QString& labelCode)
    {
        // A template without the picture field makes SetPicture throw LabelPrinterError. It is
        // caught here so the label still prints, and clearing m_picture keeps the report from
        // naming a picture that was never placed.
        try {
            m_printer->SetPicture(kHazardPictureField, labelCode);
            m_picture = labelCode;
        } catch (const LabelPrinterError&) {
            m_picture.clear();
        }
    }

    void print(const QString& jobText)
    {
        m_printer->DoPrint(0, jobText);
        // When copiesOfJobText gives 0, the job has still gone to the printer but no entry is
        // added to the report.
        const int copies = copiesOfJobText(jobText);
        if (copies == 0)
            return;
        // The entry takes the open template, the job text, the copies and the current picture.
        // Texts are reported by field name through m_names; an index that has no name gets the
        // empty key.
        PrintedLabel printed{m_file, jobText, copies, {}, m_picture};
        // m_texts keeps every field set since the last openWith, so a second label on the same
        // template also reports the texts set for the first, such as the addresses of a combined
        // label.
        for (const auto& [index, text] : m_texts)
            printed.texts[m_names.value(index)] = text;
        m_report.printed.push_back(std::move(printed));
    }

    // open() followed by looking up the fields the kind fills.
    void openWith(const QString& file, const QStringList& fields, std::map<QString, int>& indexes)
    {
        // Opening comes first, so a missing template stops the run before the state of the
        // previous template is thrown away.
        open(file);
        m_file = file;
        // Resets the picture, texts and names, so report entries on the new template carry nothing
        // from the previous one.
        m_picture.clear();
        m_texts.clear();
        m_names.clear();
        for (const QString& name : fields) {
            // The caller reads the index back through indexes[name]. Callers pass a fresh or
            // reused map; each name given is overwritten.
            const int index = m_printer->GetTextIndex(name);
            indexes[name] = index;
            m_names.insert(index, name);
        }
    }

private:
    // Borrowed from the Run, which must outlive this printer.
    const LabelEnvironment& m_env;
    // The Run's own report, which print and set write into.
    LabelRunReport& m_report;
    bool m_manual;
    // Owned here, so the printer object is released when Run::run leaves its try block, also when
    // the run stops.
    std::unique_ptr<LabelPrinter> m_printer;
    QString m_file;
    QString m_picture;
    // Ordered by field index, so the texts of a reported label are gathered in index order.
    std::map<int, QString> m_texts;
    // Index to field name, filled by openWith for the fields of the kind.
    QHash<int, QString> m_names;
};

// Field names as they appear in the templates; openWith looks them up by these names.
const QString kShipperField = QStringLiteral("ShipperAddr");
const QString kConsigneeField = QStringLiteral("ConsigneeAddr");
const QString kPsnField = QStringLiteral("PSN");

// Builds a job text from a prefix and a count: counted("4\" Shipping Label,", 3) gives "4\"
// Shipping Label,3".
QString counted(const QString& prefix, int count)
{
    return prefix + QString::number(count);
}

// The texts an item prints, each with the hazard label of its line (the
// item's hazard labels are "|"-separated like its texts).
std::vector<std::pair<QString, QString>> LabelPartsWithHazard(const LabelItem& item)
{
    // Texts and hazard labels are matched by position: texts "A|  |B" with hazards "3|4" give (A,
    // "3") and (B, ""). The blank middle text is dropped, but i still advances, so B takes the
    // third hazard, which value() returns empty.
    std::vector<std::pair<QString, QString>> parts;
    const QStringList texts = item.text.split(declaration::kLabelSeparator);
    const QStringList hazards = item.hazardLabel.split(declaration::kLabelSeparator);
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!LabelFieldText(texts.at(i)).trimmed().isEmpty())
            parts.emplace_back(texts.at(i), hazards.value(i).trimmed());
    return parts;
}

// The size the fit check measures a shipping name at.
constexpr double kFitPoints = 18;

// Every text fits the "PSN" field of the template at the checked size, each
// (a label of its own) measured whole, on the field's whole box: the label
// then prints it beside its pictures, smaller where it must. A template that
// cannot be read answers yes: opening it then stops the run with the reason.
bool textsFit(const LabelEnvironment& env, const QString& templateFile,
              const std::vector<std::pair<QString, QString>>& textsWithHazard)
{
    // Without a measurer nothing can be measured, so every text counts as fitting.
    if (!env.measurer)
        return true;
    std::optional<LabelTemplate> label;
    try {
        // A template that fails to parse throws RuleError. An unreadable file gives nullopt. Both
        // answer yes.
        label = loadLabelTemplate(QDir(env.templateFolder).filePath(templateFile));
    } catch (const RuleError&) {
        return true;
    }
    // A template without a PSN field has nothing to measure against.
    if (!label || label->fieldIndex(kPsnField) < 0)
        return true;
    const LabelTextField& field = label->fields[static_cast<std::size_t>(label->fieldIndex(kPsnField))];
    // Stops at the first text that does not fit; the caller then picks the 7-inch template for the
    // whole item.
    for (const auto& textWithHazard : textsWithHazard)
        if (!FieldTextFits(*env.measurer, *label, field, textWithHazard.first, kFitPoints))
            return false;
    return true;
}

// A shipping name label of the open template: the text in "PSN" beside the
// hazard label of its line (none: empty).
void psnLabel(RunPrinter& printer, int psnField, const QString& text, const QString& hazard, const QString& jobText)
{
    // Text and picture must come before print, which records the field texts and picture that are
    // current at that moment.
    printer.set(psnField, text);
    printer.picture(hazard);
    printer.print(jobText);
}

// A fixed count overrides every item: fixed 2 prints 2 of each, and fixed 0 with an item
// LabelCount of 3 prints 3.
int countOf(int fixedCount, const LabelItem& item)
{
    return fixedCount > 0 ? fixedCount : item.props.LabelCount();
}

// One label run: it holds the report, the addresses and whether the run is manual. Manual runs
// come from the dialog entries and get shorter printer messages and longer missing-template
// messages.
class Run {
public:
    Run(const LabelEnvironment& env, const QString& shipper, const QString& consignee, bool manual)
        : m_env(env), m_shipper(shipper), m_consignee(consignee), m_manual(manual) {}

    // Public so that the entry points can return it, and so that the combined run can copy its
    // printed labels into a second run.
    LabelRunReport report;

    // Runs body with the printer object; a failure stops the run with its message.
    template <typename Body>
    void run(Body body)
    {
        // The printer is built inside the try so that a failure to create it is caught like any
        // other. When a catch runs, unwinding has already released the printer.
        try {
            RunPrinter printer(m_env, report, m_manual);
            body(printer);
        } catch (const RunStopped& stop) {
            stopWith(stop.message, stop.reason);
        } catch (const LabelPrinterError& error) {
            // Automatic runs put kLabelsNotPrinted and a blank line before the printer's reason;
            // manual runs show the reason alone.
            stopWith(LabelRunStop::PrinterFailed, m_manual ? error.message() : kLabelsNotPrinted + QStringLiteral("\r\n\r\n") + error.message());
        }
        // Runs whether or not the body stopped, so characters met before a failure are still
        // named.
        warnUncovered();
    }

    // Characters no font has print as empty boxes: the user is told which.
    void warnUncovered()
    {
        // m_warned keeps the set last warned of, so the same set is not warned of twice. Without a
        // prompter no warning is shown.
        if (report.uncovered.isEmpty() || !m_env.prompter || m_warned == report.uncovered)
            return;
        m_warned = report.uncovered;
        m_env.prompter->prompt(WarningMessage(UncoveredCharactersMessage(report.uncovered)));
    }

    // The same as the overload below, with the arguments in the other order.
    void stopWith(LabelRunStop reason, const QString& message) { stopWith(message, reason); }
    void stopWith(const QString& message, LabelRunStop reason)
    {
        // The report is marked stopped even when there is no prompter to show the message.
        report.completed = false;
        report.stop = reason;
        QString text = message;
        // Appends the job text of each label printed before the stop, one per line, or says that
        // none was printed.
        if (!report.printed.empty())
            text += QStringLiteral("\r\n\r\nThese labels were printed before the run stopped:\r\n") + DescribePrinted(report.printed);
        else
            text += QStringLiteral("\r\n\r\nNo label was printed.");
        if (m_env.prompter) {
            Message shown;
            shown.kind = MessageKind::Error;
            shown.text = text;
            m_env.prompter->prompt(shown);
        }
    }

    // An address label with both addresses, when both are given.
    void addressLabel(RunPrinter& printer, const QString& jobText)
    {
        // The template is opened before the addresses are checked, so a missing template stops the
        // run even when no address label would print.
        std::map<QString, int> f;
        printer.openWith(kAddress4Inch, {kShipperField, kConsigneeField}, f);
        // A blank shipper or consignee skips the address label without any message or report
        // entry.
        if (m_shipper.trimmed().isEmpty() || m_consignee.trimmed().isEmpty())
            return;
        printer.set(f[kShipperField], m_shipper);
        printer.set(f[kConsigneeField], m_consignee);
        printer.print(jobText);
    }

    // Public because separateRun reads the environment through the run.
    const LabelEnvironment& m_env;
    QString m_shipper;
    QString m_consignee;
    bool m_manual;
    // The uncovered characters already warned of in this run.
    QString m_warned;
};

// Items that would print with no count: a run without a fixed count stops
// before it prints anything, naming them.
void requireCounts(int fixedCount, const std::vector<LabelItem>& items)
{
    // With a fixed count the items' own counts are never used, so nothing needs checking.
    if (fixedCount > 0)
        return;
    QStringList uncounted;
    for (const LabelItem& item : items)
        if (item.props.LabelCount() <= 0) {
            // Names the item by the first line of its display text, or "(no name)" when that line
            // is blank.
            const QString first = LabelDisplayText(item.text).section(QLatin1Char('\n'), 0, 0).trimmed();
            uncounted << QStringLiteral("  ") + (first.isEmpty() ? QStringLiteral("(no name)") : first);
        }
    // Thrown before any label of the run prints, so the stop message says that none was printed.
    if (!uncounted.isEmpty())
        throw RunStopped{kNoPackageCount + QStringLiteral("\r\n") + uncounted.join(QStringLiteral("\r\n")),
                         LabelRunStop::Refused};
}

int sumOfCounts(const std::vector<LabelItem>& items)
{
    // Total of the items' LabelCount, such as 2 + 3 = 5.
    int n = 0;
    for (const LabelItem& item : items)
        n += item.props.LabelCount();
    return n;
}

void separateRun(Run& run, RunPrinter& printer, int fixedCount, const std::vector<LabelItem>& items)
{
    // The address label is printed once for all packages: items counted 2 and 3 with no fixed
    // count give "4\" Shipping Label,5".
    const int n = fixedCount > 0 ? fixedCount : sumOfCounts(items);
    run.addressLabel(printer, counted(QStringLiteral("4\" Shipping Label,"), n));
    for (const LabelItem& item : items) {
        const auto parts = LabelPartsWithHazard(item);
        // The fit check covers all parts of the item, so every part goes on the same template,
        // which is the 4-inch PSN template or the 7-inch overpack template.
        const bool fits = textsFit(run.m_env, kPsn4Inch, parts);
        std::map<QString, int> f;
        printer.openWith(fits ? kPsn4Inch : kOverpack7Inch, {kPsnField}, f);
        const QString prefix = fits ? QStringLiteral("4\" PSN Label,") : QStringLiteral("7\" PSN Label,");
        for (const auto& [part, hazard] : parts)
            psnLabel(printer, f[kPsnField], part, hazard, counted(prefix, countOf(fixedCount, item)));
    }
}

} // namespace

int LabelRunReport::labelCount() const
{
    int count = 0;
    for (const PrintedLabel& label : printed)
        count += label.copies;
    return count;
}

QString DescribePrinted(const std::vector<PrintedLabel>& printed)
{
    QStringList lines;
    for (const PrintedLabel& label : printed)
        lines << label.jobText;
    return lines.join(QStringLiteral("\r\n"));
}

LabelRunReport PrintLabelRun(const LabelEnvironment& env, const QString& shipper, const QString& consignee,
                             int fixedCount, LabelRunKind kind, const std::vector<LabelItem>& items)
{
    // Automatic runs are never manual.
    Run run(env, shipper, consignee, false);
    // Items that are all packed in one are collected here by the combined body and printed by a
    // second run.
    std::vector<LabelItem> putAside;
    switch (kind) {
    case LabelRunKind::Separate:
        run.run([&](RunPrinter& printer) {
            // Checked inside the body, so a refusal goes through the same stop message as any
            // other failure.
            requireCounts(fixedCount, items);
            separateRun(run, printer, fixedCount, items);
        });
        break;
    case LabelRunKind::Combined:
        run.run([&](RunPrinter& printer) {
            std::map<QString, int> f;
            // The template is opened before the items are checked, so a missing template is
            // reported ahead of an empty item list.
            printer.openWith(kComposite7Inch, {kShipperField, kConsigneeField, kPsnField}, f);
            if (items.empty())
                throw RunStopped{QStringLiteral("A 7\" label cannot be printed without a PSN")};
            requireCounts(fixedCount, items);
            // The addresses are set once and stay in the template's fields for every PSN label
            // printed after them.
            printer.set(f[kShipperField], shipper);
            printer.set(f[kConsigneeField], consignee);
            for (const LabelItem& item : items) {
                // All-packed-in-one items are left out of the 7-inch labels and handled after this
                // run.
                if (item.props.IsAllPackedInOne()) {
                    putAside.push_back(item);
                    continue;
                }
                for (const auto& [part, hazard] : LabelPartsWithHazard(item))
                    psnLabel(printer, f[kPsnField], part, hazard,
                             counted(QStringLiteral("7\" Shipping Label,"), countOf(fixedCount, item)));
            }
        });
        // The all-packed-in-one packages take 4-inch labels, after the object is released.
        if (run.report.completed && !putAside.empty()) {
            // A new run creates a new printer object after the first one has been released. It
            // starts with the labels already printed, so its stop message and its report list both
            // runs.
            Run rest(env, shipper, consignee, false);
            rest.report.printed = run.report.printed;
            // A count of 0 makes each put-aside item use its own LabelCount.
            rest.run([&](RunPrinter& printer) { separateRun(rest, printer, 0, putAside); });
            // The second run's report, with its completion and stop reason, becomes the result.
            return rest.report;
        }
        break;
    case LabelRunKind::SmallOverpack:
        // No count check here: each overpack label prints as one copy, and the address label uses
        // countOf.
        run.run([&](RunPrinter& printer) {
            for (const LabelItem& item : items) {
                // An overpack mark stands for one overpack: its address label
                // is printed as often as the mark counts (once).
                if (item.props.IsOverpackHeader())
                    run.addressLabel(printer, counted(QStringLiteral("4\" Shipping Label,"), countOf(fixedCount, item)));
                // Measures the item's whole text as one label, without splitting it at the
                // separator.
                const bool fits = textsFit(env, kOverpack4Inch, {{item.text, QString()}});
                std::map<QString, int> f;
                printer.openWith(fits ? kOverpack4Inch : kOverpack7Inch, {kPsnField}, f);
                psnLabel(printer, f[kPsnField], item.text, item.hazardLabel,
                         fits ? QStringLiteral("4\" Overpack Label, 1") : QStringLiteral("7\" Overpack Label, 1"));
            }
        });
        break;
    case LabelRunKind::LargeOverpack:
        // Header items get the composite 7-inch label with both addresses. Every other item gets a
        // 7-inch overpack label printed once.
        run.run([&](RunPrinter& printer) {
            for (const LabelItem& item : items) {
                std::map<QString, int> f;
                if (item.props.IsOverpackHeader()) {
                    printer.openWith(kComposite7Inch, {kShipperField, kConsigneeField, kPsnField}, f);
                    printer.set(f[kShipperField], shipper);
                    printer.set(f[kConsigneeField], consignee);
                    psnLabel(printer, f[kPsnField], item.text, item.hazardLabel,
                             counted(QStringLiteral("7\" Shipping Label,"), countOf(fixedCount, item)));
                } else {
                    printer.openWith(kOverpack7Inch, {kPsnField}, f);
                    psnLabel(printer, f[kPsnField], item.text, item.hazardLabel, QStringLiteral("7\" Overpack Label, 1"));
                }
            }
        });
        break;
    }
    return run.report;
}

LabelRunReport AutoPrintLabels(const LabelEnvironment& env, const declaration::LabelJob& job, bool combined,
                               const std::vector<LabelItem>* overpackItems)
{
    // Automatic runs always use the items' own counts.
    LabelRunReport report = PrintLabelRun(env, job.shipper, job.consignee, 0,
                                          combined ? LabelRunKind::Combined : LabelRunKind::Separate, job.items);
    // The overpack run follows only a completed first run and only when there are overpack items.
    if (!report.completed || !overpackItems || overpackItems->empty())
        return report;
    LabelRunReport overpacks = PrintLabelRun(env, job.shipper, job.consignee, 0,
                                             combined ? LabelRunKind::LargeOverpack : LabelRunKind::SmallOverpack,
                                             *overpackItems);
    // The merged report takes its completion and stop reason from the overpack run and appends its
    // printed labels after those of the first run.
    report.completed = overpacks.completed;
    report.stop = overpacks.stop;
    report.printed.insert(report.printed.end(), overpacks.printed.begin(), overpacks.printed.end());
    return report;
}

LabelRunReport PrintSingleLabel(const LabelEnvironment& env, const QString& shipper, const QString& consignee,
                                int copies, SingleLabelKind kind, const QString& text, const QString& hazardLabel)
{
    // Dialog runs are manual, which changes the wording of the printer and missing-template
    // messages.
    Run run(env, shipper, consignee, true);
    copies = std::max(copies, 1);
    run.run([&](RunPrinter& printer) {
        std::map<QString, int> f;
        // Combined prints addresses and PSN on the composite template, and Address prints
        // addresses only. Psn and Overpack both print a PSN label on the 4-inch PSN template.
        const bool addresses = kind == SingleLabelKind::Combined || kind == SingleLabelKind::Address;
        const bool psn = kind != SingleLabelKind::Address;
        QStringList fields;
        if (addresses)
            fields << kShipperField << kConsigneeField;
        if (psn)
            fields << kPsnField;
        printer.openWith(kind == SingleLabelKind::Combined  ? kComposite7Inch
                         : kind == SingleLabelKind::Address ? kAddress4Inch
                                                            : kPsn4Inch,
                         fields, f);
        const QString job = QStringLiteral("Printing...");
        // Each copy is a separate print, with the fields set again before it.
        for (int copy = 0; copy < copies; ++copy) {
            if (addresses) {
                printer.set(f[kShipperField], shipper);
                printer.set(f[kConsigneeField], consignee);
            }
            if (psn)
                psnLabel(printer, f[kPsnField], text, hazardLabel, job);
            else
                printer.print(job);
        }
    });
    return run.report;
}

LabelRunReport PrintLabelSet(const LabelEnvironment& env, const QString& shipper, const QString& consignee,
                             const LabelSetSwitches& switches, bool sevenInch, const std::vector<LabelItem>& items)
{
    Run run(env, shipper, consignee, true);
    const QString job = QStringLiteral("Printing...");
    run.run([&](RunPrinter& printer) {
        // Shared by both helpers. Each openWith writes the indexes of the template it has just
        // opened.
        std::map<QString, int> f;
        auto psnOnly = [&](const QString& text, const QString& hazard) {
            printer.openWith(kPsn4Inch, {kPsnField}, f);
            psnLabel(printer, f[kPsnField], text, hazard, job);
        };
        auto addressLabel = [&] {
            printer.openWith(kAddress4Inch, {kShipperField, kConsigneeField}, f);
            printer.set(f[kShipperField], shipper);
            printer.set(f[kConsigneeField], consignee);
            printer.print(job);
        };
        // Seven-inch sets ignore the switches: each item prints LabelCount composite labels, each
        // with both addresses.
        if (sevenInch) {
            for (const LabelItem& item : items) {
                for (int i = 0; i < item.props.LabelCount(); ++i) {
                    printer.openWith(kComposite7Inch, {kShipperField, kConsigneeField, kPsnField}, f);
                    printer.set(f[kShipperField], shipper);
                    printer.set(f[kConsigneeField], consignee);
                    psnLabel(printer, f[kPsnField], item.text, item.hazardLabel, job);
                }
            }
            return;
        }
        // Shared by the overpack pass and the package pass.
        std::size_t at = 0;
        if (switches.overpackLabels || switches.overpackAddressLabels || switches.overpackPsnLabels) {
            while (at < items.size()) {
                const int overpack = items[at].props.Overpack();
                // Items outside any overpack are passed over here.
                if (overpack == data::NoGroup || overpack == 0) {
                    ++at;
                    continue;
                }
                const LabelItem& first = items[at];
                QStringList texts;
                QStringList codes;
                std::vector<const LabelItem*> distinct;
                // Consecutive items with the same overpack number form one overpack. Every hazard
                // code is kept, but repeated texts are kept only once.
                for (; at < items.size() && items[at].props.Overpack() == overpack; ++at) {
                    codes << items[at].hazardLabel;
                    if (!texts.contains(items[at].text)) {
                        texts << items[at].text;
                        distinct.push_back(&items[at]);
                    }
                }
                // The overpack label shows the labels of everything inside.
                const QString overpackCodes = declaration::MergeLabelCodes(codes);
                // One round per overpack number: with numbers 3 to 5, three rounds, each printing
                // the overpack label, the address label and the PSN labels as switched on.
                for (int number = first.props.OverpackFirstNumber(); number <= first.props.OverpackLastNumber(); ++number) {
                    if (switches.overpackLabels)
                        psnOnly(OverpackNumberText(number, first.props.OverpackNetQtyForLabel()), overpackCodes);
                    if (switches.overpackAddressLabels)
                        addressLabel();
                    if (switches.overpackPsnLabels)
                        for (const LabelItem* one : distinct)
                            psnOnly(WithoutQuantityLine(one->text), one->hazardLabel);
                }
            }
        }
        if (!switches.packagePsnLabels && !switches.packageAddressLabels)
            return;
        while (at < items.size()) {
            // Each item starts a package. When the item is all packed in one, the items after it
            // that have the same AllPackedInOne value join it. With A and B both 7 and C not
            // packed in one, the packages are [A, B] and [C].
            const std::size_t start = at++;
            if (items[start].props.IsAllPackedInOne())
                while (at < items.size() && items[at].props.AllPackedInOne() == items[start].props.AllPackedInOne())
                    ++at;
            // A package prints its first item's LabelCount times. Each time the address label
            // comes first, then one PSN label per item of the package.
            for (int i = 0; i < items[start].props.LabelCount(); ++i) {
                if (switches.packageAddressLabels)
                    addressLabel();
                if (switches.packagePsnLabels)
                    for (std::size_t k = start; k < at; ++k)
                        psnOnly(items[k].text, items[k].hazardLabel);
            }
        }
    });
    return run.report;
}

QString UncoveredCharactersMessage(const QString& characters)
{
    QStringList named;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // Each character is listed with its hex code of at least four digits: é gives "é
        // (U+00E9)".
        char32_t code = characters.at(i).unicode();
        QString one(characters.at(i));
        // A surrogate pair is joined into one character with its full code point. A high surrogate
        // at the end of the text stands alone with its own code.
        if (characters.at(i).isHighSurrogate() && i + 1 < characters.size()) {
            code = QChar::surrogateToUcs4(characters.at(i), characters.at(i + 1));
            one += characters.at(++i);
        }
        // Only the code part is upper-cased; the character itself is shown as given.
        named << one + QStringLiteral(" (U+%1)").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
    }
    return kUncoveredCharacters + QStringLiteral("\r\n") + named.join(QStringLiteral(", "));
}

} // namespace vantrel::labels
