#pragma once
// A run of sheet labels and the sheet label window without its window: the
// label texts one by one (the standard items, or for air the overpack
// items), the print type, the number of labels and the first position on a
// partly used sheet, and the run they make.

#include "core/declaration/label_job.h"
#include "core/labels/sheet_layout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::labels {

enum class SheetPrintType { Combined, AddressOnly, PsnOnly };

// "Print Address and PSN Combined", "Print Address Only", "Print PSN Only".
QStringList sheetPrintTypeNames();
QString sheetPrintTypeName(SheetPrintType type);

// The texts one sheet label carries (line breaks LF), and the hazard label
// shown beside its shipping name (a label code of the shipped pictures; empty: none).
struct SheetLabelText {
    QString shipper;
    QString consignee;
    QString psn;
    QString hazardLabel;
    bool operator==(const SheetLabelText&) const = default;
};

// What a run prints: the layout, the font (its family, and its size that the
// layout's font cells scale with, see sheetFontPoints), the print type, the
// labels in order and the position of the first on the first sheet (from 1).
struct SheetRun {
    SheetLayout layout;
    QString fontFamily = QStringLiteral("Arial");
    int fontSize = kDefaultSheetFontSize;
    SheetPrintType type = SheetPrintType::Combined;
    std::vector<SheetLabelText> labels;
    int start = 1;

    int sheets() const { return sheetsUsed(static_cast<int>(labels.size()), layout.labelsPerSheet(), start); }
    std::vector<SheetPlace> places() const
    {
        return placeSheetLabels(static_cast<int>(labels.size()), layout.labelsPerSheet(), start);
    }
};

// The texts a label of that print type carries: the addresses without the
// shipping name for "Address Only", the shipping name alone for "PSN Only".
SheetLabelText sheetLabelOf(SheetPrintType type, const QString& shipper, const QString& consignee,
                            const QString& psn, const QString& hazardLabel = {});

// An item's text as a sheet label shows it: "#13#10" and "|" line breaks. A
// text made of a part before "<<", a part between "<<" and ">>" and a part
// between "{{" and "}}" shows as those three lines.
QString sheetDisplayText(const QString& itemText);

// The pictures a sheet label of an item shows: the label codes of every
// text of the item (the lines of one package), each once.
QString sheetHazardLabel(const declaration::LabelItem& item);

class SheetLabelSelection {
public:
    // overpackItems: the air declaration's overpack items (none for ocean and road).
    SheetLabelSelection(declaration::LabelJob job, std::vector<declaration::LabelItem> overpackItems);

    // The address texts shown (LF line breaks); empty in the overpack view.
    QString shipper;
    QString consignee;
    int labelCount = 1;   // "No. of Labels:"
    int start = 1;        // the first position used on the first sheet

    int itemCount() const;
    int current() const { return m_index; }
    QString counterText() const;   // "2 of 5"; "0 of 0" without items
    const QString& psnText() const { return m_psn; }
    void setPsnText(const QString& text) { m_psn = text; }
    void next();
    void prior();

    // "Show &Overpack Labels": switches between the standard and the overpack items.
    bool overpackView() const { return m_overpackView; }
    void toggleOverpackView();
    QString overpackButtonText() const;   // "Show &Overpack Labels" / "Show &Standard Labels"

    // The print types the view offers, and the chosen one (the overpack
    // view prints the shipping name only; the standard view keeps the choice).
    std::vector<SheetPrintType> printTypes() const;
    SheetPrintType printType() const;
    void setPrintType(SheetPrintType type) { m_type = type; }

    // The run of the shown label: labelCount labels of it from `start` on,
    // in the sheet label font of that family and size.
    SheetRun run(const SheetLayout& layout, const QString& fontFamily, int fontSize = kDefaultSheetFontSize) const;
    // "1 Sheet Used" ... for labelCount labels from `start` on.
    QString sheetsText(const SheetLayout& layout) const;

private:
    const std::vector<declaration::LabelItem>& items() const;
    void show(int index);

    declaration::LabelJob m_job;
    std::vector<declaration::LabelItem> m_overpacks;
    bool m_overpackView = false;
    QString m_standardShipper;
    QString m_standardConsignee;
    int m_index = 0;
    QString m_psn;
    SheetPrintType m_type = SheetPrintType::Combined;
};

} // namespace vantrel::labels
