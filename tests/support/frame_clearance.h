#pragma once
// How close the words of a printed form come to its frame and column lines
// (pdf_word_boxes.h reads both): a text set against a frame line reads as
// struck by it. Lengths in points.

#include "pdf_word_boxes.h"

#include <QStringList>

#include <algorithm>

namespace vantrel::test {

// One finding per word whose side is nearer than `clearance` (1 mm unless
// given) to the middle of a vertical frame or column line beside it:
//   "page 1: 'Carrier:' 0.4 mm from a frame line"
inline QStringList frameClearanceFindings(const QString& pdf, double clearance = 72 / 25.4)
{
    QStringList findings;
    const std::vector<PrintedPage> pages = readPrintedPages(pdf);
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const PrintedWord& word : pages[p].words) {
            for (const QRectF& rule : pages[p].rules) {
                if (rule.height() <= rule.width())
                    continue;   // a horizontal line
                // Beside the word: the line runs past the middle of its height.
                const double middle = word.box.center().y();
                if (middle < rule.top() || middle > rule.bottom())
                    continue;
                const double x = rule.center().x();
                double gap = -1;
                if (word.box.right() <= x)
                    gap = x - word.box.right();
                else if (word.box.left() >= x)
                    gap = word.box.left() - x;
                if (gap >= 0 && gap < clearance)
                    findings << QStringLiteral("page %1: '%2' %3 mm from a frame line")
                                    .arg(p + 1)
                                    .arg(word.text)
                                    .arg(gap * 25.4 / 72, 0, 'f', 1);
            }
        }
    }
    return findings;
}

} // namespace vantrel::test
