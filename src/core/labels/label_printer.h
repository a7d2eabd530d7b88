#pragma once
// The label printer as the label runs drive it: open a template, find a named
// text field, set its text, print with a job text. One object serves one run.
//
// TemplateLabelPrinter reads our own templates and hands every print to a
// LabelOutput: the CUPS queue of the label printer, or a folder of PNG files.

#include "core/labels/label_template.h"

#include "core/base/errors.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <map>
#include <memory>
#include <vector>

namespace vantrel::labels {

// The printer is unavailable or a call on it failed.
class LabelPrinterError : public Error {
public:
    using Error::Error;
};

class LabelPrinter {
public:
    virtual ~LabelPrinter() = default;
    // True when the template at that full path was opened; false when it was not.
    virtual bool Open(const QString& path) = 0;
    // The index of a text field of the open template, passed back unchanged
    // to SetText; -1 when the template has no such field.
    virtual int GetTextIndex(const QString& fieldName) = 0;
    // Line breaks as CR LF. LabelPrinterError for an index GetTextIndex did not give.
    virtual void SetText(int index, const QString& text) = 0;
    // Sets a picture field to shipped label codes (blank-separated: the
    // hazard label, its subsidiary labels, the marks); empty clears it.
    virtual void SetPicture(const QString& fieldName, const QString& labelCode) = 0;
    // Prints the open template with the texts set. The job text is a name,
    // a comma and the number of copies ("4\" PSN Label,3"); without a number
    // one copy; ",0" one copy too. LabelPrinterError on failure.
    virtual void DoPrint(int option, const QString& jobText) = 0;
};

// How many copies a job text asks for: the whole number after its last
// comma, 1 when there is none; at least 1 (",0" prints once).
int copiesOfJobText(const QString& jobText);

// One print handed to a LabelOutput.
struct LabelPrint {
    const LabelTemplate* label = nullptr;
    QString templateFile;            // the file name, no folder
    std::map<QString, QString> texts;     // field name -> text (CR LF line breaks)
    std::map<QString, QString> pictures;  // picture field -> label code
    QString jobText;
    int copies = 1;
};

// What an output delivered for one print: the picture file it wrote, or the
// document it sent to a print queue, as bytes.
struct DeliveredLabel {
    QString fileName;      // "0003_QL550_PSN_4Inch_x2.png", "4\" PSN Label.pdf"
    QByteArray bytes;
    QString destination;   // "file <path>", "printer <queue>"
};

// Told of each print an output delivered (the shipper's archive of a declaration's labels).
using LabelDelivered = std::function<void(const DeliveredLabel&)>;

class LabelOutput {
public:
    virtual ~LabelOutput() = default;
    // Delivers `copies` labels. LabelPrinterError when they could not be.
    virtual void print(const LabelPrint& label) = 0;
    // Who is told of each delivered print (nobody: empty).
    void setDelivered(LabelDelivered delivered) { m_delivered = std::move(delivered); }

protected:
    void deliver(const DeliveredLabel& label) const
    {
        if (m_delivered)
            m_delivered(label);
    }

private:
    LabelDelivered m_delivered;
};

class TemplateLabelPrinter : public LabelPrinter {
public:
    explicit TemplateLabelPrinter(LabelOutput& output) : m_output(output) {}

    bool Open(const QString& path) override;
    int GetTextIndex(const QString& fieldName) override;
    void SetText(int index, const QString& text) override;
    void SetPicture(const QString& fieldName, const QString& labelCode) override;
    void DoPrint(int option, const QString& jobText) override;

private:
    LabelOutput& m_output;
    std::unique_ptr<LabelTemplate> m_template;
    QString m_templateFile;
    std::vector<QString> m_texts;
    std::map<QString, QString> m_pictures;
};

} // namespace vantrel::labels
