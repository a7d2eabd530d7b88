#pragma once
// A printed PDF looked at the way a clerk's eye does, mechanically: the words
// of its text layer with their boxes (poppler's pdftotext -bbox), the ruled
// lines of its pages (found on each page rendered by pdftoppm), and the
// faults a printed form must not have. Needs poppler-utils.
//
//   const QStringList findings = wordBoxFindings(pdf, {"Acme Chemicals Inc.", consignee});
//   QVERIFY2(findings.isEmpty(), qPrintable(findings.join('\n')));

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace vantrel::test {

// Lengths in points, from the top-left corner of the page.
struct PrintedWord {
    QRectF box;
    QString text;
};

struct PrintedPage {
    QSizeF size;
    std::vector<PrintedWord> words;
    // Straight horizontal and vertical lines at least 12 pt long (frames,
    // column lines, rules), each as its thin box of ink.
    std::vector<QRectF> rules;

    QString text() const;   // the words in reading order, joined by blanks
};

// Every page of the file; empty when the file cannot be read.
std::vector<PrintedPage> readPrintedPages(const QString& pdf);

// Everything a clerk would object to, one finding a line; empty when the file is sound:
//   "page 2: overlap 'Acme' and 'Drums'"        two words printed over one another
//   "page 1: outside 'Hafenstrasse'"            a word partly off the page
//   "page 1: ruled line through 'Carrier'"      a frame or column line crossing a word (a word out of its cell)
//   "page 1: cut 'Halifax'"                     in the text but not fully inked (clipped by its box)
//   "missing 'Rhein Labor GmbH'"                a typed value that is not in the text, letter for letter
// A typed value is found wherever it is wrapped or broken over pages: blanks and line breaks do not count,
// and letters are compared in their compatibility form (NFKC).
QStringList wordBoxFindings(const QString& pdf, const QStringList& typedValues = {});

// The typed values that are not in the PDF's text letter for letter ("missing
// 'VALUE'"). The text is read in the order it was drawn (pdftotext -raw), so
// that a value that wraps inside its box beside another box still reads as
// one; blanks and line breaks do not count.
QStringList valuesMissingInDrawingOrder(const QString& pdf, const QStringList& values);

// The text of each page of a PDF (pdftotext -layout, pages split at form feeds).
QStringList pdfPageTexts(const QString& pdf);

// With VANTREL_SCREENSHOT_DIR set, the printed file is kept there as NAME.pdf
// for the pictures of the documentation.
void keepPdfForPictures(const QString& pdf, const QString& name);

} // namespace vantrel::test
