#pragma once
// What a declaration of any mode hands to label printing: the shipper and
// consignee blocks and a list of items, each a text with its label
// properties.
//
// In an item's text the six characters "#13#10" mark a line break (label
// printing turns them into CR LF) and "|" separates texts that print as
// separate labels (the lines of one air all-packed-in-one package).

#include "core/base/transport_mode.h"
#include "core/data/label_props.h"

#include <QString>

#include <vector>

namespace vantrel::declaration {

inline const QString kLabelLineBreak = QStringLiteral("#13#10");
inline const QString kLabelSeparator = QStringLiteral("|");

struct LabelItem {
    QString text;
    data::LabelProperties props;
    // The hazard label the line's class calls for, as a label code of the
    // shipped pictures ("3", "2.1", "6.1"); empty when there is none.
    QString hazardLabel;

    friend bool operator==(const LabelItem&, const LabelItem&) = default;
};

// The hazard label of a goods line's class: its first word ("3", "2.1",
// "1.4S"; "6.1 (3)" gives "6.1"); empty for an empty class.
inline QString HazardLabelOfClass(const QString& dgClass)
{
    const QString trimmed = dgClass.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && !trimmed.at(end).isSpace() && trimmed.at(end) != QLatin1Char('('))
        ++end;
    return trimmed.left(end);
}

// A label job: the shipper text, the consignee text and the label items,
// and the declaration they were read from (0: labels of no declaration).
struct LabelJob {
    QString shipper;     // the stored Shipper block, trimmed
    QString consignee;   // the stored Consignee block, trimmed
    std::vector<LabelItem> items;
    TransportMode mode = TransportMode::Air;
    int declarationID = 0;
};

} // namespace vantrel::declaration
