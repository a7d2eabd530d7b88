/*
 * Reads a line-based label template into a LabelTemplate. splitWords breaks each line into words,
 * honouring quotes, and readLine splits these into leading words and key=value pairs.
 * parseLabelTemplate dispatches on the first word and checks numbers, flags, alignment and that
 * every box lies within the size given before it. Any fault throws RuleError naming the file and
 * line. Links from a text field to the picture it stands beside are checked once all lines are
 * read, because the picture may come later. loadLabelTemplate reads the file as UTF-8; textBox
 * narrows a field so its text stops short of that picture.
 */
#include "core/labels/label_template.h"

#include "core/base/errors.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vantrel::labels {

// Linear search by name; returns -1 when no field has that name.
int LabelTemplate::fieldIndex(const QString& fieldName) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName)
            return static_cast<int>(i);
    return -1;
}

int LabelTemplate::pictureIndex(const QString& fieldName) const
{
    // Pictures given by code= have an empty field, so a lookup never finds them.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!pictures[i].field.isEmpty() && pictures[i].field == fieldName)
            return static_cast<int>(i);
    return -1;
}

LabelBox LabelTemplate::textBox(const LabelTextField& field, bool besideShown) const
{
    LabelBox box = field.box;
    // The whole box is used when the picture is not shown or the field stands beside nothing.
    if (!besideShown || field.beside.isEmpty())
        return box;
    const int picture = pictureIndex(field.beside);
    if (picture < 0)
        return box;
    // Ends the text the picture gap short of the picture: with a box at x 5 and 60 wide and a
    // picture at x 50, the width becomes 45 minus the gap. parseLabelTemplate rejects a result of
    // 0 or less.
    box.width = std::min(box.width, pictures[static_cast<std::size_t>(picture)].box.x - kPictureGapMm - box.x);
    return box;
}

namespace {

struct Line {
    // Used as the prefix of every error for this line.
    QString where;       // "file, line N"
    QStringList words;   // the words before the first key=value
    // The key=value pairs, each key at most once.
    QHash<QString, QString> values;
};

// Every error names the file and line, which come from line.where.
[[noreturn]] void failLine(const Line& line, const QString& what)
{
    throw RuleError(line.where + QStringLiteral(": ") + what);
}

// Splits a line into words; double quotes hold blanks, "" inside quotes is one quote.
QStringList splitWords(const QString& text, const QString& where)
{
    // With caption "Ship ""to""" the words are caption and Ship "to".
    QStringList words;
    QString current;
    bool inQuotes = false;
    bool hasWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    current += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            // Marks a word even when the quotes are empty, so "" yields an empty word.
            hasWord = true;
        } else if (c == QLatin1Char('#') && !hasWord && current.isEmpty()) {
            break; // a comment to the end of the line
        } else if (c.isSpace()) {
            if (hasWord || !current.isEmpty())
                words << current;
            current.clear();
            hasWord = false;
        } else {
            current += c;
            hasWord = true;
        }
    }
    // A quote still open at the end of the line is an error.
    if (inQuotes)
        throw RuleError(where + QStringLiteral(": a quoted text is not closed"));
    if (hasWord || !current.isEmpty())
        words << current;
    return words;
}

Line readLine(const QString& text, const QString& where)
{
    Line line;
    line.where = where;
    for (const QString& word : splitWords(text, where)) {
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        // eq > 0 means a word starting with = is never a pair. The first word is always kept as a
        // word, so it can never be taken as a key.
        if (eq > 0 && !line.words.isEmpty()) {
            const QString key = word.left(eq);
            if (line.values.contains(key))
                failLine(line, QStringLiteral("\"%1\" is given twice").arg(key));
            line.values.insert(key, word.mid(eq + 1));
        } else if (line.values.isEmpty()) {
            line.words << word;
        } else {
            failLine(line, QStringLiteral("\"%1\" is not a key=value pair").arg(word));
        }
    }
    return line;
}

void allowOnly(const Line& line, const QStringList& keys)
{
    for (auto it = line.values.cbegin(); it != line.values.cend(); ++it)
        if (!keys.contains(it.key()))
            failLine(line, QStringLiteral("unknown key \"%1\"").arg(it.key()));
}

double numberValue(const Line& line, const QString& key, std::optional<double> fallback, bool mayBeZero = false)
{
    // A missing key takes the fallback unchecked, and is an error only when there is no fallback.
    if (!line.values.contains(key)) {
        if (!fallback)
            failLine(line, QStringLiteral("\"%1\" is missing").arg(key));
        return *fallback;
    }
    bool ok = false;
    const double value = line.values.value(key).toDouble(&ok);
    // "nan" and "inf" read as numbers; neither is a measure.
    if (!ok || !std::isfinite(value) || value < 0 || (!mayBeZero && value == 0) || value > 10000)
        failLine(line, QStringLiteral("\"%1\" must be a positive number in millimetres or points, not \"%2\"")
                           .arg(key, line.values.value(key)));
    return value;
}

