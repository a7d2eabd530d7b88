#pragma once
// What the labels commands share: the label job of the declaration named by
// --dec in the mode named by --mode, read as the main window's label
// commands read it (with the rights to read that mode).

#include "core/declaration/label_job.h"

#include <QString>

#include <memory>
#include <vector>

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::cli {

class CliContext;

struct CliLabelJob {
    QString mode;   // "air", "ocean" or "road"
    declaration::LabelJob job;
    std::vector<declaration::LabelItem> overpackItems;   // air only
    std::shared_ptr<declaration::Declaration> declaration;   // the one read (its labels go to the shipper's archive)
};

// --mode (UsageError unless air, ocean or road), then the declaration of --dec.
CliLabelJob readLabelJob(CliContext& context);

} // namespace vantrel::cli
