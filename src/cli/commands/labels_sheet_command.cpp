// labels sheet: shipping labels on sheets of label stock, written as a PDF
// file of one page per sheet, laid out by the user's sheet layouts (as the
// sheet label window prints them). Prints the sheets used.

#include "cli/commands/command.h"
#include "cli/commands/declaration_cli.h"
#include "cli/commands/labels_cli.h"
#include "cli/support/cli_context.h"
#include "cli/support/option_values.h"
#include "core/base/errors.h"
#include "core/data/main_dm.h"
#include "core/data/settings.h"
#include "core/labels/label_runs.h"
#include "core/labels/sheet_run.h"
#include "core/security/dg_user.h"
#include "label_output/label_renderer.h"
#include "label_output/sheet_painter.h"

#include <QFile>
#include <QJsonObject>
#include <QSettings>
#include <QStringDecoder>

namespace vantrel::cli {

namespace {

// Without --layout the caller's fallback is kept; runLabelsSheet passes the layout index saved on
// this workstation. A value is first tried as an index and only then matched against the layout
// names, ignoring case, so "2" means index 2. A number outside 0 to kSheetLayoutCount - 1 falls
// through to the name match and, matching no name, ends in UsageError.
int layoutOption(const CliContext& context, int fallback)
{
    if (!context.args().has(QStringLiteral("layout")))
        return fallback;
    const QString text = context.args().option(QStringLiteral("layout")).trimmed();
    bool ok = false;
    const int index = text.toInt(&ok);
    if (ok && index >= 0 && index < labels::kSheetLayoutCount)
        return index;
    const QStringList names = labels::sheetLayoutNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    throw UsageError(QStringLiteral("--layout takes 0 to 4 or the name of a layout: ") + names.join(QStringLiteral(", ")));
}

labels::SheetPrintType sheetTypeOption(const CliContext& context)
{
    // Without --type the run prints the combined label; the value is trimmed and lower-cased
    // first, so " PSN " selects PsnOnly.
    const QString type = context.args().has(QStringLiteral("type"))
        ? context.args().option(QStringLiteral("type")).trimmed().toLower() : QStringLiteral("combined");
    if (type == QLatin1String("combined"))
        return labels::SheetPrintType::Combined;
    if (type == QLatin1String("address"))
        return labels::SheetPrintType::AddressOnly;
    if (type == QLatin1String("psn"))
        return labels::SheetPrintType::PsnOnly;
    throw UsageError(QStringLiteral("--type takes combined, address or psn."));
}

// The texts of --texts: one label per paragraph (labels are separated by blank lines).
QStringList textsOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    // Label texts are UTF-8; a line that is not is refused, never printed with replacement characters.
    QString text;
    // Splitting the raw bytes on '\n' before decoding lets a bad line be reported by its number,
    // counted from 1; a Windows line keeps its '\r' here, and that '\r' is removed with the '\n'
    // after joining.
    const QList<QByteArray> rawLines = file.readAll().split('\n');
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        // A fresh stateless decoder for each line keeps an error from carrying into the next line,
        // so hasError speaks for this line alone.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text += utf8.decode(rawLines.at(i));
        if (utf8.hasError())
            throw UsageError(QStringLiteral("Line %1 of the file %2 (--texts) is not UTF-8 text: give the labels in UTF-8.")
                                 .arg(i + 1)
                                 .arg(path));
        // The '\n' taken out by the split is put back only between lines, so the text gains no
        // trailing newline.
        if (i + 1 < rawLines.size())
            text += QLatin1Char('\n');
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList labels;
    QStringList lines;
    // Paragraphs are gathered line by line: a blank or whitespace-only line closes the current
    // label, while leading blank lines and runs of blank lines add nothing. For example
    // "A\nB\n\n\nC" gives the two labels "A\nB" and "C".
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            if (!lines.isEmpty())
                labels << lines.join(QLatin1Char('\n'));
            lines.clear();
        } else {
            lines << line;
        }
    }
    // The last paragraph has no blank line after it, so it is closed here.
    if (!lines.isEmpty())
        labels << lines.join(QLatin1Char('\n'));
    // A file holding only blank lines yields no label and is refused with RuleError.
    if (labels.isEmpty())
        throw RuleError(QStringLiteral("The file %1 holds no label text.").arg(path));
    return labels;
}

} // namespace