bool flagValue(const Line& line, const QString& key)
{
    // A missing flag means no. Only the exact lowercase yes and no are accepted.
    const QString value = line.values.value(key, QStringLiteral("no"));
    if (value == QLatin1String("yes"))
        return true;
    if (value == QLatin1String("no"))
        return false;
    failLine(line, QStringLiteral("\"%1\" must be yes or no, not \"%2\"").arg(key, value));
}

LabelAlign align(const Line& line)
{
    // The default is left. Only the exact lowercase names are accepted.
    const QString value = line.values.value(QStringLiteral("align"), QStringLiteral("left"));
    if (value == QLatin1String("left"))
        return LabelAlign::Left;
    if (value == QLatin1String("center"))
        return LabelAlign::Center;
    if (value == QLatin1String("right"))
        return LabelAlign::Right;
    failLine(line, QStringLiteral("\"align\" must be left, center or right, not \"%1\"").arg(value));
}

LabelBox box(const Line& line, const LabelTemplate& label, bool isRule = false)
{
    LabelBox b;
    // x and y may be 0. w and h are required and positive, except for rules, where they default to
    // 0 and may be 0.
    b.x = numberValue(line, QStringLiteral("x"), std::nullopt, true);
    b.y = numberValue(line, QStringLiteral("y"), std::nullopt, true);
    b.width = numberValue(line, QStringLiteral("w"), isRule ? std::optional<double>(0) : std::nullopt, isRule);
    b.height = numberValue(line, QStringLiteral("h"), isRule ? std::optional<double>(0) : std::nullopt, isRule);
    // Lets a box end a hair beyond the label through rounding, for example x 50.5 plus w 49.5 on a
    // 100 mm label.
    const double slack = 0.001;
    if (b.x + b.width > label.length + slack || b.y + b.height > label.tapeWidth + slack)
        failLine(line, QStringLiteral("the box reaches beyond the label (%1 x %2 mm)")
                           .arg(label.length).arg(label.tapeWidth));
    return b;
}

QString fieldName(const Line& line)
{
    // The keyword plus exactly one name.
    if (line.words.size() != 2)
        failLine(line, QStringLiteral("\"%1\" takes one name").arg(line.words.first()));
    const QString& name = line.words.at(1);
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            failLine(line, QStringLiteral("the name \"%1\" may hold letters, digits and _ only").arg(name));
    return name;
}

// The keys every element with a box accepts.
const QStringList kBoxKeys{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"), QStringLiteral("h")};
// Text fields take these keys plus beside; captions take exactly these.
const QStringList kTextKeys = kBoxKeys + QStringList{QStringLiteral("font"), QStringLiteral("size"),
                                                      QStringLiteral("min"), QStringLiteral("bold"),
                                                      QStringLiteral("align"), QStringLiteral("valign")};

} // namespace

