#pragma once
// What a run changed on the report's elements: visibility, fill, bold and
// loaded pictures, by full element name ("Report.Page.Element"). An element
// keeps what its project line says unless the run changed it.

#include "output/report_model.h"
#include "output/report_picture.h"

#include <map>
#include <optional>

namespace vantrel::output {

struct ElementChange {
    std::optional<bool> visible;
    std::optional<bool> bold;
    std::optional<RectFill> fill;
    std::optional<Picture> picture;
};

// How an element is painted in a run.
struct ElementLook {
    bool visible = true;
    bool bold = false;
    RectFill fill = RectFill::None;
    const Picture* picture = nullptr;   // picture elements; nullptr: none
};

class ElementStates {
public:
    explicit ElementStates(const ReportProject& project);

    // The elements a name means: "Report.Page.Element" or an element name
    // alone (every element of that name). Throws Error when none has it.
    std::vector<std::pair<const ReportDef*, const ElementDef*>> Resolve(const QString& name) const;
    ElementChange& Change(const ReportDef& report, const ElementDef& element);
    ElementLook Look(const ReportDef& report, const ElementDef& element) const;

private:
    static QString key(const ReportDef& report, const ElementDef& element);
    const ReportProject& m_project;
    std::map<QString, ElementChange> m_changes;
    std::map<QString, Picture> m_filePictures;   // the pictures the project file names
};

} // namespace vantrel::output