// Larger than any text a sheet label holds; every text shrinks to fit anyway.
constexpr int kLargestFontSize = 400;

// Every UsageError below is thrown before requireOutputTarget and the PDF write. The three text
// sources exclude one another, each source's own options are refused with the others, and numeric
// ranges are tested before any label is built.
int runLabelsSheet(CliContext& context)
{
    requireNoWords(context, "labels sheet");
    requireKnownOptions(context, "labels sheet",
                        {"layout", "type", "text", "texts", "dec", "mode", "overpacks", "shipper", "consignee", "count",
                         "start", "font", "font-size", "pdf", "overwrite"});
    const std::optional<QString> pdf = textOption(context, "pdf");
    if (!pdf || pdf->trimmed().isEmpty())
        throw UsageError(QStringLiteral("labels sheet needs --pdf FILE."));
    const std::optional<QString> text = textOption(context, "text");
    const std::optional<QString> textsFile = textOption(context, "texts");
    const bool fromDeclaration = context.args().has(QStringLiteral("dec"));
    // Exactly one source is allowed: --text, --texts or --dec; giving none of them, or two, is a
    // usage error.
    if (int(text.has_value()) + int(textsFile.has_value()) + int(fromDeclaration) != 1)
        throw UsageError(QStringLiteral("Give one of --text TEXT, --texts FILE or --dec ID --mode MODE."));
    if (!fromDeclaration && (context.args().has(QStringLiteral("mode")) || context.args().has(QStringLiteral("overpacks"))))
        throw UsageError(QStringLiteral("--mode and --overpacks go with --dec."));
    if (fromDeclaration && (context.args().has(QStringLiteral("shipper")) || context.args().has(QStringLiteral("consignee"))))
        throw UsageError(QStringLiteral("--shipper and --consignee go with --text or --texts: a declaration has its own."));
    // count stays empty unless --count is given; empty means each label gets its own number of
    // copies, as worked out in the calls to add below.
    std::optional<int> count;
    if (context.args().has(QStringLiteral("count")))
        count = positiveOption(context, QStringLiteral("count"));

    // The font family, the font size and the default layout index come from this workstation's
    // QSettings, while the layouts themselves are read from the user's settings in the customer
    // database.
    QSettings workstation;
    const labels::SheetFontChoice choice = labels::readSheetFontChoice(workstation);
    const data::Settings settings(context.dataModule().CustDB(), context.user().ID);

    labels::SheetRun run;
    run.layout = labels::readSheetLayout(settings, layoutOption(context, choice.layoutIndex));
    run.type = sheetTypeOption(context);
    if (const std::optional<QString> font = textOption(context, "font")) {
        if (font->trimmed().isEmpty())
            throw UsageError(QStringLiteral("--font needs the name of a font."));
        run.fontFamily = font->trimmed();
    } else {
        run.fontFamily = choice.family;
    }
    // The size the layout's font cells scale from, as the window's font choice.
    run.fontSize = choice.size;
    if (context.args().has(QStringLiteral("font-size"))) {
        run.fontSize = positiveOption(context, QStringLiteral("font-size"));
        // Only the upper bound, kLargestFontSize, is tested here, after positiveOption has read
        // the value.
        if (run.fontSize > kLargestFontSize)
            throw UsageError(QStringLiteral("--font-size takes 1 to %1 points.").arg(kLargestFontSize));
    }
    // start defaults to the first position on a sheet. A given --start must lie between 1 and the
    // labelsPerSheet() of the layout just read, which is why the layout is read first. With 21
    // labels per sheet, --start 22 is refused.
    run.start = 1;
    if (context.args().has(QStringLiteral("start"))) {
        run.start = positiveOption(context, QStringLiteral("start"));
        if (run.start > run.layout.labelsPerSheet())
            throw UsageError(QStringLiteral("--start takes 1 to %1: the positions of a sheet of this layout.")
                                 .arg(run.layout.labelsPerSheet()));
    }

    // Each call appends copies identical entries to run.labels, so every label's copies stand
    // together in the order of the items or texts. Two texts with --count 3 give A, A, A, B, B, B.
    auto add = [&](const labels::SheetLabelText& label, int copies) {
        for (int i = 0; i < copies; ++i)
            run.labels.push_back(label);
    };
    if (fromDeclaration) {
        const CliLabelJob read = readLabelJob(context);
        const bool overpacks = yesNoOption(context, QStringLiteral("overpacks"));
        // The mode is known only from the declaration just read, so this check can't run earlier
        // with the other option checks.
        if (overpacks && read.mode != QLatin1String("air"))
            throw UsageError(QStringLiteral("--overpacks yes is for air declarations (only they have overpacks)."));
        // The overpack labels carry the shipping name only, as in the window's overpack view.
        if (overpacks)
            run.type = labels::SheetPrintType::PsnOnly;
        const std::vector<declaration::LabelItem>& items = overpacks ? read.overpackItems : read.job.items;
        if (items.empty())
            throw RuleError(overpacks ? QStringLiteral("The declaration has no overpack labels.")
                                      : QStringLiteral("The declaration has no labels: it has no goods lines."));
        // Overpack labels get empty shipper and consignee texts. The declaration's own parties are
        // passed as they are, without the sheetDisplayText the typed texts below go through.
        for (const declaration::LabelItem& item : items)
            add(labels::sheetLabelOf(run.type, overpacks ? QString() : read.job.shipper,
                                     overpacks ? QString() : read.job.consignee, labels::sheetDisplayText(item.text),
                                     labels::sheetHazardLabel(item)),
                count.value_or(std::max(1, item.props.LabelCount())));
    } else {
        const QString shipper = textOption(context, "shipper").value_or(QString());
        const QString consignee = textOption(context, "consignee").value_or(QString());
        // --text makes a single label exactly as given, not split into paragraphs; --texts makes
        // one label for each paragraph of the file.
        const QStringList texts = text ? QStringList{*text} : textsOfFile(*textsFile);
        for (const QString& one : texts)
            add(labels::sheetLabelOf(run.type, labels::sheetDisplayText(shipper), labels::sheetDisplayText(consignee),
                                     labels::sheetDisplayText(one)),
                count.value_or(1));
    }

    // The output target is checked only after all input has been gathered and validated.
    requireOutputTarget(context, *pdf);
    const labels::LabelPictures pictures(labels::shippedPictureFolder());
    labels::writeSheetPdf(*pdf, run, &pictures);
    // The warning is written after the PDF; the message's CRLF breaks become spaces so it stays on
    // one line of standard error.
    if (const QString uncovered = labels::SheetRunUncoveredCharacters(run); !uncovered.isEmpty())
        context.err() << "warning: " << labels::UncoveredCharactersMessage(uncovered).replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                      << '\n';
    const int sheets = run.sheets();
    // JSON reports the layout by name, the label count with copies included, the sheets and the
    // PDF path; plain output prints only the sheets used.
    if (context.args().json) {
        context.printJson(QJsonObject{{QStringLiteral("Layout"), labels::sheetLayoutNames().at(run.layout.index)},
                                      {QStringLiteral("Labels"), static_cast<int>(run.labels.size())},
                                      {QStringLiteral("Sheets"), sheets},
                                      {QStringLiteral("Pdf"), *pdf}});
    } else {
        context.out() << labels::sheetsUsedText(sheets) << '\n';
    }
    return 0;
}

} // namespace vantrel::cli
