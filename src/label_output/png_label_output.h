#pragma once
// A label output that writes each print as a PNG file at 300 dpi into a
// folder (a palette image: the label's greys and its pictures' colours, so a
// hazard label keeps its colours in the preview), and a line for it into the
// folder's index "labels.txt":
//   file <TAB> copies <TAB> job text <TAB> field=text <TAB> ...
// (in the texts a line break is written as "\n", a tab as "\t", a backslash
// as "\\"). Numbering goes on after the prints the folder already holds.

#include "core/labels/label_printer.h"
#include "label_output/label_picture_cache.h"

#include <QByteArrayList>

namespace vantrel::labels {

inline const QString kPngIndexFile = QStringLiteral("labels.txt");

class PngLabelOutput : public LabelOutput {
public:
    // LabelPrinterError when the folder cannot be created, when the way to it
    // goes through another user's link, or when its index is not a regular
    // file.
    PngLabelOutput(const QString& folder, LabelPictures pictures);
    void print(const LabelPrint& label) override;

private:
    // The lines the folder's index holds (none without an index).
    QByteArrayList indexLines() const;

    QString m_folder;
    LabelPictureCache m_pictures;
    int m_next = 1;
};

// The file of the last label the folder's index names; empty when none.
QString lastPngLabelFile(const QString& folder);

// A text of the index with its escapes undone, and done.
QString escapeIndexText(const QString& text);
QString unescapeIndexText(const QString& text);

} // namespace vantrel::labels
