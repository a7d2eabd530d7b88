#pragma once
// Everything a label run needs on this machine: the shipped templates, the
// renderer's text measuring and a printer object for the chosen destination
// (a CUPS queue, or a folder of PNG files).

#include "core/labels/label_destination.h"
#include "core/labels/label_runs.h"
#include "label_output/label_renderer.h"

namespace vantrel::labels {

// The folder of the shipped label templates (empty when not found).
QString shippedTemplateFolder();

class LabelStation {
public:
    // templateFolder / pictureFolder empty: the shipped ones.
    explicit LabelStation(LabelDestination destination, QString templateFolder = {}, QString pictureFolder = {});

    // The environment of a run; each run creates its own printer object from
    // it, whose output tells `delivered` of each print (the labels of a
    // declaration go to the shipper's archive so).
    LabelEnvironment environment(Prompter& prompter, LabelDelivered delivered = {}) const;

private:
    LabelDestination m_destination;
    QString m_templateFolder;
    QString m_pictureFolder;
    RenderTextMeasurer m_measurer;
};

} // namespace vantrel::labels
