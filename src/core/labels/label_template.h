#pragma once
// A label template: the size of the label on the 62 mm continuous tape and
// what it carries, read from a small text file of our own (see
// docs/label-format.md). Every measure is in millimetres from the top-left
// corner of the label as a person reads it: x along the tape, y across it.

#include <QString>

#include <optional>
#include <vector>

namespace vantrel::labels {

enum class LabelAlign { Left, Center, Right };

struct LabelBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// A named text field the program fills in. The text is laid out with word
// wrap at `size` points and made smaller, down to `minSize`, until it fits.
struct LabelTextField {
    QString name;
    LabelBox box;
    QString font = QStringLiteral("DejaVu Sans");
    double size = 12;
    double minSize = 6;
    bool bold = false;
    LabelAlign align = LabelAlign::Left;
    bool centerVertically = false;
    // A picture field at the right of the box that the text gives way to:
    // while the picture is shown, the box ends kPictureGapMm before it.
    QString beside;
};

// The room between a text field and the picture it stands beside.
inline constexpr double kPictureGapMm = 1.2;

// A fixed text printed on every label of the template ("TO:").
struct LabelCaption {
    QString text;
    LabelBox box;
    QString font = QStringLiteral("DejaVu Sans");
    double size = 8;
    bool bold = false;
    LabelAlign align = LabelAlign::Left;
};

// A hazard label or handling mark of the shipped pictures: a fixed one
// (`code`, a label code of data/reference/labels/index.csv) or a named field
// that the program sets for each label.
struct LabelPicture {
    QString field;
    QString code;
    LabelBox box;
};

// A ruled line or frame.
struct LabelRule {
    LabelBox box;     // a line when width or height is 0, else a frame
    double weight = 0.4; // mm
};

struct LabelTemplate {
    QString name;
    double tapeWidth = 62;    // mm across the tape
    double length = 101.6;    // mm along the tape
    std::vector<LabelTextField> fields;
    std::vector<LabelCaption> captions;
    std::vector<LabelPicture> pictures;
    std::vector<LabelRule> rules;

    // The index of the text field of that name (exact, case-sensitive), or -1.
    int fieldIndex(const QString& fieldName) const;
    int pictureIndex(const QString& fieldName) const;
    // The box a field's text is laid out in: its own box, or, while the
    // picture it stands beside is shown, the part of it left of the picture.
    // The painter and the fit check both take the box from here.
    LabelBox textBox(const LabelTextField& field, bool besideShown) const;
};

// Reads a template's text. Throws RuleError naming the line for anything it
// does not understand: an unknown keyword or key, a measure that is not a
// positive number, a box outside the label, a field named twice, a field
// beside a picture field the template lacks or that does not lie at its right.
LabelTemplate parseLabelTemplate(const QString& text, const QString& fileName = {});

// Reads a template file: nullopt when the file cannot be read; RuleError
// when its text is not a template.
std::optional<LabelTemplate> loadLabelTemplate(const QString& path);

} // namespace vantrel::labels