LabelTemplate parseLabelTemplate(const QString& text, const QString& fileName)
{
    LabelTemplate label;
    bool sized = false;
    std::vector<Line> besideLines;   // the text lines with beside=, checked at the end
    // Windows line ends are turned into \n before the split, so line numbers match the file.
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    // Messages name the file, or "label template" when no name is given.
    const QString file = fileName.isEmpty() ? QStringLiteral("label template") : fileName;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const Line line = readLine(lines.at(n), QStringLiteral("%1, line %2").arg(file).arg(n + 1));
        // Blank and comment-only lines are skipped.
        if (line.words.isEmpty()) {
            if (!line.values.isEmpty())
                failLine(line, QStringLiteral("a line starts with its keyword"));
            continue;
        }
        const QString keyword = line.words.first();
        if (keyword == QLatin1String("label")) {
            if (line.words.size() != 2 || !line.values.isEmpty())
                failLine(line, QStringLiteral("\"label\" takes the template's name"));
            label.name = line.words.at(1);
        } else if (keyword == QLatin1String("size")) {
            allowOnly(line, {QStringLiteral("tape"), QStringLiteral("length")});
            if (!label.fields.empty() || !label.captions.empty() || !label.pictures.empty() || !label.rules.empty())
                failLine(line, QStringLiteral("\"size\" comes before the fields"));
            label.tapeWidth = numberValue(line, QStringLiteral("tape"), std::nullopt);
            label.length = numberValue(line, QStringLiteral("length"), std::nullopt);
            sized = true;
        } else if (keyword == QLatin1String("text")) {
            allowOnly(line, kTextKeys + QStringList{QStringLiteral("beside")});
            LabelTextField field;
            field.name = fieldName(line);
            // Field names must be unique, since fieldIndex returns only the first match.
            if (label.fieldIndex(field.name) >= 0)
                failLine(line, QStringLiteral("the field \"%1\" is named twice").arg(field.name));
            field.box = box(line, label);
            field.font = line.values.value(QStringLiteral("font"), field.font);
            field.size = numberValue(line, QStringLiteral("size"), field.size);
            // A minimum size above the size is lowered to the size.
            field.minSize = std::min(field.size, numberValue(line, QStringLiteral("min"), field.minSize));
            field.bold = flagValue(line, QStringLiteral("bold"));
            field.align = align(line);
            const QString valign = line.values.value(QStringLiteral("valign"), QStringLiteral("top"));
            if (valign != QLatin1String("top") && valign != QLatin1String("center"))
                failLine(line, QStringLiteral("\"valign\" must be top or center, not \"%1\"").arg(valign));
            field.centerVertically = valign == QLatin1String("center");
            field.beside = line.values.value(QStringLiteral("beside"));
            // Kept so the link can be checked once every picture is known.
            if (!field.beside.isEmpty())
                besideLines.push_back(line);
            label.fields.push_back(field);
        } else if (keyword == QLatin1String("caption")) {
            allowOnly(line, kTextKeys);
            if (line.words.size() != 2)
                failLine(line, QStringLiteral("\"caption\" takes one text (in quotes when it holds blanks)"));
            LabelCaption caption;
            caption.text = line.words.at(1);
            caption.box = box(line, label);
            caption.font = line.values.value(QStringLiteral("font"), caption.font);
            caption.size = numberValue(line, QStringLiteral("size"), caption.size);
            caption.bold = flagValue(line, QStringLiteral("bold"));
            caption.align = align(line);
            label.captions.push_back(caption);
        } else if (keyword == QLatin1String("picture")) {
            allowOnly(line, kBoxKeys + QStringList{QStringLiteral("field"), QStringLiteral("code")});
            // A picture takes no name word; it is given only by key=value pairs.
            if (line.words.size() != 1)
                failLine(line, QStringLiteral("\"picture\" takes field= or code="));
            LabelPicture picture;
            picture.field = line.values.value(QStringLiteral("field"));
            picture.code = line.values.value(QStringLiteral("code"));
            // Exactly one of field= and code= must be given.
            if (picture.field.isEmpty() == picture.code.isEmpty())
                failLine(line, QStringLiteral("a picture has either field= or code="));
            if (!picture.field.isEmpty() && label.pictureIndex(picture.field) >= 0)
                failLine(line, QStringLiteral("the picture field \"%1\" is named twice").arg(picture.field));
            picture.box = box(line, label);
            label.pictures.push_back(picture);
        } else if (keyword == QLatin1String("line") || keyword == QLatin1String("frame")) {
            allowOnly(line, kBoxKeys + QStringList{QStringLiteral("weight")});
            if (line.words.size() != 1)
                failLine(line, QStringLiteral("\"%1\" takes key=value pairs only").arg(keyword));
            LabelRule rule;
            rule.box = box(line, label, true);
            // A line must have w or h at 0; a frame needs both above 0.
            if (keyword == QLatin1String("line") && rule.box.width > 0 && rule.box.height > 0)
                failLine(line, QStringLiteral("a line is across (h=0) or down (w=0)"));
            if (keyword == QLatin1String("frame") && (rule.box.width == 0 || rule.box.height == 0))
                failLine(line, QStringLiteral("a frame needs w and h"));
            rule.weight = numberValue(line, QStringLiteral("weight"), rule.weight);
            label.rules.push_back(rule);
        } else {
            failLine(line, QStringLiteral("unknown keyword \"%1\"").arg(keyword));
        }
    }
    // A template needs a size line and at least one text field.
    if (!sized)
        throw RuleError(file + QStringLiteral(": the template has no \"size\" line"));
    if (label.fields.empty())
        throw RuleError(file + QStringLiteral(": the template has no text field"));
    // A field gives way to a picture at its right; the picture may come later in the file.
    for (const Line& line : besideLines) {
        // The index is valid because this line's field was added under the same name.
        const LabelTextField& field = label.fields[static_cast<std::size_t>(label.fieldIndex(line.words.at(1)))];
        const int picture = label.pictureIndex(field.beside);
        if (picture < 0)
            failLine(line, QStringLiteral("the template has no picture field \"%1\" for the text to stand beside").arg(field.beside));
        // A width of 0 or less means the picture does not start to the right of the text box.
        if (label.textBox(field, true).width <= 0)
            failLine(line, QStringLiteral("the picture field \"%1\" does not lie at the right of the text").arg(field.beside));
    }
    return label;
}

std::optional<LabelTemplate> loadLabelTemplate(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives nullopt. Parse errors go out as RuleError, which lets
    // textsFit tell the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // Messages use only the part of the path after the last /.
    return parseLabelTemplate(QString::fromUtf8(bytes), path.section(QLatin1Char('/'), -1));
}

} // namespace vantrel::labels
