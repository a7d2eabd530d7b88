#pragma once
// What the label tests share: a label output that keeps every print it gets
// (and can be told to fail), and an environment over the shipped templates.

#include "core/labels/label_runs.h"
#include "label_output/label_renderer.h"
#include "test_paths.h"

#include <QDir>
#include <QStringList>

#include <memory>
#include <vector>

namespace vantrel::test {

struct KeptPrint {
    QString templateFile;
    QString jobText;
    int copies = 1;
    std::map<QString, QString> texts;
    std::map<QString, QString> pictures;
    QString hazard() const { return pictures.count(QStringLiteral("Hazard")) ? pictures.at(QStringLiteral("Hazard")) : QString(); }
    QString psn() const { return texts.count(QStringLiteral("PSN")) ? texts.at(QStringLiteral("PSN")) : QString(); }
};

class KeepingOutput : public labels::LabelOutput {
public:
    std::vector<KeptPrint> prints;
    int failAt = -1;   // the print (from 0) that fails

    void print(const labels::LabelPrint& label) override
    {
        if (static_cast<int>(prints.size()) == failAt)
            throw labels::LabelPrinterError(QStringLiteral("paper end"));
        prints.push_back({label.templateFile, label.jobText, label.copies, label.texts, label.pictures});
    }

    QStringList jobs() const
    {
        QStringList list;
        for (const KeptPrint& print : prints)
            list << print.jobText;
        return list;
    }
};

inline QString shippedLabelFolder()
{
    return sourcePath(QStringLiteral("data/labels"));
}

inline QString shippedPictures()
{
    return sourcePath(QStringLiteral("data/reference/labels"));
}

// An environment printing to `output` through the shipped templates, measuring
// with the shipped pictures.
struct LabelBench {
    KeepingOutput output;
    labels::RenderTextMeasurer measurer{labels::LabelPictures(shippedPictures())};
    labels::LabelEnvironment env;

    explicit LabelBench(Prompter& prompter, QString templateFolder = shippedLabelFolder())
    {
        env.templateFolder = templateFolder;
        env.measurer = &measurer;
        env.prompter = &prompter;
        env.createPrinter = [this] { return std::make_unique<labels::TemplateLabelPrinter>(output); };
    }
};

inline declaration::LabelItem labelItem(const QString& text, int count, bool allPackedInOne = false, int group = data::NoGroup)
{
    declaration::LabelItem item;
    item.text = text;
    item.props.SetLabelCount(count);
    item.props.SetIsAllPackedInOne(allPackedInOne);
    item.props.SetAllPackedInOne(group);
    return item;
}

} // namespace vantrel::test
