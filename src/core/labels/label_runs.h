#pragma once
// The label runs: the automatic runs that print every label a declaration
// needs (separate, combined, small and large overpack runs), the single
// labels and label sets of the air label dialog. Each run creates its own
// label printer object and releases it when it ends, also after a failure.
//
// A run never fails silently: when it stops, the message says why and which
// labels had been printed before; the report returned lists them too.

#include "core/declaration/label_job.h"
#include "core/labels/label_fit.h"
#include "core/labels/label_printer.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vantrel {
class Prompter;
}

namespace vantrel::labels {

using declaration::LabelItem;

// The template files, in the program's label folder.
inline const QString kAddress4Inch = QStringLiteral("QL550_Address_4Inch.lbl");
inline const QString kPsn4Inch = QStringLiteral("QL550_PSN_4Inch.lbl");
inline const QString kOverpack4Inch = QStringLiteral("QL550_Overpack_4Inch.lbl");
inline const QString kOverpack7Inch = QStringLiteral("QL550_Overpack_7Inch.lbl");
inline const QString kComposite7Inch = QStringLiteral("QL550_Composite_7Inch.lbl");

// The picture field of the PSN templates that shows the line's hazard label.
inline const QString kHazardPictureField = QStringLiteral("Hazard");

// The first line of the message when the label printer (a print queue or a
// folder of label pictures) cannot be reached or written; the reason the
// system gave follows it.
inline const QString kLabelsNotPrinted = QStringLiteral("The labels could not be printed.");

// What the runs need: where the templates are, how to create the printer
// object (it throws LabelPrinterError when the printer is unavailable), how
// to measure texts, and where messages go.
struct LabelEnvironment {
    QString templateFolder;
    // The printer object of a run; its output tells `delivered` (LabelStation) of each print.
    std::function<std::unique_ptr<LabelPrinter>()> createPrinter;
    const LabelTextMeasurer* measurer = nullptr;
    Prompter* prompter = nullptr;
};

// The first line of the message when a run without a fixed count meets
// items that have no number of packages; the items follow, one a line.
inline const QString kNoPackageCount = QStringLiteral(
    "No labels were printed: the number of packages is not known for these lines, so neither is the number of "
    "labels they need. Enter the number of packages on each line, or print them with a number of labels of your "
    "own:");

// The first line of the warning that names the characters of the label
// texts no font of this computer has (they print as empty boxes).
inline const QString kUncoveredCharacters = QStringLiteral(
    "Some characters of the labels have no font on this computer and print as empty boxes; install a font that "
    "has them (such as Noto CJK for Chinese, Japanese and Korean):");

// The warning for those characters: kUncoveredCharacters, then each
// character with its code ("😀 (U+1F600)").
QString UncoveredCharactersMessage(const QString& characters);

// One print that went to the printer.
struct PrintedLabel {
    QString templateFile;
    QString jobText;
    int copies = 1;
    std::map<QString, QString> texts;
    QString hazardLabel;   // the picture field's label codes (blank-separated); empty: none
};

// Why a run stopped.
enum class LabelRunStop { None, Refused, TemplateMissing, PrinterFailed };

struct LabelRunReport {
    bool completed = true;             // false: the run stopped (its message was shown)
    LabelRunStop stop = LabelRunStop::None;
    std::vector<PrintedLabel> printed; // in the order printed
    QString uncovered;                 // characters no font has (the run warned of them)
    int labelCount() const;            // the copies of every print
};

enum class LabelRunKind { Separate, Combined, SmallOverpack, LargeOverpack };

// The automatic engine. fixedCount 0: the items' own counts are used.
LabelRunReport PrintLabelRun(const LabelEnvironment& env, const QString& shipper, const QString& consignee,
                             int fixedCount, LabelRunKind kind, const std::vector<LabelItem>& items);

// The main window's automatic commands: a separate (or combined) run of the
// items, then, when overpack items are given (air), the small (or large)
// overpack run. The overpack run follows only when the first one completed.
LabelRunReport AutoPrintLabels(const LabelEnvironment& env, const declaration::LabelJob& job, bool combined,
                               const std::vector<LabelItem>* overpackItems);

enum class SingleLabelKind { Combined, Address, Psn, Overpack };

// copies below 1 count as 1. A PSN label shows the hazard label (a label
// code of the shipped pictures; empty: none) beside its text, as the PSN
// labels of the automatic runs do.
LabelRunReport PrintSingleLabel(const LabelEnvironment& env, const QString& shipper, const QString& consignee,
                                int copies, SingleLabelKind kind, const QString& text, const QString& hazardLabel = {});

struct LabelSetSwitches {
    bool overpackPsnLabels = false;
    bool overpackAddressLabels = false;
    bool overpackLabels = false;
    bool packagePsnLabels = false;
    bool packageAddressLabels = false;
};

// The PSN labels show the hazard label of their item's line, as those of the
// automatic runs; the overpack labels none.
LabelRunReport PrintLabelSet(const LabelEnvironment& env, const QString& shipper, const QString& consignee,
                             const LabelSetSwitches& switches, bool sevenInch, const std::vector<LabelItem>& items);

// "4\" PSN Label,3" ... one line per print, for messages and the command line.
QString DescribePrinted(const std::vector<PrintedLabel>& printed);

} // namespace vantrel::labels
